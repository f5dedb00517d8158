#!/usr/bin/env bash
# The menu panels in both languages: options, audio, video (with its confirmation), language (the
# later layout, then the no-connection message), trophies, help (first and last page) and credits.
# The screenshots are kept under the build folder (third argument) in e2e-screenshots/settings_panels,
# named <language>_<n>_<panel>.png, to be looked at.
set -euo pipefail
bin=$1
build=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/shots
[ -n "$build" ] && out=$build/e2e-screenshots/settings_panels
mkdir -p "$out"
menu=Canvas/MenuContainer
shots="1_options 2_audio 3_video_confirm 4_video 5_language 6_trophies 7_help 8_help_last 9_credits"
for lang in eng ita; do
  if [ "$lang" = eng ]; then btn=EngButton; title="Options"; else btn=ItaButton; title="Opzioni"; fi
  data=$work/data_$lang
  cat > "$work/$lang.script" <<SCRIPT
wait 2
click $menu/LangPanel/ContainerPanel/$btn
click $menu/LangPanel/ContainerPanel/ExitButton
wait 3.5
expect-state Menu
click $menu/MainMenu/Buttons/ButtonOptions
wait 0.3
expect-text $menu/OptionMenu/Panel/Title $title
screenshot $out/${lang}_1_options.png
click $menu/OptionMenu/Buttons/AudioButton
wait 0.3
screenshot $out/${lang}_2_audio.png
click $menu/AudioPanel/MainAudioPanel/BackButton
click $menu/OptionMenu/Buttons/VideoButton
wait 0.3
screenshot $out/${lang}_4_video.png
click $menu/VideoSettingPanel/MainVideoPanel/EfxRow/Left
click $menu/VideoSettingPanel/MainVideoPanel/BackButton
wait 0.2
expect-active $menu/VideoSettingPanel/ConfirmVideoPanel/YesButton
screenshot $out/${lang}_3_video_confirm.png
click $menu/VideoSettingPanel/ConfirmVideoPanel/NoButton
click $menu/OptionMenu/Buttons/LangButton
wait 0.3
screenshot $out/${lang}_5_language.png
click $menu/LangPanel/ContainerPanel/ExitButton
click $menu/OptionMenu/BackButton
wait 0.3
click $menu/MainMenu/Buttons/ButtonThophies
wait 0.8
expect-active $menu/TrophiesPanel/Sections/Ostrel
screenshot $out/${lang}_6_trophies.png
click $menu/TrophiesPanel/BackButton
wait 0.3
click $menu/MainMenu/Buttons/ButtonGameHelp
wait 0.3
screenshot $out/${lang}_7_help.png
click $menu/HelpPanel/RightArrow
click $menu/HelpPanel/RightArrow
click $menu/HelpPanel/RightArrow
click $menu/HelpPanel/RightArrow
click $menu/HelpPanel/RightArrow
wait 0.2
screenshot $out/${lang}_8_help_last.png
click $menu/HelpPanel/BackButton
wait 0.3
click $menu/MainMenu/Buttons/ButtonOptions
click $menu/OptionMenu/Buttons/CreditsButton
wait 3
screenshot $out/${lang}_9_credits.png
quit
SCRIPT
  "$bin" --headless --data-dir "$data" --script "$work/$lang.script" --log-level error
  for f in $shots; do
    [ -s "$out/${lang}_$f.png" ] || { echo "no screenshot ${lang}_$f"; exit 1; }
  done
done
echo "settings panels: ok"
