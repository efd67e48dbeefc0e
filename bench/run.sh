#!/usr/bin/env bash
# The benchmarks of the print road, printed as one table: each task against the nearest public
# tool, from paired runs (ours, theirs, ours, theirs, ...; the median of the per-pair ratios), with
# the peak resident memory of ours against the size of its input.
#   - kestrun -dtintara -oNoUi on a DSC job (by default 100 MB and 10,000 pages, and four times
#     that), and on the same job with 100 plain comment lines per page, against `cp`;
#   - the booklet renderer against `psbook | psnup -2`;
#   - the text renderer against `enscript -B`;
#   - the 2-up text renderer against a2ps alone with the same arguments;
#   - kestrun on a 3-page job, start to spool, against `cp`; and where its start-up goes;
#   - with KEST_BENCH_BEFORE, the same 3-page job (no window, so no printer status) against an
#     earlier build of kestrun: paired runs of both, and the shared objects each maps;
#   - the same job on each of the older generation's sample queues ("opalispro", "opalis3" to
#     "opalis7", "tintara2", "tintara3", "opalis14", "opalis17", "ravel4", line A's "ravel5" and
#     "tintara4", line B's "ravel7", line E's "ravel13") against "tintara", with the peak memory
#     of both.
# kestrun and cp are started straight from bench_time_pairs; the renderers' rows run each side
# through bash and /usr/bin/time, as a pipeline of public tools needs.
#
#   bash bench/run.sh    (from the repository root)
#
# Settings: KEST_BENCH_DIR picks a work folder (kept); KEST_BENCH_MB the size of the main job in MB
# (100; the large job is four times it, 0 leaves it out); KEST_BENCH_PAIRS the pairs per task (5);
# KEST_BENCH_BUILD the build folder (build-bench/); KEST_BENCH_JOBS the build's parallel jobs (4);
# KEST_BENCH_BEFORE the earlier build to compare the 3-page job with: the stage folder of an
# optimised build (no sanitizers), or a git revision, which is then built in the work folder.
# Builds its own optimised tree (no sanitizers, no tests). The staged installation
# runs from a copy in the work folder, with the spool folder and the log there and a stub `lp`
# that takes the job and exits 0, so that the driver alone is measured. Installs enscript with
# apt-get when it is missing.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
mb="${KEST_BENCH_MB:-100}"
pairs="${KEST_BENCH_PAIRS:-5}"
# Every ratio divides by the job's size or the pair count, so zero or a non-number is refused here.
for setting in "KEST_BENCH_MB=$mb" "KEST_BENCH_PAIRS=$pairs"; do
    if ! [[ "${setting#*=}" =~ ^[1-9][0-9]*$ ]]; then
        echo "bench: ${setting%%=*} must be a whole number of at least 1 (got '${setting#*=}')" >&2
        exit 2
    fi
done
build="${KEST_BENCH_BUILD:-$root/build-bench}"
build_bench "$build" -DKEST_BUILD_TESTS=OFF --
make_input="$build/bench/bench_make_input"

for tool in enscript time; do
    if ! command -v "$tool" > /dev/null && [ ! -x "/usr/bin/$tool" ]; then
        apt-get install -y "$tool" > "$work/apt.log" 2>&1 || echo "$tool could not be installed"
    fi
done

stage_install "$build"

rows=()
row() { rows+=("$(printf '| %-44s | %-34s | %-40s | %-28s |' "$1" "$2" "$3" "$4")"); }
times_of() { awk -v r="$1" 'BEGIN { split(r, v, " "); printf "%.2fx (%.3f s / %.3f s; cpu %.2fx)", v[1], v[2], v[3], v[6] }'; }
rss_of() { awk -v kib="$1" -v bytes="$2" 'BEGIN { printf "%.2fx (%d MB)", kib * 1024 / bytes, kib / 1024 }'; }

# kestrun on a job against cp, both started straight from the timing program (a shell and a
# timing program around each run would add a few milliseconds to both and blur the short runs).
direct_pairs() {  # pairs, job
    "$build/bench/bench_time_pairs" "$1" --clean "$work/copy.ps" \
        -C "$install" PATH="$work/bin:$PATH" KEST_SpoolDirectory="$work/spool" \
        KEST_LogPath="$work/kestrun.log" ./kestrun -dtintara -oNoUi "$2" --- cp "$2" "$work/copy.ps"
}

# kestrun on a job against cp; its spool file must not stay behind (the job went through).
kestrun_row() {  # task, job, was, target
    local job="$2" bytes result
    bytes=$(stat -c %s "$job")
    cat "$job" > /dev/null
    result=$(direct_pairs "$pairs" "$job")
    if grep -q 'FATAL' "$work/kestrun.log" || compgen -G "$work/spool/tintara-kdw/dfA*" > /dev/null; then
        echo "the job did not go through the print road:" >&2
        grep -E 'FATAL|ERROR/(PDL|ProductPlugin)' "$work/kestrun.log" >&2 || true
        exit 1
    fi
    rm -f "$work/kestrun.log"
    read -r _ _ _ peak _ <<< "$result"
    row "$1" "$3" "$(times_of "$result"), RSS $(rss_of "$peak" "$bytes")" "$4"
}

