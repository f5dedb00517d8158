#!/usr/bin/env bash
# Fresh Debian 12 machine to a running game: packages, build, story packs, then the game in a window.
# The packs are built here and served by the local HTTPS pack server (127.0.0.1 only), and the game
# fetches them itself, as a player's copy fetches them from the story's server; the base pack arrives
# as the expansion file. Without a display it starts one with Xvfb. Extra arguments go to the game.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup-deps.sh"
"$top/tools/build.sh" "$top/build" -DCMAKE_BUILD_TYPE=Release
packs="$top/build/story-packs"
echo "== story packs: building into $packs"
python3 "$top/tools/packs/build_packs.py" --out "$packs" -j "${FATEBOOK_PACK_JOBS:-$(nproc)}"

data=${FATEBOOK_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/fatebook}
mkdir -p "$data/obb"
cp -u "$packs"/expansion/patch.*.obb "$data/obb/"

state="$top/build/packserver"
mkdir -p "$state"
rm -f "$state/port"
python3 "$top/tools/packserver/packserver.py" --packs "$packs" --state "$state" --port-file "$state/port" &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$state/port" ] && break; sleep 0.1; done
[ -s "$state/port" ] || { echo "the pack server did not start" >&2; exit 1; }
game=("$top/build/fatebook" --data-dir "$data" --packs-server "https://127.0.0.1:$(cat "$state/port")/"
      --packs-ca "$state/ca.pem" "$@")
status=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "${game[@]}" || status=$?
else
  "${game[@]}" || status=$?
fi
exit $status
