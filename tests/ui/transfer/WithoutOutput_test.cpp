// The editor as main() starts it, with a MIDI system that has no port open:
// every command that would write programs into the synthesizer and keep them
// in the bank store (transfers, a bank row's category, Initialize and Rename,
// the librarian's Initialize), a bank receive and Transmit Current Program
// refuse before they start, say why and change nothing; the quit saves the
// user banks as they were. Then, with the synthesizer's port opened as MIDI
// Setup opens it, a Transmit window opened on a stored interval of 0 (none
// kept yet) brings it into its slider's range, 150 ms, and the quit keeps that.
#include <QFile>
#include <QRegularExpression>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "core/banks/Bank_Module.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/editor/ContentViews.h"
#include "core/library/Library_Class.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/MenuTree.h"
#include "core/params/ValueMenus.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/Folders.h"
#include "platform/toolkit/PopupMenu.h"
#include "ui/app/Startup.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/librarian/P_BANK.h"
#include "ui/menus/renwin.h"
#include "ui/transfer/M_REC.h"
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
  // Any transfer window or rename dialog that shows, closed at once (a
  // refusal lets none open).
  void CloseAnyTransferWindow() {
    QTimer::singleShot(0, this, [this] {
      QWidget *open = ui::M_TRN::Current();
      if (!open) open = ui::WinPrgSendWindow::Current();
      if (!open) open = ui::writesnd::Current();
      if (!open) open = ui::renwin::Open();
      if (open) {
        windowOpened = true;
        open->close();
      }
    });
  }
  List_Box_Class &BankList(int bank) { return *w->PRBK().BankHolder().PBGrid(bank); }
  // A click on a bank list's row, x and y pixels into the row.
  void ClickRow(int bank, int row, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    List_Box_Class &list = BankList(bank);
    list.scrollToTop();
    QTest::mouseClick(list.viewport(), button, {}, QPoint(x, list.rowViewportPosition(row) + y));
  }
  // The user banks of the bank store, back to back, as the user store keeps them.
  static Bytes UserBanks() {
    Bytes all;
    for (int b = 0; b < 4; ++b)
      for (int p = 0; p < 128; ++p) {
        const Bytes d = DM::Slot(b, p)->GetData();
        all.insert(all.end(), d.begin(), d.end());
      }
    return all;
  }
  Bytes userBanksAfterRefusals;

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
    ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kBank);
    w->PRBK().BUT_UB_Changed();
    QTRY_VERIFY(BankList(0).isVisible());
    int menus = 0, pick = -1;
    DM::SetMenuPresenter([&](const MenuNode &, const PopupPlace &) {
      ++menus;
      return pick;
    });
    struct Refused {
      const char *what;
      std::function<void()> run;
      int menus; // pop-up menus the user sees before the refusal
    };
    const std::vector<Refused> transfers = {
        {"Transmit Bank > U2", [this] { QVERIFY(w->MenuEdit().trigger("TransmitBankProgramBankU2")); }, 0},
        {"Edit > Write Program", [this] { QVERIFY(w->MenuEdit().trigger("EditWriteProgram")); }, 0},
        {"Initialize programs (the Send window)",
         [] { NL::EXE_Initialize_Programs_In_Bank(0, "Write/Replace Programs: ", "U1: 003  . . . U1: 004?", {2, 3}); },
         0},
        {"a bank program dropped on another",
         [] {
           bankModule().Exchange_SetSource_A(0, 1);
           bankModule().Exchange_SetSource_B(1, 2);
           bankModule().Exchange_Execute();
         },
         0},
        {"library programs dropped on a bank",
         [&lib] {
           lib.DRAG_COUNT = 0;
           P3_program p;
           p.INITIALIZE();
           QVERIFY(lib.drag_Add_Program(p, false));
           lib.drag_ToBankProgram("Obj_Library", 1, 20);
         },
         0},
        {"a category chosen in a bank row's category zone",
         [&] {
           pick = 7;
           ClickRow(0, 4, BankList(0).width() - 40, 25);
         },
         0},
        {"Initialize from a bank row's menu",
         [&] {
           pick = 7;
           ClickRow(1, 9, 20, 10, Qt::RightButton);
         },
         1},
        {"Rename from a bank row's menu",
         [&] {
           pick = 4;
           ClickRow(2, 3, 20, 10, Qt::RightButton);
         },
         1},
        {"Bank > Initialize in the librarian",
         [] {
           Program_Module::Cur_SBn = 1;
           Program_Module::Cur_SPr = 30;
           QVERIFY(ui::P_BANK().MenuBank().trigger("Bank_Initialize"));
         },
         0},
        {"Receive Bank > Program Bank U1", [this] { QVERIFY(w->MenuEdit().trigger("ReceiveBankProgramBankU1")); }, 0},
        {"Transmit Current Program (Ctrl+T)",
         [this] { QTest::keyClick(w->content(), Qt::Key_T, Qt::ControlModifier); }, 0},
    };
    // Whole programs in every slot, so that a write would show.
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) {
        auto slot = std::make_shared<P3_program>();
        slot->INITIALIZE();
        slot->SetByte(0, static_cast<std::uint8_t>((b * 128 + p) % 128));
        DM::P3_PROG[b][p] = slot;
      }
    for (const Refused &t : transfers) {
      const std::vector<Bytes> before = Store();
      messages.clear();
      windowOpened = false;
      menus = 0;
      midi->ClearSent();
      CloseAnyTransferWindow();
      t.run();
      QTest::qWait(100);
      QVERIFY2(messages == QStringList{QString::fromLatin1(Module_MIDI::kNoOutput)},
               qPrintable(QString(t.what) + ": " + messages.join(" | ")));
      QVERIFY2(!windowOpened && !ui::M_REC::Current(), t.what);
      QVERIFY2(menus == t.menus, t.what);
      QVERIFY2(Store() == before, t.what);
      QVERIFY2(midi->Sent().empty(), t.what);
    }
    InstallPopupMenu(); // the editor's own pop-ups again
    ui::P_BANK().close();
    userBanksAfterRefusals = UserBanks();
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
    // The user store on disk holds the user banks as the refusals left them.
    QFile store(DataFolder() + QStringLiteral("VEZ_3_user.dat"));
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray saved = store.readAll();
    QVERIFY(saved.startsWith("Vez 3   Data>"));
    QCOMPARE(static_cast<std::size_t>(saved.size()) >= 13 + userBanksAfterRefusals.size(), true);
    QVERIFY(Bytes(saved.begin() + 13, saved.begin() + 13 + static_cast<std::ptrdiff_t>(userBanksAfterRefusals.size())) ==
            userBanksAfterRefusals);
  }

  void cleanupTestCase() { SetDialogAnswerer(nullptr); }
};

QTEST_MAIN(WithoutOutputTest)
#include "WithoutOutput_test.moc"
