#include "cfe/operand/class_construction.h"

#include "cfe/decl/initializer_walk.h"
#include "cfe/operand/class_conversions.h"
#include "cfe/template/function_templates.h"

#include "cfe/class/access_control.h"
#include "cfe/class/implicit_members.h"
#include "cfe/class/member_functions.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/symbols.h"
#include "cfe/names/use_marking.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/call_arguments.h"
#include "cfe/operand/call_candidates.h"
#include "cfe/operand/class_conversions.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/overload_ranking.h"
#include "cfe/class/inheriting_ctors.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/temporaries.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

il_type* bare_class(il_type* t) { return t ? skip_typerefs(t) : nullptr; }

// The constructors as candidates for the arguments.
int add_constructor_candidates(il_type* cls, expr_list_element* arguments, bool direct,
                               overload_candidate** list, int* explicit_skipped) {
  int tried = 0;
  inherit_constructor_template_instances(cls, arguments);
  fe_symbol* set = class_constructors(cls);
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(set, &it); f; f = overload_set_iter_next(&it)) {
    ++tried;
    if (!direct && constructor_is_explicit(f)) {
      ++*explicit_skipped;
      continue;
    }
    if (add_call_candidate(f, set, arguments, false, list) && inherited_constructor_base(symbol_routine(f))) {
      (*list)->inherited = 1;
      if (inherits_constructor_template(symbol_routine(f))) (*list)->from_template = true;
    }
  }
  return tried;
}

bool same_class(il_type* a, il_type* b) { return a && b && bare_class(a) == bare_class(b); }

// A copy of the class by its implicit copy constructor: the user declared
// no copy or move constructor.
bool implicit_copy_applies(il_type* c, const operand* source) {
  if (!same_class(source->type, c)) return false;
  const class_special_info* info = class_special_members(c);
  if (info && (info->user_copy_ctor || info->user_move_ctor)) return false;
  // A copy constructor declared implicitly is chosen by overload resolution.
  if (!class_copy_is_trivial(c)) {
    if (info && info->implicit_copy_ctor) return false;
    subsystem_not_available("implicitly declared constructors");
  }
  return true;
}

// A bitwise copy of a class value: the value itself.
il_dynamic_init* value_copy_record(operand* source) {
  apply_operand_conversions(source, 0);
  if (operand_is_error(source)) return nullptr;
  il_expr_node* temp = nullptr;
  if (operand_temp_init_node(source, &temp) && temp->dynamic_init) {
    // The temporary itself becomes the object: its copy is elided.
    return temp->dynamic_init;
  }
  return make_expression_dynamic_init(operand_to_expr_node(source));
}

// Whether the one argument is an object of a class derived from c.
bool derived_class_operand(il_type* c, expr_list_element* argument) {
  const operand* source = element_operand(argument);
  il_type* sc = source->type ? bare_class(source->type) : nullptr;
  return sc && is_class_type(sc) && sc != c && class_is_same_or_derived(sc, c);
}

// A bitwise copy of the object's part of class c (the object itself when
// it is of class c); null after the message of an inaccessible or
// ambiguous base.
il_dynamic_init* base_part_copy_record(operand* source, il_type* c) {
  if (!same_class(source->type, c)) {
    source_position at = source->position;
    if (!convert_object_to_member_class(source, c, false, &at, true)) return nullptr;
  }
  return value_copy_record(source);
}

}  // namespace

namespace {
base_construction current_base{};
}  // namespace

base_construction begin_base_construction(il_type* base, il_type* derived) {
  base_construction previous = current_base;
  current_base = base_construction{base, derived};
  return previous;
}

void end_base_construction(base_construction previous) { current_base = previous; }

