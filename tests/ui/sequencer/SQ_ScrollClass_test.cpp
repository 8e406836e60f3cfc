// The sequencer's scroll slider: arrows with their repeat, paging, the thumb
// drag, the wheel, the right-click, the caption on the thumb and the
// container's length slider with its undo step.
#include <QtTest>

#include "platform/toolkit/Application.h"
#include "ui/sequencer/SeqWindowFixture.h"
#include "ui/sequencer/controls/SQ_ScrollClass.h"
#include "ui/sequencer/window/SeqEditCon.h"

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

// Tests the slider at two levels. The first function drives a bare SQ_ScrollClass whose callbacks
// write to log, so one comparison checks which were raised, with what value and in what order. The
// others open the sequencer window and use the sliders of its SeqEditCon, where the container's
// own timer and undo step take part. init() gives each function a fresh window state and an empty
// log, and cleanup() closes the window.
class ScrollTest : public QObject {
  Q_OBJECT
  std::vector<std::string> log;
  std::vector<Bytes> out;

  void Hook(SQ_ScrollClass &s) {
    // Reads Value when the callback runs, so the log shows that the slider stores the new value
    // before it notifies.
    s.Changed = [this, &s] { log.push_back("Changed " + std::to_string(s.Value)); };
    s.Arrow_Start = [this](int step) { log.push_back("Arrow_Start " + std::to_string(step)); };
    s.Arrow_Stop = [this] { log.push_back("Arrow_Stop"); };
    s.On_mouseDown = [this] { log.push_back("On_mouseDown"); };
    s.On_mouseUp = [this] { log.push_back("On_mouseUp"); };
    s.On_mouseWheel = [this] { log.push_back("On_mouseWheel"); };
    s.Pop_up = [this](int x, int y) { log.push_back("Pop_up " + std::to_string(x) + "," + std::to_string(y)); };
  }
  // A move has no button of its own but reports the left one as held. sendEvent delivers it
  // directly, so the log is complete on return.
  static void Drag(SQ_ScrollClass &s, QPoint p) {
    QMouseEvent e(QEvent::MouseMove, p, s.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&s, &e);
  }
  // The angle is in Qt's units, 120 for one notch of a common wheel.
  static void Wheel(SQ_ScrollClass &s, int angle) {
    QWheelEvent e(QPointF(30, 9), s.mapToGlobal(QPointF(30, 9)), {}, QPoint(0, angle), Qt::NoButton, {},
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&s, &e);
  }

private slots:
  void initTestCase() { seq_test::InstallPanels(); }
  void init() {
    seq_test::FreshWindowState(out);
    log.clear();
  }
  void cleanup() {
    seq_test::CloseWindow();
  }

