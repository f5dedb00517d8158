#!/usr/bin/env bash
# The loading screen of a headless run's first frame is a real picture, not a blank frame.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/run.script" <<SCRIPT
frames 1
screenshot $work/loading.png
quit
SCRIPT
"$bin" --headless --window 960x540 --data-dir "$work/data" --script "$work/run.script" --log-level warning
[ -s "$work/loading.png" ] || { echo "no screenshot written"; exit 1; }
size=$(identify -format '%wx%h' "$work/loading.png")
[ "$size" = "960x540" ] || { echo "screenshot is $size, not 960x540"; exit 1; }
# A blank frame has no spread of values at all.
spread=$(convert "$work/loading.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || { echo "screenshot looks blank (spread $spread)"; exit 1; }
echo "loading screen: $size, spread $spread"
