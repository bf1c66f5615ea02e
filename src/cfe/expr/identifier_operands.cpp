#include "cfe/expr/identifier_operands.h"

#include "cfe/template/variable_templates.h"

#include "cfe/class/base_lookup.h"
#include "cfe/class/anonymous_unions.h"
#include "cfe/class/lambda_closures.h"
#include "cfe/class/decl_records.h"
#include "cfe/class/member_functions.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/functional_casts.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup_results.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/names/scope_end.h"
#include "cfe/names/scope_stack.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/member_access.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/variable_values.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// The cast-operand-only mark for every operand that is not an integral
// constant or variable: an integral constant expression may hold it only
// as the operand of a cast.
void mark_cast_operand_only(operand* o) {
  if (o->kind == ok_error) return;
  if ((o->kind == ok_constant || o->kind == ok_expression) &&
      (is_integral_or_unscoped_enum_type(o->type) || is_template_param_type(o->type)))
    return;
  add_operand_flags(0x01, o);
}

void finish_identifier_operand(operand* o, const source_position& pos, bool followed_by_paren) {
  o->position = pos;
  o->flags |= of_identifier;
  if (followed_by_paren) o->flags3 |= 0x02;
  mark_cast_operand_only(o);
}

bool in_integral_constant_context() {
  expr_context* ctx = curr_expr_context;
  return ctx && must_be_constant() &&
         (ctx->kind == eck_integral_constant || ctx->kind == eck_pp_expression);
}

// A constant of pointer or member pointer type directly in a template
// argument list (an address argument, or the enclosing template's pointer
// parameter): the argument's own check takes it.
static bool pointer_template_argument(const il_type* t) {
  const expr_context* ctx = curr_expr_context;
  if (!ctx || !ctx->parser.in_template_argument_list || ctx->parser.paren_depth != 0 || !t) return false;
  t = skip_typerefs(t);
  return is_pointer_type(t) || is_ptr_to_member_type(t) || is_nullptr_type(t);
}

// A reference parameter of the enclosing template as a template argument
// at the outer level ("S<F>::g" for template<int (&F)(int)>): the argument
// is the parameter (in an instance: the entity it is bound to), of
// whatever type it refers to.
static bool reference_template_param_argument(const operand* o) {
  const expr_context* ctx = curr_expr_context;
  if (!ctx || !ctx->parser.in_template_argument_list || ctx->parser.paren_depth != 0) return false;
  if (o->kind != ok_expression || !o->node) return false;
  const il_expr_node* inner = skip_ref_indirection(o->node);
  return inner != o->node && inner->kind == enk_constant &&
         (inner->constant->kind == ck_template_param || inner->constant->kind == ck_address);
}

// A name lookup did not find: pending (a call may still declare it) in the
// ordinary contexts, an error at once in the constant ones.
void undeclared_identifier(operand* result, identifier_entry* id, const source_position& pos) {
  fe_symbol* s = alloc_symbol(sk_undefined, id, pos);
  expr_context* ctx = curr_expr_context;
  if (!ctx || ctx->kind >= eck_evaluated) {
    make_unresolved_name_operand(result, &pos, s, nullptr);
    result->position = pos;
    return;
  }
  enter_symbol_in_decl_scope(s);
  expr_error_str_at(20, &pos, id->name);
  mark_symbol_use(false, s, &pos, puf_reference);
  make_error_operand(result);
  result->position = pos;
}

