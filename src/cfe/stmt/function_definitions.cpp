#include "cfe/stmt/function_definitions.h"
#include "cfe/class/access_control.h"
#include "cfe/stmt/return_deduction.h"

#include <cstring>
#include <unordered_map>

#include "cfe/class/decl_records.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/ctor_initializers.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/member_definitions.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_declarators.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/il/scope_lists.h"
#include "cfe/decl/type_names.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/lexer_setup.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/stmt/statement_state.h"
#include "cfe/types/const_eval.h"
#include "cfe/stmt/statements.h"
#include "cfe/template/class_templates.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

bool is_named(const fe_symbol* s) { return s && s->identifier && !is_shared_unnamed_identifier(s->identifier); }

param_record* find_old_style_parameter(decl_info* info, const identifier_entry* id) {
  for (param_record* r = info->params; r; r = r->next)
    if (r->symbol && r->symbol->identifier == id) return r;
  return nullptr;
}

// The old-style parameter declarations between ")" and "{"; every
// parameter gets a type (int when none was declared) and a parameter
// type record on the routine type.
void scan_old_style_parameters(decl_parse_state* state, decl_info* info) {
  push_scope_simple(sck_func_prototype, nullptr, nullptr, -1);
  int depth = scope_stack_depth;
  if (info->flags2 & dif2_asm_function) error_at(196, &current_token.position);
  while (current_token.kind == tok_identifier || token_starts_declaration(tsd_parameter)) {
    if (current_token.kind == tok_lbrace) break;
    parse_declaration(pd_old_style_parameter_decl, info, nullptr);
  }
  il_type* routine_type = skip_typerefs(state->declared_type);
  if (gnu_c_mode() && current_token.kind == tok_ellipsis) {
    next_token();
    if (routine_type && routine_type->kind == tk_routine)
      routine_type->routine.routine_supplement->routine_type_flags |= rtf_has_ellipsis;
  }
  uint32_t ordinal = 0;
  for (param_record* r = info->params; r; r = r->next) {
    if (!(r->flags & prf_declared)) {
      r->declared_type = get_integer_type(ik_int);
      if (c99_rules() && is_named(r->symbol))
        diag_at_entity(strict_or(ds_warning), 1065, &r->position, r->symbol);
    }
    if (routine_type && routine_type->kind == tk_routine) {
      il_param_type* p = make_param_type_at(r->declared_type, r->position);
      p->ordinal = ++ordinal;
      if (r->symbol && r->symbol->identifier) p->name = r->symbol->identifier->name;
      attach_attributes(p, r->attributes, atk_parameter);
      r->attributes = nullptr;
      append_param_type(routine_type, p);
    }
  }
  keep_prototype_scope_names(info, depth);
  if (scope_stack_depth == depth) pop_scope();
}

// In a strict C definition, "const void f()" and the like.
void check_definition_return_type(il_type* return_type, fe_symbol* symbol, const source_position* position) {
  if (!return_type || is_error_type(return_type)) return;
  if (is_void_type(return_type)) {
    if (c_mode() && strict_mode() && get_type_qualifiers(return_type, 0)) diag_at(strict_severity(), 818, position);
    return;
  }
  if (is_incomplete_type(return_type)) {
    if (symbol && symbol->identifier)
      error_at_entity_type(411, position, symbol, return_type);
    else
      error_at_type(864, position, return_type);
  }
}

// "this" of a non-static member function: a pointer to the class,
// qualified as the function is; not a name of the scope.
il_variable* make_this_parameter(il_type* routine_type, const source_position* position) {
  il_type* type = this_pointer_type(routine_type);
  if (!type) type = get_error_type();
  il_variable* v = make_variable_of_type(sc_auto, type, -1);
  v->header.flags2 |= ehf2_is_local;
  v->header.position = *position;
  v->variable_flags[3] |= vf3_made_by_compiler;
  v->header.name = const_cast<char*>("this");
  return v;
}

