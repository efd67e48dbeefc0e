#!/usr/bin/env bash
# A staged installation works wherever it is copied to: every staged program and library finds the
# libraries it needs through $ORIGIN alone (no folder of the build in its RUNPATH or RPATH), and a
# copy's tools run on the copy's own libraries.
#   bash tests/copied-stage.sh <source dir> <stage dir>
set -euo pipefail
source_dir=$1
stage=$2
status=0

# Every ELF object of the stage: each of its run paths starts at $ORIGIN.
while IFS= read -r -d '' file; do
  [[ $(head -c 4 "$file" | od -An -c | tr -d ' ') == '177ELF' ]] || continue
  paths=$(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
  IFS=: read -r -a entries <<<"$paths"
  for entry in "${entries[@]}"; do
    if [[ $entry != '$ORIGIN' && $entry != '$ORIGIN/'* ]]; then
      echo "${file#"$stage"/} finds libraries in $entry, outside the installation"
      status=1
    fi
  done
done < <(find "$stage" -type f -print0)

# A copy of the stage, used where it lies: the feature tool lists the sample model's features and
# loads its libraries from the copy only.
work=$(mktemp -d /tmp/kestrun-copied-stage-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -a "$stage" "$work/stage"
if ! (cd "$source_dir" &&
      LD_DEBUG=files,libs LD_DEBUG_OUTPUT="$work/loader" \
        "$work/stage/tools/kestfeatures" models/TintaraT1/features.xml >"$work/out" 2>"$work/err"); then
  echo "the copied stage's tools/kestfeatures failed:"
  cat "$work/err"
  status=1
fi
if ! grep -q '^== Dump ==$' "$work/out" || ! grep -q 'Duplex' "$work/out"; then
  echo "the copied stage's tools/kestfeatures listed no features:"
  head -20 "$work/out"
  status=1
fi
# The loader's record of each object it opened: none from the original stage.
if grep -hF "$stage/" "$work"/loader.* 2>/dev/null; then
  echo "the copied stage's tools/kestfeatures loaded the objects above from the original stage"
  status=1
fi
exit $status
