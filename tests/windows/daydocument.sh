#!/bin/sh
# The day as a document in the real program under Wine: the main window's title as the X server
# shows it (_NET_WM_NAME) names the day opened from the command line and marks a change with
# "*"; Ctrl+S saves the day to its file without a dialog and removes the recovery copy; a row
# not saved is in the recovery copy "wiederherstellung-1.brennwerk" in %APPDATA%\Ostrilo\brennwerk
# after the session's end (`wineboot --end-session`, which ends the process right after the
# session-end messages); the next start offers it and Enter brings it back; Alt+F4 then asks
# before the rows are lost, Enter keeps the program running, "&Nein" ends it and removes the copy.
# Two copies running at once each keep their own copy (the second offers nothing of the first's);
# once the first is killed, a third start offers its copy and never the second's.
#   daydocument.sh WINE64 WINESERVER BRENNWERK.EXE DAY.brennwerk WORK_FOLDER
set -eu
. "$(dirname "$0")/freshwine.sh"
program=$3
day=$4
work=$5
fresh_wine "$1" "$2" "$work"
settings="$wine_appdata/Ostrilo/brennwerk"
copy="$settings/wiederherstellung-1.brennwerk"
cr=$(printf '\r')

cp "$day" "$work/Montag.brennwerk"
day_path=$("$wine64" winepath -w "$work/Montag.brennwerk" | tr -d '\r')
title='Montag.brennwerk – Brennwerkplaner'
"$wine64" "$program" "$day_path" >"$work/program.log" 2>&1 </dev/null &
runner=$!
wait_for 120 window_shown "$runner" "^$title\$" || fail "no main window '$title' after 120 s"
window=$shown
titled() { xprop -id "$window" _NET_WM_NAME | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$1\""; }
titled "$title" || fail "after the open: $(xprop -id "$window" _NET_WM_NAME)"

# rows_in FILE: the rows a day file holds ("" when there is none).
rows_in() { LC_ALL=C sed -n "s/^Zeilen=\([0-9]*\)$cr\$/\1/p" "$1" 2>/dev/null || true; }
copy_rows() { [ "$(rows_in "$copy")" = "$1" ]; }
# "Ergänzen" (313, 161, 80 x 25) adds a row: the day's 1440 minutes leave 0 for sleep.
click_main 353 173
wait_for 30 titled "*$title" || fail "after a change: $(xprop -id "$window" _NET_WM_NAME)"
wait_for 30 copy_rows 4 || fail "no recovery copy of the four rows"
send_keys ctrl+s
wait_for 30 titled "$title" || fail "after Ctrl+S: $(xprop -id "$window" _NET_WM_NAME)"
[ "$(rows_in "$work/Montag.brennwerk")" = 4 ] || fail "Ctrl+S did not save the four rows"
copy_gone() { [ ! -e "$copy" ]; }
wait_for 30 copy_gone || fail "the recovery copy stays after the save"
echo "title '$title', '*$title' after a change, '$title' after Ctrl+S, which saved the file"

click_main 353 173
wait_for 30 copy_rows 5 || fail "no recovery copy of the fifth row"
"$wine64" wineboot --end-session >"$work/wineboot.log" 2>&1 </dev/null ||
    fail "wineboot --end-session ended with status $? (the program refused the end?)"
wait_for 60 program_ended || fail "the program still runs after the session's end"
wait "$runner" || true
copy_rows 5 || fail "after the session's end the recovery copy holds $(rows_in "$copy") rows"
grep -q "^WroteSuccesful=1$cr\$" "$settings/brennwerk.ini" || fail "brennwerk.ini is not saved"
echo "session end: the five rows in the recovery copy"

# The next start offers them ("Bestätigen"); Enter brings them back, as rows not saved.
"$wine64" "$program" >>"$work/program.log" 2>&1 </dev/null &
runner=$!
wait_for 120 window_shown "$runner" '^Bestätigen$' || fail "no offer of the recovery copy"
offer=$shown
wait_for 30 keys_taken "$offer" Return || fail "the offer took no Enter"
wait_for 60 window_shown "$runner" '^Brennwerkplaner$' || fail "no main window after the offer"
window=$shown
wait_for 30 count_of Bestätigen 0 || fail "the offer stays open"

# Alt+F4: the question; Enter keeps the program, "&Nein" ends it and removes the copy.
send_keys alt+F4
wait_for 30 window_shown "$runner" '^Bestätigen$' || fail "no question at Alt+F4"
question=$shown
wait_for 30 keys_taken "$question" Return || fail "the question took no Enter"
wait_for 30 count_of Bestätigen 0 || fail "Enter did not close the question"
! program_ended || fail "Enter at the question ended the program"
copy_rows 5 || fail "the restored rows are not kept: the copy holds $(rows_in "$copy") rows"
send_keys alt+F4
wait_for 30 window_shown "$runner" '^Bestätigen$' || fail "no question at the second Alt+F4"
question=$shown
wait_for 30 keys_taken "$question" alt+n || fail "the question took no Alt+N"
wait_for 60 program_ended || fail "the program did not end after Nein"
wait "$runner" || fail "the program ended with status $?"
copy_gone || fail "the recovery copy stays after Nein"
[ "$(LC_ALL=C sed -n "s/^gewicht=\(.*\)$cr\$/\1/p" "$settings/brennwerk.ini")" = 80 ] ||
    fail "the restored day's weight is not saved"
echo "the offer brought the rows back; Alt+F4 asked, Enter kept the program, Nein ended it"

# Two copies at once. Each main window opens where the last one did, so each click goes to the
# newest.
copy2="$settings/wiederherstellung-2.brennwerk"
rows_of_copy2() { [ "$(rows_in "$copy2")" = "$1" ]; }
# copy_with_row NAME CHECK: starts a copy of the program and adds a row, which CHECK sees.
copy_with_row() {
    "$wine64" "$program" >>"$work/program.log" 2>&1 </dev/null &
    runner=$!
    wait_for 120 window_shown "$runner" '^Brennwerkplaner$' || fail "no main window of the $1 copy"
    window=$shown
    click_main 353 173
    wait_for 30 "$2" 1 || fail "no recovery copy of the $1 copy's row"
}
copy_with_row first copy_rows
first=$runner
copy_with_row second rows_of_copy2
count_of Bestätigen 0 || fail "the second copy offered the first one's copy"
kill -KILL "$first"
wait_for 60 process_ended "$first" || fail "the first copy was not killed"
"$wine64" "$program" >>"$work/program.log" 2>&1 </dev/null &
runner=$!
wait_for 120 window_shown "$runner" '^Bestätigen$' || fail "the third copy offered nothing"
offer=$shown
wait_for 30 keys_taken "$offer" alt+n || fail "the offer took no Alt+N"
wait_for 30 copy_gone || fail "Nein did not remove the killed copy's recovery copy"
rows_of_copy2 1 || fail "the second copy's recovery copy changed: $(rows_in "$copy2") rows"
echo "two copies at once: each its own recovery copy; the third start offered only the killed one's"
