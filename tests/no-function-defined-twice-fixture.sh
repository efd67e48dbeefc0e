#!/usr/bin/env bash
# The double-definition check finds what it is for: a stage of the program and the host with the
# host's fixture plugin, whose GUI definition loads the fixture library, and the two defining the
# function `SharedName` and the datum `pSharedCounter` both.
#   bash tests/no-function-defined-twice-fixture.sh <stage folder> <fixture plugin> <fixture library>
set -euo pipefail
stage=$(realpath "$1") plugin=$(realpath "$2") library=$(realpath "$3")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/lib" "$folder/plugins/older"
ln -s "$stage/kestrun" "$folder/kestrun"
ln -s "$stage/kestlib" "$folder/kestlib"
ln -s "$stage/lib/libuikit.so" "$folder/lib/libuikit.so"
ln -s "$plugin" "$folder/plugins/older/$(basename "$plugin")"
ln -s "$library" "$folder/lib/$(basename "$library")"
if output=$(bash "$(dirname "$0")/no-function-defined-twice.sh" "$folder"); then
    echo "the check passed a stage whose plugin and library define names twice"
    exit 1
fi
echo "$output"
grep -q '^functions defined twice with libUIKitFixture.so loaded:' <<<"$output"
grep -qx '    SharedName' <<<"$output"
grep -q '^data defined twice with libUIKitFixture.so loaded:' <<<"$output"
grep -qx '    pSharedCounter' <<<"$output"
# A plugin whose GUI definition loads a library that is not staged cannot be checked: it fails.
rm "$folder/lib/$(basename "$library")"
if bash "$(dirname "$0")/no-function-defined-twice.sh" "$folder" >/dev/null 2>&1; then
    echo "a plugin whose GUI loads a library that is not staged passed"
    exit 1
fi
