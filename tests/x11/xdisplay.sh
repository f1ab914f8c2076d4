#!/bin/sh
# Starts or stops the X server (Xvfb) and window manager (openbox) of the real-window tests.
#   xdisplay.sh start|stop DISPLAY STATE_DIR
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
}

case "$action" in
start)
    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "Xvfb is missing: run scripts/install-deps (make test does)" >&2
        exit 1
    fi
    mkdir -p "$state"
    stop
    if xdpyinfo -display "$display" >/dev/null 2>&1; then
        echo "another X server already runs on $display; choose another with -DLIRENZA_TEST_DISPLAY" >&2
        exit 1
    fi
    # -noreset: the server would otherwise restart when the probe below disconnects.
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -dpi 96 -noreset >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    i=0
    until xdpyinfo -display "$display" >/dev/null 2>&1; do
        i=$((i + 1))
        if [ $i -gt 100 ]; then
            echo "Xvfb did not start on $display:" >&2
            cat "$state/xvfb.log" >&2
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
        [ $i -gt 100 ] && { echo "openbox did not start" >&2; exit 1; }
        sleep 0.1
    done
    echo "X display $display ready"
    ;;
stop)
    stop
    ;;
esac
