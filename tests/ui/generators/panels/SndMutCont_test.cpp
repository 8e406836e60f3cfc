// The program genetics view in the main window over the recording MIDI
// system: parent sources, breeding, auditions (the exact dump or nothing),
// the kids and the kept offspring with the arrow, "Clear", drags and drops,
// the exclusion panel, the size routine and the settings at hide and at quit.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QWheelEvent>
#include <QtTest>

#include "BreedingTestSetup.h"

#include "core/app/App.h"
#include "core/editor/ContentViews.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/library/Library_Class.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/ProgramDumps.h"
#include "core/params/Catalogue.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "platform/toolkit/Graphics.h"
#include "ui/app/App.h"
#include "ui/controls/ArrowButton.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/LscrollClass.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/QvmGridCont.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"
#include <QScrollBar>
#include <algorithm>
#include "ui/editor/EditXServices.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/generators/PadControl.h"
#include "ui/generators/panels/LinkedTable.h"
#include "ui/library/AddToWin.h"
#include "ui/controls/LcdListBox.h"
#include "ui/transfer/TransfersInstall.h"
#include "ui/transfer/WriteProgContainer.h"
#include "ui/transfer/writesnd.h"
#include "support/Modal.h"
#include "ui/params/QvmVirCont.h"

using namespace vez3;
using namespace vez3::ui;
namespace PF = vez3::ui::P3_FunctionsModule;
namespace DM = vez3::Declaration_Module;

namespace {
// What a started drag does before it ends: by default nothing (dropped elsewhere).
std::function<void(const QString &)> duringDrag;
int dragsStarted = 0;
QImage dragPicture;
void RecordDrag(QWidget *, QMimeData *data, const QImage &picture) {
  ++dragsStarted;
  dragPicture = picture;
  const QString text = ObjectDrag::TextOf(data);
  delete data;
  if (duringDrag) duringDrag(text);
}
} // namespace

class SndMutContTest : public QObject {
  Q_OBJECT
  EditXWindow *w = nullptr;
  RecordingMidiSystem *sys = nullptr;
  std::uint32_t synthOut = 0, synthIn = 0;
  QStringList messages;
  QStringList keys;

