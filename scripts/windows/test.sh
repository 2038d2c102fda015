#!/usr/bin/env bash
# Builds the Windows programs and tests (scripts/windows/build.sh) and runs the tests under wine, in a wine
# prefix made for this run in the temporary folder and removed after it, with no display; wine's server
# is stopped at the end, so no process is left behind.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/windows/build.sh "$@"
build=${PDC_WINDOWS_BUILD:-build-windows}
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/brenvik-wine.XXXXXX")
export WINEPREFIX
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
(unset DISPLAY WAYLAND_DISPLAY; wineboot --init >/dev/null 2>&1) || true
# The server stays up between the test programs instead of starting again for each.
wineserver -p >/dev/null 2>&1 || true
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
