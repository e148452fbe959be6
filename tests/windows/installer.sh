#!/bin/sh
# The installer under Wine, silently (/S), for the current user, with the real program:
# - a program file that cannot be written stops the installation with a non-zero status;
# - the earlier version installs into the user's programs folder with a start-menu entry and an
#   uninstall entry; the entry starts the program in the user's documents folder (also after the
#   upgrade);
# - while that program runs, neither the new installer nor the uninstaller changes anything, and
#   both end with a non-zero status;
# - once it is closed, the new version replaces it in place, its licence files and its manual
#   (hilfe\brennwerk.html with the start-menu entry "Brennwerk-Hilfe" to it) beside it, the
#   settings folder untouched;
# - the uninstaller removes every file the installer put there, the start-menu entries and the
#   uninstall entry, and leaves the settings folder as it was, and a brennwerk.zip of the user's
#   with the program's folder; without such a file the folder goes too;
# - the silent uninstall as the uninstall entry registers it (QuietUninstallString) returns the
#   uninstaller's real status: 2 while the program runs, 0 once it has removed everything.
#   installer.sh WINE64 WINESERVER BRENNWERK.EXE SETUP.EXE VERSION
#                EARLIER_BRENNWERK.EXE EARLIER_SETUP.EXE EARLIER_VERSION WORK_FOLDER
set -eu
. "$(dirname "$0")/freshwine.sh"
program=$3
setup=$4
version=$5
earlier_program=$6
earlier_setup=$7
earlier_version=$8
work=$9
fresh_wine "$1" "$2" "$work"
installed="$wine_localappdata/Programs/Brennwerk"
link="$wine_appdata/Microsoft/Windows/Start Menu/Programs/Brennwerk.lnk"
help_link="$wine_appdata/Microsoft/Windows/Start Menu/Programs/Brennwerk-Hilfe.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brennwerk'
settings="$wine_appdata/Ostrilo/brennwerk"

# run_setup SETUP: runs the installer silently; its exit status is the installer's.
run_setup() { "$wine64" "$1" /S </dev/null >>"$work/setup.log" 2>&1; }
# The uninstall entry, as "reg query" shows it (fails when there is none).
uninstall_entry() { "$wine64" reg query "$key" 2>/dev/null; }
no_uninstall_entry() { ! uninstall_entry >/dev/null; }
# quiet_uninstall: runs the registered silent uninstall as a management tool does, the command as
# it stands in the uninstall entry, waiting for its end; its exit status is the command's.
quiet_uninstall() {
    command=$(uninstall_entry | sed -n 's/^ *QuietUninstallString *REG_SZ *//p' | tr -d '\r')
    [ -n "$command" ] || fail "the uninstall entry has no QuietUninstallString"
    printf '@echo off\r\n%s\r\nexit /b %%errorlevel%%\r\n' "$command" >"$work/quiet-uninstall.cmd"
    "$wine64" cmd /c "$("$wine64" winepath -w "$work/quiet-uninstall.cmd" | tr -d '\r')" \
        </dev/null >>"$work/uninstall.log" 2>&1
}
# shortcut_working_folder LINK: the working folder a shell link (.lnk) names, empty when it names
# none. The link's header holds its flags; the optional target list and link info come before
# its strings, of which the working folder is the third (Unicode when the flags say so).
shortcut_working_folder() {
    od -An -v -tu1 "$1" | awk '
        function u16(at) { return bytes[at] + 256 * bytes[at + 1] }
        function u32(at) { return u16(at) + 65536 * u16(at + 2) }
        function flag(bit) { return int(flags / 2 ^ bit) % 2 }
        { for (i = 1; i <= NF; i++) bytes[count++] = $i }
        END {
            flags = u32(20)
            at = 76
            if (flag(0)) at += 2 + u16(at)
            if (flag(1)) at += u32(at)
            width = flag(7) ? 2 : 1
            for (string = 2; string <= 4; string++) {
                if (!flag(string)) continue
                characters = u16(at)
                at += 2
                if (string == 4)
                    for (c = 0; c < characters; c++)
                        printf "%c", width == 2 ? u16(at + 2 * c) : bytes[at + c]
                at += width * characters
            }
        }'
}
# The start-menu entry starts the program in the user's documents folder, where a save dialog
# that names no folder of its own opens, and not in the installation folder.
check_working_folder() {
    working=$(shortcut_working_folder "$link")
    [ -n "$working" ] || fail "the start-menu entry names no working folder"
    [ "$(realpath "$("$wine64" winepath -u "$working" 2>/dev/null | tr -d '\r')")" = \
        "$(realpath "$profile/Documents")" ] ||
        fail "the start-menu entry starts the program in $(printf '%s' "$working" | tr '\\' /)," \
            "not in the documents folder"
}
# Every file below a folder with its SHA-256 sum.
snapshot() { find "$1" -type f -exec sha256sum {} + | sort; }

