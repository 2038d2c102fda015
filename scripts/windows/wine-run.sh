#!/usr/bin/env bash
# Runs a Windows program under wine without a display, in the wine prefix of the run that started it
# (WINEPREFIX, a temporary folder made by scripts/windows/test.sh); the emulator of the Windows build's
# tests (CMAKE_CROSSCOMPILING_EMULATOR).
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX non impostato: avviare i test con scripts/windows/test.sh}"
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
unset DISPLAY WAYLAND_DISPLAY
exec wine "$@"
