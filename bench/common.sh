# What the benchmark scripts share; sourced by them, not run alone.
#
# Sets `root` (the repository) and `work` (the work folder: KEST_BENCH_DIR when given, kept
# afterwards since it is the caller's; else a fresh temporary folder, removed on exit), and gives
# `build_bench`, `stage_install`, `measure`, `ratio` and `report`.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -n "${KEST_BENCH_DIR:-}" ]; then
    work="$KEST_BENCH_DIR"
    mkdir -p "$work"
else
    work="$(mktemp -d /tmp/kest-bench.XXXXXX)"
    trap 'rm -rf "$work"' EXIT
fi

# build_bench <build folder> <extra cmake options ...> -- <ninja targets ...>: an optimised tree
# without sanitizers, its output in the work folder.
build_bench() {
    local build="$1" options=()
    shift
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEST_SANITIZE=OFF \
          -DKEST_STAGE_DIR="$build/stage" "${options[@]}" > "$work/cmake.log"
    ninja -C "$build" -j "${KEST_BENCH_JOBS:-4}" "$@" > "$work/build.log"
}

# One run of a command, after the disk has caught up with what earlier runs wrote: prints its
# wall-clock and its CPU seconds (user + system, children included), so that a busy machine shows
# in the first only. A pipeline or redirection goes in as one argument to `bash -c`.
measure() {
    sync
    local TIMEFORMAT='%R %U %S' times wall user sys
    times=$( { time "$@" > /dev/null 2>&1; } 2>&1 )
    read -r wall user sys <<< "$times"
    echo "$wall $(awk "BEGIN { print $user + $sys }")"
}

# stage_install <build folder>: a copy of its staged installation as `$install` in the work
# folder, with a spool folder there and a stub `lp` in `$work/bin` that takes the job and exits
# 0, so that the driver alone is measured.
stage_install() {
    install="$work/install"
    rm -rf "$install"
    cp -a "$1/stage" "$install"
    mkdir -p "$work/spool/tintara-kdw" "$work/bin"
    printf '#!/bin/sh\nexit 0\n' > "$work/bin/lp"
    chmod 755 "$work/bin/lp"
}

ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }

report() {  # name, our times, their times, target
    local ours_wall ours_cpu theirs_wall theirs_cpu
    read -r ours_wall ours_cpu <<< "$2"
    read -r theirs_wall theirs_cpu <<< "$3"
    printf '   %-30s wall %s (%.3f s / %.3f s), cpu %s (%.3f s / %.3f s)  target %s\n' "$1" \
           "$(ratio "$ours_wall" "$theirs_wall")" "$ours_wall" "$theirs_wall" \
           "$(ratio "$ours_cpu" "$theirs_cpu")" "$ours_cpu" "$theirs_cpu" "$4"
}

# One run of a command line (run by bash), after the disk has caught up with earlier writes:
# prints its wall-clock seconds, the peak resident memory in KiB of the largest process in it and
# its CPU seconds (user + system, children included), which a busy machine disturbs far less.
run_once() {
    sync
    local TIMEFORMAT='%3R' wall
    if ! wall=$( { time /usr/bin/time -o "$work/peak" -f '%M %U %S' bash -c "$1" > /dev/null 2> "$work/stderr"; } 2>&1 ); then
        echo "failed: $1" >&2
        cat "$work/stderr" >&2
        return 1
    fi
    echo "$wall $(tail -n 1 "$work/peak" | awk '{ print $1, $2 + $3 }')"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# paired <pairs> <ours> <theirs> [<clean-up>]: runs ours, theirs, ours, theirs, ... so that a
# change in the machine's load falls on both alike, and prints the median of the per-pair ratios
# of the wall-clock times, the median seconds of each, the highest peak memory (KiB) of each, and
# the median of the per-pair ratios of the CPU times.
paired() {
    local pairs="$1" ours="$2" theirs="$3" clean="${4:-true}" i a b
    local ratios=() cpuRatios=() ourWalls=() theirWalls=() ourPeak=0 theirPeak=0 run ap bp ac bc
    for ((i = 0; i < pairs; i++)); do
        bash -c "$clean"
        run=$(run_once "$ours") || return 1
        read -r a ap ac <<< "$run"
        bash -c "$clean"
        run=$(run_once "$theirs") || return 1
        read -r b bp bc <<< "$run"
        ratios+=("$(awk "BEGIN { print $a / ($b > 0 ? $b : 0.001) }")")
        cpuRatios+=("$(awk "BEGIN { print $ac / ($bc > 0 ? $bc : 0.001) }")")
        ourWalls+=("$a")
        theirWalls+=("$b")
        ((ap > ourPeak)) && ourPeak=$ap
        ((bp > theirPeak)) && theirPeak=$bp
    done
    bash -c "$clean"
    echo "$(printf '%s\n' "${ratios[@]}" | median) $(printf '%s\n' "${ourWalls[@]}" | median)" \
         "$(printf '%s\n' "${theirWalls[@]}" | median) $ourPeak $theirPeak" \
         "$(printf '%s\n' "${cpuRatios[@]}" | median)"
}
