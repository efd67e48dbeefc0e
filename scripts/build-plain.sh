#!/usr/bin/env bash
# Builds the plain optimised tree users get: the programs, libraries and plugins alone (no tests,
# benchmarks or fuzz targets, no sanitizers), with GCC, in build-plain/ (KEST_PLAIN_BUILD_DIR).
# scripts/test.sh builds it before the tests, whose tables of jobs run most of their jobs on its
# stage (KEST_PLAIN_STAGE_DIR), and scripts/check-plain-build.sh proves it.
#   bash scripts/build-plain.sh    (jobs: KEST_JOBS, default one a core)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${KEST_PLAIN_BUILD_DIR:-$root/build-plain}"

# -O2 as Debian builds its packages (GCC 12's -O3 warns falsely about inlined string copies).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DKEST_SANITIZE=OFF -DKEST_BUILD_TESTS=OFF -DKEST_BUILD_BENCH=OFF -DKEST_FUZZ=OFF \
      -DKEST_STAGE_DIR="$build/stage" >/dev/null
cmake --build "$build" -j "${KEST_JOBS:-$(nproc)}"
