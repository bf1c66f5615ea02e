// The type traits answered by building an expression: each test runs in an
// unevaluated context that reports nothing and in a trial that counts the
// errors anything it reaches reports; the trait holds when neither failed.
// A class instantiated meanwhile is the program's own: its errors stay.
#include "cfe/expr/expression_traits.h"

#include "cfe/class/implicit_members.h"
#include "cfe/class/special_members.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/expr/assignment_operators.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/expr_queries.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_traverse.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/variable_values.h"
#include "cfe/template/class_templates.h"
#include "cfe/types/conversions.h"
#include "cfe/types/type_traits_fold.h"
#include "cfe/types/types.h"

namespace {

// The quiet context of one test. Its failure is its own: an enclosing
// tentative context (a candidate's trial read) does not fail with it.
struct trait_trial {
  expr_context ctx;
  int errors_before;
  trait_trial() {
    push_expr_context(&ctx, eck_unevaluated);
    ctx.tentative = 1;
    ctx.suppress_diagnostics = 1;
    ++diag_trial_depth;
    errors_before = diag_trial_errors;
  }
  bool failed() const { return ctx.failed || diag_trial_errors != errors_before; }
  ~trait_trial() {
    --diag_trial_depth;
    diag_trial_errors = errors_before;
    ctx.failed = 0;
    pop_expr_context();
  }
  trait_trial(const trait_trial&) = delete;
  trait_trial& operator=(const trait_trial&) = delete;
};

// An instance of a class template the test needs complete is made first,
// outside the trial: its errors are the program's.
void complete_instance(il_type* t, const source_position* pos) {
  class_instance* inst = t ? class_instance_of(skip_typerefs(t)) : nullptr;
  if (inst && !inst->dependent) instantiate_class_instance(inst, pos);
}

// The exception specification as written, whether or not exceptions are
// enabled (as the noexcept operator answers).
bool declared_nothrow(const il_routine* r) {
  auto& enabled = fe_settings.sw[opt_exceptions];
  const auto saved = enabled;
  enabled = 1;
  const bool nothrow = r && routine_type_is_nothrow(r->type);
  enabled = saved;
  return nothrow;
}

// Whether destroying an object of the class cannot throw: a destructor
// declared without an exception specification has the implicit one, which
// throws only where a base's or member's destructor may.
bool destruction_is_nothrow(il_type* cls, int depth = 0) {
  il_type* c = skip_typerefs(type_without_array_levels(cls));
  if (!c || !is_class_type(c) || depth > 1000) return true;
  special_selection s = probe_destructor(c);
  il_routine* d = s.chosen ? static_cast<il_routine*>(s.chosen->data) : nullptr;
  if (!d) return true;
  il_type* rt = skip_typerefs(d->type);
  if (rt && rt->kind == tk_routine && rt->routine.routine_supplement->exception_specification) return declared_nothrow(d);
  il_class_type_supplement* supplement = c->class_part.class_supplement;
  // The direct bases: an indirect one is asked through them.
  for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & bcf_direct) && !destruction_is_nothrow(b->base, depth + 1)) return false;
  for (il_field* f = c->class_part.first_field; f; f = f->next)
    if (!destruction_is_nothrow(f->type, depth + 1)) return false;
  return true;
}

bool routine_is_trivial(const il_routine* r) { return r && (r->routine_flags[17] & rf17_trivial); }

// Whether the expression calls a function other than a trivial special
// member (the trivially-forms of the traits ask for none).
void nontrivial_call_hook(il_expr_node* e, traversal_control* b) {
  bool found = false;
  if (e->kind == enk_new_delete || e->kind == enk_throw) {
    found = true;
  } else if (e->kind == enk_operation && e->operation.op >= eok_call && e->operation.op <= eok_points_to_pm_call) {
    il_expr_node* callee = first_operand(e);
    while (callee && callee->kind == enk_operation && callee->operation.op == eok_address_of) callee = first_operand(callee);
    found = !(callee && callee->kind == enk_routine && routine_is_trivial(callee->routine));
  }
  if (found) {
    b->result = 1;
    b->stop = 1;
  }
}

void nontrivial_init_hook(il_dynamic_init* d, traversal_control* b) {
  bool found = (d->routine && !routine_is_trivial(d->routine)) ||
               (d->init_kind == dik_constructor && !routine_is_trivial(static_cast<il_routine*>(d->value)));
  if (found) {
    b->result = 1;
    b->stop = 1;
  }
}

bool calls_nontrivial_function(il_expr_node* e) {
  if (!e) return false;
  traversal_control b;
  clear_traversal_control(&b);
  b.expr_pre_hook = nontrivial_call_hook;
  b.dynamic_init_pre_hook = nontrivial_init_hook;
  traverse_expr(e, &b);
  return b.result != 0;
}

// What the nothrow and trivially forms ask of the built expression.
bool expression_meets(operand* built, int trait) {
  if (operand_is_error(built)) return false;
  if (trait != tc_is_nothrow_constructible && trait != tc_is_nothrow_assignable &&
      trait != tc_is_trivially_constructible && trait != tc_is_trivially_assignable)
    return true;
  il_expr_node* node = operand_to_expr_node(built);
  if (trait == tc_is_nothrow_constructible || trait == tc_is_nothrow_assignable) return !expression_can_throw(node);
  return !calls_nontrivial_function(node);
}

// An object type no value can be made of for the tests.
bool unusable_object_type(il_type* t) {
  il_type* b = skip_typerefs(t);
  return !b || is_error_type(b) || is_void_type(b) || is_routine_type(b) || is_array_type(b) ||
         is_incomplete_type(b) || (is_class_type(b) && is_abstract_class_type(b));
}

