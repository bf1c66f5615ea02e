// The switch dispatch over hand-made value ranges, checked by the back
// end's tree printer.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "cfe/translate/tran_switch.h"
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/ir/be_types.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"

namespace {

class SwitchTree : public ::testing::Test {
 protected:
  void SetUp() override {
    init_ctrl_table("korvoyorcf");
    if (!Cur_PU) create_pu_context();
    Init_Stab();
    Init_Trees();
    Init_PU_Frame_Syms();
    t = New_ST(0, 0);
    Set_ST_class(t, CLASS_VAR);
    t->name = "t";
    t->ty = BETYPE_TY(BETYPE_I4);
    for (ST*& l : labels) l = New_Label_ST();
  }
  static std::string text(const ND* n) {
    std::FILE* f = std::tmpfile();
    Print_Tree_Parens(f, n);
    std::rewind(f);
    char buf[4096];
    const size_t k = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    // Symbols by name alone.
    return std::regex_replace(std::string(buf, k), std::regex("ST[0-9]+:0 "), "");
  }
  // Label i as printed.
  std::string L(int i) const { return "L" + std::to_string(labels[i]->label_no); }
  ST* t = nullptr;
  ST* labels[5] = {};
};

TEST_F(SwitchTree, SmallRangeCounts) {
  ST* D = labels[0];
  ST* A = labels[1];
  // One value between two default ranges: an equality test.
  std::vector<switch_range> one{{INT32_MIN, 4, D, nullptr}, {5, 5, A, nullptr}, {6, INT32_MAX, D, nullptr}};
  EXPECT_EQ(text(switch_decision_tree(one, D, Make_ID_Node(t), false, false, 8)),
            " <TO_BLOCK  <TO_LOGIF  <OP_IEQ  t I4:5> <TO_GOTO  " + L(1) + ">> <TO_GOTO  " + L(0) + ">>");
  // A range in the middle: two <= tests.
  std::vector<switch_range> span{{INT32_MIN, 4, D, nullptr}, {5, 9, A, nullptr}, {10, INT32_MAX, D, nullptr}};
  EXPECT_EQ(text(switch_decision_tree(span, D, Make_ID_Node(t), false, false, 8)),
            " <TO_BLOCK  <TO_LOGIF  <OP_ILE  t I4:4> <TO_GOTO  " + L(0) + ">> <TO_LOGIF  <OP_ILE  t I4:9> <TO_GOTO  " +
                L(1) + ">> <TO_GOTO  " + L(0) + ">>");
}

TEST_F(SwitchTree, UnsignedValuesCompareUnsigned) {
  ST* D = labels[0];
  ST* A = labels[1];
  std::vector<switch_range> r{{0, 7, A, nullptr}, {8, -1, D, nullptr}};
  const std::string narrow = text(switch_decision_tree(r, D, Make_ID_Node(t), false, true, 8));
  EXPECT_NE(narrow.find("OP_ULE"), std::string::npos) << narrow;
  EXPECT_EQ(narrow.find("OP_ILE"), std::string::npos) << narrow;
  const std::string wide = text(switch_decision_tree(r, D, Make_ID_Node(t), true, true, 8));
  EXPECT_NE(wide.find("OP_ULE"), std::string::npos) << wide;
}

// Four sparse values among nine ranges: a chain of equality tests while the
// chain bound admits them, else a tree of <= tests split in halves.
TEST_F(SwitchTree, LinearListOnlyWithinTheChainBound) {
  ST* D = labels[0];
  std::vector<switch_range> r{{INT32_MIN, -101, D, nullptr}, {-100, -100, labels[1], nullptr},
                              {-99, 6, D, nullptr},          {7, 7, labels[2], nullptr},
                              {8, 999, D, nullptr},          {1000, 1000, labels[3], nullptr},
                              {1001, 99999, D, nullptr},     {100000, 100000, labels[4], nullptr},
                              {100001, INT32_MAX, D, nullptr}};
  const std::string chain = text(switch_decision_tree(r, D, Make_ID_Node(t), false, false, 8));
  EXPECT_EQ(chain.find("OP_ILE"), std::string::npos) << chain;
  EXPECT_LT(chain.find("I4:100000"), chain.find("I4:-100")) << chain;  // highest value tested first
  // Every split point of these parts a triple, so the middle one stays.
  const std::string tree = text(switch_decision_tree(r, D, Make_ID_Node(t), false, false, 3));
  EXPECT_EQ(tree.find("<TO_BLOCK  <TO_LOGIF  <OP_ILE  t I4:7>"), 1u) << tree;
  EXPECT_NE(tree.find("<OP_IEQ  t I4:100000>"), std::string::npos) << tree;
}

// A one-value range whose neighbours share a label is never parted from
// them by a split: the triple is decided by one equality test.
TEST_F(SwitchTree, SplitKeepsSandwichedTriple) {
  ST* D = labels[0];
  ST* B = labels[1];
  // Six ranges: the middle split (after 6) would part 6 from the B ranges
  // around it, and so would the one after 5; the scan over [2, 4] takes the
  // split after 9. Four ranges are halved in the middle whatever they hold.
  std::vector<switch_range> r{{INT32_MIN, 0, D, nullptr}, {1, 5, B, nullptr},          {6, 6, labels[2], nullptr},
                              {7, 9, B, nullptr},         {10, 10, labels[3], nullptr}, {11, INT32_MAX, D, nullptr}};
  const std::string s = text(switch_decision_tree(r, D, Make_ID_Node(t), false, false, 8));
  EXPECT_EQ(s.find("<TO_BLOCK  <TO_LOGIF  <OP_ILE  t I4:9> <TO_BLOCK  <TO_LOGIF  <OP_ILE  t I4:5>"), 1u) << s;

  // Five ranges whose middle split and the one after it are both
  // sandwiched: the scan over [1, 4] takes the first free point, after 0.
  std::vector<switch_range> odd{{INT32_MIN, 0, D, nullptr}, {1, 3, B, nullptr}, {4, 4, labels[2], nullptr},
                                {5, 7, B, nullptr},         {8, INT32_MAX, D, nullptr}};
  const std::string o = text(switch_decision_tree(odd, D, Make_ID_Node(t), false, false, 8));
  EXPECT_EQ(o.find("<TO_BLOCK  <TO_LOGIF  <OP_ILE  t I4:0>"), 1u) << o;
  // The four ranges left keep 1..3 | 4 | 5..7 apart only as the middle rule says.
  EXPECT_NE(o.find("<OP_ILE  t I4:4>"), std::string::npos) << o;
}

}  // namespace
