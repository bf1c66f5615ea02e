#include "cfe/operand/overload_ranking.h"

#include <string>
#include <vector>

#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_text.h"
#include "cfe/il/il_types.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/conversions.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_text.h"
#include "cfe/types/types.h"

namespace {

constexpr uint8_t cv_mask = tq_const | tq_volatile;

int prefer(bool a_better, bool b_better) {
  if (a_better && !b_better) return 1;
  if (b_better && !a_better) return -1;
  return 0;
}

// Identity: nothing converted and no qualification conversion. A
// reference that binds directly to a less qualified object ("const int&"
// to an int lvalue) is identity too: only two reference bindings compare
// their referents' qualifiers.
bool qualification_added_at_level(const implicit_conversion* c) {
  return c->standard.info.qualification_added != 0;
}

// Pointer types T1 and T2 where T2 converts to T1 by a qualification
// conversion that adds qualifiers.
bool converts_by_adding_qualification(il_type* from, il_type* to) {
  if (!is_any_pointer_kind_type(from) || !is_any_pointer_kind_type(to)) return false;
  int added = 0, message = 0;
  return qualification_levels_compatible(to, from, &added, false, &message) && added;
}

il_type* plain_pointer_of(il_type* parameter) {
  il_type* t = is_reference_type(parameter) ? pointed_to_type(parameter) : parameter;
  return is_any_pointer_kind_type(t) && !is_reference_type(t) ? skip_typerefs(t) : nullptr;
}

// The subsequence rule: identity beats a bare qualification adjustment
// (and anything beats the deprecated string conversion).
int compare_subsequence(const implicit_conversion* a, const implicit_conversion* b) {
  if (int d = prefer(!a->standard.info.deprecated_string, !b->standard.info.deprecated_string)) return d;
  if (!a->parameter_type || !b->parameter_type) return 0;
  bool a_identity = !a->standard.info.not_identity && !qualification_added_at_level(a);
  bool b_identity = !b->standard.info.not_identity && !qualification_added_at_level(b);
  bool a_qual_only = !a->standard.info.not_identity && qualification_added_at_level(a);
  bool b_qual_only = !b->standard.info.not_identity && qualification_added_at_level(b);
  if (a_identity && b_qual_only) return 1;
  if (b_identity && a_qual_only) return -1;
  return 0;
}

// The reference and qualification tie-breaks between conversions of equal rank.
int compare_equal_rank(const implicit_conversion* a, const implicit_conversion* b) {
  if (int d = compare_subsequence(a, b)) return d;
  il_type* pa = a->parameter_type;
  il_type* pb = b->parameter_type;
  if (pa && pb) {
    bool ra = is_reference_type(pa), rb = is_reference_type(pb);
    // The object of a member function without a ref-qualifier binds to
    // either kind of value: its reference kind does not count.
    const bool plain_object = (a->implicit_object && !a->ref_qualifier) || (b->implicit_object && !b->ref_qualifier);
    if (ra && rb && !plain_object && fe_switch(opt_rvalue_refs)) {
      bool a_rvalue = is_rvalue_reference_type(pa), b_rvalue = is_rvalue_reference_type(pb);
      if (a_rvalue != b_rvalue) {
        if (a_rvalue) return a->binds_function_lvalue ? -1 : 1;
        return b->binds_function_lvalue ? 1 : -1;
      }
    }
    if (ra && rb) {
      il_type* t1 = pointed_to_type(pa);
      il_type* t2 = pointed_to_type(pb);
      if (types_are_equivalent(t1, t2, teq_ignore_qualifiers)) {
        uint8_t q1 = get_type_qualifiers(t1, 0) & cv_mask;
        uint8_t q2 = get_type_qualifiers(t2, 0) & cv_mask;
        if (q1 != q2) {
          if ((q1 & ~q2) == 0) return 1;
          if ((q2 & ~q1) == 0) return -1;
        }
      }
    }
    il_type* ta = plain_pointer_of(pa);
    il_type* tb = plain_pointer_of(pb);
    if (ta && tb) {
      bool a_added = a->standard.info.qualification_added || a->standard.reference_qualification_added;
      bool b_added = b->standard.info.qualification_added || b->standard.reference_qualification_added;
      if (a_added && converts_by_adding_qualification(tb, ta)) return -1;
      if (b_added && converts_by_adding_qualification(ta, tb)) return 1;
    }
  }
  // Lists made arrays of one element type: the smaller array is the
  // better fit ({1, 2} for "const int (&)[2]" before "const int (&)[3]").
  if (a->array_list_conversion && b->array_list_conversion) {
    il_type* xa = skip_typerefs(pointed_to_type(skip_typerefs(pa)));
    il_type* xb = skip_typerefs(pointed_to_type(skip_typerefs(pb)));
    if (types_are_equivalent(array_element_type(xa), array_element_type(xb), teq_ignore_qualifiers) &&
        xa->array.element_count != xb->array.element_count)
      return xa->array.element_count < xb->array.element_count ? 1 : -1;
  }
  // A list that makes a std::initializer_list beats one that does not.
  return prefer(a->initializer_list_conversion, b->initializer_list_conversion);
}

// The class a parameter takes: by value or reference (*kind 1) or through
// a pointer (*kind 2), a reference to a pointer ("B* const&") as the
// pointer; null for other types.
il_type* converted_class(il_type* parameter, int* kind) {
  il_type* t = parameter ? skip_typerefs(parameter) : nullptr;
  if (!t) return nullptr;
  *kind = 1;
  if (t->kind == tk_pointer && is_reference_type(t)) t = skip_typerefs(t->pointer.pointee);
  if (t && t->kind == tk_pointer && !is_reference_type(t)) {
    *kind = 2;
    t = skip_typerefs(t->pointer.pointee);
  }
  return t && is_class_type(t) ? t : nullptr;
}

int compare_standard_parts(const implicit_conversion* a, const implicit_conversion* b) {
  // An enumeration with a fixed underlying type promoted to that type beats
  // its promotion to the promoted type ("enum E : signed char" to signed
  // char before int).
  if (a->rank == icr_promotion && b->rank == icr_promotion)
    if (int d = prefer(a->standard.info.enum_to_underlying, b->standard.info.enum_to_underlying)) return d;
  // A pointer converted to bool loses against any other conversion.
  if (int d = prefer(!a->standard.info.boolean, !b->standard.info.boolean)) return d;
  if (op_gnu_cpp())
    if (int d = prefer(!a->standard.info.real_to_complex, !b->standard.info.real_to_complex)) return d;
  // Of two conversions of one derived class (or pointer to it) to bases,
  // the one to the base nearer to it wins.
  int ka = 0, kb = 0;
  il_type* ca = converted_class(a->parameter_type, &ka);
  il_type* cb = converted_class(b->parameter_type, &kb);
  if (ca && cb && ka == kb) {
    if (classes_are_same(ca, cb)) return 0;
    return prefer(find_base_class(ca, cb) != nullptr, find_base_class(cb, ca) != nullptr);
  }
  // Otherwise a conversion to a base beats one without: a pointer to a
  // derived class goes to a base pointer rather than to void*.
  return prefer(a->standard.info.base != nullptr, b->standard.info.base != nullptr);
}

void release(overload_candidate* c) {
  c->next = nullptr;
  free_overload_candidates(c);
}

bool has_extension(const overload_candidate* c) {
  for (const implicit_conversion* i = c->conversions; i; i = i->next)
    if (i->extension) return true;
  return false;
}

// Whether a is better than b at some argument, or has an error operand there.
bool better_somewhere(const overload_candidate* a, const overload_candidate* b) {
  const implicit_conversion* x = a->conversions;
  const implicit_conversion* y = b->conversions;
  for (; x && y; x = x->next, y = y->next) {
    if (x->rank == icr_error) return true;
    if (compare_conversions(x, y) > 0) return true;
  }
  return false;
}

// The call's arguments, implied object arguments included.
int argument_count(const overload_candidate* c) {
  int n = 0;
  for (const implicit_conversion* k = c->conversions; k; k = k->next) ++n;
  return n;
}

// The call's arguments, implied object arguments aside.
int explicit_argument_count(const overload_candidate* c) {
  int n = 0;
  for (const implicit_conversion* k = c->conversions; k; k = k->next) n += !k->implicit_object;
  return n;
}

// Whether the two candidates' parameters for the call's arguments have
// the same types.
bool same_parameters_for_arguments(const overload_candidate* a, const overload_candidate* b) {
  const implicit_conversion* x = a->conversions;
  const implicit_conversion* y = b->conversions;
  for (;; x = x->next, y = y->next) {
    while (x && x->implicit_object) x = x->next;
    while (y && y->implicit_object) y = y->next;
    if (!x || !y) return !x && !y;
    if (!x->parameter_type || !y->parameter_type) return false;
    if (!types_are_equivalent(x->parameter_type, y->parameter_type, 0)) return false;
  }
}

}  // namespace

