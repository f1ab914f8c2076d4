#!/bin/sh
# The program writes nothing: with the home and XDG folders pointing at an empty folder, a run
# through Open (confirmed and cancelled), Paste, Copy and Transpose leaves that folder as it was,
# but for the font cache that the system's font library may keep there.
set -u
. "$(dirname "$0")/lib.sh"

home="$WORK/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
printf 'C  G\nAm  F\n' >"$WORK/song.txt"

start_lirenza HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime"

click_at $OPEN_BUTTON
wait_for_dialog Open shown
xdotool type --delay 10 "$WORK/song.txt"
keys Return
wait_for_dialog Open gone
copy_until 'C  G\r\nAm  F\r\n'

click_at $OPEN_BUTTON
wait_for_dialog Open shown
keys Escape
wait_for_dialog Open gone

printf 'Dm' | xclip -selection clipboard -i >/dev/null 2>&1
keys alt+p
sleep 0.5
keys alt+t
copy_until 'D#m'

close_lirenza

written=$(find "$home" -mindepth 1 ! -path "$home/runtime" ! -path "$home/cache" ! -path "$home/cache/fontconfig*")
[ -z "$written" ] || fail "files written: $written"
echo "nothing written"
