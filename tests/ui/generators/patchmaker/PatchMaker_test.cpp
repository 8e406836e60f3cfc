// The "Patch Maker" window over the recording MIDI system: opened from the
// main window's command, its selectors composing the edit buffer, the one
// dump per burst of choices and the padlocked values after it, activation,
// hover texts, keys, and the three buttons with and without a pending send.
#include <QLabel>
#include <QtTest>

#include "support/QuietEditor.h"

#include "core/generators/patchmaker/PatchMaker_Module.h"
#include "core/library/Library_Class.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/DisplaySound.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "core/params/VirContLogic.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Timer.h"
#include "ui/controls/BankProgramPicker.h"
#include "ui/controls/ControlTestUtil.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/controls/Single_Class.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/OLEDClass.h"
#include "ui/generators/patchmaker/PM_lock_Class.h"
#include "ui/generators/patchmaker/PatchMaker.h"

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;
namespace PM = vez3::PatchMaker_Module;

namespace {

const MidiBytes kEditRequest{0xF0, 0x01, 0x31, 0x06, 0xF7};

MidiBytes Nrpn(int number, int value) {
  auto b = [](int v) { return static_cast<std::uint8_t>(v); };
  return {0xB0, 99, b(number / 128), 0xB0, 98, b(number % 128), 0xB0, 6, b(value / 128), 0xB0, 38, b(value % 128)};
}

// Program (bank, slot) of the test's bank store: byte i is (i * 5 + seed) mod
// 128, volume, tempo, arpeggiator and sequencer set apart, a name of its own.
Bytes StoreProgram(int bank, int slot) {
  const int seed = bank * 13 + slot;
  Bytes b(P3_program::kSize);
  for (int i = 0; i < P3_program::kSize; ++i) b[i] = static_cast<std::uint8_t>((i * 5 + seed) % 128);
  b[63] = static_cast<std::uint8_t>(slot % 100);
  b[298] = static_cast<std::uint8_t>(60 + slot);
  b[347] = 0;
  b[357] = 1;
  b[P3_program::kCategory] = static_cast<std::uint8_t>(seed % 26);
  return b;
}

} // namespace

class PatchMakerTest : public QObject {
  Q_OBJECT
  RecordingMidiSystem *sys = nullptr;
  uint32_t synthOut = 0;
  EditXWindow *editor = nullptr;
  PatchMakerWindow *w = nullptr;
  std::vector<std::string> keys;
  int menuAnswer = -1;

