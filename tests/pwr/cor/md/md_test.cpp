/*
 * Checks the tables of the machine description: operation descriptors, register rows, register
 * parameter classes, and the segments of frame and data. The fixture builds the tables and sets
 * the processor mask before each test, as both are process-wide. A test that changes the words the
 * tables depend on has to build them again, and RegisterParameterClasses does so for each setting
 * and once more at its end. The segment test replaces the segments of the test environment and
 * installs those again when it is done.
 */
#include "pwr/cor/md/md.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "com/be_ir_test_env.h"
#include "com/ir/opcodes.h"
#include "pwr/com/configur.h"

namespace {

// The name is written to a stream, not returned, so it has to be captured to be compared.
std::string reg_text(int reg) {
  return be_ir_test::capture_stream([reg](std::FILE *f) { Fprint_Reg_Name(reg, f); });
}

struct MachineDescription : ::testing::Test {
  void SetUp() override {
    Init_Machine_Description();
    MD_Processor_Mask = 0x600;
    Targ_GPR64 = 1;
  }
};

TEST_F(MachineDescription, OpcodeNames) {
  EXPECT_STREQ(Op_Name(677), "MOP_add");
  EXPECT_STREQ(Op_Desc_Of(677)->mnemonic, "add");
  EXPECT_STREQ(Op_Name(1381), "MAC_ADD64");
  EXPECT_STREQ(Op_Name(1579), "GEN_ICALLNOP");
  EXPECT_STREQ(Op_Name(OP_IADD), "OP_IADD");
  // A descriptor the processor variant lacks, and no descriptor at all.
  MD_Processor_Mask = 0x1000;
  // The name is still known without a descriptor for this processor; the prefix tells the two
  // situations apart.
  EXPECT_STREQ(Op_Name(677), "NULL:MOP_add");
  // Descriptors are looked up under the current mask, so it must be back before the checks that
  // follow.
  MD_Processor_Mask = 0x600;
  EXPECT_STREQ(MD_Op_Name(676), "OP_<676>");
  EXPECT_FALSE(Op_Desc_Valid(OP_LOADBYTE));  // no signed byte load on this core
  EXPECT_TRUE(Op_Desc_Valid(OP_LOADHALF));
  EXPECT_TRUE(Op_Is_Load(OP_LOADDOUBLE));
  EXPECT_TRUE(Op_Is_Store(OP_STOREQUAD));
  // Its name suggests a load, yet the descriptor does not count it as one.
  EXPECT_FALSE(Op_Is_Load(OP_LOADHI));
  EXPECT_FALSE(Op_Desc_Valid(OP_LOADADDR));
  EXPECT_TRUE(Op_Desc_Of(OP_FADDDDD)->variant & MDV_FLOAT_RESULT);
  EXPECT_FALSE(Op_Desc_Of(OP_FLTDD)->variant & MDV_FLOAT_RESULT);
  EXPECT_TRUE(Op_Desc_Of(OP_VIADD)->variant & MDV_VECTOR_RESULT);
  EXPECT_TRUE(Op_Desc_Of(OP_IADD)->flags & MDF_COMMUTATIVE);
  EXPECT_FALSE(Op_Desc_Of(OP_ISUB)->flags & MDF_COMMUTATIVE);
}

TEST_F(MachineDescription, RegisterRowsAndNames) {
  // The argument is a row index, not a register number: row 9 is the pair made of r3 and r4. Row 0
  // and negative values have texts of their own, so printing them is allowed.
  EXPECT_EQ(reg_text(9), "\"r3\" (r3,r4)");
  EXPECT_EQ(reg_text(Reg_By_Name("r31")), "\"r31\"");
  EXPECT_EQ(reg_text(73), "\"r29\" (r30,r29)");
  EXPECT_EQ(reg_text(0), "\"As-Yet-Unspecified-Register-Convention\"");
  EXPECT_EQ(reg_text(-3), "\"undefined register (# -3)\"");
  // Row and number differ throughout: r3 is row 1, while r0 is row 116. Code that holds one must
  // not use it as the other.
  struct Case { const char *name; int row, number, rclass; bool preserved; } cases[] = {
      {"r3", 1, 3, RC_GPR, false}, {"f1", 13, 1, RC_FPR, false},   {"v2", 26, 2, RC_VREG, false},
      {"c9", 46, 9, RC_CTR, false}, {"r31", 55, 31, RC_GPR, true},  {"f14", 98, 14, RC_FPR, true},
      {"c2", 99, 2, RC_CRF, true},  {"cr_all", 103, 0xff, RC_CR, true}, {"r0", 116, 0, RC_GPR, true},
      {"sp", 117, 1, RC_GPR, true}, {"l8", 122, 8, RC_LR, true},     {"fpscr", 123, 0xff, RC_FPSCR, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Reg_By_Name(c.name), c.row);
    EXPECT_EQ(Reg_Row(c.row).number, c.number);
    EXPECT_EQ(Reg_Rclass(c.row), c.rclass);
    EXPECT_EQ((Reg_Row(c.row).usage & RU_PRESERVED) != 0, c.preserved);
    // The usage bit and the set of surviving registers state the same fact twice and have to
    // agree.
    EXPECT_EQ(Regs_Surviving_Calls().has(c.row), c.preserved);
  }
  // A pair shares storage with its two registers and with nothing else.
  EXPECT_FALSE(Reg_Row(9).disjoint.has(1));
  EXPECT_FALSE(Reg_Row(9).disjoint.has(2));
  EXPECT_TRUE(Reg_Row(9).disjoint.has(3));
  EXPECT_EQ(Reg_Of_Class_By_Number(RC_FPR, 31), Reg_By_Name("f31"));
  // A general class is resolved by the value's type, so RC_IREG gives a GPR for an int and a
  // vector register for a vector. A class that is already concrete comes back unchanged.
  EXPECT_EQ(Usable_Rclass(3 /* I4 */, RC_IREG), RC_GPR);
  EXPECT_EQ(Usable_Rclass(12 /* V16 */, RC_IREG), RC_VREG);
  EXPECT_EQ(Usable_Rclass(10 /* R8 */, RC_REG64), RC_FPR);
  EXPECT_EQ(Usable_Rclass(3, RC_GPR), RC_GPR);
}

TEST_F(MachineDescription, RegisterParameterClasses) {
  be_ir_test::start_routine();
  struct Setting { int fp, vec; } settings[] = {{1, 1}, {0, 0}};
  for (const Setting &s : settings) {
    Targ_FP_Regs_Enabled = s.fp;
    Targ_Vector = s.vec;
    // The order matters: the words are set, then the register rows are built from them, and the
    // parameter sets are taken from those rows last.
    Init_Machine_Description();
    Init_Reg_Param_Sets();
    const Reg_Param_Set &g = Reg_Param_Row(RPC_SINGLE);
    ASSERT_EQ(g.nparams, 8);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(Reg_Row(g.slot[i].formal->reg).number, 3 + i);
      // The two sides share the register but not the TN, which is why the actual TN of slot 5 is
      // not found among the formals further down and gives -1.
      EXPECT_EQ(g.slot[i].actual->reg, g.slot[i].formal->reg);
      // Ordinals advance by 4 per slot, so the last of the eight has 28.
      EXPECT_EQ(g.slot[i].ordinal, 4 * i);
      EXPECT_TRUE(g.slot[i].formal->flags & TN_PARM);
    }
    // Consecutive TN numbers per class and side.
    EXPECT_EQ(g.slot[7].formal->number, g.slot[0].formal->number + 7);
    EXPECT_EQ(Reg_Param_Row(RPC_DOUBLE).nparams, s.fp ? 13 : 0);
    EXPECT_EQ(Reg_Param_Row(RPC_VECTOR).nparams, s.vec ? 12 : 0);
    if (s.fp) {
      EXPECT_STREQ(Reg_Name(Reg_Param_Row(RPC_DOUBLE).slot[12].actual->reg), "f13");
      EXPECT_EQ(Reg_Param_Class(8, true, true), RPC_DOUBLE);
      EXPECT_EQ(Reg_Param_Class(4, false, true), RPC_FLOAT);
    } else {
      // Without float registers, floating values of either size fall back to the general class.
      EXPECT_EQ(Reg_Param_Class(8, true, true), RPC_SINGLE);
      EXPECT_EQ(Reg_Param_Class(4, true, true), RPC_SINGLE);
    }
    if (s.vec) {
      EXPECT_STREQ(Reg_Name(Reg_Param_Row(RPC_VECTOR).slot[0].formal->reg), "v2");
    }
    // This holds in both settings: the size alone gives the vector class, even when its row offers
    // no registers. Callers must look at nparams as well.
    EXPECT_EQ(Reg_Param_Class(16, true, false), RPC_VECTOR);
    EXPECT_STREQ(Reg_Name(Formal_Result_TN_By_Size(false, 8, 0)->reg), "r3");
    EXPECT_EQ(Actual_Param_Index(RPC_SINGLE, g.slot[5].actual), 5);
    EXPECT_EQ(Formal_Param_Index(RPC_SINGLE, g.slot[5].actual), -1);
    EXPECT_TRUE(Is_Actual_Param_Reg_TN(g.slot[5].actual));
    EXPECT_TRUE(Is_Formal_Param_Reg_TN(g.slot[0].formal));
    // Every parameter or result register overlaps the mask; r14 does not.
    Reg_Set mask = Build_Allocatable_Reg_Mask();
    EXPECT_TRUE(mask.has(Reg_By_Name("r10")));
    EXPECT_TRUE(mask.has(9));  // the r3:r4 pair overlaps r3
    EXPECT_FALSE(mask.has(Reg_By_Name("r14")));
    EXPECT_EQ(mask.has(Reg_By_Name("f1")), s.fp != 0);
  }
  // The last setting switched floats and vectors off, and the fixture does not set these two
  // words, so later tests rely on their being restored here.
  Targ_FP_Regs_Enabled = 1;
  Targ_Vector = 1;
  Init_Machine_Description();
}

