/*
 * Turns function names and overload sets into operands, and builds the expression nodes for calls.
 * A name that stands for one function becomes a routine lvalue; a set is first narrowed to one
 * member, by a target type or by explicit template arguments, and then becomes a routine operand
 * or a pointer to member. For a call, one step links callee, object and arguments into a list and
 * finds the function type, the next picks the operator and result type, and the last makes the
 * operand, an lvalue or xvalue where the function returns a reference. Failures travel as error
 * operands or error nodes.
 */
#include "cfe/operand/routine_operands.h"

#include <algorithm>
#include <vector>

#include "cfe/class/deferred_members.h"
#include "cfe/template/function_templates.h"
#include "cfe/stmt/return_deduction.h"
#include "cfe/operand/temporaries.h"

#include <string_view>

#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/types/type_compare.h"
#include "cfe/operand/pending_services.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"
#include "com/driver/not_built.h"
#include "cfe/class/implicit_members.h"

// Set by make_call_node when a call is marked with an inline request, and not cleared in this
// code.
bool inline_requests_exist = false;

// Null when the symbol has no target or its target is no function, a template included; the set
// searches below rely on that null to skip a candidate.
il_routine* symbol_routine(fe_symbol* s) {
  s = symbol_target(s);
  if (!s) return nullptr;
  if (s->kind == sk_routine || s->kind == sk_member_function)
    return static_cast<il_routine*>(s->data);
  return nullptr;
}

// On failure the result is an error operand without symbol or uses. On success it keeps the symbol
// as named, not its target, and carries the pending uses the caller recorded for it.
void make_routine_operand(bool qualified, fe_symbol* s, const source_position* pos,
                          pending_use* uses, operand* out) {
  il_routine* r = symbol_routine(s);
  if (!r) {
    make_error_operand(out);
    return;
  }
  // Only a "main" without a parent scope counts, so a member or a namespace's function of that
  // name passes without the warning. Microsoft and GNU modes accept the use silently.
  if (op_cplusplus() && in_evaluated_context() && !op_microsoft() && !op_gnu_cpp() &&
      r->header.name && std::string_view(r->header.name) == "main" && !r->header.parent_scope)
    expr_warning_at(391, pos);
  // A function whose body gives its return type is usable once the body
  // did.
  if (!require_deduced_return_type(r, pos ? pos : &r->header.position)) {
    make_error_operand(out);
    return;
  }
  // So does a class template instance's member its noexcept condition.
  read_kept_member_noexcept(r, pos);
  make_lvalue_operand(out, make_routine_lvalue_node(r));
  if (out->kind == ok_error) return;
  out->symbol = s;
  out->pending_uses = uses;
  if (qualified) out->flags |= of_qualified;
  if (pos) out->position = *pos;
}

// A function shows up in two shapes: as a routine node, or, once its address has become a
// constant, as a prvalue whose address is based on the routine. Anything else, such as a pointer
// variable, gives null.
il_routine* operand_routine(const operand* o) {
  if (o->kind == ok_expression && o->node && o->node->kind == enk_routine)
    return o->node->routine;
  if (o->kind == ok_constant && o->category == vc_prvalue && o->constant.kind == ck_address &&
      o->constant.address.base_kind == abk_routine)
    return static_cast<il_routine*>(o->constant.address.base);
  return nullptr;
}

// The routine a callee node names, looking through the implicit
// function-to-pointer conversion.
static il_routine* callee_routine(il_expr_node* callee) {
  if (callee->kind == enk_routine) return callee->routine;
  if (callee->kind == enk_constant && callee->constant->kind == ck_address &&
      callee->constant->address.base_kind == abk_routine)
    return static_cast<il_routine*>(callee->constant->address.base);
  // An address-of node directly over a routine still names it. A call through a pointer variable
  // falls to the null below, so make_call_node neither marks a function as called nor looks up
  // inline requests for it.
  if (callee->kind == enk_operation && callee->operation.op == eok_address_of &&
      callee->operation.operands && callee->operation.operands->kind == enk_routine)
    return callee->operation.operands->routine;
  return nullptr;
}

