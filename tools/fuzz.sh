#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang (build folder build-fuzz), replays their
# regression inputs, then fuzzes each harness for a fixed time, a few at a time:
#   tools/fuzz.sh [--seconds N] [--jobs J] [--fresh] [--build DIR] [HARNESS...]
# Defaults: 300 seconds per harness, 2 at a time, every harness. --build DIR uses a clang build
# folder already configured with FATEBOOK_FUZZ (the test command's sanitizer build, which is both)
# instead of making build-fuzz. The test command runs it with
# --seconds 12 --fresh. Each harness keeps its growing corpus in build-fuzz/corpus/<name> (seeded
# from the project's own files and fuzz/seeds/); --fresh starts from the seeds alone, in a corpus
# thrown away afterwards, so that a short run spends its time fuzzing rather than re-reading what
# earlier runs found. Crashes land in build-fuzz/artifacts/<name>/; the figures of the run
# (executions, coverage, time) are printed at the end and kept in build-fuzz/fuzz-report.txt.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=300
jobs=2
fresh=0
out="$top/build-fuzz"
configure=1
harnesses=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --fresh) fresh=1; shift ;;
    --build) out=$(cd "$2" && pwd); configure=0; shift 2 ;;
    -h|--help) sed -n 2,14p "$0"; exit 0 ;;
    *) harnesses+=("$1"); shift ;;
  esac
done
all=(node_reader strings_reader trap_reader save_records template particle_effect resource_archive zip_archive
  pack_files)
[ ${#harnesses[@]} -gt 0 ] || harnesses=("${all[@]}")

echo "== fuzz build (clang, ASan + UBSan + libFuzzer) in $out"
if [ "$configure" = 1 ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFATEBOOK_FUZZ=ON \
    -DFATEBOOK_BENCH=OFF >/dev/null
elif ! grep -q '^FATEBOOK_FUZZ:BOOL=ON' "$out/CMakeCache.txt" 2>/dev/null; then
  echo "$out is not a build configured with FATEBOOK_FUZZ=ON"; exit 2
fi
cmake --build "$out" -j "${FATEBOOK_JOBS:-$jobs}" --target $(printf 'fuzz_%s ' "${harnesses[@]}") >"$out/build.log" 2>&1 ||
  { tail -40 "$out/build.log"; exit 1; }

# Where each harness's seeds come from: the project's own files of that kind.
seeds_of() {
  case "$1" in
    node_reader) echo "$top/resources/Nodes $top/tests/fixtures/nodes $top/tests/fixtures/lint" ;;
    strings_reader) echo "$top/resources/LangXML.xml $top/tests/fixtures/lang" ;;
    trap_reader) echo "$top/resources/TrapNodeSolutions $top/tests/fixtures/traps" ;;
    save_records) echo "$top/tests/fixtures/playerdata $top/fuzz/seeds/save_records" ;;
    template) echo "$top/resources/templates" ;;
    particle_effect) echo "$top/resources/Particles" ;;
    resource_archive) echo "$top/fuzz/seeds/resource_archive" ;;
    zip_archive) echo "$out/seeds-made/zip $top/fuzz/seeds/resource_archive" ;;
    pack_files) echo "$top/resources/PacksCatalogue.json $top/resources/PacksConfig.json $top/tools/packs/versions.json $top/fuzz/seeds/pack_files" ;;
  esac
}
dict_of() {
  case "$1" in
    node_reader|strings_reader) echo "$top/fuzz/dict/xml.dict" ;;
    resource_archive|zip_archive) echo "$top/fuzz/dict/zip.dict" ;;
    *) echo "$top/fuzz/dict/json.dict" ;;
  esac
}
# libFuzzer reads folders only (not recursively): gather each harness's seed files into one.
gather() {
  local name=$1 dir="$out/seeds/$1"
  rm -rf "$dir" && mkdir -p "$dir"
  local ext='*'
  case "$name" in
    node_reader|strings_reader) ext='*.xml' ;;
    resource_archive|zip_archive) ext='*.zip' ;;
    *) ext='*.json' ;;
  esac
  for src in $(seeds_of "$name"); do
    [ -e "$src" ] || continue
    find "$src" -type f -name "$ext" -size -64k | while read -r f; do
      cp "$f" "$dir/$(echo "$f" | md5sum | cut -c1-12)-$(basename "$f")"
    done
  done
  echo "$dir"
}

# The zip tests' own archives, good and hostile, seed the zip fuzzer.
python3 "$top/tests/fixtures/zip/make_archives.py" "$out/seeds-made/zip" >/dev/null

# The harnesses write their inputs to files (the readers open paths): a scratch folder of this run,
# emptied at the end, so that no run leaves archives behind in the system's temporary folder.
export TMPDIR="$out/tmp"
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
trap 'rm -rf "$out/tmp"' EXIT

limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=65536)
echo "== regression inputs"
for name in "${harnesses[@]}"; do
  "$out/fuzz/fuzz_$name" -runs=0 "${limits[@]}" "$top/fuzz/regressions/$name" >"$out/replay-$name.log" 2>&1 || {
    echo "fuzz_$name fails on its regression inputs:"; tail -30 "$out/replay-$name.log"; exit 1; }
  echo "fuzz_$name: $(ls "$top/fuzz/regressions/$name" | wc -l) inputs pass"
done

echo "== fuzzing ${#harnesses[@]} harness(es), $seconds s each, $jobs at a time"
run_one() {
  local name=$1 seconds=$2
  local corpus="$out/corpus/$name" artifacts="$out/artifacts/$name/"
  if [ "$fresh" = 1 ]; then
    corpus="$out/corpus-fresh/$name"
    rm -rf "$corpus"
  fi
  mkdir -p "$corpus" "$artifacts"
  local seeds
  seeds=$(gather "$name")
  local start=$SECONDS rc=0
  "$out/fuzz/fuzz_$name" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -dict="$(dict_of "$name")" -artifact_prefix="$artifacts" "$corpus" "$seeds" "$top/fuzz/regressions/$name" \
    >"$out/fuzz-$name.log" 2>&1 || rc=$?
  local execs cov ft
  execs=$( (grep -o 'stat::number_of_executed_units: [0-9]*' "$out/fuzz-$name.log" || true) | awk '{print $2}' | tail -1)
  [ -n "$execs" ] || execs=$( (grep -Eo '^#[0-9]+' "$out/fuzz-$name.log" || true) | tail -1 | tr -d '#')
  cov=$( (grep -Eo 'cov: [0-9]+' "$out/fuzz-$name.log" || true) | tail -1 | awk '{print $2}')
  ft=$( (grep -Eo 'ft: [0-9]+' "$out/fuzz-$name.log" || true) | tail -1 | awk '{print $2}')
  printf '%-18s %10s execs %7s edges %8s features %5ss  %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" \
    "$((SECONDS - start))" "$([ $rc -eq 0 ] && echo ok || echo "FOUND A FAULT (see $out/fuzz-$name.log)")"
  return $rc
}
: >"$out/fuzz-report.txt"
failed=0
running=0
pids=()
for name in "${harnesses[@]}"; do
  ( run_one "$name" "$seconds" >>"$out/fuzz-report.txt" ) &
  pids+=($!)
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
cat "$out/fuzz-report.txt"
[ $failed -eq 0 ] || { echo "== the fuzzers found a fault"; exit 1; }
echo "== fuzzing found nothing"
