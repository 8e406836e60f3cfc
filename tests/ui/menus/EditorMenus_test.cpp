// The editor bar on the main window, driven by keys and by name, with what
// leaves the MIDI layer recorded byte by byte: requests, dumps and renames
// reach the synthesizer; the factory question; the parameter views; full
// screen; the drawn buttons' tags.
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "support/QuietEditor.h"

#include "core/app/Preferences_Module.h"
#include "core/editor/ContentViews.h"
#include "core/editor/ViewLayout.h"
#include "core/menus/ModPop.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/ModuleNew.h"
#include "core/midi/Transport.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/_x_BasicProgram.h"
#include "core/params/Catalogue.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/menus/MenuBars.h"
#include "ui/menus/renwin.h"
#include "ui/midi/backends/MidiBackEnds.h"
#include "ui/params/QvmVirCont.h"

#include <QLabel>
#include <QPushButton>
#include "support/Modal.h"
#include "ui/transfer/M_TRN.h"
#include "ui/transfer/TransfersInstall.h"

using namespace vez3;
using namespace vez3::ui;
namespace PF = vez3::ui::P3_FunctionsModule;
namespace DM = vez3::Declaration_Module;

namespace {
const MidiBytes kEditRequest{0xF0, 0x01, 0x31, 0x06, 0xF7};

Bytes Pattern(int seed) {
  Bytes b(P3_program::kSize);
  for (int i = 0; i < P3_program::kSize; ++i) b[i] = static_cast<std::uint8_t>((i * 5 + seed) % 128);
  b[P3_program::kCategory] = static_cast<std::uint8_t>(seed % 26);
  return b;
}

MidiBytes M(const Bytes &b) { return MidiBytes(b.begin(), b.end()); }

// Answers the rename dialog once it is up: types the text and presses OK.
void RenameTo(const QString &text) {
  QTimer::singleShot(0, [text] {
    renwin *d = renwin::Open();
    QVERIFY(d);
    d->EText->setText(text);
    QTest::mouseClick(d->PushButton2, Qt::LeftButton);
  });
}
} // namespace

class EditorMenusTest : public QObject {
  Q_OBJECT
  RecordingMidiSystem *sys = nullptr;
  uint32_t synthOut = 0, synthIn = 0;
  QStringList boxes;
  int answer = 1;
  EditXWindow *w = nullptr;

  MidiBytes Sent() { return sys->SentBytes(synthOut); }
  // A key typed into the main window, in front (a closed dialog may have left it inactive).
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->content(), key, mods);
  }
  // Ctrl+N, with the rename dialog answered once it is up. The main window's
  // return to the front when the dialog closes would re-request the edit
  // buffer 100 ms later (on a busy machine that lands among the rename's
  // messages): the request is held off, so only what the rename sends is seen.
  void RenameByKey(const QString &text) {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->TimerREB().setMode(Timer::Off);
    w->Blocked = true;
    RenameTo(text);
    QTest::keyClick(w->content(), Qt::Key_N, Qt::ControlModifier);
  }
  void Deliver() {
    QCoreApplication::processEvents();
    MidiLayer::DeliverPending();
  }

