#!/bin/sh
# Paste of a clipboard text far beyond the editor's capacity, served by another program: the
# error box (its text is checked by the headless tests), the editor emptied as after a refused
# Open, and memory kept low.
set -u
. "$(dirname "$0")/lib.sh"

start_lirenza

printf 'Am  F  C  G' | xclip -selection clipboard -i >/dev/null 2>&1
sleep 0.2
keys alt+p
sleep 0.3

yes 'Am  F  C  G' | head -c $((50 * 1024 * 1024)) | xclip -selection clipboard -i >/dev/null 2>&1
sleep 0.2
keys alt+p
# Reading 50 MiB from another program takes a while on a busy machine.
i=0
until xdotool search --onlyvisible --name '^Lirenza$' >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 900 ] && fail "no message after Paste"
    sleep 0.1
done
echo "the error box after $((i / 10)) s"
sleep 0.3
keys Return
wait_for_dialog Lirenza gone

peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$LIRENZA_PID/status")
[ "$peak" -lt $((512 * 1024)) ] || fail "peak memory $peak KiB"

# Copy of an empty editor leaves the clipboard as it was.
printf 'unchanged' | xclip -selection clipboard -i >/dev/null 2>&1
sleep 0.2
keys alt+c
sleep 0.3
expect_clipboard 'unchanged'
echo "paste capacity test passed (peak memory $peak KiB)"
