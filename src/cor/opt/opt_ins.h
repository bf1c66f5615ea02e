// Instruction classes the optimiser's passes share.
#pragma once

#include "com/ir/opcodes.h"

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
