#!/usr/bin/env bash
# The older lines' code asks the profile: no model or product name, picture path or model index
# stands in plugins/older/firstline or plugins/older/shared outside the profile and its tables.
# Model names are those of every older model's records and plugin folders; a model index is
# code that names the profiles' model feature. Lists each finding and fails.
#   bash no-model-facts-in-code.sh <source root>
set -euo pipefail
root="$1"
older="$root/plugins/older"

# The files that hold model facts by design: the profile and the tables of its defaults.
tables='OlderModelProfile\.h|OlderLineTables\.h'

names=()
while IFS= read -r conf; do
    while IFS='=' read -r key value; do
        value="$(echo "$value" | sed 's/^ *//; s/ *$//')"
        case "$(echo "$key" | tr -d ' ')" in
            ModelName) names+=("$value") ;;
            HostModelName)
                names+=("$value")
                # The product word ("Maker Product Model"): a family name in code is a model fact too.
                product="$(echo "$value" | awk '{ print $2 }')"
                [ -n "$product" ] && names+=("$product")
                ;;
        esac
    done < "$conf"
done < <(find "$root/models/older" "$older/tests" -path '*/records/*/model.conf' | sort)
# A plugin's folder names its model; a shared library's (its descriptor names no entry the host
# calls, as liblanfax's) does not.
for folder in "$older"/*/; do
    folder="$(basename "$folder")"
    case "$folder" in
        firstline | shared | tests) ;;
        *)
            if ! grep -qs '_CorvaneSOExportList\|_CorvaneSODisplayName' "$older/$folder"/*.cpp ||
                grep -qs '_CorvaneSOInitializeFunction' "$older/$folder"/*.cpp; then
                names+=("$folder")
            fi
            ;;
    esac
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

status=0
for pattern in "${patterns[@]}"; do
    found=$(grep -rnPI --include='*.cpp' --include='*.h' "$pattern" "$older/firstline" "$older/shared" |
            grep -Ev "^[^:]*/($tables):" | grep -Pv '^[^:]*:[0-9]+:\s*//' || true)
    if [ -n "$found" ]; then
        echo "model facts in the line's code ($pattern):"
        echo "$found" | sed "s|^$root/|    |"
        status=1
    fi
done
exit $status
