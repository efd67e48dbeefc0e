#!/usr/bin/env bash
# Splits one traced kestrun run into its start-up phases by the files it opens:
#   strace -f -ttt -e trace=execve,openat,exit_group -o TRACE ./kestrun ...
#   bash bench/startup_split.sh TRACE
# Prints, in milliseconds from the exec, where each phase ends and how long it took: the shared
# objects the loader maps before the program runs, then the first open of each other file of the
# file (configuration, log, databases, plugins, the job, the spool file), then the exit: each
# line is the moment that file was first opened and the time since the line before. System data
# (/etc, /proc, locale and time zone files) is counted in the phase it falls into.
set -euo pipefail
trace="$1"

awk '
function ms(t) { return (t - start) * 1000 }
function mark(name, t) {
    printf "   %8.1f ms  (+%6.1f)  %s\n", ms(t), ms(t) - ms(last), name
    last = t
}
# "PID TIME call(args) = result"; calls split across lines by -f are skipped.
$3 ~ /^execve\(/ && start == 0 { start = $2; last = $2; next }
start == 0 { next }
$3 ~ /^openat\(/ && $0 !~ /= -1/ {
    match($0, /"[^"]*"/)
    path = substr($0, RSTART + 1, RLENGTH - 2)
    if (path ~ /^\/(etc|proc|sys|dev)\// || path ~ /^\/usr\/(share|lib\/locale)\//) next
    library = path ~ /\.so(\.[0-9]+)*$/
    if (library && !programStarted) { lastLibrary = $2; libraries++; next }
    if (!programStarted) {
        programStarted = 1
        mark("shared objects mapped (" libraries ") and relocated, static set-up", lastLibrary)
    }
    if (seen[path]++) next
    mark(path, $2)
    next
}
$3 ~ /^exit_group\(/ { mark("exit", $2); exit }
' "$trace"
