#!/usr/bin/env bash
# Installs what is missing, builds the editor (no test program), and starts
# it (on FILE when given). On a real display the desktop's window manager
# handles its windows, in a Wine prefix of its own (build/wineprefix-desktop),
# since the tests' prefix leaves windows unmanaged. Without a display it runs
# inside Xvfb, saves a screenshot to build/screenshot.png after a few seconds
# and closes the editor again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" TarvixCSV
export TARVIX_ROOT=$root
kind=tests
if [ -n "${DISPLAY:-}" ]; then
  # Unmanaged, a modeless dialog such as Replace falls behind the main
  # window and cannot be brought back.
  kind=desktop
  export WINEPREFIX=${TARVIX_BUILD:-$root/build}/wineprefix-desktop
fi
source "$root/scripts/wine-env.sh"
tarvix_wine_prefix "$kind"
exe="$TARVIX_BUILD/TarvixCSV.exe"
args=()
if [ $# -gt 0 ]; then
  args+=("$(winepath -w "$(realpath "$1")")")
fi
if [ "$kind" = desktop ]; then
  exec wine "$exe" "${args[@]}"
fi
tarvix_xvfb
wine "$exe" "${args[@]}" &
app=$!
sleep "${TARVIX_SCREENSHOT_DELAY:-8}"
import -window root "$TARVIX_BUILD/screenshot.png" && echo "screenshot: $TARVIX_BUILD/screenshot.png"
# Nobody can use a window on a virtual display: end the run here.
kill $app 2>/dev/null || true
