#!/usr/bin/env bash
# Benchmarks of the booklet and text N-up renderers, each reported as a ratio from one run:
#   - booklet imposition of a 1,000-page job and of a 200 MB job (20,000 pages) against
#     `psbook | psnup -2` of psutils on the same input (target: below 1);
#   - the N-up renderer on 20 MB of text against a2ps run by hand with the same words on the same
#     text: our overhead beyond a2ps itself (target: below 10 %).
#
#   bash bench/run_booklet_textnup.sh   (from the repository root; KEST_BENCH_DIR picks a work folder, which is kept)
#
# Builds its own optimised tree (build-bench/, no sanitizers), as bench/run.sh does.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="$root/build-bench"
build_bench "$build" -- bench_make_input bench_booklet bench_textnup

best() {  # keeps the smaller wall and the smaller CPU time of two "wall cpu" pairs
    awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, " "); split(b, y, " ");
        printf "%s %s", (x[1] < y[1] ? x[1] : y[1]), (x[2] < y[2] ? x[2] : y[2]) }'
}

# The booklet program reads the job into memory, imposes it and writes it out, as psbook and psnup
# read and write theirs; it also names the seconds of the imposition alone.
booklet() {  # job file, description
    local job="$1" ours="1e9 1e9" theirs="1e9 1e9" run
    cat "$job" > /dev/null
    echo "== Booklet: $2, $(numfmt --to=iec "$(stat -c %s "$job")"), best of 3 runs each"
    for run in 1 2 3; do
        ours=$(best "$ours" "$(measure bash -c "'$build/bench/bench_booklet' '$job' '$work/ours.ps'")")
        theirs=$(best "$theirs" "$(measure bash -c "psbook -q '$job' | psnup -q -2 -pletter > '$work/theirs.ps'")")
    done
    report "booklet / psbook | psnup -2" "$ours" "$theirs" "< 1"
    printf '   %-30s %s\n' "imposition alone" "$("$build/bench/bench_booklet" "$job" "$work/ours.ps" | sed 's/.*imposing //')"
    rm -f "$work/ours.ps" "$work/theirs.ps"
}

"$build/bench/bench_make_input" ps $((10 * 1024 * 1024)) 1000 "$work/pages.ps"
booklet "$work/pages.ps" "1,000 pages"
rm -f "$work/pages.ps"
"$build/bench/bench_make_input" ps $((200 * 1024 * 1024)) 20000 "$work/large.ps"
booklet "$work/large.ps" "20,000 pages"
rm -f "$work/large.ps"

text="$work/job.txt"
"$build/bench/bench_make_input" text $((20 * 1024 * 1024)) "$text"
cat "$text" > /dev/null
echo "== Text N-up (4-up, letter): $(numfmt --to=iec "$(stat -c %s "$text")") of text, best of 3 runs each"
stage="$build/stage"
ours="1e9 1e9"
theirs="1e9 1e9"
for run in 1 2 3; do
    # The rendering alone: the driver holds the text and hands the result on.
    times=$("$build/bench/bench_textnup" "$stage" "$text" "$work/ours.ps" 2 2>&1 >/dev/null |
            sed -n 's/^render_wall \([0-9.]*\) render_cpu \([0-9.]*\)$/\1 \2/p')
    ours=$(best "$ours" "$times")
    times=$(measure bash -c "cd '$stage' && A2PS_CONFIG=./bin/etc/a2ps.cfg ./bin/bin/a2ps --rows=2 --columns=2 -M Letter --portrait --borders=no -o '$work/theirs.ps' - < '$text'")
    theirs=$(best "$theirs" "$times")
done
report "renderer / a2ps" "$ours" "$theirs" "< 1.10"
rm -f "$work/ours.ps" "$work/theirs.ps"
