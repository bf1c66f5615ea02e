// Inline expansion of builtin calls: before a call becomes a TO_CALL, a
// fixed set of library and builtin routines is replaced by the tree of the
// operation itself (string copies of literals, block clears, fills and
// copies, touches and prefetches, loads and stores at base plus offset,
// time-base reads, variable-length array storage, square roots). Declining
// is always allowed: the call is then an ordinary call.
#pragma once

#include <cstddef>

struct ND;
struct ST;
struct il_expr_node;
struct il_variable;

ND* expand_builtin_call(il_expr_node* call, bool want_value);

// Per routine: the variable-length array allocations seen so far.
void reset_vla_allocations();
// The stack pointer is saved, then destination = alloca(size); a second
// allocation of one variable in a routine is an error.
ND* vla_allocate(il_variable* v, ND* destination, ND* size, bool want_value);
// The stack pointer saved by the variable's allocation is restored.
ND* vla_deallocate(il_variable* v, bool want_value);
// How many arrays the routine has allocated so far.
size_t vla_allocation_count();
// The stack pointer copied to a new temporary (*saved), and set back from it.
ND* save_stack_pointer(ST** saved);
ND* restore_stack_pointer(ST* saved);
