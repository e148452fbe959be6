#!/bin/sh
# The Debian package as a user's machine gets it: the dependencies it declares and that apt can
# resolve, the files it puts where the desktop looks for them, the libraries it loads on first
# use, a valid desktop entry and metainfo, and the unpacked program starting offscreen and setting
# up its main window; the type of the day files as the desktop's MIME database takes it; the
# manual for reading without a connection.
# Usage: tests/install/check-deb.sh <package.deb>
set -eu
deb=$(readlink -f "$1")
work=$(mktemp -d)
program=""
cleanup() {
    # The program saves its values when it is ended: wait for that before its folder goes.
    if [ -n "$program" ] && kill "$program" 2>/dev/null; then
        wait "$program" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "check-deb: $*" >&2
    exit 1
}

depends=$(dpkg-deb --field "$deb" Depends)
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 \
    libqt6printsupport6 qt6-translations-l10n; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" ||
        fail "Depends lacks $needed: $depends"
done
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt cannot install the package"
}

root="$work/root"
dpkg-deb --extract "$deb" "$root"
share="$root/usr/share"
for file in "$root/usr/bin/brennwerk" "$share/applications/de.ostrilo.Brennwerk.desktop" \
    "$share/metainfo/de.ostrilo.Brennwerk.metainfo.xml" \
    "$share/icons/hicolor/scalable/apps/de.ostrilo.Brennwerk.svg" \
    "$share/doc/brennwerk/copyright" "$share/doc/brennwerk/html/brennwerk.html"; do
    [ -f "$file" ] || fail "the package lacks ${file#"$root"}"
done
# Printing and the update check's HTTP client: libraries of their own that the program loads on
# first use from ../lib/brennwerk beside its folder; each loads with what the package depends on.
for part in print:brennwerk_createReportPrinting http:brennwerk_createHttpTransfer; do
    library="$root/usr/lib/brennwerk/libbrennwerk-${part%%:*}.so"
    [ -f "$library" ] || fail "the package lacks ${library#"$root"}"
    python3 -c 'import ctypes, sys; getattr(ctypes.CDLL(sys.argv[1]), sys.argv[2])' \
        "$library" "${part#*:}" || fail "${library#"$root"} does not load or lacks its entry"
done
for size in 16 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x$size/apps/de.ostrilo.Brennwerk.png"
    [ -f "$png" ] || fail "the package lacks the ${size} pixel icon"
    # The PNG's header holds its width and height as big-endian 32-bit numbers from byte 16 on.
    [ "$(od --endian=big -An -tu4 -j16 -N8 "$png" | tr -s ' ')" = " $size $size" ] ||
        fail "the ${size} pixel icon has another size"
done
# The copyright file in Debian's machine-readable form, its files under the program's licence.
copyright="$share/doc/brennwerk/copyright"
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "the copyright file is not in Debian's machine-readable format"
sed -n '/^Files: \*$/,/^$/p' "$copyright" | grep -q '^License: GPL-3.0-or-later$' ||
    fail "the copyright file does not name GPL-3.0-or-later for the program's files"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" ||
    fail "the copyright file does not point to the GPL's text"
desktop-file-validate "$share/applications/de.ostrilo.Brennwerk.desktop"
appstreamcli validate --no-net "$share/metainfo/de.ostrilo.Brennwerk.metainfo.xml" >/dev/null ||
    fail "appstreamcli rejects the metainfo"
sh "$(dirname "$0")/check-mime.sh" "$share"
sh "$(dirname "$0")/check-manual.sh" "$share"

# The program is up once its main window has written the activity list into its settings folder;
# SIGTERM then ends it as a closed main window does, with its values saved.
activity_file="$work/config/Ostrilo/brennwerk/taetigkeiten.ini"
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen "$root/usr/bin/brennwerk" &
program=$!
waited=0
while [ ! -f "$activity_file" ] && kill -0 "$program" 2>/dev/null && [ "$waited" -lt 1200 ]; do
    sleep 0.1
    waited=$((waited + 1))
done
kill -0 "$program" 2>/dev/null || fail "the unpacked program ended by itself"
[ -f "$activity_file" ] || fail "the unpacked program did not set up its window"
kill "$program"
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || fail "the unpacked program ended with status $status on SIGTERM"
[ -f "$work/config/Ostrilo/brennwerk/brennwerk.ini" ] ||
    fail "the unpacked program saved no values on SIGTERM"
echo "check-deb: $(basename "$deb") declares its dependencies, installs its desktop files, starts and saves its values on SIGTERM"
