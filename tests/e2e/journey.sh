#!/usr/bin/env bash
# A whole journey from an empty data folder, all by clicks: the language, the main menu, a new
# campaign with Soryal, her death in the sinkhole, the death question's no answer, the selection of
# who takes over (Ostrel), Ostrel's way up to the tower's top and one of her endings, the hand-over
# it offers (Hemvar) and Hemvar's way through one of his endings to the final node. Screenshots of
# the main menu, the selection, the difficulty panel, nodes, the hand-over selection and the final
# node are kept in the build folder (third argument) in e2e-screenshots/journey, to be looked at.
# FATEBOOK_E2E_PACKS=DIR (built story packs, tools/packs) installs them first, for screenshots with
# the story's pictures; without it the nodes show their missing pictures as black.
set -euo pipefail
bin=$1
src=$2
build=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/shots
[ -n "$build" ] && out=$build/e2e-screenshots/journey
rm -rf "$out"
mkdir -p "$out"
if [ -n "${FATEBOOK_E2E_PACKS:-}" ]; then
  python3 "$src/tools/packs/install_packs.py" "$FATEBOOK_E2E_PACKS" "$work/data" > /dev/null
fi
sel=Canvas/ScreensContainer/Screen_2/SelectionMenu
menu=Canvas/MenuContainer
panel=Canvas/NodeContainer/ChoicesPanel/PanelContainer
choicesBtn=Canvas/NodeContainer/NodeControlsPanel/ContainerPanel/ChoicesButton

# take FROM CHOICE TO [WAIT]: opens the choices panel, pages to the choice (shown one at a time) and
# takes it, then waits for the next node to be read: the fade to black, and before it the relevant
# choice's animation for a choice that has one (WAIT 6.5).
take() {
  echo "click $choicesBtn"
  for ((i = 0; i < $2; i++)); do echo "click $panel/NextBtn"; done
  echo "click $panel/ChoiceBtn_$(($2 + 1))/Icon/IconBtn"
  echo "wait ${4:-3}"
  echo "expect-log NodeFeeder: read node $3"
  echo "expect-state Node"
}

{
  cat <<SCRIPT
wait 2
expect-active $menu/LangPanel/ContainerPanel/EngButton
click $menu/LangPanel/ContainerPanel/EngButton
click $menu/LangPanel/ContainerPanel/ExitButton
wait 3.5
expect-state Menu
screenshot $out/1_main_menu.png
click $menu/MainMenu/Buttons/ButtonCampaing
wait 3
expect-state CampaignSelection
click $sel/Arrows/Left
expect-text $sel/BriefPanel/Name SORYAL
wait 0.4
screenshot $out/2_selection.png
click $sel/DiffPanelContainer/DiffPanel/InfoSoldier
expect-text $sel/DiffOverPanel/Block/SlotsValue 3
screenshot $out/3_difficulty.png
click $sel/DiffPanelContainer/DiffPanel/InfoSoldier
click $sel/DiffPanelContainer/DiffPanel/DiffSoldier
click $sel/Controls/Confirm
expect-active $menu/CampaignConfirmPanel/Panel/NameField
click $menu/CampaignConfirmPanel/Panel/ConfirmButton
wait 3
expect-log NodeFeeder: read node n0098
expect-state Node
# The node fades in from black (its book stays closed until its control is pressed): the shot is
# taken once the picture is on screen.
wait 2.5
screenshot $out/4_node_n0098.png
SCRIPT
  take n0098 0 n0100
  take n0100 1 n0104
  cat <<SCRIPT
# The node fades in from black (its book stays closed until its control is pressed): the shot is
# taken once the picture is on screen.
wait 2.5
screenshot $out/5_node_n0104_death.png
click $choicesBtn
click $panel/ChoiceDeadBtn/Icon/IconBtn
frames 2
expect-state NodeQuestion
click $menu/NodeQuestionPanel/NoBtn
# The fade to black, then the selection's own fade in; the arrows answer once it is open.
wait 4
expect-state CampaignSelection
expect-text $sel/BriefPanel/Name FERRIK
click $sel/Arrows/Left
expect-text $sel/BriefPanel/Name SORYAL
click $sel/Arrows/Left
expect-text $sel/BriefPanel/Name OSTREL
wait 0.4
screenshot $out/6_dead_selection.png
click $sel/Controls/Confirm
wait 3
expect-log NodeFeeder: read node n0099
expect-state Node
# The node fades in from black (its book stays closed until its control is pressed): the shot is
# taken once the picture is on screen.
wait 2.5
screenshot $out/7_node_n0099.png
SCRIPT
  take n0099 1 n0061
  take n0061 1 n0066
  take n0066 0 n0073
  take n0073 1 n0075 6.5
  take n0075 0 n0076
  take n0076 0 n0077
  take n0077 0 n0078 6.5
  # Ostrel's ending is not the story's end: with lives left and one hand-over so far, another
  # character may carry the story on from where it stood (Hemvar, the last of those offered).
  cat <<SCRIPT
click $choicesBtn
click $panel/ChoiceBtn_1/Icon/IconBtn
wait 7.5
expect-state CampaignSelection
expect-text $sel/BriefPanel/Name HEMVAR
screenshot $out/8_final_selection.png
click $sel/Controls/Confirm
wait 3
expect-log NodeFeeder: read node n0153
expect-state Node
SCRIPT
  take n0153 0 n0154
  take n0154 0 n0155 6.5
  take n0155 0 final 3.5
  cat <<SCRIPT
screenshot $out/9_final.png
quit
SCRIPT
} > "$work/run.script"
"$bin" --headless --data-dir "$work/data" --script "$work/run.script" --log-level error
for f in 1_main_menu 2_selection 3_difficulty 4_node_n0098 5_node_n0104_death 6_dead_selection \
  7_node_n0099 8_final_selection 9_final; do
  [ "$(stat -c %s "$out/$f.png" 2>/dev/null || echo 0)" -gt 2000 ] || { echo "screenshot $f missing or empty"; exit 1; }
done
echo "journey: ok"
