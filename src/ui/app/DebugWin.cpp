/*
 * Shows a running debug log and keeps a separate trace of system-exclusive messages. The plain
 * print routines go through Append to the end of the text area only; PrintXR and PrintXS add to
 * DebStr and then replace the area with it, so earlier plain lines vanish from view. Copy takes
 * DebStr and therefore not the plain lines. Callers that must not open the window test
 * Deb_Module::DebugWin_ON first, because DebugWin creates it when there is none.
 */
#include "ui/app/DebugWin.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Graphics.h"

namespace vez3::ui {

namespace Deb_Module {
bool DebugWin_ON = false;
bool ParSensing = true;
} // namespace Deb_Module

namespace {
const QString kLineEnd = QStringLiteral("\n");
const QString kCRLF = QStringLiteral("\r\n");
QPointer<DebugWinWindow> instance;
} // namespace

DebugWinWindow::DebugWinWindow() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Debug"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::CustomizeWindowHint);
  QWidget *c = content();
  const QFont font = MakeFont(QStringLiteral("System"), 12);
  text_ = new QPlainTextEdit(c);
  text_->setGeometry(13, 8, 374, 280);
  text_->setFont(font);
  text_->setTabChangesFocus(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));
  copy_ = new QPushButton(QStringLiteral("Copy"), c);
  copy_->setGeometry(405, 22, 60, 22);
  copy_->setFont(font);
  clear_ = new QPushButton(QStringLiteral("Clear"), c);
  clear_->setGeometry(405, 56, 60, 22);
  clear_->setFont(font);
  connect(copy_, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
  connect(clear_, &QPushButton::clicked, this, [this] { BevelButton2_Action(); });
  setMinimumSize(64, 64);
  setMaximumSize(491, 32000);
  resize(491, 300);
}

// Covers a window deleted without a close event too, so that the flag does not outlive it.
DebugWinWindow::~DebugWinWindow() { Deb_Module::DebugWin_ON = false; }

void DebugWinWindow::BevelButton1_Action() { SetClipboardText(DebStr); }

void DebugWinWindow::Event_Resized() { text_->resize(text_->width(), content()->height() - 20); }

void DebugWinWindow::Event_Open() { Deb_Module::DebugWin_ON = true; }
void DebugWinWindow::Event_Close() { Deb_Module::DebugWin_ON = false; }

QString DebugWinWindow::Hex(std::int64_t v) {
  // The negation is done unsigned, where even the lowest 64-bit value has a magnitude; -31 gives
  // "-1F".
  if (v < 0) return QStringLiteral("-") + QString::number(-static_cast<unsigned long long>(v), 16).toUpper();
  return QString::number(static_cast<unsigned long long>(v), 16).toUpper();
}

QString DebugWinWindow::HexDump(const Bytes &s, std::size_t count) {
  QString out;
  // A byte takes at most two digits and a space, so three characters each are enough: F0 06
  // becomes "F0 6 ", five of the six reserved.
  out.reserve(static_cast<int>(std::min(count, s.size()) * 3));
  for (std::size_t i = 0; i < s.size() && i < count; ++i) {
    out += Hex(s[i]);
    out += QLatin1Char(' ');
  }
  return out;
}

void DebugWinWindow::Append(const QString &piece) {
  // A separate cursor puts the text at the end wherever the user's own cursor stands.
  QTextCursor end(text_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(piece);
}

void DebugWinWindow::Print(const QString &s) {
  setWindowTitle(s);
  Append(s + kLineEnd);
}

void DebugWinWindow::PrintI(std::int64_t n) {
  setWindowTitle(QString::number(n));
  Append(QString::number(n) + kLineEnd);
}

void DebugWinWindow::PrintS(const QString &s) { Append(s + kLineEnd); }

void DebugWinWindow::PrintIL(std::int64_t n) { Append(QStringLiteral(" ") + QString::number(n)); }

void DebugWinWindow::PrintC(std::int64_t a, std::int64_t b, std::int64_t c) {
  Append(Hex(a) + QLatin1Char(' ') + Hex(b) + QLatin1Char(' ') + Hex(c) + kLineEnd);
}

void DebugWinWindow::PrintX(const Bytes &s) { PrintXL(s, static_cast<std::int64_t>(s.size())); }

// A count beyond the bytes dumps them all; a negative count dumps none.
void DebugWinWindow::PrintXL(const Bytes &s, std::int64_t count) {
  // A negative count is caught before the cast, which would turn -1 into a huge number and dump
  // everything.
  const std::size_t n = count < 0 ? 0 : static_cast<std::size_t>(count);
  // The bracketed length is that of the whole message even when fewer bytes follow: bytes 1 2 3
  // with count 2 give "(3) 1 2 ".
  Append(QStringLiteral("(") + QString::number(s.size()) + QStringLiteral(") ") + HexDump(s, n) + kCRLF);
}

void DebugWinWindow::PrintXR(const Bytes &s) {
  DebStr += QStringLiteral("REC (") + QString::number(s.size()) + QStringLiteral(") ") + HexDump(s, s.size()) + kCRLF;
  text_->setPlainText(DebStr);
}

void DebugWinWindow::PrintXS(const Bytes &s) {
  DebStr += QStringLiteral("TRN (") + QString::number(s.size()) + QStringLiteral(") ") + HexDump(s, s.size()) + kCRLF;
  text_->setPlainText(DebStr);
}

// Both must be emptied: with the area alone cleared, the next PrintXR or PrintXS would bring the
// old trace back.
void DebugWinWindow::ClearD() {
  DebStr.clear();
  text_->clear();
}

// The pointer is null before the first call and after a closed window is deleted; either way the
// caller gets a new window with an empty trace.
DebugWinWindow &DebugWin() {
  if (!instance) {
    instance = new DebugWinWindow;
    instance->show();
  }
  return *instance;
}

bool DebugWinExists() { return !instance.isNull(); }

} // namespace vez3::ui
