#pragma once
// The texts a widget draws, read where it draws them: the widget paints into
// a device that keeps the text of every text item instead of pixels.
#include <QStringList>

class QWidget;

namespace vez3::sim {

// Every text the widget and its visible children draw, in painting order.
QStringList DrawnTexts(QWidget &widget);

} // namespace vez3::sim
