// Prologues and epilogues of a table of frames, and the operand text of
// instructions.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "cg_test_support.h"
#include "com/driver/controls.h"
#include "com/ir/opcodes.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "cor/cg/emit.h"
#include "cor/cg/frame_code.h"
#include "cor/cg/spill_code.h"
#include "com/ir/betype.h"
#include "cor/output/asm_output.h"
#include "pwr/cor/mop_codes.h"

namespace {

using namespace cg_test;

// The routine "f" of one entry and return block, written with the frame.
std::string frame_text(const CG_Frame_Info &frame, std::vector<const char *> saved) {
  // The order matters: the routine state is set up first, then a control-flow graph is built from
  // an empty block node, and only then is there a first block to mark as the entry and give frame
  // code.
  start_cg_routine();
  Irb_Init_PU(false);
  Irb_Build_Blocks(Make_Node_N(TO_BLOCK, 0, nullptr, 1), nullptr);
  // The frame record is installed ready-made, so each case controls the sizes and flags directly
  // and no layout pass has to run.
  CG_Frame = frame;
  BB *bb = PU().first_bb;
  bb->flags |= BBF_ENTRY;
  ST *s = New_Func_ST(0);
  s->name = "f";
  bb->entry = cg_test::entry_record(s);
  // The registers to save are looked up by name, so a case can mix general, floating and vector
  // registers in one list.
  Save_Needed needed{};
  for (const char *r : saved) needed.regs.add(find_reg_named(r));
  Gen_Save_Restore_Code(needed, nullptr);
  // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
  // pointer to a literal. Each call gets a directory of its own.
  char dir[] = "/tmp/cgframeXXXXXX";
  std::string path = std::string(mkdtemp(dir)) + "/f.s";
  open_asm_output_as(asm_channel_kind::file, path.c_str());
  // The frame code alone: no common-return label before the epilogue.
  const int32_t retpts = ctrl_table[CTRL_retpts].cur.num;
  ctrl_table[CTRL_retpts].cur.num = 0;
  Emit_PU_Code();
  // The control table is global, so the old value goes back before any other test emits code.
  ctrl_table[CTRL_retpts].cur.num = retpts;
  // The output is finished and reset before the file is read back, and the next call opens a new
  // one.
  asm_output_exit_handler();
  reset_asm_output();
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  // The instructions after the routine's label.
  size_t at = text.find(".f:\n");
  // The 4 skips the characters of ".f:" and its newline, so the text starts at the first
  // instruction.
  text = text.substr(at + 4);
  // Everything from the .size directive on is cut off, which leaves just the instructions to
  // compare.
  return text.substr(0, text.find("\t.size"));
}

// The routine's body is empty, so each expected text is the prologue followed directly by the
// epilogue, and a change in either shows up as a string difference.
TEST(FrameCode, ProloguesAndEpiloguesOfATableOfFrames) {
  struct Case {
    const char *what;
    // The first number is the size before register saves. With r31 saved, 96 grows by 8 to 104 and
    // is rounded up to a multiple of 16, giving the 112 in the stdu. The link register goes 16
    // bytes above the new frame, in the caller's area: 64 + 16 = 80 in the non-leaf case.
    CG_Frame_Info frame;
    // Saves fill the top of the frame. In the mixed case the frame is 112: f30 and f31 take 96 and
    // 104, r31 takes 88, and the vectors start at 48, where stvx needs a 16-byte boundary. That is
    // 48 + 32 + 8 + 16 = 104 bytes, rounded to 112.
    std::vector<const char *> saved;
    // The large frame is 40000 + 16 = 40016 bytes, beyond the signed 16-bit displacement of stdu,
    // so the size is built in r12 as -1 * 65536 + 25520 = -40016 and stdux is used. With alloca
    // the epilogue measures from r31, because the stack pointer may have moved.
    const char *text;
  } cases[] = {
      {"leaf without saves", {0, 0, true, false, false, false, false, 0}, {}, "\tbclr\t20,0\n"},
      {"non-leaf", {64, 64, false, false, true, false, false, 0}, {},
       "\tstdu\t%sp,-64(%sp)\n\tmflr\t%r0\n\tstd\t%r0,80(%sp)\n"
       "\tld\t%r0,80(%sp)\n\tmtlr\t%r0\n\taddi\t%sp,%sp,64\n\tbclr\t20,0\n"},
      {"large frame", {40000, 48, false, false, true, false, false, 0}, {"r30", "r31"},
       "\tor\t%r11,%sp,%sp\n\taddis\t%r12,%r0,-1\n\tori\t%r12,%r12,25520\n\tstdux\t%sp,%sp,%r12\n"
       "\tmflr\t%r0\n\tstd\t%r0,16(%r11)\n\tstd\t%r30,-16(%r11)\n\tstd\t%r31,-8(%r11)\n"
       "\tld\t%r11,0(%sp)\n\tld\t%r0,16(%r11)\n\tmtlr\t%r0\n\tld\t%r30,-16(%r11)\n\tld\t%r31,-8(%r11)\n"
       "\tor\t%sp,%r11,%r11\n\tbclr\t20,0\n"},
      {"frame pointer", {96, 48, false, true, true, false, false, 0}, {},
       "\tor\t%r11,%sp,%sp\n\tstdu\t%sp,-112(%sp)\n\tmflr\t%r0\n\tstd\t%r0,16(%r11)\n\tstd\t%r31,-8(%r11)\n"
       "\tor\t%r31,%sp,%sp\n"
       "\taddi\t%r11,%sp,112\n\tld\t%r0,16(%r11)\n\tmtlr\t%r0\n\tld\t%r31,-8(%r11)\n\tor\t%sp,%r11,%r11\n"
       "\tbclr\t20,0\n"},
      {"alloca", {96, 48, false, true, true, false, true, 0}, {},
       "\tor\t%r11,%sp,%sp\n\tstdu\t%sp,-112(%sp)\n\tmflr\t%r0\n\tstd\t%r0,16(%r11)\n\tstd\t%r31,-8(%r11)\n"
       "\tor\t%r31,%sp,%sp\n"
       "\taddi\t%r11,%r31,112\n\tld\t%r0,16(%r11)\n\tmtlr\t%r0\n\tld\t%r31,-8(%r11)\n\tor\t%sp,%r11,%r11\n"
       "\tbclr\t20,0\n"},
      {"floating and vector saves", {48, 48, false, false, true, false, false, 0}, {"f30", "f31", "v30", "v31", "r31"},
       "\tstdu\t%sp,-112(%sp)\n\tmflr\t%r0\n\tstd\t%r0,128(%sp)\n\tstfd\t%f30,96(%sp)\n\tstfd\t%f31,104(%sp)\n"
       "\tstd\t%r31,88(%sp)\n\taddi\t%r0,%sp,48\n\tstvx\t%v30,0,%r0\n\taddic\t%r0,%r0,16\n\tstvx\t%v31,0,%r0\n"
       "\taddi\t%r0,0,48\n\tlvx\t%v30,%sp,%r0\n\taddic\t%r0,%r0,16\n\tlvx\t%v31,%sp,%r0\n"
       "\tld\t%r0,128(%sp)\n\tmtlr\t%r0\n\tlfd\t%f30,96(%sp)\n\tlfd\t%f31,104(%sp)\n\tld\t%r31,88(%sp)\n"
       "\taddi\t%sp,%sp,112\n\tbclr\t20,0\n"},
      // The condition register goes to the caller's linkage area (F + 8),
      // where no callee of this routine writes.
      {"condition register in a leaf", {32, 32, true, false, false, true, false, 0}, {},
       "\tstdu\t%sp,-32(%sp)\n\tmfcr\t%r12\n\tstd\t%r12,40(%sp)\n"
       "\tld\t%r12,40(%sp)\n\tmtcr\t%r12\n\taddi\t%sp,%sp,32\n\tbclr\t20,0\n"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(frame_text(c.frame, c.saved), c.text) << c.what;
  }
}

TEST(SpillCode, ReloadsAndSpillsByType) {
  start_cg_routine();
  TN *sp = CG_Reg_TN("sp", 8);
  struct Case {
    int bt;
    const char *reg, *reload, *spill;
  } cases[] = {
      {BETYPE_I2, "r5", "lha\t%r5,40(%sp)", "sth\t%r5,40(%sp)"},
      {BETYPE_U2, "r5", "lhz\t%r5,40(%sp)", "sth\t%r5,40(%sp)"},
      {BETYPE_I4, "r5", "lwa\t%r5,40(%sp)", "stw\t%r5,40(%sp)"},
      {BETYPE_U4, "r5", "lwz\t%r5,40(%sp)", "stw\t%r5,40(%sp)"},
      {BETYPE_I8, "r5", "ld\t%r5,40(%sp)", "std\t%r5,40(%sp)"},
      {BETYPE_U1, "r5", "lbz\t%r5,40(%sp)", "stb\t%r5,40(%sp)"},
      {BETYPE_I1, "r5", "lbz\t%r5,40(%sp)\nextsb\t%r5,%r5", "stb\t%r5,40(%sp)"},
      {BETYPE_R4, "f3", "lfs\t%f3,40(%sp)", "stfs\t%f3,40(%sp)"},
      {BETYPE_R8, "f3", "lfd\t%f3,40(%sp)", "stfd\t%f3,40(%sp)"},
  };
  for (const Case &c : cases) {
    // The register is 8 bytes wide for types above 4 bytes and 4 bytes wide for the rest,
    // including the 1- and 2-byte types.
    TN *t = CG_Reg_TN(c.reg, BETYPE_Bytes(c.bt) > 4 ? 8 : 4);
    // The result may be a chain. PowerPC has no sign-extending byte load, so a signed byte comes
    // back as lbz followed by extsb, while the other types take one instruction.
    CGINS *reload = Targ_Reload_Op(Gen_Lit_TN(40, 4), c.bt, t, nullptr, sp);
    // The byte load's own result takes the reloaded register too.
    if (reload->next) reload->regs[5] = reload->next->regs[0] = (uint16_t)t->reg;
    std::string text;
    for (CGINS *r = reload; r; r = r->next) text += std::string(text.empty() ? "" : "\n") + CGINS_Text(r, TEXT_ASM);
    EXPECT_EQ(text, c.reload) << Type_Code_Name(c.bt);
    EXPECT_EQ(std::string(CGINS_Text(Targ_Spill_Op(Gen_Lit_TN(40, 4), t, c.bt, nullptr, nullptr, sp), TEXT_ASM)),
              c.spill)
        << Type_Code_Name(c.bt);
  }
  // Cleared first, because the check after the next call must see only what that call did.
  Large_Offset_Flag = false;
  // 32767 is the largest offset a signed 16-bit displacement holds, so the flag must stay clear;
  // 40000 below is past it and must set the flag.
  Targ_Spill_Op(Gen_Lit_TN(32767, 4), CG_Reg_TN("r5", 4), BETYPE_I4, nullptr, nullptr, sp);
  EXPECT_FALSE(Large_Offset_Flag);
  Targ_Reload_Op(Gen_Lit_TN(40000, 4), BETYPE_I4, CG_Reg_TN("r5", 4), nullptr, sp);
  EXPECT_TRUE(Large_Offset_Flag);
  // Left clear again, since the flag is global and outlives this test.
  Large_Offset_Flag = false;
}

TEST(InstructionText, ImmediatesPartsAndGenericForms) {
  start_cg_routine();
  // Makes an operand already bound to a named register, so the text can be printed without
  // register allocation.
  auto reg = [](const char *name) {
    TN *t = New_TN(8, false, false);
    t->flags |= TN_PARM;
    t->reg = (int16_t)find_reg_named(name);
    return t;
  };
  TN *r3 = reg("r3"), *r4 = reg("r4");
  // The operands are numbered from 0, so the literal or symbol is operand 1; that is why the
  // callers shift the part flags left by 1.
  auto text = [&](int op, TN *a, uint32_t parts, int mode = TEXT_ASM) {
    CGINS *cg = New_CGINS(op, nullptr, r3, 8, false, 2, r4, a);
    cg->part_flags = parts;
    return std::string(CGINS_Text(cg, mode));
  };
  // Both literals are the same number, 0x18000, whose low half is 0x8000. That is the case where
  // signed and unsigned low parts need different high parts.
  TN *v98304 = Gen_Lit_TN(98304, 4), *v8000 = Gen_Lit_TN(0x18000, 4);
  // addi sign-extends its low part, so the high part is rounded up: 2 * 65536 - 32768 = 98304. ori
  // does not extend the sign, so its pair is 1 * 65536 + 32768.
  EXPECT_EQ(text(MOP_addis, v98304, CGP_HIGH_OPND << 1), "addis\t%r3,%r4,2");
  EXPECT_EQ(text(MOP_oriu, v98304, CGP_HIGH_OPND << 1), "oris\t%r3,%r4,1");
  EXPECT_EQ(text(MOP_addi, v8000, CGP_LOW_OPND << 1), "addi\t%r3,%r4,-32768");
  EXPECT_EQ(text(MOP_oril, v8000, CGP_LOW_OPND << 1), "ori\t%r3,%r4,32768");
  TN *x = Gen_Sym_Lit_TN("x", false);
  EXPECT_EQ(text(MOP_addi, x, CGP_LOW_OPND << 1), "addi\t%r3,%r4,x@l");
  // For a symbol the linker does the same rounding: @ha is the high half adjusted for a signed @l.
  EXPECT_EQ(text(MOP_addis, x, CGP_HIGH_OPND << 1), "addis\t%r3,%r4,x@ha");
  // Listings name TNs; with registers they add the register.
  TN *t = New_TN(4, false, false);
  // The result has no register yet, so it prints as a bare TN, while r4 carries its register in
  // brackets.
  CGINS *cg = New_CGINS(MOP_add, nullptr, t, 4, false, 2, r4, r4);
  EXPECT_EQ(std::string(CGINS_Text(cg, TEXT_LISTING_REGS)),
            "add\tTN" + std::to_string(t->number) + ",TN" + std::to_string(r4->number) + "<<r4>>,TN" +
                std::to_string(r4->number) + "<<r4>>");
  // An opcode without a text row takes the generic form.
  TN *r7 = New_TN(4, false, false);
  CGINS *g = New_CGINS(OP_IADD, nullptr, r7, 4, false, 2, r4, Gen_Lit_TN(5, 4));
  EXPECT_EQ(std::string(CGINS_Text(g, TEXT_LISTING)),
            "OP_IADD \tTN" + std::to_string(r7->number) + " <= [TN" + std::to_string(r4->number) + ",5]");
  // Hexadecimal applies to the 10 but a negative immediate stays decimal. The switch is global and
  // is turned off again below.
  CG_Hex_Immediates = true;
  EXPECT_EQ(text(MOP_addi, Gen_Lit_TN(10, 4), 0), "addi\t%r3,%r4,0xa");
  EXPECT_EQ(text(MOP_addi, Gen_Lit_TN(-1, 4), 0), "addi\t%r3,%r4,-1");
  CG_Hex_Immediates = false;
}

}  // namespace
