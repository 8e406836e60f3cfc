// Section panel backgrounds: picture, indicators, envelope frame, title and frame.
#include <QtTest>

#include "PanelBackFixture.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/panels/Group_Class.h"

using namespace vez3;
using namespace vez3::ui;
using namespace panel_test;

namespace {
const QColor kTitle(211, 211, 211);
const QColor kFrame(31, 31, 31);
} // namespace

class PanelBackgroundsTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { BuildObjects(); }

  void titleIsCentredAcrossThePanelOrTheEnvelopesFirst300Pixels_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("capofs");
    QTest::addColumn<QString>("title");
    QTest::newRow("filter") << 4 << 260 << 0 << "FILTER";
    QTest::newRow("oscillators") << 1 << 564 << 0 << "OSCILLATORS";
    QTest::newRow("amp envelope") << 6 << 468 << 50 << "AMP ENVELOPE";
    QTest::newRow("aux 2 envelope") << 9 << 468 << 50 << "AUX 2 ENVELOPE";
  }
  void titleIsCentredAcrossThePanelOrTheEnvelopesFirst300Pixels() {
    QFETCH(int, group);
    QFETCH(int, width);
    QFETCH(int, capofs);
    QFETCH(QString, title);
    Panel p(group, width, 266, capofs);
    PanelBackgrounds::Make_Back(p.face, title);
    const QImage img = p.Done();
    const QFont font = MakeFont(QStringLiteral("System"), 13, true);
    const int w = TextWidth(font, title);
    const int across = capofs ? 300 : width;
    const auto [first, last] = Columns(img, QRect(1, 2, width - 3, 15), kTitle, 6);
    QVERIFY2(first >= 0, "title drawn");
    // The text's ink starts within its side bearing of x and ends within the width.
    QVERIFY(std::abs(first - (across - w) / 2) <= 2);
    QVERIFY(std::abs(last - ((across - w) / 2 + w)) <= 3);
    // Nothing of it below the baseline row 16 (no descenders in these titles).
    QCOMPARE(Columns(img, QRect(0, 17, width - 2, 3), kTitle, 6).first, -1);
  }

  void envelopePanelsCarryTheirFrameAndIndicators() {
    Panel p(7, 468, 176, PanelBackgrounds::kEnvelopeCapofs);
    PanelBackgrounds::Make_Back(p.face, QString::fromStdString(GroupPanelTitle(7)));
    const QImage img = p.Done();
    Shot(img, "background_filter_envelope");
    const QImage &frame = _x_EnvNew::EnvNew();
    QVERIFY(!frame.isNull());
    // The frame picture is partly transparent: it lies over the panel background.
    QImage expected = Premul(_x_ParGBack::ParGBack().copy(242, 10, 216, 71));
    {
      QPainter e(&expected);
      e.drawImage(0, 0, frame, 0, 0, 216, 71);
    }
    QVERIFY(Holds(img, 242, 10, expected, expected.rect()));
    const QImage &blank = _x_indi_p3_blank::indi_p3_blank();
    QVERIFY(Holds(img, 318, 82, blank, QRect(0, 0, 68, 80)));

    // Other panels have no envelope frame.
    Panel q(5, 106, 266);
    PanelBackgrounds::Make_Back(q.face, QStringLiteral("FEEDBACK"));
    const QImage &back = _x_ParGBack::ParGBack();
    QVERIFY(Holds(q.Done(), 1, 20, back, QRect(1, 20, 103, 60)));
  }

  // The frame comes last, over the background and the glide pictures at x 0.
  void frameIsDrawnLastOneShortOfTheRightAndBottomEdges() {
    Panel p(16, 174, 266);
    PanelBackgrounds::Make_Back(p.face, QStringLiteral("GLIDE"));
    const QImage img = p.Done();
    Shot(img, "background_glide");
    for (QPoint at : {QPoint(0, 50), QPoint(0, 0), QPoint(172, 100), QPoint(80, 264), QPoint(172, 264)})
      QVERIFY2(Near(img.pixel(at), kFrame), qPrintable(QString("%1,%2").arg(at.x()).arg(at.y())));
    QVERIFY(!Near(img.pixel(173, 100), kFrame));
    QVERIFY(!Near(img.pixel(80, 265), kFrame));
  }

  // A title wider than its centring width starts left of the panel and is cut.
  void wideTitleIsCutAtTheLeftEdge() {
    Panel p(6, 468, 176, 50);
    const QString title = QStringLiteral("AMP ENVELOPE AMP ENVELOPE AMP ENVELOPE");
    QVERIFY(TextWidth(MakeFont(QStringLiteral("System"), 13, true), title) > 300);
    PanelBackgrounds::Make_Back(p.face, title);
    const int first = Columns(p.Done(), QRect(1, 2, 20, 15), kTitle, 6).first;
    QVERIFY(first >= 1 && first < 8);
  }
};

QTEST_MAIN(PanelBackgroundsTest)
#include "PanelBackgrounds_test.moc"
