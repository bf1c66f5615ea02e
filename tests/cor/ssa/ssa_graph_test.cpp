// The block's table of last definitions (Def_Table) against a hash map
// under random inserts, overwrites and erasures, with many keys sharing
// home slots so that erasing must move later entries up.
#include "cor/ssa/ssa_graph.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace {

CNode *fake(int v) { return reinterpret_cast<CNode *>(static_cast<uintptr_t>(v) * 16); }

TEST(DefTable, MatchesHashMapUnderRandomEdits) {
  std::mt19937 rng(7);
  for (int keys : {3, 40, 2000}) {
    Def_Table t;
    std::unordered_map<int32_t, CNode *> ref;
    std::uniform_int_distribution<int> key(1, keys), op(0, 9);
    for (int step = 0; step < 20000; ++step) {
      // Multiples of 64 crowd a few home slots.
      const int32_t k = key(rng) * (step % 3 == 0 ? 64 : 1);
      if (op(rng) < 6) {
        t[k] = fake(step + 1);
        ref[k] = fake(step + 1);
      } else {
        t.erase(k);
        ref.erase(k);
      }
      ASSERT_EQ(t.size(), ref.size());
      ASSERT_EQ(t.find(k), ref.count(k) ? ref[k] : nullptr);
    }
    size_t seen = 0;
    t.each([&](int32_t k, CNode *n) {
      ++seen;
      ASSERT_TRUE(ref.count(k));
      EXPECT_EQ(ref[k], n);
    });
    EXPECT_EQ(seen, ref.size());
    for (auto &[k, n] : ref) EXPECT_EQ(t.find(k), n);
  }
}

TEST(DefTable, NewEntryIsNullAndEmptyTableFindsNothing) {
  Def_Table t;
  EXPECT_EQ(t.find(5), nullptr);
  t.erase(5);
  EXPECT_EQ(t.size(), 0u);
  CNode *&slot = t[5];
  EXPECT_EQ(slot, nullptr);
  slot = fake(1);
  EXPECT_EQ(t.find(5), fake(1));
  EXPECT_EQ(t.size(), 1u);
}

}  // namespace
