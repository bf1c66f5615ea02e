// The IR builder on hand-built trees: each routine's blocks printed in a
// compact form and compared with the expected ACIR.
#include "com/irb/irb.h"

#include <gtest/gtest.h>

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
  std::map<const TN *, int> names;
  std::string tn(const TN *t) {
    if (!t) return "-";
    if (t->flags & TN_LIT) return (t->flags & TN_HAS_VALUE) ? "#" + std::to_string(t->value) : std::string("'") + t->sym + "'";
    if ((t->flags & TN_PARM) && t->reg > 0) return std::string("%") + Reg_Name(t->reg) + (t->size == 8 ? ".8" : "");
    auto it = names.find(t);
    if (it == names.end()) it = names.emplace(t, (int)names.size() + 1).first;
    return "t" + std::to_string(it->second);
  }
  std::string ins(const INS *i) {
    std::string s = tn(i->result);
    s += std::string(" = ") + Op_Name(i->opcode);
    for (int k = 0; k < i->count; ++k) s += " " + tn(i->ops[k]);
    return s;
  }
  std::string blocks() {
    std::string out;
    for (BB *b = PU().first_bb; b; b = b->next) {
      out += "BB" + std::to_string(b->number) + " " + BB_Kind_Name(b->kind);
      if (b->kind == BB_GOTO && b->target) out += " ->BB" + std::to_string(b->target->number);
      if (b->kind == BB_LOGIF) {
        std::string left = tn(b->left);
        std::string right = tn(b->right);
        out += " (" + left + " " + Cond_Name(b->cond) + " " + right + ") ? BB" +
               std::to_string(b->target ? b->target->number : 0) + " : BB" +
               std::to_string(b->false_target ? b->false_target->number : 0);
      }
      if (b->kind == BB_RETURN && b->ret[0]) out += " ret " + tn(b->ret[0]);
      out += "\n";
      for (INSCH *l = b->first; l; l = l->next) {
        out += "  " + ins(l->ins) + "\n";
        if (l == b->last) break;
      }
    }
    return out;
  }
};

TY *ty(int bt) { return BETYPE_TY(bt); }

struct IrbTest : ::testing::Test {
  void SetUp() override {
    Targ_GPR64 = 1;
    Targ_GPR_Bytes = 8;
    Targ_HW_Float = 1;
    Targ_FP_Regs_Enabled = 1;
    Targ_Vector = 1;
    Targ_Slot_Bytes = 4;
    Targ_Copy4S = 1;
    Init_Machine_Description();
    MD_Processor_Mask = 0x600;
    start_routine(2);
    Irb_Init_PU(false);
  }
  // A radical local (no memory home) and a global of a type.
  ND *local(TY *t) { return Gen_Radical_Var(t); }
  ND *global(const char *name, TY *t) {
    ST *s = New_ST(0, 1);
    s->name = name;
    s->ty = t;
    Set_ST_class(s, CLASS_VAR);
    Set_ST_sclass(s, SCLASS_EXTERN);
    s->base = s;
    s->ofst = 0;
    return Make_ID_Node(s);
  }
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
      PARAM *e = Ellipsis_Param();
      if (last) last->next = e;
      else list = e;
    }
    s->fty = Make_Func_TY_Params(ret, list);
    ND *id = Make_ID_Node(s);
    return id;
  }
  ND *let(ND *d, ND *v) { return Make_Node_2(TO_LET, d, v, 1); }
  ND *k(int64_t v, int bt = BETYPE_I4) { return Make_Int_Const_Node(v, bt); }
  ND *op2(int op, ND *a, ND *b) { return Make_Node_2(op, a, b, 1); }
  std::string build(std::vector<ND *> stmts) {
    ND *root = Make_Node_N(TO_BLOCK, (uint32_t)stmts.size(), (const ND *const *)stmts.data(), 1);
    // The kids are copies: a statement list is its root's kids.
    Irb_Build(root, nullptr);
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
    SetUp();
    ND *x = local(ty(c.bt)), *y = local(ty(c.bt));
    EXPECT_EQ(build({let(y, op2(c.op, Copy_Node(x), k(c.rhs, c.bt)))}), c.expected);
  }
}

