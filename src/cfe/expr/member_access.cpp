// Class members in expressions: "this", members named in member functions,
// member functions bound to an object, and member function calls.
#include "cfe/class/access_control.h"
#include "cfe/expr/member_access.h"
#include "cfe/template/function_templates.h"

#include "cfe/class/lambda_closures.h"
#include "cfe/class/member_functions.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/call_expressions.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/expr_node_marks.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/decl/decl_state.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/expr_queries.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/call_arguments.h"
#include "cfe/operand/call_candidates.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/overload_ranking.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/variable_values.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

constexpr std::uint8_t cv_bits = tq_const | tq_volatile;

const il_routine_type_supplement* declarator_member;  // see swap_declarator_member

// See read_with_aggregate_object: the standin, and the routine the
// initializer is read in (a lambda body inside it has its own "this").
il_variable* aggregate_object;
il_routine* aggregate_object_routine;
bool aggregate_object_used;

il_variable* current_this_variable() {
  if (il_variable* standin = aggregate_this_standin()) return standin;
  il_scope* scope = innermost_function_scope();
  return scope ? scope->this_parameter : nullptr;
}

// The class "this" points to in the current member function (a lambda
// body's is its enclosing member function's).
il_type* current_this_class() {
  if (il_variable* standin = aggregate_this_standin()) return skip_typerefs(pointed_to_type(standin->type));
  bool in_lambda = false;
  il_type* outer = lambda_enclosing_this_class(&in_lambda);
  if (in_lambda) return outer;
  il_variable* v = current_this_variable();
  // A member's noexcept condition or trailing return type: "this" has the
  // member's class there (implicit "g()" is "this->g()").
  if (!v && declarator_member && declarator_member->this_class) return skip_typerefs(declarator_member->this_class);
  il_type* t = v ? skip_typerefs(v->type) : nullptr;
  return t && is_pointer_type(t) ? skip_typerefs(pointed_to_type(t)) : nullptr;
}

// A non-static data member named without an object in an unevaluated
// operand (C++11; Microsoft from 1600; GNU from 4.4).
bool unevaluated_member_permitted() {
  const expr_context* ctx = curr_expr_context;
  if (!ctx || !(ctx->kind == eck_unevaluated || ctx->unevaluated)) return false;
  return fe_settings.std_version >= 201103L ||
         (fe_settings.microsoft_mode && fe_settings.microsoft_version >= 1600) ||
         (fe_settings.gnu_cpp_mode && fe_settings.gnu_version >= 40400);
}

}  // namespace

const il_routine_type_supplement* swap_declarator_member(const il_routine_type_supplement* member) {
  const il_routine_type_supplement* before = declarator_member;
  declarator_member = member;
  return before;
}

bool read_with_aggregate_object(il_variable* standin, const std::function<void()>& read) {
  il_variable* const outer = aggregate_object;
  il_routine* const outer_routine = aggregate_object_routine;
  const bool outer_used = aggregate_object_used;
  aggregate_object = standin;
  aggregate_object_routine = current_function_routine();
  aggregate_object_used = false;
  read();
  const bool used = aggregate_object_used;
  aggregate_object = outer;
  aggregate_object_routine = outer_routine;
  aggregate_object_used = outer_used;
  return used;
}

il_variable* aggregate_this_standin() {
  return aggregate_object && current_function_routine() == aggregate_object_routine ? aggregate_object : nullptr;
}

bool make_this_operand(const source_position* pos, operand* result) {
  // In a lambda body: the enclosing function's, kept in the closure.
  if (!aggregate_this_standin() && lambda_this_operand(pos, result) != 0) return true;
  il_variable* v = current_this_variable();
  if (!v && declarator_member && declarator_member->this_class) {
    // Only its type counts (the operand of noexcept is not evaluated).
    il_type* cls = make_qualified_type(skip_typerefs(declarator_member->this_class),
                                       declarator_member->member_qualifiers & cv_bits);
    il_constant null_this;
    init_constant(&null_this, ck_integer);
    set_null_pointer_constant(&null_this, make_pointer_type(cls));
    make_constant_operand(result, &null_this);
    result->position = *pos;
    return true;
  }
  if (!v) return false;
  if (v == aggregate_object) aggregate_object_used = true;
  make_variable_operand(v, pos, result, nullptr);
  apply_operand_conversions(result, 0);
  result->position = *pos;
  return true;
}

