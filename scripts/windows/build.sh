#!/usr/bin/env bash
# Cross-builds the engine, brenvik-calcola.exe and the engine's and command line's tests for 64-bit
# Windows with MinGW-w64 into build-windows/ (GoogleTest built from its sources with the same compiler).
# The programs are linked with the C and C++ runtimes inside, so each .exe runs alone, and get the 8 MB
# stack of a Linux program (Windows gives 1 MB). Extra cache settings come from the caller.
# scripts/windows/test.sh runs the tests under wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
need=(cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine wine64)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
build=${PDC_WINDOWS_BUILD:-build-windows}
launcher=()
[ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && launcher+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER")
# The same optimisation as the Linux build (-O2), so that both compute the same figures the same way.
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/scripts/windows/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="-static -Wl,--stack,8388608" \
  -DPDC_BUILD_GUI=OFF \
  -DPDC_GOOGLETEST_SOURCE=/usr/src/googletest \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh" \
  "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j "${PDC_JOBS:-$(nproc)}"