bool note_constructor_use(fe_symbol* constructor, const source_position* pos) {
  il_routine* r = symbol_routine(constructor);
  if (r && (r->routine_flags[12] & rf12_deleted)) {
    if (expr_errors_permitted()) report_deleted_function_use(constructor, pos);
    else mark_expr_context_failed();
    return false;
  }
  // A private or protected constructor is called from where its class
  // allows it.
  il_type* cls = member_function_class(r);
  if (cls) {
    // Quietly (a trait's trial, a tentative conversion) only asked.
    const bool quiet = context_suppresses_diagnostics();
    // A base subobject is constructed through the derived object.
    il_type* object = current_base.base && bare_class(current_base.base) == bare_class(cls) ? current_base.derived : cls;
    if (quiet ? access_checks_enabled() && !is_member_accessible(constructor, cls)
              : !check_member_access(object, cls, constructor, pos)) {
      if (quiet) mark_expr_context_failed();
      return false;
    }
  }
  mark_symbol_use(context_potentially_evaluated(), constructor, pos, 0x04);
  define_implicit_member_for_use(r);
  // An instance of a constructor template gets its definition.
  note_function_instance_used(constructor, pos);
  return true;
}

namespace {

// A std::initializer_list first parameter (by value or reference), any
// others with default arguments.
bool is_initializer_list_constructor(const il_routine* r) {
  il_type* type = r ? skip_typerefs(r->type) : nullptr;
  il_param_type* first = type && type->kind == tk_routine && type->routine.routine_supplement
                             ? type->routine.routine_supplement->first_param
                             : nullptr;
  if (!first) return false;
  for (il_param_type* p = first->next; p; p = p->next)
    if (!(p->param_flags[0] & ptf_has_default_arg)) return false;
  il_type* t = skip_typerefs(first->type);
  if (is_reference_type(t)) t = skip_typerefs(pointed_to_type(t));
  return initializer_list_element_type(t) != nullptr;
}

}  // namespace

fe_symbol* select_constructor(il_type* cls, expr_list_element* arguments, unsigned flags,
                              const source_position* pos, bool* ambiguous) {
  if (ambiguous) *ambiguous = false;
  il_type* c = bare_class(cls);
  overload_candidate* candidates = nullptr;
  int explicit_skipped = 0;
  int tried = add_constructor_candidates(c, arguments, (flags & (ccf_direct | ccf_copy_list)) != 0,
                                         &candidates, &explicit_skipped);
  if (flags & ccf_no_user_conversions) {
    for (overload_candidate** link = &candidates; *link;) {
      const implicit_conversion* first = (*link)->conversions;
      if (!first || first->rank != icr_user_defined) {
        link = &(*link)->next;
        continue;
      }
      overload_candidate* dropped = *link;
      *link = dropped->next;
      dropped->next = nullptr;
      free_overload_candidates(dropped);
    }
  }
  if (flags & ccf_initializer_list_only) {
    for (overload_candidate** link = &candidates; *link;) {
      if (is_initializer_list_constructor(symbol_routine((*link)->function))) {
        link = &(*link)->next;
        continue;
      }
      overload_candidate* dropped = *link;
      *link = dropped->next;
      dropped->next = nullptr;
      free_overload_candidates(dropped);
    }
  }
  selection_outcome outcome{};
  select_best_candidate(&candidates, &outcome);
  fe_symbol* chosen = nullptr;
  // Asked before anything failed: a quiet context fails only with an error.
  bool report = !(flags & ccf_quiet) && !context_suppresses_diagnostics();
  fe_symbol* set = class_constructors(c);
  if (outcome.error_operands) {
    // Reported where the error operand was made.
  } else if (outcome.ambiguous) {
    if (ambiguous) *ambiguous = true;
    if (report) {
      diag_group_at_entity(ds_error, 310, pos, set);
      report_candidates(candidates, arguments);
      end_diag_group();
    } else if (!(flags & ccf_quiet)) {
      mark_expr_context_failed();
    }
  } else if (candidates) {
    chosen = candidates->function;
    if ((flags & ccf_copy_list) && constructor_is_explicit(chosen)) {
      if (report) error_at(2493, pos);
      else if (!(flags & ccf_quiet)) mark_expr_context_failed();
      chosen = nullptr;
    }
  } else if (tried > 0 && report) {
    diag_group_at_entity(ds_error, 290, pos, set);
    report_argument_types(arguments);
    end_diag_group();
  } else if (!(flags & ccf_quiet)) {
    mark_expr_context_failed();
  }
  free_overload_candidates(candidates);
  return chosen;
}

