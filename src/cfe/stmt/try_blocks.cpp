// C++ try blocks: "try" compound-statement handler-seq. The statement is a
// stmk_try_block with its supplement (body, handlers); each handler has
// the block its parameter is declared in, with the handler's compound
// statement inside it.
#include "cfe/class/decl_records.h"
#include "cfe/class/special_members.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/default_init.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/decl/decl_specifiers.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/declarators.h"
#include "cfe/decl/object_decls.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/stmt/statement_state.h"
#include "cfe/stmt/statements.h"
#include "cfe/types/types.h"

namespace {

// The exception declaration of a handler after "catch (": the declared
// variable (an unnamed one for an abstract declarator), or null for
// "...", or when the declaration is in error.
il_variable* scan_handler_parameter() {
  if (current_token.kind == tok_ellipsis) {
    next_token();
    return nullptr;
  }
  decl_parse_state s;
  start_decl_parse_state(&s);
  s.start_position = current_token.position;
  std::uint32_t options = dso_type;
  if (cpp11_attributes_enabled) options |= dso_std_attributes;
  if (gnu_mode()) options |= dso_gnu_attributes;
  scan_decl_specifiers(options, &s, nullptr);
  if (s.specifier_flags & dsf_definition) error_at(256, &s.specifier_position);
  reset_declarator_state(&s);
  name_locator name = empty_name_locator;
  declarator_positions positions{};
  decl_info info;
  init_decl_info(&info);
  scan_declarator(dco_name_allowed | dco_name_optional, &s, nullptr, &name, &info, &positions);
  release_decl_list(info.params);
  il_type* type = s.declared_type ? s.declared_type : get_error_type();
  if (is_error_type(type)) return nullptr;
  // Nothing initializes a handler's parameter that "auto" could be deduced from.
  if (s.type_flags & dtf_placeholder_declared) {
    error_at(placeholder_not_allowed_message(&s), &s.auto_position);
    return nullptr;
  }
  if (is_incomplete_type(type) && !is_void_type(skip_typerefs(type))) {
    error_at(70, &s.start_position);
    return nullptr;
  }
  // The exception is caught as the handler's type: "T&&" cannot bind to
  // it, and a pointer or reference must name a complete object to match.
  il_type* target = nullptr;
  if (is_pointer_or_reference_type(type)) target = skip_typerefs(type)->pointer.pointee;
  if (is_rvalue_reference_type(type) && !is_template_param_type(skip_typerefs(target))) {
    error_at(1946, &s.start_position);
    return nullptr;
  }
  if (target) {
    if (!is_void_type(skip_typerefs(target)) && is_incomplete_type_for_use(target)) {
      error_at(835, &s.start_position);
      return nullptr;
    }
  }
  if (!name.identifier) return make_local_variable(type);
  // An automatic variable initialized from the caught exception: no
  // default initialization.
  s.sclass = sc_auto;
  fe_symbol* symbol = declare_variable(&name, &s, dvf_always | dvf_defines | dvf_initialized);
  run_deferred_decl_actions(false, &s);
  if (!symbol || symbol->kind != sk_variable) return nullptr;
  symbol->flags5 |= sf5_handler_param;
  symbol->flags1 |= sf1_referenced;
  return static_cast<il_variable*>(symbol->data);
}

// A class object caught by value is copied from the exception object by
// the class's copy constructor (its argument is given when the handler is
// lowered) and destroyed when the handler ends.
il_dynamic_init* handler_copy(il_variable* v, const source_position* pos) {
  il_type* cls = v ? skip_typerefs(v->type) : nullptr;
  if (!cls || !is_class_type(cls)) return nullptr;
  // The exception object is copied as an lvalue with the handler type's
  // qualifiers (as g++ does): a copy constructor taking "Z&" copies it into
  // a "Z" parameter.
  special_selection sel = probe_copy_constructor(cls, get_type_qualifiers(v->type, 0) & (tq_const | tq_volatile), false);
  if (sel.kind != ssk_ok) {
    error_at_type_type(417, pos, cls, cls);
    return nullptr;
  }
  il_dynamic_init* d = make_dynamic_init(sel.chosen ? dik_constructor : dik_bitwise_copy);
  d->variable = v;
  if (sel.chosen) {
    if (!note_constructor_use(sel.chosen, pos)) return nullptr;
    d->value = symbol_routine(sel.chosen);
  }
  note_object_destructor(v, d);
  return d;
}

// One handler: "catch (" declaration ")" compound-statement.
void scan_handler(il_handler* h, bool of_function, bool* after_catch_all) {
  source_position catch_position = current_token.position;
  next_token();  // catch
  il_statement* outer = open_block_statement(true, false);
  require_token(tok_lparen, 126);
  raise_stop_token(tok_rparen);
  source_position at = current_token.position;
  // "catch (...)" takes every exception: a handler after it is never reached.
  if (*after_catch_all) error_at(534, &catch_position);
  if (current_token.kind == tok_ellipsis) *after_catch_all = true;
  h->caught_object = scan_handler_parameter();
  if (h->caught_object && h->caught_object->header.name) h->dynamic_init = handler_copy(h->caught_object, &at);
  lower_stop_token(tok_rparen);
  require_token(tok_rparen, 18);
  function_try_handler_next = of_function;
  mark_next_jump_block(jr_handler);
  scan_compound_statement(false, false, true, false);
  close_block_statement(outer);
}

}  // namespace

