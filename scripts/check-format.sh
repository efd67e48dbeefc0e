#!/usr/bin/env bash
# Fails when a C++ source or header tracked by git is not formatted as .clang-format says.
# `bash scripts/check-format.sh --fix` formats them in place instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
fmt=${CLANG_FORMAT:-clang-format}
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
  "$fmt" -i "${files[@]}"
  exit 0
fi
if ! report=$("$fmt" --dry-run -Werror "${files[@]}" 2>&1); then
  grep -E '^[^ ].*: (error|warning):' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  echo "format them with: bash scripts/check-format.sh --fix"
  exit 1
fi
echo "every C++ file is formatted"
