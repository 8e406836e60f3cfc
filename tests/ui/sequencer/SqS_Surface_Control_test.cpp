// The note grid in the open sequencer window: bars, ties and the columns after
// the sequence's end; notes created and deleted from the right-click menus,
// transposed by dragging (heard with "Play Notes" on), their ends dragged;
// each edit's undo step and parameter changes, then Ctrl+Z.
#include <QDir>
#include <QLabel>
#include <QtTest>

#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/UndoClass.h"
#include "core/params/MenuTree.h"
#include "core/sequencer/controls/PolySeqClass.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "platform/toolkit/Application.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/panels/PanelBackFixture.h"
#include "ui/editor/panels/PanelBackgrounds.h"
#include "ui/sequencer/controls/SqS_Surface_Control.h"
#include "ui/sequencer/window/SeqEditCon.h"
#include "ui/sequencer/window/SeqGP.h"
#include "ui/sequencer/SeqWindowFixture.h"

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

using seq_test::Nrpn;

class SurfaceTest : public QObject {
  Q_OBJECT
  std::vector<Bytes> out;
  std::vector<std::string> menus;
  std::vector<std::string> undos;
  int answer = -1;

  SqS_Surface_Control &Grid() { return SeqGP().SeqPE().SqS_Surf(); }
  void Put(int o, int v) { DM::EVL_EDIT->SetByte(o, v); }
  int Edit(int o) { return DM::EVL_EDIT->Byte(o); }
  SeqPolyClass &Seq() { return *DM::EVL_SEQ; }
  void Note(int lane, int step, int note, int vel = 100) {
    Put(SeqPolyClass::offset_NOTE(lane, step), note);
    Put(SeqPolyClass::Offset_VEL(lane, step), vel);
  }
  // The grid scrolled so that note 65 is its top row and step 0 its first column.
  SqS_Surface_Control &Shown() {
    Call(editXServices().SeqGP_ShowMe, 0);
    Seq().ReloadFlags();
    SeqGP().Sequencer_SetValue_All();
    Grid().SetPosition(0, 127 - 65, true);
    out.clear();
    return Grid();
  }
  QPoint Cell(int step, int note, int dx = 10, int dy = 5) const {
    auto &g = const_cast<SurfaceTest *>(this)->Grid();
    return {(step - g.pLeft) * 30 + dx, (127 - note - g.pTop) * 10 + dy};
  }
  void Press(Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m = {}) { QTest::mousePress(&Grid(), b, m, p); }
  void Drag(QPoint p) {
    QMouseEvent e(QEvent::MouseMove, p, Grid().mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&Grid(), &e);
  }
  void Hover(QPoint p) {
    QMouseEvent e(QEvent::MouseMove, p, Grid().mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(&Grid(), &e);
  }
  void Release(QPoint p) { QTest::mouseRelease(&Grid(), Qt::LeftButton, {}, p); }
  QRgb Pixel(QPoint p) { return Grid().Surface().pixel(p); }
  Bytes All() const {
    Bytes all;
    for (const Bytes &b : out) all.insert(all.end(), b.begin(), b.end());
    return all;
  }
  std::vector<Nrpn> Sent() const { return seq_test::Nrpns(out); }
  // The channel notes sent, as "on 61" / "off 61".
  std::vector<std::string> Notes() const {
    std::vector<std::string> r;
    Bytes all = All();
    for (std::size_t i = 0; i + 2 < all.size();) {
      if ((all[i] & 0xF0) == 0xB0) {
        i += 3;
        continue;
      }
      if ((all[i] & 0xF0) == 0x90) r.push_back("on " + std::to_string(all[i + 1]));
      if ((all[i] & 0xF0) == 0x80) r.push_back("off " + std::to_string(all[i + 1]));
      i += 3;
    }
    return r;
  }
  void Undo() {
    SeqGP().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&SeqGP()));
    QTest::keyClick(&SeqGP(), Qt::Key_Z, Qt::ControlModifier);
  }

