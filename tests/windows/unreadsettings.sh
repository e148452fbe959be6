#!/bin/sh
# The real program under Wine, started while another program holds brennwerk.ini without sharing
# it, longer than the program waits for a held file: the error box "Fehler" opens, the holder lets
# the file go (it is ended), the user presses Return ("Fortsetzen") and closes the main window. A
# run in which the user changed nothing leaves brennwerk.ini byte for byte as it was and makes no
# backup; a run in which the user typed a weight saves it and keeps the file that was not read as
# brennwerk.bak. The session's end while the box is open (`wineboot --end-session`) leaves the
# file as it was too.
#   unreadsettings.sh WINE64 WINESERVER BRENNWERK.EXE FILEHOLDER.EXE WORK_FOLDER
set -eu
. "$(dirname "$0")/freshwine.sh"
program=$3
holder_program=$4
work=$5
fresh_wine "$1" "$2" "$work"
settings="$wine_appdata/Ostrilo/brennwerk"
cr=$(printf '\r')

mkdir -p "$settings"
printf '[Brennwerkmainform]\r\nSektionVorhanden=1\r\ngewicht=93\r\ngroesse=182\r\n\r\n[Check]\r\nWroteSuccesful=1\r\n' \
    >"$work/unread.ini"
held_file="Z:$(printf '%s' "$settings/brennwerk.ini" | tr / '\\')"

holder_says() { grep -q "$1" "$work/holder.log"; }

# start_with_held_file: starts the program while the holder holds the file, and returns once the
# error box is shown and the holder has let the file go; sets runner and box.
start_with_held_file() {
    cp "$work/unread.ini" "$settings/brennwerk.ini"
    rm -f "$settings/brennwerk.bak" "$settings/bugreport.txt"
    : >"$work/holder.log"
    # The holder holds the file until the box is there, however long the start takes (under
    # emulation a start takes many seconds), and is then ended as a program that lets go.
    "$wine64" "$holder_program" "$held_file" - 600000 >"$work/holder.log" 2>&1 </dev/null &
    holder=$!
    wait_for 60 holder_says held || fail "the holder did not take brennwerk.ini"
    "$wine64" "$program" >>"$work/program.log" 2>&1 </dev/null &
    runner=$!
    wait_for 60 window_shown "$runner" '^Fehler$' || fail "no error box while the file is held"
    box=$shown
    grep -q "kann nicht gelesen werden" "$settings/bugreport.txt" ||
        fail "the error is not the unread settings file: $(cat "$settings/bugreport.txt")"
    kill "$holder"
    wait "$holder" 2>/dev/null || true
}

# run_with_held_file KEYS...: one run; KEYS... (xdotool's) go to the main window before it closes.
run_with_held_file() {
    start_with_held_file
    wait_for 30 keys_taken "$box" Return || fail "the error box took no Return"
    wait_for 60 window_shown "$runner" '^Brennwerkplaner$' || fail "no main window after the box"
    window=$shown
    [ $# -eq 0 ] || send_keys "$@"
    close_program
}

run_with_held_file
cmp "$settings/brennwerk.ini" "$work/unread.ini" ||
    fail "a run without changes rewrote the file it could not read: $(cat "$settings/brennwerk.ini")"
[ ! -e "$settings/brennwerk.bak" ] || fail "a run without changes made a backup"
echo "nothing changed: brennwerk.ini as it was, no backup"

# The weight has the focus when the main window opens.
run_with_held_file End BackSpace BackSpace BackSpace BackSpace type 95
grep -q "^gewicht=95$cr\$" "$settings/brennwerk.ini" ||
    fail "the typed weight is not saved: $(grep gewicht "$settings/brennwerk.ini" || true)"
cmp "$settings/brennwerk.bak" "$work/unread.ini" ||
    fail "brennwerk.bak is not the file that could not be read"
echo "a weight typed: saved, the file that was not read kept as brennwerk.bak"

start_with_held_file
"$wine64" wineboot --end-session >"$work/wineboot.log" 2>&1 </dev/null ||
    fail "wineboot --end-session ended with status $?"
wait_for 60 program_ended || fail "the program still runs after the session's end"
wait "$runner" || true
cmp "$settings/brennwerk.ini" "$work/unread.ini" ||
    fail "the session's end rewrote the file that was not read: $(cat "$settings/brennwerk.ini")"
[ ! -e "$settings/brennwerk.bak" ] || fail "the session's end made a backup"
echo "the session's end with the box open: brennwerk.ini as it was"
