#!/usr/bin/env bash
# Saves on real USB-stick file systems through FUSE: exFAT (exfat-fuse, on a loop device) and
# FAT (fusefat, on an image file). Neither has unnamed files, hard links or a rename that
# refuses to replace; FAT through fusefat refuses every change of mode. Each save the program
# makes is tried there: creating the records file, entering a record, saving a new text and
# replacing one. Each must hold its bytes and leave no other file.
# Needs root, /dev/fuse, loop devices and the packages exfat-fuse, exfatprogs, fusefat and
# dosfstools; without them it says why and is skipped (exit status 77).
# Usage: save_fuse.sh RECORDS_TOOL REPLACE_TOOL
set -uo pipefail
records_tool=$1
replace_tool=$2
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

skip() {
    echo "SKIP: $*"
    exit 77
}
[ "$(id -u)" = 0 ] || skip "only root can mount the test file systems"
[ -c /dev/fuse ] || skip "no /dev/fuse"
for tool in mount.exfat-fuse mkfs.exfat fusefat mkfs.vfat losetup fusermount; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/setup.sh --test installs it)"
done

work=$(mktemp -d /tmp/save-fuse-XXXXXX)
loop=
cleanup() {
    for mounted in "$work"/mnt-*; do
        mountpoint -q "$mounted" 2>/dev/null && fusermount -u "$mounted"
    done
    [ -n "$loop" ] && losetup -d "$loop"
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
passes=0
fail() {
    echo "FAIL $name: $*"
    failures=$((failures + 1))
}

# mount_exfat DIR, mount_fat DIR: a fresh 32 MB file system of that kind at DIR.
mount_exfat() {
    truncate -s 32M "$work/exfat.img" && mkfs.exfat "$work/exfat.img" >/dev/null || return 1
    loop=$(losetup -f --show "$work/exfat.img" 2>/dev/null) || return 2
    mount.exfat-fuse -o noatime "$loop" "$1" >/dev/null 2>&1
}
mount_fat() {
    truncate -s 32M "$work/fat.img" && mkfs.vfat "$work/fat.img" >/dev/null || return 1
    fusefat -o rw+ "$work/fat.img" "$1" >/dev/null 2>&1
}

printf 'Er kam. Er sah.\n' >"$work/text"
printf 'Sie ging.\n' >"$work/text2"
for kind in exfat fat; do
    dir="$work/mnt-$kind"
    mkdir -p "$dir"
    name=$kind
    if ! "mount_$kind" "$dir"; then
        echo "SKIP $kind: cannot be mounted here (no loop device, or FUSE refused)"
        continue
    fi
    mkdir -p "$dir/sub"
    checks=(
        "records file created|$records_tool create $dir/sub/Merkflunder.rek"
        "record entered|$records_tool add $dir/sub/Merkflunder.rek 4000 Zora"
        "new text|$replace_tool $dir/Merkflunder.txt $work/text"
        "text replaced|$replace_tool $dir/Merkflunder.txt $work/text2"
    )
    for check in "${checks[@]}"; do
        name="$kind/${check%%|*}"
        before=$failures
        ${check#*|} 2>"$work/stderr" || fail "not saved: $(cat "$work/stderr")"
        left=$(cd "$dir" && find . -mindepth 1 | sort | tr '\n' ' ')
        case $name in
        */record*) [ "$left" = "./sub ./sub/Merkflunder.rek " ] || fail "left: $left" ;;
        *) [ "$left" = "./Merkflunder.txt ./sub ./sub/Merkflunder.rek " ] || fail "left: $left" ;;
        esac
        [ "$failures" = "$before" ] && passes=$((passes + 1)) && echo "ok $name"
    done
    name="$kind/contents"
    "$records_tool" dump "$dir/sub/Merkflunder.rek" | grep -qx "$(printf '4000\tZora')" ||
        fail "records: $("$records_tool" dump "$dir/sub/Merkflunder.rek" | tr '\n' ' ')"
    cmp -s "$dir/Merkflunder.txt" "$work/text2" || fail "the text is not the last one saved"
    fusermount -u "$dir"
done

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
