// The morpher view in the main window over the recording MIDI system: the
// opening pair, the slider whose graph follows every move while one dump of
// the step where it rests is sent, the reset LEDs, the sources, exclusion
// changes that re-send, the size routine, the background picture and keys.
#include <QFile>
#include <QLabel>
#include <QtTest>

#include "BreedingTestSetup.h"

#include "core/app/App.h"
#include "core/editor/ContentViews.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/params/Catalogue.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/Timer.h"
#include "ui/app/App.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/LscrollClass.h"
#include "ui/controls/MorphScreenClass.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/QvmGridCont.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"
#include <QScrollBar>
#include "ui/editor/EditXServices.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/generators/PadControl.h"
#include "ui/generators/panels/LinkedTable.h"
#include "ui/params/QvmVirCont.h"

using namespace vez3;
using namespace vez3::ui;
namespace PF = vez3::ui::P3_FunctionsModule;
namespace DM = vez3::Declaration_Module;

// Drives the morpher panel of one real main window and compares the bytes that reached the
// synthesizer's port with the step the program store holds. Most tests choose a program or a
// slider step, wait until the send timer stops, and compare the whole recorded stream with one
// formatted dump. The slots share one window and one recording, and Qt Test runs them in
// declaration order, so the first-showing test has to stay first. Tests that change the reset LEDs
// or the panel's size put them back, because later slots count on them.
class MorpherContTest : public QObject {
  Q_OBJECT
  EditXWindow *w = nullptr;
  RecordingMidiSystem *sys = nullptr;
  std::uint32_t synthOut = 0;
  // Filled by the shortcut hook that init() installs, one entry per key with the flag it was
  // called with.
  QStringList keys;

