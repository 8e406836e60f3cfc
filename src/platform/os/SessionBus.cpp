#include "platform/os/SessionBus.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vez3 {

namespace {

constexpr const char *kVariable = "DBUS_SESSION_BUS_ADDRESS";
// An address of no transport the library knows: a contact fails at once.
constexpr const char *kNoBus = "disabled:";

bool reachable = true;
GivenBusAddress given;
std::string givenValue;

// The address without its entries that start a program; entries are tried
// in order, separated by ';'.
std::string WithoutStarters(const std::string &address) {
  std::string kept;
  std::size_t from = 0;
  while (from <= address.size()) {
    std::size_t end = address.find(';', from);
    if (end == std::string::npos) end = address.size();
    const std::string entry = address.substr(from, end - from);
    const std::string transport = entry.substr(0, entry.find(':'));
    if (!entry.empty() && transport != "autolaunch" && transport != "unixexec")
      kept += (kept.empty() ? "" : ";") + entry;
    from = end + 1;
  }
  return kept;
}

// The user's bus where the library looks for it without an address: a
// socket of this user's at $XDG_RUNTIME_DIR/bus.
bool UserBusThere() {
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat st {};
  const std::string path = std::string(runtime) + "/bus";
  return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

} // namespace

void StartNoSessionBus() {
  const char *address = std::getenv(kVariable);
  given.set = address != nullptr;
  givenValue = address ? address : "";
  given.value = givenValue.c_str();
  const std::string kept = WithoutStarters(givenValue);
  if (kept == givenValue && !kept.empty()) return;
  if (kept.empty() && givenValue.empty() && UserBusThere()) return;
  given.changed = true;
  reachable = !kept.empty();
  ::setenv(kVariable, kept.empty() ? kNoBus : kept.c_str(), 1);
}

bool SessionBusReachable() { return reachable; }

GivenBusAddress SessionBusAddressAsGiven() { return given; }

} // namespace vez3
