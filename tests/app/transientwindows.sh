#!/bin/sh
# The real program on an X display of its own (Qt's xcb platform), as a window manager and its
# taskbar see it: with two about dialogs and the result window open, each is transient for the
# main window "Brennwerkplaner" (WM_TRANSIENT_FOR), so that the window manager places them over
# the main window and keeps them above it; the main window is transient for nothing. The result
# window stays a normal window (_NET_WM_WINDOW_TYPE_NORMAL first, else a transient window counts
# as a dialog) that can be resized (WM_NORMAL_HINTS), minimised and maximised (_MOTIF_WM_HINTS),
# kept off the taskbar, which lists a normal window even when it is transient
# (_NET_WM_STATE_SKIP_TASKBAR); the about dialogs are dialogs, which no taskbar lists when they
# are transient. So the program has one taskbar entry, the main window's. The result window is the same when
# it is shown again after Datei > Beenden.
#   transientwindows.sh BRENNWERK WORK_FOLDER   (through tests/windows/with-display.sh)
set -eu
. "$(dirname "$0")/xcbprogram.sh"

"$program" >"$work/program.log" 2>&1 </dev/null &
runner=$!
trap 'kill "$runner" 2>/dev/null || true' EXIT
wait_for 60 window_shown "$runner" '^Brennwerkplaner$' ||
    fail "no main window 'Brennwerkplaner' after 60 s"
window=$shown

# property WINDOW NAME: the property as xprop prints it ("NAME:  not found." when it is not set).
property() { xprop -id "$1" "$2"; }

# "&Info" at 215, 192, 80 x 25, twice; "Berechnen" at 16, 192, 80 x 25. Without a window
# manager each window opens where Qt puts it, over the main window, and is moved aside
# (move_new) before the next click.
# The about dialog's title is German or English, as the locale says.
about_search='Info (.*ber|about) Brennwerk'
click_main 255 204
move_new "$about_search" 1 0 600 || fail "no about dialog after the first click on Info"
click_main 255 204
move_new "$about_search" 2 640 600 || fail "no second about dialog after the second click on Info"
click_main 56 204
move_new Ergebnis 1 640 0 || fail "no result window 'Ergebnis' after pressing Berechnen"

main_id=$(printf '0x%x' "$window")
# transient_for_main WINDOW: fails unless WINDOW is transient for the main window.
transient_for_main() {
    transient_for=$(property "$1" WM_TRANSIENT_FOR)
    case "$transient_for" in
    *"# $main_id") ;;
    *) fail "window $(xdotool getwindowname "$1"): $transient_for, expected the main window $main_id" ;;
    esac
}
case "$(property "$window" WM_TRANSIENT_FOR)" in
*"not found"*) ;;
*) fail "the main window is transient: $(property "$window" WM_TRANSIENT_FOR)" ;;
esac
if property "$window" _NET_WM_STATE | grep -q SKIP_TASKBAR; then
    fail "the main window is kept off the taskbar"
fi
for about in $(visible_windows "$about_search"); do
    transient_for_main "$about"
    property "$about" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG' ||
        fail "about dialog: $(property "$about" _NET_WM_WINDOW_TYPE)"
done

# _MOTIF_WM_HINTS: flags, functions, decorations. A field whose flag is not set allows all; a
# field with its "all" bit set lists what it takes away, else what it allows.
# allows FLAGS FLAG FIELD BITS: the field of FLAG allows every one of BITS.
allows() {
    [ $(($1 & $2)) -ne 0 ] || return 0
    if [ $(($3 & 1)) -ne 0 ]; then [ $(($3 & $4)) -eq 0 ]; else [ $(($3 & $4)) -eq $(($4)) ]; fi
}
size_of() { sed -n "s/.*program specified $1 size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p" "$work/normalhints.txt"; }
# check_result_window: the result window, as it is shown now.
check_result_window() {
    result=$(visible_windows Ergebnis)
    transient_for_main "$result"
    # A normal window, whatever else the list names after it.
    types=$(property "$result" _NET_WM_WINDOW_TYPE)
    case "$types" in
    *"= _NET_WM_WINDOW_TYPE_NORMAL"*) ;;
    *) fail "result window: $types, expected _NET_WM_WINDOW_TYPE_NORMAL first" ;;
    esac
    property "$result" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
        fail "result window on the taskbar: $(property "$result" _NET_WM_STATE)"
    # Resizable: no maximum size, or one above the minimum.
    property "$result" WM_NORMAL_HINTS >"$work/normalhints.txt"
    maximum=$(size_of maximum)
    [ -z "$maximum" ] || [ "$maximum" != "$(size_of minimum)" ] ||
        fail "the result window has a fixed size: $(cat "$work/normalhints.txt")"
    motif=$(property "$result" _MOTIF_WM_HINTS)
    case "$motif" in
    *"not found"*) ;;
    *)
        # shellcheck disable=SC2046
        set -- $(echo "${motif#*= }" | tr -d ',')
        allows "$1" 1 "$2" 0x1a || fail "result window: not resized, minimised and maximised: $motif"
        allows "$1" 2 "$3" 0x64 || fail "result window: no resize border, minimise and maximise: $motif"
        ;;
    esac
}
check_result_window
echo "result window: transient for the main window, $types, resizable, minimise and maximise," \
    "off the taskbar;" \
    "both about dialogs transient for the main window"

# Datei > Beenden hides the result window; the next "Berechnen" shows it again, with the same
# properties (closing it ends its X window; Qt makes a new one).
result_hidden() { keys_taken "$result" alt+d b && count_of Ergebnis 0; }
wait_for 30 result_hidden || fail "Datei > Beenden did not hide the result window"
click_main 56 204
wait_for 30 count_of Ergebnis 1 || fail "no result window after pressing Berechnen again"
check_result_window
echo "shown again: the same"

# Without a window manager nothing turns Alt+F4 into a close; SIGTERM ends the program as a
# closed main window does, with all of them open.
kill -TERM "$runner"
wait_for 30 program_ended || fail "the program did not end after SIGTERM"
wait "$runner" || fail "the program ended with status $?"
