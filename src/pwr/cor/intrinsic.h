// The target's intrinsic functions: the table of names and the variants
// built so far, the matching of a call against them, the rewrite of a
// matched call into an OP_MACHINE tree before IR building, and the IR
// builder's instructions for such a tree.
#pragma once

#include <cstddef>

struct ND;
struct TN;
struct TY;

struct Intrinsic_Row {
  const char *name;
  int params;          // -1: any arguments
  const char *shape;   // result then parameters (letters in intrinsics.def)
  int operation;       // machine operation, or ACIR operator below 676
  int size;            // bytes of the instruction's result
  int nopnds;          // operands of the machine operation
  unsigned literals;   // bit i-1: operand i must be a constant
  const char *flags;   // a address operands, l load, s store, n no value
  bool built;          // false: the variants of the row are not built yet
};

// The row of a name, or null (length outside 5 to the longest name, or
// absent).
const Intrinsic_Row *Find_Intrinsic(size_t length, const char *name);
// The rows in table order: null starts, null after the last.
const Intrinsic_Row *Next_Intrinsic_Row(const Intrinsic_Row *cursor);
// The first built row of a machine operation (null when none).
const Intrinsic_Row *Intrinsic_Row_Of_Operation(int operation);
// The row a TO_CALL matches, or null (then the call stays a call).
const Intrinsic_Row *Match_Intrinsic_Call(ND *call);
// Rewrites a matched call in place into OP_MACHINE (or the ACIR
// operator); true when rewritten.
bool Expand_Builtin_Call(ND *call);
// The IR builder's instructions of an OP_MACHINE / OP_VMACHINE tree: the
// result TN (a dummy without a value).
TN *Irb_Intrinsic(ND *node, bool value_needed);
// The TY of an OP_MACHINE tree's value.
TY *Intrinsic_Result_TY(const ND *node);
// Installs Intrinsic_Result_TY as the tree-type answer for OP_MACHINE.
void Install_Intrinsic_Hooks();
