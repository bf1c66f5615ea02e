#include "cfe/operand/class_conversions.h"
#include "cfe/class/lambda_closures.h"

#include <vector>

#include "cfe/class/access_control.h"
#include "cfe/class/implicit_members.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_catalogue.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/call_arguments.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operator_overload.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/types/type_compare.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/call_candidates.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/overload_ranking.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/temporaries.h"
#include "cfe/template/function_templates.h"
#include "cfe/lex/scanner.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// While a converting constructor is tried as a user-defined conversion,
// its own parameter accepts no second user-defined conversion.
int nested_user_conversion = 0;

il_type* class_or_null(const il_type* t) {
  il_type* s = t ? skip_typerefs(t) : nullptr;
  return s && is_class_type(s) ? s : nullptr;
}

bool derives_from(const il_type* derived, const il_type* base, int depth) {
  if (depth > 1000) return false;
  il_class_type_supplement* s = derived->class_part.class_supplement;
  // The list holds the indirect bases too: only the direct ones are
  // followed, or a chain of bases is walked once per path (a tuple's).
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
    il_type* bc = (b->base_flags & bcf_direct) ? class_or_null(b->base) : nullptr;
    if (!bc) continue;
    if (bc == base || derives_from(bc, base, depth + 1)) return true;
  }
  return false;
}

// Conversion function f as a candidate whose implied object argument is
// a source_type value, its result converted to target with result_rank;
// none when the object cannot be bound.
void add_conversion_candidate(overload_candidate** candidates, fe_symbol* f, il_type* source_type, bool lvalue,
                              int result_rank, il_type* target) {
  implicit_conversion* object = alloc_implicit_conversion();
  implicit_object_conversion(source_type, lvalue, f, object);
  if (object->rank == icr_no_conversion) {
    free_implicit_conversions(object);
    return;
  }
  overload_candidate* c = add_overload_candidate(candidates, f, f, object);
  c->from_template = is_function_template_instance(f);
  c->result_conversion = alloc_implicit_conversion();
  c->result_conversion->rank = result_rank;
  c->result_conversion->parameter_type = target;
}

// The best of the candidates: null when there is none, or when several
// tie (*ambiguous set then); the list is given back.
fe_symbol* best_conversion_candidate(overload_candidate* candidates, bool* ambiguous) {
  selection_outcome outcome{};
  select_best_candidate(&candidates, &outcome);
  fe_symbol* chosen = nullptr;
  if (outcome.ambiguous)
    *ambiguous = true;
  else if (candidates)
    chosen = candidates->function;
  free_overload_candidates(candidates);
  return chosen;
}

// The best conversion function of an object of the source type to the
// class target (or a class derived from it); *ambiguous when several tie.
// With lvalue_result only those yielding an lvalue no more qualified than
// the target count.
fe_symbol* conversion_function_to_class(il_type* source_type, bool lvalue, il_type* target, bool explicit_allowed,
                                        bool* ambiguous, bool lvalue_result = false);

// The instances of the class's (and its bases') conversion function
// templates whose result deduces from the target: made now, they are
// conversion functions of the class like the others.
void instantiate_conversion_templates(il_type* cls, il_type* target, std::vector<fe_symbol*>* out, int depth) {
  if (!cls || !target || depth > 1000) return;
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  for (symbol_list_node* n = cs ? cs->conversion_templates : nullptr; n; n = n->next) {
    fe_symbol* f = conversion_template_instance(n->symbol, target, &current_token.position);
    bool seen = false;
    for (fe_symbol* g : *out) seen |= g == f;
    if (f && !seen) out->push_back(f);
  }
  il_class_type_supplement* s = cls->class_part.class_supplement;
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next)
    if (b->base_flags & bcf_direct) instantiate_conversion_templates(class_or_null(b->base), target, out, depth + 1);
}

bool has_conversion_templates(il_type* cls, int depth) {
  if (!cls || depth > 1000) return false;
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  if (cs && cs->conversion_templates) return true;
  il_class_type_supplement* s = cls->class_part.class_supplement;
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & bcf_direct) && has_conversion_templates(class_or_null(b->base), depth + 1)) return true;
  return false;
}

}  // namespace

