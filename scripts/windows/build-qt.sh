#!/usr/bin/env bash
# Builds Qt 6 for 64-bit Windows from Debian's own Qt sources with MinGW-w64: Core, Gui, Widgets and
# PrintSupport, the Windows platform plugin, the Windows style and the Windows print support. The host tools
# (moc, rcc, uic) are those of the installed Linux Qt, which must be the same version (QT_HOST_PATH).
# The result goes in a cache folder named by the Qt version and this script's hash, so it is built once per
# machine; the script prints that folder on its last line. Takes an hour and more on two cores.
#
# Usage (as root, on Debian): bash scripts/windows/build-qt.sh
#   PDC_WINDOWS_CACHE  the cache folder (default: ~/.cache/brenvik-windows)
#   PDC_JOBS           parallel compile jobs (default: the number of cores)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/mingw-w64-x86_64.cmake

need=(g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools cmake ninja-build perl dpkg-dev xz-utils)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The version of the installed Linux Qt ("6.4.2+dfsg-10" -> 6.4.2): the sources must be the same.
debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${debian_version%%+*}
qt_version=${qt_version%%-*}
hash=$(cat "$0" "$toolchain" | sha256sum | cut -c1-12)
cache=${PDC_WINDOWS_CACHE:-$HOME/.cache/brenvik-windows}
prefix=$cache/qt-$qt_version-$hash
if [ -f "$prefix/.built" ]; then
  echo "$prefix"
  exit 0
fi

# Debian's source packages come from the same registry as its binary packages: a deb-src entry beside each
# deb entry of the system's sources, added once.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && sed 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' "$f" && echo
    done
  } | awk 'BEGIN{RS=""; ORS="\n\n"} /Types: deb-src/' > /etc/apt/sources.list.d/brenvik-deb-src.sources
  [ -f /etc/apt/sources.list ] && sed -n 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list \
    > /etc/apt/sources.list.d/brenvik-deb-src.list
  apt-get update
fi

work=$cache/qt-$qt_version-$hash.work
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source "qt6-base=$debian_version" >/dev/null 2>&1 || apt-get source qt6-base)
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
[ -n "$src" ] || { echo "sorgenti di qt6-base non trovate" >&2; exit 1; }

# Only what the program uses: no network, SQL, D-Bus, XML, OpenGL or Vulkan; the bundled zlib, libpng,
# libjpeg, HarfBuzz, PCRE2 and double-conversion (the build machine's are Linux libraries). Debian's
# sources lack the Wintab headers, so tablet events are left out.
start=$(date +%s)
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DBUILD_SHARED_LIBS=ON \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
  -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF \
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_androiddeployqt=OFF \
  -DFEATURE_zstd=OFF -DFEATURE_icu=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_system_freetype=OFF
cmake --build "$work/build" -j "${PDC_JOBS:-$(nproc)}"
cmake --install "$work/build"
touch "$prefix/.built"
echo "Qt $qt_version per Windows costruito in $(( ($(date +%s) - start) / 60 )) minuti" >&2
echo "$prefix"