// The arguments must already hang on callee->next, since the callee is passed on as the head of
// the operand list. An error node is returned, with out_call not written, when the return type is
// refused.
il_expr_node* make_call_node(il_expr_node* callee, il_type* routine_type, bool qualified,
                             bool arrow, bool pointer_to_member, uint8_t check_flags,
                             const source_position* pos, il_expr_node** out_call) {
  il_type* rt = skip_typerefs(routine_type);
  // These defaults stand when the callee has no function type: a plain call whose result type is
  // unknown.
  il_type* result_type = get_unknown_type();
  expr_operator_kind op = eok_call;
  if (rt && rt->kind == tk_routine) {
    if (!check_call_return_type(rt, pos, 0)) return make_error_node();
    result_type = rvalue_type(rt->routine.return_type);
    bool member = rt->routine.routine_supplement && rt->routine.routine_supplement->this_class;
    // Pointer to member is tested first, because its function type may carry this_class too.
    // "(p->*f)(1)" has arrow and pointer_to_member set and takes eok_points_to_pm_call; "p->f(1)"
    // takes eok_points_to_member_call.
    if (pointer_to_member)
      op = arrow ? eok_points_to_pm_call : eok_dot_pm_call;
    else if (member)
      op = arrow ? eok_points_to_member_call : eok_dot_member_call;
  }
  il_routine* r = callee_routine(callee);
  // A call that is not potentially evaluated must not make the function count as called.
  if (r && in_evaluated_context() && context_potentially_evaluated())
    r->routine_flags[2] |= rf2_called;
  il_expr_node* call = make_operation_node(op, result_type, callee);
  call->operation.byte = check_flags;
  if (qualified) call->operation.word |= cnw_qualified;
  if (pointer_to_member) call->operation.word |= cnw_pointer_to_member;
  if (op == eok_call && r && r->header.name) {
    // Only plain calls to a known routine get here, and the match is by the bare name. A name on
    // both lists is marked inline, as that list is asked first.
    if (ctrl_list_contains(CTRL_inline, r->header.name)) {
      call->operation.word |= cnw_inline_request;
      inline_requests_exist = true;
    } else if (ctrl_list_contains(CTRL_noinline, r->header.name)) {
      call->operation.word |= cnw_noinline_request;
    }
  }
  // Stored before the wrapping below, so the caller gets the call node itself even when the
  // returned node is the temporary around it.
  if (out_call) *out_call = call;
  // A class value that needs destruction is a temporary holding the
  // call's value (destroyed with its full expression unless it
  // initializes an object).
  if (op_cplusplus() && is_class_type(result_type) && class_needs_destruction(result_type))
    return make_temp_init_node(result_type, make_expression_dynamic_init(call), false, false);
  return call;
}

void make_call_result_operand(il_expr_node* callee, il_type* routine_type, bool qualified,
                              bool arrow, bool pointer_to_member, uint8_t check_flags,
                              const source_position* pos, operand* out, il_expr_node** out_call) {
  il_expr_node* node = make_call_node(callee, routine_type, qualified, arrow, pointer_to_member,
                                      check_flags, pos, out_call);
  make_expression_operand(out, node);
  if (pos) out->position = *pos;
  il_type* rt = skip_typerefs(routine_type);
  // A call returning a reference yields the object referred to, so the operand is dereferenced.
  // That makes it an lvalue, and for "T&& f()" it must then be turned into an xvalue, in this
  // order.
  if (rt && rt->kind == tk_routine && is_reference_type(rt->routine.return_type)) {
    dereference_reference_operand(out);
    if (is_rvalue_reference_type(rt->routine.return_type)) make_operand_xvalue(out);
  }
}

// Links the nodes through their next fields: for "x.f(a, b)" the list becomes f, x, a, b. The
// argument list is taken over, not copied. With an error callee, the result is an error operand at
// pos and out_call is not written.
void make_call_operand(operand* callee, operand* object, il_expr_node* arguments,
                       uint8_t check_flags, const source_position* pos, operand* out,
                       il_expr_node** out_call) {
  if (operand_is_error(callee)) {
    make_error_operand(out);
    if (pos) out->position = *pos;
    return;
  }
  // A member call: the object (a class glvalue, or a pointer for "->")
  // comes between the callee and the arguments.
  il_expr_node* object_node = nullptr;
  bool arrow = false;
  if (object && object->kind != ok_error) {
    arrow = is_pointer_type(skip_typerefs(object->type));
    object_node = operand_to_expr_node(object);
    object_node->next = arguments;
    arguments = object_node;
  }
  // The function type comes from behind a pointer or a pointer to member. Any other callee type
  // leaves it unknown, and make_call_node then builds a plain call of unknown type.
  il_type* t = skip_typerefs(callee->type);
  il_type* routine_type = get_unknown_type();
  bool pointer_to_member = false;
  if (t->kind == tk_ptr_to_member) {
    routine_type = ptr_to_member_member_type(t);
    pointer_to_member = true;
  } else if (is_pointer_type(t)) {
    routine_type = pointed_to_type(t);
  }
  bool qualified = (callee->flags & of_qualified) != 0;
  il_expr_node* callee_node = operand_to_expr_node(callee);
  callee_node->next = arguments;
  make_call_result_operand(callee_node, routine_type, qualified, arrow, pointer_to_member,
                           check_flags, pos, out, out_call);
}

