// The symmetric closure of a bit matrix the live-range report prints.
#include "cor/ssa/ssa_debug_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

bool bit(const std::vector<uint32_t> &m, int n, int r, int c) {
  return m[(size_t)r * (size_t)(n / 32) + (size_t)(c / 32)] & (0x80000000u >> (c % 32));
}
void set(std::vector<uint32_t> &m, int n, int r, int c) {
  m[(size_t)r * (size_t)(n / 32) + (size_t)(c / 32)] |= 0x80000000u >> (c % 32);
}

TEST(SymmetricClosure, SingleBitAcrossTilesIsMirrored) {
  const int n = 64;
  std::vector<uint32_t> m((size_t)n * 2);
  set(m, n, 0, 33);
  testing::internal::CaptureStdout();
  symmetric_closure(m, n);
  // One line per tile, column then row.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "0 0\n1 0\n0 1\n1 1\n");
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) EXPECT_EQ(bit(m, n, r, c), (r == 0 && c == 33) || (r == 33 && c == 0)) << r << "," << c;
}

// The result is the matrix ORed with its transpose, in every tile and at
// every bit position of the words.
TEST(SymmetricClosure, EqualsMatrixOrTranspose) {
  for (int n : {32, 96}) {
    std::mt19937 rng(n);
    std::vector<uint32_t> m((size_t)n * (size_t)(n / 32));
    for (int k = 0; k < n * n / 8; ++k) set(m, n, (int)(rng() % n), (int)(rng() % n));
    const std::vector<uint32_t> before = m;
    testing::internal::CaptureStdout();
    symmetric_closure(m, n);
    testing::internal::GetCapturedStdout();
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c)
        ASSERT_EQ(bit(m, n, r, c), bit(before, n, r, c) || bit(before, n, c, r)) << n << ": " << r << "," << c;
  }
}

}  // namespace