private slots:
  void initTestCase() { seq_test::InstallPanels(); }

  void init() {
    seq_test::FreshWindowState(out);
    Put(430, 1); // extended: 32 steps
    Put(390, 32);
    newUpdateModule::UNDO_PARAM->hooks.SetMenu_Undo = [this](const std::string &c) {
      if (c.rfind("Undo ", 0) == 0) undos.push_back(c.substr(5));
    };
    menus.clear();
    undos.clear();
    answer = -1;
    DM::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      for (const MenuNode &item : root.children) menus.push_back(item.text);
      return answer;
    });
  }

  void cleanup() {
    seq_test::CloseWindow();
    DM::SetMenuPresenter(nullptr);
  }

  void geometryAndScrollEntry() {
    SqS_Surface_Control &g = Shown();
    std::vector<std::pair<int, int>> pos, max;
    g.PositionChanged = [&](int l, int t) { pos.emplace_back(l, t); };
    g.SetMaxArea = [&](int l, int t) { max.emplace_back(l, t); };
    g.ResizeSurf(0, 300);
    QVERIFY(g.width() != 0);
    g.ResizeSurf(684, 325);
    QCOMPARE(g.size(), QSize(684, 325));
    QCOMPARE(g.Surface().size(), QSize(684, 325));
    g.SetPosition(50, 200, true);
    QCOMPARE(g.pLeft, 42);
    QCOMPARE(g.pTop, 96);
    QCOMPARE(pos, (std::vector<std::pair<int, int>>{{50, 200}}));
    QCOMPARE(max, (std::vector<std::pair<int, int>>{{42, 96}}));
    g.ResizeSurf(700, 300);
    QCOMPARE(g.size(), QSize(700, 300)); // not rounded to whole columns
  }

  void barsTiesAndTheSequenceEnd() {
    Put(390, 16);
    Note(0, 5, 62, 127);
    Note(0, 6, 40); // a tied step keeps its own byte but is drawn in the row of the note's first step
    Note(0, 14, 60, 1);
    Note(0, 20, 60); // after the last step
    SqS_Surface_Control &g = Shown();
    Seq().Send_Sequencer_Tie(0, 6, 1);
    Seq().Send_Sequencer_Tie(0, 7, 1);
    SeqGP().Sequencer_SetValue_All();
    const QRgb red = qRgb(255, 0, 1), row = qRgb(104, 100, 91), sharp = qRgb(80, 76, 70), line = qRgb(45, 43, 38);
    const int y62 = (127 - 62 - g.pTop) * 10;
    // One unbroken bar from x 152 to 238, free pixels at both ends.
    QCOMPARE(Pixel({151, y62 + 5}), row);
    for (int x : {152, 180, 181, 210, 238}) QCOMPARE(Pixel({x, y62 + 5}), red);
    QCOMPARE(Pixel({239, y62 + 5}), row);
    QCOMPARE(Pixel({240, y62 + 5}), line);
    QCOMPARE(Pixel({200, y62 + 1}), row);
    QCOMPARE(Pixel({200, y62 + 2}), red);
    QCOMPARE(Pixel({200, y62 + 8}), red);
    QCOMPARE(Pixel({200, y62 + 9}), row);
    // Velocity 1 on the current lane; note 61 is a sharp row.
    QCOMPARE(Pixel(Cell(14, 60)), qRgb(129, 63, 253));
    QCOMPARE(Pixel(Cell(14, 61)), sharp);
    // Nothing after the last step, its background drawn.
    QCOMPARE(Pixel(Cell(20, 60)), row);
    // Another lane is blue: paraphonic, lane 1 current.
    Put(428, 1);
    Note(1, 3, 62, 127);
    Sequen_Module::SetCurTrack(1);
    SeqGP().Sequencer_SetValue_All();
    QCOMPARE(Pixel({200, y62 + 5}), qRgb(0, 0, 255));
    QCOMPARE(Pixel(Cell(3, 62)), red);
    // Deleting the note's velocity leaves its tied steps empty too.
    Put(SeqPolyClass::Offset_VEL(0, 5), 0);
    SeqGP().Sequencer_SetValue_All();
    QCOMPARE(Pixel({215, y62 + 5}), row);
  }

  // Scrolled anywhere, every cell shown has its step's line at its left edge,
  // the row line at its top and its note row's colour (sharp notes darker).
  void theGridBackgroundFollowsTheScroll_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("home") << 0 << 0;
    QTest::newRow("middle") << 13 << 57;
    QTest::newRow("far corner") << 63 << 127;
  }
  void theGridBackgroundFollowsTheScroll() {
    QFETCH(int, left);
    QFETCH(int, top);
    SqS_Surface_Control &g = Shown();
    g.ResizeSurf(333, 207); // not whole columns nor rows
    g.SetPosition(left, top, true);
    const QRgb row = qRgb(104, 100, 91), sharp = qRgb(80, 76, 70), line = qRgb(45, 43, 38);
    for (int x = 0; x + 15 < g.width(); x += 30)
      for (int y = 0; y + 1 < g.height(); y += 10) {
        const int note = 127 - g.pTop - y / 10, m = note % 12;
        const bool black = m == 1 || m == 3 || m == 6 || m == 8 || m == 10;
        QCOMPARE(Pixel({x, y + 1}), line);
        QCOMPARE(Pixel({x + 15, y}), line);
        QCOMPARE(Pixel({x + 15, y + 1}), black ? sharp : row);
      }
  }

  void createFromTheMenu() {
    SqS_Surface_Control &g = Shown();
    answer = 100;
    Press(Qt::RightButton, Cell(20, 60));
    QCOMPARE(menus, std::vector<std::string>{"Create note C5 on Step 21"});
    QCOMPARE(Edit(SeqPolyClass::offset_NOTE(0, 20)), 60);
    QCOMPARE(Edit(SeqPolyClass::Offset_VEL(0, 20)) % 128, 100);
    // The note, then the velocity 100 with the byte's bit 7 set.
    QCOMPARE(Sent(), (std::vector<Nrpn>{{SeqPolyClass::offset_NOTE(0, 20), 60}, {SeqPolyClass::Offset_VEL(0, 20), 228}}));
    QCOMPARE(undos.back(), std::string("Create a Note"));
    QCOMPARE(Pixel(Cell(20, 60)), qRgb(228, 14, 55));
    // Ctrl+click is a contextual click too; a dismissed menu changes nothing.
    menus.clear();
    answer = -1;
    const Bytes before = DM::EVL_EDIT->GetData();
    Press(Qt::LeftButton, Cell(19, 61), Qt::ControlModifier);
    QCOMPARE(menus, std::vector<std::string>{"Create note C#5 on Step 20"});
    QVERIFY(DM::EVL_EDIT->GetData() == before);
    // Paraphonic: a taken step goes to the first free lane, which becomes current.
    Put(428, 1);
    answer = 100;
    out.clear();
    Press(Qt::RightButton, Cell(20, 64));
    QCOMPARE(Seq_Vez3_Module::Cur_NTK, std::int64_t{1});
    QCOMPARE(Edit(SeqPolyClass::offset_NOTE(1, 20)), 64);
    // Beyond the last step no menu opens; rows above 120 take no press.
    menus.clear();
    g.SetPosition(30, 127 - 65, true);
    Press(Qt::RightButton, Cell(40, 60));
    g.SetPosition(0, 0, true);
    Press(Qt::RightButton, Cell(3, 121));
    QVERIFY(menus.empty());
    Press(Qt::RightButton, Cell(3, 120));
    QCOMPARE(menus, std::vector<std::string>{"Create note C10 on Step 4"});
    QCOMPARE(Edit(SeqPolyClass::Offset_VEL(1, 3)), 228); // lane 1 is current now
    // Undo takes the note back.
    Undo();
    QCOMPARE(Edit(SeqPolyClass::Offset_VEL(1, 3)), 0);
    QCOMPARE(Edit(SeqPolyClass::Offset_VEL(1, 20)), 228);
  }

  void deleteFromTheMenuFreesTheTiedSteps() {
    Note(0, 0, 60);
    Note(1, 0, 60);
    Note(0, 8, 62);
    SqS_Surface_Control &g = Shown();
    for (int s : {9, 10, 11}) Seq().Send_Sequencer_Tie(0, s, 1);
    SeqGP().Sequencer_SetValue_All();
    out.clear();
    answer = 100;
    // The third step of the note 8-11 names step 11.
    Press(Qt::RightButton, Cell(10, 62));
    QCOMPARE(menus, std::vector<std::string>{"Delete note D5 on Step 11"});
    QCOMPARE(undos.back(), std::string("Delete Note"));
    QCOMPARE(Edit(SeqPolyClass::Offset_VEL(0, 8)), 0);
    for (int s : {9, 10, 11}) QVERIFY(!Seq().is_Tie(0, s));
    const std::vector<Nrpn> sent = Sent();
    QCOMPARE(sent.front(), (Nrpn{SeqPolyClass::Offset_VEL(0, 8), 0}));
    QCOMPARE(sent.back(), (Nrpn{SeqPolyClass::offset_TIE(0, 0), 0}));
    QCOMPARE(sent.size(), std::size_t{4});
    QCOMPARE(Pixel(Cell(9, 62)), qRgb(104, 100, 91));
    // A freed step takes a new note on the same lane.
    menus.clear();
    Press(Qt::RightButton, Cell(10, 55));
    QCOMPARE(Edit(SeqPolyClass::offset_NOTE(0, 10)), 55);
    // Step 0 of lane 0 has no delete menu; a press there names no menu at all.
    menus.clear();
    Press(Qt::RightButton, Cell(0, 60));
    QVERIFY(menus.empty());
    // Undo twice: the note and its ties are back.
    Undo();
    Undo();
    QCOMPARE(Edit(SeqPolyClass::Offset_VEL(0, 8)), 100);
    Seq().ReloadFlags();
    QVERIFY(Seq().is_Tie(0, 9) && Seq().is_Tie(0, 11));
    (void)g;
  }

  void transposeByDragging_data() {
    QTest::addColumn<bool>("audition");
    QTest::newRow("Play Notes off") << false;
    QTest::newRow("Play Notes on") << true;
  }

  void transposeByDragging() {
    QFETCH(bool, audition);
    Note(0, 4, 60);
    Note(0, 10, 119);
    Shown();
    SeqX_Module::SEQ_EDIT.PlayNotes_Enabled = audition;
    const std::size_t before = newUpdateModule::UNDO_PARAM->UndoCount();
    Press(Qt::LeftButton, Cell(4, 60));
    QCOMPARE(undos.back(), std::string("Transpose Note"));
    QCOMPARE(newUpdateModule::UNDO_PARAM->UndoCount(), before + 1);
    Drag(Cell(4, 61));
    Drag(Cell(4, 61, 20)); // within the cell: nothing
    Drag(Cell(7, 61));     // sideways: nothing sent
    Drag(Cell(7, 62));
    Drag(Cell(7, 63));
    Release(Cell(7, 63));
    const int o = SeqPolyClass::offset_NOTE(0, 4);
    QCOMPARE(Sent(), (std::vector<Nrpn>{{o, 61 + 128}, {o, 62 + 128}, {o, 63 + 128}}));
    QCOMPARE(Edit(o) % 128, 63);
    QCOMPARE(Notes(), audition ? (std::vector<std::string>{"on 61", "off 61", "on 62", "off 62", "on 63", "off 63"})
                               : std::vector<std::string>{});
    QCOMPARE(Pixel(Cell(4, 63)), qRgb(228, 14, 55));
    QCOMPARE(Pixel(Cell(4, 60)), qRgb(104, 100, 91));
    // A transposition stops at note 120.
    Grid().SetPosition(0, 127 - 125, true);
    out.clear();
    Press(Qt::LeftButton, Cell(10, 119));
    Drag(Cell(10, 122));
    Drag(Cell(10, 121));
    Drag(Cell(10, 120));
    Release(Cell(10, 120));
    const int o10 = SeqPolyClass::offset_NOTE(0, 10);
    QCOMPARE(Sent(), (std::vector<Nrpn>{{o10, 120 + 128}}));
    // Ctrl+Z undoes the transposition.
    Undo();
    Undo();
    QCOMPARE(Edit(o) % 128, 60);
  }

  void noteEndsMoveAcrossAPageEnd() {
    Put(390, 64);
    Note(0, 13, 60);
    Note(0, 20, 62);
    SqS_Surface_Control &g = Shown();
    Seq().Send_Sequencer_Tie(0, 14, 1);
    Seq().Send_Sequencer_Tie(0, 21, 1);
    SeqGP().Sequencer_SetValue_All();
    out.clear();
    // The hover finds the end: the resize pointer; elsewhere the arrow and an empty message line.
    SeqGP().SeqPE().InfoText().setText("x");
    Hover(Cell(14, 60, 25));
    QCOMPARE(g.cursor().shape(), Qt::SizeHorCursor);
    QCOMPARE(SeqGP().SeqPE().InfoText().text(), QStringLiteral("x"));
    Hover(Cell(14, 60, 15));
    QCOMPARE(g.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(SeqGP().SeqPE().InfoText().text().isEmpty());
    // A right press on the end starts an end move, not the delete menu.
    Press(Qt::RightButton, Cell(14, 60, 25));
    QVERIFY(menus.empty());
    QCOMPARE(g.Drag_Type, 5);
    Drag(Cell(16, 60));
    Drag(Cell(17, 60));
    Release(Cell(17, 60));
    QCOMPARE(std::count(undos.begin(), undos.end(), std::string("Change Note Tie")), 1L);
    for (int s = 14; s <= 17; ++s) QVERIFY(Seq().is_Tie(0, s));
    QVERIFY(!Seq().is_Tie(0, 18));
    QVERIFY(Seq().is_Tie(0, 21)); // a later note keeps its tie
    // Steps 15 and 16 are bits 14 and 15 of the first page's word: the low 14 bits, then its second byte;
    // step 17 is the second page's bit 0, beside bit 4 of the later note's tie at step 21.
    const int t0 = SeqPolyClass::offset_TIE(0, 0), t1 = SeqPolyClass::offset_TIE(0, 1);
    QCOMPARE(Sent(), (std::vector<Nrpn>{{t0, 0x2000}, {t0 + 16, 0x60}, {t0, 0x2000}, {t0 + 16, 0xE0}, {t1, 0x11}}));
    QCOMPARE(Pixel(Cell(17, 60, 25)), qRgb(228, 14, 55));
    // Back to the first step: every tie undone.
    Press(Qt::LeftButton, Cell(17, 60, 25));
    Drag(Cell(12, 60));
    Release(Cell(12, 60));
    for (int s = 14; s <= 17; ++s) QVERIFY(!Seq().is_Tie(0, s));
    QCOMPARE(Pixel(Cell(15, 60)), qRgb(104, 100, 91));
    // Ctrl+Z brings the four ties back.
    Undo();
    Seq().ReloadFlags();
    for (int s = 14; s <= 17; ++s) QVERIFY(Seq().is_Tie(0, s));
  }

  void endPressOnAnotherLaneMakesItCurrent() {
    Put(428, 1);
    Note(0, 3, 60);
    Note(2, 6, 60);
    SqS_Surface_Control &g = Shown();
    Press(Qt::LeftButton, Cell(6, 60, 25));
    QCOMPARE(g.Drag_Type, 5);
    QCOMPARE(Seq_Vez3_Module::Cur_NTK, std::int64_t{2});
    Release(Cell(6, 60, 25));
    // A plain press on lane 0's note makes lane 0 current and records a transposition.
    Press(Qt::LeftButton, Cell(3, 60));
    Release(Cell(3, 60));
    QCOMPARE(Seq_Vez3_Module::Cur_NTK, std::int64_t{0});
    QCOMPARE(undos.back(), std::string("Transpose Note"));
    QVERIFY(Sent().empty());
  }

  void wheelScrollsTheRows() {
    SqS_Surface_Control &g = Shown();
    const int top = SeqGP().SeqPE().Slider_T().Value;
    QWheelEvent down(QPointF(10, 10), g.mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&g, &down);
    QCOMPARE(SeqGP().SeqPE().Slider_T().Value, top + 1); // down: lower notes
    QCOMPARE(g.pTop, top + 1);
  }

  void screenshot() {
    const QByteArray folder = qgetenv("VEZ3_SHOTS");
    if (folder.isEmpty()) return;
    Put(428, 1);
    Note(0, 0, 60);
    Note(0, 2, 64, 40);
    Note(0, 4, 67, 127);
    Note(1, 0, 55, 90);
    Note(2, 8, 62, 70);
    Note(1, 12, 58, 110);
    Shown();
    for (int s : {1, 5, 6, 7}) Seq().Send_Sequencer_Tie(0, s, 1);
    Seq().Send_Sequencer_Tie(2, 9, 1);
    SeqGP().Sequencer_SetValue_All();
    SeqGP().resize(1100, 750);
    QTest::qWait(20);
    QDir().mkpath(QString::fromLocal8Bit(folder));
    SeqGP().grab().save(QString::fromLocal8Bit(folder) + "/sequencer_note_grid.png");
  }
};

int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  SurfaceTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "SqS_Surface_Control_test.moc"
