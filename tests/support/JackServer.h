#pragma once
// The end-to-end fixture's JACK server, for the tests that end it or start it
// again themselves (tests/e2e/jack_server.sh; ctest names the script and its
// state folder in VEZ3_JACK_SERVER_SH and VEZ3_JACK_STATE).
#include <QString>
#include <utility>

namespace vez3::sim {

// Runs "jack_server.sh <action> <server> <state>" ("start" or "stop"):
// whether it succeeded, and what it printed. A server started with
// `synchronous` false runs as jackd does by default.
std::pair<bool, QString> JackServer(const char *action, const QString &server, bool synchronous = true);
// The semaphores libjack made for our clients outlive a server that ended
// under them: removed, so a server of the same name starts clean.
void RemoveJackSemaphores(const QString &server);

} // namespace vez3::sim