namespace {

// The cv-qualifiers of the object a member function is called for.
std::uint8_t object_qualifiers(const operand* object) {
  if (!object || object->kind == ok_error) return 0;
  il_type* t = object->type;
  if (is_pointer_type(skip_typerefs(t))) t = pointed_to_type(skip_typerefs(t));
  return get_type_qualifiers(t, 0) & cv_bits;
}

std::uint8_t this_qualifiers(const il_routine* r) {
  il_type* t = r ? skip_typerefs(r->type) : nullptr;
  return t && t->kind == tk_routine ? t->routine.routine_supplement->member_qualifiers & cv_bits : 0;
}

bool usable_with_object(const il_routine* r, std::uint8_t object_cv) {
  return is_static_member_function(r) || (object_cv & ~this_qualifiers(r)) == 0;
}

// A ref-qualified member function's object: "&&" takes rvalues only, a
// non-const "&" lvalues only.
bool ref_qualifier_allows(const il_routine* r, const operand* object) {
  const il_type* t = skip_typerefs(r->type);
  if (is_static_member_function(r) || !t || t->kind != tk_routine || !t->routine.routine_supplement) return true;
  const std::uint8_t rq = t->routine.routine_supplement->byte & 0xC0;
  const bool lvalue = operand_is_lvalue(object);
  if (rq == 0x80) return !lvalue;
  if (rq == 0x40) return lvalue || (this_qualifiers(r) & (tq_const | tq_volatile)) == tq_const;
  return true;
}

// The member function of the set to call for the object and arguments;
// null after reporting why there is none.
fe_symbol* resolve_member_call(fe_symbol* set, const operand* object, expr_list_element* arguments,
                               const source_position* pos) {
  bool no_object = !object || object->kind == ok_error;
  overload_candidate* candidates = nullptr;
  int tried = 0;
  bool qualifiers_prevented = false;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(set, &it); f; f = overload_set_iter_next(&it)) {
    ++tried;
    overload_candidate* one = nullptr;
    if (!add_call_candidate(f, set, arguments, false, &one)) continue;
    // The object is the implied first argument: it converts to the
    // function's object parameter, which the qualifiers decide (a static
    // member takes any object).
    implicit_conversion* c = alloc_implicit_conversion();
    il_routine* r = symbol_routine(one->function);
    if (no_object || !r || is_static_member_function(r)) {
      c->implicit_object = 1;
      c->rank = icr_exact;
    } else {
      implicit_object_conversion(object->type, operand_is_lvalue(object) || is_pointer_type(skip_typerefs(object->type)),
                                 one->function, c, it.binding);
      // Through "->": the object is what the pointer points to.
      if (is_pointer_type(skip_typerefs(object->type))) {
        free_implicit_conversions(c);
        c = alloc_implicit_conversion();
        implicit_object_conversion(pointed_to_type(skip_typerefs(object->type)), true, one->function, c, it.binding);
      }
    }
    if (c->rank == icr_no_conversion) {
      qualifiers_prevented = true;
      free_implicit_conversions(c);
      free_overload_candidates(one);
      continue;
    }
    c->next = one->conversions;
    one->conversions = c;
    one->next = candidates;
    candidates = one;
  }
  int no_match = tried == 0 ? 0 : qualifiers_prevented ? 1101 : single_function_message(symbol_target(set));
  fe_symbol* chosen = choose_overload_candidate(candidates, set, arguments, pos, no_match);
  if (chosen) {
    // The access of the chosen function, named in the object's class.
    il_type* object_class = nullptr;
    if (!no_object) {
      il_type* t = skip_typerefs(object->type);
      object_class = t && is_pointer_type(t) ? skip_typerefs(pointed_to_type(t)) : t;
    }
    if (!(object_class && is_class_type(object_class))) object_class = nullptr;
    // A function brought in by a using-declaration has the access that
    // declaration gave it: its projection is what the name reached.
    fe_symbol* named = chosen;
    fe_symbol* t = symbol_target(set);
    if (set->kind == sk_projection && t == chosen) named = set;
    if (t && t->kind == sk_overloaded_function)
      for (fe_symbol* m = static_cast<fe_symbol*>(t->data); m; m = m->next_binding)
        if (m->kind == sk_projection && symbol_target(m) == chosen) {
          named = m;
          break;
        }
    check_member_access(object_class, object_class, named, pos);
  }
  return chosen;
}

}  // namespace

