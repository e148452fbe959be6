#!/bin/sh
# The design font of the installed program started as a user starts it, with the working folder
# on C: (the Start menu, the installer's last page, a double click in its folder): Wine's Tahoma
# is found from there, and the report's pictures in the PDF it saves are drawn with it, not with
# a serif face that stands in for a missing font (pdffonts).
#   designfont.sh WINE64 WINESERVER SETUP.EXE WORK_FOLDER
set -eu
. "$(dirname "$0")/freshwine.sh"
setup=$3
work=$4
fresh_wine "$1" "$2" "$work"
installed="$wine_localappdata/Programs/Brennwerk"
"$wine64" "$setup" /S </dev/null >"$work/setup.log" 2>&1 || fail "the installer ended with status $?"

cd "$WINEPREFIX/drive_c"
start_program "$installed/brennwerk.exe" "$work/program.log"
click_main 56 204 # Berechnen
wait_for 60 window_shown "$runner" '^Ergebnis$' || fail "no result window after Berechnen"
result=$shown

# Datei › Als PDF speichern…, answered in the system's save dialog with the file's full name.
pdf="$work/bericht.pdf"
pdf_name=$("$wine64" winepath -w "$pdf" | tr -d '\r')
# The system's dialog has no title to find it by: it is the window shown after the command.
all_shown() { xdotool search --onlyvisible --class '.' 2>/dev/null | sort; }
before=$(all_shown)
wait_for 30 keys_taken "$result" alt+d p || fail "the result window took no Alt+D P"
save_dialog() {
    dialog=$(all_shown | grep -v -x -F "$before" | tail -n 1) && [ -n "$dialog" ]
}
wait_for 60 save_dialog || fail "no save dialog after Datei › Als PDF speichern…"
# The keys go to the dialog's name field, which has the focus once the dialog is ready; until
# the file is there, the name is typed again.
named() {
    xdotool key ctrl+a type "$pdf_name" 2>/dev/null && xdotool key Return 2>/dev/null || return 1
    waits=10 # the save's own time, counted apart from wait_for's rounds
    until [ -s "$pdf" ]; do
        waits=$((waits - 1))
        [ "$waits" -gt 0 ] || return 1
        sleep 0.5
    done
}
wait_for 60 named || fail "no PDF saved as $pdf_name"
kill "$runner" # the Wine server, and with it the program, ends with the test

fonts=$(pdffonts "$pdf" | tail -n +3)
echo "$fonts" | grep -q Tahoma || fail "the PDF's pictures are not drawn with Tahoma: $fonts"
echo "designfont: the installed program started from C: drew its pictures with Tahoma:" $fonts
