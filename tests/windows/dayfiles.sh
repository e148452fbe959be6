#!/bin/sh
# Day files on Windows, under Wine with a Russian locale (ANSI code page 1251), with a day saved
# on a German system (tests/data/montag.brennwerk):
# - the installer registers ".brennwerk" for this user under HKCU\Software\Classes: the type
#   "Brennwerk-Tag", the program's icon and the open verb with the file as argument;
# - the installed brennwerk.exe, started as that verb says with the day file, shows that day:
#   closed, it saves the day's person in brennwerk.ini, with the Russian settings' decimal comma;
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

# The default value of a key as "reg query /ve" shows it (its name is the locale's word for
# "(Default)"); empty when the key is missing.
default_value() {
    "$wine64" reg query "$1" /ve 2>/dev/null | tr -d '\r' | LC_ALL=C sed -n 's/^.* REG_SZ *//p' | head -n 1
}
# The value of a key of brennwerk.ini.
saved() { LC_ALL=C sed -n "s/^$1=\(.*\)\r$/\1/p" "$settings/brennwerk.ini"; }

"$wine64" "$setup" /S </dev/null >"$work/setup.log" 2>&1 || fail "the installer ended with status $?"
exe=$("$wine64" winepath -w "$installed/brennwerk.exe" | tr -d '\r')
[ "$(default_value "$classes\\.brennwerk")" = Brennwerk.Tag ] || fail "no .brennwerk under $classes"
[ "$(default_value "$classes\\Brennwerk.Tag")" = Brennwerk-Tag ] || fail "no type name Brennwerk-Tag"
[ "$(default_value "$classes\\Brennwerk.Tag\\DefaultIcon")" = "\"$exe\",0" ] ||
    fail "the type's icon is not the program's"
[ "$(default_value "$classes\\Brennwerk.Tag\\shell\\open\\command")" = "\"$exe\" \"%1\"" ] ||
    fail "the open verb does not hand the file to the program"

# The program started as the open verb names it, with the day file in place of "%1" (Wine's shell
# reads only the machine's classes, not the user's, so a double click cannot be shown here).
cp "$day" "$work/Montag.brennwerk"
day_path=$("$wine64" winepath -w "$work/Montag.brennwerk" | tr -d '\r')
"$wine64" "$installed/brennwerk.exe" "$day_path" >"$work/program.log" 2>&1 </dev/null &
runner=$!
wait_for 120 window_shown "$runner" '^Montag\.brennwerk – Brennwerkplaner$' ||
    fail "no main window 'Montag.brennwerk – Brennwerkplaner' with the day file"
window=$shown
close_program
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
echo "dayfiles: the installer registered .brennwerk for this user, the installed program opened" \
    "a German day under code page 1251 as the open verb starts it, the uninstaller removed the keys"
