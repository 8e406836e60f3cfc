#pragma once
#include <QPointer>
#include <QString>
#include <cstdint>

#include "core/model/Bytes.h"
#include "platform/toolkit/Surface.h"

class QPlainTextEdit;
class QPushButton;

namespace vez3::ui {

namespace Deb_Module {
// True while the debug log window is open.
extern bool DebugWin_ON;
// False while the sequencer data window asks for the edit buffer every second.
extern bool ParSensing;
} // namespace Deb_Module

// The debug log "Debug": a text area the log routines append to, and the
// trace of system-exclusive messages received ("REC (") and sent ("TRN (")
// that "Copy" puts on the clipboard. Closing it destroys it with its text.
class DebugWinWindow : public Window {
  Q_OBJECT
public:
  DebugWinWindow();
  ~DebugWinWindow() override;

  QPushButton *BevelButton1() const { return copy_; }
  QPlainTextEdit *Text1() const { return text_; }
  QPushButton *BevelButton2() const { return clear_; }
  // The trace since creation or the last clear.
  QString DebStr;

  void BevelButton1_Action();
  void BevelButton2_Action() { ClearD(); }
  void Event_Resized() override;
  void Event_Open() override;
  void Event_Close() override;

  // The text, and the title becomes it.
  void Print(const QString &s);
  // The number in decimal, and the title becomes it.
  void PrintI(std::int64_t n);
  // The hex forms of three numbers, space-separated.
  void PrintC(std::int64_t a, std::int64_t b, std::int64_t c);
  // "(" length ") " and the hex dump, then CR LF.
  void PrintX(const Bytes &s);
  // As PrintX with only the first `count` bytes dumped.
  void PrintXL(const Bytes &s, std::int64_t count);
  // "REC (" / "TRN (" length ") " hex dump CR LF onto the trace; the text
  // area then shows the trace alone.
  void PrintXR(const Bytes &s);
  void PrintXS(const Bytes &s);
  void ClearD();
  // The text; the title stays.
  void PrintS(const QString &s);
  // A space and the number, no line end.
  void PrintIL(std::int64_t n);

  // Hex form: upper-case digits, no leading zeros (0, 6, F0).
  static QString Hex(std::int64_t v);
  // Each byte's hex form followed by a space.
  static QString HexDump(const Bytes &s, std::size_t count);

private:
  void Append(const QString &piece);
  QPlainTextEdit *text_;
  QPushButton *copy_;
  QPushButton *clear_;
};

// The one window, created (and shown) when there is none.
DebugWinWindow &DebugWin();
bool DebugWinExists();

} // namespace vez3::ui
