#!/usr/bin/env bash
# Every staged library binds calls to its own functions when it is linked (-Bsymbolic-functions),
# which is sound only while no function is defined by two objects that one process loads. Lists
# each such name and fails. The objects of a process:
#   - a current plugin: the program, its libraries and the older host (kestrun, kestlib/*.so,
#     lib/libuikit.so);
#   - an older plugin: those and the older shared libraries its
#     GUI definitions load ("SharedObjectLoad" of "lib/lib<Name>"). An older plugin and the
#     libraries it loads share no datum either, but for the ones named below.
# Each object's symbols are read once, and one pass checks every process: the core is in all of
# them, and reading it again for each plugin made the check's time grow with their number.
#   bash tests/no-function-defined-twice.sh <stage folder>
set -euo pipefail
shopt -s nullglob
stage="$1"

# Functions two objects carry on purpose:
# - CreateBookletInstance(): the booklet library's factory and the older host's share one
#   decorated name, and neither object calls the other's.
# - JustInTimeBidi: the tray tooltip of line C's plugins and of libKSTarn, which both export it;
#   the host binds the plugin's own.
# - InvokeAdvPaperDialog: libOpalisProBase's, for line D's windows, and the multifunction test
#   fixture's, which records that the library's paper status item opens the loading plugin's own
#   (found first by name).
allowed_functions='^(_Z21CreateBookletInstancev|JustInTimeBidi|InvokeAdvPaperDialog)$'
# Data the older plugins and libraries share by name, the first loaded definition serving all:
# - pFaxSession: the LAN fax session every fax-capable plugin and liblanfax/libKSTarn define;
# - pBiDi: the printer status session of a plugin and the base libraries' status code;
# - JustInTimeBidi: the flag a plugin and its base library both keep for deferred status set-up;
# - the descriptor (_CorvaneSO..., _lib_version): every object has its own, which the host reads
#   from that object's handle.
# - the twelve help fragments (p...Help) of line D's plugins and libOpalisProBase: the library
#   registers the ones its name finds first, the loading plugin's.
# - AdvPaperFeatureList, QelPaperFeatureList, CustomPaperSizeFeatureList: the paper dialogs' lists
#   of line D's plugins and of libOpalisProBase, whose paper dialogs read the loading plugin's.
help_fragments='p(PaperOutput|InstallableOptions|SpecialPages|ImageOptions|AdvancedPaperSelection|LanFax|Layout|TextFileOptions|Advanced|Accounting|JobType|SavedJobType)Help'
allowed_data="^(pFaxSession|pBiDi|JustInTimeBidi|AdvPaperFeatureList|QelPaperFeatureList|CustomPaperSizeFeatureList|_CorvaneSO[A-Za-z]*|_lib_version|$help_fragments)\$"