bool class_has_conversion_functions(const il_type* cls) {
  il_type* c = class_or_null(cls);
  if (has_conversion_templates(c, 0)) return true;
  il_class_type_supplement* s = c ? c->class_part.class_supplement : nullptr;
  for (il_routine* r = s && s->member_scope ? s->member_scope->routines : nullptr; r; r = r->next)
    if (r->special_kind == sfk_conversion) return true;
  return false;
}

namespace {

// The class's constructors that are not explicit, as candidates for the
// argument (whose own conversion may not be user-defined again).
void add_converting_constructor_candidates(il_type* cls, expr_list_element* argument, overload_candidate** candidates) {
  ++nested_user_conversion;
  fe_symbol* set = class_constructors(cls);
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(set, &it); f; f = overload_set_iter_next(&it))
    if (!constructor_is_explicit(f)) add_call_candidate(f, set, argument, false, candidates);
  --nested_user_conversion;
}

// Whether a converting constructor of the class takes the operand (or a
// value of the type): user-defined rank, or none.
int converting_constructor_rank(const operand* o, il_type* source_type, il_type* cls, bool* ambiguous) {
  *ambiguous = false;
  if (nested_user_conversion || !class_has_constructors(cls)) return icr_no_conversion;
  operand value;
  if (o) {
    value = *o;
  } else {
    init_operand(&value, ok_expression);
    value.type = source_type;
    value.category = vc_prvalue;
  }
  expr_list_element* argument = make_operand_element(&value);
  overload_candidate* candidates = nullptr;
  add_converting_constructor_candidates(cls, argument, &candidates);
  selection_outcome outcome{};
  select_best_candidate(&candidates, &outcome);
  int rank = icr_no_conversion;
  if (outcome.ambiguous) {
    *ambiguous = true;
    rank = icr_user_defined;
  } else if (candidates) {
    rank = icr_user_defined;
  }
  free_overload_candidates(candidates);
  free_list_element(argument);
  return rank;
}

// A class value to an unrelated class: a converting constructor of the
// target or a conversion function of the source (user-defined rank).
// Which one is used, or that the two are ambiguous, is settled when the
// chosen function's argument is converted.
// A conversion through function f to class tc: the function, and the rank
// of its result's conversion to tc (the class itself before a class derived
// from it), which decides between two conversions through f.
void note_conversion_function(fe_symbol* f, il_type* tc, implicit_conversion* r) {
  il_type* result = conversion_result_type(f);
  il_type* value = class_or_null(is_reference_type(result) ? pointed_to_type(result) : result);
  r->standard.function_symbol = f;
  r->second_rank = static_cast<std::uint8_t>(value == tc ? icr_exact : icr_conversion);
}

int class_to_class_rank(const operand* o, il_type* s, il_type* sc, il_type* tc, implicit_conversion* r) {
  bool ambiguous = false;
  r->rank = converting_constructor_rank(o, s, tc, &ambiguous);
  const bool by_constructor = r->rank != icr_no_conversion;
  bool tied = false;
  fe_symbol* f = nullptr;
  if (sc && tc && class_has_conversion_functions(sc) &&
      ((f = conversion_function_to_class(s, o ? operand_is_lvalue(o) : false, tc, false, &tied)) || tied)) {
    r->rank = icr_user_defined;
    if (tied) ambiguous = true;
    if (f && !by_constructor) note_conversion_function(f, tc, r);
  }
  r->standard.ambiguous = ambiguous;
  return r->rank;
}

}  // namespace

int suspend_user_conversion_nesting() {
  const int nesting = nested_user_conversion;
  nested_user_conversion = 0;
  return nesting;
}

void resume_user_conversion_nesting(int nesting) { nested_user_conversion = nesting; }

bool class_is_same_or_derived(const il_type* source, const il_type* target) {
  il_type* s = class_or_null(source);
  il_type* t = class_or_null(target);
  if (s && s != t) is_incomplete_type(s);  // its bases are read
  return s && t && (s == t || derives_from(s, t, 0));
}

