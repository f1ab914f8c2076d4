#!/bin/sh
# The window on a 1920 x 1080 screen at the scale factors 1, 1.5 and 2: the window and the About
# box lie wholly within the screen, the window keeps its place (210, 120) where it fits, and no
# aqua seam shows between the editor area's bevel and the open drawer. Runs on an Xvfb server of
# its own with that screen size, on a display number the server chooses.
set -u
. "$(dirname "$0")/lib.sh"

SCREEN_W=1920
SCREEN_H=1080
Xvfb -displayfd 3 -screen 0 ${SCREEN_W}x${SCREEN_H}x24 -nolisten tcp -dpi 96 -noreset \
    3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
xvfb=$!
i=0
until [ -s "$WORK/display" ]; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    sleep 0.1
done
DISPLAY=:$(cat "$WORK/display")
export DISPLAY
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
openbox=$!
trap 'stop_lirenza; kill $openbox $xvfb 2>/dev/null; wait $openbox $xvfb 2>/dev/null; rm -rf "$WORK"' EXIT
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "openbox did not start"
    sleep 0.1
done

# frame_of WINDOW: "left top right bottom" of the window's frame on the screen.
frame_of() {
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $4}
        /Absolute upper-left Y/ {print "y=" $4} /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
    set -- $(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - $1)) $((y - $3)) $((x + w + $2)) $((y + h + $4))"
}

# on_screen NAME LEFT TOP RIGHT BOTTOM
on_screen() {
    [ "$2" -ge 0 ] && [ "$3" -ge 0 ] && [ "$4" -le $SCREEN_W ] && [ "$5" -le $SCREEN_H ] \
        || fail "scale $scale: $1 at $2,$3 to $4,$5 runs off the ${SCREEN_W}x${SCREEN_H} screen"
}

# aqua_in X Y W H: counts aqua pixels in a rectangle of the window's client area (device pixels).
aqua_in() {
    import -window "$WINDOW" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- 2>/dev/null \
        | grep -ci -e "#00FFFF" -e cyan
}

# picture FILE: the window as drawn.
picture() {
    import -window "$WINDOW" -depth 8 rgb:"$1" 2>/dev/null
}

# slid_and_still: whether the window's picture differs from $WORK/start and has stayed the same
# at the last three looks: the drawer has slid and come to rest.
slid_and_still() {
    picture "$WORK/now"
    if ! cmp -s "$WORK/now" "$WORK/start" && cmp -s "$WORK/now" "$WORK/last"; then
        still=$((still + 1))
    else
        still=0
    fi
    mv "$WORK/now" "$WORK/last"
    [ $still -ge 2 ]
}

# slide_drawer: presses Options and waits until the drawer has come to rest.
slide_drawer() {
    picture "$WORK/start"
    cp "$WORK/start" "$WORK/last"
    still=0
    keys alt+o
    wait_for "scale $scale: the drawer did not come to rest" slid_and_still
}

for scale in 1 1.5 2; do
    start_lirenza QT_SCALE_FACTOR=$scale
    set -- $(frame_of "$WINDOW")
    on_screen "the window" "$@"
    [ "$scale" != 1 ] || [ "$1,$2" = "210,120" ] || fail "scale 1: the window stands at $1,$2"

    # The open drawer meets the editor area's bevel: no aqua between, left or above.
    slide_drawer
    seam=$(awk -v s=$scale 'BEGIN {
        printf "%d %d %d %d ", int(113 * s), int(51 * s), int(115 * s + 0.999) - int(113 * s), int(400 * s)
        printf "%d %d %d %d", int(115 * s), int(49 * s), int(170 * s), int(51 * s + 0.999) - int(49 * s) }')
    set -- $seam
    [ "$(aqua_in $1 $2 $3 $4)" = 0 ] || fail "scale $scale: aqua seam left of the open drawer"
    [ "$(aqua_in $5 $6 $7 $8)" = 0 ] || fail "scale $scale: aqua seam above the open drawer"
    slide_drawer

    keys alt+a
    wait_for_dialog "About..." shown
    about=$(xdotool search --onlyvisible --name '^About\.\.\.$' | head -n 1)
    on_screen "the About box" $(frame_of "$about")
    keys Return
    wait_for_dialog "About..." gone
    stop_lirenza
done
echo "window and About box within the screen at every scale, no seam"
