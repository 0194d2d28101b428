#!/bin/sh
# Renders the PNG sizes of the icon from its SVG. The PNGs are kept in the repository, so the
# build needs no converter; run this after changing the SVG.
set -eu
cd "$(dirname "$0")"
name=de.merkflunder.Merkflunder
for size in 48 64 128 256; do
    if command -v rsvg-convert >/dev/null 2>&1; then
        rsvg-convert -w "$size" -h "$size" "$name.svg" -o "$name-$size.png"
    else
        convert -background none -density 384 "$name.svg" -resize "${size}x$size" "$name-$size.png"
    fi
done
