#!/usr/bin/env bash
# Runs every check there is, headless, stopping at the first that fails:
#   1. set-up: installs the missing Debian packages the tests need (scripts/setup.sh --test);
#   2. format: every C++ source as clang-format makes it (scripts/check-format.sh), and in its
#      folder's namespace (scripts/check-namespaces.py);
#   3. reuse lint: every file has its copyright and licence;
#   4. build (build/) and the whole suite (ctest: logic, window and tool tests), with the
#      private sound service; each run of tests must leave the user's home folder as it was
#      (scripts/home-check.sh);
#   5. the end-to-end suite: the built program under Xvfb and a window manager (e2e/run.sh);
#   6. the whole suite again, built with address and undefined-behaviour sanitizers
#      (build-asan/);
#   7. each fuzzer for 20 seconds (scripts/fuzz.sh);
#   8. the Debian package, built in a scratch copy and checked with lintian and
#      hardening-check (scripts/package.sh, build-deb/).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh" --test
bash "$here/scripts/check-format.sh"
(cd "$here" && python3 scripts/check-namespaces.py)
# Every file has its copyright and licence (.reuse/dep5, LICENSES/).
reuse --root "$here" lint --quiet || reuse --root "$here" lint
bash "$here/scripts/build.sh" "$here/build"

export QT_QPA_PLATFORM=offscreen
source "$here/scripts/sound-service.sh"
source "$here/scripts/home-check.sh"
start_sound_service
trap stop_sound_service EXIT

cd "$here/build"
leaves_home_alone ctest --output-on-failure -j"$(nproc)"

# The built program under a virtual screen with a real window manager, driven by X input.
leaves_home_alone bash "$here/e2e/run.sh" "$here/build"

# Any sanitizer report fails its test. Only leaks inside the libraries we use are suppressed.
bash "$here/scripts/build.sh" "$here/build-asan" -DMERK_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions="$here/sanitizers/lsan.supp":print_suppressions=0
cd "$here/build-asan"
leaves_home_alone ctest --output-on-failure -j"$(nproc)"

bash "$here/scripts/fuzz.sh" 20

# The package: dpkg-buildpackage in build-deb (a copy of the tree), lintian, hardening-check.
bash "$here/scripts/package.sh" "$here/build-deb"
