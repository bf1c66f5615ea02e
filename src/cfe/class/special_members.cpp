// Special member selection for objects of a class, and the predeclared
// std::nullptr_t.
#include "cfe/class/special_members.h"

#include "cfe/class/access_control.h"
#include "cfe/class/implicit_members.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/typedefs.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/lookup.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/call_candidates.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/overload_ranking.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/variable_values.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/types.h"

namespace {

// Every qualifier mask compared in this code is cut to these two bits, so no other type qualifier
// can rule out a candidate.
constexpr std::uint8_t cv_bits = tq_const | tq_volatile;

// A null symbol, or one without a routine, counts as not deleted. The symbol's data is read as a
// routine with no test of its kind, so an overload set or a template must not be passed in.
bool deleted(const fe_symbol* f) {
  const il_routine* r = f ? static_cast<const il_routine*>(f->data) : nullptr;
  return r && (r->routine_flags[12] & rf12_deleted);
}

// The routine's "this" qualifiers.
std::uint8_t this_qualifiers(const il_routine* r) {
  // The routine type may be named through typedefs, which are looked through first. No routine, or
  // a type that is not a routine, gives 0.
  il_type* t = r ? skip_typerefs(r->type) : nullptr;
  return t && t->kind == tk_routine ? t->routine.routine_supplement->member_qualifiers & cv_bits : 0;
}

// A tentative context: nothing reported, failures only recorded.
struct quiet_context {
  expr_context ctx;
  quiet_context() {
    // The context pushed is this object's own member, so the object must stay in place until its
    // destructor pops it, and contexts opened later must be closed before then.
    push_expr_context(&ctx, eck_unevaluated);
    ctx.tentative = 1;
    ctx.suppress_diagnostics = 1;
  }
  ~quiet_context() { pop_expr_context(); }
};

// An lvalue (or, for a move, an xvalue) of the class with the qualifiers,
// standing for the source of a copy.
void make_source_probe(il_type* cls, std::uint8_t qualifiers, bool rvalue, operand* out) {
  il_variable* v = make_variable_of_type(sc_auto, make_qualified_type(cls, qualifiers), -1);
  v->header.position = cls->header.position;
  make_variable_operand(v, &cls->header.position, out, nullptr);
  // A variable operand is an lvalue. Only as an xvalue can the source bind to an rvalue reference
  // parameter, which is what a move needs.
  if (rvalue) make_operand_xvalue(out);
}

// The one argument of a copy or move probe: a source of the class with the
// qualifiers, built in a quiet context that lives as long as the probe.
struct probe_arguments {
  // Declared first so that the context is open before the source and the list are built, and is
  // popped only after the destructor body has freed the list.
  quiet_context quiet;
  operand source;
  expr_list list{};
  probe_arguments(il_type* cls, std::uint8_t qualifiers, bool rvalue) {
    make_source_probe(cls, qualifiers & cv_bits, rvalue, &source);
    list_add(&list, make_operand_element(&source), false);
  }
  ~probe_arguments() { free_expr_list_and_clear(&list); }
  // A copy would free the same list and pop the context a second time.
  probe_arguments(const probe_arguments&) = delete;
  probe_arguments& operator=(const probe_arguments&) = delete;
};

// Runs after overload resolution, which in C++ ignores both deletion and access. Deletion is
// tested first, so a function that is both deleted and private answers ssk_deleted. The chosen
// symbol must not be null.
special_selection judged(fe_symbol* chosen, il_type* cls) {
  if (deleted(chosen)) return {ssk_deleted, chosen};
  if (!is_member_accessible(chosen, cls)) return {ssk_inaccessible, chosen};
  return {ssk_ok, chosen};
}

// The candidates of the operator= set for a target with the qualifiers.
overload_candidate* assignment_candidates(fe_symbol* set, std::uint8_t target_qualifiers,
                                          expr_list_element* arguments, bool* qualifiers_prevented) {
  overload_candidate* candidates = nullptr;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(set, &it); f; f = overload_set_iter_next(&it)) {
    if (f->kind == sk_function_template) {
      // An operator= template competes with the instance the source deduces.
      add_call_candidate(f, set, arguments, false, &candidates);
      continue;
    }
    il_routine* r = symbol_routine(f);
    if (!r || is_static_member_function(r)) continue;
    // A bit left over is a qualifier of the target that the function's "this" lacks. A const
    // target leaves tq_const against a plain operator=, which is skipped; a plain target leaves 0
    // against a const operator=, which stays a candidate.
    if (target_qualifiers & ~this_qualifiers(r)) {
      *qualifiers_prevented = true;
      continue;
    }
    add_call_candidate(f, set, arguments, false, &candidates);
  }
  // The list may be null, and the caller has to free it.
  return candidates;
}

