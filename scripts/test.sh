#!/usr/bin/env bash
# Installs what is missing, checks that every C++ source is formatted, builds everything under
# AddressSanitizer and UndefinedBehaviorSanitizer with clang, the fuzz targets included (one tree:
# each source compiles once), builds the plain optimised tree users get with GCC
# (scripts/build-plain.sh), runs the whole test suite (the tables of jobs run on the plain stage,
# the rows that free and re-read state or refuse hostile input on the sanitized one:
# tests/README.md), proves the plain build and runs the choices test on it
# (scripts/check-plain-build.sh), then runs every fuzz target of the sanitized tree for a short
# time (scripts/fuzz.sh). Ends with the wall time of each stage and the ten slowest CTest entries,
# also when one fails, so that the budget can be read from any log.
# Exits non-zero when a test, the plain build's check or a fuzz target fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Stage names and their wall times in microseconds, and the stage running now.
stage_names=()
stage_times=()
current_stage=""
current_start=0
# Microseconds since the epoch; the separator EPOCHREALTIME puts before them follows the locale.
now() {
    echo "${EPOCHREALTIME//[!0-9]/}"
}
finish_stage() {
    if [ -n "$current_stage" ]; then
        stage_names+=("$current_stage$1")
        stage_times+=("$(($(now) - current_start))")
        current_stage=""
    fi
}
# Ends the stage running now and starts the one named.
stage() {
    finish_stage ""
    current_stage="$1"
    current_start=$(now)
}
# One line of the table: name, seconds, minutes:seconds.
print_time() {
    local seconds=$(($2 / 1000000))
    printf '  %-26s %7d.%d s %5d:%02d\n' "$1" "$seconds" "$(($2 / 100000 % 10))" \
        "$((seconds / 60))" "$((seconds % 60))"
}
print_stage_times() {
    local status=$?
    if [ "$status" -eq 0 ]; then
        finish_stage ""
    else
        finish_stage " (failed)"
    fi
    local i total=0
    echo
    echo "Wall time of each stage:"
    for i in "${!stage_names[@]}"; do
        print_time "${stage_names[$i]}" "${stage_times[$i]}"
        total=$((total + stage_times[i]))
    done
    print_time "total" "$total"
    # The entries that set the ctest stage's length, from its output. awk reads the whole list:
    # a reader that stopped after ten lines would end sort with SIGPIPE, which pipefail and the
    # shell's -e would turn into the run's status.
    if [ -s "${ctest_output:-}" ]; then
        echo
        echo "Ten slowest CTest entries:"
        sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.*[^0-9]*([0-9.]+) sec$/\2 \1/p' \
            "$ctest_output" | sort -rn |
            awk 'NR <= 10 { printf "  %-90s %8.1f s\n", $2, $1 }'
    fi
    exit "$status"
}
trap print_stage_times EXIT

stage "dependencies"
bash "$root/scripts/deps.sh"
# A source that is not formatted fails the run before anything is built.
stage "format check"
bash "$root/scripts/check-format.sh"
build="${KEST_BUILD_DIR:-$root/build-test}"
jobs=$(nproc)
# The compilers are named on the command line: a tree configured earlier with others is configured
# afresh rather than kept. Line tables are all the debug information the sanitizers' reports need,
# at a third less compile time than full debug information.
stage "configure"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEST_SANITIZE=ON \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
      "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
      -DKEST_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DKEST_STAGE_DIR="$build/stage"
stage "sanitized build"
cmake --build "$build" -j "$jobs"
# The tables of jobs run most of their jobs on this tree's stage.
stage "plain build"
bash "$root/scripts/build-plain.sh"
export KEST_PLAIN_STAGE_DIR="${KEST_PLAIN_BUILD_DIR:-$root/build-plain}/stage"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:allow_user_segv_handler=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
stage "ctest"
ctest_output="$build/ctest-output.txt"
# One test more than cores: the end-to-end tests wait on the programs and servers they start, and
# the waits of one leave a core to another.
ctest -j "$(( jobs + 1 ))" --output-on-failure --timeout 600 | tee "$ctest_output"
stage "plain-build check"
bash "$root/scripts/check-plain-build.sh"
stage "fuzzing"
KEST_FUZZ_BUILD_DIR="$build" bash "$root/scripts/fuzz.sh"
