#pragma once
// A test program that starts itself again as the editor: the editor's own
// start-up as main() runs it, and the session the test has it do once it is
// up.
#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "platform/toolkit/FirstPaint.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"

namespace vez3::sim {

// The start-up; `session` runs once the work that follows the main window's
// first paint is done (MIDI, the library's programs).
inline void StartEditorThen(QObject *owner, std::function<void()> session) {
  ui::Startup();
  auto *poll = new QTimer(owner);
  QObject::connect(poll, &QTimer::timeout, [poll, session = std::move(session)] {
    if (!FirstPaintWorkDone(ui::EditX())) return;
    poll->stop();
    session();
  });
  poll->start(20);
}

// The argument with which a test program starts itself as the editor.
inline constexpr char kAsEditor[] = "--as-editor";

// A line the editor's side says to the test's side, on its standard output
// (a line end inside it written as a backslash and "n").
inline void Say(const QString &line) {
  std::printf("%s\n", qPrintable(QString(line).replace(QLatin1Char('\n'), QLatin1String("\\n"))));
  std::fflush(stdout);
}

// One run of this test program as the editor, to its end.
struct EditorRun {
  bool ended = false; // ended by itself, well, having said "ended"
  QStringList boxes;  // the lines said "box ...", without "box "
  QStringList said;   // the other lines
  QByteArray errors;  // its standard error
};
inline EditorRun RunAsEditor(const QStringList &arguments) {
  QProcess editor;
  editor.setProgram(QCoreApplication::applicationFilePath());
  editor.setArguments(QStringList{QString::fromLatin1(kAsEditor)} + arguments);
  EditorRun run;
  editor.start();
  if (!editor.waitForStarted(30000)) return run;
  run.ended = editor.waitForFinished(180000); // a loaded machine and sanitizers start slowly
  if (!run.ended) {
    editor.kill();
    editor.waitForFinished(10000);
  }
  const QByteArray out = editor.readAllStandardOutput();
  run.errors = editor.readAllStandardError();
  run.ended = run.ended && editor.exitStatus() == QProcess::NormalExit && editor.exitCode() == 0;
  for (const QByteArray &line : out.split('\n')) {
    const QString text = QString::fromUtf8(line).replace(QLatin1String("\\n"), QLatin1String("\n"));
    if (text.startsWith(QLatin1String("box "))) run.boxes << text.mid(4);
    else if (!text.isEmpty()) run.said << text;
  }
  run.ended = run.ended && run.said.contains(QLatin1String("ended"));
  return run;
}

} // namespace vez3::sim
