#!/bin/sh
# Runs a command on the X display that xdisplay.sh started.
#   ondisplay.sh STATE_DIR COMMAND [ARGS...]
set -u
state=$1
shift
if ! DISPLAY=$(cat "$state/display" 2>/dev/null) || [ -z "$DISPLAY" ]; then
    echo "no test display: the xdisplay_start test did not start one ($state/display is missing)" >&2
    exit 1
fi
export DISPLAY
exec "$@"