namespace {

// The member of the set whose type the target's is (for a pointer, a
// pointer to member, a reference or a function type): *matches counts
// the candidates (a function that is no template preferred to a
// template's instance).
struct set_choice {
  // Meaningful only when matches is 1: with several plain matches it holds the last one found, and
  // with several unordered instances it is null.
  fe_symbol* chosen = nullptr;
  int matches = 0;
  bool member_pointer = false;
  // True when the choice came from a template, whose use must then be noted before the operand is
  // made.
  bool is_instance = false;
  il_type* target = nullptr;  // without typerefs and references
};

// A member function's cv-qualifiers and ref-qualifier ("int (C::*)(int) &"
// takes "get(int) &", not "get(int) &&").
bool same_member_qualifiers(const il_routine_type_supplement* a, const il_routine_type_supplement* b) {
  return (a->member_qualifiers & tq_all) == (b->member_qualifiers & tq_all) && (a->byte & 0xC0) == (b->byte & 0xC0);
}

// False means the target is not function-like, so the set was not searched. True with matches 0
// means it was searched and nothing fitted. The operand is left unchanged, which lets
// overload_set_converts_to use this as a mere test.
bool choose_from_set(const operand* o, il_type* target, set_choice* c) {
  il_type* t = skip_typerefs(target);
  if (t && is_reference_type(t)) t = skip_typerefs(pointed_to_type(t));
  c->target = t;
  il_type* wanted = nullptr;
  bool member_pointer = false;
  if (t && t->kind == tk_ptr_to_member) {
    wanted = skip_typerefs(ptr_to_member_member_type(t));
    member_pointer = true;
  } else if (t && is_pointer_type(t)) {
    wanted = skip_typerefs(pointed_to_type(t));
  } else if (t && t->kind == tk_routine) {
    wanted = t;
  }
  c->member_pointer = member_pointer;
  if (!wanted || wanted->kind != tk_routine) return false;
  const il_routine_type_supplement* ws = wanted->routine.routine_supplement;
  fe_symbol* chosen = nullptr;
  int matches = 0;
  // A function template's instance whose type is the target's (explicit
  // arguments first, the others deduced from it).
  auto* explicit_args = static_cast<il_template_arg*>(o->template_args);
  bool explicit_given = (o->flags2 & of2_explicit_template_args) != 0;
  std::vector<fe_symbol*> instances;
  source_position pos = o->name_position;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(o->symbol, &it); f; f = overload_set_iter_next(&it)) {
    fe_symbol* s = symbol_target(f) ? symbol_target(f) : f;
    if (s->kind == sk_function_template) {
      function_instance* made = function_template_instance_for_type(s, explicit_args, wanted, &pos);
      il_routine* r = made ? symbol_routine(made->symbol) : nullptr;
      il_type* rt = r ? skip_typerefs(r->type) : nullptr;
      bool nonstatic_member = rt && rt->routine.routine_supplement && rt->routine.routine_supplement->this_class;
      // Static member functions have no this_class, so they match an ordinary function pointer
      // like any free function.
      if (!rt || nonstatic_member != member_pointer) continue;
      if (member_pointer && !same_member_qualifiers(rt->routine.routine_supplement, ws)) continue;
      // The set can lead to the same instance more than once; counting it twice would make a clear
      // choice look ambiguous.
      if (std::find(instances.begin(), instances.end(), made->symbol) == instances.end())
        instances.push_back(made->symbol);
      continue;
    }
    // With "f<int>" only templates can be meant, so ordinary functions drop out.
    if (explicit_given) continue;
    il_routine* r = symbol_routine(s);
    il_type* rt = r ? skip_typerefs(r->type) : nullptr;
    if (!rt || rt->kind != tk_routine) continue;
    const il_routine_type_supplement* rs = rt->routine.routine_supplement;
    // A member function that is not static is reached only by a pointer
    // to member, with its qualifiers.
    bool nonstatic_member = rs && rs->this_class;
    if (nonstatic_member != member_pointer) continue;
    if (member_pointer && !same_member_qualifiers(rs, ws)) continue;
    // The types must agree exactly, return type included: "int f(int)" does not fit a target of
    // "long (*)(int)", as conversions play no part here.
    if (!types_are_equivalent(rt->routine.return_type, wanted->routine.return_type, 0)) continue;
    if (!routine_parameters_equivalent(rt, wanted, 0, nullptr)) continue;
    chosen = s;
    ++matches;
  }
  // Of several templates' instances, the one of the most specialized
  // template (it must be more specialized than each of the others).
  fe_symbol* instance = instances.empty() ? nullptr : instances.front();
  // One pass finds a candidate but does not prove it best, since two templates may be unordered.
  // If B beats A but B and C are unordered, B is kept, the check against C fails, and the count
  // stays 3, which is ambiguous.
  for (fe_symbol* other : instances)
    if (compare_function_template_instances(other, instance) > 0) instance = other;
  int instance_matches = static_cast<int>(instances.size());
  if (instance_matches > 1 &&
      std::all_of(instances.begin(), instances.end(), [instance](fe_symbol* other) {
        return other == instance || compare_function_template_instances(instance, other) > 0;
      }))
    instance_matches = 1;
  // A single plain match wins over however many instances, because they are consulted only when
  // matches is 0.
  if (matches == 0 && instance_matches == 1) {
    chosen = instance;
    matches = 1;
    c->is_instance = true;
  } else if (matches == 0) {
    matches = instance_matches;
  }
  c->chosen = chosen;
  c->matches = matches;
  return true;
}

}  // namespace

