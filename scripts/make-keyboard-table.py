#!/usr/bin/env python3
"""Writes base/KeyboardTable.cpp: how a child types each Windows-1252 character on the standard
German keyboard, as Debian's data describes it.

The layout is compiled by libxkbcommon (the library that turns key presses into characters for
Qt) from xkb-data, exactly as the X server's "setxkbmap -layout de" sets it up: rules evdev,
model pc105, layout de, no variant, no options. Only the keys of the main block count (the keys
that print a character; the number pad adds none that the main block lacks), each at the levels
reached with Shift and AltGr. Dead keys are looked up in libX11's Compose table for UTF-8
locales, which Qt's compose support reads: a dead key, then one more key.

Usage: make-keyboard-table.py [--check FILE | --output FILE]
  (no option)    prints the table
  --output FILE  writes it to FILE
  --check FILE   fails (status 1) when FILE differs from the table made now; the line naming
                 the package versions is left out of the comparison.
"""

import ctypes
import re
import subprocess
import sys

RULES, MODEL, LAYOUT = "evdev", "pc105", "de"
COMPOSE = "/usr/share/X11/locale/en_US.UTF-8/Compose"

# The main block, row by row from the top, each row from the left: the order in which ways of
# equal effort are preferred.
MAIN_BLOCK = (
    ["TLDE"] + ["AE%02d" % n for n in range(1, 13)]
    + ["AD%02d" % n for n in range(1, 13)]
    + ["AC%02d" % n for n in range(1, 12)] + ["BKSL"]
    + ["LSGT"] + ["AB%02d" % n for n in range(1, 11)]
    + ["SPCE"]
)

SHIFT, LEVEL_THREE = 0x01, 0x80  # the real modifiers Shift and Mod5 (AltGr's level three)
LEVELS = {0: "Plain", SHIFT: "Shift", LEVEL_THREE: "AltGr", SHIFT | LEVEL_THREE: "AltGrShift"}
EFFORT = {"Plain": 0, "Shift": 1, "AltGr": 2, "AltGrShift": 3}

# The character a dead key's cap shows: what the key's own label is.
DEAD_CAPS = {"dead_acute": 0x00B4, "dead_circumflex": 0x005E, "dead_grave": 0x0060}


class Names(ctypes.Structure):
    _fields_ = [(n, ctypes.c_char_p) for n in ("rules", "model", "layout", "variant", "options")]


def load_xkbcommon():
    x = ctypes.CDLL("libxkbcommon.so.0")
    p, u32, size = ctypes.c_void_p, ctypes.c_uint32, ctypes.c_size_t
    x.xkb_context_new.restype = p
    x.xkb_keymap_new_from_names.restype = p
    x.xkb_keymap_new_from_names.argtypes = [p, ctypes.POINTER(Names), ctypes.c_int]
    x.xkb_keymap_min_keycode.argtypes = x.xkb_keymap_max_keycode.argtypes = [p]
    x.xkb_keymap_min_keycode.restype = x.xkb_keymap_max_keycode.restype = u32
    x.xkb_keymap_key_get_name.restype = ctypes.c_char_p
    x.xkb_keymap_key_get_name.argtypes = [p, u32]
    x.xkb_keymap_num_levels_for_key.argtypes = [p, u32, u32]
    x.xkb_keymap_key_get_syms_by_level.argtypes = [p, u32, u32, u32,
                                                   ctypes.POINTER(ctypes.POINTER(u32))]
    x.xkb_keymap_key_get_mods_for_level.argtypes = [p, u32, u32, u32, ctypes.POINTER(u32), size]
    x.xkb_keymap_key_get_mods_for_level.restype = size
    x.xkb_keysym_to_utf32.argtypes = [u32]
    x.xkb_keysym_to_utf32.restype = u32
    x.xkb_keysym_from_name.argtypes = [ctypes.c_char_p, ctypes.c_int]
    x.xkb_keysym_from_name.restype = u32
    x.xkb_keysym_get_name.argtypes = [u32, ctypes.c_char_p, size]
    return x


def keysym_name(x, keysym):
    buffer = ctypes.create_string_buffer(64)
    x.xkb_keysym_get_name(keysym, buffer, 64)
    return buffer.value.decode()


def layout_presses(x):
    """{keysym: [(key, level)]} for every keysym of the main block, with the keys' plain keysyms."""
    context = x.xkb_context_new(0)
    names = Names(RULES.encode(), MODEL.encode(), LAYOUT.encode(), b"", b"")
    keymap = x.xkb_keymap_new_from_names(context, ctypes.byref(names), 0)
    if not keymap:
        sys.exit("make-keyboard-table: libxkbcommon cannot compile the layout (xkb-data missing?)")
    presses, plain = {}, {}
    for code in range(x.xkb_keymap_min_keycode(keymap), x.xkb_keymap_max_keycode(keymap) + 1):
        name = x.xkb_keymap_key_get_name(keymap, code)
        if not name or name.decode() not in MAIN_BLOCK:
            continue
        key = name.decode()
        for level in range(x.xkb_keymap_num_levels_for_key(keymap, code, 0)):
            syms = ctypes.POINTER(ctypes.c_uint32)()
            if x.xkb_keymap_key_get_syms_by_level(keymap, code, 0, level, ctypes.byref(syms)) != 1:
                continue
            masks = (ctypes.c_uint32 * 16)()
            count = x.xkb_keymap_key_get_mods_for_level(keymap, code, 0, level, masks, 16)
            # Only Shift and AltGr: Caps Lock and Num Lock are no way a child types a character.
            reached = [LEVELS[m] for m in masks[:count] if m in LEVELS]
            if not reached:
                continue
            level_name = min(reached, key=EFFORT.get)
            presses.setdefault(syms[0], []).append((key, level_name))
            if level_name == "Plain":
                plain[key] = syms[0]
    return presses, plain


