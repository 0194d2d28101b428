#!/usr/bin/env bash
# Makes the JPEG fixtures of the picture test with ImageMagick. Colours are chosen far apart
# so that JPEG's loss cannot blur one into another.
set -euo pipefail
cd "$(dirname "$0")"
q=(-strip -quality 95 -sampling-factor 1x1)

# 16 x 8: left half red, right half blue.
convert -size 8x8 xc:'#ff0000' -size 8x8 xc:'#0000ff' +append rgb.png
convert rgb.png "${q[@]}" -interlace none rgb-16x8.jpg
convert rgb.png "${q[@]}" -interlace JPEG progressive-16x8.jpg
convert rgb.png "${q[@]}" -colorspace CMYK cmyk-16x8.jpg
# Grey: left half dark (64), right half light (192).
convert -size 8x8 xc:'gray(64)' -size 8x8 xc:'gray(192)' +append \
    "${q[@]}" -colorspace Gray -type Grayscale gray-16x8.jpg
rm rgb.png

# 800 x 500 on white: red block at the top left, blue block across the point 561,329 where the
# picture widget ends, green block at the bottom right.
convert -size 800x500 xc:white \
    -fill '#ff0000' -draw 'rectangle 0,0 99,99' \
    -fill '#0000ff' -draw 'rectangle 500,280 619,379' \
    -fill '#00ff00' -draw 'rectangle 700,400 799,499' \
    "${q[@]}" -interlace none big-800x500.jpg
identify ./*.jpg