  SndMutCont &panel() { return w->SndMut(); }
  MidiBytes sent() { return sys->SentBytes(synthOut); }
  static MidiBytes Dump(const P3_program &p) { return ZZZZZ::Format_P3_program_Edit(p); }
  // A row chosen in a parent grid as a click or an arrow key does it.
  static void Pick(QvmGridCont &grid, std::int64_t row) {
    grid.Row = row;
    grid.ValueChanged(row);
  }
  static QStringList Column(LinkedTable &list, int column) {
    QStringList texts;
    for (int r = 0; r < list.rowCount(); ++r) texts << list.Text(r, column);
    return texts;
  }
  static void Select(LinkedTable &list, std::initializer_list<int> rows) {
    list.clearSelection();
    for (int r : rows)
      list.selectionModel()->select(list.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  void Breed() {
    Pick(panel().PrGM(), 0);
    Pick(panel().PrGD(), 1);
    panel().ButGen(0)->Changed();
    QCOMPARE(panel().Kids().rowCount(), 128);
  }

private slots:
  void initTestCase() {
    SetDialogAnswerer([this](const QString &, const QString &text) {
      messages << text;
      return DialogAnswer{};
    });
    const sim::RecordingSynth synth = test::StartBreedingPanels(w);
    QVERIFY(synth.sys);
    sys = synth.sys;
    synthOut = synth.out;
    synthIn = synth.in;
    QVERIFY(w);
    ObjectDrag::SetStarter(&RecordDrag);
    PF::OrganizeEdit(ContentViews::kGenetics);
    QCoreApplication::processEvents();
  }

  void init() {
    PF::OrganizeEdit(ContentViews::kGenetics);
    sys->ClearSent();
    messages.clear();
    keys.clear();
    duringDrag = nullptr;
    Declarations::GONOT = false;
    panel().AutoA().setChecked(true);
    editXServices().isShortcut = [this](const std::string &k, bool f) {
      keys << QString::fromStdString(k + (f ? " true" : " false"));
      return false;
    };
  }

  void cleanupTestCase() {
    ObjectDrag::SetStarter(nullptr);
    SetDialogAnswerer(nullptr);
    NewLibrary_Module::PLIB.reset();
    sim::StopRecordingSynth();
  }

  // ------------------------------------------------------------------ parents

  void theFirstShowingPreparesTheParentGridsAndCaptions() {
    QVERIFY(panel().Loaded && panel().isVisible());
    QCOMPARE(DM::Win_GENE, std::int64_t(1));
    for (QvmGridCont *g : {&panel().PrGM(), &panel().PrGD()}) {
      QCOMPARE(g->Rows, std::int64_t(128));
      QCOMPARE(g->BN[5], std::int64_t(0));
    }
    QStringList captions;
    for (int i : {0, 3, 4, 7, 10, 11, 12}) captions << panel().BUT_M(i)->Caption;
    QCOMPARE(captions, (QStringList{"U-1", "U-4", "F-5", "F-8", "Arps", "By Category", "From Kids"}));
    QCOMPARE(panel().BUT_D(12)->Caption, QString("From Kids"));
    QVERIFY(!panel().BUT_M(8) && !panel().BUT_D(9));
    QCOMPARE(panel().ButGen(3)->Caption, QString("Random"));
    QCOMPARE(panel().BUT_CT().Caption, QString("Clear"));
    QCOMPARE(panel().GFT().BUT_WRITE().Caption, QString("Write"));
    QCOMPARE(panel().PadC().geometry(), QRect(931, 30, 184, 370));
    // The two rows' last buttons: Daddy's stand one pixel further right.
    QCOMPARE(panel().BUT_M(11)->geometry(), QRect(59, 70, 76, 18));
    QCOMPARE(panel().BUT_M(12)->geometry(), QRect(138, 70, 76, 18));
    QCOMPARE(panel().BUT_D(11)->geometry(), QRect(344, 70, 76, 18));
    QCOMPARE(panel().BUT_D(12)->geometry(), QRect(423, 70, 76, 18));
  }

  void sourcesFillTheirGridAndClearItsSelection() {
    QvmGridCont &mom = panel().PrGM();
    Pick(mom, 5);
    panel().BUT_M(4)->Changed();
    QCOMPARE(mom.Row, std::int64_t(-1));
    QCOMPARE(mom.BN[0], std::int64_t(4));
    QCOMPARE(mom.GetCaption(9, 0), QString("F5 P 10"));
    QCOMPARE(mom.GetCaption(9, 1), QString::fromStdString(DM::P3_PROG[4][9]->Name()));
    Pick(mom, 3);
    panel().BUT_M(4)->Changed(); // the same bank again: the choice is gone
    QCOMPARE(mom.Row, std::int64_t(-1));
    QCOMPARE(panel().PrGD().BN[0], std::int64_t(0)); // the other grid is not touched
  }

  void breedingNeedsBothParentsAndKeepsTheKidsOtherwise() {
    panel().BUT_M(0)->Changed();
    panel().BUT_D(0)->Changed();
    Pick(panel().PrGM(), 0);
    sys->ClearSent();
    panel().ButGen(2)->Changed();
    QCOMPARE(messages, QStringList{"Please select Parent 1 and 2!"});
    Breed();
    QVERIFY(panel().AButton().isVisible());
    QCOMPARE(Column(panel().Kids(), 0).mid(0, 2), (QStringList{"01", "02"}));
    QCOMPARE(panel().Kids().Text(99, 0), QString("100"));
    QCOMPARE(panel().Kids().Text(127, 0), QString("128"));
    QCOMPARE(panel().Kids().Text(5, 1), QString::fromStdString(DM::MW_Kid[5]->Name()));
    // An empty parent slot: a message and the previous kids stay.
    const QStringList before = Column(panel().Kids(), 1);
    const DM::ProgramRef kid0 = DM::MW_Kid[0];
    const DM::ProgramRef keep = DM::P3_PROG[0][3];
    DM::P3_PROG[0][3].reset();
    Pick(panel().PrGM(), 3);
    messages.clear();
    panel().ButGen(0)->Changed();
    DM::P3_PROG[0][3] = keep;
    QCOMPARE(messages, QStringList{"Parent 1 is not a program."});
    QCOMPARE(Column(panel().Kids(), 1), before);
    QCOMPARE(DM::MW_Kid[0], kid0);
  }

  void fromKidsCopiesTheBroodIntoBankEight() {
    Breed();
    QvmGridCont &dad = panel().PrGD();
    Pick(dad, 2);
    panel().BUT_D(12)->Changed();
    QCOMPARE(dad.Row, std::int64_t(-1));
    QCOMPARE(dad.BN[7], std::int64_t(8));
    QCOMPARE(dad.GetCaption(7, 0), QString());
    QCOMPARE(dad.GetCaption(7, 1), QString::fromStdString(DM::MW_Kid[7]->Name()));
    // A kid of this brood breeds the next one; the copies stay as they were.
    const Bytes copy = DM::P3_PROG[8][7]->GetData();
    Pick(panel().PrGM(), 0);
    Pick(dad, 7);
    panel().ButGen(3)->Changed();
    QCOMPARE(DM::P3_PROG[8][7]->GetData(), copy);
  }

  void auditionSendsTheChosenProgramOnlyWhileTicked() {
    panel().BUT_M(0)->Changed();
    sys->ClearSent();
    panel().AutoA().setChecked(false);
    Pick(panel().PrGM(), 4);
    QVERIFY(sent().empty());
    panel().AutoA().setChecked(true);
    Pick(panel().PrGM(), 6);
    QCOMPARE(sent(), Dump(*DM::P3_PROG[0][6]));
    QVERIFY(!Declarations::GONOT);
  }

  // ------------------------------------------------------------ offspring

  void choosingAKidAuditionsItAndTheArrowKeepsIt() {
    Breed();
    panel().Kids().clearSelection();
    panel().kdrow = 0;
    panel().AButton().Action(); // no kid chosen yet: kid 1
    QCOMPARE(DM::TopKids[std::size_t(DM::TopKidsCount - 1)]->GetData(), DM::MW_Kid[0]->GetData());
    panel().BUT_CT().Changed();
    QCOMPARE(DM::TopKidsCount, std::int64_t(0));
    QCOMPARE(panel().TopList().rowCount(), 0);

    sys->ClearSent();
    panel().Kids().selectRow(99);
    QCOMPARE(panel().kdrow, 99);
    QCOMPARE(sent(), Dump(*DM::MW_Kid[99]));
    sys->ClearSent();
    panel().AutoA().setChecked(false);
    panel().Kids().selectRow(4);
    QCOMPARE(panel().kdrow, 4);
    QVERIFY(sent().empty());
    // While a program is being shown a selection does nothing and leaves the flag.
    Declarations::GONOT = true;
    panel().Kids().selectRow(8);
    QCOMPARE(panel().kdrow, 4);
    QVERIFY(Declarations::GONOT);
    Declarations::GONOT = false;

    panel().AButton().Action();
    QCOMPARE(Column(panel().TopList(), 0), QStringList{"001"});
    QCOMPARE(panel().TopList().Text(0, 1), QString::fromStdString(DM::MW_Kid[4]->Name()));
    // The kept copy is the store's own.
    const Bytes kept = DM::TopKids[0]->GetData();
    Breed();
    QCOMPARE(DM::TopKids[0]->GetData(), kept);
    QVERIFY(sent().empty()); // keeping sends nothing
  }

  void dragsCarryTheSelectedRowsInRowOrder() {
    Breed();
    panel().BUT_CT().Changed();
    Select(panel().Kids(), {9, 3, 7});
    dragsStarted = 0;
    QVERIFY(panel().Kids_DragRow(9));
    QCOMPARE(dragsStarted, 1);
    QCOMPARE(NewLibrary_Module::PLIB->DRAG_COUNT, std::int64_t(3));
    QVERIFY(!dragPicture.isNull());
    panel().TopList_DropObject(ObjectDrag::kProgram);
    QCOMPARE(Column(panel().TopList(), 0), (QStringList{"001", "002", "003"}));
    const int dragged[] = {3, 7, 9};
    for (int i = 0; i < 3; ++i)
      QCOMPARE(DM::TopKids[std::size_t(i)]->GetData(), DM::MW_Kid[std::size_t(dragged[i])]->GetData());

    // Its own rows dropped back add nothing; the buffer serves other lists.
    Select(panel().TopList(), {0, 2});
    duringDrag = [this](const QString &text) {
      QVERIFY(panel().TopList_Dragging);
      panel().TopList_DropObject(text);
    };
    QVERIFY(panel().TopList_DragRow(2));
    QVERIFY(!panel().TopList_Dragging);
    QCOMPARE(panel().TopList().rowCount(), 3);
    QCOMPARE(NewLibrary_Module::PLIB->DRAG[1].GetData(), DM::TopKids[2]->GetData());
    duringDrag = nullptr;
    // Other drags add nothing; a kids drag right after is kept.
    panel().TopList_DropObject(ObjectDrag::kBank);
    panel().TopList_DropObject(ObjectDrag::kLibrary);
    QCOMPARE(panel().TopList().rowCount(), 3);
    Select(panel().Kids(), {0});
    QVERIFY(panel().Kids_DragRow(0));
    panel().TopList_DropObject(ObjectDrag::kProgram);
    QCOMPARE(panel().TopList().Text(3, 0), QString("004"));
    // No selected row: refused.
    panel().Kids().clearSelection();
    dragsStarted = 0;
    QVERIFY(!panel().Kids_DragRow(0));
    QCOMPARE(dragsStarted, 0);
  }

  void theThousandthKeepAndAFullStore() {
    Breed();
    panel().BUT_CT().Changed();
    for (int i = 0; i < 1000; ++i) panel().AddToTopOf(*DM::MW_Kid[std::size_t(i % 128)]);
    QCOMPARE(panel().TopList().Text(998, 0), QString("999"));
    QCOMPARE(panel().TopList().Text(999, 0), QString("1000"));
    sys->ClearSent();
    panel().TopList().selectRow(999);
    QCOMPARE(panel().torow, 999);
    QCOMPARE(sent(), Dump(*DM::TopKids[999]));
    QVERIFY(panel().TopListLS().isVisible());
    // Full: the user is told and nothing is stored or listed.
    DM::TopKidsCount = DM::kTopKidSlots;
    const int rows = panel().TopList().rowCount();
    messages.clear();
    panel().AButton().Action();
    QCOMPARE(messages, QStringList{DM::kTopKidsFull});
    QCOMPARE(panel().TopList().rowCount(), rows);
    QCOMPARE(DM::TopKidsCount, std::int64_t(DM::kTopKidSlots));
    panel().BUT_CT().Changed();
  }

  // ------------------------------------------------------------ frame

  void theListBarsFollowTheWheel() {
    Breed();
    LinkedTable &kids = panel().Kids();
    kids.scrollToTop();
    QVERIFY(panel().KidsLS().isVisible()); // 128 rows do not fit
    QWheelEvent turn(QPointF(20, 20), kids.viewport()->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(kids.viewport(), &turn);
    const int top = kids.rowAt(0);
    QVERIFY(top > 0);
    QCOMPARE(panel().KidsLS().Value, std::int64_t(top));
    panel().KidsLS().SetPosition(40); // and the bar scrolls the list
    QCOMPARE(kids.rowAt(0), 40);
  }

  void sizeRoutineFollowsTheHeightOnly() {
    SndMutCont &p = panel();
    const QRect shown = p.geometry();
    p.setBounds(22, 100, 980, 600);
    QCOMPARE(p.Kids().height(), 289);
    QCOMPARE(p.TopListLS().height(), 289);
    QCOMPARE(p.GFT().height(), 580);
    QCOMPARE(p.GFT().PPGrid().height(), 513);
    for (int h : {9, 320}) {
      p.setBounds(22, 100, 980, h);
      QCOMPARE(p.Kids().height(), 289);
      QCOMPARE(p.GFT().height(), 580);
    }
    p.setBounds(22, 100, 980, 321);
    QCOMPARE(p.Kids().height(), 10);
    QCOMPARE(p.KidsLS().height(), 10);
    QCOMPARE(p.GFT().height(), 301);
    p.setBounds(22, 100, 700, 600);
    QCOMPARE(p.Kids().geometry(), QRect(4, 291, 210, 289));
    QCOMPARE(p.GFT().geometry(), QRect(541, 0, 381, 580));
    p.setBounds(shown.x(), shown.y(), shown.width(), shown.height());
  }

  // Resizing the main window lays the panel out again: the lists and the
  // exclusion grid end 20 (the grid 30) pixels above the panel's foot at
  // every window height, the parent grids and the pad stay where they are.
  // 1074 pixels wide, the panel scrolls sideways: it reaches down to the
  // scroll bar along the content area's foot; lower than the exclusion
  // panel's buttons need, it keeps that height and scrolls down too.
  void listsAndExclusionGridFollowTheMainWindow() {
    const QSize was = w->size();
    const int before = panel().height();
    const int least = panel().LeastSize().height();
    QCOMPARE(least, 558);
    for (int h : {600, 800, 900, 689}) {
      w->resize(1074, h);
      QCoreApplication::processEvents();
      QVERIFY(w->ContentScrollX().isVisible());
      const int view = w->content()->height() - 100 - w->ContentScrollX().height();
      QCOMPARE(w->ContentScrollY().isVisible(), view < least);
      QTRY_COMPARE(panel().height(), std::max(view, least));
      const int ph = panel().height();
      for (QWidget *list : {static_cast<QWidget *>(&panel().Kids()), static_cast<QWidget *>(&panel().TopList())})
        QCOMPARE(list->geometry().bottom(), ph - 21);
      QCOMPARE(panel().GFT().height(), ph - 20);
      QCOMPARE(panel().GFT().PPGrid().height(), ph - 20 - 67);
      QCOMPARE(panel().PrGM().geometry(), QRect(4, 110, 212, 154));
      QCOMPARE(panel().PadC().geometry(), QRect(931, 30, 184, 370));
    }
    w->resize(was);
    QTRY_COMPARE(panel().height(), before);
  }

  void keysGoToTheNotePlayerAndStopThere() {
    QVERIFY(panel().Event_KeyDown(QStringLiteral("q")));
    QVERIFY(panel().Event_KeyDown(QStringLiteral("F13")));
    Breed();
    QTest::keyClick(&panel().Kids(), Qt::Key_Z);
    QCOMPARE(keys, (QStringList{"q false", "F13 false", "z false"}));
  }

  // ------------------------------------------------------------ exclusion panel

  void groupLedsBoxesAndClicksSetTheEngineAndRaiseChanged() {
    GenFilters_cont &f = panel().GFT();
    GeneratParClass &gen = f.GEN_OBJ;
    int changed = 0;
    f.Changed = [&] { ++changed; };
    f.ResetBut().Changed();
    QCOMPARE(changed, 1);
    QCOMPARE(f.PPGrid().Text(0, 0), QString("000"));
    QCOMPARE(f.PPGrid().Text(7, 0), QString("007"));
    QCOMPARE(f.PPGrid().rowCount(), int(gen.GenPar_Count + 1));

    LedCheckClass &mixer = *f.EXCLF(0);
    QCOMPARE(mixer.GroupType, std::int64_t(217));
    QTest::mouseClick(&mixer, Qt::LeftButton, {}, QPoint(100, 6)); // on the label: the LED is 146 wide
    QVERIFY(mixer.Value);
    QCOMPARE(changed, 2);
    QCOMPARE(gen.GF_BUTSET[0], std::uint8_t(1));
    int mixerRows = 0;
    for (int i = 0; i <= gen.GenPar_Count; ++i) {
      const bool inGroup = gen.GenPar_Group[std::size_t(i)] == 217;
      mixerRows += inGroup;
      QCOMPARE(f.Ticked(i), inGroup);
      QCOMPARE(gen.GF_FILTER[std::size_t(i)] != 0, inGroup);
    }
    QVERIFY(mixerRows > 0);
    QVERIFY(!f.EXCLF(24));

    // A click on a row's number or name toggles it like its box.
    const int row = 200;
    f.PPGrid().scrollToItem(f.PPGrid().item(row, 2));
    const QRect name = f.PPGrid().visualItemRect(f.PPGrid().item(row, 2));
    QTest::mouseClick(f.PPGrid().viewport(), Qt::LeftButton, {}, name.center());
    QVERIFY(f.Ticked(row));
    QCOMPARE(gen.GF_FILTER[row], std::uint8_t(1));
    QCOMPARE(changed, 3);
    const QRect number = f.PPGrid().visualItemRect(f.PPGrid().item(row, 0));
    QTest::mouseClick(f.PPGrid().viewport(), Qt::LeftButton, {}, number.center());
    QVERIFY(!f.Ticked(row));
    QCOMPARE(changed, 4);
    // The box itself.
    f.PPGrid().item(row, 1)->setCheckState(Qt::Checked);
    QCOMPARE(gen.GF_FILTER[row], std::uint8_t(1));
    QCOMPARE(changed, 5);
    // Ignored while data is being shown.
    Declarations::GONOT = true;
    f.PPGrid().item(row, 1)->setCheckState(Qt::Unchecked);
    f.PPGrid_CellClick(row, 2);
    Declarations::GONOT = false;
    QCOMPARE(gen.GF_FILTER[row], std::uint8_t(1));
    QCOMPARE(changed, 5);

    // Putting the LED out includes the whole group again.
    QTest::mouseClick(&mixer, Qt::LeftButton, {}, QPoint(5, 6));
    QCOMPARE(changed, 6);
    for (int i = 0; i <= gen.GenPar_Count; ++i)
      if (gen.GenPar_Group[std::size_t(i)] == 217) QVERIFY(!f.Ticked(i));

    // Reset All: every box and LED, "PROGRAM NAME" included; Changed once.
    f.EXCLF(100)->SetValue(true);
    gen.GF_BUTSET[100] = 1;
    f.ResetBut().Changed();
    QCOMPARE(changed, 7);
    QVERIFY(!f.EXCLF(100)->Value && gen.GF_BUTSET[100] == 0 && !Declarations::GONOT);
    QVERIFY(!f.Ticked(row) && gen.GF_FILTER[row] == 0);

    // LoadPref shows the blocks as stored, without reconciling them.
    gen.GF_FILTER[12] = 2;
    gen.GF_BUTSET[1] = 1;
    f.LoadPref();
    QVERIFY(f.Ticked(12) && f.EXCLF(1)->Value);
    for (int i = 0; i <= gen.GenPar_Count; ++i)
      if (gen.GenPar_Group[std::size_t(i)] == 226) QVERIFY(!f.Ticked(i));
    QCOMPARE(changed, 7);
    f.PPGrid_CellClick(12, 2);
    QCOMPARE(gen.GF_FILTER[12], std::uint8_t(0));
    f.ResetBut().Changed();
    f.Changed = nullptr;
  }

  void exclusionPanelResizesItsGrid() {
    GenFilters_cont &f = panel().GFT();
    const QSize was = f.size();
    f.ResizeMe(610);
    QCOMPARE(f.PPGrid().height(), 543);
    f.ResizeMe(9);
    QCOMPARE(f.height(), 610);
    f.ResizeMe(76);
    QCOMPARE(f.height(), 76);
    QCOMPARE(f.PPGrid().height(), 543);
    f.ResizeMe(77);
    QCOMPARE(f.PPGrid().height(), 10);
    QCOMPARE(f.EXCLF(23)->geometry(), QRect(2, 494, 146, 12));
    QCOMPARE(f.EXCLF(100)->y(), 517);
    QCOMPARE(f.ResetBut().y(), 543);
    f.ResizeMe(was.height());
  }

  void addToLibAndWrite() {
    GenFilters_cont &f = panel().GFT();
    sys->ClearSent();
    f.BUT_ADD().Changed();
    AddToWinWindow *add = AddToWinOpen();
    QVERIFY(add && add->isVisible());
    QCOMPARE(add->ATL.GetData(), DM::EVL_EDIT->GetData());
    QVERIFY(sent().empty()); // nothing is asked of the synthesizer
    add->close();

    // Write asks the synthesizer for its edit buffer; the answer becomes the
    // edit buffer and opens the Write Program dialog, where the user writes
    // it into U2 program 10.
    ui::InstallTransfers();
    int dialogs = 0;
    QString shown;
    sim::AnswerModal<writesnd>(
        [&](writesnd &d) {
          ++dialogs;
          shown = d.WriteProg->sper->text();
          d.set_Type(false);
          d.WriteProg->Combo_BNK()->selectRow(1);
          d.WriteProg->Combo_BNK_Change();
          d.WriteProg->Combo_PRG()->selectRow(9);
          sys->ClearSent();
          QTest::mouseClick(d.oks, Qt::LeftButton);
        },
        3000);
    f.BUT_WRITE().Changed();
    QCOMPARE(sent(), (MidiBytes{0xF0, 0x01, 0x31, 0x06, 0xF7}));
    P3_program answer(*DM::P3_PROG[4][20]);
    sys->Inject(synthIn, Dump(answer));
    QTRY_VERIFY_WITH_TIMEOUT((MidiLayer::DeliverPending(), dialogs == 1 && !writesnd::Current()), 3000);
    QCOMPARE(DM::EVL_EDIT->GetData(), answer.GetData());
    QCOMPARE(shown, QString::fromStdString(answer.trimName()));
    const Bytes written = ZZZZZ::Format_P3_program(answer, 1, 9);
    QCOMPARE(sent(), MidiBytes(written.begin(), written.end()));
    QCOMPARE(DM::P3_PROG[1][9]->GetData(), answer.GetData());
  }

  // ------------------------------------------------------------ settings

  void settingsAreWrittenAtHideAndAtQuitAndReadBackInANewRun() {
    SndMutCont &p = panel();
    p.GFT().ResetBut().Changed();
    p.GFT().PPGrid().item(7, 1)->setCheckState(Qt::Checked);
    PF::OrganizeEdit(ContentViews::kVoice); // the hide writes the file
    const QString file = QString::fromStdString(App::path_Preferences()) + QStringLiteral("soundGen.prfn");
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(int(f.readAll()[7]), 1);
    f.close();
    // The quit writes what is in memory now, as the hide does.
    p.GFT().PPGrid().item(9, 1)->setCheckState(Qt::Checked);
    QVERIFY(App::hooks().PreSave_Genetics.save && App::hooks().PreSave_Genetics.save());
    SndMutCont next;
    QVERIFY(next.LoadSettings());
    QVERIFY(next.GFT().Ticked(7) && next.GFT().Ticked(9) && !next.GFT().Ticked(8));
  }

  void looksRight() {
    Breed();
    const QImage shot = sim::Shot(panel(), QStringLiteral("program_genetics.png"));
    QCOMPARE(shot.size(), panel().size());
    const int ph = panel().height();
    // Both lists' frames reach 20 pixels above the panel's foot, the
    // background below them; the exclusion grid's frame 30 above it.
    for (LinkedTable *list : {&panel().Kids(), &panel().TopList()})
      QVERIFY(test::FramedFromTo(shot, list->x() + 100, list->y(), ph - 21, 11));
    GenFilters_cont &f = panel().GFT();
    QVERIFY(test::FramedFromTo(shot, f.x() + f.PPGrid().x() + 150, f.PPGrid().y(), ph - 31, 11));
    // The labels at their controls; the pad's dark area at the pad's place.
    for (QRect label : {QRect(12, 94, 40, 12), QRect(297, 94, 40, 12), QRect(12, 275, 50, 12), QRect(297, 275, 80, 12),
                        QRect(443, 4, 80, 12)})
      QVERIFY2(test::HasLightText(shot, label), qPrintable(QStringLiteral("%1,%2").arg(label.x()).arg(label.y())));
    const QRgb pad = shot.pixel(950, 50);
    QVERIFY(qRed(pad) < 0x18 && qBlue(pad) > qRed(pad)); // darker and bluer than the background
  }
};

int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  InitFonts();
  SndMutContTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "SndMutCont_test.moc"
