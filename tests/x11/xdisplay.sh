#!/bin/sh
# Starts or stops the X server (Xvfb) and window manager (openbox) of the real-window tests.
#   xdisplay.sh start|stop DISPLAY|any STATE_DIR
# With "any" the server takes a free display. Once both run, STATE_DIR/display holds the
# display's name (":N"); x11/ondisplay.sh runs a command on it.
set -u
action=$1
display=$2
state=$3

stop() {
    for name in openbox xvfb; do
        if [ -f "$state/$name.pid" ]; then
            pid=$(cat "$state/$name.pid")
            kill "$pid" 2>/dev/null
            # Wait until it has gone, so that the display is free for the next start.
            i=0
            while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do
                i=$((i + 1))
                sleep 0.1
            done
            rm -f "$state/$name.pid"
        fi
    done
    rm -f "$state/display" "$state/displayfd"
}

case "$action" in
start)
    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "Xvfb is missing: run scripts/install-deps (make test does)" >&2
        exit 1
    fi
    mkdir -p "$state"
    stop
    # -noreset: the server would otherwise restart when the last client disconnects.
    options="-screen 0 1280x1024x24 -nolisten tcp -dpi 96 -noreset"
    if [ "$display" = any ]; then
        # Xvfb writes the number of the display it took once it accepts connections.
        # shellcheck disable=SC2086
        Xvfb -displayfd 3 $options 3>"$state/displayfd" >"$state/xvfb.log" 2>&1 &
    else
        if xdpyinfo -display "$display" >/dev/null 2>&1; then
            echo "another X server already runs on $display" >&2
            exit 1
        fi
        # shellcheck disable=SC2086
        Xvfb "$display" $options >"$state/xvfb.log" 2>&1 &
    fi
    echo $! >"$state/xvfb.pid"
    i=0
    while :; do
        if [ "$display" = any ] && grep -qx '[0-9][0-9]*' "$state/displayfd" 2>/dev/null; then
            display=":$(cat "$state/displayfd")"
        fi
        [ "$display" != any ] && xdpyinfo -display "$display" >/dev/null 2>&1 && break
        i=$((i + 1))
        if [ $i -gt 100 ] || ! kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then
            echo "Xvfb did not start:" >&2
            cat "$state/xvfb.log" >&2
            stop
            exit 1
        fi
        sleep 0.1
    done
    DISPLAY=$display openbox --sm-disable >"$state/openbox.log" 2>&1 &
    echo $! >"$state/openbox.pid"
    # openbox is ready once it has claimed the window manager selection.
    i=0
    until DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        i=$((i + 1))
        [ $i -gt 100 ] && { echo "openbox did not start" >&2; stop; exit 1; }
        sleep 0.1
    done
    echo "$display" >"$state/display"
    echo "X display $display ready"
    ;;
stop)
    stop
    ;;
esac