int compare_conversions(const implicit_conversion* a, const implicit_conversion* b) {
  if (a->rank == icr_no_conversion || b->rank == icr_no_conversion) return 0;
  if (a->extension != b->extension) return a->extension ? -1 : 1;
  // Of two conversions of a braced list, the one that makes a
  // std::initializer_list wins whatever the ranks, as g++ ranks them: {1}
  // goes to "std::initializer_list<double>" before "int", and to
  // "std::initializer_list<X>" (by X's constructor) before "int" too.
  if (a->initializer_list_conversion != b->initializer_list_conversion && a->rank <= icr_user_defined &&
      b->rank <= icr_user_defined)
    return a->initializer_list_conversion ? 1 : -1;
  if (a->rank != b->rank) return a->rank < b->rank ? 1 : -1;
  // Two conversions through the same conversion function: the one whose
  // conversion of the function's result is better.
  const bool same_function = a->rank == icr_user_defined && a->standard.function_symbol &&
                             a->standard.function_symbol == b->standard.function_symbol;
  if (same_function && a->second_rank != b->second_rank) return a->second_rank < b->second_rank ? 1 : -1;
  if (a->rank != icr_user_defined) {
    // The subsequence rule, then the rules of one rank (the nearer base:
    // C to "const B&" before C to "A&&"), then those of references.
    if (int d = compare_subsequence(a, b)) return d;
    if (int d = compare_standard_parts(a, b)) return d;
    return compare_equal_rank(a, b);
  }
  if (int d = compare_equal_rank(a, b)) return d;
  if (!same_function) return 0;
  // Of one rank: the rules of standard conversions on the conversions of
  // the function's result (B* to void* before B* to bool).
  implicit_conversion sa = *a, sb = *b;
  sa.standard.info = a->second_info;
  sb.standard.info = b->second_info;
  if (int d = compare_standard_parts(&sa, &sb)) return d;
  return compare_equal_rank(&sa, &sb);
}

