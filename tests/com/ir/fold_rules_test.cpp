// The folding rules by family: small trees before and after folding,
// checked by their printed form and, for integer trees, by the reference
// evaluator against the unfolded tree.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "com/be_ir_test_env.h"
#include "com/driver/opt_gate.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/opcodes.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "fold_eval.h"

namespace {

using namespace be_ir_test;

// Builds a tree either plainly or through the folding builders.
struct B {
  // When false, n1, n2 and n3 build the tree as written. A case may still call Make_Node_*
  // directly, to give the outer rule an operand that has not been folded first.
  bool fold;
  ND *x, *y, *z, *u, *p, *f, *ptr;
  ND *n1(int op, ND *a) const { return fold ? Fold_Node_1(op, a, 1) : Make_Node_1(op, a, 1); }
  ND *n2(int op, ND *a, ND *b) const { return fold ? Fold_Node_2(op, a, b, 1) : Make_Node_2(op, a, b, 1); }
  ND *n3(int op, ND *a, ND *b, ND *c) const {
    return fold ? Fold_Node_3(op, a, b, c, 1) : Make_Node_3(op, a, b, c, 1);
  }
  // Built without folding in both modes, so a rule meets the call as a plain operand with a side
  // effect.
  ND *call() const { return Make_Node_1(TO_CALL, f, 1); }
};

// The parameter is 64 bits wide so that u4(0x80000000) can be written without a negative number.
ND *i4(int64_t v) { return Make_Const_Node(Host_To_Targ(v, BETYPE_I4)); }
ND *u4(int64_t v) { return Make_Const_Node(Host_To_Targ(v, BETYPE_U4)); }
ND *i8(int64_t v) { return Make_Const_Node(Host_To_Targ(v, BETYPE_I8)); }

// Each call makes a new symbol, so two calls with one name give different variables. Trees that
// should share a variable must share the returned node or its st.
ND *variable(const char *name, int betype, uint32_t cls = CLASS_VAR) {
  ST *st = New_ST(0, 0);
  st->name = name;
  Set_ST_class(st, cls);
  st->ty = BETYPE_TY(betype);
  return Make_ID_Node(st);
}

// Printing does not show grouping: the expected "x|4&12" stands for (x|4)&12, and "x|y==0" for
// (x|y)==0. Read such strings as trees, not by C precedence.
std::string text(const ND *t) {
  char *buf = nullptr;
  size_t len = 0;
  std::FILE *f = open_memstream(&buf, &len);
  // Numbers plainly, conversions shown.
  Print_Expr_C(f, t, 2);
  // Closing settles buf and len, so it has to come before the string is built.
  std::fclose(f);
  std::string s(buf, len);
  std::free(buf);
  return s;
}

struct Case {
  const char *what;
  // Called once with the folding builder and, when the values are compared, again with the plain
  // one. It must build its tree anew from the given B on each call and keep no state.
  std::function<ND *(const B &)> build;
  const char *expect;  // the folded tree in C-like form
};

// Checks each case's folded form, and that folded and unfolded trees agree
// on a few variable values when they are integer trees.
void run(const Case *cases, size_t n, bool evaluate = true) {
  // The routine is started before the variables are made, and both builders are used within it.
  start_routine();
  B plain{false, variable("x", BETYPE_I4), variable("y", BETYPE_I4), variable("z", BETYPE_I4),
          variable("u", BETYPE_U4), variable("p", BETYPE_I8), variable("f", BETYPE_I4, CLASS_FUNC),
          variable("ptr", BETYPE_I4)};
  // The variable starts as an I4 and gets its pointer type here, before a case can dereference it.
  plain.ptr->st->ty = Make_Ptr_TY(BETYPE_TY(BETYPE_I4));
  // Copying takes over the leaf pointers, so both trees refer to the same symbols and the
  // environments below fit either one.
  B folded = plain;
  folded.fold = true;
  std::mt19937_64 rng(7);
  for (size_t i = 0; i < n; ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.what);
    ND *r = c.build(folded);
    EXPECT_EQ(text(r), c.expect);
    // The printed form has been checked by now; trees that still hold a call stop here, since only
    // the integer trees are evaluated.
    if (!evaluate || Tree_Has_Call(r)) continue;
    ND *orig = c.build(plain);
    for (int k = 0; k < 8; ++k) {
      fold_eval::Env env;
      // The first four rounds give all five variables the same value, -5, -2, 1 and 4, which
      // reaches the equal-operand side of comparisons. Later rounds draw independent 64-bit
      // values. f and ptr get no value.
      for (ND *v : {plain.x, plain.y, plain.z, plain.u, plain.p})
        env.vars[v->st] = k < 4 ? (uint64_t)(int64_t)(k * 3 - 5) : rng();
      // Each evaluation has its own environment, so an error is recorded for the tree that caused
      // it.
      fold_eval::Env env2 = env;
      EXPECT_EQ(fold_eval::eval(orig, env), fold_eval::eval(r, env2)) << text(orig);
      EXPECT_EQ(env.error + env2.error, "");
    }
  }
}

