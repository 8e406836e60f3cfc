#pragma once
#include "platform/midi/MidiSystem.h"
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vez3 {

// How fast messages follow each other on the way out. After a message of n
// bytes the next one waits n / BytesPerSecond, and at least MinGapMs after a
// message longer than LongMessage bytes, so that the receiving buffers of the
// ALSA sequencer and of JACK have emptied before the next dump arrives.
struct MidiPacing {
  double BytesPerSecond = 48000.0; // 0: no byte budget
  int MinGapMs = 20;
  size_t LongMessage = 256;
};

// The MIDI layer: the one MIDI system in use, the one ordered output queue
// and the input hub that brings received messages to the event loop.
//
// Output: everything sent enters one queue, in order. Blocks handed over are
// joined into whole messages (system-exclusive slices into one F0...F7
// message) and leave paced on the layer's own thread, so a blocking wait on
// the event loop never holds them up.
//
// Input: the system's threads only copy received bytes into a queue; a queued
// call drains it on the event loop, checks that every message is whole and
// hands it to the input it was received for. Input is never dispatched
// re-entrantly: a nested event loop inside a handler delivers nothing until
// the handler returns.
namespace MidiLayer {

// The system in use; created over RtMidi on first use unless one was installed.
MidiSystem &System();
// Replaces the system (tests install a recording one). Stops the previous one.
void Install(std::unique_ptr<MidiSystem> system);
// Stops the system, empties the queues and forgets the installed system.
void Shutdown();

// The name our MIDI clients carry (default "Vez 3 Editor").
void SetClientName(const std::string &name);
std::string ClientName();
// Starts the system (again, when it ran). False when no MIDI system answered;
// the system's Problems() says why.
bool StartSystem();
// Starts the system unless it runs.
bool EnsureStarted();
// Lists the ports now and remembers the lists; Listed...() give the last ones.
std::vector<MidiPortInfo> ListDestinations();
std::vector<MidiPortInfo> ListSources();
std::vector<MidiPortInfo> ListedDestinations();
std::vector<MidiPortInfo> ListedSources();

// ---- output ----
// Hands over bytes for a destination; they join the output queue in order.
void Submit(uint32_t destination, const uint8_t *data, size_t n);
inline void Submit(uint32_t destination, const MidiBytes &bytes) { Submit(destination, bytes.data(), bytes.size()); }
// Opens the way to a destination ahead of the first send, or closes it after
// the messages queued so far have left.
void PrepareOutput(uint32_t destination);
void ReleaseOutput(uint32_t destination);
// Why the way to the destination did not open the last time it was opened
// ahead of sending; "" once it opened (a later send opens it again) or was
// released.
std::string OpenFailure(uint32_t destination);
// Messages waiting to leave (a system-exclusive message still missing its F7
// is not counted).
size_t PendingOutput();
// Cycles the MIDI server reported late so far (JACK's xruns).
uint64_t LostCycles();
// Cycles the MIDI server ran without our client so far.
uint64_t SkippedCycles();
// The mark of the last message handed over for sending (0 before any).
uint64_t OutputMark();
// Whether the message of that mark has left this process. False while it is
// still on its way, and for good when the output went away first.
bool OutputLeft(uint64_t mark);
// Waits (without running the event loop) until every queued message left
// this process.
bool WaitUntilSent(std::chrono::milliseconds timeout);
void SetPacing(const MidiPacing &pacing);
MidiPacing Pacing();

// ---- input ----
// Registers an input; `deliver` receives each whole message on the event loop.
int AddSink(std::function<void(const MidiBytes &)> deliver);
void RemoveSink(int sink);
// Delivers what is queued now (tests; normally the queued call does it).
void DeliverPending();

// ---- hooks (all called on the event loop) ----
// A send failed, received data was incomplete or the MIDI system lost its
// server; the text says what happened.
void SetProblemHook(std::function<void(const std::string &)> hook);
// A MIDI system's own report (from any thread): handed to the problem hook on
// the event loop.
void Report(const std::string &text);
// Ports of other clients came or went, or their connections with ours
// changed (a device unplugged, a JACK bridge or client ended or came back):
// called once the changes settled, a quarter of a second after the first of
// them, however many came meanwhile. Only a system that can tell calls it
// (JACK does, at once, from its own notifications: nothing is polled).
void SetPortsHook(std::function<void()> hook);

// Counters for diagnostics and tests.
struct Counters {
  uint64_t MessagesSent = 0;
  uint64_t BytesSent = 0;
  uint64_t SendFailures = 0;
  uint64_t OutputDiscarded = 0;   // incomplete messages handed over for sending
  uint64_t MessagesReceived = 0;
  uint64_t InputIncomplete = 0;   // received pieces that did not form a whole message
  uint64_t OutputLost = 0;        // taken by the MIDI system, then never sent
  uint64_t InputLost = 0;         // received, but found no room on the way in
};
Counters GetCounters();

} // namespace MidiLayer
} // namespace vez3
