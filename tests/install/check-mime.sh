#!/bin/sh
# The day files' type as an installed Brennwerk registers it: the desktop's MIME database, built
# from the installed files alone, names a ".brennwerk" file (and a day file without extension, by
# its first line) as "application/x-brennwerk-tag", and the desktop entry opens that type.
# Usage: tests/install/check-mime.sh <the installation's share folder>
set -eu
share=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-mime: $*" >&2
    exit 1
}
type=application/x-brennwerk-tag
[ -f "$share/mime/packages/de.ostrilo.Brennwerk.xml" ] || fail "the type's definition is missing"
[ -f "$share/icons/hicolor/scalable/mimetypes/application-x-brennwerk-tag.svg" ] ||
    fail "the type's icon is missing"
grep -qx "MimeType=$type;" "$share/applications/de.ostrilo.Brennwerk.desktop" ||
    fail "the desktop entry does not open the type"
grep -qx 'Exec=brennwerk %f' "$share/applications/de.ostrilo.Brennwerk.desktop" ||
    fail "the desktop entry does not hand the file to the program"

# The database of the installation alone, in a copy, so the installation stays as it was.
mkdir -p "$work/share/mime/packages"
cp "$share/mime/packages/de.ostrilo.Brennwerk.xml" "$work/share/mime/packages/"
update-mime-database "$work/share/mime" 2>/dev/null
printf '\357\273\277[Brennwerk-Tag]\r\nVersion=1\r\n' >"$work/Montag.brennwerk"
cp "$work/Montag.brennwerk" "$work/Montag"
for file in "$work/Montag.brennwerk" "$work/Montag"; do
    # xdg-mime asks GLib's gio on a GNOME desktop, which reads the databases of XDG_DATA_DIRS.
    found=$(XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="$work/share:/usr/share" xdg-mime query filetype "$file")
    [ "$found" = "$type" ] || fail "xdg-mime names $(basename "$file") $found, not $type"
done
echo "check-mime: xdg-mime names a day file $type; the desktop entry opens it"
