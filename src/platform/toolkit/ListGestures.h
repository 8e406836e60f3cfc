#pragma once
#include <QMouseEvent>
#include <memory>

class QObject;

// One rule for the mouse in every list of the editor: the right button opens
// a list's menu; Ctrl with the left button adds a row to the selection or
// takes it out in a list that selects several rows, and is a plain click in
// a list that selects one row.
namespace vez3::ListGestures {

// The click that opens a list's menu: the right button.
bool IsMenuClick(const QMouseEvent *e);

// For a mouse event with Ctrl held that goes to a list selecting one row (the
// view area of an item view in single selection): the same event without
// Ctrl. Null for every other event.
std::unique_ptr<QMouseEvent> WithoutCtrl(const QObject *receiver, const QEvent *event);

} // namespace vez3::ListGestures
