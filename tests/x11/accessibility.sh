#!/bin/sh
# The accessibility tree over AT-SPI: a session bus of the test's own, the accessibility bus
# started on it, Lirenza with its bridge on, and the walk in accessibility.py.
set -u
here=$(cd "$(dirname "$0")" && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null || exit 1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$LIRENZA_BIN/lirenza" &
    pid=$!
    /usr/bin/python3 "$1/accessibility.py"
    status=$?
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    exit $status
' sh "$here" >"$log" 2>&1
status=$?
grep -v -e "^dbus-daemon" -e "SpiRegistry daemon" "$log"
exit $status
