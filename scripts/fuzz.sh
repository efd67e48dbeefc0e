#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# replays every kept regression input, then runs each target for a bounded time. Exits non-zero
# when a target crashes, hangs or a sanitizer reports. A tree configured with -DKEST_FUZZ=ON (the
# sanitized test tree scripts/test.sh builds) is used as it is; otherwise the script configures a
# fuzzing tree of its own there.
#
#   FUZZ_TOTAL_SECONDS  fuzzing time of the whole run (default 60): the targets run in rounds of
#                  FUZZ_PARALLEL and each gets its round's share (at least 2 s), so the CI's fuzzing
#                  time stays the same as targets are added
#   FUZZ_SECONDS   time per target instead of a share of the total
#   FUZZ_TARGETS   blank-separated subset, e.g. "feature_xml job_file" (default: all)
#   FUZZ_PARALLEL  targets run at once (default: one a core, at most 4; a target's run is a single
#                  process on a single core)
#   FUZZ_KEEP      directory that keeps the corpora the runs grow (default: a temporary one)
#   KEST_FUZZ_BUILD_DIR  the build tree (default: the test tree, KEST_BUILD_DIR or build-test, when
#                  it builds the fuzz targets, else build-fuzz)
# Findings go to <build>/fuzz-artifacts/<target>/, logs to <build>/fuzz-logs/<target>.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=$(nproc)
parallel="${FUZZ_PARALLEL:-$(( cores > 4 ? 4 : cores ))}"

# fuzz_tree <dir>: whether <dir> is a configured tree that builds the fuzz targets.
fuzz_tree() {
    grep -qx 'KEST_FUZZ:BOOL=ON' "$1/CMakeCache.txt" 2>/dev/null
}
build="${KEST_FUZZ_BUILD_DIR:-}"
if [ -z "$build" ]; then
    build="$root/build-fuzz"
    test_tree="${KEST_BUILD_DIR:-$root/build-test}"
    if fuzz_tree "$test_tree"; then build="$test_tree"; fi
fi
if ! fuzz_tree "$build"; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DKEST_SANITIZE=ON -DKEST_FUZZ=ON -DKEST_BUILD_TESTS=OFF \
        -DKEST_BUILD_BENCH=OFF -DKEST_STAGE_DIR="$build/stage" >/dev/null
fi
# The build uses every core; the runs, FUZZ_PARALLEL at once.
cmake --build "$build" --target fuzz_all -j "$cores"

all_targets=$(cd "$root/fuzz/targets" && ls ./*.cpp | sed 's|^\./||; s|\.cpp$||')
targets="${FUZZ_TARGETS:-$all_targets}"
count=$(wc -w <<<"$targets")
if [ -n "${FUZZ_SECONDS:-}" ]; then
    seconds=$FUZZ_SECONDS
else
    # The targets run in rounds of FUZZ_PARALLEL; the rounds share the total.
    rounds=$(( (count + parallel - 1) / parallel ))
    seconds=$(( ${FUZZ_TOTAL_SECONDS:-60} / (rounds > 0 ? rounds : 1) ))
    [ "$seconds" -ge 2 ] || seconds=2
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:allow_user_segv_handler=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

work=$(mktemp -d "${TMPDIR:-/tmp}/kest-fuzz-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
keep="${FUZZ_KEEP:-$work/corpora}"
mkdir -p "$build/fuzz-logs" "$keep"

dictionary_for() {
    case "$1" in
        configuration|feature_xml|constraint_xml|job_ticket|status_answer|older_settings|older_job_ticket|\
        secondline_settings|probase_settings|saved_jobs)
            echo "$root/fuzz/dict/xml.dict" ;;
        snmp_status|secondline_status|kstarn_jobs|ravel_status)
            echo "$root/fuzz/dict/printer_table.dict" ;;
        *) [ -f "$root/fuzz/dict/$1.dict" ] && echo "$root/fuzz/dict/$1.dict" || true ;;
    esac
}

# Every input once that ever crashed a target: each must now run clean.
status=0
for target in $targets; do
    inputs=("$root/fuzz/regressions/$target"/*)
    [ -e "${inputs[0]}" ] || continue
    if ! "$build/fuzz/fuzz_$target" "${inputs[@]}" >"$build/fuzz-logs/$target.regressions.log" 2>&1; then
        echo "fuzz: $target fails on a kept regression input (see $build/fuzz-logs/$target.regressions.log)" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] || exit "$status"

run_target() {
    local target=$1
    local corpus="$keep/$target" artifacts="$build/fuzz-artifacts/$target"
    local log="$build/fuzz-logs/$target.log" dict
    mkdir -p "$corpus" "$artifacts"
    local options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1
                   -artifact_prefix="$artifacts/")
    dict=$(dictionary_for "$target")
    [ -n "$dict" ] && options+=(-dict="$dict")
    if "$build/fuzz/fuzz_$target" "${options[@]}" "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
        echo "fuzz: $target clean ($(grep -m1 -o 'number_of_executed_units: [0-9]*' "$log" | cut -d' ' -f2) inputs in ${seconds}s)"
    else
        echo "fuzz: $target FAILED, input kept in $artifacts/ - log $log:" >&2
        grep -E -m1 -A20 'ERROR:|runtime error|SUMMARY' "$log" >&2 || tail -20 "$log" >&2
        touch "$work/failed-$target"
    fi
}

for target in $targets; do
    if [ ! -x "$build/fuzz/fuzz_$target" ]; then
        echo "fuzz: no target $target" >&2
        status=1
        continue
    fi
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
    run_target "$target" &
done
wait
if compgen -G "$work/failed-*" >/dev/null; then status=1; fi
exit "$status"
