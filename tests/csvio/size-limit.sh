#!/usr/bin/env bash
# Runs the document test whose save fails at its last write: the test
# program runs with a file-size limit of 4,096 bytes (ulimit -f), the Wine
# server of the prefix without one. The script makes the file to save,
# data.csv of 4,500 bytes, and afterwards checks that it is as it was.
# Usage: size-limit.sh TEST_PROGRAM
set -u
program=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d "${TMPDIR:-/tmp}/tarvix-size-limit.XXXXXX")
trap 'rm -rf "$folder"' EXIT

for i in $(seq -w 1 250); do printf 'row %s,old data\r\n' "$i"; done >"$folder/data.csv"
cp "$folder/data.csv" "$folder.expected"
trap 'rm -rf "$folder" "$folder.expected"' EXIT

export TARVIX_ROOT=$root
source "$root/scripts/wine-env.sh"
tarvix_wine_prefix
tarvix_xvfb
# A server that stays up for a while, started here without the limit: the
# test program finds it running and so does not start one with its limit.
wineserver -p10 2>/dev/null || true

failed=0
(
  # Past the limit a write fails with EFBIG, as on a full disk, instead of
  # the signal ending the program.
  trap '' XFSZ
  ulimit -f 4
  TARVIX_SIZE_LIMIT_FILES="Z:${folder//\//\\}" exec wine "$program" --gtest_color=no \
    --gtest_filter=CSVDocumentTest.ASaveWhoseLastWriteFailsIsReportedAndKeepsTheOldFile
) || failed=1

if ! cmp -s "$folder/data.csv" "$folder.expected"; then
  echo "size-limit: data.csv changed ($(stat -c %s "$folder/data.csv") bytes)"
  failed=1
fi
[ $failed = 0 ] && echo "size-limit: the failed save left the file as it was"
exit $failed