fe_symbol* assignment_set(il_type* cls) {
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  return cs ? cs->assignment_operator : nullptr;
}

}  // namespace

special_selection probe_copy_constructor(il_type* cls, std::uint8_t source_qualifiers, bool rvalue) {
  il_type* c = cls ? skip_typerefs(cls) : nullptr;
  const class_special_info* info = class_special_members(c);
  // A null class or a type without special member information answers ssk_ok with no function, so
  // callers must not expect a symbol whenever the kind is ssk_ok.
  if (!info) return {ssk_ok, nullptr};
  if (info->copy_ctor_suppressed && !info->user_copy_ctor) return {ssk_suppressed, nullptr};
  // A copy the class does bitwise, with no constructor of its own for it.
  if (!info->user_copy_ctor && !info->user_move_ctor && info->trivial_copy_ctor && !info->implicit_copy_ctor)
    return {ssk_ok, nullptr};
  if (!class_has_constructors(c)) return {ssk_ok, nullptr};
  // Built only after the early answers above, so those push no context and make no variable.
  probe_arguments arguments(c, source_qualifiers, rvalue);
  bool ambiguous = false;
  fe_symbol* chosen =
      select_constructor(c, arguments.list.first, ccf_direct | ccf_quiet, &c->header.position, &ambiguous);
  if (!chosen) return {ambiguous ? ssk_ambiguous : ssk_none, nullptr};
  return judged(chosen, c);
}

special_selection probe_default_constructor(il_type* cls) {
  il_type* c = cls ? skip_typerefs(cls) : nullptr;
  if (!c || !class_special_members(c) || !class_has_constructors(c)) return {ssk_ok, nullptr};
  bool ambiguous = false;
  // With no arguments there is no source to build, hence no probe context; ccf_quiet asks for
  // silence instead.
  fe_symbol* chosen = select_constructor(c, nullptr, ccf_direct | ccf_quiet, &c->header.position, &ambiguous);
  if (!chosen) return {ambiguous ? ssk_ambiguous : ssk_none, nullptr};
  return judged(chosen, c);
}

special_selection probe_assignment_operator(il_type* cls, std::uint8_t target_qualifiers,
                                            std::uint8_t source_qualifiers, bool rvalue) {
  il_type* c = cls ? skip_typerefs(cls) : nullptr;
  const class_special_info* info = class_special_members(c);
  if (!info) return {ssk_ok, nullptr};
  fe_symbol* set = assignment_set(c);
  if (!set) return {info->copy_assignment_suppressed ? ssk_suppressed : ssk_none, nullptr};
  // Only the implicit copy assignment, and it is a bitwise copy.
  if (set == info->implicit_copy_assignment && !(target_qualifiers & cv_bits)) {
    // A deleted operator is left to the full selection below, where judged() answers ssk_deleted.
    // An overload set has a symbol of its own and so never equals the implicit operator.
    il_routine* r = symbol_routine(set);
    if (r && (r->routine_flags[17] & rf17_trivial) && !(r->routine_flags[12] & rf12_deleted)) return {ssk_ok, set};
  }
  probe_arguments arguments(c, source_qualifiers, rvalue);
  // Filled in but not passed on: a target whose qualifiers rule out every candidate comes back as
  // plain ssk_none.
  bool prevented = false;
  overload_candidate* candidates =
      assignment_candidates(set, target_qualifiers & cv_bits, arguments.list.first, &prevented);
  selection_outcome outcome{};
  select_best_candidate(&candidates, &outcome);
  // The winner is read from the head of the list, which is empty when nothing was viable. It has
  // to be taken before the list is freed on the next line.
  fe_symbol* chosen = !outcome.ambiguous && candidates ? candidates->function : nullptr;
  free_overload_candidates(candidates);
  if (!chosen) return {outcome.ambiguous ? ssk_ambiguous : ssk_none, nullptr};
  return judged(chosen, c);
}

