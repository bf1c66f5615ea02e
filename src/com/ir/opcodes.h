// The opcode space shared by trees, ACIR instructions and the machine
// description: 1-27 leaves, 28-104 tree structure, 105-675 operations,
// 676 OP_LAST, machine operations from 677 on.
#pragma once

#include <cstdint>

enum ND_Opcode : int32_t {
  OPCODE_NONE = 0,
#define OPCODE(num, name) name = num,
#include "com/ir/opcodes.def"
#undef OPCODE
  FIRST_MACHINE_OP = 677
};

// The name of an opcode: the table for 1..676, the machine description's
// name for machine operations (once it has registered its namer), and a
// numbered placeholder otherwise.  The text stays valid for the run.
const char *Op_Name(int opcode);

// The machine description registers the names of its operations here.
void Set_Machine_Op_Namer(const char *(*namer)(int opcode));

// True for opcodes that are expressions (their kids take the node's line
// when they have none of their own); false for leaves and statements.
bool Is_Expr_Opcode(int opcode);

// Floating-point operations that round in the current mode or may raise an
// exception flag: arithmetic, compares, conversions and selects on them.
bool Is_Fenv_Opcode(int opcode);

// The opcode with its two operands exchanged, or 0 when they must not be.
int Commute_Op(int opcode);

// Sign and zero extensions 334-345: the single extension equal to `outer`
// applied after `inner`, or 0.
int Ext_Compose(int inner, int outer);

// The BETYPE that an opcode's result always has (comparisons and logical
// operations answer the logical type, I4), or 0 when the result type
// follows the operands.
int Fixed_Result_BETYPE(int opcode);
