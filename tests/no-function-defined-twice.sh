#!/usr/bin/env bash
# Every staged library binds calls to its own functions when it is linked (-Bsymbolic-functions),
# which is sound only while no function is defined by two objects that one process loads: the
# program, its libraries and the older host, with any one plugin. Lists each such name and fails.
#   bash tests/no-function-defined-twice.sh <stage folder>
set -euo pipefail
stage="$1"

# One name that two different functions carry on purpose: the booklet library's factory and the
# older host's share one decorated name, and neither object calls the other's.
allowed='^_Z21CreateBookletInstancev$'

core=("$stage/kestrun" "$stage"/kestlib/*.so "$stage"/lib/*.so)
plugins=("$stage"/plugins/*.so "$stage"/plugins/older/*.so)
status=0
for plugin in "${plugins[@]}"; do
    twice=$(for object in "${core[@]}" "$plugin"; do
                nm -D --defined-only "$object" | awk '$2 == "T" { print $3 }' | sort -u
            done | sort | uniq -d | { grep -Ev "$allowed" || true; })
    if [ -n "$twice" ]; then
        echo "defined twice with $(basename "$plugin") loaded:"
        echo "$twice" | c++filt | sed 's/^/    /'
        status=1
    fi
done
exit $status
