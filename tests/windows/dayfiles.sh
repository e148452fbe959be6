#!/bin/sh
# Day files on Windows, under Wine with a Russian locale (ANSI code page 1251), with a day saved
# on a German system (tests/data/montag.brennwerk):
# - the installer registers ".brennwerk" for this user under HKCU\Software\Classes: the type
#   "Brennwerk-Tag", the program's icon and the open verb with the file as argument;
# - the shell opens the day file with the installed brennwerk.exe, which shows that day: closed,
#   it saves the day's person in brennwerk.ini, with the decimal comma of the Russian settings;
# - the uninstaller removes exactly these keys.
#   dayfiles.sh WINE64 WINESERVER SETUP.EXE DAY.brennwerk WORK_FOLDER
set -eu
. "$(dirname "$0")/freshwine.sh"
setup=$3
day=$4
work=$5
fresh_wine "$1" "$2" "$work" ru_RU
installed="$wine_localappdata/Programs/Brennwerk"
settings="$wine_appdata/Ostrilo/brennwerk"
classes='HKCU\Software\Classes'

# The default value of a key as "reg query" shows it; empty when the key is missing.
default_value() {
    "$wine64" reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'
}
# The value of a key of brennwerk.ini.
saved() { sed -n "s/^$1=\(.*\)\r$/\1/p" "$settings/brennwerk.ini"; }

"$wine64" "$setup" /S </dev/null >"$work/setup.log" 2>&1 || fail "the installer ended with status $?"
exe=$("$wine64" winepath -w "$installed/brennwerk.exe" | tr -d '\r')
[ "$(default_value "$classes\\.brennwerk")" = Brennwerk.Tag ] || fail "no .brennwerk under $classes"
[ "$(default_value "$classes\\Brennwerk.Tag")" = Brennwerk-Tag ] || fail "no type name Brennwerk-Tag"
[ "$(default_value "$classes\\Brennwerk.Tag\\DefaultIcon")" = "\"$exe\",0" ] ||
    fail "the type's icon is not the program's"
[ "$(default_value "$classes\\Brennwerk.Tag\\shell\\open\\command")" = "\"$exe\" \"%1\"" ] ||
    fail "the open verb does not hand the file to the program"

# The shell opens the day as a double click in Explorer does.
cp "$day" "$work/Montag.brennwerk"
"$wine64" start /unix "$work/Montag.brennwerk" </dev/null >"$work/program.log" 2>&1
find_main_window() {
    window=$(xdotool search --all --onlyvisible --name '^Brennwerkplaner$' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
wait_for 120 find_main_window || fail "the shell started no Brennwerk for the day file"
wait_for 30 keys_taken "$window" alt+F4 || fail "the main window took no Alt+F4"
window_gone() { ! find_main_window; }
wait_for 60 window_gone || fail "the program did not end after Alt+F4"
timeout 120 "$wineserver" -w || fail "the program did not end"
for value in gewicht=80 groesse=182 alter=41,5 geschlecht=0 usepal=0; do
    [ "$(saved "${value%%=*}")" = "${value#*=}" ] ||
        fail "brennwerk.ini holds ${value%%=*}=$(saved "${value%%=*}"), not the day's $value"
done

"$wine64" "$installed/uninstall.exe" /S </dev/null >"$work/uninstall.log" 2>&1 ||
    fail "the uninstaller ended with status $?"
timeout 300 "$wineserver" -w || fail "the uninstaller did not end"
for key in .brennwerk Brennwerk.Tag; do
    if "$wine64" reg query "$classes\\$key" >/dev/null 2>&1; then
        fail "the uninstaller left $classes\\$key"
    fi
done
echo "dayfiles: the installer registered .brennwerk for this user, the shell opened a German day" \
    "under code page 1251 with the installed program, the uninstaller removed the keys"
