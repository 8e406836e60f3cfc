// The global settings view in the main window over the recording MIDI system:
// the dump it requests and shows, the NRPNs its clicks, drags, wheel steps and
// value menus send, the protected settings, the status timer, keys, the
// warning on leaving and the MIDI set-up window's channel.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include "support/QuietEditor.h"
#include <filesystem>

#include "core/app/Preferences_Module.h"
#include "core/editor/ContentViews.h"
#include "core/globals/Global_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "core/params/VirContLogic.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Timer.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/GlbWarning.h"
#include "ui/editor/Glob_Con.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/midi/setup/MChannelClass.h"
#include "ui/midi/setup/MIDI_IO.h"
#include "ui/midi/setup/MidiStart.h"
#include "ui/params/QvmMainCont.h"

using namespace vez3;
using namespace vez3::ui;
namespace PF = vez3::ui::P3_FunctionsModule;
namespace GM = vez3::Global_Module;

namespace {

// The request differs from a dump's header in its fourth byte, 0x0E against 0x0F, and has no data.
// Tests compare it with the whole send log, so a second request or a stray message fails them too.
const MidiBytes kGlobalRequest{0xF0, 0x01, 0x31, 0x0E, 0xF7};

// Builds four control changes on one status byte: 99 and 98 carry the high and low seven bits of
// the number, 6 and 38 those of the value. The channel counts from 0. Nrpn(4123, 1, 2) gives
// status 0xB2 with 99 32, 98 27, 6 0, 38 1, since 32 * 128 + 27 is 4123.
MidiBytes Nrpn(int number, int value, int channel = 0) {
  const auto st = static_cast<std::uint8_t>(0xB0 + channel);
  auto b = [](int v) { return static_cast<std::uint8_t>(v); };
  return {st, 99, b(number / 128), st, 98, b(number % 128), st, 6, b(value / 128), st, 38, b(value % 128)};
}

// A global dump with the given data bytes set (52 data bytes).
MidiBytes Dump(const std::vector<std::pair<int, int>> &set) {
  // Data byte p ends up at index 4 + p of the message, which is 57 bytes long with header and end
  // byte. Settings left out of the list are sent as 0, and p has to stay below 52 because the
  // index is not checked.
  MidiBytes m{0xF0, 0x01, 0x31, 0x0F};
  MidiBytes data(52, 0);
  for (auto [p, v] : set) data[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(v);
  m.insert(m.end(), data.begin(), data.end());
  m.push_back(0xF7);
  return m;
}

} // namespace

// One main window and one recording MIDI system serve all the tests, so control values carry over
// from test to test. Each test starts in the voice view and sends its own dump to get known
// values.
class GlobConTest : public QObject {
  Q_OBJECT
  RecordingMidiSystem *sys = nullptr;
  // Ports of the simulated synthesizer: the editor's messages are read back from synthOut, and
  // dumps are injected at synthIn.
  uint32_t synthOut = 0, synthIn = 0;
  EditXWindow *w = nullptr;
  std::vector<std::string> keys;
  // The answer the menu presenter gives: an entry's index counted from 0, or -1 for a dismissed
  // menu. init() resets neither this nor the recorded menu, so a test sets or clears them before
  // relying on them.
  int pick = -1;
  std::vector<std::string> menu;

