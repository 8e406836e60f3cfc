// The voice editor's parameter area: its panels and envelope graphs, the
// views with the tab bar's echo, "last changed", the paths by which received
// programs and single changes reach the panels, and dropped program files.
#include <QtTest>

#include <QDir>
#include <QMimeData>
#include <set>

#include "core/midi/ModuleNew.h"
#include "core/model/DisplaySound.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/panels/EditACon.h"
#include "ui/editor/panels/EnvClass.h"
#include "ui/editor/panels/GroupTestUtil.h"

using namespace vez3;
using namespace vez3::ui;
using namespace panel_test;

namespace {

// The main window as the area sees it: a tab bar whose scroll bar reports a
// changed position by laying out that view at once.
struct FakeWindow {
  std::int64_t width = 1200;
  std::int64_t bar = 0;
  int organized = 0, sidePanel = 0, focus = 0;
  std::vector<std::string> drops;

  void Attach(EditACon &area) {
    area.host.WindowWidth = [this] { return width; };
    area.host.OrganizeEdit = [this](int type) {
      QCOMPARE(type, 2);
      ++organized;
    };
    area.host.SetTabBarPosition = [this, &area](std::int64_t p) {
      if (p == bar) return;
      bar = p;
      area.ArrangeMe(p);
    };
    area.host.RepaintSidePanel = [this] { ++sidePanel; };
    area.host.FocusWindow = [this] { ++focus; };
    area.host.Drop_File = [this](const std::string &path, int, const std::string &target, int bank) {
      drops.push_back(path + "|" + target + "|" + std::to_string(bank));
      return true;
    };
  }
};

std::set<int> ShownPanels(const EditACon &a) {
  std::set<int> s;
  for (int i = 1; i <= 16; ++i)
    if (a.ParGroupA(i)->isVisible) s.insert(i);
  return s;
}
std::set<int> ShownEnvelopes(const EditACon &a) {
  std::set<int> s;
  for (int k = 6; k <= 9; ++k)
    if (!a.EnvA(k)->isHidden()) s.insert(k);
  return s;
}

} // namespace

class EditAConTest : public QObject {
  Q_OBJECT
  Rig rig;
  std::unique_ptr<EditACon> area;
  FakeWindow win;

private slots:
  void init() {
    rig.Setup();
    Zaz_2_Module::DispIndex = 0;
    area = std::make_unique<EditACon>();
    win = FakeWindow{};
    win.Attach(*area);
  }
  void cleanup() {
    area.reset();
    rig.Teardown();
  }

  void childrenAndEnvelopeBindings() {
    QVERIFY(!area->ParGroupA(0) && !area->ParGroupA(17) && !area->EnvA(5) && !area->EnvA(10));
    for (int i = 1; i <= 16; ++i) QCOMPARE(area->ParGroupA(i)->GroupType, std::int64_t{i});
    struct Case { int env; std::int64_t a, d, s, r; };
    for (const Case &c : {Case{7, 138, 142, 146, 150}, Case{6, 139, 143, 147, 151},
                          Case{8, 140, 144, 148, 152}, Case{9, 141, 145, 149, 153}}) {
      EnvClass &e = *area->EnvA(c.env);
      QCOMPARE(e.parentWidget(), static_cast<QWidget *>(area->ParGroupA(c.env)));
      QCOMPARE((std::array<std::int64_t, 4>{e.Par1, e.Par2, e.Par3, e.Par4}), (std::array<std::int64_t, 4>{c.a, c.d, c.s, c.r}));
      QCOMPARE((std::array<std::int64_t, 4>{e.NRPN1, e.NRPN2, e.NRPN3, e.NRPN4}), (std::array<std::int64_t, 4>{c.a, c.d, c.s, c.r}));
    }
    // Envelope refresh reads the bytes unsigned, shown or not.
    auto &edit = *Declaration_Module::EVL_EDIT;
    edit.SetByte(139, 10);
    edit.SetByte(143, 20);
    edit.SetByte(147, 30);
    edit.SetByte(151, 200);
    area->SetEnvelopesVCA();
    const EnvClass &amp = *area->EnvA(6);
    QCOMPARE(amp.ValueX[1], std::int64_t{10});
    QCOMPARE(amp.ValueX[2], std::int64_t{20});
    QCOMPARE(amp.ValueY[2], std::int64_t{30});
    QCOMPARE(amp.ValueX[4], std::int64_t{200});

    // Bounds change only what differs; a negative size counts as 0.
    area->setBounds(20, 231, 1024, 700);
    QCOMPARE(area->geometry(), QRect(20, 231, 1024, 700));
    area->setBounds(20, 231, -5, 700);
    QCOMPARE(area->geometry(), QRect(20, 231, 0, 700));
  }

