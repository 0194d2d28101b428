#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what clang-format (Debian 12's
# version, with the repository's .clang-format) makes of it. To fix: run the same files
# through `clang-format -i`.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "clang-format: every source file is formatted"
