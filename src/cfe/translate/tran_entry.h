// A routine's entry: one ST per formal parameter, bound to where the caller
// leaves the argument, and the statements that move arguments into the
// variables the body uses.
#pragma once

struct ND;
struct il_scope;
struct ST;

// The entry node (TO_FUNCTION or TO_VOID_FUNCTION) of the routine whose ST is
// given; *entry_code receives the entry statements, or null when none.
ND* tran_routine_entry(ST* routine, il_scope* body, ND** entry_code);

struct il_expr_node;
// The GNU variable-argument built-ins (va_start, va_arg, va_end, va_copy)
// of the routine whose entry was made last, as address arithmetic on the
// argument area.
ND* tran_va_builtin(il_expr_node* e, bool want_value);
