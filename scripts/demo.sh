#!/usr/bin/env bash
# Installs what is missing, builds the driver into build/stage/, and prints a sample job end to end:
# a private CUPS scheduler on loopback, whose queue (the sample transmit queue "tintara-kdw")
# sends to a local listener standing in for the printer, receives the job from stage/kestrun
# without a dialog; the demo shows the head of what the printer received and its size, and
# renders its first page to a PNG with Ghostscript. It stops what it started. Run it as root.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scripts="$root/scripts"

if [[ $(id -u) != 0 ]]; then
  echo "demo: run as root (it installs packages and starts a private CUPS scheduler)" >&2
  exit 1
fi

bash "$scripts/deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEST_BUILD_TESTS=OFF
cmake --build "$build" -j "${KEST_JOBS:-$(nproc)}"
stage="$build/stage"
echo "built the staged installation in $stage"

# Everything the demo makes goes into one fresh folder; the backends (user lp) must reach it.
work=$(mktemp -d /tmp/kestrun-demo-XXXXXX)
chmod 0755 "$work"
listener_pid=""
cleanup() {
  bash "$scripts/cups-sandbox.sh" stop "$work/cups" || true
  if [[ -n $listener_pid ]] && kill -0 "$listener_pid" 2>/dev/null; then
    kill "$listener_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

# The printer: a listener on a free loopback port.
python3 "$scripts/printer-listener.py" "$work/received.kdw" "$work/printer.port" &
listener_pid=$!
for _ in $(seq 50); do
  [[ -s $work/printer.port ]] && break
  sleep 0.1
done
port=$(<"$work/printer.port")
echo "printer listening on 127.0.0.1:$port"

# The spooler: a private scheduler whose queue sends to the printer.
server=$(bash "$scripts/cups-sandbox.sh" start "$work/cups" tintara-kdw "$port")
export "${server?}"
echo "private CUPS scheduler at $CUPS_SERVER, queue tintara-kdw -> socket://127.0.0.1:$port"

# The job: a sample PostScript file, printed on the sample queue "tintara" without a dialog.
cat >"$work/sample.ps" <<'PS'
%!PS-Adobe-3.0
%%Title: kestrun demo
%%Pages: 1
%%BoundingBox: 0 0 612 792
%%EndComments
%%BeginSetup
%%EndSetup
%%Page: 1 1
/Helvetica-Bold findfont 36 scalefont setfont
72 700 moveto (kestrun demo page) show
/Helvetica findfont 16 scalefont setfont
72 660 moveto (Printed through a private CUPS scheduler to a stand-in printer.) show
0.2 setgray 4 setlinewidth
72 600 moveto 540 600 lineto stroke
showpage
%%EOF
PS
mkdir -p "$work/spool/tintara-kdw"
echo "printing $work/sample.ps with: kestrun -dtintara -oNoUi"
(cd "$stage" && KEST_SpoolDirectory="$work/spool" KEST_LogPath="$work/kestrun.log" \
   ./kestrun -dtintara -oNoUi "$work/sample.ps")

# Wait until the printer has the whole job (the listener ends when the sender closes).
wait "$listener_pid" || true
listener_pid=""
if [[ ! -s $work/received.kdw ]]; then
  echo "demo: the printer received nothing; see $work/kestrun.log and $work/cups/log/error_log" >&2
  exit 1
fi
echo
echo "the printer received $(stat -c %s "$work/received.kdw") bytes; the head of the stream:"
echo "------------------------------------------------------------------------"
head -n 24 "$work/received.kdw" | cat -v
echo "------------------------------------------------------------------------"

# The PostScript part, without the transmit header and the PJL around it, rendered by Ghostscript.
sed -n '/^%!/,$p' "$work/received.kdw" | sed $'/^\x1b%-12345X@PJL EOJ/,$d' >"$work/received.ps"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -dFirstPage=1 -dLastPage=1 \
  -sOutputFile="$work/page1.png" "$work/received.ps"
echo "page 1 rendered by Ghostscript: $work/page1.png"
echo "demo files (job, log, stream, picture) are in $work"