int compare_candidates(const overload_candidate* a, const overload_candidate* b) {
  // Implied object arguments and built-in forms bring the other rules.
  if (int d = prefer(!a->disfavoured, !b->disfavoured)) return d;
  // Conversion functions: the better conversion of the result.
  if (a->result_conversion && b->result_conversion)
    if (int d = compare_conversions(a->result_conversion, b->result_conversion)) return d;
  // A function beats a template instance; of two instances, the one of the
  // more specialised template wins.
  if (a->from_template != b->from_template) return a->from_template ? -1 : 1;
  if (a->from_template) {
    // The call's arguments (implied object arguments aside) bound the
    // parameters compared; candidates that disagree on them compare all.
    int call_args = explicit_argument_count(a);
    if (call_args != explicit_argument_count(b)) {
      // A member against a non-member operator: the object is compared as
      // the member's first parameter.
      call_args = argument_count(a) == argument_count(b) ? argument_count(a) : -1;
    }
    return compare_function_template_instances(a->function, b->function, call_args);
  }
  // The class's own constructor beats one it inherited whose parameters
  // for the arguments have the same types (the implicit default
  // constructor beats one inherited with all its parameters defaulted).
  if (a->inherited != b->inherited && same_parameters_for_arguments(a, b)) return a->inherited ? -1 : 1;
  return 0;
}

