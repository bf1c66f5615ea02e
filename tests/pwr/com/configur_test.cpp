/*
 * Runs the target configuration under chosen control settings and checks what it leaves in
 * globals, in the register tables and in the TOC text. Tests that vary a control go through
 * configure, which resets the control table and the trace state first, because the results are
 * process-wide and would otherwise carry over. The TOC tests skip that path: they set
 * Targ_TOC_Mode by hand, gather the output through a printf-style callback and set the mode back
 * to 0 when done.
 */
#include "pwr/com/configur.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "cfe/driver/ctrl_fe_bridge.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "pwr/cor/md/md.h"

namespace {

// An empty string keeps the defaults and skips the parser. A failed ASSERT_EQ returns from this
// helper only, so the calling test goes on with whatever an earlier configuration left.
void configure(const char* controls) {
  init_ctrl_table("korvoyorcf");
  reset_trace_state();
  if (*controls) {
    ASSERT_EQ(parse_ctrl_assignments(controls, 0), 0);
  }
  Configure_Target_Options();
  Configure_Target();
}

// Each row after the first changes one control from the defaults. Levels do not map one to one:
// reg=1 still gives level 0 while reg=2 gives 2, and fp=1 and fp=2 both give 1. The last three
// words must hold whatever the control.
TEST(Configur, WordsFollowTheControls) {
  struct Case {
    const char* controls;
    int hw_float, vector, debug_kind, reg_level, fp_regs;
  } cases[] = {
      {"", 1, 1, 0, 0, 0},
      {"sfpe=1", 0, 1, 0, 0, 0},
      {"altivec=0", 1, 0, 0, 0, 0},
      {"g=1", 1, 1, 6, 0, 0},
      {"reg=1", 1, 1, 0, 0, 0},
      {"reg=2", 1, 1, 0, 2, 0},
      {"fp=1", 1, 1, 0, 0, 1},
      {"fp=2", 1, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controls);
    configure(c.controls);
    EXPECT_EQ(Targ_HW_Float, c.hw_float);
    EXPECT_EQ(Targ_Vector, c.vector);
    EXPECT_EQ(vector_keywords, c.vector);
    EXPECT_EQ(altivec_enabled, c.vector);
    EXPECT_EQ(Targ_Debug_Kind, c.debug_kind);
    EXPECT_EQ(Targ_Reg_Level, c.reg_level);
    EXPECT_EQ(Targ_FP_Regs_Enabled, c.fp_regs);
    EXPECT_EQ(Targ_Oform, 8);
    EXPECT_EQ(Targ_GPR_Bytes, 8);
    EXPECT_EQ(Targ_TOC_Mode, 0);
  }
}

TEST(Configur, SymbolPrefixMakesTheSymbolFormat) {
  configure("");
  EXPECT_EQ(Targ_Sym_Format, nullptr);
  configure("_sympfx=_");
  ASSERT_NE(Targ_Sym_Format, nullptr);
  EXPECT_STREQ(Targ_Sym_Format, "_%s");
}

// The steps of configure are repeated here because the flag has to be set after the trace reset
// and before the options are read. The one bit switched on, 0x10, ends up off, and bits nobody set
// end up on.
TEST(Configur, DumpBitsOfGroupSixAreInverted) {
  init_ctrl_table("korvoyorcf");
  reset_trace_state();
  set_trace_flag(6, 0x10);
  Configure_Target_Options();
  Configure_Target();
  EXPECT_EQ(Query_Trace_Flag(6, 0x10), 0u);
  EXPECT_NE(Query_Trace_Flag(6, 0x20), 0u);
  EXPECT_NE(Query_Trace_Flag(6, 0x1), 0u);
  EXPECT_NE(Query_Trace_Flag(6, 0x2), 0u);
}

// The statement runs in a child process, so the rejected setting does not reach later tests.
TEST(ConfigurDeath, SmallDataThresholdIsAnInternalError) {
  EXPECT_DEATH(configure("gnum=8"), "Internal Error: configur");
}

// The count is raised between the two calls, so it is Configure_Target that finds it and exits
// with status 1. The parent's count stays as it was, since the child process alone changes it.
TEST(ConfigurDeath, CommandLineErrorsEndTheRunAtTheEnd) {
  EXPECT_EXIT(
      {
        init_ctrl_table("korvoyorcf");
        reset_trace_state();
        Configure_Target_Options();
        be_error_count = 1;
        Configure_Target();
      },
      ::testing::ExitedWithCode(1), "");
}

// Classes 0 and 14 lie just outside the named range 1 to 13 and get a placeholder text, not null.
TEST(Configur, NamesOfClassesAndVariadicParameters) {
  EXPECT_STREQ(Rclass_Name(1), "gpr");
  EXPECT_STREQ(Rclass_Name(6), "vreg");
  EXPECT_STREQ(Rclass_Name(13), "fpscr_c");
  EXPECT_STREQ(Rclass_Name(0), "<unknown_reg_class>");
  EXPECT_STREQ(Rclass_Name(14), "<unknown_reg_class>");
  EXPECT_TRUE(Is_Va_Alist_Name("va_alist"));
  EXPECT_TRUE(Is_Va_Alist_Name("__builtin_va_alist"));
  EXPECT_FALSE(Is_Va_Alist_Name("va_list"));
  EXPECT_FALSE(Is_Va_Alist_Name(nullptr));
}

// Shared by the TOC tests, and capture only appends, so a test must clear it before the output it
// wants to compare.
std::string toc_text;
void capture(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  toc_text += buffer;
}

TEST(ConfigurToc, NothingWithoutTocMode) {
  Targ_TOC_Mode = 0;
  toc_text.clear();
  EXPECT_EQ(Find_TOC_Name(".f", true, true), nullptr);
  EmiT_TOC(false, "x", capture, false, true, false, true);
  Emit_TOC_Csects(capture, true);
  EXPECT_EQ(toc_text, "");
}

// The second "a" adds no entry and does not take back the .globl of the first. The flush empties
// the list, which is why a repeated flush writes nothing.
TEST(ConfigurToc, PendingEntriesAreWrittenOnceNewestFirst) {
  Targ_TOC_Mode = 1;
  toc_text.clear();
  Add_TOC_Entry("a", true, false);
  Add_TOC_Entry("b", false, true);
  Add_TOC_Entry("a", false, false);
  Flush_TOC_Entries(capture);
  EXPECT_EQ(toc_text,
            "\t.toc\nT.b:\t.tc\tb[tc],b[rw]\n\t.extern\tb[rw]\n"
            "\t.toc\nT.a:\t.tc\ta[tc],a[rw]\n\t.globl\ta[rw]\n");
  toc_text.clear();
  Flush_TOC_Entries(capture);
  EXPECT_EQ(toc_text, "");
  Targ_TOC_Mode = 0;
}

// The two later lookups return the same entry and add one bit each: 0, then 1 | 2 = 3.
TEST(ConfigurToc, NameTableKeepsOneEntryAndCollectsBits) {
  Targ_TOC_Mode = 1;
  TOC_Name* first = Find_TOC_Name(".g", false, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Find_TOC_Name(".g", true, false), first);
  EXPECT_EQ(Find_TOC_Name(".g", false, true), first);
  EXPECT_EQ(first->flags, 3u);
  toc_text.clear();
  Emit_TOC_Csects(capture, true);
  EXPECT_NE(toc_text.find("T.g:\t.tc\t.g[tc],g[ds]\n"), std::string::npos);
  EXPECT_NE(toc_text.find("\t.csect\tg[ds]\n\t.long\t.g\n\t.long\tTOC[tc0]\n\t.long\t0\n"
                          "\t.globl\tg[ds]\n\t.globl\t.g\n"),
            std::string::npos);
  // Equal first and last positions mean the section directive is not repeated.
  EXPECT_EQ(toc_text.find(".toc"), toc_text.rfind(".toc"));
  Targ_TOC_Mode = 0;
}

}  // namespace

