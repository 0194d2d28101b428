#!/bin/sh
# shellcheck disable=SC2016 # $MERK_TEST_CWD is for the stand-in program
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
$share/applications/$id.desktop
$share/icons/hicolor/128x128/apps/$id.png
$share/icons/hicolor/256x256/apps/$id.png
$share/icons/hicolor/48x48/apps/$id.png
$share/icons/hicolor/64x64/apps/$id.png
$share/icons/hicolor/scalable/apps/$id.svg
$share/merkflunder/demo/Merkflunder.dok
$share/merkflunder/demo/Merkflunder.txt
$share/merkflunder/demo/sub/bip.wav
$share/merkflunder/demo/sub/hahn.wav
$share/merkflunder/demo/sub/hex.jpg
$share/merkflunder/demo/sub/o-oh.wav
$share/merkflunder/demo/sub/tusch.wav
$share/metainfo/$id.metainfo.xml
FILES
(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$root/installed"
LC_ALL=C sort -o "$root/expected" "$root/expected"
diff -u "$root/expected" "$root/installed" || fail "installed files differ from the list"

for program in merkflunder merkflunder-schnipsel merkflunder-start; do
    [ -x "$prefix/$bin/$program" ] || fail "$bin/$program is not executable"
done

# Each PNG has the size its folder names (width and height are bytes 16 to 23).
for size in 48 64 128 256; do
    png="$prefix/$share/icons/hicolor/${size}x$size/apps/$id.png"
    dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
    [ "$dims" = "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
        fail "$png is not ${size}x$size"
done

desktop="$prefix/$share/applications/$id.desktop"
exec_name=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$prefix/$bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "Icon= does not name the icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$prefix/$share/metainfo/$id.metainfo.xml" || fail "metainfo does not launch $id.desktop"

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

"$prefix/$bin/merkflunder-schnipsel" "$work/Merkflunder.txt" >"$root/listing" ||
    fail "installed merkflunder-schnipsel ended with status $?"
grep -q '^Schnipsel: [1-9]' "$root/listing" || fail "the demo text gives no fragment"

[ "$failures" -eq 0 ] || exit 1
echo "install_test: all passed"