// Dropping a wrapper must not drop an effect: f() < x as a statement loses the comparison and x,
// but the call stays under TO_JUST_EXPR.
TEST(FoldStructure, AddressesCommasParenthesesAndJustExpr) {
  const Case cases[] = {
      {"&*p gives p", [](const B &b) { return b.n1(TO_ADDR, b.n1(TO_DEREF, b.ptr)); }, "ptr"},
      {"*&x gives x", [](const B &b) { return b.n1(TO_DEREF, b.n1(TO_ADDR, b.x)); }, "x"},
      {"a comma of a no-op and x", [](const B &b) { return b.n2(TO_COMMA, Static_Noop(), b.x); }, "x"},
      {"(a+b) loses its parentheses", [](const B &b) { return b.n1(TO_PAREN, b.n2(OP_IADD, b.x, b.y)); }, "x+y"},
      {"a copy is its operand", [](const B &b) { return b.n1(OP_COPY, b.x); }, "x"},
      {"a statement of f() < x keeps only the call",
       [](const B &b) { return b.n1(TO_JUST_EXPR, b.n2(OP_ILT, b.call(), b.x)); }, "TO_JUST_EXPR(f())"},
  };
  // Only the form is checked, because run assigns no value to ptr and the address nodes are not
  // integer trees.
  run(cases, std::size(cases), false);
  start_routine();
  // Compared by address: the result must be the shared no-op node itself and not another node like
  // it.
  EXPECT_EQ(Fold_Node_2(TO_COMMA, Static_Noop(), Static_Noop(), 1), Static_Noop());
  // The flag is set first and Init_Trees follows. With it, a sum like the one in the table keeps
  // its TO_PAREN node.
  set_trace_flag(-6, 43);
  Init_Trees();
  ND *sum = Make_Node_2(OP_IADD, variable("a", BETYPE_I4), variable("b", BETYPE_I4), 1);
  EXPECT_EQ(Fold_Node_1(TO_PAREN, sum, 1)->opcode, TO_PAREN);
}

// Inner conversions are mostly made with Make_Node_1, so that the outer rule finds both levels in
// place. Reinterpreting an I4 and back gives x again, whereas cutting the 8-byte p to 4 bytes
// changes the value, so that step has to survive.
TEST(FoldStructure, ConversionsAndExtensionsCollapse) {
  const Case cases[] = {
      {"SEXT24 of SEXT12", [](const B &b) { return b.n1(OP_SEXT24, Make_Node_1(OP_SEXT12, b.x, 1)); },
       "OP_SEXT14(x)"},
      {"ZEXT48 of ZEXT24", [](const B &b) { return b.n1(OP_ZEXT48, Make_Node_1(OP_ZEXT24, b.x, 1)); },
       "OP_ZEXT28(x)"},
      {"TO_TAS_INT of TO_TAS_INT of an I4", [](const B &b) { return b.n1(TO_TAS_INT, b.n1(TO_TAS_INT, b.x)); }, "x"},
      {"TO_TAS_INT of TO_TAS_LOG of an I4", [](const B &b) { return b.n1(TO_TAS_INT, Make_Node_1(TO_TAS_LOG, b.x, 1)); },
       "x"},
      {"narrowing a reinterpretation", [](const B &b) { return b.n1(TO_TAS_I2, Make_Node_1(TO_TAS_LOG, b.x, 1)); },
       "TO_TAS_I2(x)"},
      {"a truncation is kept", [](const B &b) { return b.n1(TO_TAS_LOG, Make_Node_1(TO_TAS_INT, b.p, 1)); },
       "TO_TAS_LOG(TO_TAS_INT(p))"},
      {"COPY4S of a comparison", [](const B &b) { return b.n1(OP_COPY4S, Make_Node_2(OP_ILT, b.x, b.y, 1)); },
       "TO_TAS_INT(x<y)"},
  };
  run(cases, std::size(cases));
  // The inner extension comes first, and 0 means that no single opcode does the work of both. The
  // byte 0x80 becomes 0xff80 by SEXT12 and 0x0000ff80 by ZEXT24, while SEXT14 would give
  // 0xffffff80 and ZEXT14 0x00000080.
  EXPECT_EQ(Ext_Compose(OP_SEXT12, OP_ZEXT24), 0);
  EXPECT_EQ(Ext_Compose(OP_SEXT12, OP_SEXT24), OP_SEXT14);
}