int class_conversion_sequence(const operand* o, il_type* source_type, il_type* parameter_type,
                              implicit_conversion* r) {
  il_type* s = source_type ? source_type : o->type;
  if (o && source_type) o = nullptr;
  bool reference = is_reference_type(parameter_type);
  il_type* target = reference ? pointed_to_type(parameter_type) : parameter_type;
  il_type* sc = class_or_null(s);
  il_type* tc = class_or_null(target);
  // The conversion reads the classes' bases, constructors and conversion
  // functions: template instances only named so far are made here.
  if (sc) is_incomplete_type(sc);
  if (tc) is_incomplete_type(tc);
  r->rank = icr_no_conversion;
  if (sc && !tc) {
    // A class operand to a non-class type: its conversion functions.
    if (nested_user_conversion) return r->rank;
    bool ambiguous = false;
    int second_rank = icr_no_conversion;
    fe_symbol* f = search_conversion_functions(s, o ? operand_is_lvalue(o) : false, parameter_type, 0, false,
                                               &ambiguous, nullptr, &second_rank, &r->second_info);
    if (!f && !ambiguous) return r->rank;
    r->rank = icr_user_defined;
    r->standard.function_symbol = f;
    r->standard.ambiguous = ambiguous;
    r->second_rank = static_cast<std::uint8_t>(second_rank);
    return r->rank;
  }
  bool lvalue = o ? operand_is_lvalue(o) : false;
  bool same = sc && sc == tc;
  bool derived = sc && tc && !same && derives_from(sc, tc, 0);
  r->standard.operand_is_lvalue = lvalue;
  if (reference) {
    bool rvalue_ref = is_rvalue_reference_type(parameter_type);
    std::uint8_t tq = get_type_qualifiers(target, 0) & (tq_const | tq_volatile);
    std::uint8_t sq = get_type_qualifiers(s, 0) & (tq_const | tq_volatile);
    bool binds_rvalue = reference_binds_rvalue(parameter_type);
    if ((same || derived) && !(sq & ~tq)) {
      // Direct binding: an lvalue to an lvalue reference, an rvalue to a
      // const or rvalue reference.
      bool ok = rvalue_ref ? !lvalue : (lvalue || binds_rvalue);
      if (ok) {
        r->rank = derived ? icr_conversion : icr_exact;
        if (tq != sq) r->standard.reference_qualification_added = 1;
        return r->rank;
      }
      if (rvalue_ref && lvalue && !same) return r->rank;
      return r->rank;
    }
    if ((same || derived) || nested_user_conversion || !tc) return r->rank;
    // A non-const lvalue reference binds the lvalue a conversion function
    // returns ("operator A&()" for "A&").
    if (!binds_rvalue) {
      bool tied = false;
      fe_symbol* f = nullptr;
      if (!rvalue_ref && sc && class_has_conversion_functions(sc) &&
          ((f = conversion_function_to_class(s, lvalue, target, false, &tied, true)) || tied)) {
        r->rank = icr_user_defined;
        r->standard.ambiguous = tied;
        if (f) note_conversion_function(f, tc, r);
      }
      return r->rank;
    }
    return class_to_class_rank(o, s, sc, tc, r);
  }
  if (same || derived) {
    r->rank = derived ? icr_conversion : icr_exact;
    r->standard.class_copy = 1;
    return r->rank;
  }
  // A second user-defined conversion is no conversion.
  if (nested_user_conversion) return r->rank;
  return class_to_class_rank(o, s, sc, tc, r);
}

namespace {

// Copy-initialization of a class from an object of another class that
// converts to it: the class's converting constructors (their parameter
// taking the object) and the object's best conversion function to it (its
// implied object parameter taking it) are candidates together. Answers
// the function when it wins, null when a constructor does; an ambiguity
// is reported and sets *failed.
fe_symbol* constructor_or_conversion_function(operand* o, il_type* target, fe_symbol* function,
                                              const source_position* pos, bool* failed) {
  overload_candidate* candidates = nullptr;
  expr_list_element* argument = make_operand_element(o);
  if (class_has_constructors(target)) add_converting_constructor_candidates(target, argument, &candidates);
  implicit_conversion* object = alloc_implicit_conversion();
  implicit_object_conversion(o->type, operand_is_lvalue(o), function, object);
  if (object->rank == icr_no_conversion)
    free_implicit_conversions(object);
  else
    // A conversion function template's instance loses to a constructor
    // that is no template's, and is ordered against a constructor template.
    add_overload_candidate(&candidates, function, function, object)->from_template =
        is_function_template_instance(function);
  selection_outcome outcome{};
  select_best_candidate(&candidates, &outcome);
  fe_symbol* chosen = nullptr;
  if (outcome.ambiguous) {
    *failed = true;
    if (expr_errors_permitted()) {
      start_error_at_type_type(349, pos, o->type, target);
      report_candidates(candidates, argument);
      end_diag_group();
    } else {
      mark_expr_context_failed();
    }
  } else if (candidates && symbol_routine(candidates->function) &&
             symbol_routine(candidates->function)->special_kind == sfk_conversion) {
    chosen = candidates->function;
  }
  free_overload_candidates(candidates);
  free_list_element(argument);
  return chosen;
}

}  // namespace

