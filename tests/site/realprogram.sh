#!/bin/sh
# The real program, built with the test server's address (scripts/test-site.sh), on an X display
# of its own, on Linux or under Wine: "Hilfe" and F1 open the help page, which the desktop's
# browser (a script put first on PATH as xdg-open, which fetches what it is given; Wine's
# winebrowser hands addresses to it too) gets with status 200 and the page's title; the about
# dialog's check against the built version file ends with the one information (the same version:
# the version file fetched, no archive asked for); against a site that announces a newer version
# (the same address, the server restarted on another folder) the question, the archive fetched
# whole, and on Linux the save dialog's proposal (brennwerk.zip beside the program) taken and the
# archive saved byte for byte as served and opened.
#   realprogram.sh linux BRENNWERK STATE_FOLDER NEWER_STATE_FOLDER SITE WORK_FOLDER
#   realprogram.sh wine WINE64 WINESERVER BRENNWERK.EXE STATE_FOLDER NEWER_STATE_FOLDER SITE WORK_FOLDER
#   (through tests/windows/with-display.sh; STATE_FOLDER is that of tests/site/nginx.sh)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../windows/freshwine.sh"
: "${DISPLAY:?no X display: run the test through tests/windows/with-display.sh}"
platform=$1
shift
if [ "$platform" = wine ]; then
    wine_tools="$1 $2"
    shift 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
state=$2
newer_state=$3
site=$4
work=$5
address=$(cat "$state/address")
rm -rf "$work"
mkdir -p "$work/home" "$work/config" "$work/runtime" "$work/bin"
chmod 700 "$work/runtime"
# The browser: records "STATUS TITLE ADDRESS" for an address, "file PATH" for a file.
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
exec python3 - "\$1" >>"$work/browser.txt" <<'PYTHON'
import re, sys, urllib.error, urllib.parse, urllib.request
given = sys.argv[1]
if given.startswith("file:"):
    print("file", urllib.parse.unquote(urllib.parse.urlparse(given).path))
    sys.exit()
try:
    with urllib.request.urlopen(given) as answer:
        status, page = answer.status, answer.read().decode("utf-8")
except urllib.error.HTTPError as error:
    status, page = error.code, ""
title = re.search(r"<title>(.*?)</title>", page)
print(status, title.group(1) if title else "-", given)
PYTHON
SCRIPT
chmod +x "$work/bin/xdg-open"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=xcb PATH="$work/bin:$PATH"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION BROWSER DEFAULT_BROWSER

opened() { [ -f "$work/browser.txt" ] && [ "$(wc -l <"$work/browser.txt")" -ge "$1" ]; }
requests() { grep -c "\"$1 $2 HTTP/1.1\" 200 " "$3/access.log" || true; }

if [ "$platform" = wine ]; then
    # shellcheck disable=SC2086
    fresh_wine $wine_tools "$work/wine"
    start_program "$program" "$work/program.log"
else
    # German, as the message titles looked for are (only the program's environment: the machine
    # may lack the locale).
    LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "$program" >"$work/program.log" 2>&1 </dev/null &
    runner=$!
    trap 'kill "$runner" 2>/dev/null || true' EXIT
    wait_for 60 window_shown "$runner" '^Brennwerkplaner$' || fail "no main window 'Brennwerkplaner'"
    window=$shown
fi

# F1 with the focus in the weight, then the button "Hilfe" at 117, 192, 80 x 25.
send_keys F1
wait_for 30 opened 1 || fail "F1 opened nothing"
by_key=$(wc -l <"$work/browser.txt")
click_main 157 204
wait_for 30 opened $((by_key + 1)) || fail "Hilfe opened nothing"
# (A loaded X server may repeat the held F1 once more; every address opened is the help page.)
expected="200 Brennwerk-Hilfe $address/brennwerk.shtml"
[ "$(grep -cvxF "$expected" "$work/browser.txt")" -eq 0 ] ||
    fail "the browser got $(cat "$work/browser.txt"), expected only: $expected"
