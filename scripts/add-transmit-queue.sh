#!/usr/bin/env bash
# Sets up a transmit queue so that kestrun can print on it: the spool folder kestrun writes the
# job into, and a raw CUPS queue of the same name that sends each job unchanged to the printer.
#
#   add-transmit-queue.sh [--owner USER] <transmit queue> <device URI>
#
#   <transmit queue>  the queue's transmit queue (the sample queue "tintara" uses "tintara-kdw")
#   <device URI>      where the printer is: socket://HOST[:PORT] (raw port, 9100 by default) or
#                     ipp://HOST[:PORT]/PATH (ipps:// too)
#   --owner USER      who prints on it and owns the spool folder (default: the user who ran sudo,
#                     else root)
#
# The spool folder is <SpoolDirectory>/<transmit queue>, made with mode 0700 for the owner; the
# spool root is the setting SpoolDirectory (environment variable KEST_SpoolDirectory, default
# /var/spool/Corvane/prdv/). The CUPS queue goes to the scheduler that lp and lpadmin reach
# (CUPS_SERVER, else the system's own, which is started when it is not running). Run it as root.
set -euo pipefail

usage() {
  echo "usage: $0 [--owner USER] <transmit queue> <device URI>" >&2
  exit 2
}

owner=${SUDO_USER:-root}
if [[ ${1:-} == --owner ]]; then
  (($# >= 2)) || usage
  owner=$2
  shift 2
fi
(($# == 2)) || usage
queue=$1
uri=$2

if [[ $(id -u) != 0 ]]; then
  echo "$0: run as root (it makes a folder under the spool root and adds a CUPS queue)" >&2
  exit 1
fi
# The name goes into a path and into the spooler's command line.
if [[ ! $queue =~ ^[A-Za-z0-9_][A-Za-z0-9._-]*$ ]]; then
  echo "$0: bad transmit queue name: letters, digits, '.', '_' and '-' only, not first '.' or '-'" >&2
  exit 2
fi
# The URI goes to lpadmin as one argument; still, only the characters a URI needs are taken.
uri_pattern='^(socket|ipp|ipps)://[][A-Za-z0-9._~%:@/?=&+-]+$'
if [[ ! $uri =~ $uri_pattern ]]; then
  echo "$0: bad device URI: give socket://HOST[:PORT] or ipp://HOST[:PORT]/PATH" >&2
  exit 2
fi
if ! id -u "$owner" >/dev/null 2>&1; then
  echo "$0: no such user: $owner" >&2
  exit 2
fi
group=$(id -gn "$owner")

spool_root=${KEST_SpoolDirectory:-/var/spool/Corvane/prdv/}
if [[ $spool_root != /* ]]; then
  echo "$0: the spool root must be an absolute path: $spool_root" >&2
  exit 2
fi
spool_root=${spool_root%/}
folder="$spool_root/$queue"
if [[ -L $folder || (-e $folder && ! -d $folder) ]]; then
  echo "$0: $folder exists and is not a folder" >&2
  exit 1
fi
# Only the way down to the folder is open to others; the folder itself is the owner's.
mkdir -p -m 0755 "$spool_root"
mkdir -p "$folder"
chown "$owner:$group" "$folder"
chmod 0700 "$folder"
echo "spool folder $folder (owner $owner, mode 0700)"

scheduler_running() {
  [[ $(lpstat -r 2>/dev/null) == "scheduler is running" ]]
}
if ! command -v lpadmin >/dev/null || ! command -v lpstat >/dev/null; then
  echo "$0: the CUPS tools are missing: install the Debian packages cups and cups-client" >&2
  exit 1
fi
if ! scheduler_running; then
  if [[ -n ${CUPS_SERVER:-} ]]; then
    echo "$0: no CUPS scheduler answers at $CUPS_SERVER" >&2
    exit 1
  fi
  echo "starting the system's CUPS scheduler"
  if command -v service >/dev/null && service cups start >/dev/null 2>&1; then
    :
  else
    /usr/sbin/cupsd
  fi
  for _ in $(seq 100); do
    scheduler_running && break
    sleep 0.2
  done
  if ! scheduler_running; then
    echo "$0: the CUPS scheduler did not start; see /var/log/cups/error_log" >&2
    exit 1
  fi
fi

# No model: a raw queue, which hands the print stream to the device byte for byte.
lpadmin -p "$queue" -E -v "$uri"
echo "CUPS queue $queue -> $uri"