void materialize_as_xvalue(operand* o) {
  operand saved = *o;
  il_expr_node* node = nullptr;
  if (operand_temp_init_node(o, &node)) {
    node->expr_flags |= ef_is_lvalue;
  } else {
    apply_operand_conversions(o, 0);
    if (operand_is_error(o)) return;
    node = make_temp_init_node(o->type, make_expression_dynamic_init(operand_to_expr_node(o)), true, false);
  }
  make_lvalue_operand(o, node);
  make_operand_xvalue(o);
  copy_operand_attributes_and_uses(o, &saved);
}

void convert_operand_to_class(operand* o, il_type* cls, bool direct, int message) {
  if (operand_is_error(o)) return;
  il_type* target = class_or_null(cls);
  il_type* source = class_or_null(o->type);
  source_position pos = o->position;
  if (source && source != target && derives_from(source, target, 0)) {
    // The object's base part is what is copied (access and ambiguity of
    // the base are checked on the way). A derived prvalue is made as a
    // temporary first, whose base part is then an xvalue (moved from,
    // never copied bitwise into a temporary of the base class).
    if (o->category == vc_prvalue && o->kind == ok_expression) materialize_as_xvalue(o);
    if (!convert_object_to_member_class(o, target, false, &pos, true)) {
      make_error_operand(o);
      o->position = pos;
      return;
    }
    source = class_or_null(o->type);
  }
  if (source == target && class_copy_is_trivial(target)) {
    // A bitwise copy: the value itself.
    apply_operand_conversions(o, 0);
    return;
  }
  if (source && source != target && class_has_conversion_functions(source)) {
    // "A x = b;" with "B::operator A()": the function's result, copied.
    bool tied = false;
    fe_symbol* f = conversion_function_to_class(o->type, operand_is_lvalue(o), target, direct, &tied);
    if (tied) {
      expr_diag_at_type_type(419, ds_error, &pos, o->type, target);
      make_error_operand(o);
      o->position = pos;
      return;
    }
    // Copy-initialization: the target's converting constructors compete
    // with the conversion functions.
    if (f && !direct) {
      bool failed = false;
      f = constructor_or_conversion_function(o, target, f, &pos, &failed);
      if (failed) {
        make_error_operand(o);
        o->position = pos;
        return;
      }
    }
    if (f) {
      apply_conversion_function(o, f, &pos);
      if (operand_is_error(o)) return;
      il_type* result = class_or_null(o->type);
      if (result == target && class_copy_is_trivial(target)) {
        apply_operand_conversions(o, 0);
        o->position = pos;
        return;
      }
      if (result == target && !operand_is_lvalue(o)) {
        o->position = pos;
        return;  // the function's value is the object
      }
      convert_operand_to_class(o, cls, direct, message);
      return;
    }
    // No conversion function applies (a lambda's to a function pointer,
    // for a std::function), or a converting constructor was the better
    // conversion: the constructors decide.
  }
  operand saved = *o;
  bool reported = false;
  il_dynamic_init* d = copy_initialize_class(target, o, direct ? unsigned(ccf_direct) : 0u, &pos, &reported);
  if (!d) {
    (void)message;
    if (!reported) {
      if (source == target)
        expr_diag_at_type(335, ds_error, &pos, target);
      else
        expr_diag_at_type_type(417, ds_error, &pos, saved.type, target);
    }
    make_error_operand(o);
    o->position = pos;
    return;
  }
  make_expression_operand(o, make_temp_init_node(target, d, false, false));
  o->position = pos;
}

