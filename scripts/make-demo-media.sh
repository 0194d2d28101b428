#!/usr/bin/env bash
# Makes the demo's sound cues and record picture in demo/sub from scratch:
# 16-bit PCM mono WAV at 22050 Hz (the sound service cannot play sox's default
# 32-bit WAV) and a baseline JPEG. Needs sox and ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/demo/sub"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

wav=(-r 22050 -c 1 -b 16)

# note FILE SECONDS WAVE FREQ...: one note or chord with soft attack and release.
note() {
    local file=$1 len=$2 wave=$3
    shift 3
    local tones=()
    for f in "$@"; do tones+=("$wave" "$f"); done
    sox -n "${wav[@]}" "$tmp/$file" synth "$len" "${tones[@]}" remix - \
        fade q 0.01 "$len" 0.05 gain -n -6
}

# join OUT PARTS...: plays the parts one after the other.
join() {
    local target=$1
    shift
    local parts=()
    for p in "$@"; do parts+=("$tmp/$p"); done
    sox "${parts[@]}" "${wav[@]}" "$out/$target" gain -n -3
}

# o-oh: two falling tones, "uh-oh".
note oh1.wav 0.22 triangle 392
note oh2.wav 0.40 triangle 311
sox -n "${wav[@]}" "$tmp/gap.wav" trim 0 0.05
join o-oh.wav oh1.wav gap.wav oh2.wav

# bip: one short high beep.
note bip1.wav 0.12 sine 1760
join bip.wav bip1.wav

# hahn: a cheerful rising tune, C-E-G-C with the last note held.
note h1.wav 0.14 square 523.25
note h2.wav 0.14 square 659.25
note h3.wav 0.14 square 783.99
note h4.wav 0.50 square 1046.5
sox -n "${wav[@]}" "$tmp/short.wav" trim 0 0.03
join hahn.wav h1.wav short.wav h2.wav short.wav h3.wav short.wav h4.wav

# tusch: two short upbeats and a held major chord.
note t1.wav 0.10 sawtooth 392 523.25
note t2.wav 0.55 sawtooth 261.63 329.63 392 523.25
join tusch.wav t1.wav short.wav t1.wav short.wav t2.wav

# hex.jpg: a gold star on a sky-blue ground with "Rekord!" beneath.
font=$(fc-match -f '%{file}' 'DejaVu Sans:bold')
convert -size 540x320 gradient:'#7fd3ff-#e6f7ff' \
    -fill '#ffd21f' -stroke '#e07b00' -strokewidth 6 \
    -draw "polygon 270,22 296,98 376,98 312,146 336,222 270,176 204,222 228,146 164,98 244,98" \
    -stroke none -fill '#e07b00' -draw "circle 248,126 248,134" -draw "circle 292,126 292,134" \
    -fill none -stroke '#e07b00' -strokewidth 5 -draw "arc 246,138 294,172 20,160" \
    -stroke none -fill '#ff4f9a' -draw "circle 70,60 70,76" -draw "circle 470,70 470,84" \
    -fill '#6ad04a' -draw "circle 90,250 90,262" -draw "circle 455,245 455,259" \
    -font "$font" -pointsize 58 -gravity south \
    -fill '#c2185b' -stroke white -strokewidth 2 -annotate +0+18 'Rekord!' \
    -strip -interlace none -sampling-factor 2x2 -quality 88 "$out/hex.jpg"

ls -l "$out"
