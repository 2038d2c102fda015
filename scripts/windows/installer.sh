#!/usr/bin/env bash
# Makes the Windows installer build-windows/brenvik-<version>-setup.exe (NSIS) from the Windows build:
# brenvik-calcola.exe, and brenvik.exe with the Qt libraries and plugins it needs when the build holds it
# (scripts/windows/build.sh with PDC_QT_WINDOWS set to the Qt of scripts/windows/build-qt.sh), the
# shipped data, the Liberation fonts with their licence, the icon. The icon is drawn by the Linux build
# (build/, scripts/build.sh), which the script builds when it is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${PDC_WINDOWS_BUILD:-build-windows}
for p in nsis fonts-liberation python3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    { export DEBIAN_FRONTEND=noninteractive; apt-get update; apt-get install -y --no-install-recommends "$p"; }
done
[ -f "$build/bin/brenvik-calcola.exe" ] || bash scripts/windows/build.sh
[ -f build/packaging/icons/brenvik_256.png ] || { bash scripts/build.sh >/dev/null; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage=$build/installer
rm -rf "$stage"
mkdir -p "$stage/bin" "$stage/share/brenvik/fonts"

cp "$build/bin/brenvik-calcola.exe" "$stage/bin/"
if [ -f "$build/bin/brenvik.exe" ]; then
  qt=$(sed -n 's/^PDC_QT_WINDOWS:[A-Z]*=//p' "$build/CMakeCache.txt")
  [ -d "$qt" ] || { echo "Qt per Windows non trovato ($qt)" >&2; exit 1; }
  cp "$build/bin/brenvik.exe" "$stage/bin/"
  for lib in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport; do cp "$qt/bin/$lib.dll" "$stage/bin/"; done
  for plugin in platforms/qwindows styles/qwindowsvistastyle printsupport/windowsprintersupport; do
    if [ -f "$qt/plugins/$plugin.dll" ]; then
      mkdir -p "$stage/bin/plugins/${plugin%/*}"
      cp "$qt/plugins/$plugin.dll" "$stage/bin/plugins/$plugin.dll"
    fi
  done
  [ -f "$stage/bin/plugins/platforms/qwindows.dll" ] || { echo "manca il plugin qwindows.dll" >&2; exit 1; }
  # The C++ runtime of the MinGW compiler the Qt libraries were built with.
  for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    found=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
    [ -f "$found" ] || found=$(find /usr/lib/gcc/x86_64-w64-mingw32 /usr/x86_64-w64-mingw32 -name "$dll" | head -n1)
    cp "$found" "$stage/bin/"
  done
  # Qt's own Italian texts (dialogs, buttons), from Debian's translations.
  mkdir -p "$stage/bin/translations"
  cp /usr/share/qt6/translations/qtbase_it.qm "$stage/bin/translations/"
  printf '[Paths]\nPrefix=.\nPlugins=plugins\nTranslations=translations\n' > "$stage/bin/qt.conf"
fi
python3 scripts/windows/make_ico.py "$stage/bin/brenvik.ico" \
  build/packaging/icons/brenvik_{16,32,48,256}.png
for dir in archivi_pdc progetti_pdc pdc_documentazione; do
  cp -r "$build/bin/$dir" "$stage/share/brenvik/"
done
cp /usr/share/fonts/truetype/liberation/Liberation{Mono,Sans,Serif}-*.ttf "$stage/share/brenvik/fonts/"
cp /usr/share/doc/fonts-liberation/copyright "$stage/share/brenvik/fonts/LICENZA-Liberation.txt"
{
  echo "Brenvik $version - licenze"
  echo
  cat packaging/copyright
  echo
  echo "I caratteri Liberation (share\\brenvik\\fonts) sono distribuiti con la SIL Open Font License 1.1:"
  echo "vedere share\\brenvik\\fonts\\LICENZA-Liberation.txt."
} | sed 's/$/\r/' > "$stage/LICENZE.txt"

out=$(realpath "$build")/brenvik-$version-setup.exe
makensis -V2 -DSTAGE="$(realpath "$stage")" -DVERSION="$version" -DOUTFILE="$out" packaging/windows/brenvik.nsi
echo "$out"