// Adding a negative constant becomes a subtraction of its negation, so x+(-5) is x-5. INT_MIN has
// no negation in I4, and that sum is left alone. A product with 0 may lose its operand only when
// nothing happens in it; f()*0 therefore becomes a comma that still makes the call.
TEST(FoldArith, IdentitiesStrengthReductionAndEffects) {
  // Constants are combined through nested operators: (x+3)*4 multiplies out to (x<<2)+12, and
  // 5-(x-2) collects 5+2 into 7-x. The divisor 0x80000000 counts as the power 2^31 because the
  // operand is unsigned.
  const Case cases[] = {
      {"x*8 is a shift", [](const B &b) { return b.n2(OP_IMPY, b.x, i4(8)); }, "OP_ASHL(x,3)"},
      {"x*1", [](const B &b) { return b.n2(OP_IMPY, b.x, i4(1)); }, "x"},
      {"x*-1", [](const B &b) { return b.n2(OP_IMPY, b.x, i4(-1)); }, "OP_INEGATE(x)"},
      {"x%16 unsigned", [](const B &b) { return b.n2(OP_UMOD, b.u, u4(16)); }, "u&15"},
      {"x/16 unsigned", [](const B &b) { return b.n2(OP_UDIV, b.u, u4(16)); }, "OP_LSHR(u,4)"},
      {"u/0x80000000", [](const B &b) { return b.n2(OP_UDIV, b.u, u4(0x80000000)); }, "OP_LSHR(u,31)"},
      {"x/-1", [](const B &b) { return b.n2(OP_IDIV, b.x, i4(-1)); }, "OP_INEGATE(x)"},
      {"x%-1 is 0", [](const B &b) { return b.n2(OP_IMOD, b.x, i4(-1)); }, "0"},
      {"f()*0 keeps the call", [](const B &b) { return b.n2(OP_IMPY, b.call(), i4(0)); },
       "TO_COMMA(TO_JUST_EXPR(f()),0)"},
      {"x+0 and 0+x", [](const B &b) { return b.n2(OP_IADD, i4(0), b.x); }, "x"},
      {"x-x", [](const B &b) { return b.n2(OP_ISUB, b.x, b.x); }, "0"},
      {"0-x", [](const B &b) { return b.n2(OP_ISUB, i4(0), b.x); }, "OP_INEGATE(x)"},
      {"(-x)+y", [](const B &b) { return b.n2(OP_IADD, Make_Node_1(OP_INEGATE, b.x, 1), b.y); }, "y-x"},
      {"y+(x-y)", [](const B &b) { return b.n2(OP_IADD, b.y, Make_Node_2(OP_ISUB, b.x, b.y, 1)); }, "x"},
      {"(x+3)+4", [](const B &b) { return b.n2(OP_IADD, b.n2(OP_IADD, b.x, i4(3)), i4(4)); }, "x+7"},
      {"(x+3)*4", [](const B &b) { return b.n2(OP_IMPY, b.n2(OP_IADD, b.x, i4(3)), i4(4)); }, "OP_ASHL(x,2)+12"},
      {"5-(x-2)", [](const B &b) { return b.n2(OP_ISUB, i4(5), Make_Node_2(OP_ISUB, b.x, i4(2), 1)); },
       "7-x"},
      {"-(x-y)", [](const B &b) { return b.n1(OP_INEGATE, Make_Node_2(OP_ISUB, b.x, b.y, 1)); }, "y-x"},
      {"x+(-5)", [](const B &b) { return b.n2(OP_IADD, b.x, i4(-5)); }, "x-5"},
      {"x+INT_MIN stays", [](const B &b) { return b.n2(OP_IADD, b.x, i4(INT32_MIN)); }, "x+-2147483648"},
  };
  run(cases, std::size(cases));
}

