#!/bin/sh
# The real program under Wine with its result window and two about dialogs open: the main window
# "Brennwerkplaner" is the program's only window with a taskbar button; the result window and
# the about dialogs are owned by it (GW_OWNER, no WS_EX_APPWINDOW; on X11 WM_TRANSIENT_FOR), and
# closing the main window with all of them open saves the values typed before.
#   ownedwindows.sh WINE64 WINESERVER BRENNWERK.EXE WINDOWLIST.EXE WORK_FOLDER
set -eu
. "$(dirname "$0")/freshwine.sh"
program=$3
windowlist=$4
fresh_wine "$1" "$2" "$5"
settings="$wine_appdata/Ostrilo/brennwerk"

"$wine64" "$program" >"$5/program.log" 2>&1 </dev/null &
runner=$!
program_ended() { ! kill -0 "$runner" 2>/dev/null; }

# visible_windows TITLE: the X windows shown with exactly this title, one a line.
visible_windows() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
count_of() { [ "$(visible_windows "$1" | wc -l)" -eq "$2" ]; }
main_window() {
    window=$(visible_windows Brennwerkplaner | head -n 1) && [ -n "$window" ]
}
wait_for 120 main_window || fail "no main window 'Brennwerkplaner' after 120 s"

# The X server may refuse the focus while a window is still being mapped; the callers retry.
keys_to_main_window() { xdotool windowfocus --sync "$window" key "$@" 2>/dev/null; }

# The weight has the focus when the window opens.
wait_for 30 keys_to_main_window End BackSpace BackSpace BackSpace 9 5 ||
    fail "the main window took no keys"

# "Berechnen" has no access key: a click on its middle, at 56, 204 of the window's 588 design
# units of width (the window scales them to the screen).
press_berechnen() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((56 * WIDTH / 588)) $((204 * WIDTH / 588)) click 1
}
result_shown() { count_of Ergebnis 1; }
press_berechnen
wait_for 30 result_shown || fail "no result window 'Ergebnis' after pressing Berechnen"

# Alt+I presses "&Info"; every press opens another about dialog.
about=$(printf 'Info \303\274ber Brennwerk')
for dialogs in 1 2; do
    wait_for 30 keys_to_main_window alt+i || fail "the main window took no Alt+I"
    wait_for 60 count_of "$about" "$dialogs" || fail "about dialog number $dialogs did not open"
done

"$wine64" "$windowlist" brennwerk.exe >"$5/windows.txt" 2>"$5/windowlist.log" </dev/null ||
    fail "windowlist.exe found no brennwerk.exe"
echo "top-level windows (title, owner, taskbar style):"
cat "$5/windows.txt"
expected=$(printf 'Brennwerkplaner\t\t%s\nErgebnis\tBrennwerkplaner\t-\n%s\tBrennwerkplaner\t-\n%s\tBrennwerkplaner\t-' \
    "$(awk -F '\t' '$1 == "Brennwerkplaner" { print $3 }' "$5/windows.txt")" "$about" "$about")
[ "$(sort "$5/windows.txt")" = "$(printf '%s\n' "$expected" | sort)" ] ||
    fail "the windows differ from: the main window without owner, the result window and two about dialogs owned by it without WS_EX_APPWINDOW"

# Wine tells the X server too: each owned window is transient for the main window.
main_id=$(printf '0x%x' "$window")
for owned in $(visible_windows Ergebnis) $(visible_windows "$about"); do
    transient_for=$(xprop -id "$owned" WM_TRANSIENT_FOR)
    case "$transient_for" in
    *"# $main_id") ;;
    *) fail "window $owned: $transient_for, expected the main window $main_id" ;;
    esac
done
echo "result window and both about dialogs: owned by and transient for the main window"

close_window() { keys_to_main_window alt+F4 || program_ended; }
wait_for 30 close_window || fail "the main window took no Alt+F4"
wait_for 60 program_ended || fail "the program did not end after Alt+F4"
wait "$runner" || fail "the program ended with status $?"
grep -q "^gewicht=95$(printf '\r')\$" "$settings/brennwerk.ini" ||
    fail "brennwerk.ini lacks the weight 95 typed before closing with every window open"
echo "closed with every window open: brennwerk.ini holds the weight typed"
