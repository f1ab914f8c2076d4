#!/bin/sh
# The window's language over AT-SPI: Lirenza started with the locale LANG alone, as a user's
# session sets it, and its controls' names read as a screen reader reads them.
#   language.sh LANG german|english
set -u
here=$(cd "$(dirname "$0")" && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null || exit 1
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$2" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        "$LIRENZA_BIN/lirenza" &
    pid=$!
    /usr/bin/python3 "$1/language.py" "$3"
    status=$?
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    exit $status
' sh "$here" "$1" "$2" >"$log" 2>&1
status=$?
grep -v -e "^dbus-daemon" -e "SpiRegistry daemon" "$log"
exit $status
