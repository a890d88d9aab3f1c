#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: optimised, then under AddressSanitizer with
# UndefinedBehaviorSanitizer, then the core under ThreadSanitizer. Extra arguments go to ctest
# (for example: ./test.sh -R Masin).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps

# As many tests at once as the machine has cores, unless CTEST_PARALLEL_LEVEL says otherwise (ctest reads
# it itself); the builds take every core unless CMAKE_BUILD_PARALLEL_LEVEL says otherwise.
jobs=()
[ -z "${CTEST_PARALLEL_LEVEL:-}" ] && jobs=(-j "$(nproc)")

for preset in release asan tsan; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" "${jobs[@]}" "$@"
done
