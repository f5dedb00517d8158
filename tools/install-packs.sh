#!/usr/bin/env bash
# Builds the story packs into BUILD_DIR/story-packs (only what changed since the last build) and
# installs them into the game's persistent data folder, as the game's own download would:
#   tools/install-packs.sh BUILD_DIR
# The data folder is $FATEBOOK_DATA_DIR, or ${XDG_DATA_HOME:-$HOME/.local/share}/fatebook.
# FATEBOOK_PACK_JOBS sets how many assets are made at the same time (default: the machine's cores).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
out="$1/story-packs"
data=${FATEBOOK_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/fatebook}
jobs=${FATEBOOK_PACK_JOBS:-$(nproc)}
echo "== story packs: building into $out"
python3 "$top/tools/packs/build_packs.py" --out "$out" -j "$jobs"
echo "== story packs: installing into $data"
python3 "$top/tools/packs/install_packs.py" "$out" "$data"
