/*
 * Keeps the stack of expression contexts and answers questions about the innermost one.
 * push_expr_context clears a record supplied by the caller, inherits settings from the enclosing
 * context, applies those of its own kind and starts an empty queue of pending uses.
 * pop_expr_context commits that queue, brings back the outer one and passes failures outward. The
 * expr_* diagnostic wrappers ask the current context first; when it suppresses diagnostics they
 * issue nothing, and errors set its failed flag. Pushes and pops must nest strictly, as both work
 * on curr_expr_context.
 */
#include "cfe/operand/expr_context.h"

#include <cstring>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_code.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/scope_stack.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/pending_uses.h"

expr_context* curr_expr_context = nullptr;

// Released notes wait here for note_deferred_destructor to use again before it allocates more.
static deferred_destructor_note* deferred_destructor_free_list = nullptr;

// The record must stay alive until the matching pop, since the stack links to it directly. Both
// bool parameters are ignored.
void push_expr_context(expr_context* ctx, expr_context_kind kind, bool, bool) {
  expr_context* outer = curr_expr_context;
  std::memset(ctx, 0, sizeof *ctx);
  ctx->previous = outer;
  ctx->kind = kind;
  // The outer queue is parked in the record so that the pop commits only the uses queued by this
  // expression.
  ctx->saved_pending_uses = pending_use_queue;
  set_pending_use_queue(nullptr);
  ctx->track_constness = 1;
  ctx->potentially_evaluated = 1;
  // Source-operand records serve the re-analysis of template expressions,
  // which is not built: none are asked for.
  ctx->record_source_operands = 0;
  ctx->scope_number = scope_stack_depth >= 0 ? scope_stack[scope_stack_depth].number : -1;
  ctx->position_1 = ctx->position_2 = ctx->position_3 = null_source_position;
  // Inheritance comes before the settings by kind, so the kind wins. A constant expression inside
  // an unevaluated operand first inherits track_constness 0, then sets it back to 1; an
  // eck_evaluated context pushed there keeps the 0.
  if (outer) inherit_expr_context_settings(ctx, 0, outer, true);
  curr_expr_context = ctx;
  if (kind <= eck_constant_expression) {
    // With C++11 constexpr, kinds 1 and 3 are not strict, while #if expressions and template
    // arguments still are. Without it, all four constant kinds are strict.
    ctx->strict_constant =
        !(op_cpp11_constexpr() && (kind == eck_integral_constant || kind == eck_constant_expression));
    ctx->fold = 1;
    ctx->track_constness = 1;
    ctx->potentially_evaluated = 1;
  } else if (kind == eck_unevaluated) {
    ctx->track_constness = 0;
    ctx->potentially_evaluated = 0;
    ctx->unevaluated = 1;
  }
  // The C++ object lifetime of a full expression's temporaries belongs to
  // the class temporaries, which come with the C++ operand Parts.
}

void inherit_expr_context_settings(expr_context* to, int, const expr_context* from, bool full) {
  to->use_flag_extra = from->use_flag_extra;
  to->inherited_flag_19 = from->inherited_flag_19;
  to->inherited_word = from->inherited_word;
  to->local_entity_tail = from->local_entity_tail;
  if (!full) return;
  to->track_constness = from->track_constness;
  to->potentially_evaluated = from->potentially_evaluated;
  to->type_of_operand = from->type_of_operand;
  to->conditionally_evaluated = from->conditionally_evaluated;
  // These flags are merged rather than assigned, so a context that already suppresses diagnostics
  // keeps doing so whatever the enclosing one says.
  to->tentative |= from->tentative;
  to->suppress_diagnostics |= from->suppress_diagnostics;
  to->record_source_operands |= from->record_source_operands;
  to->inherited_flag_30 |= from->inherited_flag_30;
}

void push_expr_context_with_link(expr_context* ctx, expr_context_kind kind,
                                 uint8_t* failure_link) {
  push_expr_context(ctx, kind, false, false);
  // Set after the push, which clears the whole record.
  ctx->failure_link = failure_link;
}

void restore_unevaluated_entry_list(expr_context* ctx) {
  // The scope stack keeps no entry list of its own to cut back: entries
  // declared inside an unevaluated operand stay (as C wants for a tag
  // declared inside sizeof).
  ctx->keep_unevaluated_entries = 0;
}

