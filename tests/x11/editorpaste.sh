#!/bin/sh
# The editor's own ways of taking text, driven as a user drives them with another program
# serving the text: Ctrl+V and Shift+Insert take the clipboard, a middle click X11's primary
# selection. A text beyond the capacity brings the error box within seconds and leaves the
# editor's text as it was; one within it goes in at the cursor or the click, and a clipboard
# whose owner has gone gives nothing. (A drop is driven by synthetic events in
# tests/app/editorinput_headless_test.cpp.) Last, a file whose name is not UTF-8, named on the
# command line.
set -u
. "$(dirname "$0")/lib.sh"

# serve SELECTION: what stands on standard input, served by xclip as that selection.
serve() {
    xclip -selection "$1" -i >/dev/null 2>&1
}

# The pointer to the editor; from elsewhere first, since a move that waits for the pointer to
# arrive waits long where it already stands.
to_the_editor() {
    xdotool mousemove "$CLIENT_X" "$CLIENT_Y"
    xdotool mousemove --sync $((CLIENT_X + 420)) $((CLIENT_Y + 200))
}

# The cursor at the end of the editor's text.
to_the_end() {
    to_the_editor
    xdotool click 1
    keys ctrl+End
}

start_lirenza

printf 'Am  G' | serve clipboard
keys alt+p
wait_for "Paste showed no text" editor_shows_text

# Just over the capacity, then far beyond it.
yes 'Am  F  C  G' | head -c $((9 * 1024 * 1024)) | serve clipboard
to_the_end
keys ctrl+v
refused "Ctrl+V of 9 MiB"
copy_until 'Am  G'

yes 'Am  F  C  G' | head -c $((50 * 1024 * 1024)) | serve clipboard
to_the_end
keys shift+Insert
refused "Shift+Insert of 50 MiB"
copy_until 'Am  G'

yes 'Am  F  C  G' | head -c $((9 * 1024 * 1024)) | serve primary
to_the_editor
xdotool click 2
refused "a middle click on 9 MiB"
copy_until 'Am  G'

peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$LIRENZA_PID/status")
[ "$peak" -lt $((512 * 1024)) ] || fail "peak memory $peak KiB"

# Within the capacity the text goes in where the cursor or the click puts it.
printf '  C' | serve clipboard
to_the_end
keys ctrl+v
copy_until 'Am  G  C'
printf '  D' | serve clipboard
to_the_end
keys shift+Insert
copy_until 'Am  G  C  D'
printf '  E' | serve primary
to_the_editor
xdotool click 2
copy_until 'Am  G  C  D  E'

# A clipboard whose owner has gone: Ctrl+V takes nothing and the program carries on.
printf '  F' | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
owner=$!
wait_for "xclip did not take the clipboard" clipboard_is '  F'
kill "$owner"
wait "$owner" 2>/dev/null
to_the_end
keys ctrl+v
copy_until 'Am  G  C  D  E'
kill -0 "$LIRENZA_PID" 2>/dev/null || fail "the program ended at Ctrl+V"
close_lirenza

# The name's bytes open the file; the shown name has a replacement character.
START_FILE=$(printf '%s/bad\377name.txt' "$WORK")
printf 'Dm  A\n' >"$START_FILE"
start_lirenza
copy_until 'Dm  A\r\n'
echo "editor paste test passed (peak memory $peak KiB)"
