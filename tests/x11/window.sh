#!/bin/sh
# The main window as the window manager and the user see it: caption, place, size, and a chord
# line typed, transposed and undone.
set -u
. "$(dirname "$0")/lib.sh"

start_lirenza

[ "$(xprop -id "$WINDOW" WM_NAME)" = "WM_NAME(STRING) = \"$CAPTION\"" ] || fail "WM_NAME: $(xprop -id "$WINDOW" WM_NAME)"
[ "$(xprop -id "$WINDOW" _NET_WM_NAME)" = "_NET_WM_NAME(UTF8_STRING) = \"$CAPTION\"" ] || fail "_NET_WM_NAME: $(xprop -id "$WINDOW" _NET_WM_NAME)"

size=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = "792x469" ] || fail "client area $size"

# The frame's top-left corner stands at 210, 120.
extents=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
set -- $extents
frame_x=$((CLIENT_X - $1))
frame_y=$((CLIENT_Y - $3))
[ "$frame_x,$frame_y" = "210,120" ] || fail "frame at $frame_x,$frame_y"

# Not resizable: the minimum and maximum size are the client area.
hints=$(xprop -id "$WINDOW" WM_NORMAL_HINTS)
echo "$hints" | grep -q "program specified minimum size: 792 by 469" || fail "minimum size: $hints"
echo "$hints" | grep -q "program specified maximum size: 792 by 469" || fail "maximum size: $hints"
xprop -id "$WINDOW" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "the window can be maximised"

click_at $EDITOR
xdotool type --delay 20 "Am  F  C  G"
keys alt+t
copy_until 'A#m  F#  C#  G#'

click_at $UNDO_BUTTON
copy_until 'Am  F  C  G'
echo "window test passed"
