// Inline expansion of builtin calls: before a call becomes a TO_CALL, a
// fixed set of library and builtin routines is replaced by the tree of the
// operation itself (string copies of literals, block clears, fills and
// copies, touches and prefetches, loads and stores at base plus offset,
// time-base reads, variable-length array storage, square roots). Declining
// is always allowed: the call is then an ordinary call.
#pragma once

struct ND;
struct il_expr_node;

ND* expand_builtin_call(il_expr_node* call, bool want_value);

// Per routine: the variable-length array allocations seen so far.
void reset_vla_allocations();
