// Region analysis over hand-built flowgraphs: nesting, improper loops,
// exit-less loops and the final numbering.
#include "cor/opt/regions.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "com/ir/acir.h"
#include "cor/opt/opt_flowgraph.h"

namespace {

// Blocks 1..n, 0 the dummy entry (to block 1), n + 1 the dummy exit.
void make_graph(int32_t n, const std::vector<std::pair<int32_t, int32_t>> &edges) {
  OFG = Opt_Flowgraph{};
  OFG.n = n;
  OFG.bbs.assign((size_t)n + 2, nullptr);
  OFG.preds.assign((size_t)n + 2, {});
  OFG.succs.assign((size_t)n + 2, {});
  auto add = [](int32_t a, int32_t b) {
    OFG.succs[(size_t)a].push_back(b);
    OFG.preds[(size_t)b].push_back(a);
  };
  add(0, 1);
  for (auto [a, b] : edges) add(a, b);
}

int32_t new_num(int32_t old) { return RG.new_bbnum[(size_t)old]; }

TEST(Regions, NestedLoopsNumberedInPreorder) {
  // 2 heads the outer loop (exit 2 -> 6), 3 the inner one (exit 4 -> 5).
  make_graph(6, {{1, 2}, {2, 3}, {3, 4}, {4, 3}, {4, 5}, {5, 2}, {2, 6}, {6, 7}});
  ASSERT_EQ(Build_Regions(0), 0);
  Add_PHs_And_PEs(0);
  ASSERT_EQ(RG.rgns.size(), 3u);
  EXPECT_EQ(RG.added, 4);  // a PH and a PE per loop
  EXPECT_EQ(RG.cur_bbcnt, 8 + 4);
  const RGN &r0 = RG.rgns[0], &outer = RG.rgns[1], &inner = RG.rgns[2];
  EXPECT_EQ(r0.flags, (uint32_t)(RGN_OAR | RGN_PROPER));
  EXPECT_EQ(r0.parntrgnnum, -1);
  EXPECT_EQ(RG.rgn_pes[0], std::vector<int32_t>{RG.cur_bbcnt - 1});
  EXPECT_EQ(outer.rgnlev, 1);
  EXPECT_TRUE(outer.flags & RGN_OCR);
  EXPECT_TRUE(outer.flags & RGN_PROPER);
  EXPECT_FALSE(outer.flags & RGN_INNERMOST);
  EXPECT_EQ(outer.hdrbbnum, new_num(2));
  EXPECT_EQ(inner.rgnlev, 2);
  EXPECT_EQ(inner.parntrgnnum, 1);
  EXPECT_EQ(inner.outerrgnnum, 1);
  EXPECT_TRUE(inner.flags & RGN_INNERMOST);
  EXPECT_EQ(inner.hdrbbnum, new_num(3));
  EXPECT_EQ(inner.bbcnt, 2);
  EXPECT_EQ(outer.allbbcnt, outer.bbcnt + inner.allbbcnt);
  // Each region's own blocks are consecutive, header first.
  EXPECT_EQ(new_num(4), new_num(3) + 1);
  EXPECT_EQ(RG.bb_rgn[(size_t)new_num(4)], 2);
  EXPECT_EQ(RG.bb_rgn[(size_t)new_num(5)], 1);
  EXPECT_EQ(RG.bb_rgn[(size_t)new_num(6)], 0);
  EXPECT_EQ(RG.nest[(size_t)new_num(3)], 2);
  // The inner PE leads from the exit block 4 to 5 and belongs to the inner region.
  ASSERT_EQ(RG.rgn_pes[2].size(), 1u);
  const int32_t pe = RG.rgn_pes[2][0];
  EXPECT_TRUE(RG.marks[(size_t)pe] & RBB_PE);
  EXPECT_EQ(RG.pe_exit_bb[(size_t)pe], new_num(4));
  EXPECT_EQ(RG.succs[(size_t)pe], std::vector<int32_t>{new_num(5)});
  EXPECT_EQ(RG.bb_rgn[(size_t)pe], 2);
  // The outer loop's entry now reaches the inner header through its PH.
  EXPECT_EQ(RG.succs[(size_t)new_num(2)][0], inner.phbbnum);
  Free_Regions();
}

TEST(Regions, SecondEntryMakesAnImproperRegion) {
  // 2 <-> 3 is entered both at 2 and at 3 from block 1.
  make_graph(4, {{1, 2}, {1, 3}, {2, 3}, {3, 2}, {3, 4}, {4, 5}});
  ASSERT_EQ(Build_Regions(0), 0);
  Add_PHs_And_PEs(0);
  ASSERT_EQ(RG.rgns.size(), 2u);
  EXPECT_TRUE(RG.rgns[1].flags & RGN_IMPROPER);
  EXPECT_FALSE(RG.rgns[1].flags & RGN_PROPER);
  EXPECT_TRUE(RG.rgns[0].flags & RGN_IMPROPER);
  EXPECT_EQ(RG.bb_rgn[(size_t)new_num(2)], 1);
  EXPECT_EQ(RG.bb_rgn[(size_t)new_num(3)], 1);
  Free_Regions();
}

TEST(Regions, TwoExitsGetTwoPEs) {
  make_graph(4, {{1, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 4}, {4, 5}});
  ASSERT_EQ(Build_Regions(0), 0);
  Add_PHs_And_PEs(0);
  ASSERT_EQ(RG.rgns.size(), 2u);
  EXPECT_EQ(RG.rgn_pes[1].size(), 2u);
  EXPECT_TRUE(RG.rgns[1].flags & RGN_MULTI_EXIT);
  EXPECT_TRUE(RG.rgns[1].flags & RGN_COND_FLOW);
  Free_Regions();
}

TEST(Regions, LoopWithoutExitFails) {
  make_graph(3, {{1, 2}, {1, 3}, {2, 2}, {3, 4}});
  EXPECT_EQ(Build_Regions(0), 1);
  Free_Regions();
}

TEST(Regions, LoopFreeRoutineIsTheOuterRegionAlone) {
  make_graph(3, {{1, 2}, {1, 3}, {2, 3}, {3, 4}});
  ASSERT_EQ(Build_Regions(0), 0);
  Add_PHs_And_PEs(0);
  EXPECT_EQ(RG.rgns.size(), 1u);
  EXPECT_EQ(RG.added, 0);
  Free_Regions();
}

TEST(Regions, SafeBlocksRunOnEveryPassBeforeAnExit) {
  // Straight loop 2 -> 3 -> 4 -> 2 leaving from 4: every block is safe.
  make_graph(5, {{1, 2}, {2, 3}, {3, 4}, {4, 2}, {4, 5}, {5, 6}});
  ASSERT_EQ(Build_Regions(0), 0);
  Add_PHs_And_PEs(0);
  ASSERT_EQ(RG.rgns.size(), 2u);
  for (int32_t b : {2, 3, 4}) EXPECT_TRUE(RG.marks[(size_t)new_num(b)] & RBB_SAFE) << b;
  Free_Regions();
  // A diamond 2 -> {3, 4} -> 5 -> 2 leaving from 5: only the arms are not
  // safe, and the region has conditional control flow.
  make_graph(6, {{1, 2}, {2, 3}, {2, 4}, {3, 5}, {4, 5}, {5, 2}, {5, 6}, {6, 7}});
  ASSERT_EQ(Build_Regions(0), 0);
  Add_PHs_And_PEs(0);
  ASSERT_EQ(RG.rgns.size(), 2u);
  EXPECT_TRUE(RG.marks[(size_t)new_num(2)] & RBB_SAFE);
  EXPECT_FALSE(RG.marks[(size_t)new_num(3)] & RBB_SAFE);
  EXPECT_FALSE(RG.marks[(size_t)new_num(4)] & RBB_SAFE);
  EXPECT_TRUE(RG.marks[(size_t)new_num(5)] & RBB_SAFE);
  EXPECT_TRUE(RG.rgns[1].flags & RGN_COND_FLOW);
  Free_Regions();
  // Leaving from the header: nothing after it is safe.
  make_graph(4, {{1, 2}, {2, 3}, {2, 4}, {3, 2}, {4, 5}});
  ASSERT_EQ(Build_Regions(0), 0);
  Add_PHs_And_PEs(0);
  EXPECT_TRUE(RG.marks[(size_t)new_num(2)] & RBB_SAFE);
  EXPECT_FALSE(RG.marks[(size_t)new_num(3)] & RBB_SAFE);
  Free_Regions();
}

TEST(Regions, LoopEnteredFromADoHeadIsDoLoopBased) {
  make_graph(4, {{1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 5}});
  BB head{}, plain{};
  head.kind = BB_DOHEAD;
  plain.kind = BB_GOTO;
  OFG.bbs[1] = &head;
  ASSERT_EQ(Build_Regions(0), 0);
  Add_PHs_And_PEs(0);
  ASSERT_EQ(RG.rgns.size(), 2u);
  EXPECT_TRUE(RG.rgns[1].flags & RGN_DO_LOOP);
  Free_Regions();
  make_graph(4, {{1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 5}});
  OFG.bbs[1] = &plain;
  ASSERT_EQ(Build_Regions(0), 0);
  Add_PHs_And_PEs(0);
  EXPECT_FALSE(RG.rgns[1].flags & RGN_DO_LOOP);
  Free_Regions();
}

}  // namespace