// A parameter becomes a variable of the function scope.
void enter_parameter_variable(param_record* record, il_param_type* parameter) {
  il_type* type = record->declared_type ? record->declared_type : parameter ? parameter->type : nullptr;
  if (!type) type = get_error_type();
  if (!is_error_type(type) && is_incomplete_type_for_use(type)) {
    error_at(70, &record->position);
    type = get_error_type();
  }
  storage_class sclass = record->sclass == sc_register ? sc_register : sc_auto;
  il_variable* v = make_variable_of_type(sclass, type, -1);
  v->header.flags2 |= ehf2_is_local;
  v->header.position = record->position;
  v->param_type = parameter;
  if (array_type_is_variable_length(type, nullptr)) v->variable_flags[7] |= vf7_vla;
  add_parameter_variable(v);
  fe_symbol* s = record->symbol;
  if (is_named(s) && !(record->flags & prf_error)) {
    fe_symbol* variable_symbol = declare_symbol(s->identifier, record->position, sk_variable, scope_stack_depth, false);
    variable_symbol->data = v;
    v->header.symbol = variable_symbol;
    set_il_entity_name_from_symbol(&v->header, variable_symbol);
  }
}

// An asm function's body is assembly text, kept verbatim (holes and all)
// in one statement of the function's block.
void scan_asm_function_body(il_scope* function_scope, decl_info* info) {
  if (info->flags2 & dif2_identifier_list) error_at(196, &current_token.position);
  source_position position = current_token.position;
  if (current_token.kind != tok_lbrace) {
    error_at(131, &current_token.position);
    return;
  }
  bool closed = false;
  char* text = read_asm_function_text(&closed);
  // The rest of the source would have become assembly text.
  if (!closed) error_at(67, &current_token.position);
  il_constant c;
  init_constant(&c, ck_string);
  set_string_constant(&c, text, std::strlen(text) + 1, 0);
  il_asm_entry* entry = make_asm_entry();
  entry->header.position = position;
  entry->text = make_il_copy_of_constant(&c);
  il_statement* body = make_statement(stmk_asm_func_body);
  body->position = position.seq;
  body->asm_entry = entry;
  il_statement* block = make_statement(stmk_block);
  block->position = position.seq;
  block->block_part.block->scope = function_scope;
  block->block_part.first = body;
  function_scope->body = block;
}

// The definitions' positions, by routine.
std::unordered_map<const il_routine*, source_position> definition_positions;

