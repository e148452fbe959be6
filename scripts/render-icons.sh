#!/bin/sh
# Renders the program's PNG icons from its SVG icon; run after changing the SVG and commit the
# PNGs (the build does not need the renderer). Needs rsvg-convert (Debian: librsvg2-bin).
set -eu
cd "$(dirname "$0")/../data/icons"
for size in 16 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" de.ostrilo.Brennwerk.svg \
        --output "de.ostrilo.Brennwerk-$size.png"
done
