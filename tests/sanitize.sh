#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers
# (leak checking on) in build-asan/ and runs the whole test suite there.
# Not part of ./test.sh: the instrumented build is slow.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-4}"
[ -f build-asan/build.ninja ] ||
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVO_SANITIZE=ON
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:detect_stack_use_after_return=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd build-asan
ctest --output-on-failure -j "$jobs"
