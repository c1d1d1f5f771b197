# Sourced by the scripts that run Windows programs: one private Wine prefix in
# the build folder, no debug output, no Mono or Gecko installers, pinned locale.
TARVIX_ROOT=${TARVIX_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
TARVIX_BUILD=${TARVIX_BUILD:-$TARVIX_ROOT/build}
export WINEPREFIX=${WINEPREFIX:-$TARVIX_BUILD/wineprefix}
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 TZ=UTC

# Makes the prefix once; later calls find it ready. The tests' prefix (the
# default) has no window manager to work with and no one to answer a crash
# dialog; "desktop" makes the prefix of an editor that a person uses on a
# real display, where both are there.
tarvix_wine_prefix() {
  local kind=${1:-tests}
  if [ ! -f "$WINEPREFIX/.tarvix-ready" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.tarvix-ready"
  fi
  # The interface font (the message font and the stock GUI font are both
  # "MS Shell Dlg", that is Tahoma) takes the glyphs it lacks, CJK among
  # them, from WenQuanYi Micro Hei before the Windows fonts it links by
  # default (which are not there), so CJK text shows instead of boxes.
  if [ ! -f "$WINEPREFIX/.tarvix-fontlink" ]; then
    local links='wqy-microhei.ttc,WenQuanYi Micro Hei\0MSGOTHIC.TTC,MS UI Gothic\0MINGLIU.TTC,PMingLiU\0SIMSUN.TTC,SimSun\0GULIM.TTC,Gulim'
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v Tahoma /t REG_MULTI_SZ /d "$links" /f >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.tarvix-fontlink"
  fi
  if [ "$kind" = desktop ]; then
    return
  fi
  # No window manager runs under Xvfb: with managed windows Wine waits two
  # seconds for one whenever a top-level window is hidden or destroyed.
  if [ ! -f "$WINEPREFIX/.tarvix-unmanaged" ]; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.tarvix-unmanaged"
  fi
  # A program that crashes is not held by the debugger's crash dialog,
  # which nobody answers: the debugger writes its backtrace and ends it.
  if [ ! -f "$WINEPREFIX/.tarvix-nocrashdialog" ]; then
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.tarvix-nocrashdialog"
  fi
}

# Starts one Xvfb server for this shell when there is no display.
tarvix_xvfb() {
  if [ -z "${DISPLAY:-}" ]; then
    local n=$((90 + RANDOM % 400))
    while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
    Xvfb :$n -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    TARVIX_XVFB_PID=$!
    export DISPLAY=:$n
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
    trap 'kill $TARVIX_XVFB_PID 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
  fi
}
