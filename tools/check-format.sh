#!/usr/bin/env bash
# Fails when a C or C++ file of the repository differs from what clang-format 14 makes of it under
# the repository's .clang-format; --fix rewrites them instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cf=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(cd "$top" && git ls-files -- '*.cpp' '*.h' '*.c' '*.hpp' | grep -v '^tests/fixtures/')
cd "$top"
if [ "${1:-}" = "--fix" ]; then
  "$cf" -i "${files[@]}"
  exit 0
fi
bad=0
for f in "${files[@]}"; do
  if ! "$cf" --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f"
    bad=1
  fi
done
[ $bad -eq 0 ] && echo "formatting: ${#files[@]} files as clang-format makes them"
exit $bad