  Glob_Con &panel() { return w->GlbC(); }
  // Returns everything sent since the last ClearSent() and leaves the log as it is. Comparing
  // twice with the same bytes therefore shows that nothing was added in between.
  MidiBytes sent() { return sys->SentBytes(synthOut); }
  // The synthesizer sends a global dump; it is decoded once the input is drained.
  void receive(const MidiBytes &m) {
    sys->Inject(synthIn, m);
    QTRY_VERIFY_WITH_TIMEOUT(arrived(m), 2000);
  }
  // Pumps the input by hand, then compares settings 3 and 1 with the dump's data bytes, which
  // follow a four-byte header. Only these two are looked at, so a dump must change at least one of
  // them, or the wait ends before the dump has been decoded.
  bool arrived(const MidiBytes &m) {
    MidiLayer::DeliverPending();
    return GM::MAIN_PAR[3] == m[4 + 3] && GM::MAIN_PAR[1] == m[4 + 1];
  }
  // Turns an offset inside a control into panel coordinates. It reads the control's current place,
  // so the tests hold no absolute positions for clicks.
  QPoint in(int index, int dx, int dy) {
    const VirMainCont *c = GM::Main(index);
    return {c->Left + dx, c->Top + dy};
  }
  void click(QPoint p) { QTest::mouseClick(&panel(), Qt::LeftButton, {}, p); }
  void hover(QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, panel().mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel(), &move);
  }
  // The whole distance is covered by a single move event that reports the left button as held. The
  // events go straight to the panel, so the end point may lie outside it.
  void drag(QPoint from, QPoint to) {
    QTest::mousePress(&panel(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, panel().mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel(), &move);
    QTest::mouseRelease(&panel(), Qt::LeftButton, {}, to);
  }
  // The event itself always carries the point (1, 1), so only an earlier hover() can choose the
  // control. Returns whether the event came back accepted.
  bool wheel(int angle) {
    QWheelEvent e(QPointF(1, 1), panel().mapToGlobal(QPointF(1, 1)), {}, QPoint(0, angle), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&panel(), &e);
    return e.isAccepted();
  }
  // Closes the warning dialog as the user does, once it is open.
  void answerWarning(bool tick, bool untick = false) {
    // Has to be called before the view change that opens the dialog: that call does not return
    // until the dialog closes, and the zero timer fires in the dialog's own event loop.
    QTimer::singleShot(0, [tick, untick] {
      QWidget *top = QApplication::activeModalWidget();
      auto *d = qobject_cast<GlbWarningDialog *>(top);
      if (!d) return;
      if (tick) d->CheckBox1->click();
      if (tick) QVERIFY(PF::GlbNoShow); // at once, before OK
      if (untick) d->CheckBox1->click();
      d->PushButton1->click();
    });
  }

private slots:
  void initTestCase() {
    sim::LoadEditorModel();
    // Questions asked through the toolkit get a default answer at once, so none waits for a user.
    // The warning on leaving the view is a real dialog and needs answerWarning().
    SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });

