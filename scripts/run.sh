#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor (on FILE when given).
# Without a display it runs inside Xvfb, saves a screenshot to
# build/screenshot.png after a few seconds and closes the editor again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
export TARVIX_ROOT=$root
source "$root/scripts/wine-env.sh"
tarvix_wine_prefix
exe="$TARVIX_BUILD/TarvixCSV.exe"
args=()
if [ $# -gt 0 ]; then
  args+=("$(winepath -w "$(realpath "$1")")")
fi
if [ -n "${DISPLAY:-}" ]; then
  exec wine "$exe" "${args[@]}"
fi
tarvix_xvfb
wine "$exe" "${args[@]}" &
app=$!
sleep "${TARVIX_SCREENSHOT_DELAY:-8}"
import -window root "$TARVIX_BUILD/screenshot.png" && echo "screenshot: $TARVIX_BUILD/screenshot.png"
# Nobody can use a window on a virtual display: end the run here.
kill $app 2>/dev/null || true
