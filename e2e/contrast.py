#!/usr/bin/python3
# Contrast of each button's caption against its face, read from a screenshot.
#
#   contrast.py SHOT.png NAME:X,Y,W,H[:glyph[=WIDTH]] ...
#
# X, Y, W, H is the button's place on the screenshot; ":glyph" says that a glyph stands left of
# the caption, 18 pixels wide unless WIDTH says otherwise (a window drawn larger). For each button it prints "NAME FACE CAPTION RATIO": the face is the commonest
# colour in the caption's rows, the caption the colour of highest contrast against it that
# covers a few pixels (the solid strokes; their anti-aliased edges lie between the two). The
# ratio is the WCAG contrast ratio of the two.
#
#   contrast.py --focus NAME:FOCUSED.png:UNFOCUSED.png:X,Y,W,H ...
#
# The focus frame around a control at X, Y, W, H: on each side, outwards from the middle of the
# control's edge, the yellow band that FOCUSED shows and UNFOCUSED (the same screen with the
# focus elsewhere) does not. For each control it prints "NAME BAND EDGE PANEL RATIO": the band's
# width in pixels (the narrowest side), the colours it touches on the control's side and on the
# panel's side (those of the side with the lowest ratio), and the lower of the two ratios
# against the band's yellow, over all four sides; "NAME 0 - - 0" when a side shows no band.
import subprocess
import sys
from collections import Counter

INSET = 5  # pixels kept off the bevel and the focus frame
GLYPH = 18  # the glyph's width as designed
MIN_PIXELS = 3  # a colour with fewer pixels is an edge, not a stroke


def read_ppm(path, x, y, w, h):
    data = subprocess.run(
        ["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "ppm:-"],
        check=True,
        capture_output=True,
    ).stdout
    # Binary PPM: "P6", width, height, maxval, each followed by white space, then the pixels.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos : pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    rows = []
    for r in range(height):
        row = []
        for c in range(width):
            i = pos + 3 * (r * width + c)
            row.append(tuple(data[i : i + 3]))
        rows.append(row)
    return rows


def luminance(rgb):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4

    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def far(a, b):
    return sum(abs(p - q) for p, q in zip(a, b)) > 60


def measure(path, x, y, w, h, glyph):
    """glyph: the width of the glyph left of the caption, or 0."""
    rows = read_ppm(path, x + INSET, y + INSET, w - 2 * INSET, h - 2 * INSET)
    face = Counter(p for row in rows for p in row).most_common(1)[0][0]
    ink_columns = [c for c in range(len(rows[0])) if any(far(row[c], face) for row in rows)]
    ink_rows = [r for r, row in enumerate(rows) if any(far(p, face) for p in row)]
    if not ink_columns:
        return face, face, 1.0
    first = ink_columns[0] + (glyph + 2 if glyph else 0)
    last = ink_columns[-1]
    band = [row[first : last + 1] for row in rows[ink_rows[0] : ink_rows[-1] + 1]]
    counts = Counter(p for row in band for p in row)
    face = counts.most_common(1)[0][0]
    strokes = [c for c, n in counts.items() if n >= MIN_PIXELS and c != face]
    if not strokes:
        return face, face, 1.0
    caption = max(strokes, key=lambda c: ratio(c, face))
    return face, caption, ratio(face, caption)


FRAME = (255, 255, 0)  # the focus frame's colour
REACH = 12  # pixels looked at inside and outside the control's edge


def line(path, x, y, dx, dy):
    """The pixels from REACH inside the edge point (x, y) to REACH outside it, going outwards
    in the direction (dx, dy)."""
    xs = [x + dx * d for d in range(-REACH, REACH + 1)]
    ys = [y + dy * d for d in range(-REACH, REACH + 1)]
    left, top = min(xs), min(ys)
    rows = read_ppm(path, left, top, max(xs) - left + 1, max(ys) - top + 1)
    return [rows[py - top][px - left] for px, py in zip(xs, ys)]


def frame_side(focused, unfocused):
    """(band, edge colour, panel colour) of the outermost yellow run that only FOCUSED shows."""
    end = None
    for i in range(len(focused) - 1, -1, -1):
        if focused[i] == FRAME and unfocused[i] != FRAME:
            end = i
            break
    if end is None:
        return 0, None, None
    start = end
    while start > 0 and focused[start - 1] == FRAME and unfocused[start - 1] != FRAME:
        start -= 1
    if start == 0 or end == len(focused) - 1:
        return 0, None, None
    return end - start + 1, focused[start - 1], focused[end + 1]


def measure_focus(name, focused, unfocused, x, y, w, h):
    sides = [
        (x, y + h // 2, -1, 0),
        (x + w - 1, y + h // 2, 1, 0),
        (x + w // 2, y, 0, -1),
        (x + w // 2, y + h - 1, 0, 1),
    ]
    bands, worst = [], None
    for sx, sy, dx, dy in sides:
        band, edge, panel = frame_side(line(focused, sx, sy, dx, dy), line(unfocused, sx, sy, dx, dy))
        if not band:
            print(f"{name} 0 - - 0")
            return
        bands.append(band)
        low = min(ratio(FRAME, edge), ratio(FRAME, panel))
        if worst is None or low < worst[0]:
            worst = (low, edge, panel)
    hexa = lambda c: "#%02x%02x%02x" % c
    print(f"{name} {min(bands)} {hexa(worst[1])} {hexa(worst[2])} {worst[0]:.2f}")


def main():
    if sys.argv[1] == "--focus":
        for control in sys.argv[2:]:
            name, focused, unfocused, place = control.split(":")
            x, y, w, h = (int(v) for v in place.split(","))
            measure_focus(name, focused, unfocused, x, y, w, h)
        return
    path = sys.argv[1]
    for button in sys.argv[2:]:
        parts = button.split(":")
        name, place = parts[0], parts[1]
        glyph = 0
        if len(parts) > 2 and parts[2].startswith("glyph"):
            glyph = int(parts[2].split("=")[1]) if "=" in parts[2] else GLYPH
        x, y, w, h = (int(v) for v in place.split(","))
        face, caption, r = measure(path, x, y, w, h, glyph)
        hexa = lambda c: "#%02x%02x%02x" % c
        print(f"{name} {hexa(face)} {hexa(caption)} {r:.2f}")


main()