il_dynamic_init* make_constructor_call_record(fe_symbol* constructor, expr_list* arguments,
                                              const source_position* pos) {
  il_routine* r = symbol_routine(constructor);
  if (!r) {
    free_expr_list_and_clear(arguments);
    return nullptr;
  }
  call_argument_state state;
  init_call_argument_state(&state, r->type, constructor, pos);
  state.routine_entity = r;
  il_expr_node* converted = check_call_arguments(&state, arguments);
  clear_expr_list(arguments);
  if (state.error_seen) return nullptr;
  for (il_expr_node* n = converted; n; n = n->next)
    if (is_error_type(n->type)) return nullptr;
  if (!note_constructor_use(constructor, pos)) return nullptr;
  il_dynamic_init* d = make_dynamic_init_in_context(dik_constructor);
  d->value = r;  // the constructor; `routine` is the destructor to run
  d->ctor_args = converted;
  return d;
}

// Direct-initialization from one object of another class that converts to
// this class ("C c(a);", "static_cast<C>(a)", explicit conversion functions
// included): the copy or move constructor takes the conversion's result,
// and that result is the object. Only where no constructor takes the
// object itself (an implicitly declared copy constructor is no symbol).
// True when it applies; *record is then the initialization (null after a
// reported error).
static bool converted_object_record(il_type* c, expr_list* arguments, unsigned flags, const source_position* pos,
                                    il_dynamic_init** record) {
  *record = nullptr;
  expr_list_element* e = arguments->first;
  if (!e || e->next || e->kind != elk_operand || !(flags & ccf_direct)) return false;
  if (!converts_to_class_by_function(element_operand(e), c, true)) return false;
  if (class_has_constructors(c)) {
    bool ambiguous = false;
    if (select_constructor(c, e, flags | ccf_quiet, pos, &ambiguous) || ambiguous) return false;
  }
  operand o;
  take_element_operand(e, &o, false);
  free_expr_list_and_clear(arguments);
  convert_operand_to_class(&o, c, true, 0);
  if (!operand_is_error(&o)) *record = value_copy_record(&o);
  return true;
}

bool constructor_is_explicit(fe_symbol* f) {
  // A constructor template is explicit by its declaration in the class.
  if (const function_template_record* t = function_template_of(symbol_target(f))) return (t->member_flags & mfd_explicit) != 0;
  return routine_is_explicit(symbol_routine(f));
}

