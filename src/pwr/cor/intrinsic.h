// The target's intrinsic functions: the table of names and the variants
// built so far, the matching of a call against them, the rewrite of a
// matched call into an OP_MACHINE tree before IR building, and the IR
// builder's instructions for such a tree.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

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

// Selection hooks of the typed variants: the predicate hooks pick the
// all/any predicate macro of the variant's record-form compare; VH_ABS maps
// the absolute-value forms; VH_SWAP exchanges the first two operands.
enum Intrinsic_Hook {
  VH_NONE,
  VH_ALL_TRUE,
  VH_ALL_FALSE,
  VH_ANY_FALSE,
  VH_ANY_TRUE,
  VH_ALL_REVERSED,
  VH_ANY_REVERSED,
  VH_ALL_NOT,
  VH_ANY_NOT,
  VH_ALL_NAN,
  VH_ANY_NAN,
  VH_ALL_NUMERIC,
  VH_ANY_NUMERIC,
  VH_ABS,
  VH_SWAP,
};

// One typed variant of a row (intrinsic_variants.def documents the type
// codes of result and params).
struct Intrinsic_Variant {
  const char *row;
  const char *name;
  const char *result;  // one type code
  const char *params;  // type codes separated by single spaces ("" for none)
  int operation;       // machine operation, ACIR operator below 676, or 0
  int hook;            // Intrinsic_Hook
  unsigned flags;
};

// The parameter type codes of a variant, one by one:
//   Intrinsic_Param_Codes cs{v.params}; std::string_view c; while (cs.next(&c)) ...
struct Intrinsic_Param_Codes {
  std::string_view rest;
  bool next(std::string_view *code) {
    if (rest.empty()) return false;
    const size_t space = rest.find(' ');
    *code = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return true;
  }
};

// The variants of a row in table order (empty for rows without variants).
std::span<const Intrinsic_Variant> Intrinsic_Variants(const Intrinsic_Row *row);

// The row of a name, or null (length outside 5 to the longest name, or
// absent).
const Intrinsic_Row *Find_Intrinsic(size_t length, const char *name);
// The rows in table order: null starts, null after the last.
const Intrinsic_Row *Next_Intrinsic_Row(const Intrinsic_Row *cursor);
// Whether a literal operand (1-based) of a machine operation fits the
// instruction's field.
bool Intrinsic_Literal_Fits(int mop, int operand, int64_t v);
// The first built row of a machine operation (null when none).
const Intrinsic_Row *Intrinsic_Row_Of_Operation(int operation);
// The row a TO_CALL matches, or null (then the call stays a call); for a
// row with typed variants, *variant is the one the call's TYs match.
const Intrinsic_Row *Match_Intrinsic_Call(ND *call, const Intrinsic_Variant **variant = nullptr);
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
