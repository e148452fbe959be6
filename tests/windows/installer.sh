#!/bin/sh
# The x86-64 installer under Wine, silently (/S), for the current user: the program lands in the
# user's programs folder, its licence files beside it, with a start-menu entry and an uninstall
# entry; the silent uninstaller removes all of them and leaves the user's settings folder as it was.
#   installer.sh WINE64 WINESERVER BRENNWERK.EXE SETUP.EXE WORK_FOLDER
set -eu
. "$(dirname "$0")/freshwine.sh"
program=$3
setup=$4
fresh_wine "$1" "$2" "$5"
installed="$wine_localappdata/Programs/Brennwerk"
link="$wine_appdata/Microsoft/Windows/Start Menu/Programs/Brennwerk.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brennwerk'
settings="$wine_appdata/Ostrilo/brennwerk"

# Settings of an earlier version that must outlive the uninstall.
mkdir -p "$settings"
printf '[Check]\r\nWroteSuccesful=1\r\n' >"$settings/brennwerk.ini"
cp "$settings/brennwerk.ini" "$5/settings-before.ini"

"$wine64" "$setup" /S </dev/null >"$5/setup.log" 2>&1 || fail "the installer ended with status $?"
cmp "$installed/brennwerk.exe" "$program" || fail "installed program differs from the built one"
for licence in COPYING.txt LGPL-3.0.txt THIRD-PARTY-NOTICES.txt; do
    [ -f "$installed/$licence" ] || fail "no $licence beside the installed program"
done
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller in $installed"
[ -f "$link" ] || fail "no start-menu entry $link"
"$wine64" reg query "$key" >"$5/key.txt" 2>/dev/null || fail "no uninstall key $key"
for value in 'DisplayName.*Brennwerk' 'DisplayVersion' 'Publisher.*Ostrilo' \
    'UninstallString.*uninstall\.exe' 'QuietUninstallString.*uninstall\.exe.*/S'; do
    grep -q "$value" "$5/key.txt" || fail "the uninstall key lacks $value"
done

# The uninstaller copies itself away and returns at once; the copy does the work.
"$wine64" "$installed/uninstall.exe" /S </dev/null >"$5/uninstall.log" 2>&1 ||
    fail "the uninstaller ended with status $?"
uninstalled() { [ ! -e "$installed" ] && [ ! -e "$link" ]; }
wait_for 60 uninstalled || fail "the program or its start-menu entry is still there"
! "$wine64" reg query "$key" >/dev/null 2>&1 || fail "the uninstall key is still there"
cmp "$settings/brennwerk.ini" "$5/settings-before.ini" || fail "the settings were touched"
echo "installer: installed, listed and uninstalled; the settings folder stayed"
