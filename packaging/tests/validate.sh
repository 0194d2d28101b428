#!/bin/sh
# Runs a validator on our desktop integration files. Fails on any error or warning; reports
# SKIP and exits 77 when the validator is not installed.  Usage: validate.sh TOOL [ARGS...]
if ! command -v "$1" >/dev/null 2>&1; then
    echo "SKIP: $1 is not installed"
    exit 77
fi
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || exit 1
if printf '%s\n' "$output" | grep -qi 'warning\|error'; then exit 1; fi
