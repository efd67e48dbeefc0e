#!/usr/bin/env bash
# A plugin source compiled into several objects of one tree costs its compile time once per object
# in every run, and a model's sources are among the slowest to compile: a source under
# plugins/older/ or plugins/current/ belongs in one object (an object library for the plugin and
# the tests that need it). Reads the tree's build.ninja and lists each such source compiled into
# more than one object, with those objects.
# Exits 1 when there is one, 0 when there is none, 2 when the tree cannot be read.
#   bash scripts/check-compile-once.sh <build dir>
set -euo pipefail
if [ "$#" -ne 1 ]; then
    echo "usage: $0 <build dir>" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
if [ ! -f "$build/build.ninja" ] || [ ! -f "$build/CMakeCache.txt" ]; then
    echo "$build holds no build.ninja and CMakeCache.txt of a Ninja tree" >&2
    exit 2
fi
source_root=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
if [ -z "$source_root" ]; then
    echo "$build/CMakeCache.txt names no source folder" >&2
    exit 2
fi

# A compile statement reads "build <object>: <LANG>_COMPILER__<target>_<config> <source> ...";
# ninja writes "$ " for a space, "$:" for a colon and "$$" for a dollar in a path, and ends a line
# that goes on with "$".
twice=$(awk -v root="$source_root/" -v build="$build/" '
    function unescape(s) {
        gsub(/\001/, "$", s)
        gsub(/\002/, " ", s)
        gsub(/\003/, ":", s)
        return s
    }
    {
        line = $0
        while (match(line, /\$+$/) && RLENGTH % 2 == 1 && (getline more) > 0) {
            sub(/^[ \t]+/, "", more)
            line = substr(line, 1, length(line) - 1) more
        }
        if (line !~ /^build /)
            next
        gsub(/\$\$/, "\001", line)
        gsub(/\$ /, "\002", line)
        gsub(/\$:/, "\003", line)
        colon = index(line, ":")
        if (colon == 0)
            next
        split(substr(line, 7, colon - 7), outputs, " ")
        n = split(substr(line, colon + 1), fields, " ")
        if (n < 2 || fields[1] !~ /^C(XX)?_COMPILER__/ || fields[2] == "|" || fields[2] == "||")
            next
        source = unescape(fields[2])
        if (substr(source, 1, 1) != "/")
            source = build source
        if (index(source, root "plugins/older/") != 1 && index(source, root "plugins/current/") != 1)
            next
        print substr(source, length(root) + 1) "\t" unescape(outputs[1])
    }
' "$build/build.ninja" | sort -u | awk -F '\t' '
    $1 != source { flush(); source = $1; count = 0 }
    { objects[++count] = $2 }
    END { flush() }
    function flush(   i) {
        if (count < 2)
            return
        print source " is compiled into " count " objects:"
        for (i = 1; i <= count; i++)
            print "    " objects[i]
    }
')
if [ -n "$twice" ]; then
    echo "$twice"
    exit 1
fi
