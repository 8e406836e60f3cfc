// The sequence model against the simulated Vez 3 through the private JACK
// server: a run of edits on every lane and page (notes made, moved and
// deleted, velocities, durations, ratchets, parameter tracks of each kind of
// destination, ties at page ends, the length) leaves the synthesizer's edit
// buffer byte for byte equal to the editor's.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/midi/ModuleNew.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "core/sequencer/model/SeqPolyClass.h"

#include <QtTest>

using namespace vez3;
namespace DM = vez3::Declaration_Module;

class SequencerTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;

  Bytes synthEdit() {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    const auto &e = rig.Synth().Synth().EditBuffer;
    return Bytes(e.begin(), e.end());
  }
  // The first offset where the two edit buffers differ, or -1.
  int firstDifference() {
    const Bytes a = DM::EVL_EDIT->GetData(), b = synthEdit();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (a[i] != b[i]) return int(i);
    return a.size() == b.size() ? -1 : int(std::min(a.size(), b.size()));
  }

private slots:
  void initTestCase() {
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    DM::MakeSequenceModel();
    QVERIFY(DM::EVL_SEQ);
    // Both start from the editor's program.
    QVERIFY2(sim::SendEditBuffer(rig), "the edit buffer did not reach the synthesizer");
  }

  void editsOnEveryLaneAndPageReachTheSynthesizerByteForByte() {
    SeqPolyClass &seq = *DM::EVL_SEQ;
    for (int lane = 0; lane < SeqPolyClass::kNoteLanes; ++lane) {
      for (int page = 0; page < SeqPolyClass::kPages; ++page) {
        const int step = page * 16 + 3 + lane;
        seq.Note_xCreate(lane, step, 36 + lane * 12 + page);
        seq.Send_Sequencer_Note(lane, step, 40 + page);    // moved
        seq.Send_Sequencer_Velocity(lane, step, 90 + lane);
        seq.Send_Sequencer_DUR(lane, step, 20 + page);
        if (lane < 2) seq.Send_Sequencer_RAT(lane, step, 2);
        seq.Note_xCreate(lane, step + 1, 60);
        seq.Note_xDelete(lane, step + 1);
        // Ties at the last two steps of the page need the page's second tie byte.
        seq.Send_Sequencer_Tie(lane, page * 16 + 15, 1);
        seq.Send_Sequencer_Tie(lane, page * 16 + 16, 1);
        seq.Send_Sequencer_Tie(lane, page * 16 + 16, 0);
      }
    }
    // Parameter tracks, each kind of destination: below 100 a 16-bit value in
    // two bytes, 100-107 one byte, from 108 a 7-bit value with bit 7 set.
    for (int track = 3; track < 16; ++track) {
      const int destination = track < 8 ? track * 11 : track < 11 ? 100 + track - 8 : 108 + track * 3;
      ModuleNew::SendParamChange(1, SeqPolyClass::kDestination + track, 0, SeqPolyClass::kDestination + track,
                                 destination, true);
      const int top = destination < 100 ? 16384 : destination <= 107 ? 256 : 128;
      for (int page = 0; page < SeqPolyClass::kPages; ++page)
        seq.Send_Sequencer_Track(0, track, page * 16 + track, (track * 1000 + page * 77 + 5) % top);
    }
    seq.Send_Sequencer_Length(48);
    QTRY_VERIFY2_WITH_TIMEOUT(firstDifference() == -1, qPrintable(QString("edit buffers differ from byte %1")
                                                                       .arg(firstDifference())),
                              15000);
  }

  void cleanupTestCase() { Transport::ResetAll(); }
};

QTEST_MAIN(SequencerTest)
#include "Sequencer_test.moc"
