#!/bin/sh
# The window's language over AT-SPI: Lirenza started with the locale variables given alone (no
# LC_ALL, LC_MESSAGES or LANGUAGE of the test's own), its controls' names read as a screen
# reader reads them.
#   language.sh german|english VARIABLE=VALUE...
set -u
here=$(cd "$(dirname "$0")" && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
dbus-run-session -- sh -c '
    here=$1
    language=$2
    shift 2
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null || exit 1
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE "$@" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        "$LIRENZA_BIN/lirenza" &
    pid=$!
    /usr/bin/python3 "$here/language.py" "$language"
    status=$?
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    exit $status
' sh "$here" "$@" >"$log" 2>&1
status=$?
grep -v -e "^dbus-daemon" -e "SpiRegistry daemon" "$log"
exit $status
