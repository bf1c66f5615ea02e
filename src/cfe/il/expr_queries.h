// Questions about expression trees (is it constant, does it contain an
// error, may it throw, does it depend on template parameters, which object
// does it designate), mostly answered by one traversal with a set of hooks;
// the small queries over dynamic initializations; and the rewriting of a
// statement in place.
#pragma once

#include <cstdint>

struct il_expr_node;
struct il_routine;

// Marks, for a glvalue, the variables and routines on its designated-object
// path as address-taken.
void mark_lvalue_operands_address_taken(il_expr_node* expr);
// Marks a routine referenced (and the class of a member routine).
void mark_routine_referenced(il_routine* routine, bool already, bool instantiate);
