#!/usr/bin/env bash
# The older lines' code asks the profile: no model or product name, picture path or model index
# stands in a line's or a library's folder below plugins/older (every folder but the model
# plugins' and tests/, a new one included as it is added) outside the profile, its tables and the
# allow-list below. Model names are those of every older model's records and plugin folders; a
# model index is code that names the profiles' model feature. Lists each finding and fails.
#   bash no-model-facts-in-code.sh <source root>
set -euo pipefail
root="$1"
older="$root/plugins/older"

# The files that hold model facts by design: the profile and the tables of its defaults.
tables='OlderModelProfile\.h|OlderLineTables\.h'

# What stands in the scanned folders today on purpose or until it moves: a file below
# plugins/older and a pattern of the finding's line, each with its reason.
allowed=(
    # A library's descriptor names the library (the product family it serves is in its name).
    'LanFax/LanFax\.cpp' '_CorvaneSODisplayName = "'
    'OpalisProBase/OpalisProBase\.cpp' '_CorvaneSODisplayName = "'
    'RavelBase/RavelBase\.cpp' '_CorvaneSODisplayName = "'
    # A multifunction base library's profile is its own, as a model's is: the family in its
    # windows' titles.
    'KSTarn/KSTarn\.cpp' '\.familyName = "'
    'OpalisProBase/ProBaseExports\.cpp' '\.familyName = "'
    # So is the printer base library's: the family in its windows' titles and its trademark
    # notice (in its start-up or its profile).
    'printerbase/include/olderplugin/PrinterBase\.h' '\.familyName = "'
    'printerbase/(src/Startup\.cpp|include/olderplugin/PrinterBase\.h)' 'trademarks of Corvane'
)

names=()
while IFS= read -r conf; do
    # Trimmed in the shell: a process for each line of each record costs more than the scan.
    while IFS='=' read -r key value; do
        value="${value#"${value%%[! ]*}"}"
        value="${value%"${value##*[! ]}"}"
        case "${key// /}" in
            ModelName) names+=("$value") ;;
            HostModelName)
                names+=("$value")
                # The product word ("Maker Product Model"): a family name in code is a model fact too.
                read -r _ product _ <<< "$value"
                [ -n "$product" ] && names+=("$product")
                ;;
        esac
    done < "$conf"
done < <(find "$root/models/older" "$older/tests" -path '*/records/*/model.conf' | sort)
# A plugin's folder names its model and is not scanned; a shared library's (its descriptor names
# no entry the host calls, as liblanfax's) does not, nor does a line's or a service's (sources
# below include/ and src/, no descriptor of its own). Every other folder is scanned.
scanned=()
for folder in "$older"/*/; do
    folder="$(basename "$folder")"
    [ "$folder" = tests ] && continue
    if compgen -G "$older/$folder/*.cpp" > /dev/null &&
        { ! grep -qs '_CorvaneSOExportList\|_CorvaneSODisplayName' "$older/$folder"/*.cpp ||
            grep -qs '_CorvaneSOInitializeFunction' "$older/$folder"/*.cpp; }; then
        names+=("$folder")
    else
        scanned+=("$older/$folder")
    fi
done
# The model features the profiles name.
while IFS= read -r feature; do names+=("$feature"); done < <(
    grep -rhoE '\.modelFeature = "[^"]+"' "$older" | sed 's/.*= "//; s/"$//' | sort -u)
if [ "${#names[@]}" -eq 0 ]; then
    echo "no older model records found below $root" >&2
    exit 1
fi

patterns=("\"icon/" "\\.(gif|png|xpm)\"")
while IFS= read -r name; do
    patterns+=("\\b\\Q${name}\\E\\b")
done < <(printf '%s\n' "${names[@]}" | sort -u)

exceptions='^$'
for ((i = 0; i < ${#allowed[@]}; i += 2)); do
    exceptions+="|^\Q$older/\E${allowed[i]}:[0-9]+:.*${allowed[i + 1]}"
done

# One pass over the tree for all patterns; each pattern then sorts the lines it matched, so the
# findings name their pattern without a walk of the tree for each name.
joined=$(printf '%s|' "${patterns[@]}")
candidates=$(grep -rnPI --include='*.cpp' --include='*.h' "(${joined%|})" "${scanned[@]}" |
             grep -Ev "^[^:]*/($tables):" | grep -Pv '^[^:]*:[0-9]+:\s*//' || true)
status=0
excused=''
for pattern in "${patterns[@]}"; do
    raw=$(printf '%s\n' "$candidates" | grep -P "^[^:]*:[0-9]+:.*$pattern" || true)
    excused+="$raw"$'\n'
    found=$(printf '%s\n' "$raw" | grep -Pv "$exceptions" || true)
    if [ -n "$found" ]; then
        echo "model facts in the line's code ($pattern):"
        echo "$found" | sed "s|^$root/|    |"
        status=1
    fi
done
# An entry that no longer excuses a finding comes off the list, so that it stays the smallest.
for ((i = 0; i < ${#allowed[@]}; i += 2)); do
    if ! printf '%s' "$excused" | grep -qP "^\Q$older/\E${allowed[i]}:[0-9]+:.*${allowed[i + 1]}"; then
        echo "allow-list entry that excuses nothing: ${allowed[i]} ${allowed[i + 1]}"
        status=1
    fi
done
exit $status
