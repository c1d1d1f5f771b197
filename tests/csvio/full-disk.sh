#!/usr/bin/env bash
# Runs the document test whose save runs the disk full while it writes into
# the existing file: the script mounts a file system of 64 KiB (a tmpfs; only
# root may mount one, so anyone else skips the test), writes data.csv into
# it, and afterwards unmounts it. The test sizes the new content from the
# free space and checks the file, the copy and the message itself.
# Usage: full-disk.sh TEST_PROGRAM
set -u
program=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
skipped=77

if [ "$(id -u)" != 0 ]; then
  echo "full-disk: only root can mount the small file system; skipped"
  exit $skipped
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/tarvix-full-disk.XXXXXX")
if ! mount -t tmpfs -o size=64k,mode=0755 tmpfs "$folder"; then
  rmdir "$folder"
  echo "full-disk: the small file system cannot be mounted here; skipped"
  exit $skipped
fi
unmount() {
  umount "$folder" 2>/dev/null || umount -l "$folder"
  rmdir "$folder"
}
trap unmount EXIT

printf 'a,b\r\n' >"$folder/data.csv"

failed=0
TARVIX_FULL_DISK_FILES="Z:${folder//\//\\}" "$root/scripts/wine-run" "$program" --gtest_color=no \
  --gtest_filter=CSVFullDiskTest.AFileEmptiedWhenTheDiskRunsFullLeavesTheCopyNamedInTheMessage || failed=1
[ $failed = 0 ] && echo "full-disk: the copy was kept and named"
exit $failed
