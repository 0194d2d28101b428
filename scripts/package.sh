#!/usr/bin/env bash
# Builds the Debian package from a scratch copy of the tree (so the tree stays clean) and checks
# it with lintian. Usage: package.sh [SCRATCH_DIR]   (default: build-deb beside the sources)
# The .deb ends up in SCRATCH_DIR. DEB_BUILD_OPTIONS is passed on, with nocheck: the package's
# own test step (the logic tests and the offscreen window tests) is a part of what
# scripts/test.sh has run already. With ccache installed the compiler goes through it, so a
# second build of an unchanged tree takes seconds.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
scratch=${1:-"$here/build-deb"}
version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
source="$scratch/merkflunder-$version"

rm -rf "$source" "$scratch"/merkflunder_*
mkdir -p "$source"
# The files git knows, and new ones not ignored: never a build folder or a records file.
(cd "$here" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 cp --parents -t "$source")

if [ -d /usr/lib/ccache ]; then
    export PATH="/usr/lib/ccache:$PATH" CCACHE_DIR=${CCACHE_DIR:-"$scratch/ccache"}
fi
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} nocheck parallel=2"
(cd "$source" && dpkg-buildpackage -us -uc -b) >"$scratch/build.log" 2>&1 || {
    tail -n 40 "$scratch/build.log"
    echo "FAIL: dpkg-buildpackage (whole log: $scratch/build.log)"
    exit 1
}
changes=$(ls "$scratch"/merkflunder_"$version"_*.changes)
echo "built: $(ls "$scratch"/*.deb)"

# Every tag down to pedantic is shown; errors and warnings fail.
lintian --pedantic --display-info --fail-on error,warning "$changes"
# PIE, stack protector, fortify, RELRO and BIND_NOW must all be there. Control-flow protection
# cannot be: Debian 12's C start files lack its marker, so no program linked there carries it.
hardening-check --nocfprotection "$scratch/merkflunder-$version/debian/merkflunder/usr/bin/merkflunder" \
    "$scratch/merkflunder-$version/debian/merkflunder/usr/bin/merkflunder-werkstatt" \
    "$scratch/merkflunder-$version/debian/merkflunder/usr/bin/merkflunder-schnipsel"
echo "package: all passed"
