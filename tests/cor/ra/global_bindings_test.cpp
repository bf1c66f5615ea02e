// Register and stack bindings of global values per block: the merging
// rules of Build_GRB/Build_GSB, exit-binding copies and the dump lines.
#include "cor/ra/global_bindings.h"

#include <gtest/gtest.h>

#include <string>

#include "com/ir/cfg_graph.h"
#include "com/driver/trace.h"
#include "com/irb/irb.h"
#include "pwr/cor/md/md.h"

namespace {

using namespace be_ir_test;

struct Bindings : testing::Test {
  void SetUp() override { Init_Machine_Description(); }
  int r3 = 0, r4 = 0, pair34 = 0;
  void regs() {
    r3 = Reg_By_Name("r3");
    r4 = Reg_By_Name("r4");
    pair34 = 9;  // the 64-bit pair (r3,r4)
  }
  int records(BB *bb) {
    int n = 0;
    for (GRB *g = BB_GRB_List(bb); g; g = g->next) ++n;
    return n;
  }
};

TEST_F(Bindings, BuildGrbMergesEntryAndExitOfOneRegister) {
  Graph g(2);
  regs();
  TN *t = New_TN(4, false, false);
  GRB *in = Build_GRB(t, r3, g.bb[0], true, false);
  // Same register asked on exit: the entry record takes the exit flag.
  EXPECT_EQ(Build_GRB(t, r3, g.bb[0], false, true), in);
  EXPECT_EQ(in->flags, GRB_LIVE_IN | GRB_LIVE_OUT);
  EXPECT_EQ(records(g.bb[0]), 1);
  // A record with both flags answers whatever register is asked.
  EXPECT_EQ(Build_GRB(t, r4, g.bb[0], true, true), in);
  EXPECT_EQ(records(g.bb[0]), 1);

  // Another register on exit gives a second record.
  GRB *in1 = Build_GRB(t, r3, g.bb[1], true, false);
  GRB *out1 = Build_GRB(t, r4, g.bb[1], false, true);
  EXPECT_NE(in1, out1);
  EXPECT_EQ(records(g.bb[1]), 2);
  EXPECT_EQ(GRB_Reg_On_Entry(g.bb[1], t), r3);
  EXPECT_EQ(GRB_Reg_On_Exit(g.bb[1], t), r4);
  EXPECT_TRUE(TN_Live_In_Reg_On_Exit(g.bb[1], t));
  // With both an entry and an exit record, the one asked for comes back.
  EXPECT_EQ(Build_GRB(t, r3, g.bb[1], true, false), in1);
  EXPECT_EQ(Build_GRB(t, r3, g.bb[1], false, true), out1);
  // An exit-only record of the same register takes the entry flag.
  TN *u = New_TN(4, false, false);
  GRB *x = Build_GRB(u, r4, g.bb[0], false, true);
  EXPECT_EQ(Build_GRB(u, r4, g.bb[0], true, false), x);
  EXPECT_EQ(x->flags, GRB_LIVE_IN | GRB_LIVE_OUT);
}

TEST_F(Bindings, OverlapLookupsSeeThePairThroughItsHalves) {
  Graph g(1);
  regs();
  TN *t = New_TN(8, false, false);
  Build_GRB(t, pair34, g.bb[0], false, true);
  EXPECT_EQ(GRB_TN_In_Reg_On_Exit(g.bb[0], r4), t);
  EXPECT_EQ(GRB_Exit_Record_Overlapping(g.bb[0], r3)->tn, t);
  EXPECT_EQ(GRB_Entry_Record_Overlapping(g.bb[0], r3), nullptr);
  EXPECT_EQ(GRB_TN_In_Reg_On_Exit(g.bb[0], Reg_By_Name("r5")), nullptr);
}

TEST_F(Bindings, CopyExitBindingsKeepsEntryOnlyRecords) {
  Graph g(2);
  regs();
  TN *a = New_TN(4, false, false), *b = New_TN(4, false, false), *c = New_TN(4, false, false);
  Build_GRB(a, r3, g.bb[0], true, false);   // entry only: kept
  Build_GRB(b, r4, g.bb[0], false, true);   // exit only: removed
  Build_GRB(c, r3, g.bb[1], false, true);   // src exit
  Build_GSB(b, false, 16, g.bb[0], true);   // stack, exit only: removed
  Build_GSB(c, true, 24, g.bb[1], true);
  Copy_Exit_Bindings(g.bb[0], g.bb[1]);
  EXPECT_EQ(GRB_Reg_On_Entry(g.bb[0], a), r3);
  EXPECT_EQ(GRB_Find(g.bb[0], b), nullptr);
  EXPECT_EQ(GRB_Reg_On_Exit(g.bb[0], c), r3);
  EXPECT_EQ(GSB_Find(g.bb[0], b), nullptr);
  GSB *s = GSB_Find(g.bb[0], c);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->offset, 24);
  EXPECT_EQ(s->flags, GRB_LIVE_OUT);
  // Build_GSB adds flags to an existing record and keeps its offset.
  EXPECT_EQ(Build_GSB(c, true, 99, g.bb[0], false), s);
  EXPECT_EQ(s->offset, 24);
  EXPECT_EQ(s->flags, GRB_LIVE_IN | GRB_LIVE_OUT);
}

TEST_F(Bindings, DumpLines) {
  Graph g(2);
  regs();
  Irb_TNs().stack = New_TN(4, false, false);
  TN *t = New_TN(4, false, false);
  Build_GRB(t, r3, g.bb[0], true, true);
  Build_GSB(t, false, -8, g.bb[0], true);
  std::FILE *saved = trace_file;
  char *text = nullptr;
  size_t size = 0;
  trace_file = open_memstream(&text, &size);
  Print_Global_TNs(g.bb[0]);
  Print_Global_Spilled_TNs(g.bb[0]);
  Print_Global_Spilled_TNs(g.bb[1]);  // no records: nothing at all
  std::fclose(trace_file);
  trace_file = saved;
  std::string n = std::to_string(t->number);
  EXPECT_EQ(std::string(text), "Global TNs:\nTN" + n + " is live on entry and exit in \"r3\"\n" +
                                   "Global Spilled TNs (base is SP):\nTN" + n +
                                   " is live on exit on Stack at offset -8\n");
  std::free(text);
  Irb_TNs().stack = nullptr;
}

}  // namespace
