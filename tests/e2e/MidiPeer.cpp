// The other end of the MIDI end-to-end tests: a separate JACK client with a
// virtual input port "in" and a virtual output port "out", as an instrument
// shows them. It records every message it receives and, on request, sends
// dumps and NRPN changes back. Commands on standard input, one per line:
//   REPORT            -> "REPORT messages=N bytes=B hash=H dumps=D odd=O"
//   CLEAR             forgets what was received
//   SEND count gap_ms sends `count` dumps, each followed by an NRPN change
//   QUIT
#include "MidiPeerData.h"

#include <rtmidi/RtMidi.h>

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

void OnMessage(double, std::vector<unsigned char> *message, void *) {
  std::lock_guard<std::mutex> lock(mutex);
  received.push_back(*message);
}

} // namespace

int main(int argc, char **argv) {
  const std::string name = argc > 1 ? argv[1] : "midi-peer";
  try {
    RtMidiIn in(RtMidi::UNIX_JACK, name);
    RtMidiOut out(RtMidi::UNIX_JACK, name + " out");
    in.ignoreTypes(false, false, false);
    in.setCallback(&OnMessage);
    in.openVirtualPort("in");
    out.openVirtualPort("out");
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
        std::cout << "REPORT " << s.Text() << std::endl;
      } else if (command == "CLEAR") {
        std::lock_guard<std::mutex> lock(mutex);
        received.clear();
        std::cout << "CLEARED" << std::endl;
      } else if (command == "SEND") {
        int count = 0, gap = 0;
        words >> count >> gap;
        for (int i = 0; i < count; ++i) {
          for (const auto &m : e2e::DumpWithNrpn(i)) {
            std::vector<unsigned char> bytes(m.begin(), m.end());
            out.sendMessage(&bytes);
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        }
        std::cout << "SENT" << std::endl;
      } else if (command == "QUIT") {
        break;
      }
    }
  } catch (const RtMidiError &e) {
    std::cout << "FAILED " << e.getMessage() << std::endl;
    return 1;
  }
  return 0;
}