// A member of a local class (a constructor's initializer, a member
// function's body) runs in a frame of its own: the enclosing function's
// automatic variables are not there. A constant's value may be read, and
// an unevaluated operand ("sizeof l") only warns unless in strict mode.
static bool enclosing_function_automatic(fe_symbol* s, il_variable* v, const source_position& pos,
                                         operand* result) {
  if (!(v->header.flags2 & ehf2_is_local) || (v->sclass != sc_auto && v->sclass != sc_register)) return false;
  if (function_scope_depth < 0 || !scope_stack) return false;
  int depth = -1;
  for (int d = scope_stack_depth; d >= 0; --d)
    if (scope_stack[d].number == s->scope_number) {
      depth = d;
      break;
    }
  if (depth < 0 || depth >= function_scope_depth) return false;
  // Only a class between them counts: a closure reaches the variable by
  // its captures, or names it unevaluated.
  bool local_class = false;
  for (int d = depth + 1; d <= function_scope_depth; ++d)
    if (scope_stack[d].kind == sck_class_struct_union || scope_stack[d].kind == sck_class_reactivation) {
      if (is_closure_class(static_cast<const il_type*>(scope_stack[d].assoc_entity))) return false;
      local_class = true;
    }
  if (!local_class) return false;
  il_routine* owner = v->header.enclosing_routine;
  if (!owner || owner == current_function_routine()) return false;
  if (il_constant* value = get_variable_constant_value(v)) {
    if (value->kind == ck_integer || value->kind == ck_float) {
      make_variable_constant_operand(value, v, result);
      result->position = pos;
      return true;
    }
  }
  expr_context* ctx = curr_expr_context;
  bool unevaluated = ctx && (ctx->kind == eck_unevaluated || ctx->unevaluated);
  if (unevaluated && !fe_settings.strict_mode) {
    warning_at(396, &pos);
    return false;
  }
  expr_error_at(396, &pos);
  make_error_operand(result);
  result->position = pos;
  return true;
}

void variable_operand(fe_symbol* s, const source_position& pos, operand* result) {
  auto* v = static_cast<il_variable*>(s->data);
  if (!v) {
    make_error_operand(result);
    return;
  }
  // A default argument is evaluated at each call, where the block's
  // automatic variables do not exist.
  if ((v->sclass == sc_auto || v->sclass == sc_register) && expr_context_in_default_argument()) {
    expr_error_at(396, &pos);
    make_error_operand(result);
    return;
  }
  // A lambda body reaches the enclosing function's variables through the
  // closure.
  if (ex_cplusplus() && reference_through_closure(s, &pos, result)) return;
  if (ex_cplusplus() && enclosing_function_automatic(s, v, pos, result)) return;
  // A file-scope static has internal linkage.
  if (v->sclass == sc_static && !v->header.enclosing_routine)
    record_deferred_inline_check(current_function_routine(), pos, false);
  pending_use* uses = note_symbol_use(s, &pos);
  make_variable_operand(v, &pos, result, uses);
}

// A parameter named inside a parameter list (an array bound of a later
// parameter): a reference to the parameter by its number and the count of
// prototype scopes between the reference and the parameter's own.
void parameter_operand(fe_symbol* s, const source_position& pos, operand* result) {
  if (expr_context_in_default_argument()) {
    expr_error_at(413, &pos);
    make_error_operand(result);
    return;
  }
  auto* record = static_cast<param_record*>(s->data);
  il_type* type = record && record->declared_type ? record->declared_type : get_error_type();
  if (is_error_type(type)) {
    make_error_operand(result);
    return;
  }
  uintptr_t number = 1;
  for (fe_symbol* p = s->prev_in_scope; p; p = p->prev_in_scope)
    if (p->kind == sk_parameter) ++number;
  uintptr_t levels = 0;
  for (int d = scope_stack_depth; d >= 0 && scope_stack[d].number != s->scope_number; --d)
    if (scope_stack[d].kind == sck_func_prototype) ++levels;
  il_expr_node* node = make_expr_node(enk_param_ref);
  node->type = type;
  node->param_ref[0] = number;
  node->param_ref[1] = levels;
  mark_symbol_use(false, s, &pos, puf_reference);
  // A reference parameter names the object it refers to (decltype still
  // sees the declared type through the indirection).
  make_lvalue_operand(result, is_reference_type(skip_typerefs(type)) ? make_ref_indirection_node(node) : node);
  result->position = pos;
}

// Builtins take their arguments their own way; they are never overloaded.
bool is_builtin_routine(fe_symbol* s) {
  auto* r = static_cast<il_routine*>(s->data);
  return r && r->special_kind == sfk_none && r->special_value.builtin_number != 0;
}

void routine_operand(fe_symbol* s, const source_position& pos, operand* result) {
  // Under the C++11 rules a function names what a constexpr call takes
  // ("static_assert(apply(f) == 1, "")"): the whole value is judged.
  if (in_integral_constant_context() && !ex_cxx_constexpr()) {
    auto* r = static_cast<il_routine*>(s->data);
    bool foldable = false;
    if (ex_gnu_mode() && r) {
      bool special = false;
      foldable = builtin_is_foldable(r, &special);
    }
    if (!foldable) {
      expr_error_at(158, &pos);
      make_error_operand(result);
      return;
    }
  }
  if (auto* r = static_cast<il_routine*>(s->data); r && r->sclass == sc_static)
    record_deferred_inline_check(current_function_routine(), pos, false);
  pending_use* uses = note_symbol_use(s, &pos);
  make_routine_operand(false, s, &pos, uses, result);
}

}  // namespace

