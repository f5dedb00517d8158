#!/usr/bin/env bash
# The installed game stands on its own: installed into a temporary prefix and then moved elsewhere
# (so that neither the prefix it was installed to nor the build and source trees are where it looks),
# it starts headless, takes its resources from its own share/fatebook and reaches the main screen.
set -euo pipefail
bin=$1 src=$2 build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/fatebook share/fatebook/resources/LangXML.xml share/fatebook/generated/fonts; do
  [ -e "$work/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
mv "$work/prefix" "$work/moved"
moved=$(cd "$work/moved" && pwd -P)
cat > "$work/run.script" <<SCRIPT
wait 8
expect-state Menu
expect-log Resources: $moved/share/fatebook/generated, $moved/share/fatebook/resources
screenshot $work/menu.png
quit
SCRIPT
# Where the system lets a user make a private mount namespace, the source and build trees are covered
# by empty folders for the run, as if they had been renamed away: a path into them compiled into the
# program then finds nothing. Elsewhere the log check below is what shows it.
hide=0
case "$work/" in "$src"/* | "$build"/*) ;; *) unshare -rm true 2>/dev/null && hide=1 ;; esac
run_game() {
  if [ "$hide" = 1 ]; then
    # sh -c's script gets the trees to cover first; the program then runs with its own arguments.
    unshare -rm sh -c 'b=$1 s=$2; shift 2; mount -t tmpfs none "$b" && mount -t tmpfs none "$s" || exit 97
      [ -z "$(ls -A "$s")" ] || exit 98; exec "$@"' sh "$build" "$src" "$@"
  else
    "$@"
  fi
}
run_game "$moved/bin/fatebook" --headless --data-dir "$work/data" --script "$work/run.script" --log-level info \
  > "$work/log.txt" 2>&1 || { echo "exit $?"; cat "$work/log.txt"; exit 1; }
# Nothing was read from the trees it was built from.
if grep -F -e "$src/resources" -e "$build/resources" "$work/log.txt"; then
  echo "the installed game used the build or source tree"; exit 1
fi
[ -s "$work/menu.png" ] || { echo "no screenshot"; exit 1; }
echo "installed copy reached the main screen from $moved$([ "$hide" = 1 ] && echo " with the source and build trees hidden")"
