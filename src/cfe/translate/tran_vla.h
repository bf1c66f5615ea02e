// Variable-length arrays in the routine being translated: the saved
// element counts of their variable dimensions, the pointer that holds each
// array's storage, and the trees of their declarations, releases and
// run-time sizes. The storage is taken from the stack as alloca takes it
// (the stack pointer saved first) and given back by restoring the stack
// pointer.
#pragma once

struct ND;
struct il_expr_node;
struct il_scope;
struct il_statement;
struct il_type;
struct il_variable;

// Forgets the counts and arrays of the previous routine.
void reset_vla_translation();

// A dimension's count, saved when its declaration is reached.
ND* tran_set_vla_size(il_statement* s);
// The storage of a variable-length array object.
ND* tran_vla_decl(il_statement* s);
// The release of an array where the front end ends its lifetime.
ND* tran_vla_dealloc(il_expr_node* e, bool want_value);
// sizeof of a type or expression with a variable-length array type.
ND* tran_runtime_sizeof(il_expr_node* e);
// The counts of the variable dimensions in the parameters' types, saved at
// the routine's entry.
ND* vla_parameter_sizes(il_scope* body);

// A parameter named in the bound of a parameter's type (by its number in
// the routine's parameter list).
ND* tran_param_ref(il_expr_node* e);

// The array object a variable-length array variable names (through the
// pointer that holds its storage); null for any other variable.
ND* vla_variable_ref(il_variable* v);
bool is_vla_object(const il_variable* v);
// The element count of one variable dimension as an I4 tree: its saved
// count, or the bound evaluated here for a type written in an expression.
ND* vla_bound_tree(il_type* array_type);
