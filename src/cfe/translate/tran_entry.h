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
