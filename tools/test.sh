#!/usr/bin/env bash
# Fresh Debian 12 machine to every test passed: packages, the formatting, the normal build and its tests, the story
# linter on the demo story, the sanitizer build of the tests (clang, which also makes the fuzzers) and a
# short run of every fuzzer, then the ThreadSanitizer build of the audio tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${FATEBOOK_JOBS:-$(nproc)}
export FATEBOOK_JOBS=$jobs
"$top/tools/setup-deps.sh"
# Each step's start, with the time since the command began, so that a slow run shows where it went.
stage() { echo "== $1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }

stage "formatting (clang-format 14, .clang-format)"
"$top/tools/check-format.sh"
stage "build"
# The engine and the game as shared libraries: one copy for the forty test programs, tools and
# benchmarks rather than one each, which keeps the build small on a small disk.
"$top/tools/build.sh" "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFATEBOOK_SHARED_LIBS=ON
stage "tests"
(cd "$top/build" && ctest --output-on-failure -j "$jobs")
stage "story linter on the demo story"
python3 "$top/tools/packs/build_packs.py" --catalogue "$top/build/story-catalogue.json"
"$top/build/tools/lint/fatebook-lint" --catalogue "$top/build/story-catalogue.json" --builtin "$top/build/resources" \
  --dot "$top/build/story-graph.dot" "$top/resources"
# One clang build serves the sanitizers and the fuzzers: the tests run under ASan and UBSan, and the
# same objects, instrumented for coverage, make the libFuzzer harnesses.
stage "sanitizer and fuzzer build (clang: ASan + UBSan, libFuzzer)"
"$top/tools/build.sh" "$top/build-asan" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DFATEBOOK_SANITIZE=ON -DFATEBOOK_FUZZ=ON -DFATEBOOK_BENCH=OFF -DFATEBOOK_SHARED_LIBS=ON
stage "tests under ASan + UBSan"
# The autoplayer's whole-demo run is a coverage run on a time budget: the plain build covers it.
(cd "$top/build-asan" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$top/tools/lsan.supp" \
  ctest --output-on-failure -j "$jobs" -E autoplay_demo)
stage "fuzzers: regression inputs, then each harness 12 s from its seeds, two at a time"
"$top/tools/fuzz.sh" --build "$top/build-asan" --seconds 12 --jobs 2 --fresh
stage "ThreadSanitizer build of the audio and device tests (the hand-over to the audio thread, the log)"
cmake -S "$top" -B "$top/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFATEBOOK_TSAN=ON -DFATEBOOK_BENCH=OFF >/dev/null
cmake --build "$top/build-tsan" -j "$jobs" --target unit_audio unit_device
(cd "$top/build-tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --output-on-failure -j "$jobs" -L "unit_audio|unit_device")
stage "all tests passed"
