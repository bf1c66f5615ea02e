// Routines with the GNU ifunc attribute, without loader support: a pointer
// variable "__IFV__" + the routine's name holds the routine's own address
// at first; the routine gets a body that asks the resolver once, keeps its
// answer in the variable and forwards the call; every reference to the
// routine goes through the variable.
#pragma once

struct il_expr_node;
struct il_routine;
struct il_scope;

// A reference to an ifunc routine: the variable's value, as the function.
il_expr_node* lower_ifunc_reference(il_routine* routine);
// The bodies of the file's ifunc routines (after the unit's code is
// lowered).
void make_ifunc_stubs(il_scope* file);
void reset_indirect_routines();
// A C unit (which has no other lowering): the references to its ifunc
// routines go through their variables, and the routines get their bodies.
void lower_ifunc_routines_of_c_unit(il_scope* file);
