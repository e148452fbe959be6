#!/bin/sh
# The open day as a window manager (openbox) and its user see the real program on an X display of
# its own: the main window's title (WM_NAME and _NET_WM_NAME, read with xprop) names the day
# opened from the command line, gets a "*" with a change and loses it when Ctrl+S saves the day
# to its file without a dialog; each dialog of the result window (save, PDF, print, printer and
# page setup) gives the focus back to the result window when it is closed, as the X server
# reports the focus; Alt+F4 with a row not saved asks, Escape keeps the program running, "&Nein"
# ends it and leaves no recovery copy.
#   daywindows.sh BRENNWERK WORK_FOLDER   (through tests/windows/with-display.sh)
set -eu
. "$(dirname "$0")/xcbprogram.sh"
day="$(dirname "$0")/../data/montag.brennwerk"
export LC_ALL=C.UTF-8
cp "$day" "$work/Montag.brennwerk"

# openbox now and then fails to open a display that a busy machine's Xvfb has only just opened:
# it is started again while it is not up.
start_manager() {
    openbox >>"$work/openbox.log" 2>&1 </dev/null &
    manager=$!
}
manager_up() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$manager" 2>/dev/null || start_manager
    return 1
}
start_manager
runner=$manager
trap 'kill "$runner" "$manager" 2>/dev/null || true' EXIT
wait_for 60 manager_up || fail "openbox did not start: $(cat "$work/openbox.log")"

"$program" "$work/Montag.brennwerk" >"$work/program.log" 2>&1 </dev/null &
runner=$!
title='Montag.brennwerk – Brennwerkplaner'
wait_for 60 window_shown "$runner" "^$title\$" || fail "no main window '$title' after 60 s"
window=$shown

# titled TEXT: both title properties of the main window are exactly TEXT.
titled() {
    xprop -id "$window" WM_NAME | grep -qx "WM_NAME([A-Z_]*) = \"$(printf %s "$1" | sed 's/[*.]/\\&/g')\"" &&
        xprop -id "$window" _NET_WM_NAME | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$1\""
}
titled "$title" || fail "after the open: $(xprop -id "$window" WM_NAME _NET_WM_NAME)"
# "Ergänzen" (313, 161, 80 x 25) adds a row: the day's 1440 minutes leave 0 for sleep.
click_main 353 173
wait_for 30 titled "*$title" || fail "after a change: $(xprop -id "$window" WM_NAME)"
send_keys ctrl+s
wait_for 30 titled "$title" || fail "after Ctrl+S: $(xprop -id "$window" WM_NAME)"
grep -q '^Zeilen=4' "$work/Montag.brennwerk" || fail "Ctrl+S did not save the four rows"
echo "title: '$title', '*$title' after a change, '$title' after Ctrl+S (the file saved)"

# The focus as the X server has it, and keys to whatever window has it, as the user types.
focused() { xdotool getwindowfocus; }
focus_is() { [ "$(focused)" = "$1" ]; }
focus_left() { [ "$(focused)" != "$1" ]; }
click_main 56 204 # "Berechnen"
wait_for 60 count_of Ergebnis 1 || fail "no result window after Berechnen"
result=$(visible_windows Ergebnis)
wait_for 30 focus_is "$result" || fail "the result window has no focus: $(focused)"
# Datei: Speichern, Als PDF speichern…, Drucken, Druckereinrichtung, Seiteneinrichtung, Beenden.
for dialog in "s:Speichern" "p:Als PDF speichern" "d:Drucken" "e:Druckereinrichtung" \
    "Down Down Down Down Return:Seiteneinrichtung"; do
    keys=${dialog%%:*}
    # shellcheck disable=SC2086
    xdotool key alt+d $keys
    wait_for 60 focus_left "$result" || fail "$keys: no dialog took the focus"
    xdotool key Escape
    wait_for 30 focus_is "$result" ||
        fail "${dialog#*:}: the focus went to $(focused) ($(xdotool getwindowname "$(focused)" 2>/dev/null)), not the result window $result"
    echo "${dialog#*:}: the focus back in the result window"
done

# Alt+F4 with a row not saved: the question; Escape keeps the program, "&Nein" ends it.
click_main 353 173
wait_for 30 titled "*$title" || fail "no change: $(xprop -id "$window" WM_NAME)"
question_open() { count_of Bestätigen 1; }
send_keys alt+F4
wait_for 30 question_open || fail "no question at Alt+F4"
xdotool key Escape
wait_for 30 count_of Bestätigen 0 || fail "Escape did not close the question"
kill -0 "$runner" || fail "Escape ended the program"
send_keys alt+F4
wait_for 30 question_open || fail "no question at the second Alt+F4"
xdotool key alt+n
wait_for 60 program_ended || fail "the program did not end after Nein"
wait "$runner" || fail "the program ended with status $?"
! ls "$work/config/Ostrilo/brennwerk/" | grep -q wiederherstellung ||
    fail "a recovery copy is left: $(ls "$work/config/Ostrilo/brennwerk/")"
echo "Alt+F4: the question; Escape kept the program, Nein ended it without a recovery copy"
