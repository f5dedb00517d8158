#!/usr/bin/env bash
# The load panel in both languages: two campaigns made by warps, then the campaign list (and a
# campaign under the pointer), the rename panel with a refused name, the delete question, the slot
# list of a campaign, and the save list with its question from a node. The screenshots are kept
# under the build folder (third argument) in e2e-screenshots/load_panel, to be looked at.
set -euo pipefail
bin=$1
build=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/shots
[ -n "$build" ] && out=$build/e2e-screenshots/load_panel
mkdir -p "$out"
menu=Canvas/MenuContainer
load=$menu/LoadPanel
camp=$load/CampaignPanelContainer
data=$work/data
run() { "$bin" --headless --data-dir "$data" --log-level error "$@"; }

printf 'wait 3\nexpect-state Node\nquit\n' > "$work/warp.script"
run --warp n0001 --character FERRIK --difficulty Hard --script "$work/warp.script"
run --warp n0001 --character SORYAL --difficulty Hard --explorer --script "$work/warp.script"
[ -s "$data/1.kez" ] || { echo "the two warp campaigns were not written"; exit 1; }

for lang in eng ita; do
  if [ "$lang" = eng ]; then title=Campaigns; refusal="A campaign needs a name."; slots=Saves
  else title=Campagne; refusal="Una campagna deve avere un nome."; slots=Salvataggi; fi
  if [ "$lang" = eng ]; then pick=EngButton; else pick=ItaButton; fi
  erase=$(for i in $(seq 40); do echo "key Backspace"; done)
  cp -r "$data" "$work/data_$lang"
  cat > "$work/$lang.script" <<SCRIPT
wait 2
click $menu/LangPanel/ContainerPanel/$pick
click $menu/LangPanel/ContainerPanel/ExitButton
wait 3.5
expect-state Menu
click $menu/MainMenu/Buttons/ButtonLoad
wait 0.3
expect-text $camp/Title $title
screenshot $out/${lang}_1_campaigns.png
hover $camp/List/Content/CampaignButtonContainer
frames 1
screenshot $out/${lang}_1_campaign_hover.png
click $camp/List/Content/CampaignButtonContainer
click $camp/RenameBtn
click $load/CampServicePanel/RenameField
key End
$erase
click $load/CampServicePanel/ConfirmBtn
expect-text $load/CampServicePanel/Message $refusal
screenshot $out/${lang}_2_rename_refused.png
click $load/CampServicePanel/BackBtn
click $camp/List/Content/CampaignButtonContainer
click $camp/DeleteBtn
expect-active $load/CampServicePanel/DeleteText
screenshot $out/${lang}_3_delete_question.png
click $load/CampServicePanel/BackBtn
click $camp/List/Content/CampaignButtonContainer
click $camp/LoadBtn
expect-text $load/SlotsPanelContainer/Title $slots
screenshot $out/${lang}_4_slots_load.png
click $load/SlotsPanelContainer/QsHolder/SlotButtonContainer
click $load/SlotsPanelContainer/LoadSaveBtn
wait 3
expect-state Node
set-state NodeSave
wait 0.3
expect-active $load/SlotsPanelContainer/List
screenshot $out/${lang}_5_slots_save.png
click $load/SlotsPanelContainer/List/Content/SlotButtonContainerEmpty
click $load/SlotsPanelContainer/LoadSaveBtn
expect-active $load/SlotsConfirmPanel/Question
screenshot $out/${lang}_6_save_question.png
quit
SCRIPT
  "$bin" --headless --data-dir "$work/data_$lang" --log-level error --script "$work/$lang.script"
done
for lang in eng ita; do
  for f in 1_campaigns 1_campaign_hover 2_rename_refused 3_delete_question 4_slots_load 5_slots_save 6_save_question; do
    [ -s "$out/${lang}_$f.png" ] || { echo "no screenshot ${lang}_$f"; exit 1; }
  done
done
echo "load panel: ok"
