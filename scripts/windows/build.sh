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
# With PDC_QT_WINDOWS naming the Qt of scripts/windows/build-qt.sh (the folder it prints), the desktop
# program brenvik.exe is built too, against that Qt, with the host tools (moc, uic, rcc) of the installed
# Linux Qt of the same version.
gui=(-DPDC_BUILD_GUI=OFF)
if [ -n "${PDC_QT_WINDOWS:-}" ]; then
  [ -f "$PDC_QT_WINDOWS/lib/cmake/Qt6/Qt6Config.cmake" ] || { echo "Qt per Windows non trovato in $PDC_QT_WINDOWS" >&2; exit 1; }
  gui=(-DPDC_BUILD_GUI=ON -DPDC_QT_WINDOWS="$PDC_QT_WINDOWS" -DCMAKE_PREFIX_PATH="$PDC_QT_WINDOWS"
       -DCMAKE_FIND_ROOT_PATH="$PDC_QT_WINDOWS" -DQT_HOST_PATH=/usr
       -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
fi
launcher=()
[ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && launcher+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER")
# The same optimisation as the Linux build (-O2), so that both compute the same figures the same way.
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/scripts/windows/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="-static -Wl,--stack,8388608" \
  "${gui[@]}" \
  -DPDC_GOOGLETEST_SOURCE=/usr/src/googletest \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh" \
  "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j "${PDC_JOBS:-$(nproc)}"
