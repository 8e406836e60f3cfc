#pragma once
// The JACK client of the MIDI start, opened ahead on a helper thread: a JACK
// server that is slow to take a new client (busy, or stopped) then holds up
// that thread alone, never the event loop. The MIDI start waits on the event
// loop until the helper has returned, and JackMidiClient::Open() takes the
// client it opened (or the reason it did not open).
//
// Plain C++ and libjack, as JackMidiClient.
#include <functional>
#include <string>

#include <jack/types.h>

namespace vez3::JackOpening {

// The JACK client name of a process whose MIDI clients carry `clientName`:
// the process is part of it, so two editors never ask for the same name.
std::string ClientName(const std::string &clientName);

// Begins opening a client of that name on a helper thread; `returned` runs on
// that thread once it has returned (Settled answers true from then on).
// Nothing is begun while an opening is under way or waits to be taken, nor
// where no thread can be made (the client is then opened where it is first
// asked for).
void Begin(const std::string &name, std::function<void()> returned = {});
// Whether no opening is under way: none was begun, or its helper has returned.
bool Settled();

struct Opened {
  bool taken = false; // an opening of that name was there to take
  jack_client_t *client = nullptr;
  jack_status_t status{};
  std::string complaints; // what libjack said while it opened
};
// What the helper opened for `name`, waiting for it while it still runs; an
// opening of another name is closed and nothing is taken.
Opened Take(const std::string &name);

} // namespace vez3::JackOpening
