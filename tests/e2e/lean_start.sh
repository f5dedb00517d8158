#!/usr/bin/env bash
# The title screen runs without the movie libraries: FFmpeg (and the hundred libraries it brings) is
# loaded when the first movie plays, not with the program.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
"$bin" --data-dir "$work/data" --window 640x360 --log-level error &
pid=$!
for _ in $(seq 50); do
  [ -s "$work/data/trophies.kez" ] && break
  sleep 0.1
done
sleep 0.5
[ -r "/proc/$pid/maps" ] || { echo "the game is not running"; exit 1; }
if grep -E 'lib(avcodec|avformat|swscale|swresample)\.so' "/proc/$pid/maps"; then
  echo "the movie libraries are loaded at the title screen"
  exit 1
fi
kill -TERM "$pid"
wait "$pid" || true
echo "lean start: no movie libraries before a movie"