void copy_argument_passed_in_memory(operand* o, il_type* target) {
  if (operand_is_error(o) || !o->type) return;
  il_type* source = class_or_null(o->type);
  il_type* cls = target ? class_or_null(target) : source;
  if (!cls || !source || is_incomplete_type(cls) || !class_passed_in_memory(cls)) return;
  if (!class_is_same_or_derived(source, cls)) return;
  // A prvalue (a temporary, a call's value) is the object passed already.
  if (!operand_is_lvalue(o) && !operand_is_xvalue(o)) return;
  source_position pos = o->position;
  operand saved = *o;
  bool reported = false;
  il_dynamic_init* d = copy_initialize_class(cls, o, 0, &pos, &reported);
  if (!d) {
    if (!reported) expr_diag_at_type(335, ds_error, &pos, saved.type);
    make_error_operand(o);
    o->position = pos;
    return;
  }
  make_expression_operand(o, make_temp_init_node(cls, d, false, false));
  o->position = pos;
}

namespace {

// No single conversion function takes o to target: 419 with the candidates
// when several apply, else 415; the operand becomes an error.
void report_no_conversion_function(operand* o, il_type* target, source_position* pos, bool ambiguous,
                                   overload_candidate* ambiguity) {
  if (!expr_errors_permitted()) {
    mark_expr_context_failed();
  } else if (ambiguous) {
    start_error_at_type_type(419, pos, o->type, target);
    for (overload_candidate* c = ambiguity; c; c = c->next) diag_supplement_entity(423, c->function);
    end_diag_group();
  } else {
    expr_diag_at_type_type(415, ds_error, pos, o->type, target);
  }
  free_overload_candidates(ambiguity);
  set_error_operand(o);
}

}  // namespace

void convert_class_operand_to_nonclass(operand* o, il_type* target, int message, bool explicit_allowed) {
  if (operand_is_error(o)) return;
  bool ambiguous = false;
  overload_candidate* ambiguity = nullptr;
  source_position pos = o->position;
  fe_symbol* f = search_conversion_functions(o->type, operand_is_lvalue(o), target, 0, explicit_allowed, &ambiguous,
                                             &ambiguity, nullptr);
  if (!f) {
    report_no_conversion_function(o, target, &pos, ambiguous, ambiguity);
    return;
  }
  apply_conversion_function(o, f, &pos);
  implicit_convert_operand(o, target, message, 0);
}

bool convert_class_operand_to_bool(operand* o) {
  if (operand_is_error(o)) return false;
  il_type* target = get_bool_type();
  bool ambiguous = false;
  overload_candidate* ambiguity = nullptr;
  source_position pos = o->position;
  // A condition may use an explicit conversion function.
  fe_symbol* f = search_conversion_functions(o->type, operand_is_lvalue(o), target, 0, true, &ambiguous,
                                             &ambiguity, nullptr);
  if (!f) {
    report_no_conversion_function(o, target, &pos, ambiguous, ambiguity);
    return false;
  }
  apply_conversion_function(o, f, &pos);
  return !operand_is_error(o);
}

bool convert_class_operand_to_category(operand* o, char letter) {
  if (operand_is_error(o)) return false;
  bool ambiguous = false;
  overload_candidate* tied = nullptr;
  source_position pos = o->position;
  fe_symbol* f = search_conversion_functions(o->type, operand_is_lvalue(o), nullptr, letter, false, &ambiguous, &tied,
                                             nullptr);
  if (ambiguous) {
    if (expr_errors_permitted()) {
      diag_group_at_type(ds_error, 420, &pos, o->type);
      for (overload_candidate* c = tied; c; c = c->next) diag_supplement_entity(423, c->function);
      end_diag_group();
    } else {
      mark_expr_context_failed();
    }
    free_overload_candidates(tied);
    set_error_operand(o);
    return false;
  }
  if (!f) return true;
  apply_conversion_function(o, f, &pos);
  return !operand_is_error(o);
}