bool overload_set_converts_to(const operand* o, il_type* target) {
  set_choice c;
  return o->kind == ok_overload_set && o->symbol && choose_from_set(o, target, &c) && c.matches == 1;
}

// False leaves the operand as it was, for the caller to deal with. True means it was replaced,
// possibly by an error operand, so callers must test for that.
bool resolve_overload_set_to_type(operand* o, il_type* target) {
  if (o->kind != ok_overload_set || !o->symbol) return false;
  set_choice c;
  if (!choose_from_set(o, target, &c)) return false;
  fe_symbol* chosen = c.chosen;
  int matches = c.matches;
  bool member_pointer = c.member_pointer;
  il_type* t = c.target;
  source_position pos = o->name_position;
  if (matches == 1 && c.is_instance) note_function_instance_used(chosen, &pos);
  if (matches != 1) {
    // Several matches give 451, none gives 387.
    expr_error_at_entity(matches ? 451 : 387, &pos, o->symbol);
    set_error_operand(o);
    return true;
  }
  // The operand is overwritten below. Its expression position is put back at the end, because the
  // new operand is made at the name's position.
  operand saved = *o;
  pending_use* uses = note_symbol_use(chosen, &pos);
  if (member_pointer) {
    make_member_ref_operand(o, chosen, true, uses);
    make_member_pointer_operand(o, &pos);
  } else {
    make_routine_operand(false, chosen, &pos, uses, o);
    // "int (*p)(int) = f;" needs the pointer, while "int (&r)(int) = f;" must keep the function
    // designator, which bind_reference then binds.
    if (!t || t->kind != tk_routine) function_to_pointer_conversion(&pos, o, 0, false);
  }
  o->position = saved.position;
  return true;
}

// Handles "f<int>" where no target type helps to choose: it succeeds only if the explicit
// arguments lead to exactly one instance. Otherwise the operand remains an overload set that can
// still be resolved against a type.
bool resolve_explicit_template_id(operand* o) {
  if (o->kind != ok_overload_set || !o->symbol || !(o->flags2 & of2_explicit_template_args)) return false;
  auto* explicit_args = static_cast<il_template_arg*>(o->template_args);
  source_position pos = o->name_position;
  fe_symbol* instance = nullptr;
  int found = 0;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(o->symbol, &it); f; f = overload_set_iter_next(&it)) {
    fe_symbol* s = symbol_target(f) ? symbol_target(f) : f;
    if (s->kind != sk_function_template) continue;
    fe_symbol* made = function_template_instance_for_call(s, explicit_args, nullptr, &pos);
    il_routine* r = made ? symbol_routine(made) : nullptr;
    il_type* rt = r ? skip_typerefs(r->type) : nullptr;
    // A member function that is not static needs a pointer to member.
    if (!rt || (rt->routine.routine_supplement && rt->routine.routine_supplement->this_class)) continue;
    // Comparing with the previous instance is enough: A, A counts 1, while A, B, A counts 3, and
    // any count but 1 is refused.
    if (made != instance) ++found;
    instance = made;
  }
  if (found != 1) return false;
  operand saved = *o;
  note_function_instance_used(instance, &pos);
  make_routine_operand(false, instance, &pos, note_symbol_use(instance, &pos), o);
  o->position = saved.position;
  return true;
}
