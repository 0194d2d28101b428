#!/bin/sh
# shellcheck disable=SC1111 # the messages use German quotation marks
# Every command answers --help and --version on stdout with status 0 and an unknown option with
# its usage on stderr and status 2, all without a display: the window programs must answer
# before they open their connection to one.
# Usage: command_line_test.sh VERSION MERKFLUNDER WERKSTATT SCHNIPSEL LAUNCHER
set -u
version=$1
merkflunder=$2
werkstatt=$3
schnipsel=$4
launcher=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# No display of any kind, and Qt's own choice of platform: a window program that reached its
# application object would fail here instead of answering.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
export MERKFLUNDER_PROGRAM="$merkflunder" MERKFLUNDER_WERKSTATT_PROGRAM="$werkstatt"

# One row per call: "name|arguments|status|stdout's first line (* any, - empty)|stderr's first line".
while IFS='|' read -r name args status out err; do
    case $name in
    merkflunder) set -- "$merkflunder" ;;
    merkflunder-werkstatt) set -- "$werkstatt" ;;
    merkflunder-schnipsel) set -- "$schnipsel" ;;
    merkflunder-start) set -- sh "$launcher" ;;
    esac
    # shellcheck disable=SC2086 # the row's arguments hold no blanks
    timeout 20 "$@" $args >"$work/out" 2>"$work/err"
    got=$?
    call="$name $args"
    [ "$got" -eq "$status" ] || fail "$call: exit status $got, expected $status: $(head -n 3 "$work/err")"
    first_out=$(head -n 1 "$work/out")
    first_err=$(head -n 1 "$work/err")
    case $out in
    '*') [ -s "$work/out" ] || fail "$call: printed nothing on stdout" ;;
    -) [ -s "$work/out" ] && fail "$call: printed on stdout: $first_out" ;;
    *) [ "$first_out" = "$out" ] || fail "$call: stdout '$first_out', expected '$out'" ;;
    esac
    case $err in
    -) [ -s "$work/err" ] && fail "$call: printed on stderr: $first_err" ;;
    *) [ "$first_err" = "$err" ] || fail "$call: stderr '$first_err', expected '$err'" ;;
    esac
    # A help names the command's call, a wrong call too (on stderr).
    if [ "$status" -eq 0 ] && [ "${args#*--version}" = "$args" ]; then
        grep -q "^Aufruf:  $name" "$work/out" || fail "$call: no 'Aufruf:  $name' line"
        grep -q -- '--version' "$work/out" || fail "$call: help does not name --version"
    fi
    if [ "$status" -eq 2 ]; then
        grep -q "^Aufruf:  $name" "$work/err" || fail "$call: no usage on stderr"
    fi
done <<ROWS
merkflunder|--version|0|merkflunder $version|-
merkflunder|--help|0|Aufruf:  merkflunder [DATEI]|-
merkflunder|-h|0|Aufruf:  merkflunder [DATEI]|-
merkflunder|--hilfe|2|-|merkflunder: Unbekannte Option „--hilfe“.
merkflunder|-v|2|-|merkflunder: Unbekannte Option „-v“.
merkflunder|--Version|2|-|merkflunder: Unbekannte Option „--Version“.
merkflunder-werkstatt|--version|0|merkflunder-werkstatt $version|-
merkflunder-werkstatt|--help|0|Aufruf:  merkflunder-werkstatt [DATEI]|-
merkflunder-werkstatt|datei.txt --version|0|merkflunder-werkstatt $version|-
merkflunder-werkstatt|--neu|2|-|merkflunder-werkstatt: Unbekannte Option „--neu“.
merkflunder-schnipsel|--version|0|merkflunder-schnipsel $version|-
merkflunder-schnipsel|--help|0|Aufruf:  merkflunder-schnipsel [--json] DATEI|-
merkflunder-schnipsel|--jsno|2|-|merkflunder-schnipsel: Unbekannte Option „--jsno“.
merkflunder-start|--version|0|merkflunder-start $version|-
merkflunder-start|--help|0|Aufruf:  merkflunder-start|-
merkflunder-start|--start|2|-|merkflunder-start: Unbekannte Option „--start“.
ROWS

[ "$failures" -eq 0 ] || exit 1
echo "command_line_test: all passed"
