#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
class QWidget;

namespace vez3 {

class QvmBut;

// What the template and wavetable windows share: their buttons, their
// painted background and label, and their keys.
namespace LibWindowCommon {

// A button of these windows at its place: on opening it takes its caption
// with the command tag 9999 and style 202 and, when given, its menu items.
QvmBut *MakeButton(QWidget *parent, int left, int top, int width, int height, const QString &caption,
                   const QString &tooltip, const QStringList &menu = {});
// The window's background 0x414141 unless the system is in dark mode, then a
// white "System" 11 label with its baseline at (x, y).
void PaintBackAndLabel(QPainter &g, const QWidget *content, const QString &label, int x, int y);
// The system's palette is a dark one.
bool IsDarkMode(const QWidget *w);
// Every key typed in the window goes to the computer keyboard's notes.
void PassKey(const QString &key);
// The list's height in whole rows for the window's height: k rows of rowHeight
// from top, at least 0.
int WholeRowsHeight(int windowHeight, int top, int rowHeight);

} // namespace LibWindowCommon
} // namespace vez3