TEST(Configur, RegistersAreWidenedForTheSixtyFourBitCore) {
  for (const char* controls : {"", "sfpe=1"}) {
    SCOPED_TRACE(controls);
    configure(controls);
    EXPECT_EQ(Reg_Row(Reg_By_Name("c9")).width, 64);
    EXPECT_EQ(Reg_Row(Reg_By_Name("l8")).width, 32);
    EXPECT_EQ(Reg_Row(Reg_By_Name("r3")).width, 64);
    EXPECT_EQ(Reg_Row(Reg_By_Name("r3")).value_types & 0x110u, 0x110u);
    EXPECT_EQ(Reg_Row(Reg_By_Name("cr_all")).width, 32);
    // "dreg" is no longer usable; 64-bit integers go to single registers.
    EXPECT_EQ(Rclass_Row(RC_DREG).flags & RC_USABLE, 0u);
    EXPECT_EQ(Usable_Rclass(4 /* I8 */, RC_REG64), RC_GPR);
  }
  // Without floating-point registers floats live in general registers.
  configure("sfpe=1");
  EXPECT_EQ(Reg_Row(Reg_By_Name("f1")).usage & (RU_ALLOC_A | RU_ALLOC_B), 0u);
  EXPECT_FALSE(Allocatable_Regs(0).has(Reg_By_Name("f1")));
  EXPECT_EQ(Usable_Rclass(10 /* R8 */, RC_REG64), RC_GPR);
  // Going back to the defaults must restore f1, so a configuration may not merely narrow the
  // tables left by the one before.
  configure("");
  EXPECT_TRUE(Allocatable_Regs(0).has(Reg_By_Name("f1")));
  EXPECT_EQ(Usable_Rclass(10 /* R8 */, RC_REG64), RC_FPR);
}

TEST(Configur, ReservedRegistersLeaveTheAllocatableSets) {
  configure("reserve=r14");
  int r14 = Reg_By_Name("r14");
  EXPECT_FALSE(Allocatable_Regs(0).has(r14));
  EXPECT_FALSE(Allocatable_Regs(1).has(r14));
  // One masked comparison proves both halves: the reserved bit is set and the two allocation bits
  // are clear.
  EXPECT_EQ(Reg_Row(r14).usage & (RU_USER_RESERVED | RU_ALLOC_A | RU_ALLOC_B), RU_USER_RESERVED);
  EXPECT_TRUE(Allocatable_Regs(0).has(Reg_By_Name("r15")));
  configure("");
  EXPECT_TRUE(Allocatable_Regs(0).has(r14));
}

TEST(Configur, AssemblerRegisterNames) {
  configure("");
  struct Case { const char* reg; const char* text; } cases[] = {
      {"r31", "%r31"}, {"sp", "%sp"}, {"rtoc", "%rtoc"}, {"c6", "6"}, {"c0", "0"}, {"vrsave", "%vrsave"}, {"f13", "%f13"},
  };
  for (const Case& c : cases) EXPECT_STREQ(Asm_Reg_Name(Reg_By_Name(c.reg)), c.text) << c.reg;
  // Eight results may be in use at once.
  const char* names[8];
  // Rows 1 to 8 are r3 to r10. All names are fetched before one is compared, so a single reused
  // buffer would show "%r10" in names[0].
  for (int i = 0; i < 8; ++i) names[i] = Asm_Reg_Name(i + 1);
  EXPECT_STREQ(names[0], "%r3");
  EXPECT_STREQ(names[7], "%r10");
}
