#!/bin/sh
# The real program under Wine when the session ends: the user has typed a weight and opened the
# about dialog; `wineboot --end-session` sends the session-end messages (WM_QUERYENDSESSION,
# WM_ENDSESSION) and, as Windows does, ends the process as soon as they are answered. The typed
# weight is then in brennwerk.ini, and brennwerk.bak holds the file of the run before.
#   sessionend.sh WINE64 WINESERVER BRENNWERK.EXE WORK_FOLDER
set -eu
. "$(dirname "$0")/freshwine.sh"
program=$3
work=$4
fresh_wine "$1" "$2" "$work"
settings="$wine_appdata/Ostrilo/brennwerk"
cr=$(printf '\r')

mkdir -p "$settings"
printf '[Brennwerkmainform]\r\nSektionVorhanden=1\r\ngewicht=80\r\ngroesse=182\r\n\r\n[Check]\r\nWroteSuccesful=1\r\n' \
    >"$settings/brennwerk.ini"
cp "$settings/brennwerk.ini" "$work/previous-run.ini"

start_program "$program" "$work/program.log"
cmp "$settings/brennwerk.bak" "$work/previous-run.ini" ||
    fail "the start did not back up the settings file of the run before"

# The weight has the focus when the window opens: its 80 becomes 93. Alt+I then opens the about
# dialog, whose title ends in "Brennwerk"; once it shows, the keys before it have been handled.
send_keys End BackSpace BackSpace BackSpace BackSpace type 93
send_keys alt+i
wait_for 60 window_shown "$runner" 'Brennwerk$' || fail "no about dialog after Alt+I"

"$wine64" wineboot --end-session >"$work/wineboot.log" 2>&1 </dev/null ||
    fail "wineboot --end-session ended with status $? (the program refused the end?)"
wait_for 60 program_ended || fail "the program still runs after the session's end"
# Its status is that of its termination by wineboot.
wait "$runner" || true

grep -q "^gewicht=93$cr\$" "$settings/brennwerk.ini" ||
    fail "brennwerk.ini lacks the typed weight: $(grep gewicht "$settings/brennwerk.ini" || true)"
grep -q "^WroteSuccesful=1$cr\$" "$settings/brennwerk.ini" || fail "brennwerk.ini is incomplete"
cmp "$settings/brennwerk.bak" "$work/previous-run.ini" ||
    fail "brennwerk.bak is no longer the file of the run before"
[ ! -e "$settings/bugreport.txt" ] || fail "an error was reported: $(cat "$settings/bugreport.txt")"
echo "session end: the typed weight saved, the backup kept"
