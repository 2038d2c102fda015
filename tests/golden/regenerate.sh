#!/usr/bin/env bash
# Rewrites the golden outputs from the current build after an intended change, then shows what moved.
# Usage: bash tests/golden/regenerate.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" -j2 --target test_golden brenvik-calcola
PDC_GOLDEN_UPDATE=1 "$build/bin/test_golden"
git status --short -- tests/golden
git diff --stat -- tests/golden