# Settings of an earlier version that must outlive the upgrade and the uninstall.
mkdir -p "$settings"
printf '[Check]\r\nWroteSuccesful=1\r\n' >"$settings/brennwerk.ini"

# A folder where the program file goes: writing it fails, and the installer must not skip it.
mkdir -p "$installed/brennwerk.exe"
if run_setup "$setup"; then fail "the installer skipped a program file it could not write"; fi
no_uninstall_entry || fail "an uninstall entry after a failed installation"
rm -rf "$installed"

run_setup "$earlier_setup" || fail "the earlier version's installer ended with status $?"
cmp "$installed/brennwerk.exe" "$earlier_program" || fail "installed program differs from the built one"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller in $installed"
[ -f "$link" ] || fail "no start-menu entry $link"
check_working_folder
uninstall_entry >"$work/key-earlier.txt" || fail "no uninstall key $key"
for value in 'DisplayName.*Brennwerk' "DisplayVersion.*$earlier_version" 'Publisher.*Ostrilo' \
    'UninstallString.*uninstall\.exe' 'QuietUninstallString.*uninstall\.exe.*/S'; do
    grep -q "$value" "$work/key-earlier.txt" || fail "the uninstall key lacks $value"
done

# While the program runs: the installer and the uninstaller refuse and change nothing. The
# uninstaller normally hands its work to a copy of itself and ends at once with status 0; "_?="
# (NSIS's switch for that) makes it do the work itself, so that its status can be seen.
start_program "$installed/brennwerk.exe" "$work/program.log"
snapshot "$installed" >"$work/installed-earlier.txt"
if run_setup "$setup"; then fail "the installer succeeded while the program ran"; fi
if "$wine64" "$installed/uninstall.exe" /S "_?=$("$wine64" winepath -w "$installed" | tr -d '\r')" \
    </dev/null >"$work/uninstall-refused.log" 2>&1; then
    fail "the uninstaller succeeded while the program ran"
fi
status=0
quiet_uninstall || status=$?
[ "$status" -eq 2 ] ||
    fail "the registered silent uninstall ended with status $status while the program ran, not 2"
# Interactively the installer asks to close the program; "Abbrechen" (Escape) ends it.
"$wine64" "$setup" </dev/null >>"$work/setup.log" 2>&1 &
asking=$!
wait_for 120 window_shown "$asking" '^Installation von Brennwerk$' ||
    fail "the installer asked nothing while the program ran"
question=$shown
# Escape again until the installer has ended: a key sent before the box takes input is lost.
cancel() {
    keys_taken "$question" Escape
    process_ended "$asking"
}
wait_for 60 cancel || fail "the installer's question took no Escape"
if wait "$asking"; then fail "the installer succeeded after Abbrechen"; fi
snapshot "$installed" | cmp -s - "$work/installed-earlier.txt" ||
    fail "the program's folder changed while the program ran"
uninstall_entry | cmp -s - "$work/key-earlier.txt" ||
    fail "the uninstall entry changed while the program ran"
close_program

