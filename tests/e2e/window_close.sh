#!/usr/bin/env bash
# A windowed run ends cleanly, with status 0, when its window is closed (the system's request to
# quit arrives as the same event) and leaves the player's files whole.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" --data-dir "$work/data" --window 640x360 --log-level error &
pid=$!
for _ in $(seq 50); do
  [ -s "$work/data/trophies.kez" ] && break
  sleep 0.1
done
sleep 0.5
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "the game ended with status $status"; exit 1; }
ls "$work/data" | grep -q '\.tmp' && { echo "a temporary file was left behind"; exit 1; }
echo "window close: clean"
