#!/usr/bin/env bash
# Plays the demo story through the real controls, headless: Soryal's way into the sinkhole trap,
# the death question and the trap's solution; Hemvar's circular crossroads, left and come back to.
# Screenshots of every node are kept in the build folder (e2e_play_demo/) for a look.
set -euo pipefail
bin=$1
build=$3
shots="$build/e2e_play_demo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$shots"
mkdir -p "$shots"
# FATEBOOK_E2E_PACKS=DIR (built story packs, tools/packs) installs them first, for screenshots with
# the story's pictures; without it the nodes show their missing pictures as black.
for d in a b; do
  if [ -n "${FATEBOOK_E2E_PACKS:-}" ]; then
    python3 "$2/tools/packs/install_packs.py" "$FATEBOOK_E2E_PACKS" "$work/$d" > /dev/null
  fi
done
panel=Canvas/NodeContainer/ChoicesPanel/PanelContainer
choicesBtn=Canvas/NodeContainer/NodeControlsPanel/ContainerPanel/ChoicesButton

cat > "$work/soryal.script" <<SCRIPT
wait 4
expect-log NodeFeeder: read node n0098
expect-state Node
screenshot $shots/01_n0098.png
click $choicesBtn
click $panel/ChoiceBtn_1/Icon/IconBtn
wait 3
expect-log NodeFeeder: read node n0100
screenshot $shots/02_n0100.png
click $choicesBtn
click $panel/NextBtn
click $panel/ChoiceBtn_2/Icon/IconBtn
wait 3
expect-log NodeFeeder: read node n0104
screenshot $shots/03_n0104_death.png
click $choicesBtn
click $panel/ChoiceDeadBtn/Icon/IconBtn
frames 2
expect-state NodeQuestion
expect-active Canvas/MenuContainer/NodeQuestionPanel/NoBtn
screenshot $shots/04_n0104_question.png
click Canvas/MenuContainer/NodeQuestionPanel/YesBtn
wait 3
expect-log NodeFeeder: read node n0106
screenshot $shots/05_n0106_trap_solution.png
key Return
click $panel/ChoiceBtn_1/Icon/IconBtn
wait 3
expect-log NodeFeeder: read node n0108
screenshot $shots/06_n0108.png
click $choicesBtn
key Left
key Return
wait 3
expect-log NodeFeeder: read node n0109
expect-state Node
screenshot $shots/07_n0109.png
quit
SCRIPT
"$bin" --headless --data-dir "$work/a" --script "$work/soryal.script" --log-level error \
  --warp n0098 --character SORYAL

cat > "$work/hemvar.script" <<SCRIPT
wait 4
expect-log NodeFeeder: read node n0134
expect-log Choices: node n0134 offers 0 1 2 4 5
screenshot $shots/08_n0134_circular.png
click $choicesBtn
click $panel/ChoiceBtn_1/Icon/IconBtn
wait 3
expect-log NodeFeeder: read node n0135
screenshot $shots/09_n0135.png
click $choicesBtn
click $panel/NextBtn
click $panel/ChoiceBtn_2/Icon/IconBtn
wait 3
expect-state Node
# Circular: the way taken is not offered again, and the way it unlocked is.
expect-log Choices: node n0134 offers 1 2 3 4 5
click $choicesBtn
screenshot $shots/10_n0134_again_choices.png
click $panel/BackBtn
key Escape
expect-state NodeOption
expect-active Canvas/MenuContainer/NodeOptionPanel
screenshot $shots/11_option_panel.png
click Canvas/MenuContainer/NodeOptionPanel/BackBtn
expect-state Node
quit
SCRIPT
"$bin" --headless --data-dir "$work/b" --script "$work/hemvar.script" --log-level error \
  --warp n0134 --character HEMVAR

for f in "$shots"/*.png; do
  [ "$(stat -c %s "$f")" -gt 2000 ] || { echo "screenshot $f looks empty"; exit 1; }
done
[ "$(ls "$shots" | wc -l)" -eq 11 ] || { echo "missing screenshots"; ls "$shots"; exit 1; }
echo "play_demo: ok"
