#!/usr/bin/env python3
"""Checks that every C++ file declares its code in its folder's namespace.

A file of a module folder (base/, text/, score/, flow/, kit/, app/, werkstatt/, with their
tests) puts its code into merk::FOLDER (or a namespace inside it). The window TMerkflunderF is
the one exception: its header and the files that define its members, in whatever folder, use
merk itself. Files of the other folders (test support, benchmarks, tools) use merk or a
namespace of their own inside it. Beside that, a file may only declare another module's
classes ahead (a block of `class X;` lines in that module's namespace). A file of nothing but
main() opens no namespace.

Usage: check-namespaces.py [FILE...]   (default: every C++ file git knows)
Prints each offending file with the reason and exits 1 when there is one."""
import re
import subprocess
import sys

MODULES = {"base", "text", "score", "flow", "kit", "app", "werkstatt"}
OPENING = re.compile(r"^namespace (merk(?:::\w+)*) \{$")
WINDOW_MEMBER = re.compile(r"^[^\s/#].*\bTMerkflunderF::~?\w+\s*\(", re.M)
FORWARD = re.compile(r"^(?:class|struct) \w+;$")


def blocks(lines):
    """Each top-level merk namespace opened, with the lines inside it."""
    for i, line in enumerate(lines):
        m = OPENING.match(line)
        if not m:
            continue
        name = m.group(1)
        end = next((j for j in range(i + 1, len(lines))
                    if lines[j] == "} // namespace " + name), len(lines))
        yield name, [l for l in lines[i + 1:end] if l.strip()]


def problems(path, text):
    folder = path.split("/")[0]
    window = path == "app/MerkflunderU.h" or bool(WINDOW_MEMBER.search(text))
    if folder in MODULES and not window:
        home = "merk::" + folder
    else:
        home = "merk"
    lines = text.split("\n")
    found_home = False
    for name, inside in blocks(lines):
        if name == home or name.startswith(home + "::") and (
                home != "merk" or name.split("::")[1] not in MODULES):
            found_home = True
        elif all(FORWARD.match(l) for l in inside):
            pass  # another module's classes declared ahead
        else:
            yield f"opens namespace {name}; its code belongs in {home}"
    code = [l for l in lines if l.strip() and not l.lstrip().startswith(("//", "#"))]
    only_main = not code or code[0].startswith(("int main(", "extern \"C\" int LLVMFuzzer"))
    if not found_home and not only_main:
        yield f"declares nothing in namespace {home}"


def main():
    paths = sys.argv[1:] or subprocess.run(
        ["git", "ls-files", "*.h", "*.cpp"], capture_output=True, text=True,
        check=True).stdout.split()
    bad = 0
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for problem in problems(path, f.read()):
                print(f"{path}: {problem}")
                bad += 1
    if bad:
        print(f"namespaces: {bad} problem(s)")
        return 1
    print("namespaces: every file in its module's namespace")
    return 0


sys.exit(main())
