// End-of-scope processing. When a scope is popped, and once more for file
// and namespace scopes at the end of the unit, its symbols are examined
// (unused and never-defined entities are reported) and unbound from their
// identifiers so that outer declarations are visible again; names that
// qualified lookup can still reach stay on the second chain. Routine
// definitions whose IL is completed later are queued by their regions.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"
#include "cfe/il/il_code.h"

struct fe_symbol;
struct il_routine;
struct name_list_header;

// Pop options read here: the statement list of a block is kept (0 is a
// function body or a kept list; 0x8000: an inner block's list was dropped).
constexpr uint32_t pso_drop_statement_list = 0x8000;

void end_scope_checks(name_list_header* header, il_scope* scope, scope_kind kind, bool end_of_unit,
                      uint32_t options, il_routine* routine);
// end_scope_checks in the end-of-unit pass for every nested namespace of
// the scope not completed yet, nested ones first.
void end_nested_scope_checks(il_scope* scope);
void check_symbol_at_scope_end(fe_symbol* s, scope_kind kind, il_routine* routine);
void check_class_members_at_scope_end(fe_symbol* class_symbol, scope_kind kind);

// C99 inline semantics: what an inline routine with external linkage may
// not do (define a modifiable static, name an identifier with internal
// linkage) is reported at the end of the file scope, when its definition
// is still an inline definition only. Recorded only for such a routine.
void record_deferred_inline_check(il_routine* inline_routine, source_position position,
                                  bool variable_definition);
void report_deferred_inline_checks();

// Routine definitions completed later: the routine's region is queued.
bool queue_pending_function_scope(il_routine* routine, bool flag);
// 1 completed, 2 skipped, 0 nothing to do.
int complete_pending_function_scope(int region, bool keep);
void complete_pending_scopes();
bool pending_function_scopes_exist();
bool routine_definition_available(il_routine* routine);
// Routines completed since the unit started, for the hand-over.
struct completed_routine_node {
  completed_routine_node* next;
  il_routine* routine;
};
extern completed_routine_node* completed_routines;

// Per-unit reset.
void reset_scope_end();
