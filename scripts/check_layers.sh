#!/usr/bin/env bash
# Checks that no include runs back up between the layers of src/ (the README's "Layers" says why).
# A file may include files of its own folder and of folders on lower floors, never one on its own floor
# or above; includes of the program's own files name the layer from src/ ("engine/state/app_state.h").
# Prints each include that breaks the rule and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

find engine gui cli -name '*.h' -o -name '*.cpp' | sort | awk '
BEGIN {
  split("engine/shell=1 engine/state=2 engine/climate=3 engine/building=3 engine/heatpump=3 " \
        "engine/viewers=3 engine/output=4 engine/calculation=5 engine/project=6 engine=7 " \
        "gui/shell=8 gui/viewers=9 gui/output=9 gui/building=10 gui/heatpump=10 gui/project=11 " \
        "gui/app=12 cli=12", pairs, " ")
  for (i in pairs) { split(pairs[i], kv, "="); floor[kv[1]] = kv[2] }
}
function folder(path) { sub(/\/[^\/]*$/, "", path); return path }
{ files[++n] = $0; own[$0] = 1 }
END {
  bad = 0
  for (i = 1; i <= n; ++i) {
    file = files[i]; from = folder(file)
    if (!(from in floor)) { print "src/" file ": folder " from " has no floor in scripts/check_layers.sh" > "/dev/stderr"; bad = 1; continue }
    while ((getline line < file) > 0) {
      if (line !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
      target = line; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
      if (!(target in own)) {
        if ((from "/" target) in own) { print "src/" file " includes \"" target "\": name its layer (\"" from "/" target "\")" > "/dev/stderr"; bad = 1 }
        continue # a system or test header
      }
      to = folder(target)
      if (to == from) continue
      if (!(to in floor) || floor[to] + 0 >= floor[from] + 0) {
        print "src/" file " includes \"" target "\": " to " (floor " floor[to] ") is not below " from " (floor " floor[from] ")" > "/dev/stderr"
        bad = 1
      }
    }
    close(file)
  }
  exit bad
}'