void report_undeclared_identifier(operand* o) {
  fe_symbol* s = o->symbol;
  source_position pos = o->name_position;
  if (s) {
    enter_symbol_in_decl_scope(s);
    if (expr_errors_permitted()) error_at_str(20, &pos, s->identifier->name);
  }
  set_error_operand(o);
}

void scan_identifier_operand(operand* result, unsigned flags, operand* bound_object) {
  // An operator or conversion function named by its operator name.
  if (current_token.kind == tok_operator || current_token.kind == tok_super) scan_qualified_name(0, nullptr);
  if (current_token.kind != tok_identifier) {
    subsystem_not_available("operator and __super names in expressions");
    return;
  }
  source_position pos = current_token.position;
  bool lookup_error = false;
  fe_symbol* s = lookup_token_name(0, lkc_expression, &lookup_error);
  identifier_entry* id = current_token.locator.identifier;
  bool failed_before = (current_token.locator.state_flags & nls_in_error) != 0;
  name_locator written = current_token.locator;  // with a template-id's arguments
  bool qualified = (current_token.locator.qual_flags & lqf_qualified) != 0;
  next_token();
  bool followed_by_paren = current_token.kind == tok_lparen;
  init_operand(result, ok_error);
  if (!s) {
    if (lookup_error || failed_before) {
      make_error_operand(result);
      result->position = pos;
      return;
    }
    undeclared_identifier(result, id, pos);
    if (result->kind != ok_error) result->flags |= of_identifier;
    return;
  }
  if (failed_before) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  // Two entities of the name, found through different using-directives.
  if (ex_cplusplus() && lookup_result_is_ambiguous(written.symbol)) {
    if (expr_errors_permitted()) error_at_entity(267, &pos, s);
    make_error_operand(result);
    result->position = pos;
    return;
  }
  // A member found unqualified that is not reached through "this" (a static
  // member, a member enumerator or type): its access, as the name's lookup
  // found it. Qualified names were checked when they were scanned.
  if (ex_cplusplus() && !qualified && symbol_is_member(s) && s->kind != sk_field &&
      s->kind != sk_member_function && s->kind != sk_overloaded_function && s->kind != sk_function_template &&
      expr_errors_permitted())
    check_lookup_result(&written);
  // "&C::m" of a non-static member names the member itself: a pointer to
  // member (made by the "&"). Parentheses or no "&" leave it a member
  // reached through "this".
  // "&C::f" of an overloaded member: the set, resolved by the type it
  // converts to.
  if (ex_cplusplus() && qualified && (flags & sef_address_operand) && symbol_is_member(s) &&
      (s->kind == sk_overloaded_function || s->kind == sk_function_template) && current_token.kind != tok_lparen) {
    make_overload_set_operand(&written, result, s);
    result->flags |= of_qualified;
    result->name_position = pos;
    result->position = pos;
    return;
  }
  // A postfix operator after the name takes it first: "&C::p->v" is the
  // address of the member "v" of what the member "p" of "this" points to.
  const token_kind after = current_token.kind;
  const bool postfix_follows = after == tok_arrow || after == tok_dot || after == tok_lbracket ||
                               after == tok_lparen || after == tok_plus_plus || after == tok_minus_minus;
  if (ex_cplusplus() && qualified && (flags & sef_address_operand) && symbol_is_member(s) && !postfix_follows &&
      (s->kind == sk_field ||
       (s->kind == sk_member_function && !is_static_member_function(static_cast<il_routine*>(s->data))))) {
    make_member_ref_operand(result, s, true, note_symbol_use(s, &pos));
    result->position = pos;
    result->name_position = pos;
    return;
  }
  // Class members: through "this" in a member function.
  if (ex_cplusplus() && symbol_is_member(s) &&
      (s->kind == sk_field || s->kind == sk_member_function || s->kind == sk_overloaded_function ||
       s->kind == sk_function_template)) {
    operand unused_object;
    if (make_member_name_operand(s, &pos, qualified, result, bound_object ? bound_object : &unused_object)) {
      // A member template named with its explicit arguments.
      if ((written.template_args || (written.name_flags & lnf_template_id)) && result->kind == ok_overload_set) {
        result->template_args = written.template_args;
        result->flags2 |= of2_explicit_template_args;
      }
      finish_identifier_operand(result, pos, followed_by_paren);
      return;
    }
  }
  switch (s->kind) {
    case sk_constant:
      make_constant_symbol_operand(s, result);
      // A scoped enumerator is an operand of integral constant expressions
      // (F::x < F::y, static_cast<int>(F::x)); the whole expression is
      // still checked for integral type where it ends.
      // A template argument may be a pointer parameter of the enclosing
      // template (its address argument in an instance).
      // C++11: a pointer parameter is an operand too ("P ? 1 : 2").
      if (in_integral_constant_context() && !is_template_param_type(result->type) &&
          !is_scoped_enum_type(result->type) && !pointer_template_argument(result->type) &&
          !reference_template_param_argument(result) &&
          !(ex_cxx_constexpr() && result->type &&
            (is_pointer_type(skip_typerefs(result->type)) || is_nullptr_type(result->type))))
        require_integral_operand(result);
      break;
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum:
      if (ex_cplusplus() &&
          (followed_by_paren || (current_token.kind == tok_lbrace && ex_cxx_generalized_initializers()))) {
        scan_functional_cast(type_of_type_symbol(s), &pos, result);
        return;
      }
      expr_error_at(255, &pos);
      make_error_operand(result);
      break;
    case sk_variable:
    case sk_static_data_member:
      variable_operand(s, pos, result);
      break;
    case sk_routine:
      if (ex_cplusplus() && followed_by_paren && !is_builtin_routine(s)) {
        // Resolved with the arguments; argument-dependent lookup only for
        // a name written unqualified ("N::f(x)" and "::f(x)" name f alone).
        make_overload_set_operand(nullptr, result, s);
        if (qualified) result->flags |= of_qualified;
        result->name_position = pos;
        break;
      }
      routine_operand(s, pos, result);
      break;
    case sk_overloaded_function:
    case sk_function_template:
      // Outside a call the set (or the template) is resolved by the type it
      // converts to; a template-id that makes one instance is that function.
      make_overload_set_operand(&written, result, s);
      result->name_position = pos;
      if (!followed_by_paren && (result->flags2 & of2_explicit_template_args)) resolve_explicit_template_id(result);
      break;
    case sk_variable_template: {
      // "v<args>" names an instance; the template alone names nothing.
      fe_symbol* instance =
          written.template_args
              ? variable_template_instance(s, static_cast<il_template_arg*>(written.template_args), &pos)
              : nullptr;
      if (!instance) {
        if (!written.template_args && expr_errors_permitted()) error_at_entity(443, &pos, s);
        make_error_operand(result);
        break;
      }
      variable_operand(instance, pos, result);
      break;
    }
    case sk_undefined:
      make_error_operand(result);
      break;
    case sk_namespace:
      expr_error_at(730, &pos);
      make_error_operand(result);
      break;
    case sk_parameter:
      parameter_operand(s, pos, result);
      break;
    case sk_member_function:
      // A static member function named without a call.
      if (is_static_member_function(static_cast<il_routine*>(s->data))) {
        routine_operand(s, pos, result);
        break;
      }
      subsystem_not_available("C++ names in expressions");
      return;
    case sk_field:
      // A member of an anonymous union object: a member of that object.
      if (fe_symbol* object = anonymous_object_of_member(s)) {
        operand holder;
        variable_operand(object, pos, &holder);
        note_symbol_use(s, &pos);
        select_field_of_object(&holder, static_cast<il_field*>(s->data), false, result);
        result->position = pos;
        break;
      }
      subsystem_not_available("C++ names in expressions");
      return;
    case sk_class_template:
      // A class template named without its arguments ("newa()" where the
      // base's injected name is not found, below GNU version 4.5).
      if (expr_errors_permitted()) error_at_entity(443, &pos, s);
      make_error_operand(result);
      break;
    case sk_property_set:
      subsystem_not_available("C++ names in expressions");
      return;
    default:
      break;
  }
  finish_identifier_operand(result, pos, followed_by_paren);
}
