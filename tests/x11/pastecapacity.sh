#!/bin/sh
# Paste of a clipboard text far beyond the editor's capacity, served by another program: the
# error box (its text is checked by the headless tests), the editor emptied as after a refused
# Open, and memory kept low: 256 MiB is refused by its size, without being decoded.
set -u
. "$(dirname "$0")/lib.sh"

start_lirenza

printf 'Am  F  C  G' | xclip -selection clipboard -i >/dev/null 2>&1
keys alt+p
wait_for "Paste showed no text" editor_shows_text

yes 'Am  F  C  G' | head -c $((256 * 1024 * 1024)) | xclip -selection clipboard -i >/dev/null 2>&1
keys alt+p
refused "Paste of 256 MiB"
wait_for "the refused Paste left text in the editor" eval "! editor_shows_text"

peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$LIRENZA_PID/status")
[ "$peak" -lt $((512 * 1024)) ] || fail "peak memory $peak KiB"

# Copy of an empty editor leaves the clipboard as it was; it has been handled once the About
# box, asked for after it, shows.
printf 'unchanged' | xclip -selection clipboard -i >/dev/null 2>&1
keys alt+c
keys alt+a
wait_for_dialog "About..." shown
keys Return
wait_for_dialog "About..." gone
expect_clipboard 'unchanged'
echo "paste capacity test passed (peak memory $peak KiB)"
