#pragma once
// Text typed key by key, as a keyboard that has its characters sends it:
// QTest's key clicks take only the Latin-1 keys of a US keyboard.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace vez3::sim {

inline void TypeText(QWidget *widget, const QString &text) {
  for (const QChar ch : text)
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(widget, &key);
    }
}

} // namespace vez3::sim
