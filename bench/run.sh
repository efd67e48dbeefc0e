#!/usr/bin/env bash
# Benchmarks of the output pipeline, each reported as a ratio from one run:
#   - the PDL writer on a DSC PostScript job of 200 MB and 20,000 pages (open, scan, inject the
#     ticket, the setup parts and a text at every page, scan again, write once), against `cp` of
#     the same file; and its peak memory against the size of the job;
#   - the text renderer on 100 MB of text, against `cp` and against `enscript`;
#   - at the end, the whole print road through the staged `kestrun` on the same kind of job,
#     against `cp` (bench/run_kestrun.sh, which can also run alone).
#
#   bash bench/run.sh            (from the repository root; KEST_BENCH_DIR picks a work folder, which is kept)
#
# Builds its own optimised tree (build-bench/, no sanitizers). Installs enscript with apt-get when
# it is missing. Targets: the writer within 3 times `cp`, peak memory below the job size, the
# text renderer faster than enscript.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="$root/build-bench"
build_bench "$build" -- bench_make_input bench_pdlout bench_text2ps

if ! command -v enscript > /dev/null; then
    apt-get install -y enscript > "$work/apt.log" 2>&1 || echo "enscript could not be installed"
fi

job="$work/job.ps"
text="$work/job.txt"
"$build/bench/bench_make_input" ps $((200 * 1024 * 1024)) 20000 "$job"
"$build/bench/bench_make_input" text $((100 * 1024 * 1024)) "$text"
job_bytes=$(stat -c %s "$job")
cat "$job" "$text" > /dev/null  # both in the page cache for every contender

echo "== PDL writer: $(numfmt --to=iec "$job_bytes") DSC job, 20000 pages"
cp_times=$(measure cp "$job" "$work/copy.ps")
rm -f "$work/copy.ps"
"$build/bench/bench_pdlout" "$job" "$work/out.ps" > "$work/writer.txt"
peak=$(sed -n 's/.*peak_bytes \([0-9]*\).*/\1/p' "$work/writer.txt")
rm -f "$work/out.ps"
writer_times=$(measure "$build/bench/bench_pdlout" "$job" "$work/out.ps")
rm -f "$work/out.ps"
report "writer / cp" "$writer_times" "$cp_times" "<= 3"
printf '   %-28s %s (%s of a %s job)  target < 1\n' "peak memory / job size" "$(ratio "$peak" "$job_bytes")" \
       "$(numfmt --to=iec "$peak")" "$(numfmt --to=iec "$job_bytes")"

echo "== Text renderer: $(numfmt --to=iec "$(stat -c %s "$text")") of text"
cp_times=$(measure cp "$text" "$work/copy.txt")
rm -f "$work/copy.txt"
ours_times=$(measure "$build/bench/bench_text2ps" "$text" "$work/ours.ps")
rm -f "$work/ours.ps"
report "renderer / cp" "$ours_times" "$cp_times" "-"
if command -v enscript > /dev/null; then
    enscript_times=$(measure enscript --quiet --no-header --output="$work/enscript.ps" "$text")
    rm -f "$work/enscript.ps"
    report "renderer / enscript" "$ours_times" "$enscript_times" "< 1"
else
    echo "   enscript not available: no comparison"
fi

# The whole print road, in a work folder of its own inside this one.
rm -f "$job" "$text"
KEST_BENCH_DIR="$work/kestrun" bash "$root/bench/run_kestrun.sh"
