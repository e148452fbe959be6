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
# The open menu is a window of its own, named "Brennwerk"; its command is chosen once it is shown
# (a letter sent before may reach the result window instead, and a name typed into the open menu
# would choose its commands by their letters). The system's dialog has no title: it is the window
# without a name, of the dialog type, shown after the command.
all_shown() { xdotool search --onlyvisible --class '.' 2>/dev/null | sort; }
new_windows() { all_shown | grep -v -x -F "$before"; }
before=$(all_shown)
wait_for 30 keys_taken "$result" alt+d || fail "the result window took no Alt+D"
menu_shown() { new_windows | while read -r w; do xdotool getwindowname "$w"; done | grep -q -x Brennwerk; }
wait_for 60 menu_shown || fail "no menu Datei after Alt+D"
is_save_dialog() {
    [ -z "$(xdotool getwindowname "$1" 2>/dev/null)" ] &&
        xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG
}
save_dialog() {
    for candidate in $(new_windows); do
        is_save_dialog "$candidate" && dialog=$candidate && return 0
    done
    return 1
}
# soon COMMAND...: COMMAND succeeds within 5 s; for a round of wait_for, with a count of its own.
soon() {
    waits=10
    until "$@"; do
        waits=$((waits - 1))
        [ "$waits" -gt 0 ] || return 1
        sleep 0.5
    done
}
# A menu still shown a while after the letter has not taken it, and gets it again.
pdf_command_chosen() {
    if menu_shown; then xdotool key p 2>/dev/null || return 1; fi
    soon save_dialog
}
wait_for 20 pdf_command_chosen || fail "no save dialog after Datei › Als PDF speichern…"
dialog_shown() { all_shown | grep -q -x "$dialog"; }
dialog_gone() { ! dialog_shown; }
# The keys go to the dialog's name field, which has the focus once the dialog is ready. A dialog
# still shown a while after the name has not taken it yet, and gets it again.
name_taken() {
    if dialog_shown; then
        xdotool key ctrl+a type "$pdf_name" 2>/dev/null && xdotool key Return 2>/dev/null || return 1
    fi
    soon dialog_gone
}
wait_for 20 name_taken || fail "the save dialog took no name $pdf_name"
pdf_saved() { [ -s "$pdf" ]; } # the program writes the whole file under its name at once
wait_for 120 pdf_saved || fail "no PDF saved as $pdf_name"
kill "$runner" # the Wine server, and with it the program, ends with the test

fonts=$(pdffonts "$pdf" | tail -n +3)
echo "$fonts" | grep -q Tahoma || fail "the PDF's pictures are not drawn with Tahoma: $fonts"
echo "designfont: the installed program started from C: drew its pictures with Tahoma:" $fonts
