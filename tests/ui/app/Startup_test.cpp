// The editor's start-up when the initial program "Basic Program.vez3p" is
// missing from the resource folder: the built-in copy takes its place, the
// user is told once, the voice editor is drawn, and later dumps are shown.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/midi/MIDI_Module.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/model/_x_BasicProgram.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/BuiltInProgram.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"
#include "ui/params/QvmVirCont.h"

using namespace vez3;

class StartupTest : public QObject {
  Q_OBJECT
  QTemporaryDir resources;
  QStringList boxes;

private slots:
  void missingInitialProgramStartsWithTheBuiltInCopy() {
    // A resource folder holding everything the editor ships but the initial program.
    QVERIFY(resources.isValid());
    const QDir shipped(ResourceFolder());
    QVERIFY(shipped.exists(QString::fromLatin1(_x_BasicProgram::kFileName)));
    for (const QFileInfo &f : shipped.entryInfoList(QDir::Files))
      if (f.fileName() != QLatin1String(_x_BasicProgram::kFileName))
        QVERIFY(QFile::link(f.absoluteFilePath(), resources.filePath(f.fileName())));
    SetResourceFolder(resources.path());
    MidiLayer::Install(std::make_unique<RecordingMidiSystem>());
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      boxes << kind + ": " + text;
      return DialogAnswer{};
    });

    ui::Startup();
    ui::EditXWindow &w = ui::EditX();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    const Bytes builtIn(std::begin(ui::kBuiltInBasicProgram), std::end(ui::kBuiltInBasicProgram));
    auto &edit = *Declaration_Module::EVL_EDIT;
    QCOMPARE(edit.Size(), std::size_t(P3_program::kSize));
    QVERIFY(edit.GetData() == builtIn);
    QCOMPARE(QString::fromStdString(edit.trimName()), QStringLiteral("Basic Program"));
    QTRY_COMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains("\"Basic Program.vez3p\" is missing"), qPrintable(boxes.first()));

    // The voice editor shows the program: its controls hold the program's values.
    QVERIFY(w.EdP().isVisible());
    for (int offset : {43, 63, 296, 390})
      QCOMPARE(ui::ParCont(offset)->xValue, int(edit.Byte(offset)));

    // A later edit-buffer dump from the synthesizer is shown.
    P3_program dumped;
    dumped.SetData(builtIn);
    dumped.SetNameA("From The Synth");
    dumped.SetByte(63, 77);
    MIDI_Module::SysexFilter(ZZZZZ::Format_P3_program_Edit(dumped));
    QVERIFY(edit.GetData() == dumped.GetData());
    QCOMPARE(w.DSPL().OLED().CurSndT, QStringLiteral("From The Synth"));
    QCOMPARE(ui::ParCont(63)->xValue, 77);
    QCOMPARE(boxes.size(), 1); // told once only
  }

  // An edit buffer that is not a whole program (read from a damaged file with
  // no copy to fall back on) is read by no panel: the main window is built,
  // and the next edit-buffer dump is shown.
  void panelsReadNoProgramOfTheWrongSize() {
    auto &edit = *Declaration_Module::EVL_EDIT;
    for (std::size_t size : {std::size_t(0), std::size_t(300), std::size_t(P3_program::kSize + 1)}) {
      Single<ui::EditXWindow>::Destroy();
      edit.SetData(Bytes(size, 0x11));
      ui::EditXWindow &w = ui::EditX();
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      P3_program dumped;
      dumped.SetData(Bytes(std::begin(ui::kBuiltInBasicProgram), std::end(ui::kBuiltInBasicProgram)));
      dumped.SetNameA("Whole Again");
      MIDI_Module::SysexFilter(ZZZZZ::Format_P3_program_Edit(dumped));
      QCOMPARE(edit.Size(), std::size_t(P3_program::kSize));
      QCOMPARE(w.DSPL().OLED().CurSndT, QStringLiteral("Whole Again"));
      QCOMPARE(ui::ParCont(63)->xValue, int(edit.Byte(63)));
    }
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    SetResourceFolder(QString());
    Transport::ResetAll();
  }
};

QTEST_MAIN(StartupTest)
#include "Startup_test.moc"
