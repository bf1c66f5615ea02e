// Pending pragmas: the pragmas that wait for the next declaration or
// statement, bound to what follows them or reported when nothing can take
// them. The records and their tokens are the preprocessor's; this module
// holds them per scope and decides where each one binds.
#pragma once

#include <cstdint>

struct pending_pragma;
struct fe_symbol;
struct il_statement;

// At the start of a declaration or statement: moves the waiting records
// that bind to what follows onto the current scope's pending list (after
// the list's old records when keep is set); answers whether that list is
// non-empty.
bool collect_pending_pragmas(bool keep);
// Handles every record still waiting: reports those that bind to a
// declaration or statement, runs those that act when met.
void check_misplaced_pragma();
// Binds the current scope's pending list to a declared symbol or a
// statement.
void apply_pending_pragmas(il_statement* statement, fe_symbol* symbol);
void reject_pending_pragmas();
void discard_pending_pragmas();
pending_pragma* take_pending_pragmas();
// Puts a list taken by take_pending_pragmas back on the current scope.
void give_back_pending_pragmas(pending_pragma* list);
// The records of a kind from the scope lists (removed from them).
pending_pragma* find_pending_pragmas_of_kind(int kind, fe_symbol* symbol, bool current_scope_only);
// "this kind of pragma may not be used here" (the handler of "define_type_info").
void reject_pragma_here(pending_pragma* pragma);
// The IL entry kind behind a declared symbol (0 for none).
int symbol_il_entry_kind(fe_symbol* symbol);

void init_pending_pragmas_module();
void init_pending_pragmas_for_tu();
