#!/usr/bin/env bash
# Builds the engine, the command line and their tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, no recovery: the first fault stops the program) into build-asan/, runs the tests there, then runs
# each fuzz target for PDC_FUZZ_SECONDS seconds (20 by default) on a copy of its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# -O1 keeps the build short and the stacks readable. A compiler cache named in the environment
# (CMAKE_CXX_COMPILER_LAUNCHER=ccache) serves this build too; the windows are not built.
launcher=()
[ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && launcher+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER")
[ -n "${CMAKE_C_COMPILER_LAUNCHER:-}" ] && launcher+=("-DCMAKE_C_COMPILER_LAUNCHER=$CMAKE_C_COMPILER_LAUNCHER")
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DPDC_BUILD_GUI=OFF -DPDC_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build build-asan -j "$(nproc)"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

seconds=${PDC_FUZZ_SECONDS:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fuzz_one() {
  local fuzzer=$1 seconds=$2 work=$3
  local name=${fuzzer##*/fuzz_}
  mkdir -p "$work/$name/corpus" "$work/$name/crash"
  cp -r "tests/fuzz/corpus/$name/." "$work/$name/corpus/"
  if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$work/$name/crash/" "$work/$name/corpus" >"$work/$name/log" 2>&1; then
    echo "fuzz $name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name/log" | grep -o '[0-9]*$') inputs, no fault"
  else
    echo "fuzz $name: FAULT" >&2
    tail -n 60 "$work/$name/log" >&2
    for f in "$work/$name/crash/"*; do
      [ -f "$f" ] && { echo "input that faults ($f), base64:" >&2; base64 "$f" | head -c 4000 >&2; echo >&2; }
    done
    return 1
  fi
}
export -f fuzz_one
ls build-asan/bin/fuzz_* | xargs -P "$(nproc)" -I{} bash -c 'fuzz_one "$@"' _ {} "$seconds" "$work"