TEST_F(MachineDescription, UnknownParameterSizeIsAnInternalError) {
  // No parameter class covers 12 bytes, and the call stops the process instead of choosing a near
  // one.
  EXPECT_DEATH(Reg_Param_Class(12, true, false), "Internal Error");
}

}  // namespace

namespace {

// The frame and data segments of the target as the frame layout resolves
// them for a routine.
TEST_F(MachineDescription, SegmentsOfTheFrameAndTheDataSections) {
  be_ir_test::start_routine();
  // The rows are installed before the descriptors are loaded, as the descriptors are resolved from
  // them.
  Install_Segment_Rows();
  Load_Seg_Descriptors();
  const Seg_Descriptor *locals = Seg_Desc(SEG_LOCAL_VAR), *temps = Seg_Desc(SEG_TEMP_VAR);
  ASSERT_TRUE(locals && temps);
  EXPECT_STREQ(locals->base->name, ".STACK.");
  EXPECT_EQ(locals->start, 48);
  EXPECT_TRUE(locals->flags & SEGF_UP);
  EXPECT_EQ(locals->size, temps->size);  // one running size
  EXPECT_NE(Seg_Desc(SEG_ACTUAL_ARG)->size, locals->size);
  EXPECT_STREQ(Seg_Desc(SEG_FORMAL)->base->name, ".FORMAL.");
  // Segments 10 and 11 share the constant data symbol and its size.
  EXPECT_EQ(Seg_Desc(10)->base, Seg_Desc(11)->base);
  EXPECT_EQ(Seg_Desc(10)->size, Seg_Desc(11)->size);
  // With a frame pointer, locals and temporaries are based on the frame.
  EXPECT_STREQ(Alt_Seg_Desc(SEG_LOCAL_VAR)->base->name, ".FRAME.");
  // The outgoing argument area has no second base, so code asking for one must expect null.
  EXPECT_EQ(Alt_Seg_Desc(SEG_ACTUAL_ARG)->base, nullptr);
  // A local lands after the linkage area, and the next one after it.
  ND *a = Gen_Stack_Temp(BETYPE_TY(BETYPE_I4), false), *b = Gen_Stack_Temp(BETYPE_TY(BETYPE_R8), false);
  // The first 48 bytes belong to the linkage area. If the int lands at 48, the double may not
  // start before 52, and its alignment moves it to 56.
  EXPECT_GE(a->st->ofst, 48);
  EXPECT_GE(b->st->ofst, a->st->ofst + 4);
  EXPECT_EQ(b->st->ofst % 8, 0);
  // Puts the test environment's own segments back for the tests that run after this one.
  be_ir_test::install_segments();
}

}  // namespace
