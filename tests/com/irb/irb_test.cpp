// The IR builder on hand-built trees: each routine's blocks printed in a
// compact form and compared with the expected ACIR.
#include "com/irb/irb.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "com/be_ir_test_env.h"
#include "com/driver/errors.h"
#include "com/ir/acir.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/opcodes.h"
#include "com/ir/tree_type.h"
#include "pwr/com/configur.h"
#include "pwr/com/irb/arg_layout.h"
#include "pwr/cor/md/md.h"

namespace {

using namespace be_ir_test;

// TNs print as t1, t2 ... in order of first appearance, register-bound TNs
// as their register, literals as #value or 'symbol'.
struct Printer {
  // Keyed by the TN's address and filled as text is printed, so a TN's number depends on where it
  // is first printed, not on when the builder made it. Printing in another order renumbers the
  // expected strings of the tests.
  std::map<const TN *, int> names;
  // The tests run from the most specific to the general one. A null TN prints as "-", so an
  // instruction without a result still has a left side. A literal is checked before the register
  // case and takes no number, so adding a constant operand does not shift the t numbers. A
  // register TN of size 8 gets ".8", so the "%sp #64" the tests look for matches a stack pointer
  // TN of another size.
  std::string tn(const TN *t) {
    if (!t) return "-";
    if (t->flags & TN_LIT) return (t->flags & TN_HAS_VALUE) ? "#" + std::to_string(t->value) : std::string("'") + t->sym + "'";
    if ((t->flags & TN_PARM) && t->reg > 0) return std::string("%") + Reg_Name(t->reg) + (t->size == 8 ? ".8" : "");
    auto it = names.find(t);
    // The size is read before the insertion, so the first TN seen becomes 1: with two names
    // already in the map the next one is t3.
    if (it == names.end()) it = names.emplace(t, (int)names.size() + 1).first;
    return "t" + std::to_string(it->second);
  }
  // The result is named before the operands. For an add at the start of a routine the result is
  // therefore t1 and its first variable t2, which is why the expected strings read "t1 = OP_IADD
  // t2 #5".
  std::string ins(const INS *i) {
    std::string s = tn(i->result);
    s += std::string(" = ") + Op_Name(i->opcode);
    for (int k = 0; k < i->count; ++k) s += " " + tn(i->ops[k]);
    return s;
  }
  // Walks the current routine's block list and prints a header line, then the instructions. The
  // header names its TNs first, so a compared or returned TN has a lower number than the
  // instructions that compute it, as in "BB1 RETURN ret t1" followed by "t1 = OP_ZEXT24 t2".
  std::string blocks() {
    std::string out;
    for (BB *b = PU().first_bb; b; b = b->next) {
      out += "BB" + std::to_string(b->number) + " " + BB_Kind_Name(b->kind);
      if (b->kind == BB_GOTO && b->target) out += " ->BB" + std::to_string(b->target->number);
      if (b->kind == BB_LOGIF) {
        // Both sides are printed in statements of their own because tn() hands out numbers. Within
        // one + expression C++ leaves the order of the two calls open, and left and right could
        // swap their names between compilers.
        std::string left = tn(b->left);
        std::string right = tn(b->right);
        // An edge with no block prints as BB0, so a missing target shows in the comparison instead
        // of ending the test with a null access.
        out += " (" + left + " " + Cond_Name(b->cond) + " " + right + ") ? BB" +
               std::to_string(b->target ? b->target->number : 0) + " : BB" +
               std::to_string(b->false_target ? b->false_target->number : 0);
      }
      // A result in two registers prints as "ret t1,t2". The second is appended to the first
      // without a space, and the structure result cases compare this text.
      if (b->kind == BB_RETURN && b->ret[0]) out += " ret " + tn(b->ret[0]);
      if (b->kind == BB_RETURN && b->ret[1]) out += "," + tn(b->ret[1]);
      out += "\n";
      for (INSCH *l = b->first; l; l = l->next) {
        out += "  " + ins(l->ins) + "\n";
        // The block's own last entry ends the walk, so entries linked behind it are not printed as
        // part of this block.
        if (l == b->last) break;
      }
    }
    return out;
  }
};

TY *ty(int bt) { return BETYPE_TY(bt); }

// Gives each test a new routine and small makers for trees. The makers create symbols and TNs for
// the routine that SetUp started, so a test that calls SetUp again must make its variables again
// before it calls build().
struct IrbTest : ::testing::Test {
  // The target comes first, then the routine, then the builder's set-up for that routine. Tests
  // also call this by hand to go through several cases in one body; TearDown does not run in
  // between, so what a case changes outside the routine has to be set or restored by the test.
  void SetUp() override {
    set_up_vmx_target();
    start_routine(2);
    Irb_Init_PU(false);
  }
  // A radical local (no memory home) and a global of a type.
  ND *local(TY *t) { return Gen_Radical_Var(t); }
  ND *global(const char *name, TY *t) {
    // The symbol is its own base at offset 0, so an access to it prints the symbol's own name as
    // the address, for example 'g', with no displacement added.
    ST *s = New_ST(0, 1);
    s->name = name;
    s->ty = t;
    Set_ST_class(s, CLASS_VAR);
    Set_ST_sclass(s, SCLASS_EXTERN);
    s->base = s;
    s->ofst = 0;
    return Make_ID_Node(s);
  }
  // Makes the callee's symbol with a function type whose parameter list follows the vector's
  // order. With no parameters and no ellipsis the list stays null; a variadic routine without
  // fixed parameters has the ellipsis as its head.
  ND *func(const char *name, TY *ret, std::vector<TY *> params, bool variadic = false) {
    ST *s = New_Func_ST(0);
    s->name = name;
    s->ty = ret;
    PARAM *list = nullptr, *last = nullptr;
    for (TY *p : params) {
      PARAM *r = New_Param_Rec(PARAMINFO, p, "p");
      if (last) last->next = r;
      else list = r;
      last = r;
    }
    if (variadic) {
      // The ellipsis closes the list, behind the last fixed parameter. Arguments at its position
      // and beyond are the variable ones, which changes where a double is passed.
      PARAM *e = Ellipsis_Param();
      if (last) last->next = e;
      else list = e;
    }
    Set_ST_fty(s, Make_Func_TY_Params(ret, list));
    ND *id = Make_ID_Node(s);
    return id;
  }
  // The destination is the first kid and the value the second, so let(y, x) builds y = x.
  ND *let(ND *d, ND *v) { return Make_Node_2(TO_LET, d, v, 1); }
  ND *k(int64_t v, int bt = BETYPE_I4) { return Make_Int_Const_Node(v, bt); }
  ND *op2(int op, ND *a, ND *b) { return Make_Node_2(op, a, b, 1); }
  // Wraps the statements in one block node, builds the current routine from it and prints the
  // result. The Printer is new for each call, so names start at t1 again. An empty vector gives a
  // block with no kids, which is a valid routine.
  std::string build(std::vector<ND *> stmts) {
    ND *root = Make_Node_N(TO_BLOCK, (uint32_t)stmts.size(), (const ND *const *)stmts.data(), 1);
    // The kids are copies: a statement list is its root's kids.
    Irb_Build_Blocks(root, nullptr);
    return Printer().blocks();
  }
};

TEST_F(IrbTest, EmptyRoutineIsOneReturnBlock) {
  EXPECT_EQ(build({}), "BB1 RETURN\n");
}

TEST_F(IrbTest, ArithmeticWithImmediatesAndExtensions) {
  struct Case {
    const char *what;
    int bt;
    int op;
    // The row values sit at the edges of a signed 16-bit immediate. 5 fits; 40000 is above 32767
    // and is loaded by OP_ILDLIT first; subtracting 32768 means adding -32768, the smallest value
    // that fits, so it stays in the instruction. 0xff00 is a single run of one bits and prints as
    // 65280.
    int64_t rhs;
    const char *expected;
  } cases[] = {
      // A 32-bit result is extended again before it lands in its 64-bit
      // register; a 64-bit one is not.
      {"small immediate", BETYPE_I4, OP_IADD, 5,
       "BB1 RETURN\n  t1 = OP_IADD t2 #5\n  t3 = OP_COPY4S t1\n  t4 = OP_REGCOPY t3 t5\n"},
      {"large constant", BETYPE_I4, OP_IADD, 40000,
       "BB1 RETURN\n  t1 = OP_ILDLIT #40000\n  t2 = OP_IADD t3 t1\n  t4 = OP_COPY4S t2\n  t5 = OP_REGCOPY t4 t6\n"},
      {"subtraction negates the immediate", BETYPE_I4, OP_ISUB, 32768,
       "BB1 RETURN\n  t1 = OP_ISUB t2 #32768\n  t3 = OP_COPY4S t1\n  t4 = OP_REGCOPY t3 t5\n"},
      {"mask of one run", BETYPE_U4, OP_BAND, 0xff00,
       "BB1 RETURN\n  t1 = OP_BAND t2 #65280\n  t3 = OP_COPY4Z t1\n  t4 = OP_REGCOPY t3 t5\n"},
      {"shift", BETYPE_I8, OP_ASHR, 63, "BB1 RETURN\n  t1 = OP_ASHR t2 #63\n  t3 = OP_REGCOPY t1 t4\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A new routine per row makes the blocks count from BB1 again, which the exact strings depend
    // on.
    SetUp();
    // x is deliberately left without a value: the tests look at the instruction chosen, and an
    // unset variable gives an operand about which nothing is known. Copy_Node gives the operand
    // its own node, apart from the one local() returned.
    ND *x = local(ty(c.bt)), *y = local(ty(c.bt));
    EXPECT_EQ(build({let(y, op2(c.op, Copy_Node(x), k(c.rhs, c.bt)))}), c.expected);
  }
}

TEST_F(IrbTest, AssignmentsToNarrowRadicalsAreExtended) {
  struct Case {
    int to, from;
    // The destination's signedness picks the instruction, not the source's: an I4 assigned to a U4
    // is zero-extended with OP_COPY4Z, and a U4 assigned to an I4 is sign-extended with OP_COPY4S.
    const char *ext;
  } cases[] = {
      {BETYPE_I1, BETYPE_I4, "OP_SEXT14"}, {BETYPE_U1, BETYPE_I4, "OP_ZEXT14"}, {BETYPE_I2, BETYPE_I4, "OP_SEXT24"},
      {BETYPE_U2, BETYPE_U4, "OP_ZEXT24"}, {BETYPE_U4, BETYPE_I4, "OP_COPY4Z"}, {BETYPE_I4, BETYPE_U4, "OP_COPY4S"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(Type_Code_Name(c.to));
    SetUp();
    ND *x = local(ty(c.from)), *y = local(ty(c.to));
    ND *conv = Make_Node_1(TO_TAS, Copy_Node(x), 1);
    conv->nkids = 1;
    ND *val = Make_Convert_Node(ty(c.to), Copy_Node(x));
    (void)conv;
    std::string text = build({let(y, val)});
    // The trailing " t" requires a TN as the operand, while the names themselves are left open.
    EXPECT_NE(text.find(std::string(" = ") + c.ext + " t"), std::string::npos) << text;
  }
  // A constant that fits goes to the radical as a literal, no instruction
  // but the copy.
  SetUp();
  ND *y = local(ty(BETYPE_I4));
  // 5 is already a correct 64-bit register image of an int, so neither a load nor an extension
  // precedes the copy.
  EXPECT_EQ(build({let(y, k(5))}), "BB1 RETURN\n  t1 = OP_REGCOPY #5 t2\n");
}

TEST_F(IrbTest, LoadsAndStoresOfEveryWidth) {
  struct Case {
    int bt;
    const char *load, *store;
  } cases[] = {
      {BETYPE_I1, "OP_LOADUBYTE", "OP_STOREBYTE"},   {BETYPE_U1, "OP_LOADUBYTE", "OP_STOREBYTE"},
      {BETYPE_I2, "OP_LOADHALF", "OP_STOREHALF"},    {BETYPE_U2, "OP_LOADUHALF", "OP_STOREHALF"},
      {BETYPE_I4, "OP_LOAD", "OP_STORE"},            {BETYPE_U8, "OP_LOADDOUBLE", "OP_STOREDOUBLE"},
      {BETYPE_R4, "OP_LOAD", "OP_STORE"},            {BETYPE_R8, "OP_LOADDOUBLE", "OP_STOREDOUBLE"},
      {BETYPE_V16, "OP_LOADQUAD", "OP_STOREQUAD"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(Type_Code_Name(c.bt));
    SetUp();
    ND *g = global("g", ty(c.bt)), *h = global("h", ty(c.bt));
    std::string text = build({let(h, g)});
    // An address is built in two parts: OP_LOADHI puts the high part of g into t1, and the load
    // adds the low part, so 'g' appears in both lines.
    std::string expect = std::string("  t1 = OP_LOADHI 'g'\n  t2 = ") + c.load + " t1 'g'\n";
    // The byte load zero-extends whatever the type, so a signed char needs an extra instruction:
    // 0xff is loaded as 255 and becomes -1 only after OP_SEXT14. A signed halfword has a load of
    // its own, OP_LOADHALF, and needs none.
    if (c.bt == BETYPE_I1) expect += "  t3 = OP_SEXT14 t2\n";
    EXPECT_NE(text.find(expect), std::string::npos) << text;
    // Only the opcode and a TN as the stored value are required. The address of h is looked for on
    // its own in the next check, so this test does not fix how the two sides are interleaved.
    EXPECT_NE(text.find(std::string(" = ") + c.store + " t"), std::string::npos) << text;
    EXPECT_NE(text.find("OP_LOADHI 'h'"), std::string::npos) << text;
  }
}

TEST_F(IrbTest, DereferencesAndFrameAddresses) {
  ND *p = local(Make_Ptr_TY(ty(BETYPE_I4))), *x = local(ty(BETYPE_I4));
  // The add of 8 leaves no OP_IADD in the expected text: it becomes the displacement of the load,
  // "t2 #8".
  ND *deref = Make_Node_1(TO_DEREF, op2(OP_IADD, Copy_Node(p), k(8)), 1);
  // lwz zero-extends: a signed int is sign-extended after the load.
  EXPECT_EQ(build({let(x, deref)}), "BB1 RETURN\n  t1 = OP_LOAD t2 #8\n  t3 = OP_COPY4S t1\n  t4 = OP_REGCOPY t3 t5\n");
  SetUp();
  TY *arr = Find_Derived_TY(ty(BETYPE_I4), 10);
  ND *a = Gen_Stack_Temp(arr, false);
  ND *elt = Make_Node_2(TO_ARRAYELT, a, k(3), 1);
  std::string text = build({let(elt, k(7))});
  // The array lies in the frame, so the store addresses it straight from the stack pointer with a
  // constant. The number after # is left open because it depends on how the frame is laid out.
  EXPECT_NE(text.find("OP_STORE t1 %sp #"), std::string::npos) << text;
}

TEST_F(IrbTest, ConditionsBuildLogifBlocks) {
  ND *x = local(ty(BETYPE_I4)), *y = local(ty(BETYPE_I4));
  // Both comparisons of the && leave to the same false block BB4, so the second is evaluated only
  // when the first holds. The signed and the unsigned test stay apart in the condition: ">" for x
  // and "u<" for y.
  ND *cond = Make_Node_2(TO_CFAND, op2(OP_IGT, Copy_Node(x), k(0)), op2(OP_ULT, Copy_Node(y), k(100)), 1);
  ND *stmt = Make_Node_2(TO_LOGIF, cond, let(Copy_Node(x), k(1)), 1);
  EXPECT_EQ(build({stmt}),
            "BB1 LOGIF (t1 > #0) ? BB2 : BB4\n"
            "BB2 LOGIF (t2 u< #100) ? BB3 : BB4\n"
            "BB3 GOTO ->BB5\n"
            "  t3 = OP_REGCOPY #1 t1\n"
            "BB4 GOTO ->BB5\n"
            "BB5 RETURN\n");
}

TEST_F(IrbTest, UnsignedComparesNeverTakeNegativeImmediates) {
  ND *x = local(ty(BETYPE_U4));
  // As an unsigned int, -1 is 4294967295. The immediate of an unsigned compare is zero-extended,
  // so it cannot express that value; the constant has to be loaded and compared as the TN t2.
  ND *stmt = Make_Node_2(TO_LOGIF, op2(OP_ULT, Copy_Node(x), k(-1)), let(Copy_Node(x), k(1)), 1);
  std::string text = build({stmt});
  EXPECT_NE(text.find("BB1 LOGIF (t1 u< t2)"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_ILDLIT #-1"), std::string::npos) << text;
}

TEST_F(IrbTest, WhileLoopHasLandingAndBottomTest) {
  ND *i = local(ty(BETYPE_I4));
  // The condition is built twice: in BB1 as the guard that skips a loop with no iterations, and in
  // BB3 as the bottom test. BB3's header is printed above its instructions but decides after them,
  // so its t1 is the i already incremented by the copy into t1.
  ND *loop = Make_Node_2(TO_WHILE, op2(OP_ILT, Copy_Node(i), k(10)), let(Copy_Node(i), op2(OP_IADD, Copy_Node(i), k(1))), 1);
  EXPECT_EQ(build({loop}),
            "BB1 LOGIF (t1 < #10) ? BB2 : BB4\n"
            "BB2 GOTO ->BB3\n"
            "BB3 LOGIF (t1 < #10) ? BB3 : BB4\n"
            "  t2 = OP_IADD t1 #1\n"
            "  t3 = OP_COPY4S t2\n"
            "  t4 = OP_REGCOPY t3 t1\n"
            "BB4 RETURN\n");
}

// A loop on a && b or a || b is guarded by the whole condition and tests it
// again at its bottom; every edge of the guard into the body goes through
// the landing block.
TEST_F(IrbTest, ShortCircuitLoopConditionsAreGuardedAndTestedAtTheBottom) {
  struct Case {
    // The connective decides which edge leads on to the second comparison. For && it is the true
    // edge: BB1 to BB2, and at the bottom BB4 to BB5. For || it is the false edge, while a true
    // first comparison enters at once through the landing block BB3, or repeats BB4 from the
    // bottom.
    int connective;
    const char *blocks;
  } cases[] = {
      {TO_CFAND,
       "BB1 LOGIF (t1 > #0) ? BB2 : BB6\n"
       "BB2 LOGIF (t2 u< #100) ? BB3 : BB6\n"
       "BB3 GOTO ->BB4\n"
       "BB4 LOGIF (t1 > #0) ? BB5 : BB6\n"
       "  t3 = OP_IADD t1 #-1\n"
       "  t4 = OP_COPY4S t3\n"
       "  t5 = OP_REGCOPY t4 t1\n"
       "BB5 LOGIF (t2 u< #100) ? BB4 : BB6\n"
       "BB6 RETURN\n"},
      {TO_CFOR,
       "BB1 LOGIF (t1 > #0) ? BB3 : BB2\n"
       "BB2 LOGIF (t2 u< #100) ? BB3 : BB6\n"
       "BB3 GOTO ->BB4\n"
       "BB4 LOGIF (t1 > #0) ? BB4 : BB5\n"
       "  t3 = OP_IADD t1 #-1\n"
       "  t4 = OP_COPY4S t3\n"
       "  t5 = OP_REGCOPY t4 t1\n"
       "BB5 LOGIF (t2 u< #100) ? BB4 : BB6\n"
       "BB6 RETURN\n"},
  };
  for (const Case &c : cases) {
    SetUp();
    ND *x = local(ty(BETYPE_I4)), *y = local(ty(BETYPE_I4));
    ND *cond = Make_Node_2(c.connective, op2(OP_IGT, Copy_Node(x), k(0)), op2(OP_ULT, Copy_Node(y), k(100)), 1);
    ND *loop = Make_Node_2(TO_WHILE, cond, let(Copy_Node(x), op2(OP_IADD, Copy_Node(x), k(-1))), 1);
    EXPECT_EQ(build({loop}), c.blocks);
  }
}

TEST_F(IrbTest, ComparisonsAsValues) {
  ND *x = local(ty(BETYPE_I4)), *y = local(ty(BETYPE_I4)), *r = local(ty(BETYPE_I4));
  // x < 0 is the sign bit of x, so a logical shift right by 31 gives the answer without a branch:
  // -1, or 0xffffffff, gives 1, and 7 gives 0.
  EXPECT_EQ(build({let(r, op2(OP_ILT, Copy_Node(x), k(0)))}),
            "BB1 RETURN\n  t1 = OP_LSHR t2 #31\n  t3 = OP_COPY4S t1\n  t4 = OP_REGCOPY t3 t5\n");
  SetUp();
  // The earlier variables belong to the routine that SetUp has just replaced, so new ones are made
  // under the same names.
  x = local(ty(BETYPE_I4)), y = local(ty(BETYPE_I4)), r = local(ty(BETYPE_I4));
  // Equality is computed without a branch from the leading zeros of the difference. A 32-bit zero
  // has 32 of them and any other value at most 31, so the count alone tells equal from unequal.
  // The <= case below is built with a LOGIF instead.
  std::string eq = build({let(r, op2(OP_IEQ, Copy_Node(x), Copy_Node(y)))});
  EXPECT_NE(eq.find("OP_ISUB t"), std::string::npos) << eq;
  EXPECT_NE(eq.find("OP_LEAD0"), std::string::npos) << eq;
  EXPECT_EQ(eq.find("LOGIF"), std::string::npos) << eq;
  SetUp();
  x = local(ty(BETYPE_I4)), y = local(ty(BETYPE_I4)), r = local(ty(BETYPE_I4));
  std::string le = build({let(r, op2(OP_ILE, Copy_Node(x), Copy_Node(y)))});
  EXPECT_NE(le.find("LOGIF (t"), std::string::npos) << le;
}

TEST_F(IrbTest, StructCopiesPickUnitsFromAlignment) {
  // Makes a structure filled with members as wide as its alignment: size 12 and alignment 4 give
  // three ints at 0, 4 and 8. Size and alignment are stored by hand after the fields, so they are
  // what the row says.
  auto record = [](int size, int align) {
    TY *t = New_TY_Of_Kind(0, FETYPE_STRUCT, KIND_STRUCT);
    FLD *last = nullptr;
    for (int o = 0; o + align <= size; o += align)
      last = Add_TY_Field(last, t, ty(align == 8 ? BETYPE_I8 : align == 4 ? BETYPE_I4 : align == 2 ? BETYPE_I2 : BETYPE_I1),
                          FLD_FIELD, "m", o);
    t->size = size;
    t->align = align;
    return t;
  };
  struct Case {
    const char *what;
    int size, align;
    // The stores are the size split into falling units: 12 bytes as 8 + 4, 3 bytes as 2 + 1. 128
    // bytes at alignment 8 are 16 units, the largest count still written out, since 17 units
    // become a loop at the end of this test.
    std::vector<const char *> pieces;  // the stores in order
  } cases[] = {
      {"12 bytes, aligned 4, same offsets", 12, 4, {"OP_STOREDOUBLE", "OP_STORE"}},
      {"3 bytes, bytes", 3, 1, {"OP_STOREHALF", "OP_STOREBYTE"}},
      {"16 units unrolled", 128, 8, {"OP_STOREDOUBLE"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The unit copy: no member-by-member copy.
    ctrl_table[CTRL_maxfldsnumstructcopy].cur.num = 0;
    TY *t = record(c.size, c.align);
    ND *d = global("d", t), *s = global("s", t);
    std::string text = build({let(d, s)});
    size_t at = 0;
    for (const char *p : c.pieces) {
      // The space behind the name keeps "OP_STORE" from matching "OP_STOREDOUBLE". Searching from
      // the last match on, moved one character further, checks that the pieces come in the listed
      // order.
      at = text.find(std::string("= ") + p + " ", at);
      ASSERT_NE(at, std::string::npos) << text;
      ++at;
    }
    EXPECT_EQ(text.find("LOGIF"), std::string::npos) << text;
  }
  // Within the member budget, a small structure goes member by member.
  SetUp();
  // The three ints are within a budget of 6, so the copy is three word stores, where the same 12
  // bytes gave a doubleword and a word with a budget of 0.
  ctrl_table[CTRL_maxfldsnumstructcopy].cur.num = 6;
  {
    TY *t = record(12, 4);
    std::string text = build({let(global("d", t), global("s", t))});
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
      at = text.find("= OP_STORE ", at);
      ASSERT_NE(at, std::string::npos) << text;
      ++at;
    }
    EXPECT_EQ(text.find("OP_STOREDOUBLE"), std::string::npos) << text;
  }
  // Through pointers (offsets unknown): an alignment the rules do not know
  // is copied byte by byte, never skipped and never in wider units.
  for (int align : {3, 4}) {
    SCOPED_TRACE(align);
    SetUp();
    ctrl_table[CTRL_maxfldsnumstructcopy].cur.num = 0;
    TY *t = record(12, 4);
    // Only the recorded alignment differs between the two passes. With 3, the 12 bytes need 12
    // byte stores; with 4, they need 12 / 4 = 3 word stores. No doubleword is used, unlike the
    // globals above, whose offsets are known.
    t->align = align;
    ND *pd = local(Make_Ptr_TY(t)), *ps = local(Make_Ptr_TY(t));
    std::string text = build({let(Make_Node_1(TO_DEREF, pd, 1), Make_Node_1(TO_DEREF, ps, 1))});
    size_t bytes = 0, words = 0;
    for (size_t at = text.find("OP_STOREBYTE"); at != std::string::npos; at = text.find("OP_STOREBYTE", at + 1)) ++bytes;
    for (size_t at = text.find("= OP_STORE "); at != std::string::npos; at = text.find("= OP_STORE ", at + 1)) ++words;
    EXPECT_EQ(bytes, align == 3 ? 12u : 0u) << text;
    EXPECT_EQ(words, align == 3 ? 0u : 3u) << text;
  }
  // 17 or more units: a counting loop moving two units per iteration.
  SetUp();
  // 17 units are one more than the unrolled limit. A counter of 8 with two units per pass covers
  // 16 of them, and the LOGIF is the loop's test.
  TY *big = record(17 * 8, 8);
  ND *d = global("d", big), *s = global("s", big);
  std::string text = build({let(d, s)});
  EXPECT_NE(text.find("LOGIF"), std::string::npos) << text;
  EXPECT_NE(text.find("#8"), std::string::npos) << text;  // the k = 17/2 counter
}

TEST_F(IrbTest, CallsPlaceEveryKindOfArgument) {
  TY *i4 = ty(BETYPE_I4), *r8 = ty(BETYPE_R8);
  TY *s12 = New_TY_Of_Kind(0, FETYPE_STRUCT, KIND_STRUCT);
  FLD *f = Add_TY_Field(nullptr, s12, i4, FLD_FIELD, "a", 0);
  f = Add_TY_Field(f, s12, i4, FLD_FIELD, "b", 4);
  Add_TY_Field(f, s12, i4, FLD_FIELD, "c", 8);
  s12->size = 12;
  s12->align = 4;
  // The arguments take doublewords of a parameter area that starts at 48 in the frame: the int the
  // first at 48, the double the second at 56, the 12-byte structure the third and fourth at 64 and
  // 72. The double goes to f1 but still uses up r4's place, so the structure continues in r5 and
  // r6.
  ND *callee = func("f", i4, {i4, r8, s12});
  ND *sv = global("sv", s12), *r = local(i4);
  // The structure goes to its home by units, not member by member.
  ctrl_table[CTRL_maxfldsnumstructcopy].cur.num = 0;
  // The callee is kid 0 and the arguments follow, so the count given to Make_Node_N is one more
  // than the number of arguments.
  ND *args[4] = {callee, k(1), Make_Node_1(TO_VAL, global("dv", r8), 1), sv};
  ND *call = Make_Node_N(TO_CALL, 4, args, 1);
  std::string text = build({let(r, call)});
  // The int in r3, the double in f1, the structure at 64 in its home and
  // its doublewords in r5 and r6.
  EXPECT_NE(text.find("OP_PUSHARG t1 #"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_INITCALL"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_CALL '.f'"), std::string::npos) << text;
  // Turns a register name into the number of the parameter TN bound to it, as it is printed in
  // OP_PUSHARG. Such a push names its register twice, as n and as -n. An unknown name gives "?",
  // which makes the search fail instead of matching by accident.
  auto pushes = [&](const char *reg) {
    for (int i = 0; i < 8; ++i)
      if (std::string(Reg_Name(GPR_Param_TN(i, false)->reg)) == reg) return std::to_string(GPR_Param_TN(i, false)->number);
    return std::string("?");
  };
  EXPECT_NE(text.find("OP_PUSHARG t1 #" + pushes("r3") + " #-" + pushes("r3")), std::string::npos) << text;
  // The floating point registers have a parameter row of their own. Its slot 0 is f1, the place of
  // the first double whatever came before it.
  std::string f1 = std::to_string(Reg_Param_Row(RPC_DOUBLE).slot[0].actual->number);
  EXPECT_NE(text.find(" #" + f1 + " #-" + f1), std::string::npos) << text;
  // The structure's home is the outgoing area at 64; its doublewords are
  // read back from there.
  EXPECT_NE(text.find("OP_STOREDOUBLE t7 %sp #64"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_LOADDOUBLE %sp #64"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_LOADDOUBLE %sp #72"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_PUSHARG"), std::string::npos);
  size_t n = 0;
  for (size_t at = text.find("OP_PUSHARG"); at != std::string::npos; at = text.find("OP_PUSHARG", at + 1)) ++n;
  EXPECT_EQ(n, 5u) << text;  // three arguments and two GPR doublewords
  EXPECT_NE(text.find("#" + pushes("r5") + " #-" + pushes("r5")), std::string::npos) << text;
  EXPECT_NE(text.find("#" + pushes("r6") + " #-" + pushes("r6")), std::string::npos) << text;
}

TEST_F(IrbTest, VariadicAndSmallStructureArguments) {
  TY *i4 = ty(BETYPE_I4), *r8 = ty(BETYPE_R8);
  TY *s3 = New_TY_Of_Kind(0, FETYPE_STRUCT, KIND_STRUCT);
  FLD *f = Add_TY_Field(nullptr, s3, ty(BETYPE_I1), FLD_FIELD, "a", 0);
  f = Add_TY_Field(f, s3, ty(BETYPE_I1), FLD_FIELD, "b", 1);
  Add_TY_Field(f, s3, ty(BETYPE_I1), FLD_FIELD, "c", 2);
  s3->size = 3;
  s3->align = 1;
  // Only the int is a declared parameter. The double takes the second doubleword and so r4, the
  // structure the third, from 64 to 71, and so r5. Three bytes at the right end of it begin at 72
  // - 3 = 69.
  ND *args[4] = {func("v", i4, {i4}, true), k(1), Make_Node_1(TO_VAL, global("dv", r8), 1), global("s", s3)};
  std::string text = build({Make_Node_N(TO_CALL, 4, args, 1)});
  std::string r4 = std::to_string(GPR_Param_TN(1, false)->number);
  std::string r5 = std::to_string(GPR_Param_TN(2, false)->number);
  // The double after the ellipsis goes to the second GPR, not to f1: its
  // bits go through a stack temporary (no move between register files).
  EXPECT_NE(text.find("t4 = OP_STOREDOUBLE t3 %sp"), std::string::npos) << text;
  EXPECT_NE(text.find("t5 = OP_LOADDOUBLE %sp"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_PUSHARG t5 #" + r4 + " #-" + r4), std::string::npos) << text;
  // The 3-byte structure lies right-justified in its doubleword at 64
  // (bytes 69..71), and the whole doubleword goes to r5 unshifted.
  EXPECT_NE(text.find("%sp #69"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_LOADDOUBLE %sp #64"), std::string::npos) << text;
  EXPECT_EQ(text.find("OP_LSHR"), std::string::npos) << text;
  EXPECT_NE(text.find("#" + r5 + " #-" + r5), std::string::npos) << text;
}

TEST_F(IrbTest, NinthIntegerArgumentGoesToMemory) {
  TY *i4 = ty(BETYPE_I4);
  std::vector<TY *> params(9, i4);
  ND *args[10];
  args[0] = func("g", ty(BETYPE_I4), params);
  for (int i = 1; i <= 9; ++i) args[i] = k(i);
  std::string text = build({Make_Node_N(TO_CALL, 10, args, 1)});
  // Eight doublewords go to r3 through r10. The ninth lies at 48 + 8 * 8 = 112, and a register
  // number of 0 marks the push as one to memory.
  EXPECT_NE(text.find("OP_PUSHARG t9 #0 #112"), std::string::npos) << text;
  // Either call opcode is accepted. If OP_VCALL is present the expression yields 0, which counts
  // as found; otherwise OP_CALL must be there.
  EXPECT_NE(text.find("OP_VCALL '.g'") == std::string::npos ? text.find("OP_CALL '.g'") : 0, std::string::npos);
}

TEST_F(IrbTest, ReturnsExtendTheirValue) {
  ST *pu = New_Func_ST(0);
  pu->name = "r";
  pu->ty = ty(BETYPE_U2);
  // The return statement needs the routine's own symbol to know its result type. A U2 result is
  // zero-extended from two bytes to the full register before it is returned.
  Cur_PU->pu_st = pu;
  ND *x = local(ty(BETYPE_I4));
  ND *ret = Make_Node_1(TO_RETURN, Make_Convert_Node(ty(BETYPE_U2), Copy_Node(x)), 1);
  std::string text = build({ret});
  EXPECT_NE(text.find("BB1 RETURN ret t1\n  t1 = OP_ZEXT24 t2\n"), std::string::npos) << text;
  // The fixture has no TearDown that would clear this, so the test takes its symbol out of the
  // current routine itself.
  Cur_PU->pu_st = nullptr;
}

TEST_F(IrbTest, LabelsAndGotos) {
  ST *l = New_Label_ST();
  ND *x = local(ty(BETYPE_I4));
  // The label starts a new block even though the code before it falls through, and that
  // fall-through is an explicit GOTO. BB2 follows an unconditional jump and cannot be reached, yet
  // it is built and printed.
  std::string text = build({Make_Node_1(TO_GOTO, Make_Label_Node(l), 1), let(x, k(1)), Make_Label_Node(l), let(Copy_Node(x), k(2))});
  EXPECT_EQ(text,
            "BB1 GOTO ->BB3\n"
            "BB2 GOTO ->BB3\n"
            "  t1 = OP_REGCOPY #1 t2\n"
            "BB3 RETURN\n"
            "  t3 = OP_REGCOPY #2 t2\n");
}

// `if (c) goto L;` (a switch makes one per case) branches to the label's
// block itself when its condition is one comparison, forward or backward;
// the false side goes on in the next block. A short-circuit condition keeps
// its jump block.
ND *if_goto(ND *cond, ST *l) { return Make_Node_2(TO_LOGIF, cond, Make_Node_1(TO_GOTO, Make_Label_Node(l), 1), 1); }

TEST_F(IrbTest, ConditionalGotosBranchToTheLabel) {
  struct Case {
    const char *what;
    // A plain function pointer, to which lambdas without captures convert, so the fixture is
    // passed in for its makers. The statements are made when the row runs, because their nodes
    // must belong to the routine started by that row's SetUp.
    std::vector<ND *> (*stmts)(IrbTest &, ND *x, ND *y, ST *l);
    const char *blocks;
  } cases[] = {
      {"forward",
       [](IrbTest &t, ND *x, ND *, ST *l) {
         return std::vector<ND *>{if_goto(t.op2(OP_IGT, Copy_Node(x), t.k(0)), l), t.let(Copy_Node(x), t.k(1)),
                                  Make_Label_Node(l), t.let(Copy_Node(x), t.k(2))};
       },
       "BB1 LOGIF (t1 > #0) ? BB3 : BB2\n"
       "BB2 GOTO ->BB3\n"
       "  t2 = OP_REGCOPY #1 t1\n"
       "BB3 RETURN\n"
       "  t3 = OP_REGCOPY #2 t1\n"},
      {"backward",
       [](IrbTest &t, ND *x, ND *, ST *l) {
         // The label opens the first block, so the loop is a single block whose true edge goes
         // back to itself: BB1 ? BB1 : BB2.
         return std::vector<ND *>{Make_Label_Node(l), t.let(Copy_Node(x), t.k(1)), if_goto(t.op2(OP_ILT, Copy_Node(x), t.k(9)), l)};
       },
       "BB1 LOGIF (t1 < #9) ? BB1 : BB2\n"
       "  t2 = OP_REGCOPY #1 t1\n"
       "BB2 RETURN\n"},
      {"short circuit",
       [](IrbTest &t, ND *x, ND *y, ST *l) {
         // With two comparisons the true edge of the second leads to BB3, which holds nothing but
         // the jump to the label's block BB5. Both false edges meet in BB4, where the next
         // statement goes.
         ND *both = Make_Node_2(TO_CFAND, t.op2(OP_IGT, Copy_Node(x), t.k(0)), t.op2(OP_IGT, Copy_Node(y), t.k(0)), 1);
         return std::vector<ND *>{if_goto(both, l), t.let(Copy_Node(x), t.k(1)), Make_Label_Node(l)};
       },
       "BB1 LOGIF (t1 > #0) ? BB2 : BB4\n"
       "BB2 LOGIF (t2 > #0) ? BB3 : BB4\n"
       "BB3 GOTO ->BB5\n"
       "BB4 GOTO ->BB5\n"
       "  t3 = OP_REGCOPY #1 t1\n"
       "BB5 RETURN\n"},
  };
  for (const Case &c : cases) {
    SetUp();
    ND *x = local(ty(BETYPE_I4)), *y = local(ty(BETYPE_I4));
    EXPECT_EQ(build(c.stmts(*this, x, y, New_Label_ST())), c.blocks) << c.what;
  }
}

// A jump, plain or conditional, to a label never placed is the routine's error.
TEST_F(IrbTest, JumpToALabelNeverPlacedIsAnError) {
  for (bool conditional : {false, true}) {
    SetUp();
    ST *l = New_Label_ST();
    l->name = "nowhere";
    ND *stmt = conditional ? if_goto(op2(OP_IGT, local(ty(BETYPE_I4)), k(0)), l) : Make_Node_1(TO_GOTO, Make_Label_Node(l), 1);
    // The error here is intended. The count is put back at the end of the pass, so later tests do
    // not see a failure that this one caused.
    int before = be_error_count;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    build({stmt});
    // Both streams are captured and joined, so the check does not depend on which of them the
    // message is written to.
    std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_GT(be_error_count, before) << conditional;
    EXPECT_NE(out.find("label nowhere is used but never placed"), std::string::npos) << out;
    be_error_count = before;
  }
}

}  // namespace

namespace {

// Structures of n int members.
TY *ints(int n) {
  TY *t = New_TY_Of_Kind(0, FETYPE_STRUCT, KIND_STRUCT);
  FLD *f = nullptr;
  for (int i = 0; i < n; ++i) f = Add_TY_Field(f, t, BETYPE_TY(BETYPE_I4), FLD_FIELD, "m", i * 4);
  t->size = n * 4;
  t->align = 4;
  return t;
}

// Adds tests that change how structures are returned. The control and the current routine's symbol
// live outside the fixture, so TearDown resets both, also after a test that stopped at a failed
// ASSERT.
struct IrbStructTest : IrbTest {
  void TearDown() override {
    ctrl_table[CTRL_retstruct].cur.num = 0;
    if (Cur_PU) Cur_PU->pu_st = nullptr;
  }
  // Makes the routine being built one that returns t, or one without a result when t is null. It
  // writes to the current routine, so it must come after SetUp and before build().
  void returning(TY *t, bool reg_flag) {
    ST *pu = New_Func_ST(0);
    pu->name = "r";
    pu->ty = t;
    if (reg_flag) pu->flags_b |= B_REG_RETURN;
    Cur_PU->pu_st = pu;
  }
};

TEST_F(IrbStructTest, SingleScalarStructureArgumentsTravelAsTheirScalar) {
  TY *s1 = ints(1);
  ND *args[2] = {func("f", ty(BETYPE_I4), {s1}), global("s", s1)};
  std::string text = build({Make_Node_N(TO_CALL, 2, args, 1)});
  std::string r3 = std::to_string(GPR_Param_TN(0, false)->number);
  // The member is loaded and sign-extended like an int; no home in the
  // outgoing area.
  EXPECT_NE(text.find("OP_LOAD t1 's'"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_COPY4S t2"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_PUSHARG t3 #" + r3 + " #-" + r3), std::string::npos) << text;
  // 48 is where the outgoing area begins. A structure passed by its home would be stored there
  // before the call, so this text must be absent when the single member travels as an int.
  EXPECT_EQ(text.find("%sp #48"), std::string::npos) << text;
}

TEST_F(IrbStructTest, AStructureArgumentHoldingACallIsEvaluatedFirst) {
  TY *s12 = ints(3);
  ND *inner[1] = {func("mk", s12, {})};
  ND *args[2] = {func("f", ty(BETYPE_I4), {s12}), Make_Node_N(TO_CALL, 1, inner, 1)};
  // With this setting the inner call's 12-byte result comes back in two registers, so it can stand
  // as an argument and has to be stored into the outer call's area.
  ctrl_table[CTRL_retstruct].cur.num = 2;
  std::string text = build({Make_Node_N(TO_CALL, 2, args, 1)});
  // The inner call comes before the outer call's first store to its
  // outgoing area.
  size_t inner_call = text.find("OP_CALL '.mk'");
  size_t outgoing = text.find("%sp #48");
  ASSERT_NE(inner_call, std::string::npos) << text;
  ASSERT_NE(outgoing, std::string::npos) << text;
  // Both calls use the same outgoing area of the frame. If the outer call had begun to fill it,
  // the inner call could overwrite what was already placed.
  EXPECT_LT(inner_call, outgoing) << text;
}

TEST_F(IrbStructTest, StructureResultsInRegistersOnBothSides) {
  struct Case {
    const char *what;
    int members;
    bool reg_flag;
    int retstruct;
    // Each instruction is followed by "|". Two registers take two instructions, OP_CALL for the
    // first doubleword and OP_CALL2 for the second; a result in memory leaves a call without a
    // value, OP_VCALL. An empty return_side marks that last kind and skips the checks that need a
    // value.
    const char *call_side;   // the call instructions, in order
    const char *return_side; // the result TNs' definitions
    const char *results;
  } cases[] = {
      {"single int, translator's flag", 1, true, 0, "OP_CALL '.g'|", "OP_COPY4S|", "BB1 RETURN ret t1\n"},
      {"8 bytes in one register", 2, false, 2, "OP_CALL '.g'|", "OP_LOADDOUBLE|", "BB1 RETURN ret t1\n"},
      {"12 bytes in two registers", 3, false, 2, "OP_CALL '.g'|OP_CALL2 '.g'|", "OP_LOADDOUBLE|OP_LOADDOUBLE|",
       "BB1 RETURN ret t1,t2\n"},
      {"8 bytes in memory by default", 2, false, 0, "OP_VCALL '.g'|", "", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ctrl_table[CTRL_retstruct].cur.num = c.retstruct;
    TY *t = ints(c.members);
    ND *g = func("g", t, {});
    // The caller reads the flag from the callee's symbol, and the returning side below reads it
    // from the current routine's symbol. Both must be set alike for the two halves of a row to
    // describe one convention.
    if (c.reg_flag) g->st->flags_b |= B_REG_RETURN;
    ND *kids[1] = {g};
    ND *d = global("d", t);
    ND *call = Make_Node_N(TO_CALL, 1, kids, 1);
    // In memory the translator passes the result's address: the call is a
    // statement of its own.
    std::string text = build({*c.return_side ? let(d, call) : call});
    std::string calls;
    // Collects the call lines from the opcode to the end of the line. The seven characters
    // "OP_CALL" also match OP_CALL2, so the second result register is picked up here too.
    for (size_t at = text.find("OP_"); at != std::string::npos; at = text.find("OP_", at + 1))
      if (text.compare(at, 7, "OP_CALL") == 0 || text.compare(at, 8, "OP_VCALL") == 0)
        calls += text.substr(at, text.find('\n', at) - at) + "|";
    EXPECT_EQ(calls, c.call_side) << text;
    // The result lands in the destination (memory images are stored whole).
    if (*c.return_side) {
      EXPECT_NE(text.find("OP_LOADHI 'd'"), std::string::npos) << text;
    }

    if (!*c.return_side) continue;
    SetUp();
    ctrl_table[CTRL_retstruct].cur.num = c.retstruct;
    returning(t, c.reg_flag);
    text = build({Make_Node_1(TO_RETURN, global("v", t), 1)});
    std::string defs;
    size_t ret_at = text.find(" ret ");
    ASSERT_NE(ret_at, std::string::npos) << text;
    // Of the instructions with a result, only the two opcodes that can define a returned TN are
    // kept. The OP_LOADHI of the address and the plain OP_LOAD before the sign extension are
    // passed over.
    for (size_t at = text.find("= OP_"); at != std::string::npos; at = text.find("= OP_", at + 1)) {
      std::string op = text.substr(at + 2, text.find(' ', at + 2) - at - 2);
      if (op == "OP_COPY4S" || op == "OP_LOADDOUBLE") defs += op + "|";
    }
    EXPECT_EQ(defs, c.return_side) << text;
    EXPECT_EQ(text.find(c.results), 0u) << text;
  }
}

// Registers hold two doublewords of result at most: a larger structure
// goes back in memory, where its return as a value is the translator's
// fault.
TEST_F(IrbStructTest, ResultsLargerThanTwoRegistersAreReturnedInMemory) {
  ctrl_table[CTRL_retstruct].cur.num = 2;
  returning(ints(6), false);
  // Six ints are 24 bytes, three doublewords against the 16 bytes that two registers hold. Style 3
  // is the return in memory, even though the control allows registers for smaller structures.
  EXPECT_EQ(Func_Return_Style(Cur_PU->pu_st), 3);
  // The death test runs the build in a child process, so the internal error ends the child and the
  // remaining tests go on.
  EXPECT_DEATH(build({Make_Node_1(TO_RETURN, global("v", ints(6)), 1)}), "Internal Error: irb_call.3");
}

}  // namespace

namespace {

TEST_F(IrbStructTest, ProfilingHooksAtEntryAndEveryReturn) {
  returning(nullptr, false);
  ST *pu = Cur_PU->pu_st;
  // Builds a new header tree at each call. It captures pu by reference, so after pu is set again
  // further down, the same lambda makes the header of the second routine.
  auto header = [&] {
    return Make_Node_1(TO_FUNC_HEADER, Make_Node_1(TO_VOID_FUNCTION, Make_ID_Node(pu), 1), 1);
  };
  ctrl_table[CTRL_hooktrace].cur.num = 3;
  std::string text = build({header(), Make_Node_1(TO_RETURN, Static_Nil(), 1)});
  // Switched off before the first ASSERT: a failed one leaves the test at once, and TearDown does
  // not reset this control.
  ctrl_table[CTRL_hooktrace].cur.num = 0;
  // The entry block ends before the hook; the body starts after it. The
  // explicit return and the routine's final exit each call the exit hook.
  size_t enter = text.find("OP_VCALL '.__cyg_profile_func_enter'");
  ASSERT_NE(enter, std::string::npos) << text;
  // Each search starts behind the previous match, so the checks prove the order: the entry hook,
  // then one exit hook for the written return, then another for the end of the routine.
  size_t exit1 = text.find("OP_VCALL '.__cyg_profile_func_exit'", enter);
  ASSERT_NE(exit1, std::string::npos) << text;
  EXPECT_NE(text.find("OP_VCALL '.__cyg_profile_func_exit'", exit1 + 1), std::string::npos) << text;
  // Two arguments: the routine's address and the return address.
  EXPECT_NE(text.find("OP_LOADHI 'r'"), std::string::npos) << text;
  std::string r4 = std::to_string(GPR_Param_TN(1, false)->number);
  EXPECT_NE(text.find(" #" + r4 + " #-" + r4), std::string::npos) << text;
  // Without the control, nothing is called.
  SetUp();
  returning(nullptr, false);
  pu = Cur_PU->pu_st;
  EXPECT_EQ(build({header()}).find("OP_VCALL"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(IrbTest, ReinterpretationsReadTheBitsAsTheNewType) {
  struct Case {
    const char *what;
    int from;
    int tas;              // the assertion node
    bool memory;          // the operand is a global (else a radical)
    // Reading a register's bits as another type needs memory in between, so the radical int is
    // stored and loaded back. A global is in memory already: the float and double views load g
    // directly in the new type, and a float seen as a float is an ordinary load.
    const char *expected; // the access that gives the value, in order
  } cases[] = {
      // An integer view reads the place again through a pointer.
      {"int bits of a float global", BETYPE_R4, TO_TAS_INT, true, "OP_LOAD|OP_COPY4S|OP_REGCOPY"},
      {"float bits of an int global", BETYPE_I4, TO_TAS_REAL, true, "OP_LOAD t1 'g'|OP_REGCOPY"},
      {"double bits of a long long global", BETYPE_I8, TO_TAS_R8, true, "OP_LOADDOUBLE t1 'g'|OP_REGCOPY"},
      {"float bits of a radical int", BETYPE_I4, TO_TAS_REAL, false, "OP_STORE|OP_LOAD|OP_REGCOPY"},
      {"a float seen as a float", BETYPE_R4, TO_TAS_REAL, true, "OP_LOAD t1 'g'|OP_REGCOPY"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ND *src = c.memory ? global("g", ty(c.from)) : local(ty(c.from));
    int to = c.tas == TO_TAS_INT ? BETYPE_I4 : c.tas == TO_TAS_REAL ? BETYPE_R4 : BETYPE_R8;
    ND *dst = local(ty(to));
    std::string text = build({let(dst, Make_Node_1(c.tas, src, 1))});
    std::string ops;
    for (size_t at = text.find("= OP_"); at != std::string::npos; at = text.find("= OP_", at + 1)) {
      size_t end = text.find('\n', at);
      std::string line = text.substr(at + 2, end - at - 2);
      // Address arithmetic is left out, so the rows list just the steps that move or convert the
      // value.
      if (line.rfind("OP_LOADHI", 0) == 0 || line.rfind("OP_UADD", 0) == 0) continue;
      // A line that names g is kept whole, to show that the place itself is read. Others are cut
      // to the opcode, so a row does not depend on TN numbers or frame offsets.
      if (line.find("'g'") == std::string::npos) line = line.substr(0, line.find(' '));
      ops += (ops.empty() ? "" : "|") + line;
    }
    EXPECT_EQ(ops, c.expected) << text;
  }
}

}  // namespace

namespace {

// Switches on the pass that simplifies blocks while they are built. Trace flag, mopt and copyp are
// needed together, along with register allocation, which SetUp's routine has on. They outlast a
// routine, so TearDown switches them off again.
struct IrbPreOpt : IrbTest {
  // Must run before build(); whether the variables are made before or after it does not matter.
  void on() {
    set_trace_flag(7, 1);
    ctrl_table[CTRL_mopt].cur.num = 1;
    ctrl_table[CTRL_copyp].cur.num = 1;
  }
  void TearDown() override {
    clear_trace_flag(7, 1);
    ctrl_table[CTRL_mopt].cur.num = 0;
    ctrl_table[CTRL_copyp].cur.num = 0;
  }
};

TEST_F(IrbPreOpt, ConstantsFoldThroughCopiesWithinABlock) {
  struct Case {
    const char *what;
    int64_t first, added;
    // In the large row 40000 + 1 = 40001 is above 32767 like its input, so the folded sum gets an
    // OP_ILDLIT of its own. The copy into x stays in both rows: folding replaces the use of x, not
    // its assignment.
    const char *expected;
  } cases[] = {
      // x = 5; y = x + 3: the add folds to 8 and y receives the literal.
      {"small", 5, 3, "BB1 RETURN\n  t1 = OP_REGCOPY #5 t2\n  t3 = OP_REGCOPY #8 t4\n"},
      // A sum that fits no immediate is loaded first.
      {"large", 40000, 1, "BB1 RETURN\n  t1 = OP_ILDLIT #40000\n  t2 = OP_REGCOPY t1 t3\n  t4 = OP_ILDLIT #40001\n"
                          "  t5 = OP_REGCOPY t4 t6\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    on();
    ND *x = local(ty(BETYPE_I4)), *y = local(ty(BETYPE_I4));
    std::string text = build({let(x, k(c.first)), let(y, op2(OP_IADD, Copy_Node(x), k(c.added)))});
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(IrbPreOpt, IdentitiesDropAndCallsKeepTheirBlock) {
  // z = 0; y = x + z (x unknown): the add goes, y copies x's TN.
  ND *x = local(ty(BETYPE_I8)), *y = local(ty(BETYPE_I8)), *z = local(ty(BETYPE_I8));
  on();
  // t4 is x itself: adding the known 0 in z changes nothing, so y is copied straight from x. The
  // assignment to z remains as the first instruction.
  EXPECT_EQ(build({let(z, k(0, BETYPE_I4)), let(y, op2(OP_IADD, Copy_Node(x), Copy_Node(z)))}),
            "BB1 RETURN\n  t1 = OP_REGCOPY #0 t2\n  t3 = OP_REGCOPY t4 t5\n");
  // The same block with a call in it stays as built.
  SetUp();
  on();
  x = local(ty(BETYPE_I8)), y = local(ty(BETYPE_I8));
  ND *callee[1] = {func("h", ty(BETYPE_I4), {})};
  z = local(ty(BETYPE_I8));
  std::string text = build({let(z, k(0, BETYPE_I4)), let(y, op2(OP_IADD, Copy_Node(x), Copy_Node(z))),
                            Make_Node_N(TO_CALL, 1, callee, 1)});
  // The call is the last statement, after the add that could be simplified. That the add is still
  // there shows that a call anywhere in the block leaves the whole block alone.
  EXPECT_NE(text.find("OP_IADD t"), std::string::npos) << text;
}

TEST_F(IrbPreOpt, OffByDefaultAndByEachControl) {
  auto routine = [&] {
    ND *x = local(ty(BETYPE_I4)), *y = local(ty(BETYPE_I4));
    return build({let(x, k(5)), let(y, op2(OP_IADD, Copy_Node(x), k(3)))});
  };
  // The reference is built with nothing switched on. Each pass below turns the pass on, takes one
  // condition away and must reproduce this text exactly.
  const std::string plain = routine();
  EXPECT_NE(plain.find("OP_IADD"), std::string::npos) << plain;
  for (int which = 1; which < 4; ++which) {
    SCOPED_TRACE(which);
    SetUp();
    on();
    if (which == 1) ctrl_table[CTRL_mopt].cur.num = 0;
    if (which == 2) ctrl_table[CTRL_copyp].cur.num = 0;
    if (which == 3) Cur_PU->ra_level = 0;
    EXPECT_EQ(routine(), plain);
    // Called by hand because gtest runs it once, after the whole body. Register allocation needs
    // no reset here: SetUp starts a new routine in each pass.
    TearDown();
  }
}

TEST_F(IrbPreOpt, DecidedComparesBecomeJumps) {
  struct Case {
    const char *what;
    uint32_t flags_a, flags_b;
    int cmp;
    // BB2 is the statement under the if and BB3 the way around it, so a condition known to be
    // false jumps to BB3 and a true one to BB2. The undecided row stops at "LOGIF" and leaves the
    // operands open.
    const char *head;  // the first block
  } cases[] = {
      {"&g == 0 is false", 0, 0, OP_IEQ, "BB1 GOTO ->BB3\n"},
      {"&g != 0 is true", 0, 0, OP_INE, "BB1 GOTO ->BB2\n"},
      // A weak symbol's address may be null: the test stays.
      {"&weak == 0 stays", 0, B_WEAK_VARIABLE, OP_IEQ, "BB1 LOGIF"},
      // An imported object is somewhere.
      {"&imported != 0 is true", A_DLLIMPORT, 0, OP_INE, "BB1 GOTO ->BB2\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    on();
    ND *g = global("g", ty(BETYPE_I4));
    // The flags go on the symbol before the tree is built, since they decide what may be concluded
    // from its address.
    g->st->flags_a |= c.flags_a;
    g->st->flags_b |= c.flags_b;
    ND *p = local(Make_Ptr_TY(ty(BETYPE_I4))), *x = local(ty(BETYPE_I4));
    ND *cond = op2(c.cmp, Copy_Node(p), Make_Int_Const_Node(0, BETYPE_U4));
    // The compare tests p, not &g, so its outcome is known only if the address is followed through
    // the assignment to p in the same block.
    std::string text = build({let(p, Make_Node_1(TO_ADDR, g, 1)), Make_Node_2(TO_LOGIF, cond, let(x, k(1)), 1)});
    // A reverse search limited to position 0 can match only at the beginning, so this is a test
    // for the prefix.
    EXPECT_EQ(text.rfind(c.head, 0), 0u) << text;
  }
}

}  // namespace

namespace {

TEST_F(IrbTest, TheBlocksAreDumpedAfterConstructionOnRequest) {
  set_trace_flag(-1, 6);
  testing::internal::CaptureStdout();
  std::FILE *saved = trace_file;
  // The dump goes to trace_file, which is pointed at stdout while stdout is being captured. The
  // old stream and the flag are restored before the text is checked.
  trace_file = stdout;
  ND *x = local(ty(BETYPE_I4));
  build({let(x, k(1))});
  trace_file = saved;
  clear_trace_flag(-1, 6);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(" *** tr6 dump, ACIR AFTER CONSTRUCTION BY IRB: *** "), std::string::npos) << out;
  EXPECT_NE(out.find("OP_REGCOPY"), std::string::npos) << out;
}

}  // namespace

namespace {

// With register allocation on, the locals the routine names are packed
// first; without it the frame stays as laid out.
TEST_F(IrbTest, ReferencedStackSlotsArePackedFirst) {
  for (int reg : {2, 0}) {
    SCOPED_TRACE(reg);
    SetUp();
    Cur_PU->ra_level = reg;
    TY *arr = Find_Derived_TY(ty(BETYPE_I4), 4);
    ND *a = Gen_Stack_Temp(arr, false), *b = Gen_Stack_Temp(arr, false);
    const int32_t a0 = a->st->ofst, b0 = b->st->ofst;
    // The test rests on a lying below b at first. Only b is named in the routine, so packing must
    // reverse the two, and without this order the later comparison would prove nothing.
    ASSERT_LT(a0, b0);
    build({let(Make_Node_2(TO_ARRAYELT, b, k(1), 1), k(7))});
    if (reg) {
      EXPECT_LT(b->st->ofst, a->st->ofst);
    } else {
      EXPECT_EQ(a->st->ofst, a0);
      EXPECT_EQ(b->st->ofst, b0);
    }
  }
}

}  // namespace

namespace {

// debuglocals: a named local held in a register stays alive to the end of
// its scope (an abstract use where the scope is left), only with register
// allocation on.
TEST_F(IrbTest, NamedLocalsStayAliveToTheEndOfTheirScope) {
  for (int debuglocals : {1, 0}) {
    SCOPED_TRACE(debuglocals);
    SetUp();
    Ctrl_Setting keep(CTRL_debuglocals, debuglocals);
    // The statements point to these records, so they are static and outlive the build. The inner
    // scope has number 2 and the routine's scope as its parent, and x is placed in it by the same
    // number.
    static Scope_Rec routine{nullptr, 1, nullptr, nullptr, nullptr}, inner{&routine, 2, nullptr, nullptr, nullptr};
    ND *x = local(ty(BETYPE_I4)), *y = local(ty(BETYPE_I4));
    x->st->username = "x";
    x->st->scope = 2;
    ND *s1 = let(x, k(1)), *s2 = let(y, op2(OP_IADD, Copy_Node(x), k(2)));
    s1->scope = &inner;
    s2->scope = &inner;
    Irb.record_positions = true;
    std::string text = build({s1, s2});
    // x is t2 by the order of printing: the first instruction is its assignment, whose result is
    // t1 and whose target operand is x.
    size_t use = text.find("OP_ABSTRACT_USE t2");  // x's radical TN
    if (debuglocals) {
      EXPECT_NE(use, std::string::npos) << text;
    } else {
      EXPECT_EQ(use, std::string::npos) << text;
    }
  }
}

}  // namespace

namespace {

// The registers the pushes of a call name, in order ("mem@112" for memory).
std::string pushed_registers(const std::string &text) {
  std::string out;
  for (size_t at = text.find("OP_PUSHARG"); at != std::string::npos; at = text.find("OP_PUSHARG", at + 1)) {
    std::string line = text.substr(at, text.find('\n', at) - at);
    size_t h1 = line.find(" #"), h2 = line.find(" #", h1 + 2);
    if (h1 == std::string::npos || h2 == std::string::npos) continue;
    int where = std::stoi(line.substr(h1 + 2)), pos = std::stoi(line.substr(h2 + 2));
    if (!out.empty()) out += ",";
    if (where == 0) {
      out += "mem@" + std::to_string(pos);
    } else {
      TN *t = TN_By_Number(where);
      out += t && t->reg ? Reg_Name(t->reg) : "?";
    }
  }
  return out;
}

TEST_F(IrbTest, EveryScalarKindOfArgumentGoesToItsRegister) {
  TY *f4 = ty(BETYPE_R4), *f8 = ty(BETYPE_R8), *v16 = ty(BETYPE_V16), *i1 = ty(BETYPE_I1), *i8 = ty(BETYPE_I8);
  TY *p = Make_Ptr_TY(ty(BETYPE_I4)), *i4 = ty(BETYPE_I4);
  struct Case {
    const char *what;
    std::vector<TY *> params;
    bool variadic;
    // The vector row shows alignment at work: the int takes the doubleword at 48, the next one at
    // 56 is skipped because a vector starts at a multiple of 16, the vector fills 64 to 79, and
    // the last int is in the fifth doubleword, r7.
    const char *expected;
  } cases[] = {
      {"char, long long, pointer", {i1, i8, p}, false, "r3,r4,r5"},
      {"float and double in FPRs, their doublewords skipped", {f4, i4, f8, i4}, false, "f1,r4,f2,r6"},
      {"a vector in a VR", {i4, v16, i4}, false, "r3,v2,r7"},
      {"through the ellipsis a double takes a GPR", {i4, f8}, true, "r3,r4"},
      {"the ninth doubleword in memory", {i4, i4, i4, i4, i4, i4, i4, i4, i8}, false,
       "r3,r4,r5,r6,r7,r8,r9,r10,mem@112"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<TY *> fixed = c.params;
    // Just the first type stays in the prototype, while the loop below still passes one argument
    // for each type in the row. The rest thus go through the ellipsis.
    if (c.variadic) fixed.resize(1);
    std::vector<ND *> kids = {func("f", i4, fixed, c.variadic)};
    // The symbols keep pointers to their names: the names outlive the build.
    std::deque<std::string> names;
    for (size_t i = 0; i < c.params.size(); ++i) {
      names.push_back("a" + std::to_string(i));
      kids.push_back(Make_Node_1(TO_VAL, global(names.back().c_str(), c.params[i]), 1));
    }
    std::string text = build({Make_Node_N(TO_CALL, (uint32_t)kids.size(), kids.data(), 1)});
    EXPECT_EQ(pushed_registers(text), c.expected) << text;
  }
}

}  // namespace

namespace {

TEST_F(IrbTest, SegmentDescriptorsAreDumpedAtTheRoutinesSetUp) {
  set_trace_flag(-1, 24);
  std::FILE *saved = trace_file;
  testing::internal::CaptureStdout();
  trace_file = stdout;
  // SetUp already ran this with the flag off, so it is run again for the same routine to produce
  // the dump.
  Irb_Init_PU(false);
  trace_file = saved;
  clear_trace_flag(-1, 24);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Init_Seg_Descriptor_Tables() ("), std::string::npos) << out;
  // The test's locals are upward on the stack, bound to sp.
  EXPECT_NE(out.find("Local Variables (segment 1) in Front End:\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\tbase is PU_StackSym\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\t\tTN is always bound to reg "), std::string::npos) << out;
  EXPECT_NE(out.find("\t\tAlloc via INCR\n"), std::string::npos) << out;
  EXPECT_NE(out.find("unknown (segment 14)"), std::string::npos) << out;
}

}  // namespace

namespace {

// A store rebuilt by the pre-optimiser names its place through a load of
// the same address that its alias record holds.
TEST_F(IrbPreOpt, RebuiltStoresGetACompanionLoad) {
  on();
  ND *z = local(ty(BETYPE_I4)), *g = global("g", ty(BETYPE_I4));
  // The pre-optimiser replaces z by 5 in the second statement, and that replacement is what makes
  // it build the store to g anew.
  std::string text = build({let(z, k(5)), let(g, Copy_Node(z))});
  INS *store = nullptr;
  for (INSCH *l = PU().first_bb->first; l; l = l->next) {
    if (l->ins && l->ins->opcode == OP_STORE) store = l->ins;
    if (l == PU().first_bb->last) break;
  }
  ASSERT_NE(store, nullptr) << text;
  // The stored literal is loaded into a register first.
  ASSERT_NE(store->ops[0]->definer, nullptr);
  EXPECT_EQ(store->ops[0]->definer->opcode, OP_ILDLIT) << text;
  ASSERT_TRUE(store->result->flags & TN_XTN);
  TN *place = (TN *)store->result->xtn->object;
  ASSERT_NE(place, nullptr);
  ASSERT_NE(place->definer, nullptr);
  EXPECT_EQ(place->definer->opcode, OP_LOAD);
  // For the store, operand 0 is the value and operand 1 the address; for the load, operand 0 is
  // the address. Equal TNs mean that the companion load reads the very place the store writes.
  EXPECT_EQ(place->definer->ops[0], store->ops[1]);
  // Load result and store result share one alias record, not two equal ones, so a change made
  // through either is seen by the other.
  EXPECT_EQ(place->xtn, store->result->xtn);
}

TEST_F(IrbTest, VectorsFromElementsAndElementsFromVectors) {
  // Constant elements and the element size are literals, computed ones TNs;
  // the code generator expands both instructions.
  ND *x = local(ty(BETYPE_I4)), *v = local(ty(BETYPE_V16)), *e = local(ty(BETYPE_I4));
  // Four 4-byte elements fill the 16-byte vector, and the final 4 is the element size. The
  // repeated 4 must still appear twice in the output, as element and as size.
  ND *elems[] = {k(1), k(2), Copy_Node(x), k(4), k(4)};
  ND *vec = Make_Node_N(OP_SCALARTOVECTOR, 5, (const ND *const *)elems, 1);
  // Reads the v that the first statement assigns, so t4 is both the target of the first copy and
  // the operand here. The element is an int and is sign-extended before it is copied to e.
  ND *lane = Make_Node_3(OP_VECTORTOSCALAR, Copy_Node(v), k(4), k(3), 1);
  const std::string out = build({let(v, vec), let(e, lane)});
  EXPECT_EQ(out,
            "BB1 RETURN\n  t1 = OP_SCALARTOVECTOR #1 #2 t2 #4 #4\n  t3 = OP_REGCOPY t1 t4\n"
            "  t5 = OP_VECTORTOSCALAR t4 #4 #3\n  t6 = OP_COPY4S t5\n  t7 = OP_REGCOPY t6 t8\n");
}

TEST_F(IrbTest, ThreeOperandVectorOperation) {
  // The word multiply's multiply-sum: three vector operands, each its own TN.
  ND *a = local(ty(BETYPE_V16)), *b = local(ty(BETYPE_V16)), *z = local(ty(BETYPE_V16)), *r = local(ty(BETYPE_V16));
  ND *sum = Make_Node_3(OP_VIDOT2, Copy_Node(a), Copy_Node(b), Copy_Node(z), 1);
  const std::string out = build({let(r, sum)});
  EXPECT_EQ(out, "BB1 RETURN\n  t1 = OP_VIDOT2 t2 t3 t4\n  t5 = OP_REGCOPY t1 t6\n");
}

}  // namespace