core=("$stage/kestrun" "$stage"/kestlib/*.so)
host="$stage/lib/libuikit.so"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every object gets a number, under which its symbols are read once. Sets "members" to the numbers
# of the objects named, in their order.
declare -A number=()
objects=()
members=""
number_objects() {
    local object list=()
    for object in "$@"; do
        if [ -z "${number[$object]+set}" ]; then
            number[$object]=${#objects[@]}
            objects+=("$object")
        fi
        list+=("${number[$object]}")
    done
    members="${list[*]}"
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

# The checks in the order they report, one a line: "check <TAB> functions|data <TAB> plugin <TAB>
# object numbers"; "say <TAB> message" for standard error, "fail" where a plugin cannot be checked.
checks="$work/checks"
: >"$checks"
for plugin in "$stage"/plugins/*.so; do
    number_objects "${core[@]}" "$host" "$plugin"
    printf 'check\tfunctions\t%s\t%s\n' "$plugin" "$members" >>"$checks"
done
for plugin in "$stage"/plugins/older/*.so; do
    # The host is in the process already, whether or not the GUI definitions name it too.
    mapfile -t libraries < <(loaded_libraries "$plugin" 2>"$work/messages" | { grep -vxF "$host" || true; })
    while IFS= read -r message; do
        printf 'say\t%s\n' "$message" >>"$checks"
    done <"$work/messages"
    if printf '%s\n' "${libraries[@]}" | grep -qx missing; then
        echo fail >>"$checks"
        continue
    fi
    number_objects "${core[@]}" "$host" "${libraries[@]}" "$plugin"
    printf 'check\tfunctions\t%s\t%s\n' "$plugin" "$members" >>"$checks"
    if [ "${#libraries[@]}" -gt 0 ]; then
        number_objects "${libraries[@]}" "$plugin"
        printf 'check\tdata\t%s\t%s\n' "$plugin" "$members" >>"$checks"
    fi
done

# "<number> <nm type letter> <name>" for every defined dynamic function and datum of each object.
# One nm reads them all: each nm loads the linker plugins (LLVM's among them) before it reads
# anything, which costs more than the reading. It prints the objects in their order, each line
# after its object's name.
symbols="$work/symbols"
printf '%s\n' "${objects[@]}" >"$work/objects"
if [ "${#objects[@]}" -gt 0 ]; then
    nm -D --defined-only -A "${objects[@]}" | awk '
        BEGIN { size = 0; i = 0 }
        FILENAME == ARGV[1] { path[size++] = $0; next }
        {
            while (i < size && index($0, path[i] ":") != 1)
                i++
            if (i == size) {
                print "nm printed a line of no object read: " $0 > "/dev/stderr"
                exit 1
            }
            split(substr($0, length(path[i]) + 2), f, " ")
            if (f[2] ~ /^[TBDGSV]$/)
                print i, f[2], f[3]
        }
    ' "$work/objects" - >"$symbols"
else
    : >"$symbols"
fi

# Each check's names defined by two of its objects, but for those allowed, as "<check number>
# <TAB> what <TAB> plugin <TAB> name"; the other lines pass unchanged. An object named twice in a
# check counts twice.
found="$work/found"
allowed_functions="$allowed_functions" allowed_data="$allowed_data" awk -F '\t' '
    FILENAME == ARGV[1] {
        split($0, f, " ")
        set = f[2] == "T" ? "functions" : "data"
        key = f[1] SUBSEP set SUBSEP f[3]
        if (!(key in seen)) {
            seen[key] = 1
            names[f[1], set, ++size[f[1], set]] = f[3]
        }
        next
    }
    $1 != "check" { print; next }
    {
        checked++
        split($4, members, " ")
        split("", count)
        for (m in members)
            for (j = 1; j <= size[members[m], $2]; j++)
                count[names[members[m], $2, j]]++
        allowed = $2 == "data" ? ENVIRON["allowed_data"] : ENVIRON["allowed_functions"]
        for (name in count)
            if (count[name] > 1 && name !~ allowed)
                print checked "\t" $2 "\t" $3 "\t" name
    }
' "$symbols" "$checks" >"$found"

status=0
report() {
    local what="$1" plugin="$2" names="$3"
    if [ -n "$names" ]; then
        echo "$what defined twice with $(basename "$plugin") loaded:"
        echo "$names" | c++filt | sed 's/^/    /'
        status=1
    fi
}

# Reports one check's names, in order.
group="" group_what="" group_plugin="" group_names=()
flush() {
    if [ -n "$group" ]; then
        report "$group_what" "$group_plugin" "$(printf '%s\n' "${group_names[@]}" | sort)"
    fi
    group="" group_names=()
}
while IFS= read -r line; do
    case "$line" in
        say$'\t'*)
            flush
            echo "${line#say$'\t'}" >&2
            ;;
        fail)
            flush
            status=1
            ;;
        *)
            IFS=$'\t' read -r first what plugin name <<<"$line"
            if [ "$first" != "$group" ]; then
                flush
                group="$first" group_what="$what" group_plugin="$plugin"
            fi
            group_names+=("$name")
            ;;
    esac
done <"$found"
flush
exit $status