def compose_sequences(x):
    """[(keysyms, code point)] of the Compose table's sequences that give one character."""
    line_form = re.compile(r'^\s*((?:<[^>]+>\s*)+):\s*"((?:[^"\\]|\\.)*)"')
    sequences = []
    with open(COMPOSE, encoding="utf-8") as table:
        for line in table:
            match = line_form.match(line)
            if not match:
                continue
            text = re.sub(r"\\(.)", r"\1", match.group(2))
            if len(text) != 1:
                continue
            events = re.findall(r"<([^>]+)>", match.group(1))
            keysyms = [x.xkb_keysym_from_name(e.encode(), 0) for e in events]
            if all(keysyms):
                sequences.append((keysyms, ord(text)))
    return sequences


def windows1252_byte(code):
    """The Windows-1252 byte of a character, or None; the five undefined bytes are C1 controls."""
    if code in (0x81, 0x8D, 0x8F, 0x90, 0x9D):
        return code
    try:
        return chr(code).encode("cp1252")[0]
    except UnicodeEncodeError:
        return None


def cheapest(ways):
    """The way of fewest presses, then of least modifier effort, then the one that ends a dead
    key with the space bar (as children learn it: "^" and then space), then by the keys' order."""
    def effort(way):
        return (len(way), sum(EFFORT[level] for _, level in way), way[-1][0] != "SPCE",
                [MAIN_BLOCK.index(key) for key, _ in way])
    return min(ways, key=effort)


def typing_ways(x):
    presses, plain = layout_presses(x)
    ways = {}  # byte: [presses]
    for keysym, found in presses.items():
        byte = windows1252_byte(x.xkb_keysym_to_utf32(keysym))
        if byte is not None and byte >= 0x20:  # a key that types a control character: none here
            for press in found:
                ways.setdefault(byte, []).append([press])
    for keysyms, code in compose_sequences(x):
        byte = windows1252_byte(code)
        if byte is None or len(keysyms) != 2 or keysyms[0] not in presses:
            continue
        if not keysym_name(x, keysyms[0]).startswith("dead_") or keysyms[1] not in presses:
            continue
        for first in presses[keysyms[0]]:
            for second in presses[keysyms[1]]:
                ways.setdefault(byte, []).append([first, second])
    best = {byte: cheapest(found) for byte, found in ways.items()}
    return best, plain


def package_version(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                            capture_output=True, text=True)
    return result.stdout.strip() or "unknown"


def cap_of(x, keysym):
    name = keysym_name(x, keysym)
    return DEAD_CAPS[name] if name in DEAD_CAPS else x.xkb_keysym_to_utf32(keysym)


def shown(byte):
    """The character in a comment: printable ones as they are, others by their byte."""
    text = bytes([byte]).decode("cp1252", errors="replace")
    return text if text.isprintable() and text != "\ufffd" and byte not in (0xA0, 0xAD) else ""


def make_table():
    x = load_xkbcommon()
    ways, plain = typing_ways(x)
    out = [
        "// Generated by scripts/make-keyboard-table.py; do not edit, run it again.",
        "// Sources: xkb-data %s (rules %s, model %s, layout %s, compiled by libxkbcommon),"
        % (package_version("xkb-data"), RULES, MODEL, LAYOUT),
        "// libx11-data %s (%s)." % (package_version("libx11-data"), COMPOSE),
        "// For each Windows-1252 byte: the key presses that type it, or none.",
        '#include "base/Keyboard.h"',
        "",
        "namespace merk::base {",
        "",
        "// clang-format off",
        "namespace {",
        "",
        "const KeyCap kCaps[] = {",
    ]
    for key in sorted(plain, key=MAIN_BLOCK.index):
        out.append('    {"%s", 0x%04X, "%s"},' % (key, cap_of(x, plain[key]),
                                                   keysym_name(x, plain[key])))
    out += ["};", "", "} // namespace", "", "const std::span<const KeyCap> kKeyCaps = kCaps;", "",
            "const std::array<TypingWay, 256> kTypingWays = {{"]
    for byte in range(256):
        way = ways.get(byte)
        presses = ", ".join('{"%s", Level::%s}' % press for press in way) if way else ""
        if way and len(way) == 1:
            presses += ", {}"
        comment = "/* %02X %s */" % (byte, shown(byte))
        out.append("    %s {%s}," % (comment.replace(" */", "*/") if not shown(byte) else comment,
                                     presses))
    out += ["}};", "// clang-format on", "", "} // namespace merk::base", ""]
    return "\n".join(out)


def without_versions(text):
    return [line for line in text.splitlines() if not line.startswith(("// Sources:", "// libx11"))]


def main(args):
    table = make_table()
    if args[:1] == ["--output"] and len(args) == 2:
        with open(args[1], "w", encoding="utf-8") as out:
            out.write(table)
        return 0
    if args[:1] == ["--check"] and len(args) == 2:
        with open(args[1], encoding="utf-8") as kept:
            if without_versions(kept.read()) == without_versions(table):
                print("keyboard table: up to date")
                return 0
        sys.stderr.write("keyboard table: %s differs from the layout and Compose data; run "
                         "scripts/make-keyboard-table.py --output %s\n" % (args[1], args[1]))
        return 1
    if args:
        sys.stderr.write(__doc__)
        return 2
    sys.stdout.write(table)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