TEST_F(IrbTest, AssignmentsToNarrowRadicalsAreExtended) {
  struct Case {
    int to, from;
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
    EXPECT_NE(text.find(std::string(" = ") + c.ext + " t"), std::string::npos) << text;
  }
  // A constant that fits goes to the radical as a literal, no instruction
  // but the copy.
  SetUp();
  ND *y = local(ty(BETYPE_I4));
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
    std::string expect = std::string("  t1 = OP_LOADHI 'g'\n  t2 = ") + c.load + " t1 'g'\n";
    if (c.bt == BETYPE_I1) expect += "  t3 = OP_SEXT14 t2\n";
    EXPECT_NE(text.find(expect), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(" = ") + c.store + " t"), std::string::npos) << text;
    EXPECT_NE(text.find("OP_LOADHI 'h'"), std::string::npos) << text;
  }
}

TEST_F(IrbTest, DereferencesAndFrameAddresses) {
  ND *p = local(Make_Ptr_TY(ty(BETYPE_I4))), *x = local(ty(BETYPE_I4));
  ND *deref = Make_Node_1(TO_DEREF, op2(OP_IADD, Copy_Node(p), k(8)), 1);
  // lwz zero-extends: a signed int is sign-extended after the load.
  EXPECT_EQ(build({let(x, deref)}), "BB1 RETURN\n  t1 = OP_LOAD t2 #8\n  t3 = OP_COPY4S t1\n  t4 = OP_REGCOPY t3 t5\n");
  SetUp();
  TY *arr = Find_Derived_TY(ty(BETYPE_I4), 10);
  ND *a = Gen_Stack_Temp(arr, false);
  ND *elt = Make_Node_2(TO_ARRAYELT, a, k(3), 1);
  std::string text = build({let(elt, k(7))});
  EXPECT_NE(text.find("OP_STORE t1 %sp #"), std::string::npos) << text;
}