# The upgrade over the closed program: the new program file, the new version in the entry, the
# settings folder (with what the program wrote at its end) as it was.
snapshot "$settings" >"$work/settings-before.txt"
run_setup "$setup" || fail "the upgrade ended with status $?"
cmp "$installed/brennwerk.exe" "$program" || fail "the upgrade left another program file"
for licence in COPYING.txt LGPL-3.0.txt THIRD-PARTY-NOTICES.txt; do
    [ -f "$installed/$licence" ] || fail "no $licence beside the installed program"
done
for page in brennwerk.html brennwerk.css bilder/hauptfenster.png bilder/ergebnis.png \
    bilder/tag-speichern.png bilder/info.png; do
    [ -f "$installed/hilfe/$page" ] || fail "no hilfe/$page beside the installed program"
done
# The link holds its target's path (as ANSI text in its link information).
grep -qa 'Brennwerk\\hilfe\\brennwerk\.html' "$help_link" ||
    fail "no start-menu entry Brennwerk-Hilfe to hilfe/brennwerk.html: $help_link"
uninstall_entry | grep -q "DisplayVersion.*$version" || fail "the uninstall entry is not of $version"
check_working_folder
snapshot "$settings" | cmp -s - "$work/settings-before.txt" || fail "the upgrade touched the settings"

# The uninstaller removes every installed file; the user's downloaded archive stays, and with it
# the folder. It copies itself away and returns at once; the copy does the work, and the test
# waits until every process of the prefix has ended (a copy still at work could hold the folder).
uninstall_and_wait() {
    "$wine64" "$installed/uninstall.exe" /S </dev/null >>"$work/uninstall.log" 2>&1 ||
        fail "the uninstaller ended with status $?"
    timeout 300 "$wineserver" -w || fail "the uninstaller did not end"
}
find "$installed" -type f >"$work/installed-files.txt"
printf 'PK\005\006%018d' 0 >"$installed/brennwerk.zip" # an empty zip archive
uninstall_and_wait
no_uninstall_entry || fail "the uninstall key is still there"
while IFS= read -r file; do
    [ ! -e "$file" ] || fail "the uninstaller left $file"
done <"$work/installed-files.txt"
[ "$(ls -A "$installed")" = brennwerk.zip ] || fail "the program's folder holds $(ls -A "$installed")"
[ ! -e "$link" ] && [ ! -e "$help_link" ] || fail "a start-menu entry is still there"

# Without a file of the user's, the folder goes too.
rm "$installed/brennwerk.zip"
run_setup "$setup" || fail "the installer ended with status $?"
uninstall_and_wait
[ ! -e "$installed" ] && [ ! -e "$link" ] || fail "the program or its start-menu entry is still there"
no_uninstall_entry || fail "the uninstall key is still there"
snapshot "$settings" | cmp -s - "$work/settings-before.txt" || fail "the settings were touched"

# The registered silent uninstall returns once its work is done, with status 0; only the
# uninstaller's own file, which runs, is left for a moment, and then goes with the folder.
run_setup "$setup" || fail "the installer ended with status $?"
status=0
quiet_uninstall || status=$?
[ "$status" -eq 0 ] || fail "the registered silent uninstall ended with status $status"
no_uninstall_entry || fail "the uninstall key is still there when the silent uninstall returned"
[ ! -e "$link" ] || fail "the start-menu entry is still there when the silent uninstall returned"
grep -v '/uninstall\.exe$' "$work/installed-files.txt" | while IFS= read -r file; do
    [ ! -e "$file" ] || fail "the silent uninstall returned before it removed $file"
done
folder_gone() { [ ! -e "$installed" ]; }
wait_for 30 folder_gone || fail "the program's folder stayed after the silent uninstall: $(ls -A "$installed")"
timeout 300 "$wineserver" -w || fail "a copy of the uninstaller did not end"
echo "installer: refused while the program ran, upgraded $earlier_version to $version in place," \
    "uninstalled all it installed; the settings folder and the user's archive stayed;" \
    "the registered silent uninstall returned 2 while the program ran, 0 once all was removed"
