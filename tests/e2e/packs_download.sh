#!/usr/bin/env bash
# A first start against the real local HTTPS pack server: after the language, the updating panel
# checks the packs, the confirm panel gives the estimate, the progress panel shows the download, and
# the panel closes into the main menu with every pack of the language installed. Screenshots of the
# three panels go to the build folder (third argument) under e2e-screenshots/packs_download.
set -euo pipefail
bin=$1
src=$2
build=${3:-}
work=$(mktemp -d)
server=""
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
out=$work/shots
[ -n "$build" ] && out=$build/e2e-screenshots/packs_download
mkdir -p "$out"
python3 "$src/tests/fixtures/packserver/make_packs.py" "$work/packs"
python3 "$src/tools/packserver/packserver.py" --packs "$work/packs" --state "$work/state" --port-file "$work/port" \
  >/dev/null 2>&1 &
server=$!
for _ in $(seq 300); do [ -s "$work/port" ] && break; sleep 0.05; done
[ -s "$work/port" ] || { echo "the pack server did not start"; exit 1; }
menu=Canvas/MenuContainer
cat > "$work/run.script" <<SCRIPT
wait 2
click $menu/LangPanel/ContainerPanel/EngButton
click $menu/LangPanel/ContainerPanel/ExitButton
frames 20
expect-active $menu/UpdatingPanel
screenshot $out/1_updating.png
wait-active $menu/PacksPanel/DowloadConfirmPanel/BtnYesUpdate
expect-log 96 archive(s) to download
frames 2
screenshot $out/2_confirm.png
click $menu/PacksPanel/DowloadConfirmPanel/BtnYesUpdate
frames 3
expect-active $menu/PacksPanel/DowloadProgressPanel
screenshot $out/3_progress.png
wait-log Packs: download complete
frames 2
screenshot $out/4_complete.png
click $menu/UpdatingPanel/Card/ExitBtn
wait 1
expect-state Menu
quit
SCRIPT
"$bin" --headless --data-dir "$work/data" --packs-server "https://127.0.0.1:$(cat "$work/port")/" \
  --packs-ca "$work/state/ca.pem" --script "$work/run.script" --log-level error
for f in 1_updating 2_confirm 3_progress 4_complete; do
  [ -s "$out/$f.png" ] || { echo "no screenshot $f"; exit 1; }
done
n=$(ls "$work/data/AssetBundles/"*Version.kez | wc -l)
[ "$n" -eq 26 ] || { echo "expected the 26 packs of English, found $n version files"; exit 1; }
[ ! -e "$work/data/TmpFileObb" ] || { echo "the temporary archive was left behind"; exit 1; }
echo "packs download: ok ($n packs)"