  // Every whole message the synthesizer got since the last clear.
  std::vector<MidiBytes> messages() {
    std::vector<MidiBytes> out;
    for (const auto &m : sys->Sent())
      if (m.destination == synthOut) out.push_back(m.bytes);
    return out;
  }
  int dumps() {
    int n = 0;
    for (const MidiBytes &m : messages()) n += m.size() > 4 && m[0] == 0xF0 && m[3] == 0x03;
    return n;
  }
  MidiBytes sent() { return sys->SentBytes(synthOut); }
  MidiBytes EditDump() {
    const Bytes d = ZZZZZ::Format_P3_program_Edit(*DM::EVL_EDIT);
    return MidiBytes(d.begin(), d.end());
  }
  void open() {
    editor->_SoundGeneratorsPatchMaker_Action();
    QVERIFY(PatchMaker::Exists());
    w = &PatchMaker::PatchMaker();
    QVERIFY(QTest::qWaitForWindowExposed(w));
  }
  // The edit buffer as the editor shows it: volume 90, arpeggiator on,
  // tempo 140, sequencer off.
  void freshEditBuffer() {
    Bytes b(P3_program::kSize, 3);
    b[63] = 90;
    b[347] = 1;
    b[298] = 140;
    b[357] = 0;
    DM::EVL_EDIT->SetData(b);
    DM::EVL_EDIT->SetNameA("  Edit Me");
    Display_Sound(*DM::EVL_EDIT);
  }

private slots:
  void initTestCase() {
    sim::LoadEditorModel();
    SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });
    const sim::RecordingSynth synth = sim::StartQuietEditor(editor);
    QVERIFY(synth.sys);
    sys = synth.sys;
    synthOut = synth.out;
    QVERIFY(editor);
    PatchMaker::Register(); // as the application's start-up does
    QCoreApplication::processEvents();
  }

  void init() {
    for (int b = 0; b < 8; ++b)
      for (int i = 0; i < 128; ++i) {
        auto p = std::make_shared<P3_program>();
        p->SetData(StoreProgram(b, i));
        p->SetNameA("  Prog " + std::to_string(b) + "-" + std::to_string(i));
        DM::P3_PROG[b][i] = p;
      }
    Key_Piano_Module::MIDI_CH = 0;
    Declarations::GONOT = false;
    freshEditBuffer();
    keys.clear();
    editXServices().isShortcut = [this](const std::string &key, bool flag) {
      keys.push_back(key + (flag ? " true" : " false"));
      return false;
    };
    DM::SetMenuPresenter([this](const MenuNode &, const PopupPlace &) { return menuAnswer; });
    open();
    sys->ClearSent();
  }

  void cleanup() {
    if (PatchMaker::Exists()) {
      w->TimerSend().setMode(Timer::Off);
      w->close();
      QTRY_VERIFY(!PatchMaker::Exists());
    }
    Add_MIDI_Module::WRITE_ADD_toWRITE = false;
  }

  void cleanupTestCase() {
    DM::SetMenuPresenter(nullptr);
    SetDialogAnswerer(nullptr);
    sim::StopRecordingSynth();
  }

  void opensAsDesignedAndOnceWhileOpen() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Patch Maker"));
    QCOMPARE(w->content()->size(), QSize(748, 462)); // a default menu bar only adds above
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(w->OLED()->geometry(), QRect(60, 10, 240, 62));
    QCOMPARE(w->GroupPrgA(0)->geometry(), QRect(113, 92, 240, 22));
    QCOMPARE(w->GroupPrgA(18)->geometry(), QRect(477, 380, 240, 22));
    QCOMPARE(w->VOLX()->geometry(), QRect(365, 92, 68, 73));
    QCOMPARE(w->VOLX_L()->mapTo(w->content(), QPoint(0, 0)), QPoint(421, 92));
    QCOMPARE(w->ARPX_L()->mapTo(w->content(), QPoint(0, 0)), QPoint(694, 104));
    QCOMPARE(w->SEQX_L()->toolTip(), QStringLiteral("Lock SequencerOn/Off"));
    QCOMPARE(w->ButF(0)->Caption, QStringLiteral("CLOSE"));
    QCOMPARE(w->ButF(2)->Caption, QStringLiteral("ADD TO LIBRARY"));
    QCOMPARE(w->ButF(1)->CommandFlag, QvmBut::kRaiseChanged);
    // Each caption names the group that its selector's key copies.
    const char *captions[] = {"OSCILLATORS", "MIXER",     "MISCEL",  "MODS 1 - 16", "FILTER ENV.",  "FILTER",
                              "FEEDBACK",    "VCA",       "AUX 1",   "AUX 2",       "EFFECT 1",     "EFFECT 2",
                              "LFO",         "SEQUENCER", "GLIDE",   "MODS 17 - 32", "SEQ SETTINGS", "ARP"};
    for (int i = 1; i <= 18; ++i) QCOMPARE(w->LayerLab(i)->text(), QString::fromLatin1(captions[i - 1]));
    for (int i = 0; i < 19; ++i) QCOMPARE(w->GroupPrgA(i)->get_BankProg(), QStringLiteral("U1 P1"));
    QCOMPARE(w->GroupPrgA(18)->GroupType, 15);

    // Again while open: the same window, its state kept; after closing a new one.
    w->VOLX_L()->setON(true);
    PatchMakerWindow *first = w;
    open();
    QCOMPARE(w, first);
    QVERIFY(w->VOLX_L()->ON());
    w->close();
    QTRY_VERIFY(!PatchMaker::Exists());
    open();
    QVERIFY(!w->VOLX_L()->ON());
    QVERIFY(w->StatH()->isVisible());
    QVERIFY(messages().empty()); // opening sends nothing
  }

  void aWheelBurstIsOneDumpOfTheLastChoice() {
    GroupPrgClass *filterEnv = w->GroupPrgA(5); // key 7, the filter envelope
    QCOMPARE(filterEnv->GroupType, 7);
    for (int i = 0; i < 3; ++i) ctl_test::Wheel(*filterEnv, false);
    QCOMPARE(filterEnv->get_BankProg(), QStringLiteral("U1 P4"));
    QCOMPARE(DM::EVL_EDIT->Byte(126), StoreProgram(0, 3)[126]);
    QCOMPARE(DM::EVL_EDIT->Byte(127), 3); // the amplifier envelope stays
    QCOMPARE(w->Stat_Caption,
             QStringLiteral("Replace filter envelope group  with parameters from  U1 P4  Prog 0-3"));
    QCOMPARE(dumps(), 0);
    QVERIFY(w->StatH()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(dumps(), 1, 3000);
    QTest::qWait(400);
    QCOMPARE(dumps(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(sent(), EditDump(), 3000); // all padlocks open: the dump alone
    QVERIFY(!w->StatH()->isVisible());
  }

  void aVoiceChoiceMovesEverySelectorAndSendsOnce() {
    menuAnswer = 1 * GroupPrgClass::kTagBank + 14; // U2 P15
    QTest::mouseClick(w->GroupPrgA(0), Qt::LeftButton);
    const Bytes source = StoreProgram(1, 14);
    for (int i = 0; i < P3_program::kSize; ++i)
      if (i < 321 || i > 341) QCOMPARE(DM::EVL_EDIT->Byte(i), source[i]);
    QCOMPARE(DM::EVL_EDIT->trimName(), std::string("Edit Me"));
    for (int i = 1; i < 19; ++i) QCOMPARE(w->GroupPrgA(i)->get_BankProg(), QStringLiteral("U2 P15"));
    QCOMPARE(w->Stat_Caption, QStringLiteral("Replace with Voice  form: U2 P15  Prog 1-14"));
    QTRY_COMPARE_WITH_TIMEOUT(dumps(), 1, 3000);
    QTest::qWait(400);
    QCOMPARE(dumps(), 1);
  }

  void padlocksKeepTheirValuesAcrossASend() {
    PM_lock_Class *vol = w->VOLX_L();
    QTest::mouseClick(vol, Qt::LeftButton);
    QVERIFY(vol->ON());
    QTest::mouseDClick(vol, Qt::LeftButton); // two presses
    QVERIFY(vol->ON());
    QTest::mouseClick(w->ARPX_L(), Qt::LeftButton);
    QVERIFY(w->ARPX_L()->ON());
    QVERIFY(messages().empty()); // a padlock sends nothing

    menuAnswer = 2 * GroupPrgClass::kTagBank + 7; // volume 7, arpeggiator off, sequencer on
    QTest::mouseClick(w->GroupPrgA(0), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dumps(), 1, 3000);
    MidiBytes want = messages().front();
    QCOMPARE(want[0], 0xF0);
    QTRY_VERIFY_WITH_TIMEOUT(sent().size() >= want.size() + 36, 3000);
    for (const MidiBytes &n : {Nrpn(63, 90), Nrpn(357, 0), Nrpn(347, 1)}) want.insert(want.end(), n.begin(), n.end());
    QTRY_COMPARE_WITH_TIMEOUT(sent(), want, 3000);
    QCOMPARE(DM::EVL_EDIT->Byte(63), 90);
    QCOMPARE(DM::EVL_EDIT->Byte(347), 1);
    QCOMPARE(DM::EVL_EDIT->Byte(357), 0);
    QCOMPARE(DM::EVL_EDIT->Byte(298), 60 + 7); // tempo open: the source's
    QCOMPARE(Zaz_2_Module::ParObj(63)->xValue, 90);
    QCOMPARE(w->VOLX()->XarV->xValue, 90);
  }

  void activationReloadsTheStripsAndSendsNothing() {
    Zaz_2_Module::ParObj(63)->xValue = 77;
    Zaz_2_Module::ParObj(298)->xValue = 99;
    Zaz_2_Module::ParObj(347)->xValue = 0;
    Zaz_2_Module::ParObj(357)->xValue = 1;
    DM::EVL_EDIT->SetNameA(" Fresh Name ");
    w->Event_Activate();
    QCOMPARE(w->VOLX()->XarV->xValue, 77);
    QCOMPARE(w->BPMX()->XarV->xValue, 99);
    QCOMPARE(w->ARPX()->XarV->xCaption, std::string("OFF"));
    QCOMPARE(w->SEQX()->XarV->xCaption, std::string("ON"));
    QCOMPARE(w->OLED()->CurSndT, QStringLiteral("Fresh Name"));
    QCOMPARE(w->OLED()->CurSndN, QString());
    QCOMPARE(DM::EVL_EDIT->Byte(63), 90);
    QVERIFY(messages().empty());
  }

  void hoverTextsAndKeys() {
    // The status line at the window's foot: the background piece alone, then
    // the text over it, then the background alone again.
    const QImage back = _x_ParGBack::ParGBack().copy(110, 436, 624, 14).convertToFormat(QImage::Format_RGB32);
    auto statusLine = [this] {
      return w->content()->grab().toImage().copy(110, 436, 624, 14).convertToFormat(QImage::Format_RGB32);
    };
    QVERIFY(!back.isNull());
    QCOMPARE(statusLine(), back);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(w->GroupPrgA(4), &enter); // key 13
    QCOMPARE(w->Stat_Caption,
             QStringLiteral("Replace modulation 1 - 16 group with paramers from voice A U1 P1 Prog 0-0"));
    QVERIFY(statusLine() != back);
    if (const QByteArray shot = qgetenv("VEZ3_PATCHMAKER_SHOT"); !shot.isEmpty())
      w->grab().save(QString::fromLocal8Bit(shot));
    QCoreApplication::sendEvent(w->GroupPrgA(4), &leave);
    QCOMPARE(w->Stat_Caption, QString());
    QCOMPARE(statusLine(), back);
    QCoreApplication::sendEvent(w->GroupPrgA(0), &enter);
    QCOMPARE(w->Stat_Caption, QStringLiteral("Replace current voice with the voice form: U1 P1  ") +
                                  QString::fromStdString(DM::Slot(0, 0)->Name()));

    QTest::keyClick(w->content(), Qt::Key_Z);
    QTest::keyClick(w->content(), Qt::Key_F5);
    QCOMPARE(keys.size(), std::size_t(2));
    QCOMPARE(keys.front(), std::string("z true"));
  }

  void buttonsSendAPendingCompositionFirst() {
    // WRITE without a pending send: the request alone.
    QTest::mouseClick(w->ButF(1), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sent(), kEditRequest, 3000);
    QVERIFY(Add_MIDI_Module::WRITE_ADD_toWRITE);
    Add_MIDI_Module::WRITE_ADD_toWRITE = false;

    // WRITE with one pending: the composition goes first, then the request.
    sys->ClearSent();
    ctl_test::Wheel(*w->GroupPrgA(6), false); // key 4, the filter
    QVERIFY(w->TimerSend().running());
    QTest::mouseClick(w->ButF(1), Qt::LeftButton);
    QVERIFY(!w->TimerSend().running());
    MidiBytes want = EditDump();
    want.insert(want.end(), kEditRequest.begin(), kEditRequest.end());
    QTRY_COMPARE_WITH_TIMEOUT(sent(), want, 3000);
    QTest::qWait(400);
    QCOMPARE(dumps(), 1);
    Add_MIDI_Module::WRITE_ADD_toWRITE = false;

    // ADD TO LIBRARY: the pending composition is sent first, and a copy of it
    // files into the edit buffer's category (a stored 30 counts as 0; the
    // edit buffer keeps what it holds).
    NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
    DM::EVL_EDIT->SetByte(P3_program::kCategory, 30);
    sys->ClearSent();
    ctl_test::Wheel(*w->GroupPrgA(6), false);
    const MidiBytes pending = EditDump();
    QTest::mouseClick(w->ButF(2), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sent(), pending, 3000);
    QVERIFY(!w->TimerSend().running());
    QCOMPARE(DM::EVL_EDIT->Byte(P3_program::kCategory), 30);
    QCOMPARE(NewLibrary_Module::PLIB->getCatSize(0), std::int64_t(1));
    Bytes filed = DM::EVL_EDIT->GetData();
    filed[P3_program::kCategory] = 0;
    QCOMPARE(NewLibrary_Module::PLIB->getItem(0, 0), filed);
    QCOMPARE(DM::EVL_EDIT->Byte(56), StoreProgram(0, 2)[56]); // the composition itself
    QTest::mouseClick(w->ButF(2), Qt::LeftButton); // nothing pending: filed again, nothing sent
    QCOMPARE(NewLibrary_Module::PLIB->getCatSize(0), std::int64_t(2));
    QCOMPARE(dumps(), 1);
    NewLibrary_Module::PLIB.reset();

    // CLOSE with one pending: sent, then the window is gone.
    sys->ClearSent();
    ctl_test::Wheel(*w->GroupPrgA(6), false);
    QTest::mouseClick(w->ButF(0), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sent(), EditDump(), 3000);
    QTRY_VERIFY(!PatchMaker::Exists());

    // The close box likewise; without a pending send nothing goes out.
    open();
    sys->ClearSent();
    ctl_test::Wheel(*w->GroupPrgA(1), false);
    w->close();
    QTRY_COMPARE_WITH_TIMEOUT(sent(), EditDump(), 3000);
    QTRY_VERIFY(!PatchMaker::Exists());
    open();
    sys->ClearSent();
    QTest::mouseClick(w->ButF(0), Qt::LeftButton);
    QTRY_VERIFY(!PatchMaker::Exists());
    QVERIFY(messages().empty());
  }
};

QTEST_MAIN(PatchMakerTest)
#include "PatchMaker_test.moc"
