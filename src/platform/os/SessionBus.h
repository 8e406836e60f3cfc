#pragma once

namespace vez3 {

// The desktop's session bus as the D-Bus library reaches it. Where the
// environment names no bus address, the library looks for the user's bus
// ($XDG_RUNTIME_DIR/bus) and, where there is none, starts one: it forks and
// runs dbus-launch from the thread of its first contact, which is the
// toolkit's own D-Bus thread whoever asks (the menu bar looking for a global
// menu, the accessibility bridge). A fork while other threads allocate can
// leave the child waiting for good on a lock no thread of it will ever free,
// and the thread that reads from it with it.
//
// So the library never starts a program here: where the address names none
// but ways to start one (autolaunch:, unixexec:), or there is no address and
// no user's bus, the editor names an address that reaches none
// ("disabled:"), every contact fails at once and the editor runs without the
// bus, its menus in its windows. Call it first in main, before any thread
// starts: the environment is changed only then.
void StartNoSessionBus();

// False when StartNoSessionBus found no bus to reach.
bool SessionBusReachable();

// The address as the user's environment had it, for the programs the editor
// starts (they may start a bus of their own): `set` false when it had none.
// `changed` false when the editor left the environment as it was.
struct GivenBusAddress {
  bool changed = false;
  bool set = false;
  const char *value = "";
};
GivenBusAddress SessionBusAddressAsGiven();

} // namespace vez3
