#!/bin/sh
# The real program under Wine with the user's application data redirected deep down (as a
# company redirects it onto a server's share): the settings folder and its files lie past 260
# characters. The program makes the folder there, writes the activity list and the settings into
# it, and at the next start reads the user's own activity list there instead of writing it anew.
# (Wine's shell gives no application-data folder past 259 characters, so the folder itself stays
# below that here.)
#   longappdata.sh WINE64 WINESERVER BRENNWERK.EXE WORK_FOLDER
set -eu
. "$(dirname "$0")/freshwine.sh"
program=$3
work=$4
fresh_wine "$1" "$2" "$work"

# C:\users\Public\ and five folders of 45 characters: 245 characters; the activity list is then
# 280 characters long.
deep="$WINEPREFIX/drive_c/users/Public"
for letter in a b c d e; do
    deep="$deep/$(printf '%45s' '' | tr ' ' "$letter")"
done
mkdir -p "$deep"
deep_windows=$("$wine64" winepath -w "$deep" 2>/dev/null </dev/null)
[ "${#deep_windows}" -eq 245 ] || fail "the redirected folder has ${#deep_windows} characters"
"$wine64" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v AppData /t REG_EXPAND_SZ /d "$deep_windows" /f >/dev/null 2>&1 </dev/null
settings="$deep/Ostrilo/brennwerk"

start_program "$program" "$work/program.log"
[ -f "$settings/taetigkeiten.ini" ] || fail "no taetigkeiten.ini in the redirected folder"
close_program
[ -f "$settings/brennwerk.ini" ] || fail "no brennwerk.ini in the redirected folder"
[ ! -e "$WINEPREFIX/drive_c/Ostrilo" ] || fail "the program fell back to C:\\Ostrilo"
echo "first start: the settings folder made below the redirected folder, both files written there"

printf '[Anzahl]\r\nAnzahl=1\r\n\r\n[Taetigkeiten]\r\nTaetigkeit1=Rudern\r\nEnergie-Frau1=25\r\nEnergie-Mann1=28\r\n' \
    >"$settings/taetigkeiten.ini"
cp "$settings/taetigkeiten.ini" "$work/users-list.ini"
start_program "$program" "$work/program.log"
close_program
cmp "$settings/taetigkeiten.ini" "$work/users-list.ini" ||
    fail "the start wrote the user's activity list anew"
[ ! -e "$settings/bugreport.txt" ] || fail "an error was reported: $(cat "$settings/bugreport.txt")"
echo "second start: the user's activity list read and kept"
