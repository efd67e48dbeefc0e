#!/usr/bin/env bash
# A private CUPS scheduler for tests and the demo: its own configuration, spool, cache, state and
# logs under one folder, reachable only through a socket in that folder (and no network port),
# with one raw queue that sends each job byte for byte to socket://127.0.0.1:<port>.
#
#   cups-sandbox.sh start <folder> <queue> <port>   prints CUPS_SERVER=<socket> when ready
#   cups-sandbox.sh stop <folder>                    stops the scheduler that start began
#
# The scheduler runs as root (it refuses to run its backends as root: they run as lp), so start
# needs root. It is stopped by the process id that start recorded, never by name.
set -euo pipefail

usage() {
  echo "usage: $0 start <folder> <queue> <port> | stop <folder>" >&2
  exit 2
}

wait_until() {  # <seconds> <command...>: true once the command succeeds
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

scheduler_running() {
  [[ $(lpstat -r 2>/dev/null) == "scheduler is running" ]]
}

start() {
  local folder=$1 queue=$2 port=$3
  if [[ $(id -u) != 0 ]]; then
    echo "$0: the private CUPS scheduler needs root" >&2
    exit 3
  fi
  if [[ ! $queue =~ ^[A-Za-z0-9_][A-Za-z0-9._-]*$ || ! $port =~ ^[0-9]+$ ]]; then
    echo "$0: bad queue name or port" >&2
    exit 2
  fi
  mkdir -p "$folder"
  folder=$(cd "$folder" && pwd)
  # The backends run as lp and read the job files below this folder.
  chmod 0755 "$folder"
  mkdir -p "$folder/log" "$folder/cache" "$folder/state" "$folder/spool"
  local socket="$folder/cups.sock"
  cat >"$folder/cupsd.conf" <<CONF
Listen $socket
LogLevel info
WebInterface No
Browsing Off
BrowseLocalProtocols none
DefaultAuthType None
<Location />
  Order allow,deny
  Allow from all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow from all
  </Limit>
</Policy>
CONF
  cat >"$folder/cups-files.conf" <<CONF
ServerRoot $folder
RequestRoot $folder/spool
CacheDir $folder/cache
StateDir $folder/state
ErrorLog $folder/log/error_log
AccessLog $folder/log/access_log
PageLog $folder/log/page_log
User lp
Group lp
SystemGroup root
FileDevice No
Printcap $folder/printcap
CONF
  chmod 0644 "$folder/cupsd.conf" "$folder/cups-files.conf"
  /usr/sbin/cupsd -f -c "$folder/cupsd.conf" -s "$folder/cups-files.conf" \
    </dev/null >"$folder/log/cupsd.out" 2>&1 &
  echo $! >"$folder/cupsd.pid"
  export CUPS_SERVER=$socket
  if ! wait_until 20 scheduler_running; then
    echo "$0: the scheduler did not start; its log:" >&2
    cat "$folder/log/cupsd.out" "$folder/log/error_log" >&2 2>/dev/null || true
    stop "$folder"
    exit 1
  fi
  lpadmin -p "$queue" -E -v "socket://127.0.0.1:$port"
  echo "CUPS_SERVER=$socket"
}

stop() {
  local folder=$1 pid
  [[ -f "$folder/cupsd.pid" ]] || return 0
  pid=$(<"$folder/cupsd.pid")
  if [[ $pid =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    wait_until 10 bash -c "! kill -0 $pid" || kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$folder/cupsd.pid"
}

case ${1:-} in
  start) (($# == 4)) || usage; start "$2" "$3" "$4" ;;
  stop) (($# == 2)) || usage; stop "$2" ;;
  *) usage ;;
esac
