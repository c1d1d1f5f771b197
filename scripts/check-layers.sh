#!/usr/bin/env bash
# Fails when a file of a layer includes a header of a layer above its own.
# The layers, lowest first: framework -> kit -> grid -> app. Only the source
# root is on the include path, so every include of another layer names its
# folder ("kit/KitBars.h"); a relative path that climbs out of its folder
# counts by the folder it reaches.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
git ls-files -z --cached --others --exclude-standard -- 'framework/*' 'kit/*' 'grid/*' 'app/*' |
  grep -zE '\.(cpp|h|rc)$' |
  xargs -0 -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' |
  awk '
    BEGIN { rank["framework"] = 0; rank["kit"] = 1; rank["grid"] = 2; rank["app"] = 3 }
    {
      file = substr($0, 1, index($0, ":") - 1)
      own = substr(file, 1, index(file, "/") - 1)
      if (!match($0, /["<][^">]+[">]/)) next
      inc = substr($0, RSTART + 1, RLENGTH - 2)
      target = inc
      sub(/^(\.\.\/)+/, "", target)
      if (index(target, "/") == 0) next
      target = substr(target, 1, index(target, "/") - 1)
      if (!(target in rank) || rank[target] <= rank[own]) next
      printf "  %s includes %s (%s may use only its own layer and those below it)\n", file, inc, own
      bad = 1
    }
    END {
      if (bad) { print "Layering broken (app -> grid -> kit -> framework)"; exit 1 }
      print "layers: every include points to its own layer or one below"
    }' >&2
