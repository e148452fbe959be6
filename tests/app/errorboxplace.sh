#!/bin/sh
# The real program on an X display of its own (Qt's xcb platform), started with a day file that
# is no day: its error box stands centred on the main window (as far as the screen allows), also
# once its size has settled, and follows when the main window is placed anew, as a window manager
# places a window after it was shown. Answered, the program goes on without a bug report.
#   errorboxplace.sh BRENNWERK WORK_FOLDER   (through tests/windows/with-display.sh)
set -eu
. "$(dirname "$0")/xcbprogram.sh"
printf 'Einkaufsliste\r\nBrot\r\n' >"$work/kein-tag.brennwerk"

"$program" "$work/kein-tag.brennwerk" >"$work/program.log" 2>&1 </dev/null &
runner=$!
trap 'kill "$runner" 2>/dev/null || true' EXIT
wait_for 60 window_shown "$runner" '^Fehler$' || fail "no error box 'Fehler' after 60 s"
box=$shown
window_shown "$runner" '^Brennwerkplaner$' || fail "no main window beside the error box"
window=$shown

# geometry WINDOW: its place and size on the screen (x y width height).
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
# within LOW VALUE HIGH: VALUE, kept between LOW and HIGH.
within() { if [ "$2" -lt "$1" ]; then echo "$1"; elif [ "$2" -gt "$3" ]; then echo "$3"; else echo "$2"; fi; }
read -r _ _ screen_width screen_height <<EOT
$(geometry "$(xwininfo -root | awk '/Window id:/ { print $4 }')")
EOT
# box_centred: the box stands centred on the main window, kept on the screen (to the pixel of
# rounding).
box_centred() {
    read -r mx my mw mh <<EOT
$(geometry "$window")
EOT
    read -r bx by bw bh <<EOT
$(geometry "$box")
EOT
    want_x=$(within 0 $((mx + (mw - bw) / 2)) $((screen_width - bw)))
    want_y=$(within 0 $((my + (mh - bh) / 2)) $((screen_height - bh)))
    place="box $bx,$by ${bw}x$bh, main window $mx,$my ${mw}x$mh, centred $want_x,$want_y"
    [ $((bx - want_x)) -ge -1 ] && [ $((bx - want_x)) -le 1 ] &&
        [ $((by - want_y)) -ge -1 ] && [ $((by - want_y)) -le 1 ]
}
wait_for 30 box_centred || fail "the error box is not centred on the main window: $place"
echo "at start: $place"
xdotool windowmove "$window" 400 300
wait_for 30 box_centred || fail "the error box did not follow the main window: $place"
echo "after the main window moved: $place"

wait_for 30 keys_taken "$box" Return || fail "the error box took no Return"
wait_for 30 count_of Fehler 0 || fail "the error box stayed after Return"
process_ended "$runner" && fail "the program ended with the error box"
[ ! -e "$work/config/Ostrilo/brennwerk/bugreport.txt" ] ||
    fail "a bug report: $(cat "$work/config/Ostrilo/brennwerk/bugreport.txt")"
kill -TERM "$runner"
wait_for 30 program_ended || fail "the program did not end after SIGTERM"
wait "$runner" || fail "the program ended with status $?"
