#!/usr/bin/env bash
# Proves the build a user gets, which the sanitized test build does not: without -fsanitize the
# toolchain links with --as-needed and drops every library an object calls nothing in, so a
# library that an object only reaches through another's NEEDED entry is missing there. Builds the
# programs, libraries and plugins alone (no tests, benchmarks or fuzz targets, no sanitizers) in a plain
# optimised build (scripts/build-plain.sh), then, on a copy of its installation:
#   - loads every staged library and plugin into kestrun's process with every symbol bound at
#     load (LD_BIND_NOW=1): an older plugin after the host lib/libuikit.so and the libraries its
#     GUI definition loads, every other library and plugin on its own;
#   - prints the sample job through a stand-in lp;
#   - runs the choices test (scripts/check-older-choices.py): every choice of every older sample
#     queue printed alone and found in its job, with the queue database rewritten in the copy;
#   - refreshes the printer status of a current model from the loopback device server
#     (scripts/device-status-server.py): TintaraT1 over HTTP, RavelR1 over HTTPS with the
#     device's certificate as StatusCAFile; the status frame must show and kestrun end with 0.
# Exits non-zero at the first fault.
#   bash scripts/check-plain-build.sh    (build folder: KEST_PLAIN_BUILD_DIR, default build-plain)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${KEST_PLAIN_BUILD_DIR:-$root/build-plain}"

fail() {
    echo "check-plain-build: $*" >&2
    exit 1
}

# Built by scripts/build-plain.sh (nothing to do when scripts/test.sh built it before the tests).
KEST_PLAIN_BUILD_DIR="$build" bash "$root/scripts/build-plain.sh"

