#!/usr/bin/env bash
# Formats the project's own C++ files as .clang-format says; with --check, changes nothing and fails
# naming each file that differs (the test run's format check).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' \
  'bench/*.h' 'tools/*.cpp' 'tools/*.h' 2>/dev/null || find src tests bench tools -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = --check ]; then
  # One clang-format for all files; each difference is reported as "file:line:col: error: ...".
  if ! out=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    printf '%s\n' "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u |
      sed 's/$/ differs from .clang-format (scripts\/format.sh formats it)/' >&2
    exit 1
  fi
else
  clang-format -i "${files[@]}"
fi
