// The "Preferences" window: its layout, what each choice stores, and how a
// knob's wheel and drag follow the choice at once.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "core/app/Preferences_Module.h"
#include "core/params/VirContLogic.h"
#include "ui/app/App.h"
#include "ui/app/PrefWin.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/params/QvmVirCont.h"

using namespace vez3;
using namespace vez3::ui;

class PrefWinTest : public QObject {
  Q_OBJECT
  auto &pc() { return Preferences_Module::Pref_Control; }

  void Activate(PrefWinWindow &w) {
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &e);
  }
  static void Choose(QComboBox *box, int index) {
    box->setCurrentIndex(index); // as a user's choice: the change handler runs
  }
  // A knob of range 0-127 at 64; returns the value a gesture asked for.
  struct Knob {
    std::unique_ptr<QvmVirCont> c = std::make_unique<QvmVirCont>();
    Knob() {
      c->InitializeMe(20, 1, "Knob", 0, 16, 40, 40, 0, 127, CntKind::Knob, 0, 20);
      c->setValue(64, false);
      c->chValue = 64;
    }
    int Wheel(int delta) {
      c->setValue(64, false);
      c->chValue = 64;
      c->MouseWheel(delta);
      return c->chValue;
    }
    // A drag from the knob's right edge, by dx, dy.
    int Drag(int dx, int dy) {
      c->setValue(64, false);
      c->chValue = 64;
      const int x = 38, y = 20;
      c->MouseDown(x, y);
      c->MouseDrag(x + dx, y + dy);
      c->MouseUp(x + dx, y + dy);
      return c->chValue;
    }
  };

private slots:
  void initTestCase() { ShippedPictures::PointDataFilesAtResourceFolder(); }
  void init() {
    Preferences_Module::Reset();
    pc()[0] = 1;
    App::StartMeUp(); // registers the preferences the controls read
    pc()[0] = 1;
    pc()[1] = 0;
  }
  void cleanup() {
    if (PrefWinExists()) delete &PrefWin();
  }

  void layout() {
    PrefWinWindow &w = PrefWin();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QString("Preferences"));
    QCOMPARE(w.content()->size(), QSize(492, 311));
    QCOMPARE(w.TabPanel1()->geometry(), QRect(20, 14, 452, 269));
    QCOMPARE(w.TabPanel1()->count(), 1);
    QCOMPARE(w.TabPanel1()->tabText(0), QString("Editor Controls"));
    QCOMPARE(w.ST(4)->text(), QString("Mouse wheel value adjustment:"));
    QCOMPARE(w.ST(4)->geometry(), QRect(43, 79, 201, 20));
    QCOMPARE(w.ST(5)->text(), QString("Knob value adjustments"));
    QCOMPARE(w.ECcom(0)->geometry(), QRect(256, 79, 202, 20));
    QCOMPARE(w.ECcom(1)->geometry(), QRect(256, 111, 202, 20));
    QCOMPARE(w.ECcom(1)->itemText(2), QString("Linear -vertical/horizontal"));
    QCOMPARE(w.PushButton1()->geometry(), QRect(361, 284, 80, 22));
    QVERIFY(!w.PushButton1()->isDefault());
    // The third box stands wholly beyond the right edge.
    QVERIFY(w.ECcom(2)->geometry().left() >= w.content()->width());
    QVERIFY(!w.ECcom(0)->isEditable());
  }

  void choicesStoreAtOnceAndTheKnobFollows() {
    PrefWinWindow &w = PrefWin();
    Activate(w);
    QCOMPARE(w.ECcom(0)->currentText(), QString("Scroll Down to Increase values"));
    QCOMPARE(w.ECcom(1)->currentIndex(), 0);
    Knob k;
    QCOMPARE(k.Wheel(1), 65); // scrolling down raises

    Choose(w.ECcom(0), 1);
    QCOMPARE(pc()[0], -1);
    QCOMPARE(k.Wheel(1), 63); // the next notch downwards lowers

    struct Case {
      int item;
      int dx, dy;
      int expect;
    };
    // Circular from the right edge turns the knob toward its top; vertical
    // counts up; vertical and horizontal counts right too.
    const Case cases[] = {{1, 0, -10, 74}, {1, 10, 0, 64}, {2, 10, 0, 74}, {2, 5, -5, 74}};
    for (const Case &c : cases) {
      Choose(w.ECcom(1), c.item);
      QCOMPARE(pc()[1], c.item);
      QCOMPARE(k.Drag(c.dx, c.dy), c.expect);
    }
    Choose(w.ECcom(1), 0);
    QCOMPARE(pc()[1], 0);
    QVERIFY(k.Drag(0, 0) != 74); // circular: the angle, not the distance

    Choose(w.ECcom(2), 1);
    QCOMPARE(pc()[2], 1);
    // "OK" closes; the choices stay and show again in a new window.
    QTest::mouseClick(w.PushButton1(), Qt::LeftButton);
    QTRY_VERIFY(!PrefWinExists());
    PrefWinWindow &again = PrefWin();
    Activate(again);
    QCOMPARE(again.ECcom(0)->currentIndex(), 1);
    QCOMPARE(again.ECcom(2)->currentIndex(), 1);
  }

  void entriesOutsideTheListsAtActivation() {
    // A file that ended early: the wheel changes nothing until the window opens.
    pc()[0] = 0;
    pc()[1] = 7;
    Knob k;
    QCOMPARE(k.Wheel(1), 64);
    QCOMPARE(k.Drag(0, -10), 64); // an unknown drag style leaves the knob alone
    PrefWinWindow &w = PrefWin();
    Activate(w);
    QCOMPARE(w.ECcom(0)->currentText(), QString("Scroll Up to Increase values"));
    QCOMPARE(pc()[0], -1);
    QCOMPARE(w.ECcom(1)->currentIndex(), -1); // nothing selected, nothing stored
    QCOMPARE(pc()[1], 7);
  }
};

QTEST_MAIN(PrefWinTest)
#include "PrefWin_test.moc"