TEST(FoldArith, ControlsAndGatesDecide) {
  start_routine();
  ND *x = variable("x", BETYPE_I4);
  {
    // At this level the multiplication is kept, although the same product becomes a shift in the
    // strength-reduction cases. The block ends the setting before the next check.
    Ctrl_Setting mopt(CTRL_mopt, 3);
    EXPECT_EQ(text(Fold_Node_2(OP_IMPY, x, i4(8), 1)), "x*8");
  }
  {
    // Every gated step refused: x + (-5) stays as written.
    Ctrl_Setting limit(CTRL_max_opts, 1);
    EXPECT_EQ(text(Fold_Node_2(OP_IADD, x, i4(-5), 1)), "x+-5");
  }
  // The rule trace prints the rule code, the kids as given and the result.
  char *buf = nullptr;
  size_t len = 0;
  std::FILE *f = open_memstream(&buf, &len);
  // The trace goes through a global stream, so the old one is saved here and put back after the
  // memory stream is closed. Nothing may trace between those two steps.
  std::FILE *saved = trace_file;
  trace_file = f;
  set_trace_flag(4, 64);
  Init_Trees();
  // The returned tree is ignored; only the traced line matters. The rule codes are part of the
  // expected text, so renumbering a rule means changing the strings below.
  Fold_Node_2(OP_IADD, i4(2), i4(3), 1);
  Fold_Node_2(OP_IMPY, x, i4(1), 1);
  std::fclose(f);
  trace_file = saved;
  EXPECT_EQ(std::string(buf, len),
            "Make_Folded_Node 3627007 (OP_IADD, I4:2,I4:3) =I4:5\n"
            "Make_Folded_Node 5839211 (OP_IMPY, x,I4:1) =x\n");
  std::free(buf);
}

