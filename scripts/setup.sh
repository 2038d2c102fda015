#!/usr/bin/env bash
# Installs the packages the build, the tests and the program need (Debian, as root).
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev
      qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev
      fonts-liberation xvfb xauth poppler-utils
      qt6-translations-l10n python3-ezdxf
      dpkg-dev fakeroot file desktop-file-utils qt6-qpa-plugins lintian
      clang libclang-rt-dev clang-format)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