  void viewsPlacePanelsAndEnvelopeGraphs() {
    const std::set<int> main{1, 2, 3, 4, 5, 6, 7, 8, 15, 16};
    area->ArrangeMe(0);
    QCOMPARE(ShownPanels(*area), main);
    // A panel paints its background as it is first shown; the others wait for
    // the area's first paint.
    for (int i = 1; i <= 16; ++i) {
      QCOMPARE(area->ParGroupA(i)->Opened(), main.count(i) == 1);
      if (main.count(i)) QVERIFY(!sryle_Module::GrpBUFF[static_cast<std::size_t>(i)].isNull());
    }
    QCOMPARE(ShownEnvelopes(*area), (std::set<int>{6, 7, 8}));
    QCOMPARE(area->EnvA(8)->mapTo(area.get(), QPoint(0, 0)), QPoint(1168, 8));
    QCOMPARE(area->EnvA(8)->size(), QSize(218, 80));
    QCOMPARE(win.bar, std::int64_t{0});
    QVERIFY(win.organized == 1 && win.sidePanel == 1 && win.focus == 1);
    QVERIFY(!area->isHidden());

    // The side panel's offset moves every top while its bar is in use.
    Declaration_Module::EditResize = true;
    Declaration_Module::EditTop = 30;
    area->ArrangeMe(1);
    QCOMPARE(ShownPanels(*area), (std::set<int>{6, 7, 8, 9, 10, 11, 12}));
    QCOMPARE(ShownEnvelopes(*area), (std::set<int>{6, 7, 8, 9}));
    for (auto [k, top] : {std::pair{8, 30}, {7, 210}, {6, 390}})
      QCOMPARE(area->ParGroupA(k)->pos(), QPoint(4, top));
    QCOMPARE(area->ParGroupA(1)->pos(), QPoint(-920, 30)); // hidden, still moved
    QCOMPARE(area->gLeft[14], std::int64_t{3298});
    Declaration_Module::EditResize = false;
    area->ArrangeMe(1);
    QCOMPARE(area->ParGroupA(8)->pos(), QPoint(4, 0)); // EditTop ignored

    area->ArrangeMe(6);
    QVERIFY(ShownPanels(*area).empty() && ShownEnvelopes(*area).empty());
    area->ArrangeMe(7);
    QCOMPARE(ShownPanels(*area), main);
    QCOMPARE(win.bar, std::int64_t{7});
    for (int twice = 0; twice < 2; ++twice) {
      area->ArrangeMe(2);
      QCOMPARE(Zaz_2_Module::DispIndex, std::int64_t{2});
      QCOMPARE(ShownPanels(*area), (std::set<int>{9, 10, 11, 12, 13}));
      QCOMPARE(win.bar, std::int64_t{2});
    }

    // View 100 moves everything away and leaves the bar and the side panel alone.
    const int side = win.sidePanel;
    area->ArrangeMe(100);
    QVERIFY(ShownPanels(*area).empty() && ShownEnvelopes(*area).empty());
    QCOMPARE(win.bar, std::int64_t{2});
    QCOMPARE(win.sidePanel, side);
    // Views without an offset lay out as view 0 and leave the bar.
    area->ArrangeMe(12);
    QCOMPARE(ShownPanels(*area), main);
    QCOMPARE(win.bar, std::int64_t{2});
  }

