// The nesting guard: recursion that the source drives ends with a
// catastrophe before the stack runs out, on any thread's stack.
#include <gtest/gtest.h>

#include "cfe/driver/nesting.h"

namespace {

int recurse(int n) {
  check_nesting_depth("test construct");
  volatile char frame[512];
  frame[0] = char(n);
  // Bounded only so that the compiler sees an end: the guard fires first.
  return n < (1 << 30) ? recurse(n + 1) + frame[0] : 0;
}

TEST(Nesting, GuardEndsRunawayRecursionWithCatastrophe) {
  EXPECT_EXIT(recurse(0), ::testing::ExitedWithCode(4), "test construct too deeply nested");
}

TEST(Nesting, LargeStackThreadHasTheRoom) {
  size_t left = 0;
  run_with_large_stack([](void* p) { *static_cast<size_t*>(p) = stack_bytes_left(); }, &left);
  EXPECT_GT(left, compilation_stack_size / 2);
  // The calling thread's stack is the ordinary one.
  EXPECT_LT(stack_bytes_left(), compilation_stack_size / 2);
}

}  // namespace
