#!/usr/bin/env bash
# Crash test of the save files: tools/savestress/run.sh N [path/to/savestress]
# Starts the writer N times on one data folder, kills it with SIGKILL at a random moment each time,
# and after every kill checks with a fresh load that every save file reads, nothing was set aside,
# and the progress of campaign 0 never went backwards.
set -euo pipefail
n=${1:?usage: run.sh N [path/to/savestress]}
bin=${2:-${SAVESTRESS_BIN:-}}
if [ -z "$bin" ]; then
  top=$(cd "$(dirname "$0")/../.." && pwd)
  for b in "$top"/build*/tools/savestress/savestress /work/build*/tools/savestress/savestress; do
    [ -x "$b" ] && bin=$b && break
  done
fi
[ -x "${bin:-}" ] || { echo "savestress: binary not found; give its path" >&2; exit 2; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/savestress.XXXXXX")
trap 'rm -rf "$dir"' EXIT
prev=0
for ((k = 1; k <= n; k++)); do
  "$bin" write "$dir" >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 230 + 20)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! out=$("$bin" check "$dir"); then
    echo "savestress: after kill $k the saves did not load cleanly: $out" >&2
    exit 1
  fi
  visited=${out#visited=}
  visited=${visited%% *}
  if ((visited < prev)); then
    echo "savestress: after kill $k campaign 0 went back from $prev to $visited visited nodes" >&2
    exit 1
  fi
  prev=$visited
done
if ((prev == 0)); then
  echo "savestress: no progress was ever saved" >&2
  exit 1
fi
echo "savestress: $n kills, every save file read back cleanly, $prev visited nodes kept ($out)"
