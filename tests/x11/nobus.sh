#!/bin/sh
# Started from a bare environment without a session bus (a plain X session, ssh -X, a kiosk),
# the program starts none: its home stays empty, no dbus-launch or dbus-daemon of its run is left
# behind, and no bus service folder appears in the runtime folder Qt falls back to.
set -u
. "$(dirname "$0")/lib.sh"

home="$WORK/home"
mkdir -p "$home"
fallback_runtime="/tmp/runtime-$(id -un)"
services_before=$(ls -d "$fallback_runtime/dbus-1" 2>/dev/null)

# Processes of this run: they carry its home in their environment.
bus_processes() {
    for pid in $(pgrep -x dbus-launch) $(pgrep -x dbus-daemon); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "HOME=$home"; then
            ps -o pid=,args= -p "$pid"
        fi
    done
}

start_lirenza -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$home"
# Let the accessibility bridge and the theme reach for a bus, then quit as a user does.
sleep 1
close_lirenza
sleep 0.5

written=$(find "$home" -mindepth 1)
[ -z "$written" ] || fail "files written into the home folder: $written"
left=$(bus_processes)
[ -z "$left" ] || fail "bus processes left running: $left"
services_after=$(ls -d "$fallback_runtime/dbus-1" 2>/dev/null)
[ "$services_before" = "$services_after" ] || fail "a bus service folder appeared: $services_after"
echo "no session bus started, nothing written"
