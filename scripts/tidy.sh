#!/usr/bin/env bash
# Runs the checks of .clang-tidy (faults the compiler does not see) over the program's own sources, with
# the compile commands of build/ (scripts/build.sh first). Fails naming each finding. Slow: minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-tidy >/dev/null || { apt-get update && apt-get install -y --no-install-recommends clang-tidy; }
[ -f build/compile_commands.json ] || { echo "build/compile_commands.json missing: run scripts/build.sh" >&2; exit 2; }
find src -name '*.cpp' | sort | xargs -P "$(nproc)" -n 4 clang-tidy -p build --quiet 2>/dev/null |
  grep -E ': (warning|error):' | sort -u > build/tidy.txt || true
if [ -s build/tidy.txt ]; then
  cat build/tidy.txt >&2
  exit 1
fi
echo "clang-tidy: nothing found"