void pop_expr_context() {
  expr_context* ctx = curr_expr_context;
  if (!ctx) return;
  // The commit has to come before the outer queue is put back, or it would act on the outer
  // expression's uses instead.
  commit_queue();
  set_pending_use_queue(ctx->saved_pending_uses);
  if (ctx->kind == eck_unevaluated && !ctx->potentially_evaluated &&
      !ctx->keep_unevaluated_entries)
    restore_unevaluated_entry_list(ctx);
  // The link is written only on failure, so the caller must clear its byte beforehand.
  if (ctx->failure_link && ctx->failed) *ctx->failure_link = 1;
  expr_context* outer = ctx->previous;
  if (outer) {
    // Entries may have been appended inside. Without the new tail, the outer context's next append
    // would overwrite the link to them and lose them.
    outer->local_entity_tail = ctx->local_entity_tail;
    // A failure moves outward only into a tentative context, and from there by the same rule on
    // the next pop.
    if (ctx->failed && outer->tentative) outer->failed = 1;
  }
  curr_expr_context = outer;
}

// Saves the context and queue by value and leaves both empty, so that predicates answer as they do
// outside any expression. The result must go to resume_expr_contexts.
suspended_expr_contexts suspend_expr_contexts() {
  suspended_expr_contexts s{curr_expr_context, pending_use_queue};
  curr_expr_context = nullptr;
  set_pending_use_queue(nullptr);
  return s;
}

void resume_expr_contexts(suspended_expr_contexts s) {
  // What the definition left queued is committed at its own level.
  commit_queue();
  curr_expr_context = s.context;
  set_pending_use_queue(s.uses);
}

// Changes the kind and strictness of the current context in place, without a push; fold, constness
// tracking and the queue stay as they are. A context must exist, and the same one must be current
// again at the leave call.
void enter_evaluated_subcontext(expr_context_kind* saved_kind, uint8_t* saved_strict) {
  expr_context* ctx = curr_expr_context;
  *saved_kind = ctx->kind;
  *saved_strict = ctx->strict_constant;
  ctx->kind = eck_evaluated;
  ctx->strict_constant = 0;
}

void leave_evaluated_subcontext(expr_context_kind saved_kind, uint8_t saved_strict) {
  curr_expr_context->kind = saved_kind;
  curr_expr_context->strict_constant = saved_strict;
}

// A local-entity list entry: {next, kind 6, entity}.
struct local_entity_entry {
  local_entity_entry* next;
  uintptr_t kind;
  void* entity;
};

void note_local_entity(void* entity) {
  expr_context* ctx = curr_expr_context;
  // Entities are recorded only if some enclosing context supplied a list tail that was inherited
  // down to this one.
  if (!ctx || !ctx->local_entity_tail) return;
  int saved = current_region;
  // The entry is allocated with the file scope region current, then the caller's region is
  // restored so its later allocations are unaffected.
  current_region = file_scope_region;
  auto* e = static_cast<local_entity_entry*>(alloc_in_region(sizeof(local_entity_entry),
                                                             file_scope_region));
  current_region = saved;
  e->next = nullptr;
  e->kind = 6;
  e->entity = entity;
  *ctx->local_entity_tail = e;
  // The tail is the address of the last next field, so an append needs no walk and no special case
  // for an empty list.
  ctx->local_entity_tail = reinterpret_cast<void**>(&e->next);
}

bool context_has_local_entity_list() {
  return curr_expr_context && curr_expr_context->local_entity_tail;
}

// Requires a current context. Notes are pushed at the front, so the list runs from the latest
// temporary to the earliest.
void note_deferred_destructor(void* temporary, const source_position* pos) {
  deferred_destructor_note* note = deferred_destructor_free_list;
  if (note)
    deferred_destructor_free_list = note->next;
  else
    note = static_cast<deferred_destructor_note*>(alloc_in_region(sizeof *note, 0));
  note->temporary = temporary;
  note->position = pos ? *pos : null_source_position;
  note->next = curr_expr_context->deferred_destructors;
  curr_expr_context->deferred_destructors = note;
}

// Only the head is forgotten. Call it when the memory behind the notes is given up, so that a
// stale note is not handed out again.
void reset_deferred_destructor_free_list() { deferred_destructor_free_list = nullptr; }

void free_deferred_destructor_note(deferred_destructor_note* note) {
  note->next = deferred_destructor_free_list;
  deferred_destructor_free_list = note;
}

// --- Predicates --------------------------------------------------------------------------