private slots:
  void initTestCase() {
    Zaz_2_Module::Load_P12_Parameters();
    ui::BuildParObjects();
    ShippedPictures::PointDataFilesAtResourceFolder();
    _x_BasicProgram::SetImage(Pattern(1));
    DM::EVL_EDIT = std::make_shared<P3_program>();
    DM::EVL_EDIT->SetData(Pattern(2));
    DM::EVL_EDIT->SetNameA("EDIT BUFFER");
    for (int p = 0; p < 128; ++p) {
      DM::P3_PROG[1][p] = std::make_shared<P3_program>();
      DM::P3_PROG[1][p]->SetData(Pattern(p));
      DM::P3_PROG[5][p] = std::make_shared<P3_program>(*DM::P3_PROG[1][p]);
    }
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      boxes << kind + ": " + text;
      return DialogAnswer{answer, QString()};
    });

    Transport::ResetAll();
    Declarations::BuildHeader();
    auto system = std::make_unique<RecordingMidiSystem>();
    sys = system.get();
    synthOut = sys->AddDestination("Vez 3", "MIDI 1");
    synthIn = sys->AddSource("Vez 3", "MIDI 1");
    MidiLayer::Install(std::move(system));
    MidiBackEnds::Install();
    Preferences_Module::SettingsFolder = SettingsFolder(true).toStdString();
    Declarations::MACX = true;
    MIDI_Module::MIDI_IN_STRING = "Vez 3:MIDI 1";
    MIDI_Module::MIDI_OUT_STRING = "Vez 3:MIDI 1";
    MIDI_Module::MIDI_KBD_STRING = "";
    QVERIFY(Preferences_Module::ReadWriteMIDI("W"));
    Module_MIDI::MIDI_INITIALIZE();

    w = &EditX();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->TimerIntr().setMode(Timer::Off);
    w->TimerREB().setMode(Timer::Off);
  }

  void init() {
    Deliver();
    sys->ClearSent();
    boxes.clear();
    answer = 1;
    Add_MIDI_Module::Reset();
    w->TimerED().setMode(Timer::Off);
    PF::OrganizeEdit(ContentViews::kVoice);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    sim::StopRecordingSynth();
  }

  // ---------------------------------------------------------------- the bar

  void theWindowShowsTheEditorBarWithEveryItemServed() {
    QCOMPARE(&w->MenuEdit(), &ui::MenuEdit());
    QCOMPARE(w->menuBar(), ui::MenuEdit().bar());
    for (const MenuSpec &r : MenuEditTable()) {
      QAction *a = w->MenuEdit().item(r.name, r.index);
      QVERIFY2(a, qPrintable(r.name));
      // Every command item has a handler: the window's, or the application's
      // for "Wavetables".
      if (!r.parent.isEmpty() && r.caption != "-" && !a->menu()) QVERIFY2(a->isEnabled(), qPrintable(r.name));
    }
    QVERIFY(!w->menuHandlers().has("ToggleControls"));
    QVERIFY(!w->menuHandlers().has("PasteArpLayerB"));
    QVERIFY(w->menuHandlers().has("FileLoadAllvez3Data"));
  }

  // ---------------------------------------------------------------- keys to bytes

  void receiveTransmitAndInitializeReachTheSynthesizer() {
    // Ctrl+R asks for the edit buffer; its answer is shown.
    Key(Qt::Key_R);
    QCOMPARE(Sent(), kEditRequest);
    P3_program fromSynth;
    fromSynth.SetData(Pattern(40));
    fromSynth.SetNameA("FROM THE SYNTH");
    sys->Inject(synthIn, M(ZZZZZ::Format_P3_program_Edit(fromSynth)));
    QTRY_COMPARE(w->DSPL().OLED().CurSndT, QStringLiteral("FROM THE SYNTH"));

    // Ctrl+T sends the edit buffer as it is.
    sys->ClearSent();
    Key(Qt::Key_T);
    QCOMPARE(Sent(), M(ZZZZZ::Format_P3_program_Edit(fromSynth)));

    // Ctrl+I: the initial program becomes the edit buffer and is sent.
    sys->ClearSent();
    Key(Qt::Key_I);
    P3_program initial;
    initial.SetData(Pattern(1));
    QCOMPARE(Sent(), M(ZZZZZ::Format_P3_program_Edit(initial)));
    QCOMPARE(DM::EVL_EDIT->GetData(), Pattern(1));
  }

  // A category turned on the synthesizer arrives as NRPN 341 and enters the
  // edit buffer as a dump's category does: above 25 it is 0, so Ctrl+T never
  // sends a category the synthesizer does not have back to it.
  void aCategoryReceivedByNrpnEntersAsADumpsDoes() {
    const struct {
      int received, kept;
    } cases[] = {{25, 25}, {26, 0}, {100, 0}, {300, 0}, {0x3FFF, 0}, {7, 7}};
    const int number = P3_program::kCategory;
    for (const auto &c : cases) {
      const QString name = QString::number(c.received);
      // A category no program holds, so the change is seen to arrive.
      DM::EVL_EDIT->SetByte(number, 99);
      P3_program expected;
      expected.CopyFrom(*DM::EVL_EDIT);
      expected.SetByte(number, c.kept);
      sys->Inject(synthIn, {0xB0, 99, std::uint8_t(number / 128), 0xB0, 98, std::uint8_t(number % 128), 0xB0, 6,
                            std::uint8_t(c.received / 128), 0xB0, 38, std::uint8_t(c.received % 128)});
      QTRY_VERIFY2_WITH_TIMEOUT((Deliver(), DM::EVL_EDIT->Byte(number) != 99), qPrintable(name), 2000);
      QVERIFY2(DM::EVL_EDIT->GetData() == expected.GetData(), qPrintable(name));
      sys->ClearSent();
      Key(Qt::Key_T);
      QVERIFY2(Sent() == M(ZZZZZ::Format_P3_program_Edit(expected)), qPrintable(name));
    }
  }

  void writeAndSaveAskForTheEditBuffer() {
    Key(Qt::Key_W);
    QCOMPARE(Sent(), kEditRequest);
    QVERIFY(Add_MIDI_Module::WRITE_ADD_toWRITE);
    sys->ClearSent();
    Key(Qt::Key_S);
    QCOMPARE(Sent(), kEditRequest);
    QVERIFY(Add_MIDI_Module::WRITE_ADD_toSAVE);
    // The drawn buttons' "Write" tag reaches the same request.
    Add_MIDI_Module::Reset();
    sys->ClearSent();
    ModuleNew::SendCommandMessage(0, 104, 0, 0);
    QCOMPARE(Sent(), kEditRequest);
    QVERIFY(Add_MIDI_Module::WRITE_ADD_toWRITE);
  }

  void renamesReachTheSynthesizer() {
    // Bank panel hidden: the edit buffer, sent as one edit-buffer dump.
    RenameByKey(QStringLiteral("Night Pad"));
    QVERIFY(!renwin::Open());
    QCOMPARE(QString::fromStdString(DM::EVL_EDIT->Name()), QStringLiteral("Night Pad           "));
    QCOMPARE(Sent(), M(ZZZZZ::Format_P3_program_Edit(*DM::EVL_EDIT)));
    QCOMPARE(w->DSPL().OLED().CurSndT, QStringLiteral("Night Pad"));

    // Bank panel shown: the current user-bank slot, one program dump to that
    // slot. The editor never read it: it asks the synthesizer first and
    // renames the program the synthesizer answers with.
    PF::OrganizeEdit(ContentViews::kBank);
    Program_Module::Cur_SBn = 1;
    Program_Module::Cur_SPr = 5;
    sys->ClearSent();
    RenameByKey(QStringLiteral("A name much longer than twenty"));
    QTRY_COMPARE(Sent(), (MidiBytes{0xF0, 0x01, 0x31, 0x05, 0x01, 0x05, 0xF7}));
    sys->ClearSent();
    P3_program onSynth;
    onSynth.SetData(Pattern(77));
    sys->Inject(synthIn, M(ZZZZZ::Format_P3_program(onSynth, 1, 5)));
    QTRY_COMPARE(Sent().size(), std::size_t(4695));
    const DM::ProgramRef slot = DM::Slot(1, 5);
    QCOMPARE(QString::fromStdString(slot->Name()), QStringLiteral("A name much longer t"));
    onSynth.SetNameTyped("A name much longer than twenty");
    QCOMPARE(slot->GetData(), onSynth.GetData());
    const MidiBytes dump = Sent();
    QCOMPARE(dump, M(ZZZZZ::Format_P3_program(*slot, 1, 5)));
    QCOMPARE(dump[3], std::uint8_t(0x02));
    QCOMPARE(dump[4], std::uint8_t(1));
    QCOMPARE(dump[5], std::uint8_t(5));

    // A factory bank keeps its names: no dialog, nothing sent.
    Program_Module::Cur_SBn = 5;
    sys->ClearSent();
    Key(Qt::Key_N);
    QVERIFY(!renwin::Open());
    QVERIFY(Sent().empty());
    Program_Module::Cur_SBn = Program_Module::Cur_SPr = 0;
  }

  // ---------------------------------------------------------------- by name

  void factoryTransmitAnsweredNoSendsNothing() {
    InstallTransfers(); // the Transmit window as the editor wires it
    QStringList opened; // the Transmit windows that opened, by heading (closed at once)
    const auto answerTransmit = [&opened] {
      sim::AnswerModal<M_TRN>(
          [&opened](M_TRN &t) {
            opened << t.SType->text();
            QTest::mouseClick(t.PushClose, Qt::LeftButton);
          },
          3000);
    };
    answer = 0;
    QVERIFY(w->MenuEdit().trigger("TransmitBankProgramBankF6"));
    QCOMPARE(boxes, QStringList{"yesno: This will replace Factory Bank 6. Are you sure?"});
    QTest::qWait(50);
    QVERIFY(!M_TRN::Current());
    QVERIFY(Sent().empty());
    answer = 1;
    answerTransmit();
    w->MenuEdit().trigger("TransmitBankProgramBankF6");
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 4000);
    boxes.clear();
    answerTransmit();
    w->MenuEdit().trigger("TransmitBankProgramBankU2");
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 2, 4000);
    QVERIFY(boxes.isEmpty());
    QCOMPARE(opened, (QStringList{"Transmit Program  Bank Factory 2", "Transmit Program  Bank User 2"}));
    QVERIFY(Sent().empty()); // closed before Start: nothing went to the synthesizer
  }

  void parameterKeysArrangeTheVoiceEditor() {
    PF::OrganizeEdit(ContentViews::kBank);
    Key(Qt::Key_E, Qt::AltModifier);
    QCOMPARE(PF::Display_Type, ContentViews::kVoice);
    QCOMPARE(int(Zaz_2_Module::DispIndex), 1);
    // "Mods 1-16" three times: 4, then 5, then 4 again; "Mods 17 -32" always 5.
    for (int view : {4, 5, 4}) {
      Key(Qt::Key_M, Qt::AltModifier);
      QCOMPARE(int(Zaz_2_Module::DispIndex), view);
    }
    Key(Qt::Key_N, Qt::AltModifier);
    QCOMPARE(int(Zaz_2_Module::DispIndex), 5);
    Key(Qt::Key_N, Qt::AltModifier);
    QCOMPARE(int(Zaz_2_Module::DispIndex), 5);
    Key(Qt::Key_F, Qt::AltModifier);
    QCOMPARE(int(Zaz_2_Module::DispIndex), 2);
    Key(Qt::Key_O, Qt::AltModifier);
    QCOMPARE(int(Zaz_2_Module::DispIndex), 0);
  }

  void fullScreenTwiceAndEscRestoreTheBar() {
    QVERIFY(w->MenuEdit().trigger("DisplayFullScreen"));
    QVERIFY(w->isFullScreen() && !w->menuBar()->isVisible());
    QVERIFY(w->MenuEdit().trigger("DisplayFullScreen"));
    QVERIFY(!w->isFullScreen() && w->menuBar()->isVisible());
    w->MenuEdit().trigger("DisplayFullScreen");
    Key(Qt::Key_Escape, Qt::NoModifier);
    QVERIFY(!w->isFullScreen() && w->menuBar()->isVisible());
  }

  void buttonTagsReachTheirCommands() {
    std::vector<std::string> shown;
    Windows::registry()["VPiano"] = [&](bool centre) { shown.push_back(centre ? "VPiano centred" : "VPiano"); };
    Windows::registry()["PhanSnd"] = [&](bool) { shown.push_back("PhanSnd"); };
    std::vector<std::string> snaps;
    modPopServices().AddSnapShot = [&](const P3_program &p) { snaps.push_back(p.trimName()); };
    ModuleNew::SendCommandMessage(0, 200, 0, 0);
    ModuleNew::SendCommandMessage(0, 508, 0, 0);
    ModuleNew::SendCommandMessage(0, 800, 0, 0);
    QCOMPARE(shown, (std::vector<std::string>{"VPiano centred", "PhanSnd"}));
    QCOMPARE(snaps, std::vector<std::string>{DM::EVL_EDIT->trimName()});
    ModuleNew::SendCommandMessage(0, 99, 0, 0);
    QCOMPARE(PF::Display_Type, ContentViews::kBank);
    Windows::registry().erase("VPiano");
    Windows::registry().erase("PhanSnd");
    modPopServices().AddSnapShot = nullptr;
  }
};

QTEST_MAIN(EditorMenusTest)
#include "EditorMenus_test.moc"