special_selection probe_destructor(il_type* cls) {
  il_type* c = cls ? skip_typerefs(cls) : nullptr;
  const class_special_info* info = class_special_members(c);
  if (!info) return {ssk_ok, nullptr};
  fe_symbol* d = class_destructor(c);
  // A class may have no destructor symbol simply because it needs none, which is fine; only a
  // suppressed one is a failure.
  if (!d) return {info->destructor_suppressed ? ssk_suppressed : ssk_ok, nullptr};
  return judged(d, c);
}

// The counterpart of probe_assignment_operator for a real assignment: it works on the actual
// operands in the caller's context and reports why nothing was chosen. Null means failure.
fe_symbol* select_assignment_operator(il_type* cls, const operand* target, const operand* source,
                                      const source_position* pos) {
  il_type* c = skip_typerefs(cls);
  fe_symbol* set = assignment_set(c);
  // Where diagnostics are suppressed, a failed selection marks the context as failed, so an
  // enclosing tentative check still learns of it.
  bool report = !context_suppresses_diagnostics();
  if (!set) {
    if (report) expr_diag_at_type(373, ds_error, pos, c);
    else mark_expr_context_failed();
    return nullptr;
  }
  std::uint8_t target_qualifiers = get_type_qualifiers(target->type, 0) & cv_bits;
  expr_list arguments{};
  list_add(&arguments, make_operand_element(source), false);
  bool prevented = false;
  overload_candidate* candidates = assignment_candidates(set, target_qualifiers, arguments.first, &prevented);
  selection_outcome outcome{};
  select_best_candidate(&candidates, &outcome);
  fe_symbol* chosen = !outcome.ambiguous && candidates ? candidates->function : nullptr;
  free_overload_candidates(candidates);
  free_expr_list_and_clear(&arguments);
  // Operands already in error end the selection with no further message. Both lists are freed by
  // this point.
  if (outcome.error_operands) return nullptr;
  if (!chosen) {
    // Starts from 374 for ambiguity or 373 for no match, then narrows it. If the class has only
    // operator=(C&) and the source is const, nothing matches, but the probe repeated with source
    // qualifiers 0 succeeds, giving 372.
    int message = outcome.ambiguous ? 374 : 373;
    // Only an operator= that takes a non-const source, and the source is const.
    if (!outcome.ambiguous && (get_type_qualifiers(source->type, 0) & tq_const) &&
        probe_assignment_operator(c, target_qualifiers, 0, false).kind == ssk_ok)
      message = 372;
    // Tested last, so it replaces 372 as well as 373: a const target with only a plain operator=
    // gives 138. Ambiguity keeps 374.
    if (prevented && !outcome.ambiguous) message = 138;
    if (!report) {
      mark_expr_context_failed();
    } else if (message == 138) {
      expr_error_at(138, pos);
    } else {
      expr_diag_at_type(message, ds_error, pos, c);
    }
    return nullptr;
  }
  if (!check_member_access(c, c, chosen, pos)) return nullptr;
  note_function_instance_used(chosen, pos);  // an operator= template's instance gets its definition
  return chosen;
}

void declare_std_nullptr_t() {
  fe_symbol* std_symbol = lookup_name_text("std", nullptr, false, 0);
  // Without a namespace std there is nowhere to put the name, and nothing is declared.
  if (!std_symbol || std_symbol->kind != sk_namespace) return;
  // The typedef goes into the current scope, so std is opened around it and popped again to leave
  // the scope stack as it was.
  push_namespace_scope(static_cast<il_namespace*>(std_symbol->data));
  declare_builtin_typedef("nullptr_t", get_nullptr_type());
  pop_scope();
}
