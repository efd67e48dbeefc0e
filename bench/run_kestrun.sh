#!/usr/bin/env bash
# Benchmark of the whole print road: `kestrun -dtintara -oNoUi` on a DSC PostScript job of 200 MB
# and 20,000 pages (open, type, scan, inject the ticket, PJL and setup parts, scan again, write the
# spool file, hand it to `lp`, remove it), against `cp` of the same file; one run of each,
# reported as a ratio, and kestrun's peak memory against the size of the job.
#
#   bash bench/run_kestrun.sh    (from the repository root; KEST_BENCH_DIR picks a work folder, which is kept)
#
# Builds its own optimised tree (build-bench-kestrun/, no sanitizers, no tests) and runs its
# staged installation from a temporary copy, with the spool folder and the log in the work folder
# (KEST_SpoolDirectory, KEST_LogPath) and a stub `lp` first on PATH that takes the job and exits
# 0, so that the driver alone is measured. The sample configuration keeps the PDL writer's
# per-comment warnings out of the log. Targets: within 3 times `cp`, peak memory below the job.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="$root/build-bench-kestrun"
build_bench "$build" -DKEST_BUILD_TESTS=OFF --

if [ ! -x /usr/bin/time ]; then
    apt-get install -y time > "$work/apt.log" 2>&1 || { echo "GNU time could not be installed"; exit 1; }
fi

# The temporary installation: the staged tree, a spool folder for the sample queue's transmit
# queue, and the stub spooler.
install="$work/install"
cp -a "$build/stage" "$install"
mkdir -p "$work/spool/tintara-kdw" "$work/bin"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/lp"
chmod 755 "$work/bin/lp"

job="$work/job.ps"
"$build/bench/bench_make_input" ps $((200 * 1024 * 1024)) 20000 "$job"
job_bytes=$(stat -c %s "$job")
cat "$job" > /dev/null  # in the page cache for both

# One run after the disk has caught up with earlier writes: wall-clock seconds, CPU seconds
# (user + system, children included) and peak resident memory in KiB.
measure_with_peak() {
    sync
    local TIMEFORMAT='%3R %3U %3S' times status=0
    times=$( { time /usr/bin/time -o "$work/peak" -f '%M' "$@" > /dev/null 2> "$work/stderr"; } 2>&1 ) ||
        status=$?
    if [ "$status" -ne 0 ]; then
        echo "failed ($status): $*" >&2
        cat "$work/stderr" >&2
        return 1
    fi
    local wall user sys
    read -r wall user sys <<< "$times"
    echo "$wall $(awk "BEGIN { print $user + $sys }") $(tail -n 1 "$work/peak")"
}

echo "== kestrun NoUI print road: $(numfmt --to=iec "$job_bytes") DSC job, 20000 pages"
cp_times=$(measure_with_peak cp "$job" "$work/copy.ps")
rm -f "$work/copy.ps"
ours_times=$(cd "$install" &&
    PATH="$work/bin:$PATH" KEST_SpoolDirectory="$work/spool" KEST_LogPath="$work/kestrun.log" \
    measure_with_peak ./kestrun -dtintara -oNoUi "$job")
read -r cp_wall cp_cpu _ <<< "$cp_times"
read -r ours_wall ours_cpu ours_peak <<< "$ours_times"
# A job handed over leaves no spool file behind (only the job counter).
if grep -q 'FATAL' "$work/kestrun.log" || compgen -G "$work/spool/tintara-kdw/dfA*" > /dev/null; then
    echo "the job did not go through the print road:"
    grep -E 'FATAL|ERROR/(PDL|ProductPlugin)' "$work/kestrun.log" || true
    exit 1
fi
printf '   %-28s wall %s (%.3f s / %.3f s), cpu %s (%.3f s / %.3f s)  target <= 3\n' "kestrun / cp" \
       "$(ratio "$ours_wall" "$cp_wall")" "$ours_wall" "$cp_wall" \
       "$(ratio "$ours_cpu" "$cp_cpu")" "$ours_cpu" "$cp_cpu"
printf '   %-28s %s (%s of a %s job)  target < 1\n' "peak memory / job size" \
       "$(ratio "$((ours_peak * 1024))" "$job_bytes")" "$(numfmt --to=iec "$((ours_peak * 1024))")" \
       "$(numfmt --to=iec "$job_bytes")"
