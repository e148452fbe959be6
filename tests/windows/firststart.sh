#!/bin/sh
# The real program's first start under Wine with the Windows platform plugin: the main window
# "Brennwerkplaner" comes up, the activity list is written into %APPDATA%\Ostrilo\brennwerk\
# byte for byte as on a German Windows, and closing the window writes the settings file.
#   firststart.sh WINE64 WINESERVER BRENNWERK.EXE EXPECTED_TAETIGKEITEN.INI WORK_FOLDER
set -eu
. "$(dirname "$0")/freshwine.sh"
program=$3
expected=$4
fresh_wine "$1" "$2" "$5"
settings="$wine_appdata/Ostrilo/brennwerk"

start_program "$program" "$5/program.log"

cmp "$settings/taetigkeiten.ini" "$expected" ||
    fail "taetigkeiten.ini differs from $expected"
[ ! -e "$settings/brennwerk.ini" ] || fail "brennwerk.ini written before the window closed"

close_program

[ -f "$settings/brennwerk.ini" ] || fail "no brennwerk.ini after closing the window"
lines=$(tr -cd '\n' <"$settings/brennwerk.ini" | wc -c)
[ "$lines" -eq 18 ] || fail "brennwerk.ini has $lines lines, expected 18"
crlf=$(grep -c "$(printf '\r')\$" "$settings/brennwerk.ini" || true)
[ "$crlf" -eq 18 ] || fail "brennwerk.ini has $crlf lines ending in CR LF, expected 18"
echo "first start: taetigkeiten.ini as expected, brennwerk.ini with 18 lines"
