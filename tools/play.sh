#!/usr/bin/env bash
# Fresh Debian 12 machine to a running game: packages, build, story packs, then the game in a window.
# Without a display it starts one with Xvfb. Extra arguments go to the game.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup-deps.sh"
"$top/tools/build.sh" "$top/build" -DCMAKE_BUILD_TYPE=Release
if [ -x "$top/tools/install-packs.sh" ]; then
  "$top/tools/install-packs.sh" "$top/build"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$top/build/fatebook" "$@"
fi
exec "$top/build/fatebook" "$@"
