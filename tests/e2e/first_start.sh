#!/usr/bin/env bash
# A first start in an empty data folder: the start-up reaches the main screen and exactly the five
# save files of a new player are created, each with its check copy.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/run.script" <<'SCRIPT'
wait 8
expect-state Menu
expect-log GC: state Menu
quit
SCRIPT
"$bin" --headless --data-dir "$work/data" --script "$work/run.script" --log-level warning
got=$(cd "$work/data" && ls -A | sort | tr '\n' ' ')
want="KEZ_data.kez KEZ_data.kez.chk extraOptions.kez extraOptions.kez.chk prefs.kez prefs.kez.chk trophies.kez trophies.kez.chk videoOptions.kez videoOptions.kez.chk "
if [ "$got" != "$want" ]; then
  echo "first start created: $got"
  echo "expected:            $want"
  exit 1
fi
echo "first start: $got"
