#!/usr/bin/env bash
# Sets up everything and runs all tests: the normal build, then the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, valgrind over the test listings and one
# test program of the normal build (uninitialised reads, which the sanitizers do not see),
# then each fuzz target for a few seconds (scripts/fuzz.sh). Usage: scripts/test.sh [--quick]
#   --quick  only the normal build
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$here/scripts/setup.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$here/build" && ctest --output-on-failure -j "$jobs" --timeout 600)

if [ "${1:-}" != "--quick" ]; then
  "$here/scripts/setup.sh" "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTAVIK_SANITIZE=ON -DTAVIK_BUILD_BENCH=OFF
  (cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
     LSAN_OPTIONS=suppressions="$here/tests/lsan.supp" \
     UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     ctest --output-on-failure -j "$jobs" --timeout 900 -LE nosan)
  # Every test program's listing (it prints every test parameter), then the screen tests.
  for program in "$here"/build/tests/test_*; do
    [ -x "$program" ] || continue
    valgrind -q --error-exitcode=1 "$program" --gtest_list_tests >/dev/null
  done
  valgrind -q --error-exitcode=1 "$here/build/tests/test_tavik_screen" >/dev/null
  echo "valgrind: the test listings and test_tavik_screen are clean"
  # The seeds and saved findings replay in both builds above (test_fuzz); here the
  # fuzzers themselves run briefly from the seeds.
  FUZZ_WORKERS=1 TAVIK_JOBS=$jobs "$here/scripts/fuzz.sh" --all "${TAVIK_FUZZ_SECONDS:-5}"
fi
echo "all tests passed"