  void arrowsTrackThumbWheelAndRightClick() {
    QWidget host;
    SQ_ScrollClass s(&host, QStringLiteral("s"));
    s.Orient = 1;
    s.Max = 63;
    s.LargeChange = 2;
    s.setGeometry(0, 0, 536, 18);
    host.show();
    Hook(s);
    // Arrows: x 17 is the decrement arrow (at 0 nothing moves), width - 17 the increment one.
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(17, 9));
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(17, 9));
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(519, 9));
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(519, 9));
    // At 0 the decrement arrow still raises its start and stop, only Changed is absent. The start
    // comes before the change, the stop after the release.
    QCOMPARE(log, (std::vector<std::string>{"On_mouseDown", "Arrow_Start -1", "On_mouseUp", "Arrow_Stop",
                                            "On_mouseDown", "Arrow_Start 1", "Changed 1", "On_mouseUp",
                                            "Arrow_Stop"}));
    // x 518 is the track right of the thumb: pages once, no stop follows.
    log.clear();
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(518, 9));
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(518, 9));
    // 1 + LargeChange 2 = 3. The release over the track logs nothing.
    QCOMPARE(log, (std::vector<std::string>{"On_mouseDown", "Changed 3"}));
    // The thumb drag: the pointer holds its centre.
    log.clear();
    const int top = s.CalculateTop();
    // 6.984127 is 440 / 63: the 536 pixels less 18 at each end and a 60-pixel thumb leave 440 for
    // 63 steps. 3 steps give 20.95, plus 18 is 38.95.
    QCOMPARE(top, 38); // trunc(3 * 6.984127 + 18)
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(top + 30, 9));
    QVERIFY(s.DragON);
    // The value follows from (x - 30 - 18) / 6.984127. 55 gives 1, 20 is negative and becomes 0,
    // 488 gives exactly 63, and 530 is clamped to 63 again, so it adds no entry.
    Drag(s, QPoint(55, 9));
    Drag(s, QPoint(20, 9));
    Drag(s, QPoint(488, 9));
    Drag(s, QPoint(530, 9));
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(530, 9));
    QCOMPARE(log, (std::vector<std::string>{"On_mouseDown", "Changed 1", "Changed 0", "Changed 63"}));
    // A drag to where the last drag left it does not move after an arrow moved it.
    s.SetPosition(10, false);
    // Set by hand to stand for an earlier drag that ended at 10. The move to 118 gives 70 /
    // 6.984127 = 10.02, the same position, so Changed stays silent.
    s.gDrag = 10;
    log.clear();
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(s.CalculateTop() + 30, 9));
    Drag(s, QPoint(48 + 70, 9)); // position 10
    QCOMPARE(log, std::vector<std::string>{"On_mouseDown"});
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(118, 9));
    // Wheel: a negative delta of the toolkit (a turn away from the user) steps towards Max.
    log.clear();
    Wheel(s, 120);
    Wheel(s, -120);
    QCOMPARE(log, (std::vector<std::string>{"On_mouseWheel", "Changed 11", "On_mouseWheel", "Changed 10"}));
    // Right-click and Ctrl+click only raise Pop_up.
    log.clear();
    QTest::mousePress(&s, Qt::RightButton, {}, QPoint(300, 5));
    // x 17 lies on the decrement arrow, yet with Ctrl held neither On_mouseDown nor Arrow_Start is
    // raised.
    QTest::mousePress(&s, Qt::LeftButton, Qt::ControlModifier, QPoint(17, 5));
    QCOMPARE(log, (std::vector<std::string>{"Pop_up 300,5", "Pop_up 17,5"}));
    QCOMPARE(s.Value, 10);
    // SetPosition clamps, notifies once.
    log.clear();
    // 200 becomes 63 and notifies; the repeat changes nothing and stays silent; -5 becomes 0 but
    // is told not to notify.
    s.SetPosition(200, true);
    s.SetPosition(200, true);
    s.SetPosition(-5, false);
    QCOMPARE(log, std::vector<std::string>{"Changed 63"});
    QCOMPARE(s.Value, 0);
    // Without steps nothing moves and nothing is raised.
    s.Max = 0;
    log.clear();
    // One point each on the decrement arrow, the track and the increment arrow.
    for (int x : {5, 300, 530}) {
      QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(x, 9));
      Drag(s, QPoint(x + 100, 9));
      QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(x, 9));
    }
    Wheel(s, -120);
    // Only Changed entries are counted, as the other callbacks may still be logged. 0L matches the
    // signed type that count_if returns, which QCOMPARE needs.
    QCOMPARE(std::count_if(log.begin(), log.end(), [](const std::string &e) { return e.rfind("Changed", 0) == 0; }),
             0L);
    QCOMPARE(s.Value, 0);
  }

  void arrowRepeatsEvery250ms() {
    Call(editXServices().SeqGP_ShowMe, 0);
    SeqEditCon &pe = SeqGP().SeqPE();
    SQ_ScrollClass &t = pe.Slider_T();
    t.SetPosition(0, false);
    const int L = t.height();
    std::vector<int> values;
    // Assigned after SetPosition, and it replaces any handler the slider had, so values holds only
    // what the arrow does.
    t.Changed = [&] { values.push_back(t.Value); };
    QTest::mousePress(&t, Qt::LeftButton, {}, QPoint(9, L - 5));
    QCOMPARE(values, std::vector<int>{1});
    QCOMPARE(pe.Scroll_Tm().Period(), 250);
    // Runs the event loop until two repeats have followed the immediate step, about 500 ms after
    // the press.
    QTRY_COMPARE_WITH_TIMEOUT(values.size(), std::size_t{3}, 2000);
    QTest::mouseRelease(&t, Qt::LeftButton, {}, QPoint(9, L - 5));
    QCOMPARE(pe.Scroll_Tm().mode(), Timer::Off);
    const std::size_t n = values.size();
    // Longer than one 250 ms period, so a timer still running would add a fourth value.
    QTest::qWait(300);
    QCOMPARE(values.size(), n);
    QCOMPARE(values, (std::vector<int>{1, 2, 3}));
  }

  void lengthSliderShowsTheLengthAndRecordsItsUndoStep() {
    DM::EVL_EDIT->SetByte(430, 1);
    DM::EVL_EDIT->SetByte(390, 16);
    Call(editXServices().SeqGP_ShowMe, 0);
    SeqEditCon &pe = SeqGP().SeqPE();
    SQ_ScrollClass &len = pe.Scr_Len();
    // The slider counts from 0 and the length from 1: byte 16 shows as 15, and the step to 16
    // below stores 17.
    QCOMPARE(len.Value, 15);
    len.Paint_Me();
    // "16" in white on the dark label box in the thumb's middle.
    const int o = len.CalculateTop();
    const QImage &pic = len.Picture();
    QCOMPARE(pic.pixelColor(o + 16, 3), QColor(87, 87, 87));
    // Looks for a single pure white pixel in the box rather than for fixed pixels, since the shape
    // of the digits depends on the font.
    bool white = false;
    for (int x = o + 15; x < o + 45; ++x)
      for (int y = 2; y < 13; ++y) white = white || pic.pixelColor(x, y) == QColor(Qt::white);
    QVERIFY(white);
    out.clear();
    QTest::mousePress(&len, Qt::LeftButton, {}, QPoint(len.width() - 5, 9));
    QTest::mouseRelease(&len, Qt::LeftButton, {}, QPoint(len.width() - 5, 9));
    QCOMPARE(len.Value, 16);
    QCOMPARE(int(DM::EVL_EDIT->Byte(390)), 17);
    QCOMPARE(newUpdateModule::UNDO_PARAM->Description[0], std::string("Sequencer Lenght"));
  }

  // Makes a picture only when VEZ3_SHOTS names a folder; otherwise it returns and counts as
  // passed.
  void screenshot() {
    const QByteArray folder = qgetenv("VEZ3_SHOTS");
    if (folder.isEmpty()) return;
    DM::EVL_EDIT->SetByte(430, 1);
    DM::EVL_EDIT->SetByte(390, 40);
    Call(editXServices().SeqGP_ShowMe, 0);
    // Lets the event loop paint the window before it is grabbed.
    QTest::qWait(20);
    SeqGP().grab().save(QString::fromLocal8Bit(folder) + "/sequencer_sliders.png");
  }
};

// Written out because QTEST_MAIN would create a plain Qt application, while these tests run under
// vez3::Application. It must exist before the first widget does.
int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  ScrollTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "SQ_ScrollClass_test.moc"