void scan_this_expression(operand* result) {
  source_position pos = current_token.position;
  next_token();
  if (!make_this_operand(&pos, result)) {
    expr_error_at(259, &pos);
    make_error_operand(result);
    result->position = pos;
  }
}

// Whether the member function just named is called: "(" follows, or the
// ")"s closing parentheses around the name and then "(" ("(f)(3)",
// "((s.f))(5)").
static bool member_call_follows() {
  if (current_token.kind == tok_lparen) return true;
  if (current_token.kind != tok_rparen) return false;
  const token_kind after = next_token_kind();
  if (after != tok_rparen) return after == tok_lparen;
  token_cache ahead;
  init_token_cache(&ahead, true);
  while (current_token.kind == tok_rparen) {
    cache_current_token(&ahead);
    next_token();
  }
  const bool call = current_token.kind == tok_lparen;
  rescan_token_cache(&ahead);
  return call;
}

bool make_member_name_operand(fe_symbol* s, const source_position* pos, bool qualified, operand* result,
                              operand* bound_object) {
  il_type* cls = s && symbol_is_member(s) ? skip_typerefs(static_cast<il_type*>(s->parent)) : nullptr;
  if (!cls) return false;
  il_type* this_class = current_this_class();
  // A member of a base class is reached through "this" converted to it.
  bool through_this = this_class && (this_class == cls || find_base_class(this_class, cls));
  if (s->kind == sk_field) {
    operand object;
    if (!through_this && unevaluated_member_permitted()) {
      // sizeof(B::v), decltype(B::v): only the member's type matters; it is
      // selected from a null object, and an operand evaluated after all
      // (a polymorphic typeid) reports the missing object.
      curr_expr_context->nonstatic_member_without_object = 1;
      il_constant null_object;
      init_constant(&null_object, ck_integer);
      set_null_pointer_constant(&null_object, make_pointer_type(cls));
      make_constant_operand(&object, &null_object);
      note_symbol_use(s, pos);
      select_field_of_object(&object, static_cast<il_field*>(s->data), true, result);
      if (result->kind != ok_error && result->node) result->node->flag_word |= enm_unevaluated_member;
      result->position = *pos;
      return true;
    }
    if (!through_this || !make_this_operand(pos, &object)) {
      expr_error_at(246, pos);
      make_error_operand(result);
      result->position = *pos;
      return true;
    }
    check_member_access(this_class, this_class, s, pos);
    if (!convert_object_to_member_class(&object, cls, true, pos)) {
      make_error_operand(result);
      result->position = *pos;
      return true;
    }
    note_symbol_use(s, pos);
    select_field_of_object(&object, static_cast<il_field*>(s->data), true, result);
    result->position = *pos;
    return true;
  }
  if (s->kind != sk_member_function && s->kind != sk_overloaded_function && s->kind != sk_function_template)
    return false;
  if (!member_call_follows()) {
    il_routine* single = s->kind == sk_member_function ? symbol_routine(s) : nullptr;
    if (single && is_static_member_function(single)) return false;
    // A member template outside a call: resolved by the type it converts to.
    if (s->kind == sk_function_template) return false;
    // So is a set holding static members ("P<S::g>", "int (*p)(int) = S::g").
    if (s->kind == sk_overloaded_function) {
      overload_set_iterator it;
      for (fe_symbol* f = overload_set_iter_begin(s, &it); f; f = overload_set_iter_next(&it)) {
        il_routine* r = f->kind == sk_member_function ? symbol_routine(f) : nullptr;
        if (f->kind == sk_function_template || (r && is_static_member_function(r))) return false;
      }
    }
    if (qualified) subsystem_not_available("pointers to members");
    expr_error_at(301, pos);
    make_error_operand(result);
    result->position = *pos;
    return true;
  }
  init_operand(bound_object, ok_error);
  if (through_this) check_member_access(this_class, this_class, s, pos);
  if (through_this && make_this_operand(pos, bound_object))
    convert_object_to_member_class(bound_object, cls, true, pos);
  make_overload_set_operand(nullptr, result, s);
  result->category = vc_function;
  result->flags |= of_member_through_object;
  if (qualified) result->flags |= of_qualified;
  result->name_position = *pos;
  result->position = *pos;
  return true;
}

