// The small scalar rewrites of a routine's tree before the IR builder:
// constant propagation, forward substitution of constants, the
// address-taken recomputation, the split of self-referencing assignments
// and the removal of single-use copies.  Each runs at its own point of
// the pre-IRB driver; they share the variable set of a value and the test
// whether a statement may change it.
#pragma once

#include <cstdint>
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

Var_Set Value_Variables(const ND *value);
bool Statement_Interferes(const Var_Set &set, uint32_t flags, const ND *statement);
bool Variable_Unchanged_By(ST *var, const ND *statement);

// A routine whose flow may come back through a call (setjmp and kin):
// nothing is propagated in it.
bool Tree_Calls_Returns_Twice(const ND *root);

void Propagate_Scalar_Constants(ND *root);
void Forward_Substitute_Constants(ND *root);
void Recompute_Address_Taken(ND *root);
void Recompute_Address_Taken_Clearing(ND *root);
void Split_Self_Assignments(ND *root);
int Remove_Single_Use_Copies(ND *root);