namespace {

constexpr std::uint8_t conversion_cv = tq_const | tq_volatile;

// The conversion functions of the class and its bases; a base's function
// to a type the class already converts to is hidden.
void collect_conversion_functions(il_type* cls, std::vector<fe_symbol*>* out, int depth) {
  if (depth > 1000) return;
  il_class_type_supplement* s = cls->class_part.class_supplement;
  std::size_t own = out->size();
  for (il_routine* r = s && s->member_scope ? s->member_scope->routines : nullptr; r; r = r->next)
    if (r->special_kind == sfk_conversion && r->header.symbol) out->push_back(r->header.symbol);
  std::size_t own_end = out->size();
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
    il_type* bc = (b->base_flags & bcf_direct) ? class_or_null(b->base) : nullptr;
    if (!bc) continue;
    std::vector<fe_symbol*> inherited;
    collect_conversion_functions(bc, &inherited, depth + 1);
    for (fe_symbol* f : inherited) {
      bool hidden = false;
      for (std::size_t i = own; i < own_end; ++i)
        hidden |= types_are_equivalent(conversion_result_type((*out)[i]), conversion_result_type(f), 0) != 0;
      bool seen = false;
      for (fe_symbol* g : *out) seen |= g == f;
      if (!hidden && !seen) out->push_back(f);
    }
  }
}

fe_symbol* conversion_function_to_class(il_type* source_type, bool lvalue, il_type* target, bool explicit_allowed,
                                        bool* ambiguous, bool lvalue_result) {
  *ambiguous = false;
  il_type* source = class_or_null(source_type);
  const std::uint8_t target_cv = get_type_qualifiers(target, 0);
  target = class_or_null(target);
  if (!source || !target) return nullptr;
  std::vector<fe_symbol*> functions;
  collect_conversion_functions(source, &functions, 0);
  instantiate_conversion_templates(source, target, &functions, 0);
  // Chosen as a call is: the implied object argument, then the result's
  // conversion (the class itself before a class derived from it), then a
  // function before a template's instance.
  overload_candidate* candidates = nullptr;
  for (fe_symbol* f : functions) {
    il_routine* r = symbol_routine(f);
    if (!r || (!explicit_allowed && routine_is_explicit(r))) continue;
    il_type* result = conversion_result_type(f);
    il_type* value = class_or_null(is_reference_type(result) ? pointed_to_type(result) : result);
    if (!value || (value != target && !derives_from(value, target, 0))) continue;
    if (lvalue_result && (!is_lvalue_reference_type(result) ||
                          (get_type_qualifiers(pointed_to_type(result), 0) & ~target_cv & conversion_cv)))
      continue;
    add_conversion_candidate(&candidates, f, source_type, lvalue, value == target ? icr_exact : icr_conversion,
                             target);
  }
  return best_conversion_candidate(candidates, ambiguous);
}

}  // namespace

bool converts_to_class_by_function(const operand* o, il_type* target, bool explicit_allowed) {
  il_type* s = class_or_null(o->type);
  il_type* t = class_or_null(target);
  if (!s || !t || class_is_same_or_derived(s, t) || !class_has_conversion_functions(s)) return false;
  bool ambiguous = false;
  return conversion_function_to_class(o->type, operand_is_lvalue(o), t, explicit_allowed, &ambiguous) != nullptr;
}

fe_symbol* conversion_function_to_class_lvalue(const operand* o, il_type* target, bool* ambiguous) {
  *ambiguous = false;
  il_type* s = class_or_null(o->type);
  il_type* t = class_or_null(target);
  if (!s || !t || class_is_same_or_derived(s, t) || !class_has_conversion_functions(s)) return nullptr;
  return conversion_function_to_class(o->type, operand_is_lvalue(o), target, false, ambiguous, true);
}

fe_symbol* conversion_function_to_nonclass_lvalue(const operand* o, il_type* referent, bool explicit_allowed,
                                                  bool* ambiguous) {
  *ambiguous = false;
  il_type* cls = class_or_null(o->type);
  if (!cls || !referent || is_class_type(skip_typerefs(referent))) return nullptr;
  std::vector<fe_symbol*> functions;
  collect_conversion_functions(cls, &functions, 0);
  instantiate_conversion_templates(cls, make_reference_type(referent), &functions, 0);
  const std::uint8_t referent_cv = get_type_qualifiers(referent, 0);
  overload_candidate* candidates = nullptr;
  for (fe_symbol* f : functions) {
    il_routine* r = symbol_routine(f);
    if (!r || (!explicit_allowed && routine_is_explicit(r))) continue;
    il_type* result = conversion_result_type(f);
    if (!is_lvalue_reference_type(result)) continue;
    il_type* value = pointed_to_type(result);
    if (!types_are_equivalent(value, referent, teq_ignore_qualifiers) ||
        (get_type_qualifiers(value, 0) & ~referent_cv & conversion_cv))
      continue;
    add_conversion_candidate(&candidates, f, o->type, operand_is_lvalue(o), icr_exact, referent);
  }
  return best_conversion_candidate(candidates, ambiguous);
}

