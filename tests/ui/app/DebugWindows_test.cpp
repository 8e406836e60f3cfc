// The two debug windows: the sequencer data list with its requests, and the
// log with its routines, trace, "Copy" and "Clear".
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/P3_program.h"
#include "core/midi/Declarations.h"
#include "core/params/Catalogue.h"
#include "ui/controls/ShippedPictures.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/App.h"
#include "ui/app/DebugSeq.h"
#include "ui/app/DebugWin.h"
#include "ui/editor/EditX.h"

using namespace vez3;
using namespace vez3::ui;

namespace {
const Bytes kEditRequest{0xF0, 0x01, 0x31, 0x06, 0xF7};
}

// Tests share one pair of windows, reached through DebugSeq() and DebugWin(), and the list out,
// which collects each message handed to the MIDI output. Calling either accessor opens the window
// when there is none, so code that must not open one asks the matching Exists function first.
class DebugWindowsTest : public QObject {
  Q_OBJECT
  std::vector<Bytes> out;
  int requests() const { return int(std::count(out.begin(), out.end(), kEditRequest)); }
  // Row 0 shows byte 398, so byte b stands in row b - 398.
  static QString Cell(int row, int col) { return DebugSeq().ListDS()->item(row, col)->text(); }

private slots:
  void initTestCase() {
    Zaz_2_Module::Load_P12_Parameters();
    Declarations::BuildHeader();
    ShippedPictures::PointDataFilesAtResourceFolder();
  }
  void init() {
    out.clear();
    midiServices().Output = [this](const Bytes &b) {
      out.push_back(b);
      return true;
    };
  }
  void cleanup() {
    if (DebugSeqExists()) DebugSeq().close();
    if (DebugWinExists()) DebugWin().close();
    // A closed window goes away only once the event loop has run. Waiting here gives the next test
    // new windows with their start state.
    QTRY_VERIFY(!DebugSeqExists() && !DebugWinExists());
  }

