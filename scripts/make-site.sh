#!/bin/sh
# Builds the maker's web site into build-site/ from the release builds, ready to be copied to the
# web server's root: the homepage index.html (version, downloads with sizes and SHA-256 sums,
# change log from NEWS.md), the help page brennwerk.shtml with its style sheet and the pictures
# that the program draws of its windows (bilder/), and in download/ the version file written by
# the build, the update archive brennwerk.zip (both Windows programs), the Windows installers and
# zips, the Debian package, the source archive of the checked-out commit and SHA256SUMS.
# Usage: scripts/make-site.sh [--with-tests]   (the Windows builds with their tests, as the test
#                                               command builds them; the downloads are the same)
set -eu
cd "$(dirname "$0")/.."
# The Windows builds take the manual's pictures from the Debian package's build (build-pkg).
sh scripts/build-windows.sh "$@"
deb=$(BRENNWERK_WERROR=ON sh scripts/package.sh)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-pkg/CMakeCache.txt)
site=build-site
rm -rf "$site"
mkdir -p "$site/bilder" "$site/download"
cp site/brennwerk.shtml site/brennwerk.css "$site/"
cp build-pkg/site/bilder/*.png "$site/bilder/"
cp build-pkg/site/download/brennwerk.ver "$site/download/"
cp build-windows/packages/* build-windows-i386/packages/* "$deb" "$site/download/"
python3 site/make-update-archive.py "$site/download/brennwerk.zip" \
    "build-windows-i386/packages/brennwerk-$version-windows-i386.zip" \
    "build-windows/packages/brennwerk-$version-windows-x86_64.zip" site/LIESMICH.txt
git archive --format=tar.gz --prefix="brennwerk-$version/" \
    -o "$site/download/brennwerk-$version-quelltext.tar.gz" HEAD
python3 site/make-index.py site/index.html.in NEWS.md "$site" "$version"
echo "The site is in $site/"
