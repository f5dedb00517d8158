#!/usr/bin/env bash
# --warp creates a campaign through the normal creation and enters the node after its fade; a node
# that does not exist ends on the thank-you screen and a tap there returns to the menu.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/ok.script" <<'SCRIPT'
wait 4
expect-log --warp: campaign "warp n0001" with FERRIK created; entering n0001
expect-log NodeFeeder: read node n0001
expect-state Node
quit
SCRIPT
"$bin" --headless --data-dir "$work/a" --script "$work/ok.script" --log-level error \
  --warp n0001 --character ferrik --difficulty hard
[ -s "$work/a/0.kez" ] || { echo "the warp campaign's file was not written"; exit 1; }
cat > "$work/missing.script" <<'SCRIPT'
wait 4
expect-log XML MANCANTE : n7777
expect-state ClearingData
expect-active Canvas/ScreensContainer/Screen_1/BackgroundThx
click Canvas/ScreensContainer/Screen_1/BackgroundThx
expect-state Menu
quit
SCRIPT
"$bin" --headless --data-dir "$work/b" --script "$work/missing.script" --log-level off \
  --warp n7777 --character SORYAL
# A failed expectation is reported with its line and status 1.
printf 'wait 1\nexpect-state Node\nquit\n' > "$work/fail.script"
if "$bin" --headless --data-dir "$work/c" --script "$work/fail.script" --log-level off 2> "$work/err"; then
  echo "a failed expectation did not fail the run"; exit 1
fi
grep -q 'fail.script:2: failed: expect-state Node' "$work/err" || { cat "$work/err"; exit 1; }
# Bad command lines get a clear message and no run.
if "$bin" --warp n0001 2> "$work/err2"; then echo "--warp without --character was accepted"; exit 1; fi
grep -q -- '--character' "$work/err2" || { cat "$work/err2"; exit 1; }
echo "warp: ok"
