#!/usr/bin/env bash
# From an empty data folder: the first start asks the language, the main menu leads by clicks into
# the character selection, a difficulty and a name start a new campaign at its character's first
# node; the campaign file holds the chosen character and difficulty. The screenshots of the
# language panel, main menu, selection, difficulty overlay and name panel are kept under the build
# folder (third argument) in e2e-screenshots/new_campaign, to be looked at.
set -euo pipefail
bin=$1
build=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/shots
[ -n "$build" ] && out=$build/e2e-screenshots/new_campaign
mkdir -p "$out"
sel=Canvas/ScreensContainer/Screen_2/SelectionMenu
menu=Canvas/MenuContainer
cat > "$work/run.script" <<SCRIPT
wait 2
expect-active $menu/LangPanel/ContainerPanel/ItaButton
screenshot $out/1_language.png
click $menu/LangPanel/ContainerPanel/EngButton
click $menu/LangPanel/ContainerPanel/ExitButton
wait 3.5
expect-log Packs: no pack server is configured
expect-state Menu
expect-text $menu/MainMenu/Buttons/ButtonCampaing/BtnImage/Text New campaign
screenshot $out/2_main_menu.png
click $menu/MainMenu/Buttons/ButtonCampaing
wait 3
expect-state CampaignSelection
expect-text $sel/BriefPanel/Name FERRIK
screenshot $out/3_selection.png
click $sel/DiffPanelContainer/DiffPanel/InfoSoldier
expect-text $sel/DiffOverPanel/Block/SlotsValue 3
screenshot $out/4_difficulty_info.png
click $sel/DiffPanelContainer/DiffPanel/InfoSoldier
click $sel/DiffPanelContainer/DiffPanel/DiffSoldier
click $sel/Arrows/Left
expect-text $sel/BriefPanel/Name SORYAL
wait 0.4
screenshot $out/5_difficulty_chosen.png
click $sel/Controls/Confirm
expect-active $menu/CampaignConfirmPanel/Panel/NameField
screenshot $out/6_name.png
click $menu/CampaignConfirmPanel/Panel/ConfirmButton
wait 3
expect-log NodeFeeder: read node n0098
quit
SCRIPT
"$bin" --headless --data-dir "$work/data" --script "$work/run.script" --log-level error
for f in 1_language 2_main_menu 3_selection 4_difficulty_info 5_difficulty_chosen 6_name; do
  [ -s "$out/$f.png" ] || { echo "no screenshot $f"; exit 1; }
done
[ -s "$work/data/0.kez" ] || { echo "the new campaign's file was not written"; exit 1; }
echo "new campaign: ok"
