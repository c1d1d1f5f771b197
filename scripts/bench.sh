#!/usr/bin/env bash
# Builds and runs the benchmark program under Wine:
# bench.sh [--only GROUP] [FILE] [ROWS].
# A FILE is passed on as a Windows path; without one the reference file is
# made (once) in the Wine prefix's temporary folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" >&2
export TARVIX_ROOT=$root
source "$root/scripts/wine-env.sh"
tarvix_wine_prefix
# The paint figures need a display: Xvfb unless one is there.
tarvix_xvfb
args=()
keep_next=0
for a in "$@"; do
  if ((keep_next)); then
    args+=("$a")
    keep_next=0
  elif [[ "$a" == --only ]]; then
    args+=("$a")
    keep_next=1
  elif [[ "$a" =~ ^[0-9]+$ || "$a" == -* ]]; then
    args+=("$a")
  else
    args+=("$(winepath -w "$(realpath -m "$a")")")
  fi
done
wine "$TARVIX_BUILD/bench/tarvix_bench.exe" "${args[@]}"
