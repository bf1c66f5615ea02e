// The small scalar rewrites of a routine's tree before the IR builder:
// constant propagation, forward substitution of constants, the
// address-taken recomputation, the split of self-referencing assignments
// and the removal of single-use copies.  Each runs at its own point of
// the pre-IRB driver; they share the variable set of a value and the test
// whether a statement may change it.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

struct ND;
struct ST;

// What a value reads: its variables and the kinds of storage behind them.
enum : uint32_t {
  VV_DEREF = 1,         // reads through a pointer
  VV_GLOBAL = 2,        // reads an external or global variable
  VV_STATIC = 4,        // reads a static
  VV_UNSAFE = 8,        // has side effects or reads a volatile (analysis stopped)
  VV_ADDR_TAKEN = 16,   // reads a variable whose address is taken
  VV_READ_MODE = 0x40,  // Statement_Interferes: only reads count
};

struct Var_Set {
  std::vector<ST *> vars;
  uint32_t flags = 0;
  bool has(const ST *st) const;
};

// Array elements, members, substrings and byte fields: kid 0 is the object.
bool Is_Access_Path(int opcode);
// The blocks (and commas) of at least min_kids kids, each after the ones
// inside it.
std::vector<ND *> Sequences_Inside_Out(ND *root, bool commas_too, uint32_t min_kids);

Var_Set Value_Variables(const ND *value);
bool Statement_Interferes(const Var_Set &set, uint32_t flags, const ND *statement);
bool Variable_Unchanged_By(ST *var, const ND *statement);

// The variables whose address the tree takes or hands to an asm statement,
// whatever their address-taken marks say (the marks are completed only
// after these rewrites).
std::unordered_set<const ST *> Addressed_Variables(const ND *root);

// A routine whose flow may come back through a call (setjmp and kin):
// nothing is propagated in it.
bool Tree_Calls_Returns_Twice(const ND *root);

// Each read of a variable `value_of` answers a constant for becomes a copy
// of it, the nodes above refolded; answers whether any was replaced.
bool Substitute_Reads(ND *root, const std::function<const ND *(const ST *)> &value_of);

void Propagate_Scalar_Constants(ND *root);
// The base-and-offset analysis of pointers and scalars (-Xpva).
void Crc_Analysis(ND *root);
void Forward_Substitute_Constants(ND *root);
void Recompute_Address_Taken(ND *root);
void Recompute_Address_Taken_Clearing(ND *root);
// Answers non-zero when a variable whose address was taken became a
// candidate again; `changed` (when given) is set when the uses were scanned.
int Convert_Structs_To_Radicals(ND *root, bool *changed, bool after_inlining);
void Split_Self_Assignments(ND *root);
int Remove_Single_Use_Copies(ND *root);
void recover_cfops(ND *root);
