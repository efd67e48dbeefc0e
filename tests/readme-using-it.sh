#!/usr/bin/env bash
# Runs the commands of the README's "Using it" section as they stand there, against a private CUPS
# scheduler and the stand-in printer, and checks that every print job reaches the printer.
#
#   readme-using-it.sh <source dir> <stage dir>
#
# What the commands would touch outside a scratch folder is moved into it: the printer's port and
# folder, the settings scripts, the spool root and the log (settings), and the installation (a
# copy of the stage tree). Needs root (the private scheduler); ends with 77 (skipped) without it.
set -euo pipefail
source_dir=$1
stage_dir=$2
if [[ $(id -u) != 0 ]]; then
  echo "the private CUPS scheduler needs root; run the tests as root to include this one"
  exit 77
fi

work=$(mktemp -d /tmp/kestrun-readme-XXXXXX)
# The scheduler's backends run as lp and reach its folder below this one.
chmod 0755 "$work"
cleanup() {
  bash "$source_dir/scripts/cups-sandbox.sh" stop "$work/cups" || true
  if [[ -s $work/listener.pid ]]; then
    kill "$(<"$work/listener.pid")" 2>/dev/null || true
  fi
  if [[ -z ${KEST_KEEP_E2E:-} ]]; then rm -rf "$work"; else echo "kept $work"; fi
}
trap cleanup EXIT

# The commands: the indented lines of the section, up to the table of settings.
sed -n '/^## Using it$/,/^### Settings$/p' "$source_dir/README.md" | sed -n 's/^    //p' >"$work/commands"
prints=$(grep -c -- '^\./kestrun -d' "$work/commands" || true)
if ((prints < 3)) || ! grep -q '^bash scripts/add-transmit-queue.sh ' "$work/commands"; then
  echo "the README's \"Using it\" section has not the expected commands:" >&2
  cat "$work/commands" >&2
  exit 1
fi

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cp -a "$stage_dir" "$work/stage"
mkdir -p "$work/spool"
export KEST_SpoolDirectory="$work/spool/"
export KEST_LogPath="$work/kestrun.log"
# A scheduler of our own, with a queue the commands do not use; they add theirs.
server=$(bash "$source_dir/scripts/cups-sandbox.sh" start "$work/cups" sandbox-spare "$port")
export "${server?}"

# The commands as one script, run from the checkout as the README says, with the listener's
# process recorded so that it is stopped at the end. Each print's terminal output is checked.
{
  echo 'set -euo pipefail'
  while IFS= read -r line; do
    line=${line//9100/$port}
    line=${line//\/tmp\/printer/$work/printer}
    line=${line//\/tmp\/settings.gui/$work/settings.gui}
    line=${line//\/tmp\/older.gui/$work/older.gui}
    [[ $line == 'cd stage' ]] && line="cd $work/stage"
    echo "echo \"\$ \"$(printf '%q' "$line")"
    if [[ $line == './kestrun -d'* ]]; then
      # A print says nothing on the terminal but the spooler's request id.
      echo "$line >$work/terminal 2>&1 || { cat $work/terminal; exit 1; }"
      echo "cat $work/terminal"
      echo "if grep -v '^request id is ' $work/terminal; then echo 'kestrun wrote the lines above' >&2; exit 1; fi"
    else
      echo "$line"
    fi
    [[ $line == *'&' ]] && echo "echo \$! >$work/listener.pid"
  done <"$work/commands"
} >"$work/commands.sh"
(cd "$source_dir" && bash "$work/commands.sh") || {
  echo "a command of the README failed; the log:" >&2
  cat "$work/kestrun.log" >&2 2>/dev/null || true
  exit 1
}

# The spooler delivers on its own time.
for _ in $(seq 300); do
  jobs=$(find "$work/printer" -name 'job-*.kdw' -size +0 2>/dev/null | wc -l)
  ((jobs >= prints)) && break
  sleep 0.2
done
sleep 1
jobs=$(find "$work/printer" -name 'job-*.kdw' -size +0 2>/dev/null | wc -l)
if ((jobs != prints)); then
  echo "the printer received $jobs jobs of $prints; the scheduler's log:" >&2
  cat "$work/cups/log/error_log" >&2 2>/dev/null || true
  exit 1
fi
# The stand-in printer keeps the user's documents to the user.
if [[ $(stat -c %a "$work/printer") != 700 ]]; then
  echo "the printer's folder is not private: mode $(stat -c %a "$work/printer")" >&2
  exit 1
fi
for job in "$work"/printer/job-*.kdw; do
  if [[ $(head -c 5 "$job") != ".kdw " ]] || ! grep -q '^%!PS' "$job"; then
    echo "$job is not a print stream of kestrun" >&2
    exit 1
  fi
  if [[ $(stat -c %a "$job") != 600 ]]; then
    echo "$job is readable by others: mode $(stat -c %a "$job")" >&2
    exit 1
  fi
done
# The layouts the examples ask for were made: a booklet, and text laid out by a2ps.
for mark in C3DBMi "%%Creator: a2ps"; do
  if ! grep -q "$mark" "$work"/printer/job-*.kdw; then
    echo "no job of the printer shows $mark: a layout of the README was not applied" >&2
    exit 1
  fi
done
echo "the printer received all $prints jobs of the README"