  void panelsNotShownPaintOnceTheAreaIsOnScreen() {
    area->ArrangeMe(0);
    QVERIFY(!area->ParGroupA(12)->Opened());
    area->resize(1200, 700);
    area->show();
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    QTRY_VERIFY(FirstPaintWorkDone(*area));
    for (int i = 1; i <= 16; ++i) {
      QVERIFY2(area->ParGroupA(i)->Opened(), qPrintable(QString::number(i)));
      QVERIFY(!sryle_Module::GrpBUFF[static_cast<std::size_t>(i)].isNull());
    }
    // Shown later, a panel draws its controls over its own background.
    area->ArrangeMe(3);
    Group_Class &lfo = *area->ParGroupA(12);
    QVERIFY(lfo.isVisible);
    for (std::int64_t n : lfo.Listed())
      if (const QvmVirCont *c = ParCont(static_cast<int>(n)); c && c->Visible && !c->ImageX.isNull())
        QCOMPARE(lfo.BackG.copy(RectOf(int(n))), c->ImageX);
  }

  void modulationRequestsAlternateStartingWithTheFirstHalf() {
    area->ArrangeMe(0);
    const std::int64_t expected[] = {4, 5, 4, 5};
    for (std::int64_t view : expected) {
      area->ArrangeMe(4); // the menu's "Mods 1-16" or the MODULATION tab
      QCOMPARE(Zaz_2_Module::DispIndex, view);
      QCOMPARE(win.bar, std::int64_t{4});
      QCOMPARE(area->ParGroupA(view == 4 ? 13 : 14)->pos().x(), 4);
      QVERIFY(area->ParGroupA(view == 4 ? 13 : 14)->isVisible);
    }
    // From view 5 with the bar at 5, view 4 shows 4 and moves the bar.
    area->ArrangeMe(5);
    QCOMPARE(win.bar, std::int64_t{5});
    area->ArrangeMe(4);
    QCOMPARE(Zaz_2_Module::DispIndex, std::int64_t{4});
    QCOMPARE(win.bar, std::int64_t{4});
  }

  void lastChangedBringsUpTheSection() {
    struct Case { std::int64_t shown; int group; std::int64_t after; bool laidOut; };
    const Case cases[] = {
        {0, 13, 4, true},  {3, 4, 0, true},   {0, 10, 2, true}, {2, 10, 2, false},
        {0, 16, 0, false}, {5, 14, 5, false}, {0, 17, 0, false}, {0, 0, 0, false},
    };
    for (const Case &c : cases) {
      area->ArrangeMe(c.shown);
      const int before = win.organized;
      ModuleNew::CurParNo = c.group;
      area->LastChanged();
      QCOMPARE(Zaz_2_Module::DispIndex, c.after);
      QCOMPARE(win.organized > before, c.laidOut);
    }
    // A section the main window hid with the voice editor is brought back.
    area->ArrangeMe(0);
    area->ParGroupA(4)->hide();
    ModuleNew::CurParNo = 4;
    area->LastChanged();
    QVERIFY(!area->ParGroupA(4)->isHidden());
  }

