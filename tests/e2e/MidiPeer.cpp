// The other end of the MIDI end-to-end tests: a separate JACK client with an
// input port "in" and an output port "out", as an instrument shows them. It
// records every message it receives and, on request, sends dumps and NRPN
// changes back. Commands on standard input, one per line:
//   REPORT            -> "REPORT messages=N bytes=B hash=H dumps=D odd=O"
//   CLEAR             forgets what was received
//   SEND count gap_ms sends `count` dumps, each followed by an NRPN change
//   QUIT
#include "MidiPeerData.h"
#include "platform/midi/JackMidiClient.h"

#include <chrono>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::mutex mutex;
std::vector<std::vector<unsigned char>> received;

} // namespace

int main(int argc, char **argv) {
  const std::string name = argc > 1 ? argv[1] : "midi-peer";
  vez3::JackMidiClient jack;
  std::string error;
  if (!jack.Open(name, error)) {
    std::cout << "FAILED " << error << std::endl;
    return 1;
  }
  jack.SetInputHandler([](int, std::vector<uint8_t> bytes) {
    std::lock_guard<std::mutex> lock(mutex);
    received.push_back(std::move(bytes));
  });
  const int in = jack.AddInput("in", error);
  const int out = in < 0 ? -1 : jack.AddOutput("out", error);
  if (out < 0) {
    std::cout << "FAILED " << error << std::endl;
    return 1;
  }
  std::cout << "READY" << std::endl;

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "REPORT") {
      std::lock_guard<std::mutex> lock(mutex);
      e2e::Summary s;
      for (const auto &m : received) s.Add(m);
      const vez3::JackMidiClient::Stats stats = jack.GetStats();
      std::cout << "REPORT " << s.Text() << " lost=" << stats.InputOverruns << std::endl;
    } else if (command == "CLEAR") {
      std::lock_guard<std::mutex> lock(mutex);
      received.clear();
      std::cout << "CLEARED" << std::endl;
    } else if (command == "SEND") {
      int count = 0, gap = 0, refused = 0;
      words >> count >> gap;
      for (int i = 0; i < count; ++i) {
        for (const auto &m : e2e::DumpWithNrpn(i))
          if (!jack.Send(out, m.data(), m.size(), error)) ++refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(gap));
      }
      jack.WaitDelivered(out, std::chrono::seconds(30));
      std::cout << "SENT refused=" << refused << std::endl;
    } else if (command == "QUIT") {
      break;
    }
  }
  jack.Close();
  return 0;
}
