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
