#!/usr/bin/env bash
# Sets up everything and runs all tests: the normal build, then the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and one test program of the normal build
# under valgrind (uninitialised reads, which the sanitizers do not see).
# Usage: scripts/test.sh [--quick]
#   --quick  only the normal build
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$here/scripts/setup.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$here/build" && ctest --output-on-failure -j "$jobs" --timeout 600)

if [ "${1:-}" != "--quick" ]; then
  "$here/scripts/setup.sh" "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTAVIK_SANITIZE=ON -DTAVIK_BUILD_BENCH=OFF
  (cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
     UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     ctest --output-on-failure -j "$jobs" --timeout 900 -LE nosan)
  # The screen tests, and their listing (which prints every test parameter).
  for args in --gtest_list_tests ""; do
    valgrind -q --error-exitcode=1 "$here/build/tests/test_tavik_screen" $args >/dev/null
  done
  echo "valgrind: test_tavik_screen clean"
fi
echo "all tests passed"
