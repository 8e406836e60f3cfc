/*
 * Hears the ALSA sequencer announce ports and clients that come and go, and hands each change to a
 * callback on a thread of its own. Start() has the sequencer handle, the eventfd and the callback
 * in place before the thread begins, because run() reads them without a lock. Stop() wakes the
 * thread through the eventfd and joins it before closing either handle. AlsaAddress() stands apart
 * and only parses a name.
 */
#include "platform/midi/AlsaPortWatch.h"

#ifdef VEZ3_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <vector>

namespace vez3 {

namespace {
bool Digits(const std::string &text) {
  // Refusing empty text keeps "20:" from reaching std::stoi, which would throw.
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
} // namespace

// Only what follows the last space counts: "Synth 1 20:0" gives client 20, port 0. On false both
// outputs are untouched.
bool AlsaAddress(const std::string &rtName, int &client, int &port) {
  const size_t space = rtName.find_last_of(' ');
  if (space == std::string::npos) return false;
  const std::string tail = rtName.substr(space + 1);
  const size_t colon = tail.find(':');
  if (colon == std::string::npos || !Digits(tail.substr(0, colon)) || !Digits(tail.substr(colon + 1))) return false;
  client = std::stoi(tail.substr(0, colon));
  port = std::stoi(tail.substr(colon + 1));
  return true;
}

AlsaPortWatch::~AlsaPortWatch() { Stop(); }

#ifndef VEZ3_HAVE_ALSA
// Built without libasound: nothing is heard.
bool AlsaPortWatch::Start(const std::string &, Changed) { return false; }
void AlsaPortWatch::Stop() {}
void AlsaPortWatch::run() {}
#else
namespace {
snd_seq_t *Seq(void *seq) { return static_cast<snd_seq_t *>(seq); }
} // namespace

bool AlsaPortWatch::Start(const std::string &name, Changed changed) {
  // Assigning to a thread that is still joinable would end the program.
  Stop();
  snd_seq_t *seq = nullptr;
  // Nonblocking, so that run() can drain the events and return to poll() instead of hanging in a
  // read.
  if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) return false;
  snd_seq_set_client_name(seq, name.c_str());
  // Written to by the announce port only; listed nowhere.
  const int port = snd_seq_create_simple_port(seq, "announcements", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
                                              SND_SEQ_PORT_TYPE_APPLICATION);
  if (port < 0 || snd_seq_connect_from(seq, port, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE) < 0) {
    snd_seq_close(seq);
    return false;
  }
  wake_ = ::eventfd(0, EFD_CLOEXEC);
  if (wake_ < 0) {
    snd_seq_close(seq);
    return false;
  }
  seq_ = seq;
  changed_ = std::move(changed);
  thread_ = std::thread([this] { run(); });
  return true;
}

void AlsaPortWatch::Stop() {
  if (thread_.joinable()) {
    const uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
    thread_.join();
  }
  if (seq_) snd_seq_close(Seq(seq_));
  seq_ = nullptr;
  if (wake_ >= 0) ::close(wake_);
  wake_ = -1;
}

void AlsaPortWatch::run() {
  snd_seq_t *seq = Seq(seq_);
  const int count = snd_seq_poll_descriptors_count(seq, POLLIN);
  // Slot 0 is the eventfd; the sequencer's descriptors follow it.
  std::vector<pollfd> fds(static_cast<size_t>(count > 0 ? count : 0) + 1);
  fds[0] = {wake_, POLLIN, 0};
  if (count > 0) snd_seq_poll_descriptors(seq, fds.data() + 1, static_cast<unsigned>(count), POLLIN);
  for (;;) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The eventfd is never read, so a wake written before poll() began still ends the loop.
    if (fds[0].revents) return;
    snd_seq_event_t *event = nullptr;
    // A negative result means the queue is empty or the read failed.
    while (snd_seq_event_input(seq, &event) >= 0 && event) {
      switch (event->type) {
      case SND_SEQ_EVENT_PORT_START: changed_(event->data.addr.client, event->data.addr.port, false); break;
      case SND_SEQ_EVENT_PORT_EXIT: changed_(event->data.addr.client, event->data.addr.port, true); break;
      case SND_SEQ_EVENT_CLIENT_EXIT: changed_(event->data.addr.client, -1, true); break;
      default: break;
      }
      event = nullptr;
    }
  }
}

#endif

} // namespace vez3
