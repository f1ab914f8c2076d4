# Shared steps of the real-window tests: start Lirenza on the test display, find its window,
# press its buttons and keys the way a user does, and read the clipboard as another program.
# Expects LIRENZA_BIN, LIRENZA_CAPTION_VERSION and DISPLAY from CTest.

LIRENZA_PID=""
WINDOW=""
CLIENT_X=0
CLIENT_Y=0
CAPTION="| Fenwold | Lirenza | $LIRENZA_CAPTION_VERSION |"
# The caption as a pattern for xdotool: "|" and "." stand for themselves.
CAPTION_PATTERN="^$(printf '%s' "$CAPTION" | sed 's/[|.]/\\&/g')\$"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

stop_lirenza() {
    if [ -n "$LIRENZA_PID" ] && kill -0 "$LIRENZA_PID" 2>/dev/null; then
        kill "$LIRENZA_PID" 2>/dev/null
        wait "$LIRENZA_PID" 2>/dev/null
    fi
    LIRENZA_PID=""
}

# start_lirenza [env assignments...]: with START_FILE set, the program is started on that file.
start_lirenza() {
    env "$@" "$LIRENZA_BIN/lirenza" ${START_FILE:+"$START_FILE"} &
    LIRENZA_PID=$!
    i=0
    until WINDOW=$(xdotool search --onlyvisible --name "$CAPTION_PATTERN" 2>/dev/null | head -n 1) && [ -n "$WINDOW" ]; do
        i=$((i + 1))
        [ $i -gt 100 ] && fail "the window did not appear"
        sleep 0.1
    done
    activate_lirenza
    eval "$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {print "CLIENT_X=" $4} /Absolute upper-left Y/ {print "CLIENT_Y=" $4}')"
}

# activate_lirenza: gives the window the keyboard.
activate_lirenza() {
    xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$WINDOW"
}

# close_lirenza: closes the window as a user does (Alt+F4) and waits until the program has ended.
close_lirenza() {
    keys alt+F4
    i=0
    while kill -0 "$LIRENZA_PID" 2>/dev/null; do
        i=$((i + 1))
        [ $i -gt 50 ] && fail "the window did not close"
        sleep 0.1
    done
    LIRENZA_PID=""
}

# wait_for WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds; after a
# minute the test fails with "WHAT".
wait_for() {
    what=$1
    shift
    i=0
    until "$@"; do
        i=$((i + 1))
        [ $i -gt 600 ] && fail "$what"
        sleep 0.1
    done
}

# click_at X Y: a left click at a point of the window's client area.
click_at() {
    xdotool mousemove --sync $((CLIENT_X + $1)) $((CLIENT_Y + $2)) click 1
}

keys() {
    xdotool key --clearmodifiers "$@"
}

# editor_shows_text: whether the editor's first lines show a character: a dark pixel where they
# stand, right of the caret's place.
editor_shows_text() {
    [ "$(import -window "$WINDOW" -crop 280x40+140+60 +repage -colorspace Gray \
        -format '%[fx:minima.intensity<0.5]' info: 2>/dev/null)" = 1 ]
}

# clipboard_is TEXT: whether another program reads exactly TEXT from the clipboard.
clipboard_is() {
    [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]
}

# clipboard_bytes FILE: what another program reads from the clipboard.
clipboard_bytes() {
    xclip -selection clipboard -o >"$1" 2>/dev/null || : >"$1"
}

# expect_clipboard EXPECTED_PRINTF_FORMAT: compares the clipboard byte for byte.
expect_clipboard() {
    printf "$1" >"$WORK/expected"
    clipboard_bytes "$WORK/actual"
    if ! cmp -s "$WORK/expected" "$WORK/actual"; then
        echo "expected:" >&2; od -c "$WORK/expected" >&2
        echo "actual:" >&2; od -c "$WORK/actual" >&2
        fail "clipboard differs"
    fi
}

# copy_until EXPECTED_PRINTF_FORMAT: presses Copy until the clipboard holds the expected bytes,
# for up to 15 seconds, so that a slow build still meets the 1.5-second result.
copy_until() {
    printf "$1" >"$WORK/expected"
    i=0
    while [ $i -lt 50 ]; do
        keys alt+c
        sleep 0.3
        clipboard_bytes "$WORK/actual"
        cmp -s "$WORK/expected" "$WORK/actual" && return 0
        i=$((i + 1))
    done
    expect_clipboard "$1"
}

# window_shown TITLE: whether a window of exactly that title is shown.
window_shown() {
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# active_is TITLE: whether the window with the keyboard has exactly that title.
active_is() {
    [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]
}

# wait_for_dialog TITLE shown|gone: waits until a window of that title is shown and has the
# keyboard, or until it has closed, after which the main window takes the keyboard again.
wait_for_dialog() {
    if [ "$2" = shown ]; then
        wait_for "the $1 dialog was not shown in time" active_is "$1"
    else
        wait_for "the $1 dialog did not close in time" eval "! window_shown '$1'"
        activate_lirenza
    fi
}

# refused WHAT: waits for the error box after WHAT, says how long it took and closes it.
refused() {
    started=$(date +%s)
    wait_for "no message within a minute after $1" active_is Lirenza
    echo "$1: the error box after $(($(date +%s) - started)) s"
    keys Return
    wait_for_dialog Lirenza gone
}

# Text put on the clipboard or the primary selection by xclip -i is there when xclip returns: it
# takes the selection before it leaves a copy of itself to serve it.

# Set once, here: whichever way a test ends, the program stops and the work folder goes.
WORK=$(mktemp -d)
trap 'stop_lirenza; rm -rf "$WORK"' EXIT

# Points in the client area: the command column and the editor.
OPEN_BUTTON="56 75"
UNDO_BUTTON="56 215"
EDITOR="420 200"