echo "F1 and Hilfe: $expected"

# about_check: "&Info" at 215, 192; "&Neue Version" by its mnemonic.
about_check() {
    click_main 255 204
    wait_for 30 window_shown "$runner" 'Info .*ber Brennwerk' || fail "no about dialog"
    about=$shown
    wait_for 30 keys_taken "$about" alt+n || fail "the about dialog took no Alt+N"
}
about_check
wait_for 60 window_shown "$runner" '^Informationen$' || fail "no information after the check"
[ "$(requests HEAD /download/brennwerk.ver "$state")" -eq 1 ] &&
    [ "$(requests GET /download/brennwerk.ver "$state")" -eq 1 ] ||
    fail "the version file was not fetched once with HEAD and GET: $(cat "$state/access.log")"
! grep -q brennwerk.zip "$state/access.log" || fail "the archive was asked for at the same version"
wait_for 30 keys_taken "$shown" Return || fail "the information took no Return"
wait_for 30 keys_taken "$about" Escape || fail "the about dialog took no Escape"
echo "about dialog: the built version file is the program's version"

# The newer version's site at the same address: the question (Return: yes), the save dialog's
# proposal (brennwerk.zip beside the program), the archive opened and the instructions.
sh "$here/nginx.sh" stop "$state"
port=${address##*:}
BRENNWERK_SITE_PORT=$port sh "$here/nginx.sh" start "$newer_state" "$site" --newer >/dev/null
saved="$(dirname "$program")/brennwerk.zip"
rm -f "$saved"
about_check
wait_for 60 window_shown "$runner" '^Best.*tigen$' || fail "no question after the check"
question=$shown
wait_for 30 keys_taken "$question" Return || fail "the question took no Return"
# window_names: the titles of the program's windows, for a failure's message.
window_names() { for id in $(shown_windows "$runner" ''); do xdotool getwindowname "$id"; done | tr '\n' '|'; }
# other_window: sets shown to a window of the program besides the main window and the about
# dialog (the save dialog; the system's own under Wine may have no title).
other_window() {
    shown=$(shown_windows "$runner" '' | grep -vx -e "$window" -e "$about" -e "$question" | head -n 1)
    [ -n "$shown" ]
}
wait_for 120 other_window || fail "no save dialog: $(window_names)"
served_size=$(wc -c <"$(cat "$newer_state/archive")")
# nginx logs a request once it has sent the last byte, which may be after the program has it.
fetched_whole() {
    grep -q "\"GET /download/brennwerk.zip HTTP/1.1\" 200 $served_size " "$newer_state/access.log"
}
wait_for 30 fetched_whole || fail "the archive was not fetched whole: $(cat "$newer_state/access.log")"
# Under Wine the save dialog is the system's own, which the test does not answer (the dialog
# tests under Wine answer Qt's, tests/site/test_servedsite.cpp); the test's end stops the program.
if [ "$platform" = wine ]; then
    echo "about dialog: a newer version offered, the archive fetched whole, the save dialog shown"
    exit 0
fi
wait_for 30 keys_taken "$shown" Return || fail "the save dialog took no Return"
wait_for 60 window_shown "$runner" '^Informationen$' || fail "no instructions after the download"
cmp "$saved" "$(cat "$newer_state/archive")" || fail "the saved archive differs from the served one"
echo "about dialog: a newer version offered, $(wc -c <"$saved") bytes saved as served"
rm -f "$saved"
archive_opened() { grep -qx "file $saved" "$work/browser.txt"; }
wait_for 30 archive_opened || fail "the saved archive was not opened: $(cat "$work/browser.txt")"
wait_for 30 keys_taken "$shown" Return || fail "the instructions took no Return"
# Without a window manager nothing turns Alt+F4 into a close; SIGTERM ends the program as a
# closed main window does.
kill -TERM "$runner"
wait_for 30 program_ended || fail "the program did not end after SIGTERM"
wait "$runner" || fail "the program ended with status $?"