il_type* conversion_result_type(fe_symbol* f) {
  il_routine* r = symbol_routine(f);
  il_type* t = r ? skip_typerefs(r->type) : nullptr;
  return t && t->kind == tk_routine ? t->routine.return_type : get_error_type();
}

fe_symbol* search_conversion_functions(il_type* source_type, bool lvalue, il_type* target, char letter,
                                       bool explicit_allowed, bool* ambiguous, overload_candidate** ambiguity,
                                       int* second_rank, conversion_info* second_info, bool by_candidate) {
  *ambiguous = false;
  if (ambiguity) *ambiguity = nullptr;
  il_type* cls = class_or_null(source_type);
  if (!cls) return nullptr;
  std::vector<fe_symbol*> functions;
  collect_conversion_functions(cls, &functions, 0);
  if (fe_symbol* generic = letter ? nullptr : generic_closure_conversion(cls, target)) functions.push_back(generic);
  if (!letter) instantiate_conversion_templates(cls, target, &functions, 0);
  overload_candidate* candidates = nullptr;
  il_type* parameter = nullptr;  // the one built-in parameter all results meet
  bool one_parameter = true;
  bool first = true;
  for (fe_symbol* f : functions) {
    il_routine* r = symbol_routine(f);
    if (!r || (!explicit_allowed && routine_is_explicit(r))) continue;
    implicit_conversion* object = alloc_implicit_conversion();
    implicit_object_conversion(source_type, lvalue, f, object);
    il_type* result = conversion_result_type(f);
    bool result_lvalue = is_lvalue_reference_type(result);
    il_type* value = is_reference_type(result) ? pointed_to_type(result) : result;
    if (object->rank == icr_no_conversion || is_class_type(value) || is_error_type(value)) {
      free_implicit_conversions(object);
      continue;
    }
    implicit_conversion* second = alloc_implicit_conversion();
    if (letter) {
      if (builtin_letter_accepts(value, letter)) {
        second->rank = icr_exact;
        second->parameter_type = value;
        if (by_candidate) {
          int rank = icr_exact;
          il_type* p = builtin_letter_parameter(value, letter, &rank);
          second->rank = rank;
          if (!first && !(p == parameter || (p && parameter && types_are_equivalent(p, parameter, teq_ignore_qualifiers))))
            one_parameter = false;
          parameter = p;
          first = false;
        }
      }
    } else {
      ++nested_user_conversion;
      implicit_conversion_sequence(nullptr, value, target, nullptr, second);
      --nested_user_conversion;
      // An lvalue result binds a non-const lvalue reference directly.
      if (second->rank == icr_no_conversion && result_lvalue && is_lvalue_reference_type(target) &&
          types_are_equivalent(value, pointed_to_type(target), teq_ignore_qualifiers) &&
          !((get_type_qualifiers(value, 0) & ~get_type_qualifiers(pointed_to_type(target), 0)) & conversion_cv))
        second->rank = icr_exact;
    }
    if (second->rank == icr_no_conversion) {
      free_implicit_conversions(object);
      free_implicit_conversions(second);
      continue;
    }
    // A conversion template's instance loses a tie with a function.
    overload_candidate* c = add_overload_candidate(&candidates, f, f, object);
    c->from_template = is_function_template_instance(f);
    c->result_conversion = second;
  }
  // Results meeting different built-in candidates' parameters are not told
  // apart by their conversions (each is exact for its own candidate).
  if (by_candidate && !one_parameter)
    for (overload_candidate* c = candidates; c; c = c->next) c->result_conversion->rank = icr_exact;
  selection_outcome outcome{};
  select_best_candidate(&candidates, &outcome);
  fe_symbol* chosen = nullptr;
  if (outcome.ambiguous) {
    *ambiguous = true;
  } else if (candidates) {
    chosen = candidates->function;
    if (second_rank) *second_rank = candidates->result_conversion->rank;
    if (second_info) *second_info = candidates->result_conversion->standard.info;
  }
  if (ambiguity && outcome.ambiguous) {
    *ambiguity = candidates;
    candidates = nullptr;
  }
  free_overload_candidates(candidates);
  return chosen;
}

