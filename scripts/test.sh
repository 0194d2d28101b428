#!/usr/bin/env bash
# Sets up, builds and runs every test headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh" --test
bash "$here/scripts/build.sh" "$here/build"

export QT_QPA_PLATFORM=offscreen
source "$here/scripts/sound-service.sh"
start_sound_service
trap stop_sound_service EXIT

cd "$here/build"
ctest --output-on-failure -j"$(nproc)"
