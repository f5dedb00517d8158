#!/usr/bin/env bash
# The search in the book of a played node, by its keys: Ctrl+F opens the panel, the typed word is
# searched with Enter (case-sensitive: "friends" but not the "Friends" that opens the text), F3
# highlights it, Escape closes the panel. Screenshots in the build folder (e2e_book_search/).
set -euo pipefail
bin=$1
build=$3
shots="$build/e2e_book_search"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$shots"
mkdir -p "$shots"
panel=Canvas/NodeContainer/Book/PanelContainer/SearchPanel

cat > "$work/search.script" <<SCRIPT
wait 4
expect-state Node
click Canvas/NodeContainer/NodeControlsPanel/ContainerPanel/BookButton
wait 1
key Ctrl+F
wait 1
expect-active $panel/SearchInputField
type friends
key Return
expect-text $panel/ResultsText 1
key F3
frames 2
expect-text $panel/ResultsText 1/1
expect-active Canvas/NodeContainer/Book/PanelContainer/BookSupportText/SearchEvidenceImgGo
screenshot $shots/search_found.png
key Escape
wait 1
screenshot $shots/search_closed.png
quit
SCRIPT
"$bin" --headless --data-dir "$work/d" --script "$work/search.script" --log-level error \
  --warp n0134 --character HEMVAR
test -s "$shots/search_found.png"
