# Sourced by the Wine tests: fresh_wine WINE64 WINESERVER FOLDER [LOCALE] makes an empty Wine
# prefix in FOLDER with German settings, as on a German Windows (decimal comma, ANSI code page
# 1252), or with those of LOCALE (such as ru_RU: Wine takes the ANSI code page, 1251 there, from
# the locale), and stops its Wine server when the test ends. Needs an X display
# (tests/windows/with-display.sh). Sets wine64, wine_appdata (the Linux path of %APPDATA%) and
# wine_localappdata.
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
