// The "MIDI Setup" window over the recording MIDI system: start-up, the port
// lists and switches, Reset, the connection blink, pages and its controls.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>
#include <filesystem>

#include "core/app/Preferences_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/midi/ports/Module_MIDI.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "platform/toolkit/Graphics.h"
#include "core/params/MenuTree.h"
#include "ui/controls/ControlServices.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/midi/backends/MidiBackEnds.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/midi/setup/MChannelClass.h"
#include "ui/midi/setup/MIDI_IO.h"
#include "ui/midi/setup/MSButton.h"
#include "ui/midi/setup/MidiListClass.h"
#include "ui/midi/setup/MidiStart.h"
#include "ui/midi/setup/StatWin.h"

using namespace vez3;
using Module_MIDI::Role;

class MidiSetupTest : public QObject {
  Q_OBJECT

  RecordingMidiSystem *sys = nullptr;
  uint32_t synthOut = 0, synthIn = 0, keysIn = 0;

  int identityRequests() {
    int n = 0;
    for (const auto &m : sys->Sent())
      if (m.bytes == MIDI_Module::kIdentityRequest) ++n;
    return n;
  }
  static void clickRow(MidiListClass *list, int row) {
    const QRect r = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  }
  static void destroyWindows() {
    if (MIDI_IO_Exists()) delete &MIDI_IO();
    if (StatWin_Exists()) delete &StatWin();
  }
  static int openRow(Role r) { return Module_MIDI::Current()->OpenRow(r); }
  void saveChoice(const std::string &in, const std::string &out, const std::string &kbd) {
    MIDI_Module::MIDI_IN_STRING = in;
    MIDI_Module::MIDI_OUT_STRING = out;
    MIDI_Module::MIDI_KBD_STRING = kbd;
    Preferences_Module::SettingsFolder = ToStd(SettingsFolder(true));
    QVERIFY(Preferences_Module::ReadWriteMIDI("W"));
    Transport::ResetAll();
  }

private slots:
  void init() {
    Transport::ResetAll();
    auto system = std::make_unique<RecordingMidiSystem>();
    sys = system.get();
    sys->AddDestination("Through", "Port-0");
    synthOut = sys->AddDestination("Vez 3", "MIDI 1");
    synthIn = sys->AddSource("Vez 3", "MIDI 1");
    keysIn = sys->AddSource("Keys", "Port 1");
    MidiLayer::Install(std::move(system));
    std::filesystem::remove(ToStd(SettingsFolder(true)) + "qvmmidivez3.ini");
    SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });
  }
  void cleanup() {
    destroyWindows();
    MidiBackEnds::Reset();
    Module_MIDI::Reset();
    MidiLayer::Shutdown();
    Declaration_Module::SetMenuPresenter(nullptr);
    Application::SetQuitting(false);
    Transport::ResetAll();
  }

  void startUpOpensSavedPortsAndBuildsTheWindowHidden() {
    saveChoice("vez 3:midi 1", "VEZ 3:MIDI 1", "");
    Key_Piano_Module::MIDI_CH = 0;
    ui::StartMidi();
    QVERIFY(MIDI_IO_Exists());
    MIDI_IO_Window &w = MIDI_IO();
    QVERIFY(!w.isVisible());
    QCOMPARE(MIDI_Module::Win_MIDI_IO, 1);
    QVERIFY(w.SearchForIF->running());
    QCOMPARE(w.size(), QSize(614, 396));
    QCOMPARE(w.windowTitle(), QString("MIDI Setup"));
    QCOMPARE(w.StatC->text(), QString(kPortHint));
    QVERIFY(TextWidth(w.StatC->font(), w.StatC->text()) <= 579); // one line in the status line
    QCOMPARE(w.MChannel->Cap, QString("Channel 1"));
    QCOMPARE(w.MChannel->size(), QSize(110, 18));
    QCOMPARE(openRow(Role::In), 0);
    QCOMPARE(openRow(Role::Out), 1);
    QCOMPARE(MIDI_Module::MIDI_KBD_NUMBER, -1);
    // Keyboard data before the main window exists lights nothing and builds no window.
    if (MidiBackEnds::Trigger_KBD) MidiBackEnds::Trigger_KBD(); // as the back ends call it
    QVERIFY(!Single<ui::EditXWindow>::Exists());
    // Ports page: the lists side by side, the keyboard page's controls away.
    QCOMPARE(w.cbi->geometry(), QRect(20, 70, 270, 100));
    QCOMPARE(w.Cbo->geometry(), QRect(302, 70, 270, 100));
    QVERIFY(w.cbi->isVisibleTo(&w) && !w.cbk->isVisibleTo(&w) && !w.ChKbd->isVisibleTo(&w));

    // Opening the window lists the ports, selects the open ones, polls.
    sys->ClearSent();
    w.ActivateMe();
    QCOMPARE(w.cbi->rowCount(), 2);
    QCOMPARE(w.cbi->PortName[1], QString("Keys:Port 1"));
    QCOMPARE(w.cbi->ListIndex(), 0);
    QCOMPARE(w.Cbo->ListIndex(), 1);
    QCOMPARE(w.cbk->ListIndex(), -1);
    QVERIFY(!w.ChKbd->mValue);
    QCOMPARE(identityRequests(), 1);
    QCOMPARE(w.StatC->text(), QString("Not Connected"));
  }

  void portListsSelectOnlyOpenPortsAndUserPicksReopen() {
    saveChoice("", "gone:port", "");
    ui::StartMidi();
    MIDI_IO_Window &w = MIDI_IO();
    MIDI_Module::MIDI_OUT_NUMBER = 5; // a stale number outside the list
    w.show();
    w.ActivateMe();
    QCOMPARE(w.cbi->ListIndex(), -1);
    QCOMPARE(w.Cbo->ListIndex(), -1); // no row claims a port that is not open
    QCOMPARE(MIDI_Module::MIDI_IN_NUMBER, -1);
    QCOMPARE(MIDI_Module::MIDI_OUT_NUMBER, 5);

    int actions = 0;
    auto counting = w.cbi->Action;
    w.cbi->Action = [&] { ++actions; };
    w.cbi->SELECT_PORT(1);
    w.cbi->SELECT_PORT(-1);
    w.cbi->Set_Ports_In();
    QCOMPARE(actions, 0); // the program's own selections are not the user's
    w.cbi->Action = counting;
    w.cbi->Set_Ports_In();

    sys->ClearSent();
    clickRow(w.Cbo, 1);
    QCOMPARE(openRow(Role::Out), 1);
    QCOMPARE(MIDI_Module::MIDI_OUT_STRING, std::string("Vez 3:MIDI 1"));
    QCOMPARE(identityRequests(), 1);
    clickRow(w.cbi, 0);
    QCOMPARE(openRow(Role::In), 0);
    QCOMPARE(identityRequests(), 2);

    // A port that vanished since the listing: the pick opens nothing and the
    // list goes back to the port that is open.
    sys->RemovePort(keysIn);
    clickRow(w.cbi, 1);
    QCOMPARE(openRow(Role::In), -1);
    QCOMPARE(w.cbi->ListIndex(), -1);
  }

  // A chosen port that did not open is named with why: at the start, once the
  // port search is over, in a message; in MIDI Setup, after "Not Connected"
  // on its status line, every such port in its tool tip.
  void chosenPortsThatDidNotOpenAreNamedWithWhy() {
    struct Case {
      const char *what;
      std::string in, out, failure;
      QStringList lines;
    } cases[] = {
        {"the saved output is not there", "Vez 3:MIDI 1", "Gone:Port 9", "",
         {R"(MIDI OUT PORT "Gone:Port 9": no port of that name is listed now)"}},
        {"both refuse to open", "Vez 3:MIDI 1", "Vez 3:MIDI 1", "the port is busy",
         {R"(MIDI OUT PORT "Vez 3:MIDI 1": it did not open: the port is busy)",
          R"(MIDI IN PORT "Vez 3:MIDI 1": it did not open: the port is busy)"}},
    };
    for (const Case &c : cases) {
      saveChoice(c.in, c.out, "");
      sys->SetOpenFailure(c.failure);
      QStringList boxes;
      SetDialogAnswerer([&](const QString &, const QString &text) {
        boxes << text;
        return DialogAnswer{};
      });
      ui::StartMidi();
      MIDI_IO_Window &w = MIDI_IO();
      QTRY_VERIFY2_WITH_TIMEOUT(!boxes.isEmpty(), c.what, 5000); // the search runs a second after the start
      QCOMPARE(boxes, QStringList{c.lines.size() == 1
                                      ? "This MIDI port chosen in MIDI Setup did not open:\n" + c.lines.first() +
                                            ".\n\nOnce it is there, press Reset in MIDI Setup, or choose another port there."
                                      : "These MIDI ports chosen in MIDI Setup did not open:\n" + c.lines.join(".\n") +
                                            ".\n\nOnce they are there, press Reset in MIDI Setup, or choose other ports "
                                            "there."});
      w.show();
      w.ActivateMe();
      QCOMPARE(w.StatC->text(), "Not Connected - " + c.lines.first());
      QCOMPARE(w.StatC->toolTip(), c.lines.join('\n'));
      QVERIFY(w.StatC->font().bold());
      cleanup();
      init();
    }
  }

  // A 300-pixel column in a 270-pixel list: a click leaves the rows where they
  // are, sideways and up or down, whether or not the window selects the row
  // again; the program's own selection scrolls only up or down.
  void clickedRowStaysWhereItIs() {
    for (int i = 2; i <= 9; ++i) sys->AddSource("Keys", "Port " + std::to_string(i));
    saveChoice("", "", "");
    ui::StartMidi();
    MIDI_IO_Window &w = MIDI_IO();
    w.show();
    w.ActivateMe();
    MidiListClass *list = w.cbi;
    QVERIFY(list->rowCount() >= 10);
    QVERIFY(list->columnWidth(1) > list->viewport()->width());
    auto stays = [&](int row) {
      const QRect before = list->visualRect(list->model()->index(row, 1));
      clickRow(list, row);
      QTest::qWait(QApplication::doubleClickInterval() + 150); // the list's own late scroll
      QCOMPARE(list->horizontalScrollBar()->value(), 0);
      QCOMPARE(list->verticalScrollBar()->value(), 0);
      QCOMPARE(list->visualRect(list->model()->index(row, 1)), before);
    };
    const auto opens = list->Action;
    list->Action = [] {}; // the row as clicked, not selected again by the window
    for (int row : {0, 1, 4}) { // row 4 is only partly in view
      stays(row);
      if (QTest::currentTestFailed()) return;
    }
    list->Action = opens; // the window opens the port and selects its row again
    for (int row : {3, 4}) {
      stays(row);
      if (QTest::currentTestFailed()) return;
      QCOMPARE(openRow(Role::In), row);
      QCOMPARE(list->ListIndex(), row);
    }
    list->SELECT_PORT(9);
    QCOMPARE(list->horizontalScrollBar()->value(), 0);
    QVERIFY(list->verticalScrollBar()->value() > 0);
    QVERIFY(list->viewport()->rect().intersects(list->visualRect(list->model()->index(9, 0))));
  }

  void keyboardSwitchAndList() {
    saveChoice("Vez 3:MIDI 1", "Vez 3:MIDI 1", "");
    ui::StartMidi();
    MIDI_IO_Window &w = MIDI_IO();
    w.show();
    w.ActivateMe();
    w.SetViews(1);
    QCOMPARE(w.ChKbd->pos(), QPoint(350, 90));
    QCOMPARE(w.MIDIClock1_LB->pos(), QPoint(380, 128));
    QVERIFY(!w.cbi->isVisibleTo(&w) && w.cbk->isVisibleTo(&w));
    auto press = [&](msCheckClass *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5)); };

    // No row chosen: the switch opens nothing and goes back off.
    press(w.ChKbd);
    QVERIFY(!w.ChKbd->mValue);
    // The synthesizer's own input row: refused, switch off again.
    w.cbk->SELECT_PORT(0);
    press(w.ChKbd);
    QVERIFY(!w.ChKbd->mValue);
    QCOMPARE(openRow(Role::Kbd), -1);
    // Another row, switch on: the keyboard port opens.
    clickRow(w.cbk, 1);
    QCOMPARE(MIDI_Module::MIDI_KBD_STRING, std::string());
    press(w.ChKbd);
    QVERIFY(w.ChKbd->mValue);
    QCOMPARE(openRow(Role::Kbd), 1);
    QCOMPARE(MIDI_Module::MIDI_KBD_STRING, std::string("Keys:Port 1"));
    // Picking the synthesizer's input row is refused; the open port stays selected.
    clickRow(w.cbk, 0);
    QCOMPARE(openRow(Role::Kbd), 1);
    QCOMPARE(w.cbk->ListIndex(), 1);
    // Off: closed, the name emptied so the next start leaves it closed; the number stays.
    press(w.ChKbd);
    QCOMPARE(openRow(Role::Kbd), -1);
    QCOMPARE(MIDI_Module::MIDI_KBD_STRING, std::string());
    QCOMPARE(MIDI_Module::MIDI_KBD_NUMBER, 1);

    // The synthesizer input moved onto the keyboard's row: switch and port off.
    press(w.ChKbd);
    QCOMPARE(openRow(Role::Kbd), 1);
    w.SetViews(0);
    clickRow(w.cbi, 1);
    QVERIFY(!w.ChKbd->mValue);
    QCOMPARE(openRow(Role::Kbd), -1);
    QCOMPARE(openRow(Role::In), 1);

    // Clock thru follows its switch.
    w.SetViews(1);
    press(w.MIDIClock1);
    QVERIFY(MIDI_Module::ClockOn);
    w.SetViews(3);
    for (QWidget *c : std::initializer_list<QWidget *>{w.cbi, w.Cbo, w.cbk, w.ChKbd, w.MIDIClock1_LB})
      QVERIFY(!c->isVisibleTo(&w));
  }

  void resetClosesAndStartsAgain() {
    saveChoice("Vez 3:MIDI 1", "Vez 3:MIDI 1", "");
    ui::StartMidi();
    MIDI_IO_Window &w = MIDI_IO();
    QTest::mouseClick(w.butRST, Qt::LeftButton);
    QVERIFY(!w.butRST->isEnabled());
    QCOMPARE(openRow(Role::In), -1);
    QCOMPARE(openRow(Role::Out), -1);
    QVERIFY(std::filesystem::exists(Preferences_Module::MIDI_File_Path()));
    QTRY_COMPARE_WITH_TIMEOUT(openRow(Role::Out), 1, 1500);
    QCOMPARE(openRow(Role::In), 0);
    QVERIFY(!w.butRST->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(w.butRST->isEnabled(), 4000);
  }

  // The window left open over a Reset that finds the synthesizer (plugged in
  // since, under the names the JACK bridges give it): its two ports are marked
  // as soon as the search opens them, and each list shows the ports' names
  // with their ends, which tell the device's two ports apart.
  void openWindowMarksThePortsAResetFindsAndShowsTheirEnds() {
    saveChoice("", "", "");
    ui::StartMidi();
    MIDI_IO_Window &w = MIDI_IO();
    w.show();
    w.ActivateMe();
    QTRY_VERIFY_WITH_TIMEOUT(!w.SearchForIF->running(), 3000); // found nothing
    QCOMPARE(openRow(Role::In), -1);
    sys->AddSource("a2j", "Vez3 [20] (capture): Vez3 MIDI 1");
    sys->AddSource("a2j", "Vez3 [20] (capture): Vez3 MIDI 2");
    sys->AddDestination("Midi-Bridge", "Vez3:(playback_0) Vez3 MIDI 1");
    sys->AddDestination("Midi-Bridge", "Vez3:(playback_1) Vez3 MIDI 2");
    QTest::mouseClick(w.butRST, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(openRow(Role::In) >= 0 && openRow(Role::Out) >= 0, 3000);
    QCOMPARE(w.cbi->ListIndex(), openRow(Role::In));
    QCOMPARE(w.Cbo->ListIndex(), openRow(Role::Out));
    QCOMPARE(w.cbi->PortName[w.cbi->ListIndex()], QString("a2j:Vez3 [20] (capture): Vez3 MIDI 2"));
    QCOMPARE(w.Cbo->PortName[w.Cbo->ListIndex()], QString("Midi-Bridge:Vez3:(playback_1) Vez3 MIDI 2"));

    // What each row shows fits the part of the name column in view and keeps
    // the name's two ends; a name that fits shows whole.
    auto shown = [](MidiListClass *list, int row, bool selected) {
      return list->ShownName(row, selected, list->VisibleWidth(1, list->columnWidth(1)));
    };
    const QChar cut(0x2026);
    for (MidiListClass *list : {w.cbi, w.Cbo}) {
      const int visible = list->VisibleWidth(1, list->columnWidth(1));
      QVERIFY(visible < list->columnWidth(1) && visible > 150);
      for (int row = 0; row < list->rowCount(); ++row) {
        const QString name = list->PortName[row];
        for (bool selected : {false, true}) {
          const QString text = shown(list, row, selected);
          QVERIFY2(TextWidth(MakeFont("System", 12, selected), text) <= visible - 30, qPrintable(text));
          QVERIFY2(text == name || (text.count(cut) == 1 && name.startsWith(text.section(cut, 0, 0)) &&
                                    name.endsWith(text.section(cut, 1))),
                   qPrintable(text));
        }
      }
    }
    QVERIFY2(shown(w.cbi, w.cbi->ListIndex(), true).endsWith(" Vez3 MIDI 2"), qPrintable(shown(w.cbi, 3, true)));
    QVERIFY2(shown(w.Cbo, w.Cbo->ListIndex(), true).endsWith(" Vez3 MIDI 2"), qPrintable(shown(w.Cbo, 3, true)));
    QCOMPARE(shown(w.cbi, 0, true), QString("Vez 3:MIDI 1"));
    // The whole name is the row's tool tip.
    const QRect cell = w.Cbo->visualRect(w.Cbo->model()->index(w.Cbo->ListIndex(), 1));
    QHelpEvent help(QEvent::ToolTip, cell.center(), w.Cbo->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(w.Cbo->viewport(), &help);
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QString("Midi-Bridge:Vez3:(playback_1) Vez3 MIDI 2"), 2000);
    QToolTip::hideText();
    if (qEnvironmentVariableIsSet("VEZ3_SHOT_DIR"))
      w.grab().save(qEnvironmentVariable("VEZ3_SHOT_DIR") + "/midi_setup_long_names.png");
  }

  void connectionBlinksUntilTheIdentityReplyAndSeesNewPortsWhileShown() {
    saveChoice("", "Vez 3:MIDI 1", "");
    ui::StartMidi();
    MIDI_IO_Window &w = MIDI_IO();
    w.show();
    w.ActivateMe();
    QVERIFY(w.TimerConn->running());
    QCOMPARE(w.StatC->font().bold(), true);
    QTRY_VERIFY_WITH_TIMEOUT(!w.StatC->isVisible(), 1500);
    QTRY_VERIFY_WITH_TIMEOUT(w.StatC->isVisible(), 1500);

    // A port plugged in while nobody answers: lists refilled, polled again.
    sys->ClearSent();
    sys->AddDestination("New", "Device");
    QTRY_COMPARE_WITH_TIMEOUT(w.Cbo->rowCount(), 3, 1500);
    QCOMPARE(identityRequests(), 1);

    // The identity reply writes the status line; the next tick steadies it.
    midiServices().SetStatusText(" Vez Instruments - Vez 3 Kbd-  OS version: 1.2");
    QTRY_COMPARE_WITH_TIMEOUT(w.StatC->font().bold(), false, 1500);
    QVERIFY(w.StatC->isVisible());
    QCOMPARE(w.StatC->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xFF));

    // Connected and open: a device plugged in still shows at once.
    sys->AddDestination("Another", "Device");
    QTRY_COMPARE_WITH_TIMEOUT(w.Cbo->rowCount(), 4, 1500);

    // Hidden, nothing is watched and nothing blinks, also once off line: the
    // line waits, shown, for the next opening.
    w.hide();
    QTRY_VERIFY_WITH_TIMEOUT(!w.TimerConn->running(), 1500);
    midiServices().SetOffLine();
    QVERIFY(!w.TimerConn->running());
    QVERIFY(w.StatC->isVisibleTo(&w));
    w.show();
    w.ActivateMe();
    QVERIFY(w.TimerConn->running());
  }

  void okHidesCloseEndsTheWindowUnlessAResetIsDue() {
    ui::StartMidi();
    MIDI_IO_Window *w = &MIDI_IO();
    w->SearchForIF->setMode(Timer::Off);
    w->show();
    QTest::keyClick(w->Welcl, Qt::Key_Return); // Return reaches the window from any control
    QVERIFY(!w->isVisible());
    w->show();
    w->butRST_Action();
    QVERIFY(!w->close()); // a reset still due: only hidden
    QVERIFY(!w->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!w->TimerINIT->running(), 1500);
    w->SearchForIF->setMode(Timer::Off);
    w->show();
    QVERIFY(w->close());
    QCOMPARE(MIDI_Module::Win_MIDI_IO, 0);
    QVERIFY(!MIDI_IO_Exists());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MIDI_IO_Window &again = MIDI_IO();
    QVERIFY(!again.isVisible());
    QCOMPARE(MIDI_Module::Win_MIDI_IO, 1);
  }

  void channelPickerSetsTheChannel() {
    saveChoice("Vez 3:MIDI 1", "Vez 3:MIDI 1", "");
    ui::StartMidi();
    MIDI_IO_Window &w = MIDI_IO();
    int answer = 100;
    Declaration_Module::SetMenuPresenter([&](const MenuNode &root, const PopupPlace &) {
      const auto &items = root.children;
      if (items.size() != 17 || items[0].text != "All Channels" || items[16].text != "Channel 16") return -1;
      return answer;
    });
    sys->ClearSent();
    w.MChannel->PopChan();
    answer = 116;
    w.MChannel->PopChan();
    answer = -1;
    w.MChannel->PopChan();
    // Each choice goes to the synthesizer as its MIDI-channel setting (NRPN 4098).
    std::vector<int> picked;
    const std::vector<RecordingMidiSystem::Message> sent = sys->Sent();
    for (std::size_t i = 0; i + 3 < sent.size(); ++i)
      if (sent[i].bytes.size() == 3 && sent[i].bytes[1] == 99 && sent[i].bytes[2] == 4098 >> 7 &&
          sent[i + 1].bytes[2] == (4098 & 127))
        picked.push_back(sent[i + 2].bytes[2] << 7 | sent[i + 3].bytes[2]);
    QCOMPARE(picked, (std::vector<int>{0, 16}));
    QCOMPARE(w.MChannel->Cap, QString("Channel 16"));
    w.MChannel->SetChannel(17);
    QCOMPARE(w.MChannel->Cap, QString("Channel 17"));
  }

  void drawnControlsLook() {
    saveChoice("Vez 3:MIDI 1", "Vez 3:MIDI 1", "");
    ui::StartMidi();
    MIDI_IO_Window &w = MIDI_IO();
    w.show();
    w.ActivateMe();
    // A selected row in gold, an unselected one over the display picture, black below the rows.
    const QImage list = w.Cbo->viewport()->grab().toImage();
    QCOMPARE(QColor(list.pixel(200, 22 + 2)), QColor(0xB3, 0xA4, 0x39));
    QVERIFY(QColor(list.pixel(200, 2)) != QColor(0xB3, 0xA4, 0x39));
    QCOMPARE(QColor(list.pixel(200, 21)), QColor(0x8F, 0x8F, 0x8F));
    QCOMPARE(QColor(list.pixel(100, 90)), QColor(Qt::black));
    // Window background and the channel picker's field and arrow.
    const QImage whole = w.grab().toImage();
    QCOMPARE(QColor(whole.pixel(600, 390)), QColor(0x41, 0x41, 0x41));
    const QImage picker = w.MChannel->grab().toImage();
    QCOMPARE(QColor(picker.pixel(100, 7)), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(QColor(picker.pixel(100, 12)), QColor(Qt::black));

    // A page button pressed is darker; a release outside it raises nothing.
    int changes = 0;
    w.MSButton2->Changed = [&] { ++changes; };
    const QRgb up = w.MSButton2->grab().toImage().pixel(3, 8);
    QTest::mousePress(w.MSButton2, Qt::LeftButton, {}, QPoint(20, 8));
    const QRgb down = w.MSButton2->grab().toImage().pixel(3, 8);
    QVERIFY(qGray(down) < qGray(up));
    QTest::mouseRelease(w.MSButton2, Qt::LeftButton, {}, QPoint(250, 8));
    QCOMPARE(changes, 0);
    QTest::mouseClick(w.MSButton2, Qt::RightButton, {}, QPoint(20, 8));
    QCOMPARE(changes, 1);

    if (qEnvironmentVariableIsSet("VEZ3_SHOT_DIR")) {
      const QString dir = qEnvironmentVariable("VEZ3_SHOT_DIR");
      w.SetViews(0);
      w.grab().save(dir + "/midi_setup_ports.png");
      w.SetViews(1);
      w.grab().save(dir + "/midi_setup_keyboard.png");
    }
  }

  void statusWindowShowsALineForASecond() {
    StatWinWindow &s = StatWin();
    QVERIFY(s.isVisible());
    QCOMPARE(s.size(), QSize(275, 20));
    QCOMPARE(s.Stat->geometry(), QRect(15, 1, 240, 20));
    s.Stat->setText("Octave 3");
    QStringList keys;
    // Keys reach the main window's note player.
    ui::editXServices().isShortcut = [&](const std::string &k, bool flag) {
      keys << QString::fromStdString(k) + (flag ? "+" : "-");
      return false;
    };
    QTest::keyClick(s.content(), Qt::Key_X);
    ui::editXServices().isShortcut = nullptr;
    QCOMPARE(keys, QStringList{"x+"});
    QTest::qWait(600);
    s.Timer1->setMode(Timer::Off);
    s.Timer1->setMode(Timer::Single); // a restart gives a full second again
    QTest::qWait(600);
    QVERIFY(StatWin_Exists());
    QTRY_VERIFY_WITH_TIMEOUT(!StatWin_Exists(), 1500);
  }
};

QTEST_MAIN(MidiSetupTest)
#include "MidiSetup_test.moc"
