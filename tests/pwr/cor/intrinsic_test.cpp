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
  // The target's 438 names, the 112 GNU atomic and bit builtins expanded
  // here as well, and __builtin_unreachable (a trap where it is reached).
  EXPECT_EQ(rows, 438 + 112 + 1);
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

namespace {

bool known_code(const std::string &c) {
  static const char *const codes[] = {"v",   "i",   "u",   "sc",  "uc",  "ss",  "us",  "l",  "ul", "f",  "Vsc",
                                      "Vuc", "Vbc", "Vss", "Vus", "Vbs", "Vsi", "Vui", "Vbi", "Vf", "Vp"};
  const std::string base = c.size() > 1 && c[0] == '*' ? c.substr(1) : c;
  for (const char *k : codes)
    if (base == k) return base != "v" || c == "v";
  return c == "cst";
}

// Every variant belongs to its row's run, spells its types in the codes the
// front end reads, and gives all variants of a row one parameter count (a
// call is matched by its argument count first).
TEST(IntrinsicVariants, TableIsWellFormed) {
  size_t total = 0;
  for (const Intrinsic_Row *r = Next_Intrinsic_Row(nullptr); r; r = Next_Intrinsic_Row(r)) {
    auto vs = Intrinsic_Variants(r);
    total += vs.size();
    if (std::strncmp(r->name, "vec_", 4) == 0) {
      EXPECT_FALSE(vs.empty()) << r->name;
    }
    int count = -1;
    for (const Intrinsic_Variant &v : vs) {
      EXPECT_STREQ(v.row, r->name);
      EXPECT_TRUE(known_code(v.result) && std::string(v.result) != "cst") << v.name << " result " << v.result;
      std::string p = v.params;
      int n = 0;
      for (size_t at = 0; !p.empty();) {
        size_t end = p.find(' ', at);
        std::string code = p.substr(at, end == std::string::npos ? end : end - at);
        EXPECT_TRUE(known_code(code) && code != "v") << v.name << " parameter " << code;
        ++n;
        if (end == std::string::npos) break;
        at = end + 1;
      }
      if (count < 0) count = n;
      EXPECT_EQ(n, count) << v.name;
      EXPECT_TRUE(v.hook >= VH_NONE && v.hook <= VH_SWAP) << v.name;
      EXPECT_EQ(v.flags & 0xC02u, 0xC02u) << v.name;
    }
  }
  EXPECT_GT(total, 1771u);
  EXPECT_TRUE(Intrinsic_Variants(nullptr).empty());
}

}  // namespace
