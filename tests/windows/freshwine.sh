# Sourced by the Wine tests: fresh_wine WINE64 WINESERVER FOLDER [LOCALE] makes an empty Wine
# prefix in FOLDER with German settings, as on a German Windows (decimal comma, ANSI code page
# 1252), or with those of LOCALE (such as ru_RU: Wine takes the ANSI code page, 1251 there, from
# the locale), and stops its Wine server when the test ends; a test that passes removes FOLDER
# then (a prefix takes over a gigabyte), one that fails leaves it for reading. Needs an X display
# (tests/windows/with-display.sh). Sets wine64, wine_appdata (the Linux path of %APPDATA%) and
# wine_localappdata. Also brings the helpers below: fail, wait_for, the window helpers, and for
# the real program start_program, send_keys, close_program, click_main and move_new.
fresh_wine() {
    wine64=$1
    wineserver=$2
    : "${DISPLAY:?no X display: run the tests through tests/windows/with-display.sh}"
    rm -rf "$3"
    mkdir -p "$3/locale"
    wine_locale=${4:-de_DE}
    # Wine takes the user's locale from the C library's; this machine may not have it generated,
    # so the test brings its own.
    localedef -i "$wine_locale" -f UTF-8 "$3/locale/$wine_locale.UTF-8"
    export LOCPATH="$3/locale" LANG="$wine_locale.UTF-8" LC_ALL="$wine_locale.UTF-8"
    export WINEPREFIX="$3/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wine_work=$3
    trap 'end_wine $?' EXIT
    "$wine64" wineboot -i >/dev/null 2>&1 </dev/null
    profile=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
    wine_appdata="$profile/AppData/Roaming"
    wine_localappdata="$profile/AppData/Local"
}

# end_wine STATUS: stops the prefix's Wine server (which writes the registry as it ends) and
# then, after a pass, removes the test's folder; the script ends with STATUS.
end_wine() {
    "$wineserver" -k >/dev/null 2>&1 || true
    "$wineserver" -w >/dev/null 2>&1 || true
    [ "$1" -ne 0 ] || rm -rf "$wine_work"
    exit "$1"
}

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# wait_for SECONDS COMMAND...: runs COMMAND every half second until it succeeds.
wait_for() {
    rounds=$(($1 * 2))
    shift
    while ! "$@"; do
        rounds=$((rounds - 1))
        [ "$rounds" -gt 0 ] || return 1
        sleep 0.5
    done
}

# shown_windows PROCESS TITLE: the X windows of PROCESS shown with a title matching the regular
# expression TITLE, one a line. Only a window that is shown can take the focus. Without --all,
# xdotool's search takes a window that meets either condition.
shown_windows() {
    xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null || true
}

# window_shown PROCESS TITLE: sets shown to the first such window; fails while there is none.
window_shown() { shown=$(shown_windows "$1" "$2" | head -n 1) && [ -n "$shown" ]; }

# keys_taken WINDOW KEY...: gives WINDOW the focus and sends it KEY... (the arguments of xdotool's
# "key", and further xdotool commands such as "type TEXT"). Fails when the X server refuses the
# focus, as it may while the window is still being mapped; the callers try again.
keys_taken() {
    keys_window=$1
    shift
    xdotool windowfocus --sync "$keys_window" key "$@" 2>/dev/null
}

process_ended() { ! kill -0 "$1" 2>/dev/null; }

# start_program EXE LOG: starts the real program with its output appended to LOG and waits until
# its main window "Brennwerkplaner" is shown; sets runner (the program's process) and window.
start_program() {
    "$wine64" "$1" >>"$2" 2>&1 </dev/null &
    runner=$!
    wait_for 120 window_shown "$runner" '^Brennwerkplaner$' ||
        fail "no main window 'Brennwerkplaner' after 120 s"
    window=$shown
}

program_ended() { process_ended "$runner"; }

# visible_windows TITLE: the program's windows shown with exactly this title, one a line.
visible_windows() { shown_windows "$runner" "^$1\$"; }
count_of() { [ "$(visible_windows "$1" | wc -l)" -eq "$2" ]; }

# click_main X Y: a click at design units X, Y of the main window, whose client area is 588
# units wide (the window scales them to the screen).
click_main() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $(($1 * WIDTH / 588)) $(($2 * WIDTH / 588)) click 1
}

# move_new TITLE COUNT X Y: waits until COUNT windows of that title are shown and moves the
# one not yet moved (the newest) to X, Y, off the main window, so that the next click reaches
# the main window.
move_new() {
    wait_for 60 count_of "$1" "$2" || return 1
    newest=$(visible_windows "$1" | sort -n | tail -n 1)
    xdotool windowmove "$newest" "$3" "$4"
}

# send_keys KEY...: sends KEY... to the main window (see keys_taken).
send_keys() { wait_for 30 keys_taken "$window" "$@" || fail "the main window took no keys $*"; }

# close_program: Alt+F4 asks the main window to close, as the window manager's close button does;
# waits until the program has ended with status 0.
close_program() {
    wait_for 30 close_window || fail "the main window took no Alt+F4"
    wait_for 60 program_ended || fail "the program did not end after Alt+F4"
    wait "$runner" || fail "the program ended with status $?"
}

# Once the Alt+F4 is taken, the window may be gone before the next round.
close_window() { keys_taken "$window" alt+F4 || program_ended; }
