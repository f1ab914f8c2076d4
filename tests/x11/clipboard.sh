#!/bin/sh
# The round trip with another program through the system clipboard: chord text with CR LF line
# breaks and accented lyrics goes in with Paste and comes back with Copy, transposed.
set -u
. "$(dirname "$0")/lib.sh"

start_lirenza

printf 'Am  F  C/E\r\nl\303\240 o\303\271 \342\202\254 na\303\257ve\r\nDm  G7  C\r\n' | xclip -selection clipboard -i >/dev/null 2>&1
keys alt+p
wait_for "Paste showed no text" editor_shows_text
keys alt+t
copy_until 'A#m  F#  C#/F\r\nl\303\240 o\303\271 \342\202\254 na\303\257ve\r\nD#m  G#7  C#\r\n'

# A clipboard that the other program has given up leaves the editor empty.
xclip -selection clipboard -i /dev/null >/dev/null 2>&1
keys alt+p
wait_for "Paste of an empty clipboard left text in the editor" eval "! editor_shows_text"
printf 'unchanged' | xclip -selection clipboard -i >/dev/null 2>&1
keys alt+c
# Copy has been handled once the About box, asked for after it, shows.
keys alt+a
wait_for_dialog "About..." shown
keys Return
wait_for_dialog "About..." gone
expect_clipboard 'unchanged'
echo "clipboard test passed"
