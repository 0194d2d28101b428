#!/bin/sh
# shellcheck disable=SC1111 # the messages use German quotation marks
# Runs merkflunder-schnipsel on every NAME.txt in the fixture folder and compares what it prints
# with the files beside it: NAME.out (the listing), NAME.err (the warnings; none when missing)
# and NAME.json (the --json output, where present). Then checks the failure messages and exit
# codes.  Usage: schnipsel_test.sh TOOL FIXTURE_DIR
set -u
tool=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The number behind "TITLE: " in a listing.
count_in_listing() {
    sed -n "s/^$1: //p" "$2"
}

cd "$fixtures" || exit 1
set --
for text in *.txt; do
    name=${text%.txt}
    "$tool" "$text" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "$text: exit status $status"
    diff -u "$name.out" "$work/out" || fail "$text: listing differs"
    expected_err=/dev/null
    [ -f "$name.err" ] && expected_err=$name.err
    diff -u "$expected_err" "$work/err" || fail "$text: warnings differ"

    "$tool" --json "$text" >"$work/$name.json" 2>/dev/null || fail "$text --json: exit status $?"
    if [ -f "$name.json" ]; then
        diff -u "$name.json" "$work/$name.json" || fail "$text --json: output differs"
    fi
    # the JSON file and the counts of its listing, for the check below
    set -- "$@" "$work/$name.json" "$(count_in_listing Anzeigezeilen "$name.out")" \
        "$(count_in_listing Schnipsel "$name.out")" \
        "$(count_in_listing "Ersetzte Zeichen" "$name.out")"
done

# Every --json output is one object with the listing's lists, as strings.
if command -v python3 >/dev/null 2>&1; then
    python3 -c '
import json, sys
args = sys.argv[1:]
for path, lines, fragments, replaced in zip(*(args[i::4] for i in range(4))):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    assert list(data) == ["display_lines", "fragments", "replacements", "hints"], (path, list(data))
    for key in ["display_lines", "fragments"]:
        assert all(isinstance(s, str) for s in data[key]), path
    assert len(data["display_lines"]) == int(lines), (path, "display lines")
    assert len(data["fragments"]) == int(fragments), (path, "fragments")
    assert len(data["replacements"]) == int(replaced or 0), (path, "replacements")
    for r in data["replacements"]:
        assert list(r) == ["line", "column", "code", "name", "kind", "became"], (path, r)
' "$@" || fail "--json output is not the listing as JSON"
else
    echo "SKIP: python3 missing, --json output not parsed"
fi

# expect_failure STATUS MESSAGE ARGS...: the call ends with STATUS, prints nothing on stdout and
# prints MESSAGE as the first line on stderr.
expect_failure() {
    want_status=$1
    want_message=$2
    shift 2
    "$tool" "$@" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq "$want_status" ] || fail "$*: exit status $status, expected $want_status"
    [ -s "$work/out" ] && fail "$*: printed on stdout"
    [ "$(head -n 1 "$work/err")" = "$want_message" ] ||
        fail "$*: message '$(head -n 1 "$work/err")', expected '$want_message'"
}

me=merkflunder-schnipsel
not_opened="konnte nicht geöffnet werden."
gone="Es gibt sie nicht (mehr). Bitte den Namen und den Ordner prüfen."
expect_failure 2 "$me: Die Datei „$work/fehlt.txt“ $not_opened $gone" "$work/fehlt.txt"
expect_failure 2 "$me: Die Datei „$work/fehlt.txt“ $not_opened $gone" --json "$work/fehlt.txt"
expect_failure 2 "$me: Die Datei „$work“ $not_opened Das ist ein Ordner, keine Textdatei. Bitte eine Textdatei wählen." "$work"
head -c 4194305 /dev/zero | tr '\0' a >"$work/gross.txt"
expect_failure 2 "$me: Die Datei „$work/gross.txt“ $not_opened Sie ist 4,1 MB groß; die Übung liest höchstens 4,0 MB. Bitte den Text kürzen oder auf mehrere Dateien verteilen." \
    "$work/gross.txt"
expect_failure 2 "$me: Bitte eine Textdatei angeben."
expect_failure 2 "$me: Bitte nur eine Textdatei angeben." marker.txt utf8.txt
expect_failure 2 "$me: Unbekannte Option „--jsno“." --jsno marker.txt
if [ "$(id -u)" -ne 0 ]; then
    cp marker.txt "$work/gesperrt.txt"
    chmod 000 "$work/gesperrt.txt"
    expect_failure 2 "$me: Die Datei „$work/gesperrt.txt“ $not_opened Dieses Benutzerkonto darf sie nicht lesen. Bitte die Leseberechtigung der Datei prüfen lassen." \
        "$work/gesperrt.txt"
else
    echo "SKIP: running as root, the unreadable-file case cannot be set up"
fi

"$tool" --help >"$work/out" 2>"$work/err" || fail "--help: exit status $?"
[ -s "$work/err" ] && fail "--help: printed on stderr"
grep -q '^  #  schneidet dort' "$work/out" || fail "--help: does not explain #"
grep -q '^  \$  direkt hinter einem Satzzeichen' "$work/out" || fail "--help: does not explain \$"

[ "$failures" -eq 0 ] || exit 1
echo "schnipsel_test: all passed"
