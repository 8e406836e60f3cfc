// The sequencer window's note grid against the simulated Vez 3 through the
// private JACK server: notes made from the grid's menu, moved by dragging and
// lengthened across a page end leave the synthesizer's edit buffer byte for
// byte the editor's; with "Play Notes" on, the moved note is heard there; a
// destination picked in a track header reaches it and its edit buffer is asked
// for again; "RECV." brings its program into the open window.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/midi/Call.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "core/model/UndoClass.h"
#include "core/params/MenuTree.h"
#include "core/sequencer/controls/PolySeqClass.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditXServices.h"
#include "ui/sequencer/controls/SqS_Surface_Control.h"
#include "ui/sequencer/controls/TrackTypeClass.h"
#include "ui/sequencer/window/SeqTrackCont.h"
#include "core/midi/MidiServices.h"
#include "ui/sequencer/window/SeqEditCon.h"
#include "ui/sequencer/window/SeqGP.h"

#include <QtTest>

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

class SequencerWindowTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  EditXWindow *w = nullptr;

  SqS_Surface_Control &grid() { return SeqGP().SeqPE().SqS_Surf(); }
  QPoint cell(int step, int note, int dx = 10, int dy = 5) {
    SqS_Surface_Control &g = grid();
    return {(step - g.pLeft) * 30 + dx, (127 - note - g.pTop) * 10 + dy};
  }
  void drag(QPoint p) {
    QMouseEvent e(QEvent::MouseMove, p, grid().mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&grid(), &e);
  }
  int firstDifference() {
    const sim::Program p = rig.SynthEdit();
    const Bytes a = DM::EVL_EDIT->GetData(), b(p.begin(), p.end());
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (a[i] != b[i]) return int(i);
    return a.size() == b.size() ? -1 : 0;
  }


private slots:
  void initTestCase() {
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    if (!newUpdateModule::UNDO_PARAM) {
      newUpdateModule::UNDO_PARAM = std::make_unique<UndoClass>();
      newUpdateModule::UNDO_PARAM->Constructor();
    }
    if (!DM::EVL_SEQ) DM::MakeSequenceModel();
    RegisterSequencerWindow();
    for (int o = SeqPolyClass::kPageBase; o < 4093; ++o) DM::EVL_EDIT->SetByte(o, 0); // an empty sequence
    DM::EVL_EDIT->SetByte(430, 1); // extended sequence: past the first page
    DM::EVL_EDIT->SetByte(SeqPolyClass::kLength, 64);
    QVERIFY2(sim::SendEditBuffer(rig), "the edit buffer did not reach the synthesizer");
    DM::SetMenuPresenter([](const MenuNode &, const PopupPlace &) { return 100; }); // "Create note ..."
    Call(editXServices().SeqGP_ShowMe, 0);
    QVERIFY(SeqGP_Exists());
    DM::EVL_SEQ->ReloadFlags();
    SeqGP().Sequencer_SetValue_All();
    grid().SetPosition(0, 127 - 65, true);
  }

  void gridEditsLeaveTheSynthesizersSequenceEqualToTheEditors() {
    // Three notes made from the right-click menu.
    for (int step : {2, 9, 13}) QTest::mousePress(&grid(), Qt::RightButton, {}, cell(step, 60));
    for (int step : {2, 9, 13}) QVERIFY(DM::EVL_SEQ->is_Note(0, step));
    // One moved up two semitones by dragging, heard with "Play Notes" on.
    SeqX_Module::SEQ_EDIT.PlayNotes_Enabled = true;
    const int before = DM::EVL_EDIT->Byte(SeqPolyClass::offset_NOTE(0, 9)) % 128;
    QTest::mousePress(&grid(), Qt::LeftButton, {}, cell(9, 60));
    drag(cell(9, 61));
    drag(cell(9, 62));
    QTest::mouseRelease(&grid(), Qt::LeftButton, {}, cell(9, 62));
    const int moved = DM::EVL_EDIT->Byte(SeqPolyClass::offset_NOTE(0, 9)) % 128;
    QCOMPARE(moved, 62);
    QCOMPARE(before, 60);
    // The last one's end dragged across the end of the first page.
    QTest::mousePress(&grid(), Qt::RightButton, {}, cell(13, 60, 25));
    QCOMPARE(grid().Drag_Type, 5); // an end move, not the menu
    drag(cell(16, 60));
    drag(cell(18, 60));
    QTest::mouseRelease(&grid(), Qt::LeftButton, {}, cell(18, 60));
    for (int step = 14; step <= 18; ++step) QVERIFY(DM::EVL_SEQ->is_Tie(0, step));
    QTRY_VERIFY2_WITH_TIMEOUT(firstDifference() == -1,
                              qPrintable(QString("edit buffers differ from byte %1").arg(firstDifference())), 10000);
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    bool heard = false;
    for (const sim::Message &m : rig.Synth().Synth().ChannelLog) heard = heard || ((m[0] & 0xF0) == 0x90 && m[1] == moved);
    QVERIFY2(heard, "the moved note was not heard on the synthesizer");
  }

  // A destination picked in a track header reaches the synthesizer, and its
  // edit buffer is asked for again.
  void aPickedDestinationReachesTheSynthesizer() {
    midiServices().Menu_Parameter = [](int list) { return list == 77 ? 40 : -2; }; // "LFO 1 Freq"
    const int requests = rig.EditBufferRequests();
    TrackTypeClass &header = SeqGP().STC().TrkTyp(5);
    QTest::mousePress(&header, Qt::RightButton, {}, QPoint(30, 10));
    midiServices().Menu_Parameter = nullptr;
    QCOMPARE(int(DM::EVL_EDIT->Byte(SeqPolyClass::kDestination + 5)), 40);
    QTRY_COMPARE_WITH_TIMEOUT(int(rig.SynthEdit()[SeqPolyClass::kDestination + 5]), 40, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(rig.EditBufferRequests(), requests + 1, 5000);
  }

  // "RECV." brings the synthesizer's program into the open window.
  void receiveShowsTheSynthesizersProgramInTheOpenWindow() {
    sim::Program there = sim::SimVez3::Named(820, "Sequence There");
    for (int o = SeqPolyClass::kPageBase; o < 4093; ++o) there[static_cast<size_t>(o)] = 0;
    there[static_cast<size_t>(SeqPolyClass::offset_NOTE(0, 5))] = 67;
    there[static_cast<size_t>(SeqPolyClass::Offset_VEL(0, 5))] = 100;
    {
      std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
      rig.Synth().Synth().EditBuffer = there;
    }
    QVERIFY(!DM::EVL_SEQ->is_Note(0, 5) || DM::EVL_EDIT->Byte(SeqPolyClass::offset_NOTE(0, 5)) != 67);
    QTest::mouseClick(&SeqGP().SeqPE().ButRec(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY_WITH_TIMEOUT(DM::EVL_EDIT->GetData() == Bytes(there.begin(), there.end()), 5000);
    QVERIFY(SeqGP_Exists() && SeqGP().isVisible());
    QVERIFY(DM::EVL_SEQ->is_Note(0, 5));
  }

  void cleanupTestCase() {
    DM::SetMenuPresenter(nullptr);
    if (SeqGP_Exists()) SeqGP().close();
    Transport::ResetAll();
  }
};

QTEST_MAIN(SequencerWindowTest)
#include "SequencerWindow_test.moc"
