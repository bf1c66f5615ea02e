#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers
# (leak checking on, any report ends the run with a failure) in build-asan/
# and runs tests there. Not part of ./test.sh: the instrumented build is slow.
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
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:detect_stack_use_after_return=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd build-asan
if [ "${1:-}" = "--lit" ]; then
  exec python3 /usr/lib/llvm-14/build/utils/lit/lit.py -sv -j "$jobs" tests/lit --filter "${2:?a path pattern}"
fi
exec ctest --output-on-failure -j "$jobs" "$@"
