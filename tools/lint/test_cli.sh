#!/usr/bin/env bash
# End-to-end checks of the fatebook-lint binary: test_cli.sh LINT_BINARY FIXTURES_DIR
set -u
lint=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The clean story passes without a finding, and the DOT file holds the graph.
out=$("$lint" --catalogue "$fixtures/base/catalogue.json" --dot "$work/story.dot" "$fixtures/base" 2>"$work/err")
status=$?
[ "$status" -eq 0 ] || fail "clean story: exit $status"
[ -z "$out" ] || fail "clean story printed: $out"
grep -q '^fatebook-lint: 0 error(s), 0 warning(s)$' "$work/err" || fail "clean story summary: $(cat "$work/err")"
head -1 "$work/story.dot" | grep -qx 'digraph story {' || fail "dot file does not start the graph"
grep -qF '"n0001" -> "n0002" [label="c0"];' "$work/story.dot" || fail "dot file lacks the choice edge"
grep -qF '"n0004" -> "n0099" [label="OSTREL", style=dashed];' "$work/story.dot" || fail "dot file lacks the dead-list edge"
grep -qF '"n0004" -> "n0001" [label="trap", style=dotted];' "$work/story.dot" || fail "dot file lacks the trap edge"

# Without a catalogue the asset check is skipped with one warning, which does not fail the run.
out=$("$lint" "$fixtures/base" 2>/dev/null)
status=$?
[ "$status" -eq 0 ] || fail "no catalogue: exit $status"
[ "$out" = "Nodes:0: warning: no catalogue given (--catalogue): story-pack assets are not checked" ] ||
  fail "no catalogue printed: $out"

# A broken node file is an error with its file and line, and the exit status says so.
cp -r "$fixtures/base" "$work/broken"
printf '<nodefile>\n  <node name="n0002">\n  </nod>\n</nodefile>\n' > "$work/broken/Nodes/n0002.xml"
out=$("$lint" --catalogue "$fixtures/base/catalogue.json" "$work/broken" 2>/dev/null)
status=$?
[ "$status" -eq 1 ] || fail "broken node: exit $status"
echo "$out" | grep -q '^Nodes/n0002.xml:3: error: not well-formed XML' || fail "broken node printed: $out"

# Usage problems are neither a pass nor a lint failure.
"$lint" >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "no arguments: exit $status"
"$lint" "$work/does-not-exist" >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "missing folder: exit $status"

[ "$failures" -eq 0 ] && echo "lint_cli: all passed"
exit "$failures"
