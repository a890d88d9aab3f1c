#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: optimised, then under AddressSanitizer with
# UndefinedBehaviorSanitizer, then the core under ThreadSanitizer. Extra arguments go to ctest
# (for example: ./test.sh -R Masin).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps

for preset in release asan tsan; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" "$@"
done
