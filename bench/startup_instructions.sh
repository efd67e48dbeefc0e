#!/usr/bin/env bash
# Counts the instructions of one small kestrun job under callgrind and splits them by start-up
# phase: instruction counts hardly move with the machine's load, where wall-clock times do.
#   bash bench/startup_instructions.sh [build folder]    (default build-bench/, built by run.sh)
# Prints the total, then the inclusive count of each phase function (a phase that calls another
# counts it too: the loader's share of dlopen and dlsym falls in the phase that asked for it);
# then, where perf and strace are installed, the page faults (each a fresh page the kernel fills:
# several microseconds apiece on a virtual machine) and the system calls of one run, which hardly
# move with the load either.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="${1:-$root/build-bench}"
command -v valgrind > /dev/null || apt-get install -y valgrind > "$work/apt.log" 2>&1

stage_install "$build"
"$build/bench/bench_make_input" ps 6000 3 "$work/small.ps"

(cd "$install" && PATH="$work/bin:$PATH" KEST_SpoolDirectory="$work/spool" KEST_LogPath="$work/kestrun.log" \
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
    ./kestrun -dtintara -oNoUi "$work/small.ps" > /dev/null 2> "$work/valgrind.log")

callgrind_annotate --threshold=100 --inclusive=yes "$work/callgrind.out" 2> /dev/null | awk '
BEGIN {
    n = split("_dl_start|loader: shared objects at exec;" \
              "dlopen@@|loader: dlopen;dlsym@@|loader: dlsym;" \
              "FetchModelInformation|driver record;" \
              "kest::xml::parseText|XML parse;FeatureXMLTagHandler|feature objects;" \
              "ConEngXMLTagHandler|constraint objects;ProcessConstraints|constraints run;" \
              "initPhase|plugin start;kest::PrintJob|print road;" \
              "malloc.c:malloc |malloc (all phases);malloc.c:free |free (all phases)", rows, ";")
    for (i = 1; i <= n; i++) { split(rows[i], f, "|"); key[i] = f[1]; name[i] = f[2] }
}
/PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 }
{
    for (i = 1; i <= n; i++) if (!(i in count) && $0 ~ key[i]) { c = $1; gsub(",", "", c); count[i] = c }
}
END {
    printf "   %-34s %12d\n", "total instructions", total
    for (i = 1; i <= n; i++)
        printf "   %-34s %12d  %5.1f%%\n", name[i], count[i], 100 * count[i] / total
}'

run_job() {
    cd "$install" && PATH="$work/bin:$PATH" KEST_SpoolDirectory="$work/spool" \
        KEST_LogPath="$work/kestrun.log" "$@" ./kestrun -dtintara -oNoUi "$work/small.ps" > /dev/null
}
if command -v perf > /dev/null; then
    faults=$( (run_job perf stat -x, -r 20 -e page-faults 2>&1) | awk -F, '/page-faults/ { print $1 }')
    printf "   %-34s %12s\n" "page faults (mean of 20 runs)" "$faults"
fi
if command -v strace > /dev/null; then
    # kestrun's own, not those of the stub lp it starts.
    (run_job strace -c -o "$work/syscalls") > /dev/null 2>&1 || true
    awk '$1 ~ /^[0-9.]+$/ && $NF != "total" { calls += $4; row[$NF] = $4 }
         END { printf "   %-34s %12d\n", "system calls", calls }' "$work/syscalls"
    awk '$1 ~ /^[0-9.]+$/ && $NF != "total" { print $4, $NF }' "$work/syscalls" | sort -nr |
        awk 'NR <= 6 { printf "     %-32s %12s\n", $2, $1 }'
fi