echo "== kestrun NoUI jobs" >&2
job="$work/job.ps"
"$make_input" ps $((mb * 1024 * 1024)) $((mb * 100)) "$job"
kestrun_row "NoUI job, $mb MB / $((mb * 100)) pages, vs cp" "$job" "1.8-2.0x; RSS 0.11x" "<= 1.5x; RSS <= 0.1x"
# The floor of the pass-through rows: one read of every byte through a buffer, then the copy
# inside the kernel, with nothing else around it.
result=$("$build/bench/bench_time_pairs" "$pairs" --clean "$work/copy.ps" \
             "$build/bench/bench_scan_copy" "$job" "$work/copy.ps" --- cp "$job" "$work/copy.ps")
row "(floor: read once, then copy; no start-up)" "" "$(times_of "$result")" ""
"$make_input" ps $((mb * 1024 * 1024)) $((mb * 100)) "$job" 100
kestrun_row "the same with 100 \"% ...\" lines a page" "$job" "6-8x; RSS 0.19x" "<= 1.5x; RSS <= 0.1x"
if [ "$mb" -gt 0 ] && [ "${KEST_BENCH_LARGE:-1}" != 0 ]; then
    "$make_input" ps $((4 * mb * 1024 * 1024)) $((4 * mb * 100)) "$job"
    kestrun_row "NoUI job, $((4 * mb)) MB, vs cp" "$job" "1.36x" "<= 1.2x"
fi

echo "== booklet" >&2
"$make_input" ps $((mb * 1024 * 1024)) $((mb * 100)) "$job"
bytes=$(stat -c %s "$job")
cat "$job" > /dev/null
result=$(paired "$pairs" "'$build/bench/bench_booklet' '$job' '$work/ours.ps'" \
                "psbook -q '$job' | psnup -q -2 -pletter > '$work/theirs.ps'" "rm -f '$work/ours.ps' '$work/theirs.ps'")
read -r _ _ _ peak _ <<< "$result"
row "booklet $mb MB vs psbook | psnup -2" "~ 0.6x; RSS 2.06x" "$(times_of "$result"), RSS $(rss_of "$peak" "$bytes")" "<= 0.5x; RSS <= 0.25x"
rm -f "$job"

echo "== text" >&2
text="$work/job.txt"
"$make_input" text $((mb * 8 * 1024 * 1024 / 10)) "$text"
bytes=$(stat -c %s "$text")
cat "$text" > /dev/null
if command -v enscript > /dev/null; then
    result=$(paired "$pairs" "'$build/bench/bench_text2ps' '$text' '$work/ours.ps'" \
                    "enscript -B --quiet -o '$work/theirs.ps' '$text'" "rm -f '$work/ours.ps' '$work/theirs.ps'")
    read -r _ _ _ peak _ <<< "$result"
    row "text $((mb * 8 / 10)) MB vs enscript -B" "~ 0.56x; RSS 2.28x" "$(times_of "$result"), RSS $(rss_of "$peak" "$bytes")" "<= 0.4x; RSS <= 0.25x"
else
    row "text $((mb * 8 / 10)) MB vs enscript -B" "~ 0.56x; RSS 2.28x" "enscript not available" "<= 0.4x; RSS <= 0.25x"
fi

# The N-up renderer runs a2ps itself: its own peak memory is the one it prints.
result=$(paired "$pairs" "'$build/bench/bench_textnup' '$build/stage' '$text' '$work/ours.ps' 1 2> '$work/textnup.txt'" \
                "cd '$build/stage' && A2PS_CONFIG=./bin/etc/a2ps.cfg ./bin/bin/a2ps --rows=1 --columns=2 -M Letter --landscape --borders=no -o '$work/theirs.ps' - < '$text'" \
                "rm -f '$work/ours.ps' '$work/theirs.ps'")
own=$(sed -n 's/.*own_peak_kib \([0-9]*\).*/\1/p' "$work/textnup.txt")
row "text 2-up vs a2ps alone, same arguments" "1.07x; own RSS 3.5x" "$(times_of "$result"), own RSS $(rss_of "${own:-0}" "$bytes")" "<= 1.03x; own RSS <= 0.25x"
rm -f "$text"

echo "== start-up" >&2
small="$work/small.ps"
"$make_input" ps 6000 3 "$small"
result=$(direct_pairs "$((pairs * 4))" "$small")
row "3-page job, start to spool" "~ 36 ms (4.5x cp)" "$(awk -v r="$result" 'BEGIN { split(r, v, " "); printf "%.1f ms (%.2fx cp)", v[2] * 1000, v[1] }')" "<= 20 ms"