// The function type a value of the type calls: a pointer or reference to
// a function, or a reference to a pointer to one; null for another type.
il_type* called_function_type(il_type* type) {
  il_type* t = type ? skip_typerefs(type) : nullptr;
  if (t && is_reference_type(t)) t = skip_typerefs(pointed_to_type(t));
  if (t && is_pointer_type(t)) t = skip_typerefs(pointed_to_type(t));
  return t && t->kind == tk_routine ? t : nullptr;
}

fe_symbol* select_surrogate_conversion(const operand* object, expr_list_element* arguments,
                                       const source_position* pos, bool* failed) {
  *failed = false;
  il_type* c = class_or_null(object->type);
  if (!c) return nullptr;
  std::vector<fe_symbol*> functions;
  collect_conversion_functions(c, &functions, 0);
  overload_candidate* candidates = nullptr;
  int count = 0;
  for (fe_symbol* f : functions) {
    il_routine* r = symbol_routine(f);
    il_type* t = r && !routine_is_explicit(r) ? called_function_type(conversion_result_type(f)) : nullptr;
    if (!t) continue;
    ++count;
    // The object converts by the conversion function (usable on it), then
    // the arguments to the parameters of the function it yields.
    implicit_conversion* self = alloc_implicit_conversion();
    implicit_object_conversion(object->type, operand_is_lvalue(object), f, self);
    implicit_conversion* rest = nullptr;
    if (self->rank == icr_no_conversion || !argument_conversions(t, arguments, &rest)) {
      free_implicit_conversions(self);
      continue;
    }
    // Each one's object conversion is user-defined, through a different
    // function: they rank alike.
    self->rank = icr_user_defined;
    self->next = rest;
    add_overload_candidate(&candidates, f, f, self);
  }
  if (count == 0) return nullptr;
  selection_outcome outcome{};
  select_best_candidate(&candidates, &outcome);
  fe_symbol* chosen = candidates && !outcome.ambiguous && !outcome.error_operands ? candidates->function : nullptr;
  if (!chosen) {
    *failed = true;
    if (outcome.error_operands) {
    } else if (!expr_errors_permitted()) {
      mark_expr_context_failed();
    } else {
      start_error_at_str(outcome.ambiguous ? 351 : 350, pos, "()");
      if (outcome.ambiguous)
        report_candidates(candidates, arguments);
      else
        report_argument_types(arguments);
      end_diag_group();
    }
  }
  free_overload_candidates(candidates);
  return chosen;
}

bool has_function_pointer_conversions(il_type* cls) {
  il_type* c = class_or_null(cls);
  if (!c) return false;
  std::vector<fe_symbol*> functions;
  collect_conversion_functions(c, &functions, 0);
  for (fe_symbol* f : functions) {
    il_routine* r = symbol_routine(f);
    if (r && !routine_is_explicit(r) && called_function_type(conversion_result_type(f))) return true;
  }
  return false;
}

void apply_conversion_function(operand* o, fe_symbol* f, const source_position* pos) {
  source_position start = o->position;
  il_type* member_class = class_or_null(static_cast<il_type*>(f->parent));
  il_type* object_class = class_or_null(o->type);
  check_member_access(object_class, object_class, f, pos);
  if (member_class && object_class != member_class && !convert_object_to_member_class(o, member_class, false, pos)) {
    set_error_operand(o);
    return;
  }
  operand function;
  pending_use* uses = note_symbol_use(f, pos);
  note_function_instance_used(f, pos);  // a conversion template's instance gets its definition
  use_closure_conversion(symbol_routine(f));
  make_routine_operand(false, f, pos, uses, &function);
  function.position = start;
  expr_list arguments{};
  operand object = *o;
  operand result;
  check_call(&function, &object, &arguments, pos, &result);
  *o = result;
  o->position = start;
}
