#!/usr/bin/env bash
# Fresh Debian 12 machine to every test passed: packages, the formatting, the normal build and its tests, the story
# linter on the demo story, a short run of every fuzzer, the sanitizer build of the tests, then the
# ThreadSanitizer build of the audio tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${FATEBOOK_JOBS:-$(nproc)}
export FATEBOOK_JOBS=$jobs
"$top/tools/setup-deps.sh"

echo "== formatting (clang-format 14, .clang-format)"
"$top/tools/check-format.sh"
echo "== build"
"$top/tools/build.sh" "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== tests"
(cd "$top/build" && ctest --output-on-failure -j "$jobs")
echo "== story linter on the demo story"
python3 "$top/tools/packs/build_packs.py" --catalogue "$top/build/story-catalogue.json"
"$top/build/tools/lint/fatebook-lint" --catalogue "$top/build/story-catalogue.json" --builtin "$top/build/resources" \
  --dot "$top/build/story-graph.dot" "$top/resources"
echo "== fuzzers: regression inputs, then each harness 12 s from its seeds, two at a time"
"$top/tools/fuzz.sh" --seconds 12 --jobs 2 --fresh
echo "== sanitizer build (ASan + UBSan)"
"$top/tools/build.sh" "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DFATEBOOK_SANITIZE=ON -DFATEBOOK_BENCH=OFF \
  -DFATEBOOK_SHARED_LIBS=ON
# The autoplayer's whole-demo run is a coverage run on a time budget: the plain build covers it.
(cd "$top/build-asan" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$top/tools/lsan.supp" \
  ctest --output-on-failure -j "$jobs" -E autoplay_demo)
echo "== ThreadSanitizer build of the audio tests (the hand-over to the audio thread)"
cmake -S "$top" -B "$top/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFATEBOOK_TSAN=ON -DFATEBOOK_BENCH=OFF >/dev/null
cmake --build "$top/build-tsan" -j "$jobs" --target unit_audio
(cd "$top/build-tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --output-on-failure -j "$jobs" -L unit_audio)
echo "== all tests passed"
