// Instruction classes the optimiser's passes share.
#pragma once

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"

// Calls (with the instruction that opens a call sequence) and asm
// statements: they may read and write any memory, the machine registers
// fixed TNs stand for and the register operands they name.
inline bool Is_Call_Or_Asm(int op) {
  switch (op) {
    case OP_CALL: case OP_CALL2: case OP_VCALL: case OP_INITCALL: case OP_MACHINE: case OP_VMACHINE:
      return true;
    default:
      return false;
  }
}

// Each TN an instruction writes (the copied TN of a register copy); calls,
// asm statements and side effects (a dummy result) may write every
// register operand they name.
template <typename F>
void Each_TN_Written(const INS *ins, F f) {
  if (ins->result) f(ins->result);
  if (ins->opcode == OP_REGCOPY && ins->count >= 2) f(ins->ops[1]);
  if (Is_Call_Or_Asm(ins->opcode) || (ins->result && (ins->result->flags & TN_DUMMY)))
    for (int i = 0; i < ins->count; ++i) f(ins->ops[i]);
}

// Whether the instruction may change the TN: a call also changes the
// machine registers fixed TNs stand for, and a parameter's TN that is not
// its own copy (radical).
inline bool INS_Defines_TN(const INS *ins, const TN *tn) {
  if (!ins || !tn) return false;
  if (Is_Call_Or_Asm(ins->opcode) &&
      ((tn->flags & TN_FIXED_REG) || (tn->flags & (TN_PARM | TN_RADICAL)) == TN_PARM))
    return true;
  bool found = false;
  Each_TN_Written(ins, [&](const TN *t) { found = found || t == tn; });
  return found;
}
