#include "com/ir/inline_asm.h"

#include <gtest/gtest.h>

// Instructions of an inline-asm text, which size the routine for the
// branch-reach estimate: labels and comments count nothing.
TEST(InlineAsmText, CountsStatements) {
  struct Case {
    const char *text;
    int count;
  } cases[] = {
      {"", 0},
      {"nop", 1},
      {"add 3,4,5\n\tstw 3,0(6)", 2},
      {"nop; sync ;isync", 3},
      {"loop:\n\t# only a comment\n\tmr 3,4", 1},
      {"1: 2: li 3,0 # a # b\n", 1},
      {"..Lag1_0:\n\tli 3,1\n..Lag1_1:", 1},
      {"a:b: nop;c:", 1},
      {"\n\n;;\n", 0},
      {"mr 3,4 # ; not a separator\nnop", 2},
  };
  for (const Case &c : cases) EXPECT_EQ(Count_Asm_Statements(c.text), c.count) << c.text;
}

// An asm function's text stands in for a call unless a second copy would
// clash (a named label) or it would leave the caller (a return, a branch
// through a register or to a named place, a directive).
TEST(InlineAsmText, WhichTextsStandInACall) {
  struct Case {
    const char *text;
    bool in_place;
  } cases[] = {
      {"add %r3,%r3,%r4", true},
      {"cmpwi %r3,0\n bge 1f\n li %r3,0\n1:", true},
      {"0: lwarx %r5,0,%r3 ; stwcx. %r4,0,%r3 ; bne- 0b", true},
      {"bne cr1, 12f\n12: nop # blr in a comment", true},
      {"again: neg %r3,%r3", false},
      {"addi %r3,%r3,1\n blr", false},
      {"mtctr %r4 ; bctr", false},
      {"b elsewhere", false},
      {"bl helper", false},
      {"beq- done\ndone:", false},
      {".long 0", false},
  };
  for (const Case &c : cases) EXPECT_EQ(Asm_Text_Can_Stand_In_Call(c.text), c.in_place) << c.text;
}

// Each code label keeps its text; two different texts under one label
// (routines of one name in units run together) keep none.
TEST(InlineAsmText, RecordedTexts) {
  Set_Asm_Function_Text(".one_text", "nop");
  Set_Asm_Function_Text(".one_text", "nop");
  EXPECT_STREQ(Asm_Function_Text(".one_text"), "nop");
  Set_Asm_Function_Text(".two_texts", "nop");
  Set_Asm_Function_Text(".two_texts", "sync");
  EXPECT_EQ(Asm_Function_Text(".two_texts"), nullptr);
  EXPECT_EQ(Asm_Function_Text(".never_recorded"), nullptr);
}
