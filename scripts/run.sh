#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -x build/bin/brenvik ]; then
  exec build/bin/brenvik "$@"
else
  exec build/bin/brenvik-calcola "$@"
fi