    const sim::RecordingSynth synth = sim::StartQuietEditor(w);
    QVERIFY(synth.sys);
    sys = synth.sys;
    synthOut = synth.out;
    synthIn = synth.in;
    QVERIFY(w);
    QCoreApplication::processEvents();
  }

  void init() {
    // Goes first, so that messages caused by leaving the previous test's view are dropped by
    // ClearSent() below.
    PF::OrganizeEdit(ContentViews::kVoice);
    PF::GlbNoShow = true; // leaving quietly between the tests
    sys->ClearSent();
    // Dumps move this channel, and later messages are built with it, so it goes back to the first
    // channel, which is 0 here.
    Key_Piano_Module::MIDI_CH = 0;
    Declarations::GONOT = false;
    keys.clear();
    editXServices().isShortcut = [this](const std::string &key, bool flag) {
      keys.push_back(key + (flag ? " true" : " false"));
      return false;
    };
    // Stands in for the popup: it notes the texts of the top-level entries and returns at once
    // with the prepared pick.
    Declaration_Module::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      menu.clear();
      for (const MenuNode &n : root.children) menu.push_back(n.text);
      return pick;
    });
    VirContRules::SetPrefReader({});
  }

  void cleanupTestCase() {
    // The presenter captures this object, so it is removed before the object goes away.
    Declaration_Module::SetMenuPresenter(nullptr);
    SetDialogAnswerer(nullptr);
    sim::StopRecordingSynth();
  }

  void showingTheViewRequestsTheDumpAndShowsIt() {
    PF::OrganizeEdit(ContentViews::kGlobal);
    QTRY_COMPARE(sent(), kGlobalRequest);
    QCOMPARE(panel().geometry(), QRect(22, 100, 980, 570));
    QVERIFY(panel().isVisible());
    // 43 is the last index of the list, not the highest control number: setting 46 is used further
    // down.
    QCOMPARE(panel().CntNo.size(), std::size_t(44));
    QCOMPARE(panel().ParEnd, 43);
    QVERIFY(MainCont(1) && !MainCont(1)->ImageX.isNull());

    receive(Dump({{1, 30}, {2, 50}, {3, 5}, {4, 3}, {32, 0x02}, {34, 0x48}, {28, 1}}));
    // The caption is the byte less 12: 30 shows as 18, and the 12 sent further down shows as 0.
    QCOMPARE(MainCont(1)->xCaption, std::string("18"));
    QCOMPARE(MainCont(1)->KnobIndex, 54);
    QCOMPARE(MainCont(3)->xCaption, std::string("Channel 5"));
    QCOMPARE(MainCont(4)->xCaption, std::string("Slave Thru"));
    QCOMPARE(MainCont(34)->xCaption, std::string("73"));
    QCOMPARE(MainCont(28)->xValue, 1);
    // The dump counts channels from 1, with 0 for all channels, while the editor counts from 0, so
    // channel 5 becomes 4.
    QCOMPARE(Key_Piano_Module::MIDI_CH, 4);
    // The panel's picture is drawn whole: a switch LED lit where "Aftertouch Enable" stands.
    const QImage shot = panel().grab().toImage();
    QCOMPARE(shot.size(), QSize(980, 570));
    // Setting 28 is 1 in the dump, so its LED is lit. The second point lies 18 pixels lower in the
    // same column, off the LED.
    QVERIFY(shot.pixelColor(710 + 10, 179 + 12) != shot.pixelColor(710 + 10, 179 + 30));

    // A dump while the view is hidden still reaches the controls; the next showing asks again.
    PF::OrganizeEdit(ContentViews::kBank);
    receive(Dump({{1, 12}, {3, 1}}));
    QCOMPARE(MainCont(1)->xCaption, std::string("0"));
    sys->ClearSent();
    PF::OrganizeEdit(ContentViews::kGlobal);
    QTRY_COMPARE(sent(), kGlobalRequest);
    // Requesting the view again while it is shown asks nothing.
    PF::OrganizeEdit(ContentViews::kGlobal);
    QTRY_COMPARE(sent(), kGlobalRequest);

    if (qEnvironmentVariableIsSet("VEZ3_SHOTS")) {
      // These values only fill the pictures; nothing is checked against them.
      receive(Dump({{1, 14}, {2, 62}, {3, 1}, {4, 1}, {13, 4}, {27, 3}, {28, 1}, {31, 1}, {10, 1}, {11, 1},
                    {15, 1}, {30, 2}, {32, 0x7E}, {34, 0x10}, {35, 0x7F}, {36, 0x40}, {37, 0x20},
                    {38, 0x7F}, {39, 0x00}, {41, 127}, {48, 0x03}, {49, 0x00}, {50, 0x7F}, {51, 64}}));
      w->grab().save(qEnvironmentVariable("VEZ3_SHOTS") + "/global-window.png");
      panel().grab().save(qEnvironmentVariable("VEZ3_SHOTS") + "/global-panel.png");
    }
  }

  void clicksDragsWheelAndMenusSendTheirNrpn() {
    PF::OrganizeEdit(ContentViews::kGlobal);
    // Gives each control used below a known start. Setting 3 is 3, so the messages go out on
    // channel index 2 until the channel is changed.
    receive(Dump({{1, 12}, {2, 50}, {3, 3}, {13, 0}, {28, 0}, {4, 1}, {46, 0}}));
    sys->ClearSent();
    // The LED of "Aftertouch Enable" on channel 3 (setting 3).
    click(in(28, 10, 12));
    QCOMPARE(sent(), Nrpn(4123, 1, 2));
    QCOMPARE(MainCont(28)->xValue, 1);
    click(in(28, 40, 12)); // beside the LED: nothing
    QCOMPARE(sent(), Nrpn(4123, 1, 2));
    // "Fine" dragged 10 pixels up.
    sys->ClearSent();
    drag(in(2, 30, 30), in(2, 30, 20));
    // Ten pixels raise the value by ten, from 50 to 60, and the caption is the value less 50. The
    // whole drag leaves exactly one message.
    QCOMPARE(sent(), Nrpn(4096, 60, 2));
    QCOMPARE(MainCont(2)->xCaption, std::string("10"));
    // A CV knob dragged far up: the maximum, above 127.
    sys->ClearSent();
    drag(in(46, 40, 40), in(46, 40, -400));
    // The 440 pixels of travel stop at 255, which no longer fits in seven bits and goes out as 1
    // and 127.
    QCOMPARE(sent(), Nrpn(4140, 255, 2));
    // The wheel acts at the last mouse-move position: "MIDI Clock Mode".
    sys->ClearSent();
    hover(in(4, 50, 5));
    // A notch down raises the value by one, from 1 to 2, without opening the menu that a click
    // would.
    QVERIFY(!wheel(-120));
    QCOMPARE(sent(), Nrpn(4099, 2, 2));
    QVERIFY(menu.empty());
    hover(QPoint(5, 5)); // no control there
    QVERIFY(!wheel(-120));
    QCOMPARE(sent(), Nrpn(4099, 2, 2));
    // The value menu of "MIDI Out Select".
    sys->ClearSent();
    pick = 4;
    click(in(13, 50, 9));
    // Counted from 0, pick 4 is "MIDI ALL", and the same number is sent as the value.
    QCOMPARE(menu, (std::vector<std::string>{"OFF", "MIDI 1", "MIDI 2", "USB", "MIDI ALL", "ALL"}));
    QCOMPARE(sent(), Nrpn(4106, 4, 2));
    QCOMPARE(MainCont(13)->xCaption, std::string("MIDI ALL"));
    pick = -1; // dismissed
    click(in(13, 50, 9));
    QCOMPARE(sent(), Nrpn(4106, 4, 2));
    // "MIDI Channel:" to 5 leaves on the old channel and moves the editor's.
    sys->ClearSent();
    pick = 5;
    click(in(3, 50, 9));
    QCOMPARE(sent(), Nrpn(4098, 5, 2));
    QCOMPARE(Key_Piano_Module::MIDI_CH, 4);
    sys->ClearSent();
    click(in(28, 10, 12));
    // The channel index is now 4, and the LED lit by the first click goes out again.
    QCOMPARE(sent(), Nrpn(4123, 0, 4));
  }

  void protectedSettingsShowTheMessageAndSendNothing() {
    PF::OrganizeEdit(ContentViews::kGlobal);
    receive(Dump({{11, 0}, {9, 1}, {3, 1}}));
    sys->ClearSent();
    QVERIFY(!panel().Stat->isVisible());
    click(in(11, 10, 12));
    QVERIFY(panel().Stat->isVisible());
    QCOMPARE(panel().Stat->text(), QString("Changing MIDI SysEx Enable may affect operation of the editor. "
                                           "Change this settting manually."));
    QCOMPARE(panel().Stat->geometry(), QRect(56, 284, 601, 15));
    QCOMPARE(MainCont(11)->xValue, 0);
    // A drag that starts on a protected switch must not change it either.
    drag(in(11, 10, 12), in(11, 10, -50));
    QCOMPARE(MainCont(11)->xValue, 0);
    hover(in(9, 50, 5));
    QVERIFY(!wheel(120));
    QCOMPARE(panel().Stat->text(), QString("Changing MIDI Param Recv may affect operation of the editor. "
                                           "Change this settting manually."));
    QCOMPARE(MainCont(9)->xValue, 1);
    pick = 2;
    menu.clear();
    // Setting 12 is protected as well: its value menu does not open, so the prepared pick is never
    // used.
    click(in(12, 50, 9));
    QVERIFY(menu.empty());
    QVERIFY(sent().empty());

    // The status hides 1.5 s after the last message.
    QElapsedTimer clock;
    clock.start();
    panel().TurnOnStat("one");
    QTest::qWait(1000);
    // The second message restarts the delay. Without that the label would hide at 1.5 s, before
    // the check at about 1.8 s; with it the label goes at about 2.5 s, and the last check allows
    // 100 ms less.
    panel().TurnOnStat("two");
    QCOMPARE(panel().Stat->text(), QString("two"));
    QTest::qWait(800);
    QVERIFY(panel().Stat->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!panel().Stat->isVisible(), 2000);
    QVERIFY(clock.elapsed() >= 2400);
  }

  void keysGoToTheNotePlayerAndCountAsHandled() {
    PF::OrganizeEdit(ContentViews::kGlobal);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    QCoreApplication::sendEvent(&panel(), &press);
    QVERIFY(press.isAccepted());
    QCOMPARE(keys, std::vector<std::string>{"z false"});
  }

  void leavingTheViewWarnsUntilTheBoxIsTicked() {
    // init() has switched the warning off, so this test switches it on again.
    PF::GlbNoShow = false;
    // Between two other views: never.
    PF::OrganizeEdit(ContentViews::kBank);
    QVERIFY(!PF::GlbNoShow);
    // Closed without the box: shown again next time.
    PF::OrganizeEdit(ContentViews::kGlobal);
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
      auto *d = qobject_cast<GlbWarningDialog *>(QApplication::activeModalWidget());
      if (!d) return;
      shown = true;
      QCOMPARE(d->windowTitle(), QString("Global Settings"));
      QCOMPARE(d->size(), QSize(362, 115));
      QCOMPARE(d->StaticText1->geometry(), QRect(20, 14, 333, 67));
      QCOMPARE(d->StaticText1->text(), QString("Please use GLOBAL button  on the unit to apply the changes by "
                                               "entering and exiting the Global mode.\r"));
      QCOMPARE(d->CheckBox1->geometry(), QRect(27, 81, 161, 20));
      QCOMPARE(d->CheckBox1->text(), QString("Don't show this again "));
      QVERIFY(!d->CheckBox1->isChecked());
      QCOMPARE(d->PushButton1->geometry(), QRect(262, 80, 80, 22));
      QVERIFY(d->PushButton1->isDefault());
      if (qEnvironmentVariableIsSet("VEZ3_SHOTS"))
        d->grab().save(qEnvironmentVariable("VEZ3_SHOTS") + "/global-warning.png");
      // Closes the dialog without OK, which lets the view change below return.
      d->close();
    });
    PF::OrganizeEdit(ContentViews::kVoice);
    QVERIFY(shown);
    QVERIFY(!PF::GlbNoShow);
    QVERIFY(!panel().isVisible());
    QCOMPARE(panel().y(), ContentViews::kHiddenGlobalTop);
    // Ticked and unticked again, then OK: the reminder stays away until the end.
    PF::OrganizeEdit(ContentViews::kGlobal);
    answerWarning(true, true);
    PF::OrganizeEdit(ContentViews::kBank);
    // Ticking sets the flag at once, and unticking does not clear it.
    QVERIFY(PF::GlbNoShow);
    PF::OrganizeEdit(ContentViews::kGlobal);
    bool again = false;
    QTimer::singleShot(0, [&again] {
      if (QApplication::activeModalWidget()) {
        again = true;
        QApplication::activeModalWidget()->close();
      }
    });
    PF::OrganizeEdit(ContentViews::kVoice);
    // With no dialog open nothing has run the timer yet. It has to fire here, both to give its
    // answer and because it refers to a local variable.
    QCoreApplication::processEvents();
    QVERIFY(!again);
  }

  void setupWindowChannelFollowsADumpAndSendsItsPick() {
    MIDI_IO_Window &setup = MIDI_IO();
    setup.show();
    QTRY_COMPARE(MIDI_Module::Win_MIDI_IO, 1);
    // Setting 1 differs between the two dumps so that arrived() can tell them apart.
    receive(Dump({{3, 0}, {1, 1}}));
    QCOMPARE(setup.MChannel->Cap, QString("All Channels"));
    QCOMPARE(Key_Piano_Module::MIDI_CH, 0);
    receive(Dump({{3, 16}, {1, 2}}));
    QCOMPARE(setup.MChannel->Cap, QString("Channel 16"));
    QCOMPARE(Key_Piano_Module::MIDI_CH, 15);
    sys->ClearSent();
    setup.MChannel_Changed(0);
    // The message still goes out on the old channel, index 15; only then does the editor move to
    // 0, which stands for all channels as well as for channel 1.
    QCOMPARE(sent(), Nrpn(4098, 0, 15));
    QCOMPARE(Key_Piano_Module::MIDI_CH, 0);
    setup.hide();
  }
};

QTEST_MAIN(GlobConTest)
#include "Glob_Con_test.moc"
