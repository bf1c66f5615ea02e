#include "cfe/class/implicit_members.h"
#include "cfe/class/lambda_closures.h"
#include "cfe/expr/braced_init.h"
#include "cfe/operand/expr_list.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/class/special_members.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/il/expr_queries.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/nesting.h"
#include "cfe/stmt/expression_context.h"
#include "cfe/stmt/return_deduction.h"
#include "cfe/stmt/statement_state.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/types.h"

namespace {

bool is_int_type(il_type* t) {
  il_type* s = skip_typerefs(t);
  return s && s->kind == tk_integer && s->integer.int_kind == ik_int;
}

bool is_local_automatic(const il_expr_node* e) {
  if (!e || e->kind != enk_variable || !e->variable) return false;
  const il_variable* v = e->variable;
  return (v->header.flags2 & ehf2_is_local) && (v->sclass == sc_auto || v->sclass == sc_register);
}

// Warning 1070 for "&local" or a local array as the returned pointer.
void warn_return_of_local_address(const il_expr_node* e, const source_position* position) {
  while (e && e->kind == enk_operation && e->operation.op == eok_cast) e = e->operation.operands;
  if (!e || e->kind != enk_operation) return;
  if (e->operation.op == eok_address_of || e->operation.op == eok_array_to_pointer) {
    if (is_local_automatic(e->operation.operands)) warning_at(1070, position);
  }
}

// "return local;" of a class object: the local is about to die, so C++11
// moves it out when the class has a move constructor for it (the copy
// constructor otherwise).
void move_returned_local(operand* o, il_type* return_type) {
  if (!cpp11_mode() || o->kind != ok_expression || operand_is_xvalue(o) || !is_local_automatic(o->node)) return;
  il_type* cls = skip_typerefs(return_type);
  if (!cls || !is_class_type(cls) || skip_typerefs(o->type) != cls) return;
  std::uint8_t qualifiers = get_type_qualifiers(o->type, 0);
  if (qualifiers & tq_volatile) return;
  special_selection s = probe_copy_constructor(cls, qualifiers, true);
  if (s.kind == ssk_ok && s.chosen && is_move_constructor_routine(symbol_routine(s.chosen), cls))
    make_operand_xvalue(o);
}

// Whether a constexpr function's returned value can be constant for some
// arguments: a call of a function that is not constexpr, an assignment, an
// increment or a throw that every evaluation reaches makes it never
// constant. Operands only some evaluations reach (the arms of ?:, the
// right of && and ||) need only one way that can be constant; reads of
// variables are left to the evaluation.
bool may_be_constant(const il_expr_node* e);

bool may_be_constant_init(const il_dynamic_init* d) {
  if (!d) return true;
  if (d->init_kind == dik_constructor) {
    for (const il_expr_node* a = d->ctor_args; a; a = a->next)
      if (!may_be_constant(a)) return false;
    return true;
  }
  if (d->init_kind == dik_expression || d->init_kind == dik_expression_4 || d->init_kind == dik_bitwise_copy)
    return may_be_constant(static_cast<const il_expr_node*>(d->value));
  return true;
}

// A routine no constant evaluation may call: neither constexpr nor a
// builtin; constructors and destructors are judged by their class.
bool never_constant_callee(const il_routine* r) {
  if (!r || routine_is_constexpr(r)) return false;
  if (r->special_kind == sfk_constructor || r->special_kind == sfk_destructor) return false;
  if (r->special_kind == sfk_none && r->special_value.builtin_number) return false;
  return !(r->routine_flags[2] & rf2_compiler_generated);
}

bool may_be_constant(const il_expr_node* e) {
  check_nesting_depth("expression");
  if (!e) return true;
  switch (e->kind) {
    case enk_throw:
      return false;
    case enk_temp_init:
      return may_be_constant_init(e->dynamic_init);
    case enk_operation:
      break;
    default:
      return true;
  }
  const il_expr_node* a = e->operation.operands;
  switch (e->operation.op) {
    case eok_land:
    case eok_lor:
      return may_be_constant(a);
    case eok_question:
      return may_be_constant(a) && a && (may_be_constant(a->next) || (a->next && may_be_constant(a->next->next)));
    case eok_call:
    case eok_dot_member_call:
    case eok_points_to_member_call:
      if (never_constant_callee(called_routine(a))) return false;
      break;
    case eok_post_increment:
    case eok_post_decrement:
    case eok_pre_increment:
    case eok_pre_decrement:
      return false;
    default:
      if (e->operation.op >= eok_assign && e->operation.op <= eok_block_assign) return false;
      break;
  }
  for (; a; a = a->next)
    if (!may_be_constant(a)) return false;
  return true;
}

// Whether the routine is constexpr because its template is: an instance of
// a function template or a member of a class template's instance.
bool constexpr_from_template(const il_routine* r) {
  if (r->routine_flags[6] & (rf6_explicit_specialization | rf6_member_specialized)) return false;
  if (r->routine_flags[6] & rf6_template_instance) return true;
  const il_scope* s = entity_is_class_member(&r->header) ? r->header.parent_scope : nullptr;
  return s && s->kind == sck_class_struct_union &&
         class_made_from_template(static_cast<const il_type*>(s->associated_entity));
}

// A C++11 constexpr function's single return: a value that can never be
// constant is an error for a function declared constexpr; an instance of
// a template just stops being constexpr.
void check_constexpr_return_value(const il_expr_node* value, const source_position* position) {
  if (current_body.constexpr_rules != cbr_cpp11 || current_body.constexpr_constructor) return;
  il_routine* routine = current_body.routine;
  if (!routine || !routine_is_constexpr(routine) || !value || value->kind == enk_error) return;
  // A template's own body is judged in each instance; an explicit
  // specialization ("template<>") is a function of its own.
  const bool specialization = routine->routine_flags[6] & (rf6_explicit_specialization | rf6_member_specialized);
  if ((in_template_definition() && !specialization) || may_be_constant(value)) return;
  if (constexpr_from_template(routine)) {
    routine->routine_flags[routine_constexpr_byte] &= static_cast<uint8_t>(~routine_constexpr_flag);
    return;
  }
  if (position_in_system_header(position->seq))
    warning_at(2575, position);
  else
    discretionary_error_at(position, 2575);
}

}  // namespace

