/*
 * Turns key presses into the texts that key handlers read, and wheel movement into whole steps.
 * Modifiers are tested first, then navigation keys, then the typed text; an empty result means
 * there is nothing to handle. The wheel remainder lives on between calls until reset.
 */
#include "platform/toolkit/KeyText.h"

#include <QKeyEvent>

namespace vez3 {

QString KeyTextFor(int qtKey, Qt::KeyboardModifiers modifiers, const QString &typed) {
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  auto code = [](char c) { return QString(QChar(c)); };
  switch (qtKey) {
  case Qt::Key_Left: return code(KeyCode::Left);
  case Qt::Key_Right: return code(KeyCode::Right);
  case Qt::Key_Up: return code(KeyCode::Up);
  case Qt::Key_Down: return code(KeyCode::Down);
  case Qt::Key_Home: return code(KeyCode::Home);
  case Qt::Key_End: return code(KeyCode::End);
  case Qt::Key_PageUp: return code(KeyCode::PageUp);
  case Qt::Key_PageDown: return code(KeyCode::PageDown);
  case Qt::Key_Return: return code(KeyCode::Return);
  case Qt::Key_Enter: return code(KeyCode::Enter);
  case Qt::Key_Tab: return code(KeyCode::Tab);
  // Shift+Tab arrives as Backtab, so handlers can't tell it from Tab by the text.
  case Qt::Key_Backtab: return code(KeyCode::Tab);
  case Qt::Key_Backspace: return code(KeyCode::Backspace);
  case Qt::Key_Delete: return code(KeyCode::Delete);
  case Qt::Key_Escape: return code(KeyCode::Esc);
  default: break;
  }
  // Only printable text: a stray control character must not pose as a key code.
  if (typed.isEmpty() || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127) return {};
  return typed;
}

QString KeyTextFor(const QKeyEvent &event) {
  return KeyTextFor(event.key(), event.modifiers(), event.text());
}

int WheelAccumulator::add(int angleDeltaY) {
  rest_ -= angleDeltaY; // Qt: up is positive; the handlers: down is positive.
  // Division truncates toward zero, so both directions behave alike: three deltas of 50 bring
  // rest_ to -150, giving -1 step and leaving -30.
  int steps = rest_ / 120;
  rest_ -= steps * 120;
  return steps;
}

} // namespace vez3
