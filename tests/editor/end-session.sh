#!/usr/bin/env bash
# Runs the editor's test of Wine's own end of the session (wineboot -e) in a
# Wine session of its own: the command asks and ends every program of the
# session it runs in, so no other test's programs may share it. The prefix
# is made on the first run and kept in the build folder.
# Usage: end-session.sh EDITOR_TEST_PROGRAM
set -u
program=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$(dirname "$program")/.." && pwd)
export WINEPREFIX=$build/wineprefix-end-session
TARVIX_END_SESSION=1 "$root/scripts/wine-run" "$program" --gtest_color=no \
  --gtest_filter=EndSession.WinebootEndsTheSessionOnceYesHasSaved
rc=$?
# The session's own server goes with it.
WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true
exit $rc
