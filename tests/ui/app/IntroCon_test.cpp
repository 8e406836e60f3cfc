// The splash and About panel on the main window: placing, the splash's
// timeline to the edit-buffer request, the About panel's presses and button,
// and the credits' frames.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "core/midi/MidiServices.h"
#include "core/midi/Declarations.h"
#include "core/params/Catalogue.h"
#include "ui/controls/ShippedPictures.h"
#include "platform/toolkit/Folders.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/IntroCon.h"

using namespace vez3;
using namespace vez3::ui;

class IntroConTest : public QObject {
  Q_OBJECT
  EditXWindow *w = nullptr;
  std::vector<Bytes> out;

  IntroCon &panel() { return w->IntroPanel(); }
  void SetContentSize(int width, int height) {
    w->resize(width, height + (w->menuWidget() ? w->menuWidget()->sizeHint().height() : 0));
    QCoreApplication::processEvents();
  }
  static QImage Grab(QWidget *widget) { return widget->grab().toImage(); }
  // The white pixels of a row of the credits frame.
  static int WhiteIn(const QImage &img, int fromRow, int toRow) {
    int n = 0;
    for (int y = std::max(0, fromRow); y <= toRow && y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200) ++n;
      }
    return n;
  }

private slots:
  void initTestCase() {
    Zaz_2_Module::Load_P12_Parameters();
    Declarations::BuildHeader();
    ShippedPictures::PointDataFilesAtResourceFolder();
    editXServices().ShowSplash = [] { Splach_Support::ShowSplash(); };
    editXServices().HelpAddress = "file:///usr/share/vez3-editor/README.md";
    midiServices().Output = [this](const Bytes &b) {
      out.push_back(b);
      return true;
    };
    w = &EditX();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(!_x_appSplash::appSplash().isNull());
  }

  void splashTimeline() {
    // Hidden and parked until the main window's splash timer fires.
    QVERIFY(!panel().isVisible());
    SetContentSize(1000, 640);
    w->TimerIntr().setMode(Timer::Single);
    QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible(), 1000);
    QCOMPARE(panel().geometry(), QRect(0, 0, 1000, 640));
    QCOMPARE(panel().Pic.size(), QSize(560, 440));
    QCOMPARE(panel().Picleft, 220);
    QCOMPARE(panel().Pictop, 100);
    QCOMPARE(panel().SplImg()->geometry(), QRect(220, 100, 560, 440));
    QCOMPARE(panel().Credlab()->geometry(), QRect(220 + 372, 100 + 120, 140, 61));
    QVERIFY(!panel().SoftSupCap()->isVisible());
    QVERIFY(!panel().QvmButOK()->isVisible());
    QCOMPARE(panel().TimerCredit().Period(), 60);
    QVERIFY(panel().TimerStart().running());
    // Presses during the splash change nothing.
    QTest::mouseClick(&panel(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&panel(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(panel().isVisible());
    // Six ticks of 400 ms, then 150 ms: the panel hides and the edit buffer is asked for.
    QElapsedTimer clock;
    clock.start();
    out.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 5000);
    QVERIFY2(clock.elapsed() > 2200, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(panel().g3, 6);
    QVERIFY(!panel().TimerCredit().running());
    QTRY_VERIFY_WITH_TIMEOUT(!out.empty(), 1000);
    QCOMPARE(out.front(), (Bytes{0xF0, 0x01, 0x31, 0x06, 0xF7}));
    // Hidden where it stood, its pictures let go.
    QCOMPARE(panel().geometry(), QRect(0, 0, 1000, 640));
    QVERIFY(panel().Pic.isNull());
    QVERIFY(panel().Credlab()->CRPIC.isNull());
  }

  void aboutPanelPressesAndButton() {
    SetContentSize(500, 400); // smaller than the picture: it overhangs
    out.clear();
    Splach_Support::ShowAbout();
    QVERIFY(panel().isVisible());
    QVERIFY(panel().AboutOn);
    QCOMPARE(panel().Picleft, -30);
    QCOMPARE(panel().Pictop, -20);
    QVERIFY(!panel().TimerStart().running());
    QCOMPARE(panel().TimerCredit().Period(), 150);
    QVERIFY(panel().TimerCredit().running());
    QVERIFY(panel().SoftSupCap()->isVisible());
    QCOMPARE(panel().SoftSupCap()->text(), QString("For software support and updates visit:"));
    QCOMPARE(panel().URLCAP()->text(), QString("README.md"));
    QCOMPARE(panel().QvmButOK()->geometry(), QRect(-30 + 420, -20 + 400, 80, 22));
    QCOMPARE(panel().SoftSupCap()->pos(), QPoint(0, 340));
    // The first press does nothing, the second closes.
    QTest::mouseClick(&panel(), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(panel().isVisible());
    QTest::mouseClick(&panel(), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(!panel().isVisible());
    QVERIFY(!panel().AboutOn);
    QCOMPARE(panel().geometry(), QRect(-100, -1000, 10, 10));
    QVERIFY(!panel().TimerCredit().running());
    // A new About counts from 0 again; "OK" closes it.
    Splach_Support::ShowAbout();
    QTest::mouseClick(&panel(), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(panel().isVisible());
    QTest::mouseClick(panel().QvmButOK(), Qt::LeftButton);
    QVERIFY(!panel().isVisible());
    // The About panel never ends itself nor asks for the edit buffer.
    Splach_Support::ShowAbout();
    QTest::qWait(2800);
    QVERIFY(panel().isVisible());
    QVERIFY(out.empty());
    panel().HideMe();
  }

  void aboutDuringTheSplashTurnsIntoAboutAndStillEnds() {
    SetContentSize(1000, 640);
    panel().g3 = 0;
    Splach_Support::ShowSplash();
    Splach_Support::ShowAbout();
    QVERIFY(panel().QvmButOK()->isVisible());
    QCOMPARE(panel().TimerCredit().Period(), 150);
    QVERIFY(panel().TimerStart().running());
    for (int i = 0; i < 6; ++i) panel().TimerStart_Action();
    QVERIFY(!panel().TimerStart().running());
    panel().TimerClose_Action();
    QVERIFY(!panel().isVisible());
    // The sixth tick comes once in a run.
    Splach_Support::ShowSplash();
    for (int i = 0; i < 6; ++i) panel().TimerStart_Action();
    QVERIFY(panel().TimerStart().running());
    panel().HideMe();
    panel().TimerStart().setMode(Timer::Off);
  }

  void creditFrames() {
    const QStringList lines = CreditClass::GetCredits();
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines[0], QString("Special thanks to:"));
    QVERIFY(lines[1].isEmpty() && lines[14].isEmpty() && lines[15].isEmpty());
    QStringList names = lines.mid(2, 12);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
      return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(names, sorted);

    SetContentSize(1000, 640);
    Splach_Support::ShowAbout();
    panel().TimerCredit().setMode(Timer::Off);
    CreditClass &c = *panel().Credlab();
    QCOMPARE(c.CR, 0);
    c.MakeCredit();
    QCOMPARE(c.CR, 3);
    // At CR 0 the heading stands on baseline 25 and the first name on 57.
    QVERIFY(WhiteIn(c.CRPIC, 13, 24) > 0);
    QCOMPARE(WhiteIn(c.CRPIC, 30, 40), 0);
    QVERIFY(WhiteIn(c.CRPIC, 46, 56) > 0);
    for (int i = 0; i < 120; ++i) c.FireImg();
    QCOMPARE(c.CR, 363);
    // Every line has passed the top: only the background shows.
    QCOMPARE(WhiteIn(c.CRPIC, 0, 60), 0);
    const QImage &splash = _x_appSplash::appSplash();
    QCOMPARE(c.CRPIC.pixel(70, 30), splash.pixel(372 + 70, 120 + 30));
    // A new show starts from the top again.
    Splach_Support::ShowAbout();
    QCOMPARE(c.CR, 0);
    panel().HideMe();
  }

  void pictureLines() {
    SetContentSize(1000, 640);
    Splach_Support::ShowAbout();
    const QImage &pic = panel().Pic;
    const QImage &splash = _x_appSplash::appSplash();
    // The version line at (10, 20) and the maker line at (273, 377) are drawn into the picture.
    auto changed = [&](QRect r) {
      int n = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
          if (pic.pixel(x, y) != splash.pixel(x, y)) ++n;
      return n;
    };
    QVERIFY(changed(QRect(10, 8, 90, 12)) > 20);
    QVERIFY(changed(QRect(273, 365, 90, 12)) > 20);
    QCOMPARE(changed(QRect(10, 60, 200, 30)), 0);
    // Closed, it keeps no picture; shown again, it draws the same one.
    const QImage first = pic.copy();
    panel().HideMe();
    QVERIFY(panel().Pic.isNull());
    Splach_Support::ShowAbout();
    QCOMPARE(panel().Pic, first);
    panel().HideMe();
  }
};

QTEST_MAIN(IntroConTest)
#include "IntroCon_test.moc"
