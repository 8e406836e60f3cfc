#pragma once
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace vez3 {
class QvmBut;
}

namespace vez3::ui {

// A button that its panel handles itself (tag 9999, style 202): a click
// raises the button's own Changed event.
QvmBut *PanelButton(QWidget *parent, const QRect &bounds, const QString &caption);
// The status line of the bank panels: Arial 12, text colour E1E1E1.
QLabel *StatusLabel(QWidget *parent, const QRect &bounds, const QString &text);

} // namespace vez3::ui
