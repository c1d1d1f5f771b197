#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine in Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/check-format.sh"
bash "$root/scripts/check-layers.sh"
bash "$root/scripts/build.sh"
export TARVIX_ROOT=$root
source "$root/scripts/wine-env.sh"
tarvix_wine_prefix
tarvix_xvfb
cd "$TARVIX_BUILD"
ctest --output-on-failure "$@"