void process_function_definition(il_routine* routine, fe_symbol* symbol, decl_info* info, bool mark_level,
                                 const source_position* position) {
  if (position) definition_positions[routine] = *position;
  il_type* routine_type = skip_typerefs(routine->type);
  il_type* return_type = routine_type && routine_type->kind == tk_routine ? routine_type->routine.return_type
                                                                          : get_error_type();
  if (!holds_return_placeholder(return_type)) check_definition_return_type(return_type, symbol, position);
  bool prototyped = routine_type && routine_type->kind == tk_routine &&
                    (routine_type->routine.routine_supplement->routine_type_flags & rtf_prototyped) &&
                    !(info->flags2 & dif2_identifier_list);
  push_function_scope(routine);
  il_scope* function_scope = scope_stack[scope_stack_depth].scope;
  if (function_scope && routine_type && routine_type->kind == tk_routine &&
      routine_type->routine.routine_supplement->this_class)
    function_scope->this_parameter = make_this_parameter(routine_type, position);
  il_param_type* parameter =
      routine_type && routine_type->kind == tk_routine ? routine_type->routine.routine_supplement->first_param : nullptr;
  enter_prototype_scope_names(info);
  for (param_record* r = info->params; r; r = r->next) {
    if (prototyped && c_mode() && !is_named(r->symbol) && !(r->flags & prf_error))
      discretionary_error_at(&r->position, 142);
    enter_parameter_variable(r, parameter);
    if (parameter) parameter = parameter->next;
  }
  if ((routine->routine_flags[12] & rf12_asm_function) && function_scope) {
    scan_asm_function_body(function_scope, info);
    pop_scope();
    return;
  }
  // A local class's member bodies are parsed inside the enclosing body,
  // whose statement parser state waits meanwhile.
  routine_parse_state* enclosing = set_aside_routine_parse_state();
  routine_body saved = current_body;
  flow_state saved_flow = current_flow;
  const bool outer_fenv_access = fenv_access_turned_on;
  fenv_access_turned_on = stdc_fenv_access_state == stdc_on;
  const bool outer_fp_contract_off = fp_contract_turned_off;
  fp_contract_turned_off = stdc_fp_contract_state == stdc_off;
  current_body = routine_body{};
  current_body.routine = routine;
  current_body.symbol = symbol;
  current_body.return_type = begin_return_type_deduction(routine, return_type);
  current_body.is_main = (routine->routine_flags[12] & rf12_is_main) != 0;
  current_body.noreturn = routine_type && routine_type->kind == tk_routine &&
                          (routine_type->routine.routine_supplement->routine_type_flags_2 & rtf2_noreturn);
  if (cpp11_mode() && routine_is_constexpr(routine)) {
    current_body.constexpr_rules = cpp14_mode() ? cbr_cpp14 : cbr_cpp11;
    current_body.constexpr_constructor = routine->special_kind == sfk_constructor;
  }
  // A function try block: "try", a constructor's initializers, the body
  // and the handlers.
  const bool function_try = cpp_mode() && current_token.kind == tok_try;
  const source_position try_position = current_token.position;
  if (function_try) next_token();
  // What a constructor initializes before its body, what a destructor
  // destroys after it.
  if (cpp_mode() && function_scope && routine->special_kind == sfk_constructor)
    function_scope->constructor_inits = scan_ctor_initializers(routine, true);
  else if (cpp_mode() && function_scope && routine->special_kind == sfk_destructor)
    function_scope->constructor_inits = build_destructor_list(routine);
  if (current_token.kind != tok_lbrace) error_at(131, &current_token.position);
  push_stop_token_set();
  il_statement* body = nullptr;
  if (function_try) {
    const bool rethrow = routine->special_kind == sfk_constructor || routine->special_kind == sfk_destructor;
    body = scan_function_try_block(&try_position, mark_level, rethrow);
  } else {
    body = scan_compound_statement(true, mark_level, false, false);
    if (current_token.kind != tok_rbrace) error_at(67, &current_token.position);
  }
  if (function_scope) function_scope->body = body;
  pop_stop_token_set();
  finish_return_type_deduction(&current_token.position);
  if (fenv_access_turned_on) routine->fenv_access = true;
  fenv_access_turned_on = outer_fenv_access;
  if (fp_contract_turned_off) routine->fp_contract_off = true;
  fp_contract_turned_off = outer_fp_contract_off;
  current_body = saved;
  current_flow = saved_flow;
  pop_scope();
  restore_routine_parse_state(enclosing);
}

}  // namespace

const source_position* routine_definition_position(const il_routine* routine) {
  auto found = definition_positions.find(routine);
  return found == definition_positions.end() ? nullptr : &found->second;
}

void set_routine_definition_position(const il_routine* routine, const source_position& position) {
  definition_positions[routine] = position;
}

void scan_function_definition(decl_parse_state* state, decl_info* info, name_locator* name) {
  check_nesting_depth("function definition");
  source_position position = name->identifier ? name->position : state->start_position;
  if (state->declared_type && state->declared_type->kind == tk_typeref && is_routine_type(state->declared_type))
    error_at(94, &position);
  if (info->flags2 & dif2_identifier_list) {
    scan_old_style_parameters(state, info);
  } else {
    check_misplaced_pragma();
  }
  info->flags |= dif_defined_here;
  il_type* member_class = cpp_mode() ? class_of_qualified_name(name) : nullptr;
  fe_symbol* symbol = member_class ? declare_out_of_class_member_function(name, state, info, true)
                                   : declare_routine(name, state, info, 0);
  run_deferred_decl_actions(true, state);
  auto* routine = symbol && (symbol->kind == sk_routine || symbol->kind == sk_member_function)
                      ? static_cast<il_routine*>(symbol->data)
                      : nullptr;
  // The declaration's own checks, as the routine's friend classes allow
  // (a member's: with its class's access too).
  perform_access_checks_for_decl(member_class, routine);
  if (!routine) {
    routine = make_routine_with_type(-1, state->declared_type, sc_static);
  } else if (member_class && instance_member_specialized(routine)) {
    // The template's definition read for an instance whose member is an
    // explicit specialization: that definition stands, this body is none.
    while (current_token.kind != tok_end_of_source) next_token();
    return;
  } else if (member_class && defer_unused_instance_member(routine)) {
    // A class template instance's member made only when used: the rest of
    // the definition is its body.
    while (current_token.kind != tok_end_of_source) next_token();
    return;
  }
  routine->routine_flags[2] |= rf2_defined;
  bool ctor_initializer = current_token.kind == tok_colon && routine->special_kind == sfk_constructor;
  if (current_token.kind != tok_lbrace && !ctor_initializer && !(cpp_mode() && current_token.kind == tok_try)) {
    error_at(131, &current_token.position);
    skip_to_stop_token();
    if (current_token.kind != tok_lbrace) return;
  }
  // A member's body sees the names of its class.
  bool reopened = member_class && symbol && reactivate_class_scopes(member_class);
  process_function_definition(routine, symbol, info, (state->specifier_flags & dsf_type_specifier) != 0, &position);
  if (reopened) end_class_scope_reactivation();
}