namespace {

// The handlers after a try statement's body (`of_function`: a function try
// block's); with `rethrow_at_end` each handler whose end is reachable ends
// with a rethrow.
void scan_handler_sequence(il_try_supplement* t, bool of_function, bool rethrow_at_end) {
  if (current_token.kind != tok_catch) error_at(532, &current_token.position);
  il_handler** tail = &t->handlers;
  bool after_catch_all = false;
  while (current_token.kind == tok_catch) {
    statement_level* level = &top_level();
    merge_flow(&level->exit_flow, current_flow);
    current_flow = level->entry_flow;
    il_handler* h = make_handler();
    *tail = h;
    tail = &h->next;
    level->current_block = nullptr;
    level->last_statement = nullptr;
    level->target = &h->body;
    scan_handler(h, of_function, &after_catch_all);
    if (rethrow_at_end && current_flow.reachable && h->body && h->body->kind == stmk_block) {
      il_expr_node* rethrow = make_expr_node(enk_throw);
      rethrow->type = get_void_type();
      rethrow->throw_supp = nullptr;
      rethrow->expr_flags |= ef_value_unused;
      il_statement* s = make_statement(stmk_expr);
      s->expression = rethrow;
      il_statement** end = &h->body->block_part.first;
      while (*end) end = &(*end)->next;
      *end = s;
      current_flow.reachable = false;
    }
  }
}

}  // namespace

void scan_try_statement() {
  source_position start = statement_start_position();
  warn_if_unreachable(&start);
  il_statement* s = make_statement_here(stmk_try_block, &start);
  apply_pending_pragmas(s, nullptr);
  push_statement_level(slk_try, s, 0);
  if (!fe_settings.sw[opt_exceptions]) error_at(542, &start);
  else if (in_statement_expression()) error_at(1243, &start);
  next_token();  // try
  il_try_supplement* t = s->try_supp;
  statement_level* level = &top_level();
  level->target = &t->body;
  mark_next_jump_block(jr_try);
  scan_compound_statement(false, false, false, false);
  scan_handler_sequence(t, false, false);
  pop_statement_level();
}

il_statement* scan_function_try_block(const source_position* try_position, bool mark_level, bool rethrow_at_end) {
  il_statement* block = open_function_body_block();
  il_statement* s = make_statement_here(stmk_try_block, try_position);
  push_statement_level(slk_try, s, 0);
  if (!fe_settings.sw[opt_exceptions]) error_at(542, try_position);
  il_try_supplement* t = s->try_supp;
  t->byte |= try_function_body;
  top_level().target = &t->body;
  mark_next_jump_block(jr_try);
  scan_compound_statement(false, mark_level, false, false);
  scan_handler_sequence(t, true, rethrow_at_end);
  pop_statement_level();
  close_function_body_block(block);
  return block;
}

bool declared_inside_innermost_try(const il_variable* v) {
  for (int i = statement_level_top(); i >= 0; --i) {
    statement_level& level = level_at(i);
    il_statement* owner = level.owner;
    if (level.kind != slk_try || !owner || owner->kind != stmk_try_block || !owner->try_supp) continue;
    // A handler is not inside its try block.
    if (level.target != &owner->try_supp->body) continue;
    // Declared in a scope the try block opened.
    const fe_symbol* symbol = v->header.symbol;
    return symbol && scope_depth_of_symbol(symbol, nullptr) > level.scope_depth;
  }
  return true;
}

bool in_constructor_function_try_handler() {
  if (!current_body.routine || current_body.routine->special_kind != sfk_constructor) return false;
  for (int i = 0; i <= statement_level_top(); ++i) {
    statement_level& level = level_at(i);
    il_statement* owner = level.owner;
    if (level.kind != slk_try || !owner || owner->kind != stmk_try_block || !owner->try_supp) continue;
    if ((owner->try_supp->byte & try_function_body) && level.target != &owner->try_supp->body) return true;
  }
  return false;
}
