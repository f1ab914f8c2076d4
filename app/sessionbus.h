// Keeps the program from starting a D-Bus session bus of its own.
#pragma once

namespace lirenza {

// Without a session bus in the environment, libdbus answers the first session-bus connection
// (the accessibility bridge's) by running dbus-launch, which writes into the home folder and
// leaves dbus-launch and dbus-daemon running after the program has gone. Where no bus is
// there, this points the session bus at an address that fails at once, for the program and the
// programs it opens links with; accessibility then simply has no bus. Call before Qt starts.
void startNoSessionBus();

} // namespace lirenza