  MorpherCont &panel() { return w->Morpher(); }
  // Everything recorded on the synthesizer's port since the last ClearSent(), so an extra message
  // shows up as a longer stream.
  MidiBytes sent() { return sys->SentBytes(synthOut); }
  // Formats the stored step at the moment of the call. After a new pair or exclusion it therefore
  // gives the new morph, not the one sent earlier.
  static MidiBytes Step(std::int64_t s) {
    return ZZZZZ::Format_P3_program_Edit(*MorpherModule::Morphers[std::size_t(s)]);
  }
  // Setting Row alone does not run the panel's handler here, so the callback is called by hand
  // with the same row.
  static void Pick(QvmGridCont &grid, std::int64_t row) {
    grid.Row = row;
    grid.ValueChanged(row);
  }
  // The one send that follows a rest: the step's dump, and the timer off.
  void ExpectOneSendOf(std::int64_t step) {
    // QTRY keeps the event loop turning, which the timer needs to fire. A failed check returns
    // from this helper only, and the calling test runs on to its next line.
    QTRY_VERIFY_WITH_TIMEOUT(!panel().TimerMF().running(), 3000);
    // Compares the entire stream, so a second dump fails as surely as a missing one. Clearing
    // afterwards lets the next call count from nothing.
    QCOMPARE(sent(), Step(step));
    sys->ClearSent();
  }
  // A deep copy, so later drawing on the screen's own picture cannot change the one kept for
  // comparison.
  QImage Graph() { return panel().Morph_Screen().PPP.image().copy(); }

private slots:
  void initTestCase() {
    SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });
    const sim::RecordingSynth synth = test::StartBreedingPanels(w);
    QVERIFY(synth.sys);
    sys = synth.sys;
    synthOut = synth.out;
    QVERIFY(w);
    QCoreApplication::processEvents();
    // Drops whatever the start-up sent, so that the first test sees the morpher's bytes alone.
    sys->ClearSent();
  }

  // Runs before each test. The hook returns false, so no key counts as a shortcut and the panel
  // has to deal with it itself.
  void init() {
    Declarations::GONOT = false;
    keys.clear();
    editXServices().isShortcut = [this](const std::string &k, bool f) {
      keys << QString::fromStdString(k + (f ? " true" : " false"));
      return false;
    };
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    sim::StopRecordingSynth();
  }

  void theFirstShowingMorphsItsOpeningPairAndSendsStep41Once() {
    // Holds only before any other test has shown the panel.
    QVERIFY(!panel().Loaded);
    // Both reset LEDs are lit, yet the opening pair starts at step 41 and not at 0 or 100 as a
    // later choice would.
    QVERIFY(panel().ResetMBut().Value && panel().ResetDBut().Value);
    PF::OrganizeEdit(ContentViews::kMorpher);
    QVERIFY(panel().Loaded && panel().isVisible());
    QVERIFY(sent().empty()); // only after the rest
    // Indices count from zero and labels from one: bank 4, program 50 reads "F5 P 51", and row 93
    // of the other list reads "P 94".
    const QString a = QString::fromStdString(DM::P3_PROG[4][50]->trimName());
    QCOMPARE(panel().mLabelT().text(), "F5 P 51  " + a);
    QCOMPARE(panel().mLabelM().text(), QString(" to -> "));
    QVERIFY(panel().mLabelB().text().startsWith("F5 P 94  "));
    QCOMPARE(panel().SCR_GetCaption(), QString("41 %"));
    QCOMPARE(panel().PrGA().BN[0], std::int64_t(4));
    QCOMPARE(panel().PrGB().Row, std::int64_t(93));
    ExpectOneSendOf(41);
    // Sources after opening: no "From Kids" here.
    QCOMPARE(panel().BUT_A(0)->Caption, QString("U-1"));
    QCOMPARE(panel().BUT_B(7)->Caption, QString("F-8"));
    QCOMPARE(panel().BUT_B(11)->Caption, QString("By Category"));
    QVERIFY(!panel().BUT_A(12) && !panel().BUT_B(12));
    QCOMPARE(panel().BUT_A(11)->geometry(), QRect(53, 216, 83, 18));
    QCOMPARE(panel().BUT_B(11)->geometry(), QRect(450, 217, 82, 18));
    // Showing again neither prepares again nor sends.
    PF::OrganizeEdit(ContentViews::kVoice);
    PF::OrganizeEdit(ContentViews::kMorpher);
    QCOMPARE(panel().PrGB().Row, std::int64_t(93));
    QVERIFY(!panel().TimerMF().running());
  }

  void aFastDragSendsOneDumpWhereItRestsWhileTheGraphFollows() {
    PF::OrganizeEdit(ContentViews::kMorpher);
    LscrollClass &scr = panel().SCR();
    scr.SetPosition(20);
    ExpectOneSendOf(20);
    const QImage at20 = Graph();
    // No event loop runs during these forty moves, so the timer cannot fire between them and
    // nothing may have been sent by the end.
    for (int v = 21; v <= 60; ++v) scr.SetPosition(v);
    QVERIFY(Graph() != at20); // drawn at once, without an event loop
    QVERIFY(sent().empty());
    ExpectOneSendOf(60);
    // There and back within the pause: the step it came back to.
    scr.SetPosition(40);
    ExpectOneSendOf(40);
    // Step 40 was the last one sent, and it must still go out again after the detour to 41.
    scr.SetPosition(41);
    scr.SetPosition(40);
    ExpectOneSendOf(40);
  }

  void theResetLedsChooseTheStartingStep() {
    PF::OrganizeEdit(ContentViews::kMorpher);
    panel().ResetMBut().Value = true;
    panel().ResetDBut().Value = true;
    // With both LEDs lit, a choice in the first list starts at step 0, its own end, and one in the
    // second list at step 100.
    Pick(panel().PrGA(), 10);
    QCOMPARE(panel().SCR().Value, std::int64_t(0));
    ExpectOneSendOf(0);
    Pick(panel().PrGB(), 20);
    QCOMPARE(panel().SCR().Value, std::int64_t(100));
    ExpectOneSendOf(100);
    // LEDs off: the slider keeps its step, sent again from the new pair.
    panel().ResetMBut().Value = false;
    panel().ResetDBut().Value = false;
    panel().SCR().SetPosition(30);
    ExpectOneSendOf(30);
    // Taken before the new choice, to prove that step 30 is computed anew although the slider does
    // not move.
    const Bytes before = MorpherModule::Morphers[30]->GetData();
    Pick(panel().PrGA(), 11);
    QCOMPARE(panel().SCR().Value, std::int64_t(30));
    QVERIFY(MorpherModule::Morphers[30]->GetData() != before);
    ExpectOneSendOf(30);
    QVERIFY(panel().mLabelT().text().startsWith("F5 P 12  "));
    // Lit again because the next test expects a choice in the second list to jump to step 100.
    panel().ResetMBut().Value = true;
    panel().ResetDBut().Value = true;
  }

  void aSourceFillChoosesNothing() {
    PF::OrganizeEdit(ContentViews::kMorpher);
    const QString labels = panel().mLabelT().text() + panel().mLabelB().text();
    const std::int64_t step = panel().SCR().Value;
    // Filling a list from another source leaves it without a choice, shown as row -1, so there is
    // no pair to morph until a row is picked.
    panel().BUT_B(1)->Changed();
    QCOMPARE(panel().PrGB().Rows, std::int64_t(128));
    QCOMPARE(panel().PrGB().Row, std::int64_t(-1));
    QCOMPARE(panel().PrGB().GetCaption(99, 0), QString("U2 P 100"));
    Pick(panel().PrGA(), 3); // the other side has no choice: nothing but the highlight
    QCOMPARE(panel().mLabelT().text() + panel().mLabelB().text(), labels);
    QCOMPARE(panel().SCR().Value, step);
    QVERIFY(!panel().TimerMF().running());
    QVERIFY(sent().empty());
    // Now both sides have a choice: the labels, the slider and the send all follow from this one
    // pick.
    Pick(panel().PrGB(), 5);
    QVERIFY(panel().mLabelB().text().startsWith("U2 P 06  "));
    ExpectOneSendOf(100);
  }

  void anExclusionChangeMorphsAgainAndReSends() {
    PF::OrganizeEdit(ContentViews::kMorpher);
    GenFilters_cont &f = panel().GFT();
    GeneratParClass &gen = panel().GEN_OBJ;
    // Put out before the pick; the slider is then set to 50 within the same pause, so pick and
    // move together give one dump.
    panel().ResetDBut().Value = false;
    Pick(panel().PrGB(), 90);
    panel().SCR().SetPosition(50);
    ExpectOneSendOf(50);
    LedCheckClass &osc1 = *f.EXCLF(2);
    QCOMPARE(osc1.GroupType, std::int64_t(220));
    QTest::mouseClick(&osc1, Qt::LeftButton, {}, QPoint(5, 6));
    // The slider has not moved; the exclusion alone has started the pause before a send.
    QVERIFY(panel().TimerMF().running());
    ExpectOneSendOf(50);
    // The excluded group keeps program A's bytes in every step.
    const Bytes a = DM::P3_PROG[std::size_t(panel().PrGA().BN[std::size_t(panel().PrGA().Row)])]
                               [std::size_t(panel().PrGA().PR[std::size_t(panel().PrGA().Row)])]
                                   ->GetData();
    const Bytes step = MorpherModule::Morphers[50]->GetData();
    // GenPar_Count is the last valid index, not the number of rows, hence the inclusive bound.
    for (std::int64_t i = 0; i <= gen.GenPar_Count; ++i)
      if (gen.GenPar_Group[std::size_t(i)] == 220) {
        // Translates the parameter row into its byte position in the program data; the two
        // numberings are separate.
        const auto at = std::size_t(gen.GenPar_Inx[std::size_t(i)]);
        QCOMPARE(step[at], a[at]);
      }
    // A click on a row's name takes effect the same way.
    f.PPGrid_CellClick(0, 2);
    ExpectOneSendOf(50);
    f.ResetBut().Changed();
    ExpectOneSendOf(50);
    panel().ResetDBut().Value = true;
  }

  void sizeRoutineFollowsTheHeight() {
    MorpherCont &p = panel();
    const QRect shown = p.geometry();
    // The lists lose 256 pixels and the exclusion grid 67: a height of 600 gives 344 and 533.
    p.setBounds(22, 100, 980, 600);
    QCOMPARE(p.PrGA().height(), 344);
    QCOMPARE(p.PrGB().height(), 344);
    QCOMPARE(p.GFT().height(), 600);
    QCOMPARE(p.GFT().PPGrid().height(), 533);
    // At 265 the lists would be 9 pixels high, so the routine leaves every size as it was. One
    // pixel more gives them 10 and is accepted.
    p.setBounds(22, 100, 980, 265);
    QCOMPARE(p.PrGA().height(), 344);
    QCOMPARE(p.GFT().height(), 600);
    p.setBounds(22, 100, 980, 266);
    QCOMPARE(p.PrGA().height(), 10);
    QCOMPARE(p.GFT().height(), 266);
    QCOMPARE(p.GFT().geometry().topLeft(), QPoint(629, 0));
    p.setBounds(shown.x(), shown.y(), shown.width(), shown.height());
  }

  void theBackgroundPictureIsBuiltOncePerSize() {
    PF::OrganizeEdit(ContentViews::kMorpher);
    panel().repaint();
    // Qt changes an image's cache key when its pixels are altered, so an equal key after a second
    // repaint means the picture was not drawn again.
    const qint64 key = panel().BUFF().image().cacheKey();
    panel().repaint();
    QCOMPARE(panel().BUFF().image().cacheKey(), key);
    const QRect shown = panel().geometry();
    panel().setBounds(shown.x(), shown.y(), shown.width(), shown.height() - 20);
    panel().repaint();
    QCOMPARE(panel().gHeight(), shown.height() - 20);
    QCOMPARE(panel().BUFF().Height(), shown.height() - 20);
    // The double frame around the graph.
    QCOMPARE(panel().BUFF().image().pixel(6, 70) & 0xFFFFFFu, 0x606060u);
    // The mask removes the alpha byte, leaving only the colour to compare.
    QCOMPARE(panel().BUFF().image().pixel(620, 70) & 0xFFFFFFu, 0x606060u);
    QCOMPARE(panel().BUFF().image().pixel(8, 70) & 0xFFFFFFu, 0x606060u);
    panel().setBounds(shown.x(), shown.y(), shown.width(), shown.height());
  }

  void everyKeyIsConsumed() {
    // The shortcut hook has refused the key, and the panel still reports it as handled.
    QVERIFY(panel().Event_KeyDown(QStringLiteral("q")));
    QVERIFY(panel().Event_KeyDown(QStringLiteral("F13")));
    QCOMPARE(keys, (QStringList{"q false", "F13 false"}));
  }

  void settingsAreWrittenAtQuit() {
    PF::OrganizeEdit(ContentViews::kMorpher);
    // Row 3 of the grid is byte 3 of the settings file, which is read back below.
    panel().GFT().PPGrid().item(3, 1)->setCheckState(Qt::Checked);
    QVERIFY(App::hooks().PreSave_Morpher.save && App::hooks().PreSave_Morpher.save());
    QFile f(QString::fromStdString(App::path_Preferences()) + QStringLiteral("soundMorph.prfn"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(int(f.readAll()[3]), 1);
    // Clears the tick again and waits out the send it causes, so the next test does not start with
    // a running timer.
    panel().GFT().ResetBut().Changed();
    QTRY_VERIFY_WITH_TIMEOUT(!panel().TimerMF().running(), 3000);
  }

  // Resizing the main window lays the panel out again: the program lists end
  // 10 pixels above the panel's foot, the exclusion panel takes its height.
  // Lower than the pad's foot (607), the panel keeps that height and scrolls.
  void listsAndExclusionGridFollowTheMainWindow() {
    PF::OrganizeEdit(ContentViews::kMorpher);
    const QSize was = w->size();
    const int before = panel().height();
    // The part of the window's height outside the content area. Adding it to 707 makes the content
    // exactly 707 high, which leaves 607 below the top 100 pixels: the lowest height that does not
    // scroll.
    const int menu = w->height() - w->content()->height();
    for (int h : {600, 900, 707 + menu, 800}) {
      w->resize(1074, h);
      QCoreApplication::processEvents();
      const bool scrolls = w->content()->height() - 100 < 607;
      QTRY_COMPARE(w->ContentScrollY().isVisible(), scrolls);
      QTRY_COMPARE(panel().height(), scrolls ? 607 : w->content()->height() - 100);
      const int ph = panel().height();
      // The lists start at 246 and stop 10 above the foot, hence 256 less than the panel: 351 at a
      // panel height of 607.
      QCOMPARE(panel().PrGA().geometry(), QRect(10, 246, 210, ph - 256));
      QCOMPARE(panel().PrGB().geometry(), QRect(407, 246, 210, ph - 256));
      QCOMPARE(panel().GFT().height(), ph);
      QCOMPARE(panel().GFT().PPGrid().height(), ph - 67);
    }
    w->resize(was);
    QTRY_COMPARE(panel().height(), before);
  }

  void looksRight() {
    PF::OrganizeEdit(ContentViews::kMorpher);
    const QImage shot = sim::Shot(panel(), QStringLiteral("morpher.png"));
    QCOMPARE(shot.size(), panel().size());
    const int ph = panel().height();
    // Both program lists' frames reach 10 pixels above the panel's foot, as
    // does the exclusion grid's; the panel's background below them.
    for (QvmGridCont *list : {&panel().PrGA(), &panel().PrGB()})
      QVERIFY(test::FramedFromTo(shot, list->x() + 90, list->y(), ph - 11, 6));
    GenFilters_cont &f = panel().GFT();
    QVERIFY(test::FramedFromTo(shot, f.x() + f.PPGrid().x() + 150, f.PPGrid().y(), ph - 11, 6));
    QVERIFY(test::HasLightText(shot, QRect(f.x() + 6, 26, 150, 12))); // "Exclude Program Parameters:"
  }
};

// The application object and the fonts have to exist before the test builds its window. The exit
// code is the number of failed tests.
int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  InitFonts();
  MorpherContTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "MorpherCont_test.moc"
