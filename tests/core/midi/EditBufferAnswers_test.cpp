// The synthesizer's edit buffer and the editor's, kept in step: commands held
// while MIDI starts are done as they would be once it has started (a transmit
// after Receive Current Program sends the program received), and the answer
// to a request the editor made itself is not taken over a program the editor
// sent since. A synthesizer of the test's own answers each edit-buffer
// request with what its edit buffer holds when the request reaches it.
#include "core/menus/ModPop.h"
#include "core/midi/EditBufferAnswers.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "TransportFixture.h"

using namespace vez3;
using fixture::Program;
namespace DM = Declaration_Module;

namespace {

const Bytes kRequest = {0xF0, 0x01, 0x31, 0x06, 0xF7};

class EditBufferAnswersTest : public fixture::TransportTest, public fixture::TestClock {
protected:
  P3_program synth = Program(40); // the synthesizer's edit buffer
  int answerMs = 300;             // how long its answer takes; -1: none comes
  std::vector<std::string> events; // requests, transmits and answers, with their times

  void SetUp() override {
    TransportTest::SetUp();
    Install();
    midiServices().Output = [this](const Bytes &slice) {
      sent.push_back(slice);
      // A dump goes out in slices: the message is whole at its F7.
      if (slice.empty() || slice[0] == 0xF0) message_.clear();
      message_.insert(message_.end(), slice.begin(), slice.end());
      if (message_.back() != 0xF7) return true;
      const Bytes b = message_;
      const long long at = Ms();
      if (b == kRequest) {
        events.push_back(std::to_string(at) + " request");
        if (answerMs < 0) return true;
        DM::services().After(answerMs, [this, dump = ZZZZZ::Format_P3_program_Edit(synth)] {
          events.push_back(std::to_string(Ms()) + " answer");
          VOD_MIDI_Module::MIDIExclRec(dump);
        });
      } else if (b.size() == kEditBufferDumpSize && b[3] == kCmdEditBufferDump) {
        events.push_back(std::to_string(at) + " transmit");
        synth.SetData(VOD_Zip::UnPackData(b));
      }
      return true;
    };
  }
  void TearDown() override {
    Uninstall();
    TransportTest::TearDown();
  }
  long long Ms() const { return std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count(); }
  Bytes Shown() const { return DM::EVL_EDIT->GetData(); }

  Time start = now; // of the events' times

private:
  Bytes message_;
};

// Receive Current Program (Ctrl+R) and Transmit Current Program (Ctrl+T)
// given while MIDI starts, the splash's own edit-buffer request waiting:
// each case ends with the synthesizer and the editor holding one program.
TEST_F(EditBufferAnswersTest, CommandsHeldWhileMidiStartsKeepTheTwoEditBuffersInStep) {
  const Bytes editors = Program(3).GetData(), synths = Program(40).GetData();
  struct Case {
    const char *what;
    bool receive, transmit;
    int answerMs;
    std::vector<std::string> events;
    Bytes both; // what the synthesizer and the editor hold at the end
  };
  const std::vector<Case> cases = {
      {"Ctrl+R: asked for once, shown", true, false, 300, {"0 request", "300 answer"}, synths},
      {"Ctrl+T: the splash's answer, older than the program sent, is not taken", false, true, 300,
       {"0 request", "0 transmit", "300 answer"}, editors},
      {"Ctrl+R, Ctrl+T: the program received is transmitted", true, true, 300,
       {"0 request", "300 answer", "300 transmit"}, synths},
      {"Ctrl+R, Ctrl+T, no answer: the transmit waits for the request's time", true, true, -1,
       {"0 request", "2500 transmit"}, editors},
      {"Ctrl+T, no answer", false, true, -1, {"0 request", "0 transmit"}, editors},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EditBufferAnswers::Reset();
    DM::EVL_EDIT->SetData(editors);
    synth = Program(40);
    answerMs = c.answerMs;
    events.clear();
    start = now;
    Module_MIDI::BeginStart();
    // The splash closed: the editor asks for the synthesizer's edit buffer.
    VOD_MIDI_Module::Dump_Request(6, 0, 0, VOD_MIDI_Module::Asker::Editor);
    if (c.receive) ModPop::EditorsListMenu("Receive");
    if (c.transmit) ModPop::EditorsListMenu("Send");
    EXPECT_TRUE(events.empty());
    Module_MIDI::StartOver(false);
    Pass(10000);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(Shown(), c.both);
    EXPECT_EQ(synth.GetData(), c.both);
    EXPECT_TRUE(on_line_module::ON_LINE || c.answerMs < 0);
  }
}

// Outside the start: the answers come in the order asked for. One to a
// request the editor made itself (the main window's activation) that comes
// after a program the editor sent is left out; one to the user's request is
// taken whatever went out since; and a request whose answer never came
// leaves the line once the synthesizer had its time.
TEST_F(EditBufferAnswersTest, AnAnswerToTheEditorsOwnRequestIsNotTakenOverAProgramSentSince) {
  const Bytes sent = Program(5).GetData();
  const auto own = [] { VOD_MIDI_Module::Dump_Request(6, 0, 0, VOD_MIDI_Module::Asker::Editor); };
  const auto transmit = [sent] {
    DM::EVL_EDIT->SetData(sent);
    ModPop::EditorsListMenu("Send");
  };
  const Bytes synths = Program(40).GetData();

  own();
  transmit();
  Pass(500);
  EXPECT_EQ(Shown(), sent) << "the activation's answer, older than the transmit";

  synth = Program(40);
  own();
  Pass(500);
  EXPECT_EQ(Shown(), synths) << "nothing sent since: taken";

  DM::EVL_EDIT->SetData(sent);
  own();
  transmit();
  synth = Program(41);
  ModPop::EditorsListMenu("Receive");
  Pass(500);
  EXPECT_EQ(Shown(), Program(41).GetData()) << "the first answer left out, the user's taken";

  answerMs = -1;
  own();
  transmit();
  Pass(SlotAnswers::kAwaitedMs);
  synth = Program(42); // chosen on the instrument meanwhile
  answerMs = 300;
  own();
  Pass(500);
  EXPECT_EQ(Shown(), Program(42).GetData()) << "a lost answer's request is not waited for for ever";
}

} // namespace