work=$(mktemp -d /tmp/kestrun-plain-XXXXXX)
servers=()
cleanup() {
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
# The installation as a user has it; the checks write only into this copy.
cp -a "$build/stage" "$work/stage"
stage="$work/stage"
cd "$stage"
export KEST_LogPath="$work/kestrun.log"

# --- Every staged library and plugin binds all its symbols in kestrun's process -------------
# kestrun run with nothing to do (its usage lines) and the objects preloaded: the loader binds
# each of their symbols before the program starts, so one it cannot find ends the run there.
load() {
    local out status=0
    out=$(LD_BIND_NOW=1 LD_PRELOAD="$*" ./kestrun 2>&1 >/dev/null) || status=$?
    if [ "$status" -eq 127 ] || grep -Eq "symbol lookup error|cannot be preloaded|undefined symbol" <<<"$out"; then
        fail "loading $* into kestrun failed (status $status): $out"
    fi
}
host="$stage/lib/libuikit.so"
[ -f "$host" ] || fail "no older host at lib/libuikit.so"
shopt -s nullglob
for object in "$stage"/kestlib/*.so "$stage"/plugins/*.so; do
    load "$object"
done
for object in "$stage"/lib/*.so; do
    [ "$object" = "$host" ] || load "$host $object"
done
for plugin in "$stage"/plugins/older/*.so; do
    # The libraries the plugin's GUI definition loads through the host ("lib/<name>"), in order;
    # one the installation does not have (an outside library) the host would not load either.
    libraries=()
    while IFS= read -r name; do
        if [ -f "$stage/$name.so" ]; then
            libraries+=("$stage/$name.so")
        else
            echo "check-plain-build: $(basename "$plugin"): $name.so is not staged, not loaded"
        fi
    done < <(grep -ao 'SharedObjectFilename="[^"]*"' "$plugin" | sed 's/.*="\(.*\)"/\1/')
    load "$host ${libraries[*]} $plugin"
done
shopt -u nullglob
echo "check-plain-build: every staged library and plugin loads with LD_BIND_NOW=1"

# --- One print ------------------------------------------------------------------------------
mkdir -p "$work/bin" "$work/spool/tintara-kdw"
chmod 0700 "$work/spool/tintara-kdw"
cat >"$work/bin/lp" <<EOF
#!/bin/sh
# Keeps what kestrun hands the spooler: "lp -c -d QUEUE FILE".
cp "\$4" "$work/printed"
EOF
chmod 0755 "$work/bin/lp"
PATH="$work/bin:$PATH" KEST_SpoolDirectory="$work/spool/" LD_BIND_NOW=1 \
    ./kestrun -dtintara -oNoUi samples/job.ps || fail "printing the sample job failed: $(tail -5 "$KEST_LogPath")"
grep -q '^%!PS-Adobe-3.0' "$work/printed" || fail "the printed job holds no PostScript"
echo "check-plain-build: the sample job prints"

# --- Every older choice proven by a job -----------------------------------------------------
# Here, where a job costs a third of a sanitized one; it writes the queue database of the copy.
python3 "$root/scripts/check-older-choices.py" "$stage" "$build/plugins/older" "$root" \
    --jobs "${KEST_JOBS:-$(nproc)}" || fail "the choices test failed (above)"

# --- Printer status from the loopback device server ----------------------------------------
# start_device <name> [--tls]: the device server answering from $work/<name>.json; its port in
# $work/<name>.port, its requests in $work/<name>.requests.
start_device() {
    local name="$1"
    shift
    python3 "$root/scripts/device-status-server.py" "$work/$name.json" "$work/$name.port" \
        "$work/$name.requests" "$@" &
    servers+=("$!")
    for _ in $(seq 600); do
        [ -s "$work/$name.port" ] && return 0
        sleep 0.1
    done
    fail "the device server $name did not start"
}
status_answer='<printer-status><GeneralInfo printer-state=\"3\" printer-state-message=\"Ready\"/><ColorantHousing><entry colorant=\"Black\" colorant-level=\"80\" colorant-type=\"toner\"/></ColorantHousing></printer-status>'
printer_query='/get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=en-us&document-format=application%2Foctet-stream&requested-attributes='
printf '{"/get-printer-attributes?requested-attributes=all": {"body": "%s"}}\n' \
    "$status_answer" >"$work/http.json"
printf '{"%sall": {"body": "%s"}}\n' "$printer_query" "$status_answer" >"$work/https.json"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
    -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 -subj /CN=127.0.0.1 \
    -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1 || fail "openssl could not make a certificate"
start_device http
start_device https --tls "$work/cert.pem" "$work/key.pem"
printf 'expect PrinterStatus shown\nquit\n' >"$work/status.gui"
# A queue with the dialog for each model (the sample queues print without it).
for queue in tintara:TintaraT1 ravel1:RavelR1; do
    name="${queue%%:*}"
    printf '[queue %s-gui]\ntransmit = %s-kdw\nlpd = %s-raw\nmodel = %s\nui = yes\n\n' \
        "$name" "$name" "$name" "${queue#*:}"
    printf '[transmit %s-kdw]\ntarget = 127.0.0.1\n\n' "$name"
done >"$work/queues.conf"
./tools/kestqueuedb "$work/queues.conf" db/que.zdb >/dev/null || fail "kestqueuedb could not write the queues"

# refresh <model> <queue> <device> [environment...]: the queue's dialog with printer status on for
# the device; the status frame must show and kestrun end with 0.
refresh() {
    local model="$1" queue="$2" device="$3" status=0
    shift 3
    env "$@" KEST_GuiScript="$work/status.gui" KEST_GuiTranscript="$work/$model.transcript" \
        LD_BIND_NOW=1 ./kestrun "-d$queue" -oBiDiActivation=BiDiOn \
        "-oBiDiIPAddress=127.0.0.1:$(cat "$work/$device.port")" samples/job.ps >/dev/null ||
        status=$?
    [ "$status" -eq 0 ] || fail "$model: kestrun ended with $status: $(tail -5 "$KEST_LogPath")"
    grep -q '^> expect PrinterStatus shown$' "$work/$model.transcript" &&
        ! grep -q 'script stopped' "$work/$model.transcript" ||
        fail "$model: no printer status shown: $(cat "$work/$model.transcript")"
    grep -q 'requested-attributes=all$' "$work/$device.requests" ||
        fail "$model: the device was not asked for its status"
    echo "check-plain-build: $model shows the printer status from the $device device"
}
refresh TintaraT1 tintara-gui http
refresh RavelR1 ravel1-gui https KEST_StatusCAFile="$work/cert.pem"
