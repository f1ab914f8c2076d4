#!/bin/sh
# Text dragged from another program's editor (tests/x11/dragsource.cpp, all of its text
# selected) onto the editor. A text beyond the capacity is refused while it is dragged: the
# source is told that nothing was dropped and keeps its text, the editor keeps its own and says
# why once the text is let go over it. A text within the capacity moves into the editor.
#   drop.sh DRAG_SOURCE
set -u
. "$(dirname "$0")/lib.sh"
DRAG_SOURCE=$1
SOURCE_PID=""
trap 'stop_source; stop_lirenza; rm -rf "$WORK"' EXIT

stop_source() {
    if [ -n "$SOURCE_PID" ]; then
        kill "$SOURCE_PID" 2>/dev/null
        wait "$SOURCE_PID" 2>/dev/null
    fi
    SOURCE_PID=""
}

# source_is PATTERN: whether the drag source's title matches the pattern.
source_is() {
    xdotool search --onlyvisible --name "^Drag source: $1\$" >/dev/null 2>&1
}

# start_source FILE: the other program, holding the file's text.
start_source() {
    "$DRAG_SOURCE" "$1" &
    SOURCE_PID=$!
    wait_for "the drag source did not appear" source_is "[0-9]* characters, 0 drags"
    SOURCE=$(xdotool search --onlyvisible --name '^Drag source: ' | head -n 1)
    eval "$(xwininfo -id "$SOURCE" | awk '/Absolute upper-left X/ {print "SOURCE_X=" $4}
        /Absolute upper-left Y/ {print "SOURCE_Y=" $4}')"
}

# drag_to_editor ANSWER: presses on the source's selected text and drags it until the source's
# own editor takes it; then goes to the editor by one jump, so that the next answer the source
# gets is the editor's, waits for the editor's ANSWER ("allowed" or "refused") and lets go. A drag
# that the editor should allow first goes by the bare screen, which refuses it, so that the
# answer seen is the editor's and not one left over from the source.
drag_to_editor() {
    xdotool mousemove --sync $((SOURCE_X + 12)) $((SOURCE_Y + 8))
    xdotool mousedown 1
    xdotool mousemove --sync $((SOURCE_X + 60)) $((SOURCE_Y + 40))
    wait_for "the drag did not start" source_is ".*, drop allowed"
    if [ "$1" = allowed ]; then
        xdotool mousemove --sync 1200 1000
        wait_for "the bare screen took the drag" source_is ".*, drop refused"
    fi
    xdotool mousemove --sync $((CLIENT_X + 420)) $((CLIENT_Y + 200))
    wait_for "the editor's answer did not come" source_is ".*, drop $1"
    xdotool mouseup 1
    wait_for "the drag did not end" source_is "[0-9]* characters, 1 drags"
}

# refused_drop NAME FILE CHARACTERS: a text beyond the capacity leaves both editors as they were.
refused_drop() {
    start_source "$2"
    drag_to_editor refused
    source_is "$3 characters, 1 drags" || fail "$1: the source lost its text"
    wait_for_dialog Lirenza shown
    keys Return
    wait_for_dialog Lirenza gone
    copy_until 'Am  G'
    stop_source
}

start_lirenza
printf 'Am  G' | xclip -selection clipboard -i >/dev/null 2>&1
keys alt+p
copy_until 'Am  G'

head -c 65537 /dev/zero | tr '\0' C >"$WORK/line"
refused_drop "a line of 65 537 characters" "$WORK/line" 65537
yes 'Am  G' | head -n 150001 >"$WORK/lines"
refused_drop "150 001 lines" "$WORK/lines" 900006

printf 'F  C\nDm' >"$WORK/within"
start_source "$WORK/within"
drag_to_editor allowed
source_is "0 characters, 1 drags" || fail "the source kept a text that moved"
activate_lirenza
# Let go below the last line: the text goes in at its end.
copy_until 'Am  GF  C\r\nDm'
echo "drop test passed"