bool in_constant_expression_context() {
  return curr_expr_context && curr_expr_context->kind <= eck_constant_expression;
}
// The test is on the kind alone, so an eck_unevaluated context answers true here too;
// context_potentially_evaluated tells the two apart.
bool in_evaluated_context() { return !curr_expr_context || curr_expr_context->kind > eck_constant_expression; }
bool must_be_constant() {
  return in_constant_expression_context() && curr_expr_context->track_constness;
}
bool strict_constant_context() { return curr_expr_context && curr_expr_context->strict_constant; }
bool fold_context() { return curr_expr_context && curr_expr_context->fold; }
bool context_tracks_constness() { return curr_expr_context && curr_expr_context->track_constness; }
bool context_potentially_evaluated() {
  return !curr_expr_context || curr_expr_context->potentially_evaluated;
}
bool context_suppresses_diagnostics() {
  return curr_expr_context && curr_expr_context->suppress_diagnostics;
}

bool expression_form_needed() {
  if (!curr_expr_context) return true;
  if (curr_expr_context->kind == eck_pp_expression) return false;
  // A template argument needs its expression only inside a template, where template_scope_depth is
  // 0 or more.
  if (curr_expr_context->kind == eck_template_argument && template_scope_depth < 0) return false;
  return true;
}

bool access_checks_enabled() {
  if (!curr_expr_context || !curr_expr_context->tentative) return true;
  // In a tentative context an access error can reject a candidate only under the C++11 SFINAE
  // rules, and a switch can turn that off.
  return op_cpp11_sfinae() && !fe_switch(opt_cpp11_sfinae_ignore_access);
}

// Differs from access_checks_enabled only in GNU C++, where checks stay on in a tentative context
// even if that function says no.
bool access_checks_enabled_gnu() {
  if (access_checks_enabled()) return true;
  return op_gnu_cpp() && curr_expr_context && curr_expr_context->tentative;
}

// --- Diagnostics -------------------------------------------------------------------------

void mark_expr_context_failed() { curr_expr_context->failed = 1; }

// The message number matters as well as the severity: a suppressed warning marks the context
// failed if diag_severity_is_error counts that message as an error.
bool expr_diag_permitted(int severity, int message) {
  if (!context_suppresses_diagnostics()) return true;
  if (diag_severity_is_error(message, severity)) mark_expr_context_failed();
  return false;
}

// Asking has a side effect: under suppression the context is marked failed. Call it only when an
// error is really about to be given.
bool expr_error_permitted() {
  if (!context_suppresses_diagnostics()) return true;
  mark_expr_context_failed();
  return false;
}

bool expr_errors_permitted() { return expr_error_permitted(); }

void expr_error_at(int message, const source_position* pos) {
  if (expr_error_permitted()) error_at(message, pos);
}

void expr_warning_at(int message, const source_position* pos) {
  if (expr_diag_permitted(ds_warning, message)) warning_at(message, pos);
}

void expr_remark_at(int message, const source_position* pos) {
  if (expr_diag_permitted(ds_remark, message)) remark_at(message, pos);
}

void expr_error_str_at(int message, const source_position* pos, const char* text) {
  if (expr_error_permitted()) error_at_str(message, pos, text);
}

void expr_diag_at(int message, int severity, const source_position* pos) {
  if (expr_diag_permitted(severity, message)) diag_at(severity, message, pos);
}

void expr_diag_at_type(int message, int severity, const source_position* pos, const il_type* t1) {
  if (expr_diag_permitted(severity, message)) diag_at_type(severity, message, pos, t1);
}

void expr_diag_at_type_type(int message, int severity, const source_position* pos,
                            const il_type* t1, const il_type* t2) {
  if (expr_diag_permitted(severity, message)) diag_at_type_type(severity, message, pos, t1, t2);
}

void expr_error_at_entity(int message, const source_position* pos, const fe_symbol* s) {
  if (expr_error_permitted()) error_at_entity(message, pos, s);
}

void expr_warning_too_few_arguments(const char* routine_name, const source_position* pos) {
  if (expr_diag_permitted(ds_warning, 1624)) warning_too_few_arguments(routine_name, pos);
}

// Tokens are skipped even when the error itself was held back, so the parser recovers at the same
// place either way.
void expr_error_here_and_skip(int message) {
  expr_error_at(message, &error_position);
  skip_to_stop_token();
}
