#!/usr/bin/env bash
# Sets up, builds and starts the program in a demo working folder.
# The demo folder is copied to the user's data directory on first use, so the
# program's own writes (the records file) never touch the repository.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" "$here/build"

work="${XDG_DATA_HOME:-$HOME/.local/share}/merkflunder-demo"
mkdir -p "$work"
# Never overwrite what the user changed: copy only files that are not there yet.
cp -rn "$here/demo/." "$work/"
cd "$work"
exec "$here/build/merkflunder"
