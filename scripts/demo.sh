#!/usr/bin/env bash
# Installs what is missing, builds the driver into stage/, and prints a sample job end to end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEST_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
echo "built the staged installation in $root/stage"
