#!/bin/sh
# The real program's save of its settings at the window's close under Wine, where other programs
# meet it: an indexer, scanner or sync client holds brennwerk.ini open with every sharing (read,
# write, delete) for a moment or for good; the file is hidden; a second copy of the program is
# writing its own temporary file beside it; the file is a link to a file elsewhere. (Its access
# control list: platform_test_atomicfile_windowsways, as Windows programs see it; Wine turns it
# into Linux access rights in a way of its own.)
#   settingssave.sh WINE64 WINESERVER BRENNWERK.EXE FILEHOLDER.EXE WORK_FOLDER
set -eu
. "$(dirname "$0")/freshwine.sh"
program=$3
holder=$4
work=$5
fresh_wine "$1" "$2" "$work"
settings="$wine_appdata/Ostrilo/brennwerk"
ini="$settings/brennwerk.ini"
report="$settings/bugreport.txt"
cr=$(printf '\r')
mkdir -p "$settings"
printf '[Brennwerkmainform]\r\nSektionVorhanden=1\r\ngewicht=80\r\n\r\n[Check]\r\nWroteSuccesful=1\r\n' \
    >"$ini"
ini_windows=$("$wine64" winepath -w "$ini" 2>/dev/null </dev/null)

saved_weight() { sed -n "s/^gewicht=\(.*\)$cr\$/\1/p" "$1"; }
no_error_reported() {
    [ ! -e "$report" ] || fail "an error was reported: $(cat "$report")"
}

# run_typing WEIGHT: starts the program and types WEIGHT over the weight, which has the focus.
run_typing() {
    start_program "$program" "$work/program.log"
    send_keys End BackSpace BackSpace BackSpace BackSpace type "$1"
}

holder_says() { grep -q "^$1" "$work/holder.out" 2>/dev/null; }

# hold SHARING MILLISECONDS: fileholder.exe holds brennwerk.ini with that sharing; returns as soon
# as it holds the file (asked every 20 ms: the hold is short).
hold() {
    "$wine64" "$holder" "$ini_windows" "$1" "$2" >"$work/holder.out" 2>&1 </dev/null &
    holder_process=$!
    rounds=3000
    until holder_says held; do
        rounds=$((rounds - 1))
        [ "$rounds" -gt 0 ] && ! process_ended "$holder_process" ||
            fail "fileholder.exe did not hold brennwerk.ini: $(cat "$work/holder.out")"
        sleep 0.02
    done
}

# 1. Held for 0.7 s while the window closes: the save waits for it and keeps the typed value.
run_typing 93
hold rwd 700
close_program
wait "$holder_process" || fail "fileholder.exe ended with status $?"
[ "$(saved_weight "$ini")" = 93 ] ||
    fail "a hold of 0.7 s lost the typed weight: gewicht=$(saved_weight "$ini")"
no_error_reported
echo "held for 0.7 s with every sharing: the typed weight saved"

# 2. Held for good: the error says that another program uses the file, which stays as it was.
run_typing 94
hold rwd 6000
wait_for 30 close_window || fail "the main window took no Alt+F4"
wait_for 30 grep -q "von einem anderen Programm verwendet" "$report" 2>/dev/null ||
    fail "no error that another program uses the file: $(cat "$report" 2>/dev/null)"
! grep -q "Zugriff verweigert" "$report" || fail "the error speaks of denied access"
[ "$(saved_weight "$ini")" = 93 ] || fail "the held file changed: gewicht=$(saved_weight "$ini")"
wait "$holder_process" || true
# Escape answers the error box ("Fortsetzen"), and the program ends.
wait_for 30 window_shown "$runner" . || fail "no error box"
wait_for 30 keys_taken "$shown" Escape || fail "the error box took no Escape"
wait_for 60 program_ended || fail "the program did not end after the error box"
wait "$runner" || true
rm "$report"
echo "held for good: the error names another program, the file stays as it was"

# 3. A hidden file stays hidden; another copy's temporary file, written now, stays; one that a
# save cut short two hours ago is removed.
"$wine64" attrib +h "$ini_windows" </dev/null
others="$settings/.brennwerk.ini.brennwerk-2c0b1e50.tmp"
leftover="$settings/.brennwerk.ini.brennwerk-0badf00d.tmp"
run_typing 95
printf 'zweite Kopie' >"$others"
printf 'halb' >"$leftover"
touch -d '2 hours ago' "$leftover"
close_program
[ "$(saved_weight "$ini")" = 95 ] || fail "the weight 95 was not saved"
case $("$wine64" attrib "$ini_windows" </dev/null) in
*H*) ;;
*) fail "brennwerk.ini is no longer hidden: $("$wine64" attrib "$ini_windows" </dev/null)" ;;
esac
[ "$(cat "$others" 2>/dev/null)" = "zweite Kopie" ] ||
    fail "the temporary file another copy is writing is gone"
[ ! -e "$leftover" ] || fail "the temporary file of a save cut short two hours ago is still there"
no_error_reported
rm "$others"
echo "hidden: kept; another copy's temporary file left alone, a leftover removed"

# 4. brennwerk.ini is a link to a file elsewhere: that file gets the new values, the link stays.
filed="$wine_appdata/Ostrilo/Ablage"
mkdir -p "$filed"
mv "$ini" "$filed/werte.ini"
ln -s ../Ablage/werte.ini "$ini"
run_typing 96
close_program
[ "$(readlink "$ini")" = ../Ablage/werte.ini ] || fail "the link brennwerk.ini was replaced"
[ "$(saved_weight "$filed/werte.ini")" = 96 ] || fail "the linked file lacks the weight 96"
[ "$(ls -A "$filed")" = werte.ini ] || fail "files left beside the linked file: $(ls -A "$filed")"
no_error_reported
echo "a link: the file it points to saved, the link kept"