void select_best_candidate(overload_candidate** list, selection_outcome* outcome) {
  *outcome = selection_outcome{};
  overload_candidate* head = *list;
  if (!head || !head->next) return;
  // Extension-marked candidates go once an extension-free one exists.
  bool clean_seen = false;
  for (overload_candidate* c = head; c; c = c->next)
    if (!has_extension(c)) clean_seen = true;
  overload_candidate* kept = nullptr;
  overload_candidate** tail = &kept;
  for (overload_candidate* c = head; c;) {
    overload_candidate* next = c->next;
    if (clean_seen && has_extension(c)) {
      release(c);
    } else {
      c->next = nullptr;
      *tail = c;
      tail = &c->next;
      c->contender = 1;
      c->best_somewhere = 0;
      c->cursor = c->conversions;
    }
    c = next;
  }
  head = kept;
  // Per argument: the candidates whose conversion there no other beats.
  bool error_operands = false;
  for (bool more = true; more;) {
    more = false;
    std::vector<overload_candidate*> best;
    for (overload_candidate* c = head; c; c = c->next) {
      if (!c->cursor) continue;
      more = true;
      if (c->cursor->rank == icr_error) {
        error_operands = true;
        best.push_back(c);
        continue;
      }
      bool beaten = false;
      for (auto it = best.begin(); it != best.end();) {
        int d = (*it)->cursor->rank == icr_error ? 0 : compare_conversions(c->cursor, (*it)->cursor);
        if (d < 0) beaten = true;
        if (d > 0)
          it = best.erase(it);
        else
          ++it;
      }
      if (!beaten) best.push_back(c);
    }
    if (!more) break;
    for (overload_candidate* c = head; c; c = c->next) {
      if (!c->cursor) continue;
      bool in_best = false;
      for (overload_candidate* b : best) in_best |= b == c;
      if (in_best)
        c->best_somewhere = 1;
      else
        c->contender = 0;
      c->cursor = c->cursor->next;
    }
  }
  // Tournament among the contenders left.
  int contenders = 0;
  for (overload_candidate* c = head; c; c = c->next) contenders += c->contender;
  overload_candidate* champion = nullptr;
  for (overload_candidate* c = head; c && contenders > 1; c = c->next) {
    if (!c->contender) continue;
    if (!champion) {
      champion = c;
      continue;
    }
    int d = compare_candidates(c, champion);
    if (d < 0) {
      c->contender = 0;
      --contenders;
    } else if (d > 0) {
      for (overload_candidate* p = head; p != c; p = p->next)
        if (p->contender) {
          p->contender = 0;
          --contenders;
        }
      champion = c;
    }
  }
  // The single contender must be better than every other candidate somewhere.
  if (contenders == 1) {
    overload_candidate* s = nullptr;
    for (overload_candidate* c = head; c; c = c->next)
      if (c->contender) s = c;
    for (overload_candidate* p = head; p; p = p->next) {
      if (p == s || better_somewhere(s, p) || compare_candidates(s, p) > 0) continue;
      p->best_somewhere = 1;
      s->contender = 0;
      contenders = 0;
    }
  }
  if (contenders > 1 && error_operands) {
    free_overload_candidates(head);
    *list = nullptr;
    outcome->error_operands = true;
    outcome->ambiguous = true;
    return;
  }
  bool ambiguity = contenders == 0;
  overload_candidate* result = nullptr;
  tail = &result;
  for (overload_candidate* c = head; c;) {
    overload_candidate* next = c->next;
    bool keep = ambiguity ? c->best_somewhere : c->contender;
    if (keep) {
      c->next = nullptr;
      *tail = c;
      tail = &c->next;
    } else {
      release(c);
    }
    c = next;
  }
  *list = result;
  if (result && result->next) outcome->ambiguous = true;
  if (error_operands && outcome->ambiguous) outcome->error_operands = true;
}

int single_function_message(const fe_symbol* callee) {
  return callee->kind == sk_overloaded_function || callee->kind == sk_function_template ? 305 : 1922;
}

void report_argument_types(expr_list_element* arguments) {
  std::string text;
  il_display_control block;
  display_into_string(&block, &text);
  for (expr_list_element* e = arguments; e; e = e->next) {
    if (e != arguments) text += ", ";
    if (e->kind == elk_braced_list)
      text += "{...}";
    else if (e->kind == elk_operand)
      display_type(element_operand(e)->type, &block);
  }
  diag_supplement_str(741, text.c_str());
}

void report_candidates(const overload_candidate* list, expr_list_element* arguments) {
  for (const overload_candidate* c = list; c; c = c->next) diag_supplement_entity(423, c->function);
  report_argument_types(arguments);
}