void bind_member_functions(fe_symbol* member, operand* object, const source_position* pos, operand* result,
                           operand* bound_object) {
  if (!member_call_follows()) {
    il_routine* single = member->kind == sk_member_function ? symbol_routine(member) : nullptr;
    if (!single || !is_static_member_function(single)) {
      expr_error_at(301, pos);
      make_error_operand(result);
      return;
    }
  }
  *bound_object = *object;
  make_overload_set_operand(nullptr, result, member);
  result->category = vc_function;
  result->flags |= of_member_through_object;
  result->name_position = *pos;
}

void evaluate_object_first(operand* object, operand* result) {
  if (result->kind == ok_error || object->kind != ok_expression || !object->node || !context_potentially_evaluated())
    return;
  // An object named by a path of names ("vs.k" of a volatile vs) is
  // designated, never read.
  if (expr_designates_object(object->node, true, false) || !scan_expr_with_constant_hooks(object->node, nullptr))
    return;
  operand left = *object;
  operand right = *result;
  apply_operand_conversions(&right, aoc_default);
  if (right.kind == ok_error) return;
  const std::uint8_t flags3 = right.flags3;
  make_binary_operation_operand(eok_comma, right.type, &left, &right, operand_is_lvalue(&right), result);
  result->position = right.position;
  result->flags3 |= flags3 & of3_static_member_access;
  add_operand_flags(0x02, result);
}

bool call_bound_member(operand* callee, operand* object, expr_list* arguments, const source_position* paren,
                       operand* result) {
  source_position start = callee->position;
  source_position name_position = callee->name_position;
  fe_symbol* set = callee->symbol;
  fe_symbol* chosen = nullptr;
  if (set && set->kind == sk_member_function) {
    // One function: its arguments get the direct call's messages.
    il_routine* r = symbol_routine(set);
    if (r && object->kind != ok_error &&
        (!usable_with_object(r, object_qualifiers(object)) || !ref_qualifier_allows(r, object)))
      expr_error_at_entity(1100, &name_position, set);
    else
      chosen = set;
  } else if (set) {
    set_call_explicit_template_args(static_cast<il_template_arg*>(callee->template_args),
                                    (callee->flags2 & of2_explicit_template_args) != 0, &name_position);
    chosen = resolve_member_call(set, object, arguments->first, &name_position);
    set_call_explicit_template_args(nullptr, false, nullptr);
    // An instance of a member template gets its definition.
    if (chosen) note_function_instance_used(chosen, &name_position);
  }
  il_routine* routine = chosen ? symbol_routine(chosen) : nullptr;
  bool is_static = routine && is_static_member_function(routine);
  if (routine && !is_static && object->kind == ok_error) {
    expr_error_at(246, &name_position);
    routine = nullptr;
  }
  if (!routine) {
    free_expr_list_and_clear(arguments);
    make_error_operand(result);
    result->position = start;
    return false;
  }
  // A base's function a using-declaration brought in takes the object's
  // base part.
  if (!is_static && !convert_object_to_member_class(object, member_class_of_symbol(chosen),
                                                     is_pointer_type(skip_typerefs(object->type)), &name_position,
                                                     false)) {
    free_expr_list_and_clear(arguments);
    make_error_operand(result);
    result->position = start;
    return false;
  }
  operand function;
  pending_use* uses = note_symbol_use(chosen, &name_position);
  make_routine_operand((callee->flags & of_qualified) != 0, chosen, &name_position, uses, &function);
  function.position = start;
  bool ok = check_call(&function, is_static ? nullptr : object, arguments, paren, result);
  if (ok && is_static) evaluate_object_first(object, result);
  result->position = start;
  return ok;
}

void scan_member_call(operand* callee, operand* object, operand* result) {
  source_position paren = current_token.position;
  source_position start = callee->position;
  next_token();
  expr_list arguments{};
  scan_call_argument_list(&arguments);
  if (call_bound_member(callee, object, &arguments, &paren, result) && (must_be_constant() || fold_context()))
    constexpr_call_folded(result, &paren);
  result->position = start;
  if (result->kind != ok_constant) add_operand_flags(0x02, result);
}
