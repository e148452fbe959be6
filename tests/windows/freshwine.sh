# Sourced by the Wine tests: fresh_wine WINE64 WINESERVER FOLDER [LOCALE] makes an empty Wine
# prefix in FOLDER with German settings, as on a German Windows (decimal comma, ANSI code page
# 1252), or with those of LOCALE (such as ru_RU: Wine takes the ANSI code page, 1251 there, from
# the locale), and stops its Wine server when the test ends. Needs an X display
# (tests/windows/with-display.sh). Sets wine64, wine_appdata (the Linux path of %APPDATA%) and
# wine_localappdata. Also brings the helpers below: fail, wait_for, and start_program /
# close_program for the real program.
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
    trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
    "$wine64" wineboot -i >/dev/null 2>&1 </dev/null
    profile=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
    wine_appdata="$profile/AppData/Roaming"
    wine_localappdata="$profile/AppData/Local"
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

# start_program EXE LOG: starts the real program with its output in LOG and waits until its main
# window "Brennwerkplaner" is shown; sets runner (the program's process) and window.
start_program() {
    "$wine64" "$1" >"$2" 2>&1 </dev/null &
    runner=$!
    wait_for 120 main_window_shown || fail "no main window 'Brennwerkplaner' after 120 s"
}

# Only a window that is shown can take the focus; other tests may show theirs on the same display.
main_window_shown() {
    window=$(xdotool search --onlyvisible --pid "$runner" --name '^Brennwerkplaner$' | head -n 1) &&
        [ -n "$window" ]
}

program_ended() { ! kill -0 "$runner" 2>/dev/null; }

# close_program: Alt+F4 asks the main window to close, as the window manager's close button does;
# waits until the program has ended with status 0. The X server may refuse the focus while the
# window is still being mapped; then the next round tries again.
close_program() {
    wait_for 30 close_window || fail "the main window took no Alt+F4"
    wait_for 60 program_ended || fail "the program did not end after Alt+F4"
    wait "$runner" || fail "the program ended with status $?"
}

close_window() { xdotool windowfocus --sync "$window" key alt+F4 2>/dev/null || program_ended; }