// "return { ... };": the list initializes the returned value (copy-list-
// initialization); a lambda whose return type is deduced cannot take it.
il_expr_node* scan_returned_braced_list(il_type* return_type, bool* as_statement) {
  source_position position = current_token.position;
  expr_list_element* list = scan_braced_init_list_plain(false);
  il_type* deduced = nullptr;
  il_expr_node* value = nullptr;
  if (lambda_return_type_deduced(&deduced) && !deduced) {
    error_at(2525, &position);
  } else if (body_deduces_return_type()) {
    refuse_braced_return_for_deduction(&position);
  } else if (!return_type || is_error_type(return_type)) {
  } else if (is_void_type(return_type)) {
    error_at(121, &position);
  } else {
    operand o;
    convert_initializer(list, return_type, false, true, false, icf_return_value, false, false, false, &o, nullptr,
                        nullptr);
    if (!operand_is_error(&o)) value = operand_to_expr_node(&o);
  }
  free_expr_list(list);
  *as_statement = false;
  if (!value) value = make_error_node();
  return value;
}

il_expr_node* scan_return_expression(il_type* return_type, bool* as_statement) {
  *as_statement = false;
  source_position position = current_token.position;
  statement_expression_context context;
  operand o;
  if (current_token.kind == tok_lbrace && cpp11_mode()) return scan_returned_braced_list(return_type, as_statement);
  scan_expression_token(&o, nullptr, prec_whole, 0);
  // A lambda without a declared return type returns what it returns: the
  // first value's type (decayed, unqualified); later ones must agree.  A
  // class lvalue stays one: a returned local is then moved out (not first
  // copied bit for bit into a temporary, which breaks objects that point
  // into themselves).
  il_type* deduced = nullptr;
  if (lambda_return_type_deduced(&deduced)) {
    apply_operand_conversions(&o, aoc_keep_lvalue);
    il_type* type = operand_is_error(&o) ? get_error_type() : o.type;
    if (!is_error_type(type) && is_class_type(type)) type = remove_type_qualifiers(type);
    else if (!is_error_type(type)) type = rvalue_type(type);
    deduce_lambda_return_type(type, &position);
    if (!deduced) {
      current_body.return_type = type;
      return_type = type;
    }
  } else if (body_deduces_return_type()) {
    return_type = deduce_return_type_from_operand(&o, &position);
  }
  il_type* target = return_type ? return_type : get_error_type();
  if (is_void_type(target) && !is_error_type(target)) {
    discarded_value_conversion(&o, false);
    if (!operand_is_error(&o) && !is_void_type(o.type) && !(c_mode() && microsoft_mode()))
      diag_at(gnu_c_mode() ? ds_warning : ds_error, 121, &position);
    *as_statement = true;
  } else if (!is_error_type(target)) {
    move_returned_local(&o, target);
    convert_operand_to_type(&o, target, nullptr, nullptr, true, 130, 121);
  }
  il_expr_node* value = operand_is_error(&o) ? make_error_node() : operand_to_expr_node(&o);
  if (*as_statement) {
    mark_expr_value_unused(value);
  } else {
    warn_return_of_local_address(value, &position);
    check_constexpr_return_value(value, &position);
  }
  return value;
}

il_expr_node* check_missing_return(bool at_end, const source_position* position) {
  il_type* deduced = nullptr;
  if (!at_end && lambda_return_type_deduced(&deduced)) deduce_lambda_return_type(get_void_type(), position);
  if (body_deduces_return_type() && (!at_end || !current_body.return_type_deduced)) {
    deduce_void_return_type(position);
    if (!at_end || is_void_type(current_body.return_type)) return nullptr;
  }
  il_type* type = current_body.return_type;
  if (!type || is_void_type(type) || is_error_type(type)) return nullptr;
  fe_symbol* name = current_body.symbol;
  if (current_body.is_main && is_int_type(type)) {
    if (at_end) {
      if (!cpp_mode() && !c99_rules() && current_flow.may_complete) remark_at_entity(942, position, name);
    } else {
      warning_at_entity(name, 118, position);
    }
    return make_int_constant_node(0, ik_int);
  }
  // A constexpr function that returns no value cannot be constant.
  const bool constexpr_function = current_body.constexpr_rules && !current_body.constexpr_constructor;
  if (constexpr_function) current_body.constexpr_marked = true;
  if (at_end) {
    if (!current_flow.may_complete) return nullptr;
    bool marked = statement_level_top() >= 0 && (level_at(0).flags & slf_marked);
    diag_at_entity(constexpr_function ? ds_error : cpp_mode() || marked ? ds_warning : ds_remark, 942, position, name);
    return nullptr;
  }
  int severity = constexpr_function ? ds_error : cpp_mode() ? ds_warning : ds_remark;
  if (c_mode() && c99_rules() && !gnu_c_mode() && !microsoft_mode()) severity = ds_error;
  if (!cpp_mode() && severity == ds_remark && statement_level_top() >= 0 && (level_at(0).flags & slf_marked))
    severity = ds_warning;
  diag_at_entity(severity, 118, position, name);
  return nullptr;
}
