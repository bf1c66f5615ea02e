/*
 * Checks where the parameter layout puts each argument of a call, in a register, a register pair
 * or memory, as seen by the caller (actual) and by the callee (formal). Tests fill an array of
 * Arg_Rec that ends in one empty record, run Arg_Offsets over it and turn the results into short
 * strings to compare. The fixture sets the target words first and makes the parameter registers
 * last, because the registers on offer depend on those words. Tables of cases pin down single
 * rules, and a random run at the end checks that both sides agree.
 */
#include "pwr/com/irb/arg_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "com/be_ir_test_env.h"
#include "com/ir/be_types.h"
#include "pwr/com/configur.h"
#include "pwr/cor/md/md.h"

namespace {

using namespace be_ir_test;

// The setup is repeated for each test because a layout also changes the widths of the shared
// parameter registers, and RegisterWidthsFollowTheArguments counts on starting from the 4-byte
// width.
struct ArgLayout : ::testing::Test {
  void SetUp() override {
    Targ_GPR64 = 1;
    Targ_HW_Float = 1;
    Targ_FP_Regs_Enabled = 1;
    Targ_Vector = 1;
    Init_Machine_Description();
    MD_Processor_Mask = 0x600;
    start_routine();
    Init_Reg_Param_Sets();
  }
};

TY *scalar(int betype) { return BETYPE_TY(betype); }

// A structure of `size` bytes made of members of `member` bytes.
TY *record(int size, int member) {
  TY *t = New_TY_Of_Kind(0, FETYPE_STRUCT, KIND_STRUCT);
  // A member size other than 8, 4 or 2 falls through to one-byte members, so record(3, 1) gets
  // three of them at offsets 0, 1 and 2.
  int bt = member == 8 ? BETYPE_I8 : member == 4 ? BETYPE_I4 : member == 2 ? BETYPE_I2 : BETYPE_I1;
  FLD *last = nullptr;
  for (int o = 0; o + member <= size; o += member) last = Add_TY_Field(last, t, scalar(bt), FLD_FIELD, "m", o);
  // Size and alignment are set by hand, the alignment being that of one member: record(16, 8) is
  // aligned to 8, not 16.
  t->size = size;
  t->align = member;
  return t;
}

TY *vec() { return scalar(BETYPE_V16); }
TY *ptr() { return Make_Ptr_TY(scalar(BETYPE_I4)); }

// "r3@48", "f1@56", "-@112" for an argument without a register.
std::string place(const Arg_Rec &a) {
  std::string r = a.tn ? Reg_Name(a.tn->reg) : "-";
  if (a.tn2) r += std::string("+") + Reg_Name(a.tn2->reg);
  return r + "@" + std::to_string(a.offset);
}

// Lays out one prototype and returns a string per argument. A negative variadic_from means no
// ellipsis, and 0 makes every argument variadic. The size of the argument area is stored only if
// the caller passes a pointer for it.
std::vector<std::string> layout(const std::vector<TY *> &tys, int variadic_from, bool formal, int32_t *size) {
  // The extra record keeps a null type and ends the list, as Arg_Offsets is given no count.
  std::vector<Arg_Rec> recs(tys.size() + 1);
  for (size_t i = 0; i < tys.size(); ++i) {
    recs[i].ty = tys[i];
    if (variadic_from >= 0 && (int)i >= variadic_from) recs[i].flags = ARG_ELLIPSIS;
  }
  int32_t s = Arg_Offsets(recs.data(), formal);
  if (size) *size = s;
  std::vector<std::string> out;
  for (size_t i = 0; i < tys.size(); ++i) out.push_back(place(recs[i]));
  return out;
}

// Arguments start at offset 48 and each doubleword stands for one GPR, r3 to r10, even when a
// float register carries the value. In "int, double, int" the double sits at 56 in f1 and still
// uses up r4, so the last int gets r5@64. The callee finds a 4-byte int in the upper half of its
// doubleword, hence 52 where the caller has 48.
TEST_F(ArgLayout, PrototypesOnBothSides) {
  TY *i4 = scalar(BETYPE_I4), *r8 = scalar(BETYPE_R8), *r4 = scalar(BETYPE_R4), *i1 = scalar(BETYPE_I1);
  TY *i8 = scalar(BETYPE_I8), *u2 = scalar(BETYPE_U2);
  struct Case {
    const char *what;
    std::vector<TY *> args;
    int variadic_from;
    std::vector<std::string> actual, formal;
    int32_t size;
  };
  // The area is never under 64 bytes here and grows in steps of 16: nine ints need 72 bytes and
  // get 80. A vector is aligned to 16, so after an int at 48 it skips 56, lands at 64, and the
  // next int gets r7@80. A 3-byte structure ends where its doubleword ends, 48 + 8 - 3 = 53.
  const std::vector<Case> cases = {
      {"int, double, int", {i4, r8, i4}, -1, {"r3@48", "f1@56", "r5@64"}, {"r3@52", "f1@56", "r5@68"}, 64},
      {"char, short, long long, pointer", {i1, u2, i8, ptr()}, -1,
       {"r3@48", "r4@56", "r5@64", "r6@72"}, {"r3@55", "r4@62", "r5@64", "r6@76"}, 64},
      {"float is right-justified on both sides", {r4, r4}, -1, {"f1@52", "f2@60"}, {"f1@52", "f2@60"}, 64},
      {"nine ints", {i4, i4, i4, i4, i4, i4, i4, i4, i4}, -1,
       {"r3@48", "r4@56", "r5@64", "r6@72", "r7@80", "r8@88", "r9@96", "r10@104", "-@112"},
       {"r3@52", "r4@60", "r5@68", "r6@76", "r7@84", "r8@92", "r9@100", "r10@108", "-@116"}, 80},
      {"vector takes a VR and never a GPR", {i4, vec(), i4}, -1, {"r3@48", "v2@64", "r7@80"},
       {"r3@52", "v2@64", "r7@84"}, 64},
      {"vector through the ellipsis takes a GPR pair", {i4, vec()}, 1, {"r3@48", "r5+r6@64"},
       {"r3@52", "r5+r6@64"}, 64},
      {"double after the ellipsis goes to a GPR", {i4, r8}, 1, {"r3@48", "r4@56"}, {"r3@52", "r4@56"}, 64},
      {"12-byte structure", {record(12, 4), i4}, -1, {"r3@48", "r5@64"}, {"r3@48", "r5@68"}, 64},
      {"3-byte structure right-justified", {record(3, 1), i4}, -1, {"r3@53", "r4@56"}, {"r3@53", "r4@60"}, 64},
      {"24-byte structure at doubleword 6", {i4, i4, i4, i4, i4, i4, record(24, 8)}, -1,
       {"r3@48", "r4@56", "r5@64", "r6@72", "r7@80", "r8@88", "r9@96"},
       {"r3@52", "r4@60", "r5@68", "r6@76", "r7@84", "r8@92", "r9@96"}, 80},
      {"single-scalar structure passes as its scalar", {record(4, 4), r8}, -1, {"r3@48", "f1@56"},
       {"r3@52", "f1@56"}, 64},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    int32_t size_a = 0, size_f = 0;
    EXPECT_EQ(layout(c.args, c.variadic_from, false, &size_a), c.actual);
    EXPECT_EQ(layout(c.args, c.variadic_from, true, &size_f), c.formal);
    EXPECT_EQ(size_a, c.size);
    EXPECT_EQ(size_f, c.size);
  }
}

TEST_F(ArgLayout, RegisterWidthsFollowTheArguments) {
  std::vector<Arg_Rec> recs(3);
  recs[0].ty = scalar(BETYPE_I8);
  recs[1].ty = record(20, 4);
  Arg_Offsets(recs.data(), false);
  EXPECT_EQ(recs[0].tn->size, 8);
  EXPECT_FALSE(recs[1].flags & ARG_IN_REG);  // structures always travel in memory too
  // The 20-byte structure starts in the second doubleword and needs three, so parameters 1 to 3
  // (r4 to r6) become 8 wide. Parameter 4 carries nothing and keeps its width of 4.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(GPR_Param_TN(i, false)->size, 8) << i;
  EXPECT_EQ(GPR_Param_TN(4, false)->size, 4);
  // The formal side of a lone argument keeps the GPR widths.
  bool in_reg = false;
  Arg_Offsets_For_TY(scalar(BETYPE_I8), true, &in_reg);
  EXPECT_TRUE(in_reg);
  EXPECT_EQ(GPR_Param_TN(0, true)->size, 4);
}

// Seven ints fill r3 to r9, so the value starts at 48 + 7 * 8 = 104, which is no multiple of 16:
// unlike a vector it is not padded. Only r10 is left, so there is no second register.
TEST_F(ArgLayout, SixteenByteValueAtTheLastDoubleword) {
  std::vector<TY *> tys(7, scalar(BETYPE_I4));
  tys.push_back(scalar(BETYPE_R16));
  std::vector<std::string> a = layout(tys, 0, false, nullptr);
  EXPECT_EQ(a.back(), "r10@104");  // first half in r10, second half at 112 in memory
}

// The thirteenth double, at 48 + 12 * 8 = 144, takes the last float register. The next has no GPR
// to fall back on either, since those ended with the doubleword at 104.
TEST_F(ArgLayout, FloatRegistersRunOut) {
  std::vector<TY *> tys(14, scalar(BETYPE_R8));
  std::vector<std::string> a = layout(tys, -1, false, nullptr);
  EXPECT_EQ(a[12], "f13@144");
  EXPECT_EQ(a[13], "-@152");
}

TEST_F(ArgLayout, ReturnStyles) {
  TY *one_float = record(4, 4);
  // With the control at 2 the size decides: structures of 4, 12 and 16 bytes give style 1 and one
  // of 24 bytes gives 3. At 0 or 1 even the 4-byte structure gives 3, while a plain int gives 1.
  struct Case { int retstruct; TY *ty; int style; } cases[] = {
      {0, scalar(BETYPE_I4), 1}, {0, one_float, 3}, {2, one_float, 1}, {1, one_float, 3}, {2, record(12, 4), 1},
      {2, record(16, 8), 1}, {2, record(24, 8), 3},
  };
  for (const Case &c : cases) {
    Ctrl_Setting s(CTRL_retstruct, c.retstruct);
    EXPECT_EQ(Return_Style_For_TY(c.ty), c.style) << c.retstruct;
  }
  EXPECT_EQ(Reg_Size_For_Result(scalar(BETYPE_R4)), 4);
  EXPECT_EQ(Reg_Size_For_Result(scalar(BETYPE_I1)), 4);
}

// A D64 structure of the members (TY, offset), of the size and alignment.
TY *d64(std::vector<std::pair<TY *, int>> members, int size, int align) {
  TY *t = New_TY_Of_Kind(0, FETYPE_STRUCT, KIND_STRUCT);
  FLD *last = nullptr;
  for (auto &[ty, o] : members) last = Add_TY_Field(last, t, ty, FLD_FIELD, "m", o);
  t->size = size;
  t->align = align;
  // This bit selects the layout member by member. A structure from record lacks it and is placed
  // by doublewords.
  t->attr |= TYA_D64;
  return t;
}

// "r3:0 f1:8": each piece's register and offset in the structure; "+" when
// the whole structure is in registers.
std::string pieces(const Arg_Rec &a) {
  // Without the "+" some part is in memory, and an empty string means that no register carries
  // anything.
  std::string r = (a.flags & ARG_IN_REG) ? "+" : "";
  for (int k = 0; k < a.npieces; ++k) {
    const D64_Piece &p = a.pieces[k];
    r += std::string(k ? " " : "") + Reg_Name(p.tn->reg) + ":" + std::to_string(p.offset);
  }
  return r;
}

// D64 structures: float and vector members in registers of their own, the
// others in the memory image of their doublewords, in the doubleword's GPR
// (right-justified under 8 bytes) or in memory past the eighth; a
// doubleword of none of those members is not passed. Both sides agree.
TEST_F(ArgLayout, D64StructuresTravelMemberByMember) {
  TY *i1 = scalar(BETYPE_I1), *i2 = scalar(BETYPE_I2), *i4 = scalar(BETYPE_I4), *i8 = scalar(BETYPE_I8);
  TY *r4 = scalar(BETYPE_R4), *r8 = scalar(BETYPE_R8);
  // GPR pieces are listed before float and vector ones, whatever the member order. The offset is
  // that of the register's first byte, so it can be negative: a 4-byte structure right-justified
  // in an 8-byte GPR starts at -4. In "past the eighth GPR" seven ints leave r10 for the first
  // half, and the second half goes to memory.
  struct Case {
    const char *what;
    std::vector<TY *> before;
    TY *ty;
    std::string expected;
  } cases[] = {
      {"two floats first", {}, d64({{r4, 0}, {r4, 4}}, 8, 4), "+f1:0 f2:4"},
      {"char and short, right-justified", {}, d64({{i1, 0}, {i2, 2}}, 4, 2), "+r3:-4"},
      {"two ints aligned 8: one doubleword", {}, d64({{i4, 0}, {i4, 4}}, 8, 8), "+r3:0"},
      {"int and double after an int", {i4}, d64({{i4, 0}, {r8, 8}}, 16, 8), "+r4:0 f1:8"},
      {"floats then an int: the floats' doubleword is not passed", {}, d64({{r4, 0}, {r4, 4}, {i4, 8}}, 12, 4),
       "+r4:8 f1:0 f2:4"},
      {"past the eighth GPR", {i4, i4, i4, i4, i4, i4, i4}, d64({{i8, 0}, {i8, 8}}, 16, 8), "r10:0"},
      {"vector and int", {}, d64({{vec(), 0}, {i4, 16}}, 32, 16), "+r5:16 v2:0"},
      {"floating registers used up: its image, in memory", std::vector<TY *>(13, r8), d64({{r8, 0}}, 8, 8), ""},
  };
  // Through the ellipsis the float goes with its doubleword.
  {
    std::vector<Arg_Rec> recs(3);
    recs[0].ty = i4;
    recs[1].ty = d64({{i4, 0}, {r8, 8}}, 16, 8);
    recs[1].flags = ARG_ELLIPSIS;
    Arg_Offsets(recs.data(), false);
    // Passed by prototype, the same structure would have its double in f1; here the double takes
    // r5, the GPR of its doubleword.
    EXPECT_EQ(pieces(recs[1]), "+r4:0 r5:8");
  }
  for (const Case &c : cases) {
    for (bool formal : {false, true}) {
      // Room for the leading arguments, the structure and the empty record that ends the list.
      std::vector<Arg_Rec> recs(c.before.size() + 2);
      for (size_t i = 0; i < c.before.size(); ++i) recs[i].ty = c.before[i];
      recs[c.before.size()].ty = c.ty;
      Arg_Offsets(recs.data(), formal);
      EXPECT_EQ(pieces(recs[c.before.size()]), c.expected) << c.what << (formal ? " (formal)" : " (actual)");
    }
  }
  // A result that travels wholly in registers comes back in them.
  Ctrl_Setting s(CTRL_retstruct, 0);
  // Sixteen bytes fit the registers. The 72-byte structure below has nine doublewords for eight
  // GPRs, so it gets the other style.
  EXPECT_EQ(Return_Style_For_TY(d64({{i4, 0}, {r8, 8}}, 16, 8)), 1);
  EXPECT_EQ(Return_Style_For_TY(d64({{i8, 0}, {i8, 8}, {i8, 16}, {i8, 24}, {i8, 32}, {i8, 40}, {i8, 48}, {i8, 56},
                                     {i8, 64}},
                                    72, 8)),
            3);
}

// The caller puts each argument where the callee reads it: the same
// register, or in memory the same bytes.
TEST_F(ArgLayout, CallerAndCalleeAgreeOnRandomPrototypes) {
  // The fixed seed gives the same prototypes on each run, so the round number in a failure message
  // is enough to find the case again.
  std::mt19937 rng(20261212);
  std::vector<TY *> pool = {scalar(BETYPE_I1), scalar(BETYPE_U2), scalar(BETYPE_I4), scalar(BETYPE_U8),
                            scalar(BETYPE_R4), scalar(BETYPE_R8), vec(),             ptr(),
                            record(1, 1),      record(3, 1),      record(6, 2),      record(8, 4),
                            record(12, 4),     record(16, 8),     record(40, 8),     record(4, 4)};
  for (int round = 0; round < 500; ++round) {
    // Up to 20 arguments, enough to run past the eight GPRs and the thirteen float registers.
    int n = 1 + (int)(rng() % 20);
    std::vector<TY *> tys;
    for (int i = 0; i < n; ++i) tys.push_back(pool[rng() % pool.size()]);
    int variadic_from = rng() % 3 == 0 ? (int)(rng() % n) : -1;
    // Each side gets records of its own, because the layout writes its results into them.
    std::vector<Arg_Rec> a(n + 1), f(n + 1);
    for (int i = 0; i < n; ++i) {
      a[i].ty = f[i].ty = tys[i];
      if (variadic_from >= 0 && i >= variadic_from) a[i].flags = f[i].flags = ARG_ELLIPSIS;
    }
    ASSERT_EQ(Arg_Offsets(a.data(), false), Arg_Offsets(f.data(), true));
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE("round " + std::to_string(round) + " arg " + std::to_string(i));
      ASSERT_EQ(a[i].flags, f[i].flags);
      ASSERT_EQ(a[i].tn ? a[i].tn->reg : 0, f[i].tn ? f[i].tn->reg : 0);
      ASSERT_EQ(a[i].tn2 ? a[i].tn2->reg : 0, f[i].tn2 ? f[i].tn2->reg : 0);
      TY *t = tys[i];
      // A structure of a single scalar is passed as that scalar, so it must be judged by the
      // scalar's kind and size below, or the widening of record(4, 4) would be missed.
      if (TY *s = Is_Single_Scalar_Struct(t)) t = s;
      int32_t bytes = t->size;
      // An integer of up to 4 bytes is stored by the caller as an extended
      // doubleword, so its bytes end at the end of the doubleword.
      bool widened = t->kind != KIND_STRUCT && !BETYPE_Is_Float(TY_BETYPE(t)) && bytes <= 4;
      // For an int at 48 this gives 48 + 8 - 4 = 52 and for a char 55, the places where the callee
      // reads. Floats and structures are already right-justified by the caller, so their offsets
      // are compared as they are.
      int32_t caller_at = widened ? (a[i].offset & ~7) + 8 - bytes : a[i].offset;
      ASSERT_EQ(caller_at, f[i].offset);
    }
  }
}

}  // namespace
