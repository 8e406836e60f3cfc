// The sequencer window: opened from the editor, laid out from its size and
// the splitter, following sent and received changes of the sequence, with the
// length slider, lane buttons, "Play Notes", "DRAW MODE", "RECV." and Ctrl+Z.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QtTest>

#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/ApplyChange.h"
#include "core/model/Declaration_Module.h"
#include "core/model/DisplaySound.h"
#include "core/model/EditorViews.h"
#include "core/model/UndoClass.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "core/sequencer/controls/PolySeqClass.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/controls/Single_Class.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/panels/Group_Class.h"
#include "ui/editor/panels/PanelBackFixture.h"
#include "ui/editor/panels/PanelBackgrounds.h"
#include "ui/params/QvmVirCont.h"
#include "ui/sequencer/window/SeqEditCon.h"
#include "ui/sequencer/window/SeqGP.h"
#include "ui/sequencer/window/SeqTrackCont.h"
#include "ui/sequencer/SeqWindowFixture.h"

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

namespace {

using Nrpn = std::pair<int, int>;

// Grabs are written only when VEZ3_SHOTS names a folder, so an ordinary run leaves no pictures
// behind. The folder is created first because saving a pixmap does not create missing directories.
void Shot(QWidget &w, const char *name) {
  const QByteArray folder = qgetenv("VEZ3_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(folder));
  w.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

} // namespace

// Drives the real window and checks it from three sides: the widgets' own state, the calls the
// controls write into the trace, and the bytes captured in out. Qt runs init before and cleanup
// after each test slot, so a test starts with a fresh sequence, no window and empty logs.
class SeqGPTest : public QObject {
  Q_OBJECT
  std::vector<Bytes> out;
  // Filled by the sequencer controls through SeqControls::TraceLog, in the order they are called.
  // Whole-list comparisons therefore also check the order, and a test must clear it just before
  // the action it measures.
  std::vector<std::string> trace;
  // Names passed to the EditorsListMenu service, which init replaces with a recorder, so a
  // button's command is noted here instead of being carried out.
  std::vector<std::string> commands;

  // The editor's Sequencer command.
  SeqGPWindow &Open() {
    Call(editXServices().SeqGP_ShowMe, 0);
    return SeqGP();
  }

  // Closing only schedules the deletion of the window. Qt holds deferred deletes back until
  // control returns to an event loop, so they are delivered by hand here; otherwise the old window
  // could still exist when the test checks for it or opens the next one.
  void Close() {
    if (SeqGP_Exists()) {
      SeqGP().close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  std::uint8_t Edit(int o) { return DM::EVL_EDIT->Byte(o); }
  // Changes the edit byte without telling the window. A test that has already opened it must
  // follow with SetParamChange, UpdateSeqPar or a similar refresh before looking at the views.
  void Put(int o, int v) { DM::EVL_EDIT->SetByte(o, v); }
  // Decodes the captured output as parameter changes of four 3-byte control changes each: 99 and
  // 98 carry the number, 6 and 38 the value, 7 bits apiece. For length 64 at parameter 390 the
  // data bytes are 3, 6, 0, 64, giving 3 * 128 + 6 = 390 and 0 * 128 + 64 = 64.
  std::vector<Nrpn> Sent() const {
    std::vector<Nrpn> r;
    Bytes all;
    for (const Bytes &b : out) all.insert(all.end(), b.begin(), b.end());
    // The messages were joined first, so the split into blocks does not depend on how they were
    // sent. An incomplete block at the end is dropped. Output of another length would shift the
    // blocks after it, which is why tests clear out before the action they measure.
    for (std::size_t i = 0; i + 11 < all.size(); i += 12)
      if ((all[i] & 0xF0) == 0xB0 && all[i + 1] == 99)
        r.emplace_back(all[i + 2] * 128 + all[i + 5], all[i + 8] * 128 + all[i + 11]);
    return r;
  }
  // The reverse of Sent: feeds the same four control changes into the MIDI input one at a time,
  // number before value. Note value 188 goes in as 1 and 60, since 188 = 1 * 128 + 60.
  void Receive(int number, int value) {
    for (auto [c, v] : {std::pair{99, number / 128}, std::pair{98, number % 128}, std::pair{6, value / 128},
                        std::pair{38, value % 128}})
      MIDI_Module::SysexFilter({0xB0, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(v)});
  }
  // Looks for the entry anywhere in the trace, so it proves that a call happened but not when or
  // how often.
  bool Traced(const std::string &entry) const { return std::find(trace.begin(), trace.end(), entry) != trace.end(); }

private slots:
  void initTestCase() { seq_test::InstallPanels(); }

  // The trace is attached last, after the state has been reset and the logs emptied, so nothing
  // from the preparation is recorded.
  void init() {
    seq_test::FreshWindowState(out);
    trace.clear();
    commands.clear();
    midiServices().EditorsListMenu = [this](const std::string &name) { commands.push_back(name); };
    SeqControls::TraceLog = &trace;
  }

  // The window is closed while the trace is still attached, so calls made during closing have a
  // valid log to write to. The menu presenter must go too: a test may install one that captures
  // its own local variables, which no longer exist at this point.
  void cleanup() {
    Close();
    SeqControls::TraceLog = nullptr;
    DM::SetMenuPresenter(nullptr);
  }

  void opensFromTheEditorAtTheDesignLayout() {
    QVERIFY(!Sequen_Module::SeqWin_ON);
    SeqGPWindow &w = Open();
    Shot(w, "sequencer_design");
    QVERIFY(Sequen_Module::SeqWin_ON);
    QCOMPARE(w.windowTitle(), QStringLiteral("Sequencer "));
    QCOMPARE(w.W(), 920);
    QCOMPARE(w.H(), 700);
    // The parameter column takes 150 pixels, leaving 920 - 150 = 770. Below the note editor of 191
    // the bar starts at once and the lanes 6 pixels further down, at 197; their height is 700 -
    // 191 - 20 = 489.
    QCOMPARE(w.SeqPE().geometry(), QRect(150, 0, 770, 191));
    QCOMPARE(w.Border().geometry(), QRect(150, 191, 770, 4));
    QCOMPARE(w.STC().geometry(), QRect(150, 197, 770, 489));
    QCOMPARE(w.Slider_L().pos(), QPoint(270, 682));
    QCOMPARE(w.Slider_L().width(), w.SeqPE().SqS_Surf().width());
    // The list is compared in order, so this also fixes the sequence in which the group holds its
    // parameters: 390 comes last although its number is lower than most.
    QCOMPARE(w.ParGroupS(17)->Listed(),
             (std::vector<std::int64_t>{357, 422, 423, 424, 426, 427, 428, 429, 430, 431, 432, 433, 434, 390}));
    QVERIFY(w.ParGroupS(3) == nullptr);
    QCOMPARE(w.BPM_X().XarV->xValue, 120);
    QCOMPARE(Seq_Vez3_Module::Cur_NTK, std::int64_t{0});
    QVERIFY(Call(editorViews().SeqWinOpen));

    // Note editor at 880 x 191: grid 740 x 121, rulers of whole columns and rows.
    Put(430, 1);
    // 1030 - 150 gives the note editor its 880. Waiting lets Qt deliver the resize event, and the
    // direct ResizeMe makes sure the layout has been computed for the final size.
    w.resize(1030, 700);
    QTest::qWait(1);
    w.ResizeMe();
    SeqEditCon &pe = w.SeqPE();
    QCOMPARE(pe.width(), 880);
    QCOMPARE(pe.SqS_Surf().geometry(), QRect(120, 44, 740, 121));
    // The grid may end in a partial cell but the rulers may not: 740 holds 24 columns of 30, so
    // 720, and 121 holds 12 rows of 10, so 120.
    QCOMPARE(pe.SHC().width(), 720);
    QCOMPARE(pe.SVC().geometry(), QRect(60, 44, 60, 120));
    QCOMPARE(pe.Slider_T().geometry(), QRect(863, 44, 18, 121));
    QCOMPARE(pe.SqS_CapT().geometry(), QRect(120, 167, 740, 20));
    QCOMPARE(pe.LabC_Tie().y(), 169);
    QCOMPARE(pe.ButRec().y(), 169);
    // A negative position parks the label above the visible area.
    QCOMPARE(pe.InfoText().y(), -100);
  }

  void boundsComeBackAfterReopeningAndClosingWithdrawsTheViews() {
    SeqGPWindow &w = Open();
    w.setGeometry(40, 50, 700, 600);
    QTest::qWait(1);
    Close();
    QVERIFY(!SeqGP_Exists());
    QVERIFY(!Sequen_Module::SeqWin_ON);
    // These hooks are called by code outside the window, so they must be empty once it is gone; a
    // hook left set would still point to the destroyed window.
    QVERIFY(!editorViews().SeqWinOpen && !editorViews().SeqUpdateSeqPar && !editorViews().SeqSetValueAll);
    QVERIFY(!seqWindowHooks().SetTracks);
    // The size is kept in the module rather than in the window, which is how a later window can
    // take it up again.
    QCOMPARE(newUpdateModule::SeqGP_Width, std::int64_t{700});

    // A closed window is never created by a change or by the lane setter.
    Sequen_Module::SetCurTrack(1);
    SeqPolyClass &seq = *DM::EVL_SEQ;
    // Edits made without a window must get through with the views' hooks empty.
    seq.Send_Sequencer_Note(0, 3, 60);
    seq.Fun_set_Range_L(0, 2);
    QVERIFY(!SeqGP_Exists());

    SeqGPWindow &again = Open();
    QCOMPARE(again.geometry(), QRect(40, 50, 700, 600));
    QCOMPARE(Seq_Vez3_Module::Cur_NTK, std::int64_t{0}); // a new note editor starts on lane 0
  }

  void splitterMovesInStepsOfTenAndHidesTheLanesNearTheBottom() {
    SeqGPWindow &w = Open();
    // The drag method takes a distance measured from the bar, so the bar's present position is
    // subtracted on each call; it moves after a successful drag.
    auto drag = [&](int windowY) { w.ChangeSurf_Height_Drag(windowY - w.Border().y()); };
    // The height becomes the window position rounded down to a ten, plus 4: 190 and 199 both give
    // 194, 207 gives 204 and 680 gives 684. Position 189 would give 184, less than the starting
    // height, and the height stays at 191.
    drag(189);
    QCOMPARE(Seq_Vez3_Module::SeqPE_Height, std::int64_t{191});
    for (int y : {190, 199}) {
      drag(y);
      QCOMPARE(Seq_Vez3_Module::SeqPE_Height, std::int64_t{194});
    }
    drag(207);
    QCOMPARE(Seq_Vez3_Module::SeqPE_Height, std::int64_t{204});
    QCOMPARE(w.SeqPE().height(), 204);
    QCOMPARE(w.Border().y(), 204);
    QCOMPARE(w.STC().geometry(), QRect(150, 210, 770, 476));
    drag(701);
    QCOMPARE(Seq_Vez3_Module::SeqPE_Height, std::int64_t{204}); // not beyond the window
    drag(680);
    QCOMPARE(Seq_Vez3_Module::SeqPE_Height, std::int64_t{684});
    // With a height of 684 the lanes would get 700 - 684 - 20 = -4 pixels, so they are hidden. At
    // a window height of 900 the same splitter leaves 196 and they return.
    QVERIFY(w.STC().isHidden());
    w.resize(920, 900);
    QTest::qWait(1);
    w.ResizeMe();
    QVERIFY(!w.STC().isHidden());
    QCOMPARE(w.STC().height(), 900 - 684 - 20);
    // Through the bar's own mouse: press, then drag.
    Seq_Vez3_Module::SeqPE_Height = 191;
    // Assigning the height moves nothing by itself. ResizeMe puts the bar back at 191 so that the
    // mouse events below start from a known place.
    w.ResizeMe();
    QTest::mousePress(&w.Border(), Qt::LeftButton, {}, QPoint(5, 1));
    // Built by hand so that the event carries the left button as held. The bar is at 191 and the
    // pointer goes to 25 inside it, about 216 in the window, which rounds to 210 + 4 = 214.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 25), w.Border().mapToGlobal(QPointF(5, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w.Border(), &move);
    QTest::mouseRelease(&w.Border(), Qt::LeftButton, {}, QPoint(5, 25));
    QCOMPARE(Seq_Vez3_Module::SeqPE_Height, std::int64_t{214});
  }

  void smallWindowKeepsSizesAtZeroOrAbove() {
    SeqGPWindow &w = Open();
    w.resize(100, 120);
    QTest::qWait(1);
    w.ResizeMe();
    // 100 - 150 would be negative, so the width stops at 0.
    QCOMPARE(w.SeqPE().width(), 0);
    QCOMPARE(w.STC().width(), 0);
    QVERIFY(w.STC().isHidden());
    QVERIFY(w.SeqPE().SqS_Surf().width() > 0); // the grid keeps its last size
    w.resize(420, 320);
    QTest::qWait(1);
    w.ResizeMe();
    Shot(w, "sequencer_small");
  }

  void stepScrollBarMovesGridAndLanesTogether() {
    SeqGPWindow &w = Open();
    // The row is set away from 0 first, so the checks below also show that moving by steps leaves
    // the vertical position alone.
    w.SeqPE().Slider_T().SetPosition(30, true);
    trace.clear();
    w.Slider_L().SetPosition(10, true);
    QCOMPARE(w.SeqPE().SqS_Surf().pLeft, 10);
    QCOMPARE(w.SeqPE().SqS_Surf().pTop, 30);
    QCOMPARE(w.SeqPE().SHC().pLeft, 10);
    // The rows are compared through their common base type, with the first and last parameter rows
    // standing for the others.
    for (SeqStepRow *lane : std::initializer_list<SeqStepRow *>{
             &w.SeqPE().SqS_CapT(), &w.STC().SqZ_Vel(), &w.STC().SqZ_CapV(), &w.STC().STRK(),
             &w.STC().STRC(0), &w.STC().STRC(15)})
      QCOMPARE(lane->pLeft, 10);
    QCOMPARE(w.SeqPE().SVC().pTop, 30);
    // A new size keeps them on the same step and row.
    w.resize(1000, 700);
    QTest::qWait(1);
    QCOMPARE(w.SeqPE().SHC().pLeft, 10);
    QCOMPARE(w.SeqPE().SVC().pTop, 30);
    QCOMPARE(w.SeqPE().Slider_T().Value, 30);
  }

  void paintingLeavesChildAreasToTheChildren() {
    SeqGPWindow &w = Open();
    SeqEditCon &pe = w.SeqPE();
    const QColor back(20, 22, 24);
    // Paints onto a red image and reads one pixel: still red there means that the background was
    // left out. The region is handed over as an argument and is not set as a clip on the painter,
    // so the pixel need not lie inside it. The inner scope ends the painter before the image is
    // read.
    auto paintsBackground = [](EventSink &sink, QSize size, const QRegion &areas) {
      QImage img(size, QImage::Format_ARGB32);
      img.fill(Qt::red);
      {
        QPainter g(&img);
        sink.Event_Paint(g, areas);
      }
      return img.pixelColor(1, 1) == QColor(20, 22, 24);
    };
    const QSize small(8, 8);
    // A region on the grid leaves the background out, because filling it would paint over the
    // child. The length caption alone and an empty region do get it, but the caption together with
    // the grid does not.
    QVERIFY(!paintsBackground(pe, pe.size(), QRect(pe.SqS_Surf().pos(), small)));
    QVERIFY(paintsBackground(pe, pe.size(), QRect(pe.LenCap().pos(), small)));
    QVERIFY(paintsBackground(pe, pe.size(), QRegion()));
    QVERIFY(!paintsBackground(pe, pe.size(), QRegion(QRect(pe.LenCap().pos(), small)) + QRect(pe.SqS_Surf().pos(), small)));
    QVERIFY(!paintsBackground(w, w.content()->size(), QRect(pe.pos(), small)));
    QVERIFY(paintsBackground(w, w.content()->size(), QRect(QPoint(3, 600), small)));
    QCOMPARE(pe.BUFF.pixelColor(0, 0), back);

    // Keys: the window answers what the note player answers; the note editor takes every key.
    editXServices().isShortcut = [](const std::string &key, bool flag) { return flag && key == "a"; };
    QVERIFY(w.Event_KeyDown(QStringLiteral("a")));
    QVERIFY(!w.Event_KeyDown(QStringLiteral("q")));
    QVERIFY(pe.Event_KeyDown(QStringLiteral("q")));
  }

  void trackRowsArrange() {
    SeqGPWindow &w = Open();
    SeqTrackCont &stc = w.STC();
    // Index 16 is the velocity row, opened by default and placed on top; 0 to 15 are the parameter
    // rows beneath it.
    QCOMPARE(stc.CurTR, 16);
    QCOMPARE(stc.SqZ_Vel().y(), 0);
    QCOMPARE(stc.SqZ_CapV().y(), 127);
    QCOMPARE(stc.TrkTyp(16).height(), 146);
    // Closed rows are 18 high with a gap of 1, hence a pitch of 19. They start below the 146
    // pixels of the open velocity row, so row 4 lies at 146 + 4 * 19 = 222.
    for (int r = 0; r < 16; ++r) {
      QCOMPARE(stc.TrkTyp(r).y(), 146 + 19 * r);
      QCOMPARE(stc.STRC(r).y(), 146 + 19 * r);
    }
    // The shared value lane belongs to the parameter rows; while velocity is open it is parked at
    // kOut instead of being hidden.
    QCOMPARE(stc.STRK().y(), SeqTrackCont::kOut);
    QCOMPARE(stc.STRC(4).geometry(), QRect(120, 222, 630, 18));
    QCOMPARE(stc.TrkTyp(0).Cap, QStringLiteral("Notes"));
    QCOMPARE(stc.TrkTyp(16).Cap, QStringLiteral("Velocity"));

    // The roles swap: the velocity lane is parked and its header shrinks to 18, so row 0 starts at
    // 19. The value lane sits there and the caption row 161 below it at 180, which puts row 15 at
    // 180 + 15 * 19 = 465.
    QTest::mousePress(&stc.TrkTyp(0), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(stc.CurTR, 0);
    QCOMPARE(stc.SqZ_Vel().y(), SeqTrackCont::kOut);
    QCOMPARE(stc.TrkTyp(16).height(), 18);
    QCOMPARE(stc.SqZ_CapV().y(), 0);
    QCOMPARE(stc.STRK().y(), 19);
    QCOMPARE(stc.TrkTyp(0).height(), 179);
    QCOMPARE(stc.STRC(0).y(), 180);
    QCOMPARE(stc.STRC(15).y(), 465);
    QCOMPARE(stc.STRK().Track_No, 0);

    // With the last row open, the ones before it stay closed above: row 14 is at 19 + 14 * 19 =
    // 285, the value lane at 304 and its caption row again 161 lower. Row 15 ends up at 465 in
    // both arrangements.
    stc.ArrangeTracks(15);
    QCOMPARE(stc.STRC(14).y(), 285);
    QCOMPARE(stc.STRK().y(), 304);
    QCOMPARE(stc.STRC(15).y(), 465);

    // A destination chosen for track 5 opens row 5 and recaptions its header.
    trace.clear();
    Put(363, 12);
    SetParamChange(*DM::EVL_EDIT, 363, 12);
    QCOMPARE(stc.CurTR, 5);
    QVERIFY(Traced("STRC(5).PaintMe()"));
    QVERIFY(Traced("TrkTyp(5).setTrackCaption(12)"));
    // A header without a destination does not open.
    QTest::mousePress(&stc.TrkTyp(7), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(stc.CurTR, 5);
  }

  void oneChangedByteRepaintsOnlyItsStep() {
    SeqGPWindow &w = Open();
    SeqPolyClass &seq = *DM::EVL_SEQ;
    // Opens the Duration row, so the value lane shows durations of the current lane in the cases
    // below.
    w.STC().ArrangeTracks(1);
    struct Case {
      std::int64_t offset;
      std::vector<std::string> expected;
    };
    Put(SeqPolyClass::Offset_VEL(0, 10), 100);
    // The tie table is filled directly, without sending anything. Entry n marks step n + 1 as
    // continuing the note before it, so entries 10 and 11 tie steps 11 and 12.
    seq.TITS[0].assign(65, 0);
    seq.TITS[0][10] = seq.TITS[0][11] = 1; // steps 11 and 12 continue step 10
    const std::vector<Case> cases = {
        // Lane 1's note at step 20 while lane 0 is current: the grid only.
        {SeqPolyClass::offset_NOTE(1, 20),
         {"SqS_Surf.PaintSurface_Col(20)", "SqS_Surf.PAINT_NOTE(20,0)", "SqS_Surf.D_R_A_W()"}},
        // Lane 0's duration at step 35 while the value lane shows track 1.
        {SeqPolyClass::offset_DUR(0, 35), {"STRC(1).set_Caption(35,1)", "STRK.Set_Step_Value(35,9,0)"}},
        // Lane 1's duration: not the current lane, nothing.
        {SeqPolyClass::offset_DUR(1, 35), {}},
        // Parameter track 5 while the value lane shows track 1: its caption row only.
        {SeqPolyClass::offset_Track_LSB(5, 40), {"STRC(5).set_Caption(40,1)"}},
        // Velocity at step 10 with 11 and 12 tied on.
        {SeqPolyClass::Offset_VEL(0, 10),
         {"SqZ_Vel.Set_Vel_Value(10,100,0)", "SqZ_CapV.set_VelCaption(0,10,1)", "SqS_Surf.PaintSurface_Col(10)",
          "SqS_Surf.PAINT_NOTE(10,0)", "SqS_Surf.PaintSurface_Col(11)", "SqS_Surf.PAINT_NOTE(11,0)",
          "SqS_Surf.PaintSurface_Col(12)", "SqS_Surf.PAINT_NOTE(12,0)", "SqS_Surf.D_R_A_W()"}},
        // Tie, rest and reset bytes have no change kind.
        {493, {}}, {461, {}}, {445, {}}, {4093, {}},
    };
    // Each list must match exactly, so a superfluous repaint fails as surely as a missing one. The
    // value 9 passed in reaches the value lane, while the velocity lane shows the stored 100.
    for (const Case &c : cases) {
      trace.clear();
      w.UpdateSeqPar(c.offset, 9);
      QCOMPARE(trace, c.expected);
    }
    QCOMPARE(DM::EVL_EDIT->GetData()[SeqPolyClass::offset_NOTE(0, 10)], std::uint8_t{0}); // refreshes write nothing
    // A note of the current lane: grid, the velocity and tie of its steps, its caption.
    trace.clear();
    w.UpdateSeqPar(SeqPolyClass::offset_NOTE(0, 12), 61);
    QCOMPARE(trace, std::vector<std::string>{"STRC(0).set_Caption(12,1)"}); // step 12 continues a note
    trace.clear();
    // Step 10 starts the note, so the refresh runs on through 11 and 12, which show velocity 0 and
    // tie 1. The grid is drawn to the screen once, after the last column, and the caption follows.
    w.UpdateSeqPar(SeqPolyClass::offset_NOTE(0, 10), 61);
    QCOMPARE(trace, (std::vector<std::string>{
                        "SqS_Surf.PaintSurface_Col(10)", "SqS_Surf.PAINT_NOTE(10,0)", "SqZ_Vel.Set_Vel_Value(10,100,0)",
                        "SqS_CapT.Set_TieValue(10,0,0)", "SqS_Surf.PaintSurface_Col(11)", "SqS_Surf.PAINT_NOTE(11,0)",
                        "SqZ_Vel.Set_Vel_Value(11,0,0)", "SqS_CapT.Set_TieValue(11,1,0)",
                        "SqS_Surf.PaintSurface_Col(12)", "SqS_Surf.PAINT_NOTE(12,0)",
                        "SqZ_Vel.Set_Vel_Value(12,0,0)", "SqS_CapT.Set_TieValue(12,1,0)", "SqS_Surf.D_R_A_W()",
                        "STRC(0).set_Caption(10,1)"}));
  }

  void fullRefreshOrder() {
    SeqGPWindow &w = Open();
    trace.clear();
    w.Sequencer_SetValue_All();
    std::vector<std::string> heads;
    // Leaves out the entries repeated for single columns and rows, so the comparison covers just
    // the order of the main stages: lengths first, then the repaints. The length is passed as the
    // last step's index, 15 for 16 steps.
    for (const std::string &t : trace)
      if (t.find("PaintSurface_Col") == std::string::npos && t.find("PAINT_NOTE") == std::string::npos &&
          t.find("setTrackCaption") == std::string::npos && t.find("STRC(") == std::string::npos)
        heads.push_back(t);
    QCOMPARE(heads, (std::vector<std::string>{"SHC.upDateLen(15)", "SqZ_Vel.upDateLen(15)", "SqZ_CapV.upDateLen(15)",
                                              "SqS_CapT.upDateLen(15)", "SqZ_Vel.PaintMe()", "SqZ_CapV.PaintMe()",
                                              "SqS_CapT.PaintMe()", "SqS_Surf.D_R_A_W()", "STRK.PaintMe()"}));
    // The grid is painted up to its last column, 63, even though the sequence ends at step 15.
    QVERIFY(Traced("SqS_Surf.PAINT_NOTE(63,0)"));
    QVERIFY(Traced("TrkTyp(15).setTrackCaption(0)"));
    QVERIFY(Traced("STRC(15).PaintMe()"));
  }

  void lengthSliderRecordsOneUndoStepAndSendsTheLength() {
    Put(430, 1);
    Put(390, 16);
    SeqGPWindow &w = Open();
    SQ_ScrollClass &len = w.SeqPE().Scr_Len();
    QVERIFY(len.isVisible());
    QVERIFY(w.SeqPE().LenCap().isVisible());
    // The slider counts from 0 while the byte and the caption count steps from 1: byte 16 is
    // slider value 15 and is shown as "16". At the far end 63 becomes 64.
    QCOMPARE(len.Value, 15);
    QCOMPARE(len.GetCaption(), QStringLiteral("16"));
    out.clear();
    // The thumb dragged to the far end.
    QTest::mousePress(&len, Qt::LeftButton, {}, QPoint(len.CalculateTop() + 30, 5));
    QMouseEvent drag(QEvent::MouseMove, QPoint(len.width() - 1, 5), len.mapToGlobal(QPoint(len.width() - 1, 5)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&len, &drag);
    QTest::mouseRelease(&len, Qt::LeftButton, {}, QPoint(len.width() - 1, 5));
    // Press, movement and release form one gesture, so they must leave a single undo step and a
    // single sent change.
    QCOMPARE(newUpdateModule::UNDO_PARAM->UndoCount(), 1u);
    QCOMPARE(newUpdateModule::UNDO_PARAM->Description[0], std::string("Sequencer Lenght"));
    QCOMPARE(Edit(390), std::uint8_t{64});
    QCOMPARE(Sent(), (std::vector<Nrpn>{{390, 64}}));

    // Ctrl+Z in the window restores the length, shows and sends the program.
    out.clear();
    QAction *undo = nullptr;
    // The action is found by its key, which proves that the window itself owns the shortcut.
    for (QAction *a : w.actions())
      if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Z)) undo = a;
    QVERIFY(undo);
    w.activateWindow();
    // Qt matches a window shortcut only while its window is active, so the key press must wait for
    // that.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Edit(390), std::uint8_t{16});
    QCOMPARE(len.Value, 15);
    QVERIFY(!out.empty());
    // 0xF0 opens a system exclusive message: the undo sends the program as a dump, which Sent
    // would not decode.
    QCOMPARE(out.front().front(), std::uint8_t{0xF0});

    // A program that is not extended hides the slider.
    Put(430, 0);
    // The byte alone does not change the display; this call makes the window read the mode again.
    w.UpdateSeqMode();
    QVERIFY(!len.isVisible());
    QVERIFY(!len.isEnabled());
    QVERIFY(!w.SeqPE().LenCap().isVisible());
  }

  void laneButtonsFollowTheParaphonicFlag() {
    // The flags are set before opening, so the buttons must already be right when the window first
    // appears.
    Put(428, 1);
    Put(430, 1);
    Put(390, 48);
    SeqGPWindow &w = Open();
    Shot(w, "sequencer_paraphonic_extended");
    SeqEditCon &pe = w.SeqPE();
    for (int i = 0; i < 3; ++i) {
      QVERIFY(pe.TRKcap(i).isVisible());
      QCOMPARE(pe.TRKcap(i).Caption, QString::number(i + 1));
      QCOMPARE(pe.TRKcap(i).toolTip(), QStringLiteral("Note track %1 select").arg(i));
    }
    QVERIFY(pe.LabC_Track().isVisible());
    QVERIFY(pe.TRKcap(0).Value);
    QTest::mouseClick(&pe.TRKcap(2), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(Seq_Vez3_Module::Cur_NTK, std::int64_t{2});
    QVERIFY(!pe.TRKcap(0).Value && !pe.TRKcap(1).Value && pe.TRKcap(2).Value);

    // The flag cleared while lane 2 is current: lane 0, the buttons hidden.
    SetParamChange(*DM::EVL_EDIT, 428, 0);
    QCOMPARE(Seq_Vez3_Module::Cur_NTK, std::int64_t{0});
    for (int i = 0; i < 3; ++i) QVERIFY(!pe.TRKcap(i).isVisible());
    QVERIFY(!pe.LabC_Track().isVisible());
  }

  // Lane button "3" of a paraphonic sequence: the Notes, Duration and
  // Ratchet rows and the open value lane show lane 2 at once, as a full
  // repaint would, and an edit there goes to lane 2.
  void aLaneButtonSwitchesEveryRowAndTheOpenLane() {
    // The two lanes get different notes and durations, so a view still showing lane 0 would give a
    // different picture. Lane 2's notes and durations also rise with the step, so a shifted column
    // would show as well.
    Put(428, 1);
    for (int s = 0; s < 16; ++s) {
      Put(SeqPolyClass::offset_NOTE(0, s), 60);
      Put(SeqPolyClass::offset_DUR(0, s), 10);
      Put(SeqPolyClass::offset_RAT(0, s), 1);
      Put(SeqPolyClass::offset_NOTE(2, s), 72 + s);
      Put(SeqPolyClass::offset_DUR(2, s), 40 + s);
    }
    SeqGPWindow &w = Open();
    SeqTrackCont &tracks = w.STC();
    tracks.TrkTyp_Selected(tracks.TrkTyp(0)); // the Notes row opened
    // Takes deep copies, since the strips are painted again later. Image 0 is the open value lane,
    // images 1 to 3 are the Notes, Duration and Ratchet rows.
    const auto shown = [&] {
      std::vector<QImage> images{tracks.STRK().Strip().copy()};
      for (int row = 0; row < 3; ++row) images.push_back(tracks.STRC(row).Strip().copy());
      return images;
    };
    const std::vector<QImage> lane0 = shown();
    QTest::mouseClick(&w.SeqPE().TRKcap(2), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(Seq_Vez3_Module::Cur_NTK, std::int64_t{2});
    const std::vector<QImage> after = shown();
    tracks.STRK().PaintMe();
    for (int row = 0; row < 3; ++row) tracks.STRC(row).PaintMe();
    const std::vector<QImage> repainted = shown();
    // The pictures taken right after the click must equal those after a forced repaint, which
    // shows that the click alone refreshed them. The first three must also differ from lane 0; the
    // Ratchet row, image 3, is not required to.
    for (int i = 0; i < 4; ++i) {
      QVERIFY2(after[std::size_t(i)] == repainted[std::size_t(i)], qPrintable(QString("view %1").arg(i)));
      if (i < 3) QVERIFY2(after[std::size_t(i)] != lane0[std::size_t(i)], qPrintable(QString("view %1").arg(i)));
    }
    // A wheel step on the open lane edits lane 2's note.
    out.clear();
    // One wheel notch down over step 0 lowers the note by one, from 72 to 71. The remainder by 128
    // leaves the top bit of the note byte out of the comparison.
    QWheelEvent wheel(QPointF(5, 5), tracks.STRK().mapToGlobal(QPointF(5, 5)), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&tracks.STRK(), &wheel);
    QCOMPARE(Edit(SeqPolyClass::offset_NOTE(2, 0)) % 128, 71);
    QCOMPARE(Edit(SeqPolyClass::offset_NOTE(0, 0)), 60);
  }

  void playNotesDrawModeFunctionsAndReceive() {
    SeqGPWindow &w = Open();
    SeqEditCon &pe = w.SeqPE();
    QCOMPARE(pe.AutoNOTE().Caption, QStringLiteral("Play Notes"));
    QVERIFY(!pe.AutoNOTE().Value);
    QTest::mouseClick(&pe.AutoNOTE(), Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(SeqX_Module::SEQ_EDIT.PlayNotes_Enabled);
    Close();
    // The first window has been destroyed, so from here on its reference must not be used.
    SeqGPWindow &again = Open();
    QVERIFY(again.SeqPE().AutoNOTE().Value); // the audition state, shown on reopening

    std::vector<MenuNode> menus;
    // Replaces the popup, which would otherwise wait for a user: it records the menu tree and
    // answers 10 at once.
    DM::SetMenuPresenter([&](const MenuNode &root, const PopupPlace &) {
      menus.push_back(root);
      return 10;
    });
    QTest::mouseClick(&again.SeqPE().butDRAW(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(menus.size(), 1u);
    QVERIFY(menus[0].children[1].checked);
    QCOMPARE(Seq_Vez3_Module::Draw_Seq_Mode, std::int64_t{0});
    QCOMPARE(again.SeqPE().butDRAW().Caption, QStringLiteral("DRAW MODE"));

    // The same presenter answers the function menu, and that choice must change no byte and issue
    // no command. The check also ensures that the command recorded below comes from the receive
    // button.
    Bytes before = DM::EVL_EDIT->GetData();
    QTest::mouseClick(&again.SeqPE().butFUN(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(DM::EVL_EDIT->GetData(), before);
    QVERIFY(commands.empty());

    QCOMPARE(again.SeqPE().ButRec().Caption, QStringLiteral("RECV."));
    QTest::mouseClick(&again.SeqPE().ButRec(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(commands, std::vector<std::string>{"Receive"});
  }

  void receivedChangesAreShown() {
    SeqGPWindow &w = Open();
    trace.clear();
    // 188 is note 60 with the top bit set, and it must be stored whole.
    Receive(SeqPolyClass::offset_NOTE(0, 3), 188);
    QCOMPARE(Edit(SeqPolyClass::offset_NOTE(0, 3)), std::uint8_t{188});
    QVERIFY(Traced("SqS_Surf.PaintSurface_Col(3)"));
    QVERIFY(Traced("STRC(0).set_Caption(3,1)"));
    // Received changes are not sent back. As out was not cleared in this test, the check also
    // covers the opening of the window.
    QVERIFY(Sent().empty());

    // A received tempo reloads its strip; a received whole program refreshes all.
    Receive(298, 99);
    QCOMPARE(w.BPM_X().XarV->xValue, 99);
    trace.clear();
    const int before = w.SeqPE().Slider_T().Value;
    QCOMPARE(before, w.SeqPE().Slider_T().Max); // no notes: as low as the grid goes
    Put(SeqPolyClass::offset_NOTE(0, 0), 70);
    Put(SeqPolyClass::Offset_VEL(0, 0), 100);
    Display_Sound(*DM::EVL_EDIT);
    QVERIFY(Traced("SqS_Surf.D_R_A_W()"));
    QCOMPARE(w.SeqPE().Slider_T().Value, before); // centred only when the window is shown
    w.ShowMe();
    // Row 0 is note 127, so note 70 is row 57.
    QCOMPARE(w.SeqPE().Slider_T().Value, 127 - 70);
  }
};

// The application object is created before the test object and outlives it, as Qt needs one for as
// long as widgets are in use.
int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  SeqGPTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "SeqGP_test.moc"