void throwing_temporary_hook(il_expr_node* e, traversal_control* b) {
  if (e->kind != enk_temp_init || destruction_is_nothrow(e->type)) return;
  b->result = 1;
  b->stop = 1;
}

}  // namespace

bool declval_operand(il_type* type, const source_position* pos, operand* out) {
  if (!pos) pos = &null_source_position;
  il_type* t = skip_typerefs(type);
  if (!t || is_error_type(t)) return false;
  const bool reference = is_reference_type(t);
  il_type* object = reference ? pointed_to_type(t) : type;
  complete_instance(object, pos);
  il_type* b = skip_typerefs(object);
  if (!b || is_void_type(b)) return false;
  if (is_routine_type(b)) {
    make_type_placeholder_operand(out, object);
    out->position = *pos;
    return true;
  }
  if (!reference && is_incomplete_type(b)) return false;
  il_variable* v = make_variable_of_type(sc_auto, object, -1);
  v->header.position = *pos;
  make_variable_operand(v, pos, out, nullptr);
  if (!is_lvalue_reference_type(t)) make_operand_xvalue(out);
  return true;
}

bool trait_is_convertible(il_type* from, il_type* to, const source_position* pos) {
  if (!pos) pos = &null_source_position;
  il_type* target = skip_typerefs(to);
  if (target && is_void_type(target)) return true;
  if (!is_reference_type(target)) {
    complete_instance(target, pos);
    if (unusable_object_type(target)) return false;
  }
  trait_trial trial;
  operand value;
  if (!declval_operand(from, pos, &value)) return false;
  // "To test() { return declval<From>(); }": copy-initialization.
  convert_initializing_operand(&value, to, false, false, false, 0);
  return !trial.failed() && !operand_is_error(&value);
}

bool trait_is_constructible(il_type* type, il_expr_node* argument_types, int trait, const source_position* pos) {
  if (!pos) pos = &null_source_position;
  il_type* t = skip_typerefs(type);
  const bool reference = t && is_reference_type(t);
  // "T t[N]()" value-initializes the elements (as g++ answers); no list
  // of values makes an array here.
  if (t && is_array_type(t))
    return !argument_types && !is_unknown_bound_array_type(t) &&
           trait_is_constructible(array_element_type(t), nullptr, trait, pos);
  if (!reference) {
    complete_instance(t, pos);
    if (unusable_object_type(t)) return false;
  }
  trait_trial trial;
  expr_list arguments{};
  int count = 0;
  for (il_expr_node* n = argument_types; n; n = n->next, ++count) {
    operand value;
    if (n->kind != enk_type_operand || !declval_operand(n->type_operand.type, pos, &value)) {
      free_expr_list_and_clear(&arguments);
      return false;
    }
    list_add(&arguments, make_operand_element(&value), false);
  }
  operand built;
  if (is_class_type(t)) {
    // "T t(args...)": direct-initialization.
    build_class_functional_cast(t, &arguments, false, pos, &built);
  } else if (count == 1) {
    // The one value initializes the object or binds the reference
    // directly: no cast, so no downcast or reinterpretation.
    list_take_first_operand(&arguments, &built);
    convert_initializing_operand(&built, type, true, false, false, icf_direct);
  } else {
    free_expr_list_and_clear(&arguments);
    // "T t()" of a scalar is value-initialization; a reference needs a
    // value, and no scalar takes more than one.
    return count == 0 && !reference;
  }
  if (trial.failed() || !expression_meets(&built, trait)) return false;
  // The temporary "T(args)" makes is destroyed too (g++ asks so as well).
  if (!is_class_type(t)) return true;
  const int destruction = trait == tc_is_nothrow_constructible     ? tc_is_nothrow_destructible
                          : trait == tc_is_trivially_constructible ? tc_is_trivially_destructible
                                                                   : tc_is_destructible;
  return trait_is_destructible(t, destruction, pos);
}

bool trait_is_destructible(il_type* type, int trait, const source_position* pos) {
  if (!pos) pos = &null_source_position;
  il_type* t = skip_typerefs(type);
  if (!t || is_error_type(t) || is_routine_type(t) || is_void_type(t)) return false;
  if (is_reference_type(t)) return true;
  if (is_unknown_bound_array_type(t)) return false;
  t = skip_typerefs(type_without_array_levels(t));
  if (!is_class_type(t)) return true;
  complete_instance(t, pos);
  if (is_incomplete_type(t)) return false;
  special_selection s;
  {
    trait_trial trial;
    s = probe_destructor(t);
    if (trial.failed()) return false;
  }
  if (s.kind != ssk_ok) return false;
  il_routine* d = s.chosen ? static_cast<il_routine*>(s.chosen->data) : nullptr;
  if (trait == tc_is_nothrow_destructible) return destruction_is_nothrow(t);
  if (trait == tc_is_trivially_destructible) {
    const class_special_info* info = class_special_members(t);
    return !d || (info && info->trivial_destructor);
  }
  return true;
}

bool trait_is_assignable(il_type* target, il_type* source, int trait, const source_position* pos) {
  if (!pos) pos = &null_source_position;
  trait_trial trial;
  operand left, right, built;
  if (!declval_operand(target, pos, &left) || !declval_operand(source, pos, &right)) return false;
  do_simple_assignment(&left, &right, pos, &built);
  return !trial.failed() && expression_meets(&built, trait);
}

bool temporaries_may_throw_when_destroyed(il_expr_node* e) {
  if (!e) return false;
  traversal_control b;
  clear_traversal_control(&b);
  b.expr_pre_hook = throwing_temporary_hook;
  traverse_expr(e, &b);
  return b.result != 0;
}
