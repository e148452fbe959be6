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

start_program "$program" "$5/program.log"

# The weight has the focus when the window opens.
send_keys End BackSpace BackSpace BackSpace 9 5

# Clicks go to the window under the mouse, and Wine opens the result window and the about
# dialogs over the main window's middle; so each new window is moved aside, onto a free part of
# the screen (tests/windows/with-display.sh makes it 1280 x 1024), before the next click
# (move_new).

# "&Info" at 215, 192, 80 x 25; every click opens another about dialog. xdotool's search takes
# the title's "ü" for two characters in some locales, so the search leaves it open.
about=$(printf 'Info \303\274ber Brennwerk')
about_search='Info .*ber Brennwerk'
click_main 255 204
move_new "$about_search" 1 0 700 || fail "no about dialog after the first click on Info"
click_main 255 204
move_new "$about_search" 2 640 700 || fail "no second about dialog after the second click on Info"
# "Berechnen" at 16, 192, 80 x 25.
click_main 56 204
move_new Ergebnis 1 0 0 || fail "no result window 'Ergebnis' after pressing Berechnen"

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
for owned in $(visible_windows Ergebnis) $(visible_windows "$about_search"); do
    transient_for=$(xprop -id "$owned" WM_TRANSIENT_FOR)
    case "$transient_for" in
    *"# $main_id") ;;
    *) fail "window $owned: $transient_for, expected the main window $main_id" ;;
    esac
done
echo "result window and both about dialogs: owned by and transient for the main window"

# A click on a free spot of the main window makes it the active window again, which takes the
# Alt+F4.
click_main 250 60
close_program
grep -q "^gewicht=95$(printf '\r')\$" "$settings/brennwerk.ini" ||
    fail "brennwerk.ini lacks the weight 95 typed before closing with every window open"
echo "closed with every window open: brennwerk.ini holds the weight typed"
