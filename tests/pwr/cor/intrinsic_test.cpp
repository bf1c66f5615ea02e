#include "pwr/cor/intrinsic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pwr/cor/mop_codes.h"

namespace {

// The lookup is a binary search: every row must be found by its own name
// (the table in order, no duplicates), and near misses must not be.
TEST(Intrinsics, EveryRowIsFoundByItsNameAndNearMissesAreNot) {
  int rows = 0;
  std::string previous;
  for (const Intrinsic_Row *r = Next_Intrinsic_Row(nullptr); r; r = Next_Intrinsic_Row(r), ++rows) {
    EXPECT_LT(previous, r->name) << "out of order at " << r->name;
    previous = r->name;
    EXPECT_EQ(Find_Intrinsic(std::strlen(r->name), r->name), r) << r->name;
    std::string longer = std::string(r->name) + "x";
    EXPECT_EQ(Find_Intrinsic(longer.size(), longer.c_str()), nullptr) << longer;
  }
  // The target's 438 names and the 112 GNU atomic and bit builtins expanded
  // here as well.
  EXPECT_EQ(rows, 438 + 112);
  // The length is checked before the text: a prefix of a name is no name.
  EXPECT_EQ(Find_Intrinsic(7, "__mftbX"), nullptr);
  EXPECT_NE(Find_Intrinsic(6, "__mftbX"), nullptr);
  EXPECT_EQ(Find_Intrinsic(4, "__re"), nullptr);
  // The longest names (39 characters) are found too.
  EXPECT_NE(Find_Intrinsic(39, "__builtin_mirelAtomicStoreConditional64"), nullptr);
}

// A built row carries one instruction's shape: its result letter and one
// letter per parameter, an operation, and literals only where operands are.
TEST(Intrinsics, BuiltRowsAreConsistent) {
  for (const Intrinsic_Row *r = Next_Intrinsic_Row(nullptr); r; r = Next_Intrinsic_Row(r)) {
    if (!r->built) continue;
    // A lock-free question is answered at compile time, without one.
    EXPECT_EQ(r->operation == 0, std::strchr(r->flags, 'k') != nullptr) << r->name;
    if (r->params >= 0) {
      EXPECT_EQ((int)std::strlen(r->shape), r->params + 1) << r->name;
    }
    EXPECT_EQ(r->literals >> r->nopnds, 0u) << r->name;
    EXPECT_EQ(std::strchr(r->flags, 'n') != nullptr, r->shape[0] == 'v') << r->name;
  }
  EXPECT_EQ(Intrinsic_Row_Of_Operation(MOP_lwbrx), Find_Intrinsic(15, "__builtin_lwbrx"));
  EXPECT_NE(Intrinsic_Row_Of_Operation(MOP_dcbt3), nullptr);  // the translator's prefetch form
}

}  // namespace
