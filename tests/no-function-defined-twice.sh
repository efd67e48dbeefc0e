#!/usr/bin/env bash
# Every staged library binds calls to its own functions when it is linked (-Bsymbolic-functions),
# which is sound only while no function is defined by two objects that one process loads. Lists
# each such name and fails. The objects of a process:
#   - a current plugin: the program, its libraries and the older host (kestrun, kestlib/*.so,
#     lib/libuikit.so);
#   - an older plugin: those and the older shared libraries its
#     GUI definitions load ("SharedObjectLoad" of "lib/lib<Name>"). An older plugin and the
#     libraries it loads share no datum either, but for the ones named below.
#   bash tests/no-function-defined-twice.sh <stage folder>
set -euo pipefail
shopt -s nullglob
stage="$1"

# Functions two objects carry on purpose:
# - CreateBookletInstance(): the booklet library's factory and the older host's share one
#   decorated name, and neither object calls the other's.
allowed_functions='^_Z21CreateBookletInstancev$'
# Data the older plugins and libraries share by name, the first loaded definition serving all:
# - pFaxSession: the LAN fax session every fax-capable plugin and liblanfax/libKSTarn define;
# - pBiDi: the printer status session of a plugin and the base libraries' status code;
# - JustInTimeBidi: the flag a plugin and its base library both keep for deferred status set-up;
# - the descriptor (_CorvaneSO..., _lib_version): every object has its own, which the host reads
#   from that object's handle.
allowed_data='^(pFaxSession|pBiDi|JustInTimeBidi|_CorvaneSO[A-Za-z]*|_lib_version)$'

core=("$stage/kestrun" "$stage"/kestlib/*.so)
host="$stage/lib/libuikit.so"

# The defined dynamic symbols of kind(s) $1 (an awk pattern on nm's type letter) of each object.
defined() {
    local kinds="$1"
    shift
    for object in "$@"; do
        nm -D --defined-only "$object" | awk -v k="$kinds" '$2 ~ k { print $3 }' | sort -u
    done
}

# The older shared libraries an older plugin's GUI definitions load, as staged files.
loaded_libraries() {
    grep -aoE 'SharedObjectFilename=\\?"[^"\\]+' "$1" | sed -E 's/.*"//' | sort -u |
        while read -r name; do
            if [ -f "$stage/$name.so" ]; then
                echo "$stage/$name.so"
            else
                echo "$(basename "$1") loads $name, which is not staged" >&2
                echo "missing"
            fi
        done
}

status=0
report() {
    local what="$1" plugin="$2" names="$3"
    if [ -n "$names" ]; then
        echo "$what defined twice with $(basename "$plugin") loaded:"
        echo "$names" | c++filt | sed 's/^/    /'
        status=1
    fi
}

for plugin in "$stage"/plugins/*.so; do
    twice=$(defined '^T$' "${core[@]}" "$host" "$plugin" | sort | uniq -d |
            { grep -Ev "$allowed_functions" || true; })
    report "functions" "$plugin" "$twice"
done

for plugin in "$stage"/plugins/older/*.so; do
    # The host is in the process already, whether or not the GUI definitions name it too.
    mapfile -t libraries < <(loaded_libraries "$plugin" | { grep -vxF "$host" || true; })
    if printf '%s\n' "${libraries[@]}" | grep -qx missing; then
        status=1
        continue
    fi
    objects=("${core[@]}" "$host" "${libraries[@]}" "$plugin")
    twice=$(defined '^T$' "${objects[@]}" | sort | uniq -d |
            { grep -Ev "$allowed_functions" || true; })
    report "functions" "$plugin" "$twice"
    if [ "${#libraries[@]}" -gt 0 ]; then
        twice=$(defined '^[BDGSV]$' "${libraries[@]}" "$plugin" | sort | uniq -d |
                { grep -Ev "$allowed_data" || true; })
        report "data" "$plugin" "$twice"
    fi
done
exit $status
