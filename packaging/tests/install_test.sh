#!/bin/sh
# shellcheck disable=SC2016,SC2030,SC2031 # $MERK_TEST_CWD is for the stand-in program; each
# start sets its own environment
# Installs the build into a temporary prefix and checks that exactly the expected files are in
# their places, that the desktop entry and metainfo name what was installed, and that the
# installed launcher and preview tool work from there.
# Usage: install_test.sh CMAKE BUILD_DIR BINDIR DATADIR
set -u
cmake=$1
build=$2
bin=$3
share=$4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix="$root/prefix with blank"
id=de.merkflunder.Merkflunder
werkstatt_id=de.merkflunder.Textwerkstatt
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! "$cmake" --install "$build" --prefix "$prefix" >"$root/install.log" 2>&1; then
    cat "$root/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

cat >"$root/expected" <<FILES
$bin/merkflunder
$bin/merkflunder-schnipsel
$bin/merkflunder-start
$bin/merkflunder-werkstatt
$share/applications/$id.desktop
$share/applications/$werkstatt_id.desktop
$share/icons/hicolor/128x128/apps/$id.png
$share/icons/hicolor/256x256/apps/$id.png
$share/icons/hicolor/48x48/apps/$id.png
$share/icons/hicolor/64x64/apps/$id.png
$share/icons/hicolor/scalable/apps/$id.svg
$share/man/de/man1/merkflunder-schnipsel.1
$share/man/de/man1/merkflunder-start.1
$share/man/de/man1/merkflunder-werkstatt.1
$share/man/de/man1/merkflunder.1
$share/man/man1/merkflunder-schnipsel.1
$share/man/man1/merkflunder-start.1
$share/man/man1/merkflunder-werkstatt.1
$share/man/man1/merkflunder.1
$share/merkflunder/demo/Merkflunder.dok
$share/merkflunder/demo/Merkflunder.txt
$share/merkflunder/demo/sub/bip.wav
$share/merkflunder/demo/sub/hahn.wav
$share/merkflunder/demo/sub/hex.jpg
$share/merkflunder/demo/sub/o-oh.wav
$share/merkflunder/demo/sub/tusch.wav
$share/metainfo/de.merkflunder.merkflunder.metainfo.xml
$share/metainfo/de.merkflunder.textwerkstatt.metainfo.xml
FILES
(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$root/installed"
LC_ALL=C sort -o "$root/expected" "$root/expected"
diff -u "$root/expected" "$root/installed" || fail "installed files differ from the list"

for program in merkflunder merkflunder-schnipsel merkflunder-start merkflunder-werkstatt; do
    [ -x "$prefix/$bin/$program" ] || fail "$bin/$program is not executable"
    # Each command has its manual page in English and German, naming the command.
    for page in "$share/man/man1/$program.1" "$share/man/de/man1/$program.1"; do
        grep -q "^\.TH $(echo "$program" | tr '[:lower:]' '[:upper:]' | sed 's/-/\\\\-/g') 1 " "$prefix/$page" ||
            fail "$page does not describe $program"
    done
done

# Each PNG has the size its folder names (width and height are bytes 16 to 23).
for size in 48 64 128 256; do
    png="$prefix/$share/icons/hicolor/${size}x$size/apps/$id.png"
    dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
    [ "$dims" = "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
        fail "$png is not ${size}x$size"
done

for entry in $id $werkstatt_id; do
    desktop="$prefix/$share/applications/$entry.desktop"
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$prefix/$bin/$exec_name" ] || fail "$entry: Exec=$exec_name is not an installed program"
    [ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "$entry: Icon= does not name the icon"
    grep -q "<launchable type=\"desktop-id\">$entry.desktop</launchable>" \
        "$prefix/$share/metainfo/$(echo "$entry" | tr A-Z a-z).metainfo.xml" || fail "metainfo does not launch $entry.desktop"
done

# The installed launcher finds the installed demo files by itself.
printf '#!/bin/sh\npwd >"$MERK_TEST_CWD"\n' >"$root/program"
chmod +x "$root/program"
(
    unset MERKFLUNDER_DEMO_DIR XDG_CONFIG_HOME XDG_DOCUMENTS_DIR
    mkdir "$root/home"
    export HOME="$root/home" MERKFLUNDER_PROGRAM="$root/program" MERK_TEST_CWD="$root/cwd"
    "$prefix/$bin/merkflunder-start"
) || fail "installed launcher ended with status $?"
work="$root/home/Documents/Merkflunder"
[ "$(cat "$root/cwd" 2>/dev/null)" = "$work" ] || fail "program not started in $work"
for file in Merkflunder.txt Merkflunder.dok sub/hex.jpg sub/tusch.wav; do
    cmp -s "$prefix/$share/merkflunder/demo/$file" "$work/$file" || fail "$file not copied"
done

# The workshop's entry, with a file as the desktop passes it: the same folder, the file named.
printf '#!/bin/sh\npwd >"$MERK_TEST_CWD"\nfor a in "$@"; do echo "$a"; done >>"$MERK_TEST_CWD"\n' >"$root/workshop"
chmod +x "$root/workshop"
(
    unset MERKFLUNDER_DEMO_DIR XDG_CONFIG_HOME XDG_DOCUMENTS_DIR
    export HOME="$root/home" MERKFLUNDER_WERKSTATT_PROGRAM="$root/workshop" MERK_TEST_CWD="$root/cwd"
    command=$(sed -n 's/^Exec=//p' "$prefix/$share/applications/$werkstatt_id.desktop")
    # shellcheck disable=SC2086 # the Exec line is split into words as the desktop does
    set -- $command
    [ "$3" = "%f" ] || exit 3
    "$prefix/$bin/$1" "$2" "$root/Eigener Text.txt"
) || fail "installed launcher for the workshop ended with status $?"
printf '%s\n%s\n' "$work" "$root/Eigener Text.txt" | cmp -s - "$root/cwd" ||
    fail "workshop not started in $work with the file: $(cat "$root/cwd")"

"$prefix/$bin/merkflunder-schnipsel" "$work/Merkflunder.txt" >"$root/listing" ||
    fail "installed merkflunder-schnipsel ended with status $?"
grep -q '^Schnipsel: [1-9]' "$root/listing" || fail "the demo text gives no fragment"

[ "$failures" -eq 0 ] || exit 1
echo "install_test: all passed"