void declare_old_style_parameter_declarator(decl_parse_state* state, name_locator* name) {
  auto* info = static_cast<decl_info*>(state->context_record);
  source_position position = name->identifier ? name->position : state->start_position;
  if (!name->identifier || !info) {
    error_at(100, &position);
    return;
  }
  if (current_token.kind == tok_equal) {
    error_at(79, &current_token.position);
    next_token();
    skip_to_stop_token();
  }
  param_record* r = find_old_style_parameter(info, name->identifier);
  if (!r) {
    error_at(100, &position);
    return;
  }
  if (r->flags & prf_declared) {
    error_at(101, &position);
    return;
  }
  if (state->storage_class_written != sc_unspecified && state->storage_class_written != sc_register)
    error_at(86, &state->storage_class_position);
  r->flags |= prf_declared;
  il_type* type = state->declared_type ? adjust_parameter_type(state->declared_type) : get_error_type();
  if (is_void_type(type) && !is_error_type(type)) {
    error_at(528, &position);
    type = get_error_type();
  }
  r->declared_type = type;
  r->sclass = state->storage_class_written == sc_register ? sc_register : sc_auto;
  r->position = position;
  // The attributes go to the parameter type when the routine's parameters
  // are made, as a prototype parameter's do.
  il_attribute** end = attribute_list_tail(&r->attributes);
  for (il_attribute** list : {&state->trailing_attributes, &state->declaration_attributes}) {
    end = append_after(end, *list);
    *list = nullptr;
  }
}

il_scope* open_generated_body(il_routine* routine, const source_position* position) {
  il_type* routine_type = skip_typerefs(routine->type);
  routine->routine_flags[2] |= rf2_defined;
  push_function_scope(routine);
  il_scope* scope = scope_stack[scope_stack_depth].scope;
  if (!scope || !routine_type || routine_type->kind != tk_routine) return scope;
  if (routine_type->routine.routine_supplement->this_class)
    scope->this_parameter = make_this_parameter(routine_type, position);
  for (il_param_type* p = routine_type->routine.routine_supplement->first_param; p; p = p->next) {
    il_variable* v = make_variable_of_type(sc_auto, p->type, -1);
    v->header.flags2 |= ehf2_is_local;
    v->header.position = *position;
    v->variable_flags[3] |= vf3_made_by_compiler;
    v->param_type = p;
    add_parameter_variable(v);
  }
  return scope;
}

void close_generated_body(il_scope* scope, il_statement* statements, il_expr_node* return_value,
                          const source_position* position) {
  il_statement* block = make_statement(stmk_block);
  block->position = position->seq;
  block->block_part.block->scope = scope;
  il_statement* r = make_statement(stmk_return);
  r->position = position->seq;
  r->expression = return_value;
  il_statement** tail = &block->block_part.first;
  for (il_statement* s = statements; s; s = s->next) tail = &s->next;
  *tail = r;
  block->block_part.first = statements ? statements : r;
  if (scope) scope->body = block;
  pop_scope();
}

void scan_checked_function_body(il_routine* routine, const source_position* position) {
  check_nesting_depth("function definition");
  decl_info info;
  init_decl_info(&info);
  routine->routine_flags[2] |= rf2_defined;
  process_function_definition(routine, nullptr, &info, true, position);
}

void scan_member_function_body(il_routine* routine, decl_info* info, const source_position* position) {
  check_nesting_depth("function definition");
  routine->routine_flags[2] |= rf2_defined;
  routine->routine_flags[16] &= static_cast<uint8_t>(~rf16_body_pending);
  process_function_definition(routine, routine->header.symbol, info, true, position);
}
