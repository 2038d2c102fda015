#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (engine, command line, windows offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DPDC_WERROR=ON
export QT_QPA_PLATFORM=offscreen

# The tests must leave the source tree as they found it (fixtures and shipped data are inputs, never outputs).
tree_state() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    { git status --porcelain --untracked-files=all -- tests data; git diff -- tests data; } | sha1sum
  fi
}
before=$(tree_state)
status=0
ctest --test-dir build --output-on-failure -j "$(nproc)" || status=$?
# The engine, the command line and their tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz target for a short time (PDC_SANITIZE=0 leaves this out of a quick local run).
if [ "${PDC_SANITIZE:-1}" != 0 ]; then
  bash scripts/sanitize.sh || status=1
fi
# The engine, the command line and their tests cross-built for Windows and run under wine (PDC_WINDOWS=0
# leaves this out of a quick local run).
if [ "${PDC_WINDOWS:-1}" != 0 ]; then
  bash scripts/windows/test.sh -DPDC_WERROR=ON || status=1
fi
# No test leaves a program of this build, or of the unpacked package, running.
left=$(pgrep -af "$PWD/build/bin/|$PWD/build-asan/bin/|/brenvik_package\.[A-Za-z0-9]+/" || true)
if [ -n "$left" ]; then
  echo "Programs the tests left running (now ended):" >&2
  echo "$left" >&2
  pkill -KILL -f "$PWD/build/bin/|$PWD/build-asan/bin/|/brenvik_package\.[A-Za-z0-9]+/" || true
  status=1
fi
after=$(tree_state)
if [ "$before" != "$after" ]; then
  echo "The tests changed files under tests/ or data/:" >&2
  git status --short -- tests data >&2
  status=1
fi
exit $status