// The mask 127 takes only bits that SEXT14 copies unchanged, so the extension can go. The mask 256
// takes a copy of the byte's sign: for x = 0x80 the extended value gives 256 but x itself gives 0.
TEST(FoldBits, MasksExtensionsAndShifts) {
  // Two tests against 0 join as (x|y)==0, but tests against 1 cannot: x=1, y=0 also gives x|y
  // equal to 1. An odd mask such as -3 has bit 0 set and so leaves a 0 or 1 unchanged. Counts past
  // the width become 31 for an arithmetic shift, which leaves only copies of the sign, and the
  // value 0 for a logical one.
  const Case cases[] = {
      {"SEXT14(v)&127", [](const B &b) { return b.n2(OP_BAND, Make_Node_1(OP_SEXT14, b.x, 1), i4(127)); },
       "x&127"},
      {"SEXT14(v)&256 stays", [](const B &b) { return b.n2(OP_BAND, Make_Node_1(OP_SEXT14, b.x, 1), i4(256)); },
       "OP_SEXT14(x)&256"},
      {"SEXT12(v)&127 stays", [](const B &b) { return b.n2(OP_BAND, Make_Node_1(OP_SEXT12, b.x, 1), i4(127)); },
       "OP_SEXT12(x)&127"},
      {"(x|4)&12 stays", [](const B &b) { return b.n2(OP_BAND, b.n2(OP_BOR, b.x, i4(4)), i4(12)); }, "x|4&12"},
      {"(x==0)&(y==0)",
       [](const B &b) { return b.n2(OP_BAND, b.n2(OP_IEQ, b.x, i4(0)), b.n2(OP_IEQ, b.y, i4(0))); }, "x|y==0"},
      {"(x==1)&(y==1) stays",
       [](const B &b) { return b.n2(OP_BAND, b.n2(OP_IEQ, b.x, i4(1)), b.n2(OP_IEQ, b.y, i4(1))); },
       "x==1&y==1"},
      {"c & -3 over a comparison", [](const B &b) { return b.n2(OP_BAND, b.n2(OP_ILT, b.x, b.y), i4(-3)); }, "x<y"},
      {"c & -1 over a comparison", [](const B &b) { return b.n2(OP_BAND, b.n2(OP_ILT, b.x, b.y), i4(-1)); }, "x<y"},
      {"~~x", [](const B &b) { return b.n1(OP_BNOT, b.n1(OP_BNOT, b.x)); }, "x"},
      {"x^x", [](const B &b) { return b.n2(OP_BXOR, b.x, b.x); }, "0"},
      {"(x^y)^y", [](const B &b) { return b.n2(OP_BXOR, Make_Node_2(OP_BXOR, b.x, b.y, 1), b.y); }, "x"},
      {"x>>40 signed", [](const B &b) { return b.n2(OP_ASHR, b.x, i4(40)); }, "OP_ASHR(x,31)"},
      {"x>>40 logical", [](const B &b) { return b.n2(OP_LSHR, b.x, i4(40)); }, "0"},
      {"(x<<2)<<3", [](const B &b) { return b.n2(OP_LSHL, b.n2(OP_LSHL, b.x, i4(2)), i4(3)); }, "OP_LSHL(x,5)"},
      {"p<<40 is a 64-bit shift", [](const B &b) { return b.n2(OP_LSHL, b.p, i4(40)); }, "OP_LSHL(p,40)"},
      {"(x&15)*4 is a rotate and mask",
       [](const B &b) { return b.n2(OP_IMPY, Make_Node_2(OP_BAND, b.x, i4(15), 1), i4(4)); },
       "OP_ASHL(x&15,2)"},
  };
  run(cases, std::size(cases));
  start_routine();
  ND *x = variable("x", BETYPE_I4), *y = variable("y", BETYPE_I4);
  {
    // With the multiplication kept (mopt 3) the masked value is rotated.
    Ctrl_Setting mopt(CTRL_mopt, 3);
    // Bits are numbered from the most significant one, 0 to 31. The mask 15 shifted left by 2 is
    // 60, which occupies bits 26 to 29.
    EXPECT_EQ(text(Fold_Node_2(OP_IMPY, Make_Node_2(OP_BAND, x, i4(15), 1), i4(4), 1)), "OP_RLINM(x,2,26,29)");
    // An unsigned multiplication stays unsigned: the rotate is converted.
    ND *u = variable("u", BETYPE_U4);
    ND *r = Fold_Node_2(OP_UMPY, Make_Node_2(OP_BAND, u, u4(15), 1), u4(4), 1);
    EXPECT_EQ(text(r), "OP_COPY4Z(OP_RLINM(u,2,26,29))");
    EXPECT_EQ(Tree_BETYPE(r), BETYPE_U4);
  }
  // A comparison masked with an even negative constant is always 0, and
  // the user is told.
  testing::internal::CaptureStderr();
  // -2 has bit 0 clear and a comparison is 0 or 1, so the result is 0. The fold has to run while
  // stderr is captured, and the capture ends before the checks print anything.
  ND *r = Fold_Node_2(OP_BAND, Make_Node_2(OP_ILT, x, y, 1), i4(-2), 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(text(r), "0");
  EXPECT_NE(err.find("1812"), std::string::npos) << err;
  EXPECT_NE(err.find("(<relational_expr> & -2): will always be FALSE"), std::string::npos) << err;
}

// A sign test on both operands becomes one on x&y, whose sign bit is set only when both are
// negative. The right operand is then evaluated regardless of the left, which is possible here
// because reading y has no effect.
TEST(FoldCompare, ConnectivesSelectsAndBounds) {
  // Replacing a condition by its own value needs an operand known to be 0 or 1. With z = 2, (z ? 3
  // : 4) == 3 is 1 and 1 && z is 1, so answering z would give 2 in both cases; with x<y in that
  // place the rule applies.
  const Case cases[] = {
      {"(x<0)&&(y<0)",
       [](const B &b) { return b.n2(TO_CFAND, b.n2(OP_ILT, b.x, i4(0)), b.n2(OP_ILT, b.y, i4(0))); }, "x&y<0"},
      {"(x!=0)||(y!=0)",
       [](const B &b) { return b.n2(TO_CFOR, b.n2(OP_INE, b.x, i4(0)), b.n2(OP_INE, b.y, i4(0))); }, "x|y!=0"},
      {"c ? 1 : 0 over a comparison", [](const B &b) { return b.n3(TO_SELECT, b.n2(OP_ILT, b.x, b.y), i4(1), i4(0)); },
       "x<y"},
      {"c ? 0 : 1 over a comparison", [](const B &b) { return b.n3(TO_SELECT, b.n2(OP_ILT, b.x, b.y), i4(0), i4(1)); },
       "x>=y"},
      {"(c ? 3 : 4) == 3",
       [](const B &b) { return b.n2(OP_IEQ, Make_Node_3(TO_SELECT, Make_Node_2(OP_ILT, b.x, b.y, 1), i4(3), i4(4), 1), i4(3)); },
       "x<y"},
      {"(c ? 3 : 4) == 4",
       [](const B &b) { return b.n2(OP_IEQ, Make_Node_3(TO_SELECT, Make_Node_2(OP_ILT, b.x, b.y, 1), i4(3), i4(4), 1), i4(4)); },
       "TO_CFNOT(x<y)"},
      {"(c ? 3 : 4) == 3 with c not 0 or 1 stays",
       [](const B &b) { return b.n2(OP_IEQ, Make_Node_3(TO_SELECT, b.z, i4(3), i4(4), 1), i4(3)); },
       "TO_SELECT(z,3,4)==3"},
      {"x <= INT_MAX", [](const B &b) { return b.n2(OP_ILE, b.x, i4(INT32_MAX)); }, "1"},
      {"64-bit x <= INT_MAX stays", [](const B &b) { return b.n2(OP_ILE, b.p, i8(INT32_MAX)); }, "p<=2147483647"},
      {"x u< 0", [](const B &b) { return b.n2(OP_ULT, b.u, u4(0)); }, "0"},
      {"x < x", [](const B &b) { return b.n2(OP_ILT, b.x, b.x); }, "0"},
      {"x == x", [](const B &b) { return b.n2(OP_IEQ, b.x, b.x); }, "1"},
      {"!(x<y)", [](const B &b) { return b.n1(TO_CFNOT, b.n2(OP_ILT, b.x, b.y)); }, "x>=y"},
      {"!(x<y && z==0)",
       [](const B &b) { return b.n1(TO_CFNOT, Make_Node_2(TO_CFAND, b.n2(OP_ILT, b.x, b.y), b.n2(OP_IEQ, b.z, i4(0)), 1)); },
       "TO_CFOR(x>=y,z!=0)"},
      {"1 && z keeps a value that is not 0 or 1", [](const B &b) { return b.n2(TO_CFAND, i4(1), b.z); },
       "TO_CFAND(1,z)"},
      {"1 && (x<y)", [](const B &b) { return b.n2(TO_CFAND, i4(1), b.n2(OP_ILT, b.x, b.y)); }, "x<y"},
      {"0 || z keeps a value that is not 0 or 1", [](const B &b) { return b.n2(TO_CFOR, i4(0), b.z); },
       "TO_CFOR(0,z)"},
      {"(x==0) == 0", [](const B &b) { return b.n2(OP_IEQ, b.n2(OP_IEQ, b.x, i4(0)), i4(0)); }, "x!=0"},
      {"(x&8)==8", [](const B &b) { return b.n2(OP_IEQ, Make_Node_2(OP_BAND, b.x, i4(8), 1), i4(8)); }, "x&8!=0"},
      {"(x&4)==8 never", [](const B &b) { return b.n2(OP_IEQ, Make_Node_2(OP_BAND, b.x, i4(4), 1), i4(8)); }, "0"},
  };
  // The bound INT32_MAX decides the I4 comparison but not the one on the 8-byte p. For (x&8)==8
  // the mask has a single bit, so testing for non-zero is the same; (x&4) can never have bit 8
  // set.
  run(cases, std::size(cases));
}

TEST(FoldCompare, ComparisonsMergeUnderXopt) {
  // In scope for the whole test, so it also holds for the floating comparisons after run.
  Ctrl_Setting xopt(CTRL_xopt, 2);
  // Both comparisons must have the same operands, if need be after mirroring: y<x is taken as x>y
  // before it joins x<y. Signed and unsigned order stay apart, since for x = -1 and y = 1 the
  // first is true and the second false.
  const Case cases[] = {
      {"(x<5)&&(x==5)",
       [](const B &b) { return b.n2(TO_CFAND, b.n2(OP_ILT, b.x, i4(5)), b.n2(OP_IEQ, b.x, i4(5))); }, "0"},
      {"(x<=5)&&(x>=5)",
       [](const B &b) { return b.n2(TO_CFAND, b.n2(OP_ILE, b.x, i4(5)), b.n2(OP_IGE, b.x, i4(5))); }, "x==5"},
      {"(x<5)||(x>5)",
       [](const B &b) { return b.n2(TO_CFOR, b.n2(OP_ILT, b.x, i4(5)), b.n2(OP_IGT, b.x, i4(5))); }, "x!=5"},
      {"(x<y)||(y<x)", [](const B &b) { return b.n2(TO_CFOR, b.n2(OP_ILT, b.x, b.y), b.n2(OP_ILT, b.y, b.x)); },
       "x!=y"},
      {"(x<y)&&(x u<y) does not merge",
       [](const B &b) { return b.n2(TO_CFAND, b.n2(OP_ILT, b.x, b.y), b.n2(OP_ULT, b.x, b.y)); },
       "TO_CFAND(x<y,OP_ULT(x,y))"},
  };
  run(cases, std::size(cases));
  start_routine();
  ND *d = variable("d", BETYPE_R8), *e = variable("e", BETYPE_R8);
  // Together d<e and d>=e cover all ordered pairs, but both are false when an operand is a NaN, so
  // the result may not become 1 here.
  ND *r = Fold_Node_2(TO_CFOR, Make_Node_2(OP_FLTDD, d, e, 1), Make_Node_2(OP_FGEDD, d, e, 1), 1);
  EXPECT_EQ(r->opcode, TO_CFOR) << "NaN operands keep the floating pair apart";
  // With fastmath the NaN case is disregarded and the same pair folds to 1.
  Ctrl_Setting fast(CTRL_fastmath, 1);
  r = Fold_Node_2(TO_CFOR, Make_Node_2(OP_FLTDD, d, e, 1), Make_Node_2(OP_FGEDD, d, e, 1), 1);
  EXPECT_EQ(text(r), "1");
}

TEST(FoldCompare, ConstantConditionsUseTheWholeValue) {
  start_routine();
  ND *x = variable("x", BETYPE_I4), *y = variable("y", BETYPE_I4);
  // A 64-bit condition whose low word is zero is still true.
  ND *r = Fold_Node_3(TO_SELECT, i8(0x100000000LL), x, y, 1);
  // Looking at the low 32 bits alone would select y.
  EXPECT_EQ(text(r), "x");
}

TEST(FoldCompare, RefusedTargetFoldsStayInTheCode) {
  start_routine();
  ND *d = Make_Const_Node(Host_To_Targ_Float(BETYPE_R8, 2.5));
  // Rounding to the nearest integer has no settled constant value.
  EXPECT_EQ(Fold_Node_1(OP_NINTSD, d, 1)->opcode, OP_NINTSD);
  // A division by zero is not turned into a multiplication.
  ND *v = variable("v", BETYPE_R8);
  ND *zero = Make_Const_Node(Host_To_Targ_Float(BETYPE_R8, 0.0));
  // The divisor 0.0 has no finite reciprocal to multiply by, so the division remains in the tree.
  EXPECT_EQ(Fold_Node_2(OP_FDIVDDD, v, zero, 1)->opcode, OP_FDIVDDD);
  // A division by a power of two becomes a multiplication by its exact
  // reciprocal.
  ND *four = Make_Const_Node(Host_To_Targ_Float(BETYPE_R8, 4.0));
  // 1/4 is exactly 0.25 in binary, so the product equals the quotient. A divisor such as 3.0 has
  // no exact reciprocal.
  EXPECT_EQ(text(Fold_Node_2(OP_FDIVDDD, v, four, 1)), "OP_FMPYDDD(v,0.25)");
  // Only the first of the four words is non-zero, so a test that skipped it would see 0. The
  // return value alone is checked; whole is not read.
  TCON q{BETYPE_R16, {0x3ff00000u, 0, 0, 0}};
  int32_t whole;
  EXPECT_EQ(Targ_Is_Full_Number(q, &whole), 0) << "a non-zero R16 is not taken as the number 0";
}

}  // namespace
