#!/usr/bin/env bash
# Fails, and separately kills, each save at each of its steps from outside, with strace's
# fault injection, and checks what a user would find: the old bytes (or the new ones after a
# kill), the reason told for a failure, and no temporary file left once the next save ran.
# Both saves are tried: the records file's (records_tool add) and a text file's
# (replace_tool), each the way it goes where the file system has unnamed temporary files and
# the way it goes where it has not (the check that /proc, through which an unnamed file is
# linked, is there, made to fail). Then a file system that lacks steps of the save, played by
# failing those steps as such a file system does.
# Usage: save_faults.sh RECORDS_TOOL REPLACE_TOOL
set -uo pipefail
records_tool=$1
replace_tool=$2
export LC_ALL=C # the system's own messages in a known language
# LeakSanitizer cannot work under ptrace: in the sanitizer build it would end every traced save
# with an error of its own. Leaks are checked by every other test there.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

work=$(mktemp -d /tmp/save-faults-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0
ae=$(printf '\xe4') # the messages are Windows-1252

fail() {
    echo "FAIL $row: $*"
    failures=$((failures + 1))
}

# A fresh folder with the old file; prints the save command for it.
prepare() {
    local kind=$1 dir=$2
    rm -rf "$dir"
    mkdir -p "$dir/sub"
    if [ "$kind" = records ]; then
        "$records_tool" descending "$dir/sub/Merkflunder.rek" 50 10
        echo "$records_tool add $dir/sub/Merkflunder.rek 4000 Zora"
    else
        printf 'alter Text\n' >"$dir/sub/Merkflunder.rek"
        printf 'neuer Text, etwas l\xe4nger\n' >"$work/source"
        echo "$replace_tool $dir/sub/Merkflunder.rek $work/source"
    fi
}

# An injection acts only on a traced call, so the traces name every call injected into.
# The ordinal, among the calls of its kind, of the call that does the step in a traced run:
# prints "SYSCALL N".
locate() {
    local step=$1 log=$2 way=$3
    awk -v step="$step" -v way="$way" '
        function count(name) { return ++seen[name] }
        {
            name = $0; sub(/\(.*/, "", name)
            n = count(name)
            result = $0; sub(/.*= /, "", result)
            temp = way == "unnamed" ? /O_TMPFILE/ : /O_EXCL/ && /\.tmp-/
            if (name == "openat" && temp && result ~ /^[0-9]+$/) {
                fd = result
                if (step == "create") { print name, n; exit }
            }
            if (fd == "") next
            if (step == "write" && name == "write" && $0 ~ "^write\\(" fd ",") { print name, n; exit }
            if (step == "sync" && name == "fsync" && $0 ~ "^fsync\\(" fd "\\)") { print name, n; exit }
            if (step == "close" && name == "close" && $0 ~ "^close\\(" fd "\\)") { print name, n; exit }
            if (step == "link" && name == "linkat" && $0 ~ "/proc/self/fd/" fd "\"") { print name, n; exit }
            if (step == "rename" && name == "rename") { print name, n; exit }
        }' "$log"
}

for kind in records text; do
    for way in unnamed named; do
        steps="create write sync link rename"
        [ "$way" = named ] && steps="create write sync close rename"
        for step in $steps; do
            for mode in error kill; do
                row="$kind/$way/$step/$mode"
                before=$failures
                dir="$work/$kind"
                command=$(prepare "$kind" "$dir")
                old=$(sha256sum <"$dir/sub/Merkflunder.rek")
                # The named way: the unnamed file cannot be linked, as without /proc.
                named=()
                if [ "$way" = named ]; then
                    strace -qq -o "$work/dry" -e trace=access $command 2>/dev/null
                    at=$(grep -n '^access("/proc/self/fd/' "$work/dry" | head -1 | cut -d: -f1)
                    named=(-e "inject=access:error=ENOENT:when=$at")
                    command=$(prepare "$kind" "$dir")
                fi
                strace -qq -o "$work/dry" -e trace=openat,write,fsync,close,linkat,rename,access \
                    "${named[@]}" $command 2>/dev/null
                read -r call at < <(locate "$step" "$work/dry" "$way")
                if [ -z "${call:-}" ]; then
                    fail "the step was not found in a traced save"
                    continue
                fi
                new=$(sha256sum <"$dir/sub/Merkflunder.rek")
                command=$(prepare "$kind" "$dir")
                case "$mode/$call" in
                error/fsync | error/rename | error/close)
                    fault="error=EIO" told="Der Datentr$ae""ger wurde entfernt oder ist nicht erreichbar." ;;
                error/*) fault="error=ENOSPC" told="Der Datentr$ae""ger ist voll." ;;
                kill/*) fault="signal=KILL" told="" ;;
                esac
                # In a shell of its own, whose report of the kill goes nowhere.
                bash -c 'strace -qq -o "$0" -e trace="$1,access" -e "inject=$1:$2:when=$3" "${@:4}" \
                    2>"$0.stderr"' "$work/trace" "$call" "$fault" "$at" "${named[@]}" $command \
                    2>/dev/null
                status=$?
                grep -q "^$call(.*INJECTED\|killed by SIGKILL" "$work/trace" ||
                    fail "the fault did not reach $call #$at"
                mv "$work/trace.stderr" "$work/stderr"
                now=$(sha256sum <"$dir/sub/Merkflunder.rek")
                if [ "$mode" = error ]; then
                    [ "$status" = 1 ] || fail "exit status $status, not 1"
                case $(cat "$work/stderr") in "$told "*) ;; *) fail "told: $(cat "$work/stderr")" ;; esac
                    [ "$now" = "$old" ] || fail "the file is no longer the old one"
                    left=$(ls -A "$dir/sub")
                    [ "$left" = Merkflunder.rek ] || fail "left behind: $left"
                else
                    [ "$now" = "$old" ] || [ "$now" = "$new" ] || fail "torn file after a kill"
                fi
                # The next save completes and leaves nothing of the failed one.
                $command 2>/dev/null || fail "the next save failed"
                left=$(ls -A "$dir/sub")
                [ "$left" = Merkflunder.rek ] || fail "after the next save, left behind: $left"
                [ "$failures" = "$before" ] || continue
                passes=$((passes + 1))
                echo "ok $row ($call #$at)"
            done
        done
    done
done

# A file system that lacks steps, as FAT and exFAT through FUSE do: no unnamed file can be
# linked, no hard link made (EPERM), no rename told not to replace (EINVAL), no mode set
# (ENOSYS). One row per case: "name|old file's mode (none: a new file)|faults|what is told
# (empty: saved)". A new file is then written at its name; a replacement never is.
cannot="-e inject=linkat:error=EPERM -e inject=link:error=EPERM -e inject=renameat2:error=EINVAL"
unsupported="Dieser Datentr${ae}ger unterst$(printf '\xfc')tzt das Speichern so nicht."
# Which open, counted from the start, creates the new file at its name.
rm -rf "$work/cannot" && mkdir -p "$work/cannot"
# shellcheck disable=SC2086 # the faults are separate options
strace -qq -o "$work/dry" $cannot "$replace_tool" "$work/cannot/Merkflunder.txt" "$work/source"
at_name=$(grep '^openat(' "$work/dry" | grep -n 'cannot/Merkflunder.txt", .*O_EXCL' | cut -d: -f1)
while IFS='|' read -r row mode faults told; do
    before=$failures
    dir="$work/cannot"
    rm -rf "$dir"
    mkdir -p "$dir"
    file="$dir/Merkflunder.txt"
    if [ "$mode" != none ]; then
        printf 'alter Text\n' >"$file"
        chmod "$mode" "$file"
    fi
    old=$(cat "$file" 2>/dev/null)
    # shellcheck disable=SC2086 # the faults are separate options
    strace -qq -o /dev/null $faults "$replace_tool" "$file" "$work/source" 2>"$work/stderr"
    status=$?
    if [ -z "$told" ]; then
        [ "$status" = 0 ] || fail "not saved: $(cat "$work/stderr")"
        cmp -s "$file" "$work/source" || fail "the file does not hold the new text"
        [ "$mode" = none ] || [ "$(stat -c %a "$file")" = "$mode" ] || fail "mode $(stat -c %a "$file")"
    else
        [ "$status" = 1 ] || fail "exit status $status, not 1"
        case $(cat "$work/stderr") in "$told "*) ;; *) fail "told: $(cat "$work/stderr")" ;; esac
        [ "$(cat "$file" 2>/dev/null)" = "$old" ] || fail "the old file changed"
    fi
    left=$(ls -A "$dir")
    [ "$left" = Merkflunder.txt ] || [ "$mode$told" = "none$unsupported" ] || fail "left behind: $left"
    [ "$failures" = "$before" ] || continue
    passes=$((passes + 1))
    echo "ok $row"
done <<ROWS
cannot/new file|none|$cannot|
cannot/new file without unnamed files|none|$cannot -e inject=access:error=ENOENT|
cannot/new file, not even created at its name|none|$cannot -e inject=openat:error=EINVAL:when=$at_name|$unsupported
cannot/replacement|600|$cannot -e inject=fchmod:error=ENOSYS|
cannot/replacement, mode it already has|600|-e inject=fchmod:error=ENOSYS|
cannot/replacement, mode it must get|644|-e inject=fchmod:error=ENOSYS|$unsupported
cannot/replacement without a rename|644|-e inject=rename:error=EINVAL|$unsupported
ROWS

# A kill while a new file is written at its name, the last way: it leaves the file short (here
# empty, killed at its only write); the next save makes it whole and leaves nothing else.
row="cannot/new file/kill"
before=$failures
rm -rf "$work/cannot" && mkdir -p "$work/cannot"
file="$work/cannot/Merkflunder.txt"
# Which write, counted from the start, is the first into the file at its name: the count of
# writes before it differs between builds (the sanitizer's runtime writes too).
at_write=$(awk '
    /^openat\(.*cannot\/Merkflunder.txt", .*O_EXCL/ { fd = $0; sub(/.*= /, "", fd) }
    /^write\(/ { n++; if (fd != "" && $0 ~ "^write\\(" fd ",") { print n; exit } }' "$work/dry")
[ -n "$at_write" ] || fail "no write into the new file in the dry run"
# shellcheck disable=SC2086 # the faults are separate options
bash -c 'strace -qq -o /dev/null "$@" 2>/dev/null' strace $cannot -e inject=write:signal=KILL:when="${at_write:-1}" \
    "$replace_tool" "$file" "$work/source" 2>/dev/null
if [ ! -e "$file" ] || [ -s "$file" ]; then
    fail "not an empty file after the kill: $(ls -lA "$work/cannot")"
fi
"$replace_tool" "$file" "$work/source" || fail "the next save failed"
cmp -s "$file" "$work/source" || fail "the next save did not write the new text"
left=$(ls -A "$work/cannot")
[ "$left" = Merkflunder.txt ] || fail "after the next save, left behind: $left"
[ "$failures" = "$before" ] && passes=$((passes + 1)) && echo "ok $row"

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