il_dynamic_init* construct_class_object(il_type* cls, expr_list* arguments, unsigned flags,
                                        const source_position* pos) {
  il_type* c = bare_class(cls);
  for (expr_list_element* e = arguments->first; e; e = e->next)
    if (e->kind == elk_operand && element_is_error_operand(e)) {
      free_expr_list_and_clear(arguments);
      return nullptr;
    }
  il_dynamic_init* converted = nullptr;
  if (converted_object_record(c, arguments, flags, pos, &converted)) return converted;
  if (!class_has_constructors(c)) {
    // Only the implicit trivial members: "()" value-initializes, one
    // operand of the class is copied.
    if (!arguments->first) return make_dynamic_init_in_context(dik_value_init);
    if (class_needs_construction(c)) subsystem_not_available("implicitly declared constructors");
    if (!arguments->first->next && arguments->first->kind == elk_operand &&
        (same_class(element_operand(arguments->first)->type, c) || derived_class_operand(c, arguments->first))) {
      if (!class_copy_is_trivial(c)) subsystem_not_available("implicitly declared constructors");
      operand o;
      take_element_operand(arguments->first, &o, false);
      free_expr_list_and_clear(arguments);
      return base_part_copy_record(&o, c);
    }
    if (!(flags & ccf_quiet)) {
      if (arguments->first->next || arguments->first->kind != elk_operand) {
        source_position p = expr_list_element_position(arguments->first->next ? arguments->first->next
                                                                              : arguments->first);
        expr_error_at(arguments->first->next ? 147 : 290, &p);
      } else {
        operand* o = element_operand(arguments->first);
        expr_diag_at_type_type(417, ds_error, pos, o->type, c);
      }
    }
    free_expr_list_and_clear(arguments);
    return nullptr;
  }
  if (arguments->first && !arguments->first->next && arguments->first->kind == elk_operand &&
      implicit_copy_applies(c, element_operand(arguments->first))) {
    operand o;
    take_element_operand(arguments->first, &o, false);
    free_expr_list_and_clear(arguments);
    return value_copy_record(&o);
  }
  // One object of a class derived from c, which c copies by its implicit
  // trivial copy constructor (no symbol of its own): its base part, unless
  // a declared constructor takes the object ("B b(d);" with B's base
  // holding a constructor template: 290 before).
  bool base_part = false;
  if (arguments->first && !arguments->first->next && arguments->first->kind == elk_operand) {
    const class_special_info* info = class_special_members(c);
    base_part = derived_class_operand(c, arguments->first) &&
                !(info && (info->user_copy_ctor || info->user_move_ctor)) && class_copy_is_trivial(c);
  }
  bool ambiguous = false;
  fe_symbol* chosen = select_constructor(c, arguments->first, flags | ccf_direct | (base_part ? ccf_quiet : 0), pos,
                                         &ambiguous);
  // Reported now.
  if (!chosen && base_part && ambiguous) chosen = select_constructor(c, arguments->first, flags | ccf_direct, pos, nullptr);
  if (!chosen && base_part && !ambiguous) {
    operand o;
    take_element_operand(arguments->first, &o, false);
    free_expr_list_and_clear(arguments);
    return base_part_copy_record(&o, c);
  }
  if (!chosen) {
    free_expr_list_and_clear(arguments);
    return nullptr;
  }
  il_routine* r = symbol_routine(chosen);
  // A trivial default constructor has no definition: "{}" and "()"
  // value-initialize, which leaves the zeroed object.
  if (r && (r->routine_flags[17] & rf17_trivial) && !arguments->first) return make_dynamic_init_in_context(dik_value_init);
  if (r && (r->routine_flags[17] & rf17_trivial) && arguments->first && !arguments->first->next &&
      arguments->first->kind == elk_operand) {
    operand o;
    take_element_operand(arguments->first, &o, false);
    free_expr_list_and_clear(arguments);
    return value_copy_record(&o);
  }
  return make_constructor_call_record(chosen, arguments, pos);
}

il_dynamic_init* copy_initialize_class(il_type* cls, operand* source, unsigned flags,
                                       const source_position* pos, bool* reported) {
  if (reported) *reported = false;
  il_type* c = bare_class(cls);
  if (operand_is_error(source)) return nullptr;
  bool same = same_class(source->type, c);
  if (implicit_copy_applies(c, source)) return value_copy_record(source);
  if (same) {
    // A temporary of the class initializes the object itself.
    il_expr_node* temp = nullptr;
    if (operand_temp_init_node(source, &temp) && temp->dynamic_init) return temp->dynamic_init;
  }
  if (!class_has_constructors(c)) return nullptr;
  il_type* source_class = source->type ? bare_class(source->type) : nullptr;
  // Copy-initialization from anything but the class (or one derived from
  // it) is one user-defined conversion: the constructor's argument may not
  // need another ("B b = 1;" with B(A) and A(int)).
  if (!(flags & ccf_direct) &&
      !(source_class && is_class_type(source_class) && class_is_same_or_derived(source_class, c)))
    flags |= ccf_no_user_conversions;
  expr_list list{};
  list_add(&list, make_operand_element(source), false);
  bool ambiguous = false;
  fe_symbol* chosen = select_constructor(c, list.first, (flags & ~ccf_direct) | ccf_quiet, pos, &ambiguous);
  if (!chosen) {
    if (ambiguous && !(flags & ccf_quiet)) {
      // Report the ambiguity with its candidates.
      select_constructor(c, list.first, flags & ~ccf_direct, pos, nullptr);
      if (reported) *reported = true;
    }
    free_expr_list_and_clear(&list);
    return nullptr;
  }
  // A trivial copy or move constructor (defaulted, "int&&" members) copies
  // the bytes: nothing is called.
  if (il_routine* r = symbol_routine(chosen); r && (r->routine_flags[17] & rf17_trivial) && same) {
    operand o;
    take_element_operand(list.first, &o, false);
    free_expr_list_and_clear(&list);
    return value_copy_record(&o);
  }
  il_dynamic_init* d = make_constructor_call_record(chosen, &list, pos);
  if (!d && reported) *reported = true;
  return d;
}

