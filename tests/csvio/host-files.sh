#!/usr/bin/env bash
# Saves through the document into host files that Wine shows under Z: and
# that only the host can make and check: a symbolic link into another
# folder, a private file (0600) and, when run as root, a file of another
# owner (nobody:nogroup 0640). The test program saves them; this script then
# checks that the link is still the same link, and owners and modes are as
# they were.
# Usage: host-files.sh TEST_PROGRAM
set -u
program=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d "${TMPDIR:-/tmp}/tarvix-host-files.XXXXXX")
trap 'rm -rf "$folder"' EXIT

mkdir "$folder/links" "$folder/data"
for f in data/real.csv private.csv others.csv; do printf 'old,data\r\n' >"$folder/$f"; done
ln -s ../data/real.csv "$folder/links/link.csv"
chmod 600 "$folder/private.csv"
chmod 640 "$folder/others.csv"
others_owner=$(stat -c %U:%G "$folder/others.csv")
if [ "$(id -u)" = 0 ]; then
  chown nobody:nogroup "$folder/others.csv"
  others_owner=nobody:nogroup
fi

failed=0
TARVIX_HOST_FILES="Z:${folder//\//\\}" "$root/scripts/wine-run" "$program" --gtest_color=no \
  --gtest_filter=CSVDocumentTest.SavesIntoTheFileALinkNamesAndKeepsOwnersAndModes || failed=1

expect() { # what, expected, actual
  if [ "$2" != "$3" ]; then
    echo "host-files: $1: expected '$2', found '$3'"
    failed=1
  fi
}
expect "links/link.csv is a symbolic link" yes "$([ -L "$folder/links/link.csv" ] && echo yes || echo no)"
expect "links/link.csv points to" ../data/real.csv "$(readlink "$folder/links/link.csv")"
expect "data/real.csv holds" "old,new" "$(tr -d '\r' <"$folder/data/real.csv")"
expect "private.csv holds" "old,new" "$(tr -d '\r' <"$folder/private.csv")"
expect "private.csv mode" 600 "$(stat -c %a "$folder/private.csv")"
expect "others.csv holds" "old,new" "$(tr -d '\r' <"$folder/others.csv")"
expect "others.csv mode and owner" "640 $others_owner" "$(stat -c '%a %U:%G' "$folder/others.csv")"
[ $failed = 0 ] && echo "host-files: link, modes and owners kept"
exit $failed