TEST_F(IrbTest, ConditionsBuildLogifBlocks) {
  ND *x = local(ty(BETYPE_I4)), *y = local(ty(BETYPE_I4));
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
  ND *stmt = Make_Node_2(TO_LOGIF, op2(OP_ULT, Copy_Node(x), k(-1)), let(Copy_Node(x), k(1)), 1);
  std::string text = build({stmt});
  EXPECT_NE(text.find("BB1 LOGIF (t1 u< t2)"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_ILDLIT #-1"), std::string::npos) << text;
}

TEST_F(IrbTest, WhileLoopHasLandingAndBottomTest) {
  ND *i = local(ty(BETYPE_I4));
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

TEST_F(IrbTest, ComparisonsAsValues) {
  ND *x = local(ty(BETYPE_I4)), *y = local(ty(BETYPE_I4)), *r = local(ty(BETYPE_I4));
  EXPECT_EQ(build({let(r, op2(OP_ILT, Copy_Node(x), k(0)))}),
            "BB1 RETURN\n  t1 = OP_LSHR t2 #31\n  t3 = OP_COPY4S t1\n  t4 = OP_REGCOPY t3 t5\n");
  SetUp();
  x = local(ty(BETYPE_I4)), y = local(ty(BETYPE_I4)), r = local(ty(BETYPE_I4));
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
    std::vector<const char *> pieces;  // the stores in order
  } cases[] = {
      {"12 bytes, aligned 4, same offsets", 12, 4, {"OP_STOREDOUBLE", "OP_STORE"}},
      {"3 bytes, bytes", 3, 1, {"OP_STOREHALF", "OP_STOREBYTE"}},
      {"16 units unrolled", 128, 8, {"OP_STOREDOUBLE"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TY *t = record(c.size, c.align);
    ND *d = global("d", t), *s = global("s", t);
    std::string text = build({let(d, s)});
    size_t at = 0;
    for (const char *p : c.pieces) {
      at = text.find(std::string("= ") + p + " ", at);
      ASSERT_NE(at, std::string::npos) << text;
      ++at;
    }
    EXPECT_EQ(text.find("LOGIF"), std::string::npos) << text;
  }
  // 17 or more units: a counting loop moving two units per iteration.
  SetUp();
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
  ND *callee = func("f", i4, {i4, r8, s12});
  ND *sv = global("sv", s12), *r = local(i4);
  ND *args[4] = {callee, k(1), Make_Node_1(TO_VAL, global("dv", r8), 1), sv};
  ND *call = Make_Node_N(TO_CALL, 4, args, 1);
  std::string text = build({let(r, call)});
  // The int in r3, the double in f1, the structure at 64 in its home and
  // its doublewords in r5 and r6.
  EXPECT_NE(text.find("OP_PUSHARG t1 #"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_INITCALL"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_CALL '.f'"), std::string::npos) << text;
  auto pushes = [&](const char *reg) {
    for (int i = 0; i < 8; ++i)
      if (std::string(Reg_Name(GPR_Param_TN(i, false)->reg)) == reg) return std::to_string(GPR_Param_TN(i, false)->number);
    return std::string("?");
  };
  EXPECT_NE(text.find("OP_PUSHARG t1 #" + pushes("r3") + " #-" + pushes("r3")), std::string::npos) << text;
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
  ND *args[4] = {func("v", i4, {i4}, true), k(1), Make_Node_1(TO_VAL, global("dv", r8), 1), global("s", s3)};
  std::string text = build({Make_Node_N(TO_CALL, 4, args, 1)});
  std::string r4 = std::to_string(GPR_Param_TN(1, false)->number);
  std::string r5 = std::to_string(GPR_Param_TN(2, false)->number);
  // The double after the ellipsis goes to the second GPR, not to f1.
  EXPECT_NE(text.find("OP_PUSHARG t3 #" + r4 + " #-" + r4), std::string::npos) << text;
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
  EXPECT_NE(text.find("OP_PUSHARG t9 #0 #112"), std::string::npos) << text;
  EXPECT_NE(text.find("OP_VCALL '.g'") == std::string::npos ? text.find("OP_CALL '.g'") : 0, std::string::npos);
}

TEST_F(IrbTest, ReturnsExtendTheirValue) {
  ST *pu = New_Func_ST(0);
  pu->name = "r";
  pu->ty = ty(BETYPE_U2);
  Cur_PU->pu_st = pu;
  ND *x = local(ty(BETYPE_I4));
  ND *ret = Make_Node_1(TO_RETURN, Make_Convert_Node(ty(BETYPE_U2), Copy_Node(x)), 1);
  std::string text = build({ret});
  EXPECT_NE(text.find("BB1 RETURN ret t1\n  t1 = OP_ZEXT24 t2\n"), std::string::npos) << text;
  Cur_PU->pu_st = nullptr;
}

TEST_F(IrbTest, LabelsAndGotos) {
  ST *l = New_Label_ST();
  ND *x = local(ty(BETYPE_I4));
  std::string text = build({Make_Node_1(TO_GOTO, Make_Label_Node(l), 1), let(x, k(1)), Make_Label_Node(l), let(Copy_Node(x), k(2))});
  EXPECT_EQ(text,
            "BB1 GOTO ->BB3\n"
            "BB2 GOTO ->BB3\n"
            "  t1 = OP_REGCOPY #1 t2\n"
            "BB3 RETURN\n"
            "  t3 = OP_REGCOPY #2 t2\n");
}

TEST_F(IrbTest, JumpToALabelNeverPlacedIsAnError) {
  ST *l = New_Label_ST();
  l->name = "nowhere";
  int before = be_error_count;
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  build({Make_Node_1(TO_GOTO, Make_Label_Node(l), 1)});
  std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_GT(be_error_count, before);
  EXPECT_NE(out.find("label nowhere is used but never placed"), std::string::npos) << out;
  be_error_count = before;
}

}  // namespace