# The 3-page job against an earlier build: both installations alike (the earlier one's copy beside
# this one's), each run straight from the timing program, A, B, A, B, ...
if [ -n "${KEST_BENCH_BEFORE:-}" ]; then
    before="$KEST_BENCH_BEFORE"
    if [ ! -x "$before/kestrun" ]; then
        git -C "$root" worktree add --detach "$work/before-src" "$before" > "$work/worktree.log"
        ( root="$work/before-src" build_bench "$work/before-build" -DKEST_BUILD_TESTS=OFF -- )
        git -C "$root" worktree remove --force "$work/before-src"
        before="$work/before-build/stage"
    fi
    rm -rf "$work/before-install"
    cp -a "$before" "$work/before-install"
    # The shared objects the loader maps in one run of each (kestrun itself, not lp).
    objects() {  # installation
        rm -f "$work/loader".*
        (cd "$1" && PATH="$work/bin:$PATH" KEST_SpoolDirectory="$work/spool" \
            KEST_LogPath="$work/kestrun.log" LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader" \
            ./kestrun -dtintara -oNoUi "$small" > /dev/null 2>&1)
        grep -c 'calling init: ' $(grep -l 'libTintaraT1\.so' "$work/loader".*) || true
    }
    now_objects=$(objects "$install")
    was_objects=$(objects "$work/before-install")
    result=$("$build/bench/bench_time_pairs" "$((pairs * 4))" \
        -C "$install" PATH="$work/bin:$PATH" KEST_SpoolDirectory="$work/spool" \
        KEST_LogPath="$work/kestrun.log" ./kestrun -dtintara -oNoUi "$small" --- \
        -C "$work/before-install" PATH="$work/bin:$PATH" KEST_SpoolDirectory="$work/spool" \
        KEST_LogPath="$work/kestrun.log" ./kestrun -dtintara -oNoUi "$small")
    read -r ratio now_s was_s now_kib was_kib cpu <<< "$result"
    row "3-page job vs the build before (no status)" \
        "$(awk -v s="$was_s" -v k="$was_kib" -v o="$was_objects" 'BEGIN { printf "%.1f ms, RSS %.1f MB, %d objects", s * 1000, k / 1024, o }')" \
        "$(awk -v s="$now_s" -v k="$now_kib" -v o="$now_objects" -v r="$ratio" -v c="$cpu" 'BEGIN { printf "%.1f ms (%.2fx; cpu %.2fx), RSS %.1f MB, %d objects", s * 1000, r, c, k / 1024, o }')" \
        "no HTTP client loaded"
fi
# The older generation on the same job through each of its sample queues (the older host, the
# model's plugin, the printing subsystem's lp), against the current generation's; none asks a
# printer for status without a window. Paired runs, older then tintara; the peak memory of each.
env_of_run=(PATH="$work/bin:$PATH" KEST_SpoolDirectory="$work/spool" KEST_LogPath="$work/kestrun.log")
for older in opalispro:"~ 4.1 s (59x)" opalis3: opalis4: opalis5: opalis6:"~ 4.4 s (~100x)" \
             opalis7:"~ 4.4 s (~100x)" tintara2:"~ 4.4 s (~100x)" opalis14: \
             opalis17:"~ 17 ms (0.94x)" ravel4: ravel5: tintara4: tintara3:"~ 34 ms (1.89x)" ravel7: \
             ravel13:; do
    queue="${older%%:*}"
    was="${older#*:}"
    if ! grep -q "^\[queue $queue\]" "$build/models/sample-queues.conf" 2> /dev/null; then
        row "older 3-page job ($queue) vs tintara" "$was" "not staged" "<= 2x"
        continue
    fi
    mkdir -p "$work/spool/$queue-kdw"
    rm -f "$work/kestrun.log"
    result=$("$build/bench/bench_time_pairs" "$((pairs * 4))" \
        -C "$install" "${env_of_run[@]}" KEST_PrintingSubsystem=V5 ./kestrun -d"$queue" -oNoUi "$small" --- \
        -C "$install" "${env_of_run[@]}" ./kestrun -dtintara -oNoUi "$small")
    if grep -q 'FATAL' "$work/kestrun.log"; then
        echo "the older job on $queue did not go through the print road:" >&2
        grep 'FATAL' "$work/kestrun.log" >&2
        exit 1
    fi
    row "older 3-page job ($queue) vs tintara" "$was" \
        "$(awk -v r="$result" 'BEGIN { split(r, v, " "); printf "%.1f ms (%.2fx; cpu %.2fx), RSS %.1f / %.1f MB", v[2] * 1000, v[1], v[6], v[4] / 1024, v[5] / 1024 }')" \
        "<= 2x"
done

printf '| %-44s | %-34s | %-40s | %-28s |\n' "task" "was" "now" "target"
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..46})" "$(printf -- '-%.0s' {1..36})" "$(printf -- '-%.0s' {1..42})" "$(printf -- '-%.0s' {1..30})"
printf '%s\n' "${rows[@]}"

# Where a small job's start-up goes: the moments kestrun first opens each kind of file, from a
# trace of one run (the trace slows every call a little; the shares are what counts).
echo
echo "start-up split of the 3-page job (one traced run, ms from the start):"
(cd "$install" && PATH="$work/bin:$PATH" KEST_SpoolDirectory="$work/spool" KEST_LogPath="$work/kestrun.log" \
    strace -f -ttt -e trace=execve,openat,exit_group -o "$work/trace" ./kestrun -dtintara -oNoUi "$small" > /dev/null 2>&1) || true
bash "$root/bench/startup_split.sh" "$work/trace"
