#!/usr/bin/env bash
# Installs what is missing, checks that every C++ source is formatted, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the whole test suite, proves the plain optimised build users get
# (scripts/check-plain-build.sh), then runs every fuzz target for a short time (scripts/fuzz.sh).
# Exits non-zero when a test, the plain build's check or a fuzz target fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
# A source that is not formatted fails the run before anything is built.
bash "$root/scripts/check-format.sh"
build="${KEST_BUILD_DIR:-$root/build-test}"
jobs=$(nproc)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEST_SANITIZE=ON \
      -DKEST_STAGE_DIR="$build/stage"
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:allow_user_segv_handler=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
ctest -j "$jobs" --output-on-failure --timeout 600
bash "$root/scripts/check-plain-build.sh"
bash "$root/scripts/fuzz.sh"
