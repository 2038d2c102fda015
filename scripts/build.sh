#!/usr/bin/env bash
# Configures and builds everything into build/ (release with debug info).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Extra cache settings come from the caller (the test script turns warnings into errors).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j "$(nproc)"
