// The editor as main() starts it, with a MIDI system that has no port open:
// every transfer that would write programs into the synthesizer and keep them
// in the bank store refuses before it starts, says why and changes nothing.
// Then, with the synthesizer's port opened as MIDI Setup opens it, a Transmit
// window opened on a stored interval of 0 (none kept yet) brings it into its
// slider's range, 150 ms, and the quit keeps that.
#include <QFile>
#include <QRegularExpression>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "core/banks/Bank_Module.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"
#include "ui/transfer/M_TRN.h"
#include "ui/transfer/WinPrgSend.h"
#include "ui/transfer/writesnd.h"

using namespace vez3;
namespace DM = Declaration_Module;
namespace NL = NewLibrary_Module;

class WithoutOutputTest : public QObject {
  Q_OBJECT

  RecordingMidiSystem *midi = nullptr;
  ui::EditXWindow *w = nullptr;
  QStringList messages;
  bool windowOpened = false;

  static QString IniPath() { return DataFolder() + QStringLiteral("vez3pro.ini"); }
  static QStringList IniLines() {
    QFile f(IniPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QRegularExpression("\r\n|\r|\n"));
  }
  // Every slot of the bank store, as bytes (empty for an empty slot).
  static std::vector<Bytes> Store() {
    std::vector<Bytes> all;
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) {
        const auto slot = DM::Slot(b, p);
        all.push_back(slot ? slot->GetData() : Bytes{});
      }
    return all;
  }
  // Any transfer window that shows, closed at once (a refusal lets none open).
  void CloseAnyTransferWindow() {
    QTimer::singleShot(0, this, [this] {
      QWidget *open = ui::M_TRN::Current();
      if (!open) open = ui::WinPrgSendWindow::Current();
      if (!open) open = ui::writesnd::Current();
      if (open) {
        windowOpened = true;
        open->close();
      }
    });
  }

private slots:
  void initTestCase() {
    auto system = std::make_unique<RecordingMidiSystem>();
    midi = system.get();
    MidiLayer::Install(std::move(system));
    // The interval as a file from an earlier run keeps it: 0.
    QStringList lines = IniLines();
    if (lines.size() > 30) {
      lines[30] = QStringLiteral("0");
      QFile f(IniPath());
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(lines.join(QStringLiteral("\r\n")).toLatin1());
    }
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      if (kind == QLatin1String("message")) messages << text;
      DialogAnswer a;
      a.button = kind == QLatin1String("yesno") ? 1 : 0;
      return a;
    });
    ui::Startup();
    w = &ui::EditX();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_VERIFY_WITH_TIMEOUT(FirstPaintWorkDone(*w), 10000); // MIDI and the bank stores follow the first paint
    QCOMPARE(WinPrgSend_supportModule::TimerSpoolPeriod, 0);
  }

  void everyTransferRefusesWithoutAnOutput() {
    QVERIFY(!Module_MIDI::OutputOpen()());
    Library_Class &lib = *NL::PLIB;
    const std::vector<std::pair<const char *, std::function<void()>>> transfers = {
        {"Transmit Bank > U2", [this] { QVERIFY(w->MenuEdit().trigger("TransmitBankProgramBankU2")); }},
        {"Edit > Write Program", [this] { QVERIFY(w->MenuEdit().trigger("EditWriteProgram")); }},
        {"Initialize programs (the Send window)",
         [] { NL::EXE_Initialize_Programs_In_Bank(0, "Write/Replace Programs: ", "U1: 003  . . . U1: 004?", {2, 3}); }},
        {"a bank program dropped on another",
         [] {
           bankModule().Exchange_SetSource_A(0, 1);
           bankModule().Exchange_SetSource_B(1, 2);
           bankModule().Exchange_Execute();
         }},
        {"library programs dropped on a bank",
         [&lib] {
           lib.DRAG_COUNT = 0;
           P3_program p;
           p.INITIALIZE();
           QVERIFY(lib.drag_Add_Program(p, false));
           lib.drag_ToBankProgram("Obj_Library", 1, 20);
         }},
    };
    // Whole programs in every slot, so that a write would show.
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) {
        auto slot = std::make_shared<P3_program>();
        slot->INITIALIZE();
        slot->SetByte(0, static_cast<std::uint8_t>((b * 128 + p) % 128));
        DM::P3_PROG[b][p] = slot;
      }
    for (const auto &[what, run] : transfers) {
      const std::vector<Bytes> before = Store();
      messages.clear();
      windowOpened = false;
      midi->ClearSent();
      CloseAnyTransferWindow();
      run();
      QTest::qWait(100);
      QVERIFY2(messages == QStringList{QString::fromLatin1(Module_MIDI::kNoOutput)},
               qPrintable(QString(what) + ": " + messages.join(" | ")));
      QVERIFY2(!windowOpened, what);
      QVERIFY2(Store() == before, what);
      QVERIFY2(midi->Sent().empty(), what);
    }
  }

  // The last test: it quits.
  void aTransmitWindowBringsAnUnsetIntervalTo150AndTheQuitKeepsIt() {
    midi->AddDestination("Vez 3", "MIDI In");
    Module_MIDI::Current()->ListPorts();
    int row = -1;
    for (int i = 1; i <= MIDI_Module::MIDIPORT_OUT_COUNT; ++i) // the names count from 1
      if (MIDI_Module::MIDIPORT_OUT_NAME[static_cast<std::size_t>(i)] == "Vez 3:MIDI In") row = i - 1;
    QVERIFY(row >= 0);
    Module_MIDI::REACTIVATE_MIDI(-1, row); // MIDI Setup's choice
    QVERIFY(Module_MIDI::OutputOpen()());
    bool shown = false;
    QTimer::singleShot(0, this, [&] {
      ui::M_TRN *t = ui::M_TRN::Current();
      shown = t != nullptr;
      if (t) t->PushClose->click();
    });
    QVERIFY(w->MenuEdit().trigger("TransmitBankProgramBankU2"));
    QVERIFY(shown);
    QCOMPARE(WinPrgSend_supportModule::TimerSpoolPeriod, 150);
    QVERIFY(w->close());
    const QStringList lines = IniLines();
    QVERIFY(lines.size() > 30);
    QCOMPARE(lines[30], QStringLiteral("150"));
  }

  void cleanupTestCase() { SetDialogAnswerer(nullptr); }
};

QTEST_MAIN(WithoutOutputTest)
#include "WithoutOutput_test.moc"
