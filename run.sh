#!/usr/bin/env bash
# Installs what is missing, builds the optimised editor and starts it; arguments go to the editor
# (./run.sh machine.lnd opens a machine).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake --preset release >/dev/null
cmake --build --preset release --target lindar
exec build/release/src/editor/app/lindar "$@"
