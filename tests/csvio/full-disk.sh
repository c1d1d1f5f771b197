#!/usr/bin/env bash
# Runs the tests whose save runs the disk full while it writes into the
# existing file, the document test and then the editor's: for each the script
# mounts a file system of 64 KiB (a tmpfs; only root may mount one, so anyone
# else skips them), writes data.csv into it, runs the test and unmounts it.
# The tests size the new content from the free space and check the file, the
# copy and the message themselves.
# Usage: full-disk.sh CSVIO_TEST_PROGRAM EDITOR_TEST_PROGRAM
set -u
csvio=$1
editor=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
skipped=77

if [ "$(id -u)" != 0 ]; then
  echo "full-disk: only root can mount the small file system; skipped"
  exit $skipped
fi

folder=
unmount() {
  if [ -n "$folder" ]; then
    umount "$folder" 2>/dev/null || umount -l "$folder"
    rmdir "$folder"
    folder=
  fi
}
trap unmount EXIT

# run PROGRAM TEST DATA: the test on a fresh small file system holding
# data.csv with the bytes DATA.
run() {
  folder=$(mktemp -d "${TMPDIR:-/tmp}/tarvix-full-disk.XXXXXX")
  if ! mount -t tmpfs -o size=64k,mode=0755 tmpfs "$folder"; then
    rmdir "$folder"
    echo "full-disk: the small file system cannot be mounted here; skipped"
    exit $skipped
  fi
  printf '%s' "$3" >"$folder/data.csv"
  local rc=0
  TARVIX_FULL_DISK_FILES="Z:${folder//\//\\}" "$root/scripts/wine-run" "$1" --gtest_color=no --gtest_filter="$2" || rc=1
  unmount
  return $rc
}

failed=0
run "$csvio" CSVFullDiskTest.AFileEmptiedWhenTheDiskRunsFullLeavesTheCopyNamedInTheMessage $'a,b\r\n' || failed=1
rows=
for i in $(seq 40); do rows+="$(printf 'a%.0s' $(seq 40)),b"$'\r\n'; done
run "$editor" EditorFullDisk.ACopyKeptWhenTheDiskRunsFullIsNamedInTheMessage "$rows" || failed=1
[ $failed = 0 ] && echo "full-disk: the copy was kept and named"
exit $failed
