// The step ruler (numbers, the columns after the sequence darkened, the
// scroll entry) and the note ruler (names of the Cs, scrolled rows).
#include <QtTest>

#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Application.h"
#include "ui/sequencer/SeqWindowFixture.h"
#include "ui/sequencer/controls/SeqRulers.h"
#include "ui/sequencer/window/SeqEditCon.h"

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

class RulerTest : public QObject {
  Q_OBJECT
  std::vector<Bytes> out;

private slots:
  void init() { seq_test::FreshWindowState(out); }

  void stepRulerScrollsAndDarkensAfterTheEnd() {
    QWidget host;
    SqS_Hor_Control r(&host);
    r.setGeometry(0, 0, 20, 19);
    host.show();
    std::vector<int> pos, max;
    r.PositionChanged = [&](int p) { pos.push_back(p); };
    r.SetMaxArea = [&](int m) { max.push_back(m); };
    r.ResizeMe(700);
    QCOMPARE(r.width(), 690);
    r.SetPosition(100, true);
    QCOMPARE(r.pLeft, 41);
    QCOMPARE(pos, std::vector<int>{100});
    QCOMPARE(max, std::vector<int>{41});
    r.SetPosition(-3, true);
    QCOMPARE(r.pLeft, 0);
    // 16 steps: darkened from x 480, the 17th column; the numbers above are light.
    r.PaintBUFF();
    const QImage &b = r.Buffer();
    QCOMPARE(b.pixelColor(479, 17), QColor(66, 62, 68));
    const QColor dark = b.pixelColor(481, 17);
    QVERIFY(dark.red() < 66 && dark.red() > 40);
    bool light = false;
    for (int x = 31; x < 59; ++x)
      for (int y = 0; y < 19; ++y) light = light || b.pixelColor(x, y).red() > 200;
    QVERIFY(light);
    // 64 steps: nothing darkened; scrolled past a 16-step end: all of it.
    DM::EVL_EDIT->SetByte(430, 1);
    DM::EVL_EDIT->SetByte(390, 64);
    r.PaintBUFF();
    QCOMPARE(r.Buffer().pixelColor(689, 17), QColor(66, 62, 68));
    DM::EVL_EDIT->SetByte(390, 16);
    r.SetPosition(20, false);
    r.PaintBUFF();
    QVERIFY(r.Buffer().pixelColor(2, 17).red() < 66);
    // A ruler as wide as the strip never scrolls.
    r.ResizeMe(1950);
    r.SetPosition(5, false);
    QCOMPARE(r.pLeft, 0);
  }

  void noteRulerNamesTheCs() {
    QWidget host;
    SqS_Ver_Control r(&host);
    r.setGeometry(0, 0, 60, 33);
    host.show();
    r.ResizeVerCnt(60, 325);
    QCOMPARE(r.size(), QSize(60, 320));
    QCOMPARE(r.Max_VER(), 96);
    r.SetPosition(60, true);
    QCOMPARE(r.pTop, 60);
    QImage shown = r.grab().toImage();
    // The line under the row of C5 (note 60): y = 10 * (67 - 60) + 10 in the shown window.
    QCOMPARE(shown.pixelColor(20, 80), QColor(233, 233, 233));
    QCOMPARE(shown.pixelColor(20, 200), QColor(233, 233, 233)); // C4
    QCOMPARE(shown.pixelColor(20, 75), QColor(66, 62, 68));
  }

  void screenshot() {
    const QByteArray folder = qgetenv("VEZ3_SHOTS");
    if (folder.isEmpty()) return;
    DM::EVL_EDIT->SetByte(430, 1);
    DM::EVL_EDIT->SetByte(390, 20);
    DM::EVL_EDIT->SetByte(vez3::SeqPolyClass::offset_NOTE(0, 3), 60);
    DM::EVL_EDIT->SetByte(vez3::SeqPolyClass::Offset_VEL(0, 3), 100);
    Call(editXServices().SeqGP_ShowMe, 0);
    SeqGP().resize(1100, 760);
    QTest::qWait(20);
    SeqGP().grab().save(QString::fromLocal8Bit(folder) + "/sequencer_rulers.png");
  }

  void cleanup() {
    seq_test::CloseWindow();
  }

  void initTestCase() { seq_test::InstallPanels(); }
};

int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  RulerTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "SeqRulers_test.moc"
