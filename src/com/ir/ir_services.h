// Small services of the IR core used by the IR builder and the code
// generator: the block instructions are appended to, the stack of phase
// numbers, a constant evaluator of TNs inside the current block, and the
// comparison of symbolic operands.
#pragma once

#include <cstdint>

struct BB;
struct TN;

// The block Append_INS appends to.
void Set_Cur_BB(BB *bb);
// Clears the block's instruction chain and exit, then makes it current.
void Empty_BB(BB *bb);
void Switch_To_BB(BB *bb);

// The phase number the error reports name; each answers the number that
// was current.
extern int32_t Cur_Phase_Number;
int32_t Push_Phase(int32_t id);
int32_t Pop_Phase();

// The TN's value as a 4-byte literal TN when its definitions in reach
// (at most ten steps) compute one from literals; else the TN reached.
TN *TN_Eval_In_BB(TN *tn, int depth);

// An operand of an instruction text: a number, or a symbol name with an
// offset ("name+8", possibly inside parentheses).
struct Sym_Operand {
  uint32_t flags;  // bit 0 valid, bit 1 numeric
  int64_t value;
  const char *text;
};
// 1 and *diff = b - a when both are numbers or both name one symbol.
int Same_Symbol_Offset(const Sym_Operand *a, const Sym_Operand *b, int64_t *diff);
int Same_Symbol(const Sym_Operand *a, const Sym_Operand *b);

// A list entry linked through its third word, with a flag word.
struct Marked_Entry {
  void *value;
  uint32_t flags;  // bit 5: marked
  Marked_Entry *next;
};
// Under trace flag (-6, 151): the one marked entry of the list, or null
// when there are none or several.
Marked_Entry *Single_Marked_Entry(Marked_Entry *list);
