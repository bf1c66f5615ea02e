// Trip counts of counted loops against running the loop with the
// machine's 32-bit arithmetic: a count the formula gives must be exact,
// and where it cannot be sure it must say 0 (unknown).
#include "cor/ssa/ssa_loops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "cor/ssa/ssa_blocks.h"

namespace {

bool holds32(int cc, uint32_t a, uint32_t b) { return evaluate_cond(cc, (int32_t)a, (int32_t)b) == 1; }

// do { i += step; } while (i cc limit), with `first` the first value
// compared; 0 when it runs more than `cap` times.
int64_t simulate(int cc, uint32_t first, uint32_t limit, int32_t step, int64_t cap) {
  uint32_t i = first;
  for (int64_t n = 1; n <= cap; ++n) {
    if (!holds32(cc, i, limit)) return n;
    i += (uint32_t)step;
  }
  return 0;
}

bool unsigned_cc(int cc) { return cc >= CC_UGT && cc <= CC_ULE; }
int64_t as_read(int cc, uint32_t v) { return unsigned_cc(cc) ? (int64_t)v : (int64_t)(int32_t)v; }

TEST(LoopTripCount, WorkedExamples) {
  struct Case {
    int cc;
    int64_t first, limit, step, count;
  } cases[] = {
      {CC_LT, 1, 10, 1, 10},   {CC_LE, 1, 10, 1, 11}, {CC_NE, 1, 10, 1, 10},  {CC_GT, 10, 0, -1, 11},
      {CC_LT, 3, 100, 3, 34},  {CC_EQ, 4, 4, 1, 2},   {CC_EQ, 4, 5, 1, 1},    {CC_LT, 12, 10, 3, 1},
      {CC_LT, 0, 10, -1, 0},   // never reaches the bound
      {CC_NE, 0, 9, 2, 0},     // steps over the bound
      {CC_LT, 0, 10, 0, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(loop_trip_count(c.cc, c.first, c.limit, c.step, 1), c.count)
        << c.cc << " " << c.first << " " << c.limit << " " << c.step;
}

// Bounds at the ends of the 32-bit ranges, where a 64-bit reading of the
// values differs from the machine's: the answer is exact or unknown.
// (The Part's signed reading of the unsigned codes gave wrong counts
// here.)
TEST(LoopTripCount, NearTheLimits) {
  const uint32_t edges[] = {0u, 1u, 2u, 0x7ffffffdu, 0x7ffffffeu, 0x7fffffffu, 0x80000000u, 0x80000001u,
                            0xfffffffdu, 0xfffffffeu, 0xffffffffu};
  const int32_t steps[] = {1, -1, 2, -2, 3, 0x40000000, -0x40000000};
  for (int cc = CC_EQ; cc <= CC_ULE; ++cc)
    for (uint32_t f : edges)
      for (uint32_t l : edges)
        for (int32_t s : steps) {
          const int64_t n = loop_trip_count(cc, as_read(cc, f), as_read(cc, l), s, 1);
          // Counts up to 2^32 are checked by running the short ones.
          if (n == 0 || n > 1000000) continue;
          EXPECT_EQ(n, simulate(cc, f, l, s, n + 1)) << cc << " " << f << " " << l << " " << s;
        }
  // The unsigned loop from 0xfffffffe below 0xffffffff by 5 wraps after
  // one compare and runs on: no count.
  EXPECT_EQ(loop_trip_count(CC_ULT, 0xfffffffeLL + 0, 0xffffffffLL, 5, 1), 0);
  // Read unsigned, the loop crosses 0x80000000 and counts 5.
  EXPECT_EQ(loop_trip_count(CC_ULT, 0x7ffffffeLL, 0x80000002LL, 1, 1), 5);
}

TEST(LoopTripCount, RandomAgainstRunning) {
  std::mt19937 rng(17);
  int known = 0;
  for (int k = 0; k < 20000; ++k) {
    const int cc = CC_EQ + (int)(rng() % 10);
    const uint32_t base = rng();
    const uint32_t f = base + (uint32_t)(rng() % 64), l = base + (uint32_t)(rng() % 64) - 32u;
    int32_t s = (int32_t)(rng() % 9) - 4;
    const int64_t n = loop_trip_count(cc, as_read(cc, f), as_read(cc, l), s, 1);
    if (n == 0) continue;
    ++known;
    ASSERT_EQ(n, simulate(cc, f, l, s, n + 1)) << cc << " " << f << " " << l << " " << s;
  }
  EXPECT_GT(known, 5000);  // the formula answers most small loops
}

}  // namespace
