// Expression contexts: a stack of records, one per expression being
// analysed, owned by the callers' frames. A context says what kind of
// expression this is (an #if expression, a constant expression, an ordinary
// or an unevaluated one), carries the settings inner expressions inherit,
// and in a tentative context holds errors back: the diagnostic wrappers here
// record a failure instead of issuing it.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"
#include "cfe/expr/expr_parser_state.h"

struct fe_symbol;
struct il_object_lifetime;
struct il_routine;
struct il_type;
struct pending_use;
struct deferred_destructor_note;

enum expr_context_kind : uint8_t {
  eck_pp_expression = 0,
  eck_integral_constant = 1,
  eck_template_argument = 2,
  eck_constant_expression = 3,
  eck_evaluated = 4,
  eck_unevaluated = 5,
};

struct expr_context {
  expr_context* previous;
  expr_context_kind kind;
  pending_use* saved_pending_uses;
  uint8_t track_constness;
  uint8_t potentially_evaluated;
  uint8_t unevaluated;
  uint8_t nonstatic_member_without_object;  // parser; position_1
  uint8_t parser_byte_1;
  uint8_t type_of_operand;                  // decltype / typeof operand
  uint8_t use_flag_extra;                   // new pending uses carry 0x4000
  uint8_t inherited_flag_19;
  uint8_t parser_byte_2;
  uint8_t parser_byte_3;
  uint8_t defer_temp_destructors;
  uint8_t fold;
  uint8_t conditionally_evaluated;
  uint8_t keep_unevaluated_entries;
  uint8_t tentative;
  uint8_t suppress_diagnostics;
  uint8_t failed;
  uint8_t record_source_operands;
  uint8_t inherited_flag_30;
  uint8_t compound_literal_byte;
  uint8_t nonconstant_seen;
  uint8_t strict_constant;
  uint8_t parser_byte_4;
  uint8_t attribute_argument;  // read by constexpr_evaluation_wanted
  uint8_t parser_byte_5;
  uint8_t operator_applied;  // a template argument's: a binary or postfix operator read at its level
  deferred_destructor_note* deferred_destructors;
  uint32_t construct_count;
  il_object_lifetime* lifetime;
  int32_t scope_number;
  void* outer_lifetime_data;
  void* saved_entry_tail;
  source_position position_1, position_2, position_3;
  uint32_t inherited_word;
  void** local_entity_tail;
  void* source_operand;
  uint32_t parser_word;
  uint8_t* failure_link;
  // The expression parser's own state of this context.
  expr_parser_state parser;
};

struct deferred_destructor_note {
  deferred_destructor_note* next;
  void* temporary;
  source_position position;
};

// The innermost context, or none.
extern expr_context* curr_expr_context;

// --- The stack ------------------------------------------------------------------------
void push_expr_context(expr_context* ctx, expr_context_kind kind, bool keep_lifetime = false,
                       bool no_lifetime = false);
void push_expr_context_with_link(expr_context* ctx, expr_context_kind kind, uint8_t* failure_link);
void pop_expr_context();
// The settings a new context takes from an enclosing one: always the
// use-flag and local-entity settings, with full the constness, evaluation
// and error-suppression settings too.
void inherit_expr_context_settings(expr_context* to, int unused, const expr_context* from,
                                   bool full);
void enter_evaluated_subcontext(expr_context_kind* saved_kind, uint8_t* saved_strict);
void leave_evaluated_subcontext(expr_context_kind saved_kind, uint8_t saved_strict);
void note_local_entity(void* entity);
bool context_has_local_entity_list();
void note_deferred_destructor(void* temporary, const source_position* pos);
void free_deferred_destructor_note(deferred_destructor_note* note);
void reset_deferred_destructor_free_list();
void restore_unevaluated_entry_list(expr_context* ctx);
// A definition read while an expression is being analysed (a body made for
// a constant evaluation) starts outside every expression: it must not take
// the asking expression's constant-expression rules or its queue of uses.
struct suspended_expr_contexts {
  expr_context* context;
  pending_use* uses;
};
suspended_expr_contexts suspend_expr_contexts();
void resume_expr_contexts(suspended_expr_contexts s);

// --- Predicates on the current context ----------------------------------------------------
bool in_constant_expression_context();  // kinds 0 to 3
bool in_evaluated_context();            // kinds 4 and 5, or no context
bool must_be_constant();                // constant kind and tracking constness
bool strict_constant_context();
bool fold_context();
bool context_tracks_constness();
bool context_potentially_evaluated();
bool context_suppresses_diagnostics();
// A constant folded here keeps the expression it stands for.
bool expression_form_needed();
bool access_checks_enabled();
bool access_checks_enabled_gnu();

// --- Diagnostics that obey error suppression ----------------------------------------------
bool expr_diag_permitted(int severity, int message);
bool expr_error_permitted();
bool expr_errors_permitted();
void mark_expr_context_failed();
void expr_error_at(int message, const source_position* pos);
void expr_warning_at(int message, const source_position* pos);
void expr_remark_at(int message, const source_position* pos);
void expr_error_str_at(int message, const source_position* pos, const char* text);
void expr_diag_at(int message, int severity, const source_position* pos);
void expr_diag_at_type(int message, int severity, const source_position* pos, const il_type* t1);
void expr_diag_at_type_type(int message, int severity, const source_position* pos,
                            const il_type* t1, const il_type* t2);
void expr_error_at_entity(int message, const source_position* pos, const fe_symbol* s);
void expr_warning_too_few_arguments(const char* routine_name, const source_position* pos);
void expr_error_here_and_skip(int message);