  void sequencerDataRows() {
    P3_program p;
    p.INITIALIZE();
    // The last row shows byte 4095, so the program must hold at least 4096 bytes.
    QVERIFY(p.Size() >= 4096);
    // 200 does not fit a signed byte, where it would read as -56; the list must show it as 200.
    p.SetByte(500, 200);
    DebugSeqWindow &w = DebugSeq();
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QString("Untitled"));
    QCOMPARE(w.content()->size(), QSize(750, 369));
    QTableWidget *list = w.ListDS();
    QCOMPARE(list->geometry(), QRect(6, 0, 525, w.content()->height()));
    const QString heads[] = {"Byte", "Caption", "Val", "min", "max", " NRPN"};
    const int widths[] = {60, 120, 60, 60, 60, 60};
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(list->horizontalHeaderItem(i)->text(), heads[i]);
      QCOMPARE(list->columnWidth(i), widths[i]);
    }
    w.DispSq(p);
    // Bytes 398 to 4095 inclusive: 4095 - 398 + 1 = 3698 rows.
    QCOMPARE(list->rowCount(), 3698);
    QCOMPARE(Cell(0, 0), QString("398"));
    QCOMPARE(Cell(3697, 0), QString("4095"));
    QCOMPARE(Cell(500 - 398, 2), QString("200")); // unsigned, never negative
    const ParamDef &d = Zaz_2_Module::ParV[500];
    QCOMPARE(Cell(500 - 398, 1), QString::fromStdString(d.getCaption()));
    QCOMPARE(Cell(500 - 398, 3), QString::number(d.Min));
    QCOMPARE(Cell(500 - 398, 4), QString::number(d.Max));
    QCOMPARE(Cell(500 - 398, 5), QString::number(d.NRPN));
    // Filled again from scratch: still one row per byte.
    w.DispSq(p);
    QCOMPARE(list->rowCount(), 3698);
    // The list is as tall as the window.
    w.resize(600, 500);
    QTRY_COMPARE(list->height(), w.content()->height());
    // Only the height follows the window; the width stays at its first value.
    QCOMPARE(list->width(), 525);
  }

  void requestAndSense() {
    DebugSeqWindow &w = DebugSeq();
    QTest::mouseClick(w.BevelButton1(), Qt::LeftButton);
    QCOMPARE(requests(), 1);
    QCOMPARE(w.BevelButton2()->text(), QString("Sense"));
    // The flag reads the other way round: true while sensing is off, false while it runs.
    QVERIFY(Deb_Module::ParSensing);
    QTest::mouseClick(w.BevelButton2(), Qt::LeftButton);
    QCOMPARE(w.BevelButton2()->text(), QString("Sense ON"));
    QVERIFY(!Deb_Module::ParSensing);
    QCOMPARE(requests(), 1); // nothing at once
    QCOMPARE(w.Timer1().Period(), 1000);
    // The first tick is due after 1000 ms and the second after 2000, so the 1600 ms limit leaves
    // room for a late first tick without needing the second.
    QTRY_COMPARE_WITH_TIMEOUT(requests(), 2, 1600);
    QTest::mouseClick(w.BevelButton2(), Qt::LeftButton);
    QCOMPARE(w.BevelButton2()->text(), QString("Sense OFF"));
    QVERIFY(!w.Timer1().running());
    QVERIFY(Deb_Module::ParSensing);
    // Switched on a third time so that the close below happens with the timer running.
    QTest::mouseClick(w.BevelButton2(), Qt::LeftButton);
    QCOMPARE(w.BevelButton2()->text(), QString("Sense ON"));
    // Closing while sensing ends the requests; the next window starts anew.
    w.close();
    QTRY_VERIFY(!DebugSeqExists());
    QVERIFY(Deb_Module::ParSensing);
    const int before = requests();
    // Longer than one 1000 ms period, so a timer that outlived its window would have added a
    // request by now.
    QTest::qWait(1200);
    QCOMPARE(requests(), before);
    QCOMPARE(DebugSeq().BevelButton2()->text(), QString("Sense"));
  }

  void logRoutines() {
    DebugWinWindow &w = DebugWin();
    QVERIFY(Deb_Module::DebugWin_ON);
    QCOMPARE(w.windowTitle(), QString("Debug"));
    QCOMPARE(w.Text1()->geometry(), QRect(13, 8, 374, 280));
    QCOMPARE(w.BevelButton1()->text(), QString("Copy"));
    QCOMPARE(w.BevelButton2()->text(), QString("Clear"));
    auto text = [&] { return w.Text1()->toPlainText(); };

    struct Case {
      std::function<void()> call;
      QString appended;
    };
    // The number in brackets is the full message size, even when PrintXL shows fewer bytes: five
    // bytes with limit 2 give "(5) F0 1", and limit 9 on two bytes stops at the second. Bytes
    // appear in hex without a leading zero, so 10 is "A". PrintC writes only its third value in
    // hex, and PrintIL adds no line end.
    const Case cases[] = {
        {[&] { w.PrintX({}); }, "(0) \r\n"},
        {[&] { w.PrintX({0, 10, 255}); }, "(3) 0 A FF \r\n"},
        {[&] { w.PrintXL({0xF0, 1, 0x31, 6, 0xF7}, 2); }, "(5) F0 1 \r\n"},
        {[&] { w.PrintXL({0xF0, 1}, 9); }, "(2) F0 1 \r\n"},
        {[&] { w.PrintC(0, 6, 240); }, "0 6 F0\n"},
        {[&] { w.PrintS("text"); }, "text\n"},
        {[&] { w.PrintIL(7); }, " 7"},
    };
    for (const Case &c : cases) {
      const QString before = text();
      c.call();
      // The text area gives back every line end as a single \n. The pair \r\n is replaced first,
      // otherwise it would turn into two line ends.
      QCOMPARE(text(), before + QString(c.appended).replace("\r\n", "\n").replace("\r", "\n"));
    }
    QCOMPARE(w.windowTitle(), QString("Debug")); // none of these touches the title
    // Print and PrintI set the window title as well as adding a line.
    w.Print("hello");
    QCOMPARE(w.windowTitle(), QString("hello"));
    w.PrintI(42);
    QCOMPARE(w.windowTitle(), QString("42"));
    QVERIFY(text().endsWith("hello\n42\n"));

    // "Copy" with only printed lines: empty text.
    SetClipboardText("old");
    QTest::mouseClick(w.BevelButton1(), Qt::LeftButton);
    // "Copy" takes DebStr, not the visible text. Only the trace routines have lines there, so the
    // clipboard's "old" gives way to an empty text.
    QCOMPARE(ClipboardText(), QString());

    // The trace replaces the text area's content.
    w.Text1()->appendPlainText("typed by the user");
    // PrintXR and PrintXS add to DebStr and then show the whole of it, which is why the typed line
    // is gone afterwards.
    w.PrintXR({0xF0, 1, 0x31, 6, 0xF7});
    w.PrintXS({0xF0, 0xF7});
    // DebStr keeps its \r\n line ends while the text area shows \n, so the copied text matches
    // DebStr and not text().
    QCOMPARE(w.DebStr, QString("REC (5) F0 1 31 6 F7 \r\nTRN (2) F0 F7 \r\n"));
    QCOMPARE(text(), QString("REC (5) F0 1 31 6 F7 \nTRN (2) F0 F7 \n"));
    QTest::mouseClick(w.BevelButton1(), Qt::LeftButton);
    QCOMPARE(ClipboardText(), w.DebStr);

    // A title of our own shows that "Clear" empties the text and DebStr but leaves the title
    // alone.
    w.setWindowTitle("kept");
    QTest::mouseClick(w.BevelButton2(), Qt::LeftButton);
    QCOMPARE(text(), QString());
    QVERIFY(w.DebStr.isEmpty());
    QCOMPARE(w.windowTitle(), QString("kept"));
  }

  void logWidthHeightAndLifetime() {
    DebugWinWindow &w = DebugWin();
    w.resize(900, 400);
    QTRY_COMPARE(w.Text1()->height(), w.content()->height() - 20);
    // The resize asked for a width of 900, but the window does not grow beyond 491.
    QVERIFY(w.width() <= 491);
    w.close();
    QTRY_VERIFY(!DebugWinExists());
    QVERIFY(!Deb_Module::DebugWin_ON);
  }

  void traceReachesTheOpenLog() {
    App::Install();
    DebugWin();
    // A request sent and a dump received are traced; an error as a line.
    Transport::Connect();
    // Set again after Install and Connect, so that the request ends up in out whatever output
    // those two put in place.
    midiServices().Output = [this](const Bytes &b) {
      out.push_back(b);
      return true;
    };
    QTest::mouseClick(DebugSeq().BevelButton1(), Qt::LeftButton);
    QVERIFY(DebugWin().DebStr.startsWith("TRN (5) F0 1 31 6 F7 \r\n"));
    // Calling the filter directly stands for a message arriving from a port; the trace is written
    // on the way in.
    MIDI_Module::SysexFilter({0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7});
    QVERIFY(DebugWin().DebStr.endsWith("REC (6) F0 7E 0 6 1 F7 \r\n"));
    // With a reporter that does nothing, the line found in the log below must have come by another
    // way.
    Application::SetExceptionReporter([](const std::string &) {});
    Application::UnhandledException("broken handler");
    QVERIFY(DebugWin().Text1()->toPlainText().endsWith("broken handler\n"));
    DebugWin().close();
    QTRY_VERIFY(!DebugWinExists());
    QTest::mouseClick(DebugSeq().BevelButton1(), Qt::LeftButton);
    QVERIFY(!DebugWinExists()); // a closed log traces nothing and opens nothing
  }
};

// Supplies the application object the widgets need and runs the slots in declared order, with init
// and cleanup around each test. As the Q_OBJECT class is defined in a .cpp, its moc file has to be
// included after it.
QTEST_MAIN(DebugWindowsTest)
#include "DebugWindows_test.moc"
