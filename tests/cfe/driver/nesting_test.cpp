// The nesting guard: recursion that the source drives ends with a
// catastrophe before the stack runs out, on any thread's stack.
#include <gtest/gtest.h>

#include "cfe/driver/nesting.h"

#include <signal.h>
#include <stdlib.h>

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

TEST(Nesting, LargeStackThreadHasAnAlternateSignalStack) {
  // Signal stacks are per thread: without one there a stack overflow
  // could not be reported.
  bool enabled = false;
  run_with_large_stack([](void* p) {
    stack_t current{};
    *static_cast<bool*>(p) = sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE);
  }, &enabled);
  EXPECT_TRUE(enabled);
}

TEST(Nesting, StackSizeFromTheEnvironmentWithinBounds) {
  struct Case {
    const char* value;
    size_t expected;
  } cases[] = {// growing sizes: a thread may get a larger stack left by an earlier one
               {"1", size_t(8) << 20}, {"16", size_t(16) << 20}, {"junk", compilation_stack_size},
               {"99999", size_t(1) << 30}};
  for (const Case& c : cases) {
    setenv(stack_size_variable, c.value, 1);
    size_t left = 0;
    run_with_large_stack([](void* p) { *static_cast<size_t*>(p) = stack_bytes_left(); }, &left);
    EXPECT_LE(left, c.expected) << c.value;
    EXPECT_GT(left, c.expected / 2) << c.value;
  }
  unsetenv(stack_size_variable);
}

}  // namespace