il_dynamic_init* default_construct_class(il_type* cls, const source_position* pos, bool quiet,
                                         bool* failed) {
  *failed = false;
  il_type* c = bare_class(cls);
  const class_special_info* info = class_special_members(c);
  // Only implicit members, and default construction is trivial.
  if (info && !info->user_constructors && info->trivial_default_ctor) return nullptr;
  if (!class_has_constructors(c)) {
    if (class_needs_construction(c)) subsystem_not_available("implicitly declared constructors");
    return nullptr;
  }
  bool ambiguous = false;
  fe_symbol* chosen = select_constructor(c, nullptr, ccf_direct | ccf_quiet, pos, &ambiguous);
  if (!chosen) {
    *failed = true;
    if (!quiet && expr_errors_permitted()) error_at_type(ambiguous ? 340 : 292, pos, c);
    return nullptr;
  }
  il_routine* r = symbol_routine(chosen);
  if (r && (r->routine_flags[17] & rf17_trivial)) return nullptr;
  expr_list none{};
  il_dynamic_init* d = make_constructor_call_record(chosen, &none, pos);
  if (!d) *failed = true;
  return d;
}

il_dynamic_init* value_initialize_class(il_type* cls, const source_position* pos, bool quiet, bool* failure) {
  il_type* c = bare_class(cls);
  const class_special_info* info = class_special_members(c);
  if (!info || !info->user_default_ctor) {
    if (class_needs_construction(c) && !class_has_constructors(c))
      subsystem_not_available("implicitly declared constructors");
    if (!class_has_constructors(c) || !info || (!info->user_constructors && !info->implicit_default_ctor))
      return make_dynamic_init_in_context(dik_value_init);
  }
  bool failed = false;
  il_dynamic_init* d = default_construct_class(c, pos, quiet, &failed);
  if (failed) {
    if (failure) *failure = true;
    return nullptr;
  }
  if (!d) return make_dynamic_init_in_context(dik_value_init);
  // An implicit default constructor runs on a zeroed object.
  if (info && !info->user_default_ctor) d->ctor_flags |= ctf_zero_first;
  return d;
}

void take_braced_elements(expr_list_element* braced, expr_list* out) {
  clear_expr_list(out);
  expr_list_element* e = braced->nested;
  braced->nested = nullptr;
  while (e) {
    expr_list_element* next = e->next;
    e->next = nullptr;
    list_add(out, e, false);
    e = next;
  }
}

il_dynamic_init* initialize_aggregate_from_list(il_type* cls, expr_list* arguments, const source_position* pos) {
  il_dynamic_init* d = nullptr;
  expr_list_element* list = alloc_list_element(elk_braced_list);
  list->open_brace = *pos;
  list->nested = arguments->first;
  clear_expr_list(arguments);
  initializer_result r;
  init_initializer_result(&r);
  convert_initializer(list, bare_class(cls), true, true, false, 0, false, false, false, nullptr, &r, nullptr);
  if (!(r.output_flags & iro_failed)) {
    d = r.dynamic_init;
    if (!d && r.constant) {
      d = make_dynamic_init_in_context(dik_constant);
      d->value = r.constant;
    }
  }
  free_list_element(list);
  return d;
}

void build_class_functional_cast(il_type* cls, expr_list* arguments, bool braced,
                                 const source_position* pos, operand* result) {
  il_type* c = bare_class(cls);
  il_dynamic_init* d = nullptr;
  if (is_incomplete_type_for_use(c)) {
    expr_diag_at_type(braced ? 2529 : 2490, ds_error, pos, c);
    free_expr_list_and_clear(arguments);
  } else if (!arguments->first && (!braced || (!is_aggregate_type(c) && !empty_list_takes_list_constructor(c, pos)))) {
    d = value_initialize_class(c, pos, false, nullptr);
  } else if (braced && is_aggregate_type(c)) {
    d = initialize_aggregate_from_list(c, arguments, pos);
  } else {
    d = braced ? list_initialize_class_object(c, arguments, ccf_direct, pos)
               : construct_class_object(c, arguments, ccf_direct, pos);
  }
  if (!d) {
    make_error_operand(result);
    return;
  }
  make_expression_operand(result, make_temp_init_node(cls, d, false, false));
}
