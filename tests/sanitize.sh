#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers
# (leak checking on, any report ends the run with a failure) in build-asan/
# and runs tests there. A long run, so neither ./test.sh nor CI runs it.
#
#   tests/sanitize.sh                 # the whole ctest suite
#   tests/sanitize.sh -R unit_cfe     # arguments go to ctest
#   tests/sanitize.sh --lit 'pp|template/'   # lit tests whose path matches
#
# JOBS=n sets the build and test parallelism (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-2}"
[ -f build-asan/build.ninja ] ||
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVO_SANITIZE=ON
cmake --build build-asan -j "$jobs"
# The reports go to files, one per process, and any of them fails the run
# at its end: a test that expects a failing exit status would hide one.
reports="$PWD/build-asan/sanitizer-reports"
rm -rf "$reports" && mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:detect_stack_use_after_return=0:log_path=$reports/asan${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd build-asan
status=0
if [ "${1:-}" = "--lit" ]; then
  python3 /usr/lib/llvm-14/build/utils/lit/lit.py -sv -j "$jobs" tests/lit --filter "${2:?a path pattern}" || status=$?
else
  ctest --output-on-failure -j "$jobs" "$@" || status=$?
fi
# (A unit test asks for more memory than there is on purpose: the
# allocator's warning is no report.)
found=$(grep -l -E "ERROR: |runtime error: " "$reports"/* 2>/dev/null || true)
if [ -n "$found" ]; then
  echo "sanitizer reports in $reports:"
  # One line per report: its summary, or its first error line where it has
  # none (a sanitizer that could not start); the process numbers go, so
  # that reports of one kind count together.
  for f in $found; do
    grep -h -m1 -E "SUMMARY|runtime error: " "$f" || grep -h -m1 -E "ERROR: " "$f"
  done | sed -E 's/^==[0-9]+==//' | sort | uniq -c
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