  void receivedProgramsAndChangesReachThePanels() {
    area->Connect();
    area->ArrangeMe(0);
    auto &edit = *Declaration_Module::EVL_EDIT;
    Group_Class &filter = *area->ParGroupA(4), &fx = *area->ParGroupA(10);
    const QImage fxBefore = fx.BackG.copy(RectOf(72));

    // A received program: the visible panels show it; nothing goes back.
    edit.SetByte(54, 99);
    edit.SetByte(72, 50);
    edit.SetByte(143, 64);
    Display_Sound(edit);
    QCOMPARE(Obj(54).xValue, 99);
    QCOMPARE(filter.BackG.copy(RectOf(54)), Obj(54).ImageX);
    QCOMPARE(fx.BackG.copy(RectOf(72)), fxBefore); // hidden: catches up when shown
    QCOMPARE(area->EnvA(6)->ValueX[2], std::int64_t{64});
    QVERIFY(rig.messages.empty());
    area->ArrangeMe(2);
    QCOMPARE(Obj(72).xValue, 50);
    QCOMPARE(fx.BackG.copy(RectOf(72)), Obj(72).ImageX);

    // One change reaches its panel whether shown or not, and its envelope graph.
    area->ArrangeMe(0);
    ModuleNew::SendParamChange(1, 72, 0, 72, 33, true);
    QCOMPARE(fx.BackG.copy(RectOf(72)), Obj(72).ImageX);
    QCOMPARE(Obj(72).xValue, 33);
    ModuleNew::SendParamChange(1, 139, -1, 139, 90, true);
    QCOMPARE(area->EnvA(6)->ValueX[1], std::int64_t{90});
    QCOMPARE(rig.nrpns, (std::vector<Nrpn>{{72, 33}, {139, 90}}));

    // The command codes reach the area.
    ModuleNew::SendCommandMessage(0, 1003, 0, 0);
    QCOMPARE(Zaz_2_Module::DispIndex, std::int64_t{3});
    ModuleNew::CurParNo = 4;
    ModuleNew::SendCommandMessage(0, 776, 0, 0);
    QCOMPARE(Zaz_2_Module::DispIndex, std::int64_t{0});

    // A destroyed area is no longer reached.
    area.reset();
    ModuleNew::SendCommandMessage(0, 1002, 0, 0);
    ModuleNew::SendParamChange(1, 72, 0, 72, 34, true);
    QCOMPARE(Zaz_2_Module::DispIndex, std::int64_t{0});
  }

  void droppedProgramFilesGoToTheLoader() {
    QTemporaryDir dir;
    const auto file = [&dir](const QString &name) {
      QFile out(dir.filePath(name));
      if (out.open(QIODevice::WriteOnly)) out.write(QByteArray(4693, '\x01'));
      return out.fileName();
    };
    const QString first = file(QStringLiteral("a b.vez3p")), second = file(QStringLiteral("c.vez3p"));
    auto drop = [this](const QList<QUrl> &urls) {
      QMimeData mime;
      mime.setUrls(urls);
      QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(area.get(), &enter);
      QDropEvent e(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(area.get(), &e);
    };
    drop({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    drop({});
    drop({QUrl("http://example.org/x.vez3p")});
    QCOMPARE(win.drops, (std::vector<std::string>{first.toStdString() + "|ProgEdit|0"}));

    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(file(QStringLiteral("notes.txt")))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area.get(), &enter);
    QVERIFY(!enter.isAccepted());

    // A press on the background between panels does nothing.
    Press(*area, QPoint(2, 2));
    Release(*area, QPoint(2, 2));
    QVERIFY(rig.messages.empty());
  }

  // Every view of the voice editor as a user sees it, saved when asked for.
  void screenshots() {
    const QByteArray dir = qgetenv("VEZ3_SHOTS_DIR");
    if (dir.isEmpty()) QSKIP("VEZ3_SHOTS_DIR not set");
    InitFonts();
    ShippedPictures::PointDataFilesAtResourceFolder();
    Load_Knob_PH();
    Declaration_Module::EVL_EDIT->INITIALIZE();
    area = std::make_unique<EditACon>();
    win.Attach(*area);
    area->Connect();
    area->resize(1180, 900);
    area->show();
    for (int view = 0; view <= 7; ++view) {
      area->ArrangeMe(view);
      if (view == 5) area->ArrangeMe(5);
      QVERIFY(area->grab().save(QDir(QString::fromUtf8(dir)).filePath(QStringLiteral("voice_view_%1.png").arg(view))));
    }
    // The effects relabelled: a synced stereo delay and a ring modulator.
    auto &edit = *Declaration_Module::EVL_EDIT;
    for (auto [offset, value] : {std::pair{70, 1}, {71, 1}, {76, 1}, {77, 6}, {80, 1}, {81, 7}, {84, 1}})
      edit.SetByte(offset, value);
    area->ArrangeMe(2);
    QVERIFY(area->grab().save(QDir(QString::fromUtf8(dir)).filePath(QStringLiteral("voice_view_2_effects.png"))));
  }
};

QTEST_MAIN(EditAConTest)
#include "EditACon_test.moc"
