/*
 * Decides whether an operator expression calls a user's operator function or stays a built-in
 * operation on converted operands. An entry point fills a request with the operands and an
 * argument list, gathers the candidates into one list and reads the winner from the head of that
 * list after select_best_candidate. A candidate without a function is a built-in one, and its form
 * is found again through the request's table. A false answer hands the operator back to the
 * caller, possibly with class operands already converted in place; true means that the result
 * operand is filled, if need be with an error.
 */
#include "cfe/operand/operator_overload.h"

#include <cstring>
#include <string>

#include "cfe/class/access_control.h"
#include "cfe/class/lambda_closures.h"
#include "cfe/class/member_functions.h"
#include "cfe/class/class_completion.h"
#include "cfe/decl/function_decls.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_text.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/keywords.h"
#include "cfe/names/arg_dependent_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/call_arguments.h"
#include "cfe/operand/call_candidates.h"
#include "cfe/operand/class_conversions.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/overload_ranking.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/conversions.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_text.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

constexpr std::uint8_t cv_bits = tq_const | tq_volatile;

// Built-in candidate patterns: forms separated by ";", one category letter
// per operand; "=" starts a form whose operands share one type; a leading
// "L" asks for a modifiable lvalue first operand.
const char* binary_pattern(int op) {
  // The forms of one operator are tried independently, so a class with several conversion
  // functions can fit more than one. For "p + 1" with p an int*, "AA" fails on the pointer, "OD"
  // fits, and "DO" fails because p is no integer. A leading "L" stands once for the whole pattern,
  // not for its first form alone.
  switch (op) {
    case onk_plus: return "AA;OD;DO";
    case onk_minus: return "AA;OD;=OO";
    case onk_star:
    case onk_divide: return "AA";
    case onk_remainder:
    case onk_excl_or:
    case onk_ampersand:
    case onk_or:
    case onk_shift_left:
    case onk_shift_right: return "II";
    case onk_lt:
    case onk_gt:
    case onk_le:
    case onk_ge: return "AA;=PP;=EE;NN";
    case onk_plus_assign:
    case onk_minus_assign: return "LaA;OD";
    case onk_times_assign:
    case onk_divide_assign: return "LaA";
    case onk_remainder_assign:
    case onk_excl_or_assign:
    case onk_and_assign:
    case onk_or_assign:
    case onk_shift_right_assign:
    case onk_shift_left_assign: return "LiI";
    case onk_eq:
    case onk_ne: return "AA;=PP;NN;=MM;=EE";
    case onk_and_and:
    case onk_or_or: return "BB";
    case onk_plus_plus:
    // With two operands these are the postfix operators, whose operator functions take an extra
    // int; the "i" stands for that operand. The prefix forms are in unary_pattern.
    case onk_minus_minus: return "Lai;Oi";
    case onk_arrow_star: return "=OM";
    case onk_subscript: return "OD;DO";
    // Scoped enumerations need their own "=SS" form here because 'A' refuses them, while unscoped
    // ones are already served by "AA".
    case onk_question: return "AA;=PP;=MM;=SS";
    default: return nullptr;
  }
}

const char* unary_pattern(int op) {
  switch (op) {
    case onk_plus: return "A;P";
    case onk_minus: return "A";
    // A dereference takes function pointers as well, hence the added "F" form; the additive binary
    // patterns have "O" alone, since there is no arithmetic on pointers to functions.
    case onk_star: return "O;F";
    case onk_compl: return "I";
    case onk_not: return "B";
    case onk_plus_plus:
    case onk_minus_minus: return "La;O";
    default: return nullptr;
  }
}

const char* letter_name(char letter) {
  switch (letter) {
    case 'A':
    case 'a': return "arithmetic";
    case 'B': return "bool";
    case 'b': return "bool-equivalent";
    case 'C': return "class";
    case 'D':
    case 'I':
    case 'i': return "integer";
    case 'E': return "enum";
    case 'F': return "pointer-to-function";
    case 'M': return "pointer-to-member";
    case 'N': return "nullptr type";
    case 'O': return "pointer-to-object";
    case 'P': return "pointer";
    case 'S': return "scoped enum";
    default: return "?";
  }
}

// Accepts null and looks through typedefs, so a caller can test for a class and get its underlying
// type in one step.
il_type* class_of(const il_type* t) {
  il_type* s = t ? skip_typerefs(t) : nullptr;
  return s && is_class_type(s) ? s : nullptr;
}

// Tests the category and nothing more; how well the type fits is left to builtin_type_rank. The
// type must not be null and should already be adjusted, because an array or function type does not
// count as a pointer here.
bool accepts_letter(il_type* t, char letter) {
  t = skip_typerefs(t);
  switch (letter) {
    case 'A': return is_arithmetic_type(t) && !is_scoped_enum_type(t);
    // Unlike 'A', the small letter refuses unscoped enumerations too: the operand is modified in
    // place, and the built-in ++ or += of C++ does not apply to an enumeration.
    case 'a': return is_arithmetic_type(t) && !is_enum_type(t);
    case 'B':
    case 'b': return is_arithmetic_type(t) || is_pointer_type(t) || is_ptr_to_member_type(t);
    case 'D':
    case 'I':
    case 'i': return is_integral_or_unscoped_enum_type(t) != 0;
    case 'E': return is_enum_type(t) != 0;
    case 'F': return is_pointer_type(t) && is_routine_type(pointed_to_type(t));
    case 'M': return is_ptr_to_member_type(t) != 0;
    case 'N': return is_nullptr_type(t) != 0;
    // Only pointers to functions are excluded, so a void* counts as a pointer to object in this
    // test.
    case 'O': return is_pointer_type(t) && !is_routine_type(pointed_to_type(t));
    case 'P': return is_pointer_type(t) != 0;
    case 'S': return is_scoped_enum_type(t) != 0;
    case 'Z': return is_integral_or_unscoped_enum_type(t) || is_enum_type(t);
    default: return false;
  }
}

// The operand's type after array-to-pointer and function-to-pointer
// adjustment.
il_type* adjusted_type(const operand* o) {
  // The operand itself stays as it is; only the type is computed. An int[10] gives int* and a
  // function gives a pointer to it, while any other type is returned with its typedefs kept.
  il_type* t = skip_typerefs(o->type);
  if (is_array_type(t)) return array_to_pointer_type(t);
  if (is_routine_type(t)) return make_pointer_type(t);
  return o->type;
}

// The rank of a value of the (adjusted) type for a generic form's letter.
int builtin_type_rank(char letter, il_type* adjusted, implicit_conversion* c) {
  // Ranks a type that accepts_letter has already passed and never answers "no conversion", so
  // calling it without that test would make a misfit look exact. For 'A', an int is exact, a short
  // is a promotion, and a double falls through to the exact rank at the end.
  il_type* t = skip_typerefs(adjusted);
  c->parameter_type = adjusted;
  if (std::strchr("ADIai", letter) && is_integral_or_unscoped_enum_type(t)) {
    if (letter == 'D') {
      // The operator's parameter is ptrdiff_t, not the operand's own promoted type. Where
      // ptrdiff_t is long, a long is exact and an int is a conversion; where it is int, an int is
      // exact and a short is a promotion.
      if (is_ptrdiff_t_kind_type(t)) return icr_exact;
      return is_ptrdiff_t_kind_type(integral_promotion_type(t)) ? icr_promotion : icr_conversion;
    }
    if (is_enum_type(t)) return icr_promotion;
    // Small letters take the type as it stands, since an operand modified in place is not
    // promoted: a short is exact for 'a' but a promotion for 'A'.
    if (letter == 'a' || letter == 'i') return icr_exact;
    il_type* promoted = skip_typerefs(integral_promotion_type(t));
    return promoted == t ? icr_exact : icr_promotion;
  }
  if (letter == 'B') {
    // All operands of this letter meet one bool parameter. A bool is exact and an int is a
    // conversion; a pointer is a conversion as well but also sets the boolean mark, which tells
    // the two apart when conversions of equal rank are compared.
    c->parameter_type = get_bool_type();
    if (is_bool_type(t)) return icr_exact;
    if (is_pointer_type(t) || is_ptr_to_member_type(t)) c->standard.info.boolean = 1;
    c->standard.info.not_identity = 1;
    return icr_conversion;
  }
  return icr_exact;
}

// The rank of a non-class operand for a generic form's letter.
int builtin_operand_rank(char letter, const operand* o, implicit_conversion* c) {
  return builtin_type_rank(letter, adjusted_type(o), c);
}

// The letters point into the pattern literal and have no end mark of their own: the first form of
// "AA;OD" still has ";OD" behind it. Readers must take exactly as many letters as the request has
// operands.
struct builtin_form {
  const char* letters;  // the form's letters (after "=" for a same-type form)
  bool same_type;
};

// Working state of one resolution.
struct request {
  int op;
  unsigned flags;
  operand* operands[2];
  // Number of operands, 1 or 2, which is also the number of letters in each form.
  int count;
  // Owned by the request until call_operator_function moves it out; the entry points free whatever
  // is left.
  expr_list arguments;  // every operand, in order
  // Owned list in which user functions and built-in forms compete together; a null function marks
  // a built-in one.
  overload_candidate* candidates;
  // The built-in candidates' forms, parallel to the candidates that have
  // no function (identified by the candidate record).
  struct builtin_record {
    // A key that builtin_of compares by address; the table does not own the candidate.
    overload_candidate* candidate;
    builtin_form form;
    // The type both operands convert to in a same-type form. It is null for a generic form, where
    // each class operand goes through the function recorded in its own conversion.
    il_type* common;
  } builtins[16];
  int builtin_count;
  // The pattern asks for a modifiable lvalue first operand.
  bool first_lvalue;
};

bool operand_is_class(const operand* o) { return class_of(o->type) != nullptr; }

// Conditions take explicit conversion functions too.
bool contextual_letter(char letter) { return letter == 'B' || letter == 'b'; }

// The conversion function that gives a class operand the letter's
// category. A bool operand is converted to bool contextually: the functions
// are ranked by their result's conversion to bool ("operator bool" before
// "operator int*"), explicit ones included.
fe_symbol* conversion_for_letter(const operand* o, char letter, bool* ambiguous, overload_candidate** tied) {
  // For a condition the target is the bool type itself, so the letter is not passed on. If tied is
  // given, it receives the equally good functions, and the caller has to free that list.
  if (contextual_letter(letter))
    return search_conversion_functions(o->type, operand_is_lvalue(o), get_bool_type(), 0, true, ambiguous, tied,
                                       nullptr);
  // Here the letter names a category and no single target type, so the type is null and the letter
  // does the filtering.
  return search_conversion_functions(o->type, operand_is_lvalue(o), nullptr, letter, false, ambiguous, tied, nullptr,
                                     nullptr, true);
}

// A class operand offers a built-in operator through a conversion
// function whose result belongs to the letter's category: rank 4 (also
// when several do: the ambiguity is reported if the candidate wins).
void class_operand_to_category(const operand* o, char letter, bool lvalue, implicit_conversion* c) {
  // Both early returns leave the record's rank untouched; generic_form then still finds "no
  // conversion" in its fresh record and gives up the form.
  bool ambiguous = false;
  fe_symbol* f = conversion_for_letter(o, letter, &ambiguous, nullptr);
  if (!f && !ambiguous) return;
  // The operand of an assignment or an increment binds a non-const lvalue
  // reference: only a function giving one can serve ("operator int&", not
  // "operator int").
  if (lvalue && f) {
    il_type* result = conversion_result_type(f);
    // "operator int&" passes, while "operator const int&" and "operator int" are refused, because
    // neither gives something the operator could modify.
    if (!is_lvalue_reference_type(result) || (get_type_qualifiers(pointed_to_type(result), 0) & tq_const)) return;
  }
  c->rank = icr_user_defined;
  c->standard.function_symbol = f;
  c->standard.ambiguous = ambiguous;
  il_type* result = f ? conversion_result_type(f) : nullptr;
  // A reference result counts as the type it refers to, so "operator int&" offers an int. With an
  // ambiguous search and no function the type stays null, and the second step below is skipped.
  c->parameter_type = result && is_reference_type(result) ? pointed_to_type(result) : result;
  // The function's result converts on to the operator's parameter as a
  // non-class operand of its type would (an enumeration is promoted), so
  // that a user operator taking the result itself is the better one
  // ("operator*(E, E)" for two classes converting to E).
  if (c->parameter_type && !is_class_type(skip_typerefs(c->parameter_type)) &&
      !is_array_type(skip_typerefs(c->parameter_type)) && !is_routine_type(skip_typerefs(c->parameter_type))) {
    // A scratch record: ranking writes a parameter type into it, while c must keep the function's
    // own result type. For "operator short" and letter 'A', c keeps short and gets a second rank
    // of promotion.
    implicit_conversion second{};
    c->second_rank = static_cast<std::uint8_t>(builtin_type_rank(letter, c->parameter_type, &second));
    c->second_info = second.standard.info;
  }
}

// Takes over the conversions in either case: they go to the new candidate or are freed. The
// longest pattern, that of ==, yields at most 1 + 2 + 1 + 2 + 2 = 8 candidates, so 16 entries
// suffice; a pattern with many more forms would silently lose some.
void push_builtin(request* q, implicit_conversion* conversions, const builtin_form& form, il_type* common) {
  if (q->builtin_count >= 16) {
    free_implicit_conversions(conversions);
    return;
  }
  overload_candidate* c = add_overload_candidate(&q->candidates, nullptr, nullptr, conversions);
  // The table entry must be made together with the candidate, or later steps cannot tell which
  // form won.
  q->builtins[q->builtin_count++] = {c, form, common};
}

// Judges each operand by its own letter, so one misfit discards the whole form. The conversions
// are chained in operand order, which apply_builtin_conversions relies on when it walks both in
// step.
void generic_form(request* q, const builtin_form& form) {
  implicit_conversion* first = nullptr;
  implicit_conversion** tail = &first;
  for (int i = 0; i < q->count; ++i) {
    implicit_conversion* c = alloc_implicit_conversion();
    *tail = c;
    // The record is linked before it is ranked, so that freeing from the first one on a misfit
    // also frees the current one.
    tail = &c->next;
    const operand* o = q->operands[i];
    char letter = form.letters[i];
    if (operand_is_class(o)) {
      // Only the first operand can be the one that is modified, so the demand for an lvalue is
      // limited to it.
      class_operand_to_category(o, letter, i == 0 && q->first_lvalue, c);
    } else if (accepts_letter(adjusted_type(o), letter)) {
      c->rank = builtin_operand_rank(letter, o, c);
      c->lvalue_transformed = operand_is_lvalue(o);
    }
    if (c->rank == icr_no_conversion) {
      free_implicit_conversions(first);
      return;
    }
  }
  push_builtin(q, first, form, nullptr);
}

bool pointer_composite_form(int op) {
  // The conditional operator has a "=PP" form too but is not listed, so its candidates keep the
  // pointer type an operand proposes.
  return op == onk_minus || op == onk_lt || op == onk_gt || op == onk_le || op == onk_ge || op == onk_eq ||
         op == onk_ne;
}

void same_type_form(request* q, const builtin_form& form) {
  // Each operand in turn proposes a common type, and every operand must then convert to it. For an
  // int* compared with a const int*, the first proposes the composite const int*; the second
  // arrives at the same type and is skipped, which leaves one candidate.
  il_type* tried[2] = {nullptr, nullptr};
  for (int i = 0; i < q->count; ++i) {
    const operand* o = q->operands[i];
    il_type* t = nullptr;
    if (operand_is_class(o)) {
      // The type a conversion function of the class gives.
      bool ambiguous = false;
      fe_symbol* f = search_conversion_functions(o->type, operand_is_lvalue(o), nullptr, form.letters[i], false,
                                                 &ambiguous, nullptr, nullptr, nullptr, true);
      // Without a single function this operand proposes no type, but it can still convert to the
      // type the other one proposes.
      if (!f) continue;
      t = conversion_result_type(f);
      if (is_reference_type(t)) t = pointed_to_type(t);
    } else {
      t = adjusted_type(o);
    }
    if (!accepts_letter(t, form.letters[i])) continue;
    if (q->count < 2) break;
    const operand* other = q->operands[1 - i];
    // A class operand has no pointer type of its own to combine with, so then the proposed type
    // stands alone. It also stands when no composite type exists, and the conversions below
    // decide.
    if (pointer_composite_form(q->op) && form.letters[i] == 'P' && !operand_is_class(other) &&
        is_pointer_type(adjusted_type(other))) {
      il_type* composite = composite_pointer_type(t, adjusted_type(other));
      if (composite) t = composite;
    }
    t = skip_typerefs(t);
    bool seen = false;
    // Two candidates for the same type would be equally good and make a plain comparison
    // ambiguous.
    for (il_type* p : tried) seen |= p && types_are_equivalent(p, t, 0);
    if (seen) continue;
    // Recorded before the conversions are tried, so a type that proves unusable is not tried again
    // for the other operand.
    tried[i] = t;
    implicit_conversion* first = nullptr;
    implicit_conversion** tail = &first;
    bool viable = true;
    for (int k = 0; k < q->count && viable; ++k) {
      implicit_conversion* c = alloc_implicit_conversion();
      *tail = c;
      tail = &c->next;
      if (implicit_conversion_sequence(q->operands[k], nullptr, t, nullptr, c) == icr_no_conversion) viable = false;
    }
    if (viable)
      push_builtin(q, first, form, t);
    else
      free_implicit_conversions(first);
  }
}

void generate_builtin_candidates(request* q) {
  // The operand count picks the table: a ++ with one operand is the prefix operator, with two the
  // postfix one.
  const char* pattern = q->count == 1 ? unary_pattern(q->op) : binary_pattern(q->op);
  // An operator absent from the tables gets no built-in candidates, which leaves user functions
  // alone to compete.
  if (!pattern) return;
  if (*pattern == 'L') {
    const operand* first = q->operands[0];
    // A non-class rvalue or xvalue can fit none of the forms. A class operand is let through even
    // as an rvalue, because its conversion function may return an lvalue reference;
    // class_operand_to_category checks that.
    if (!operand_is_class(first) && (!operand_is_lvalue(first) || operand_is_xvalue(first))) return;
    q->first_lvalue = true;
    ++pattern;
  }
  while (*pattern) {
    builtin_form form{pattern, false};
    if (*pattern == '=') {
      form.same_type = true;
      form.letters = pattern + 1;
    }
    bool disabled = false;
    for (int i = 0; i < q->count; ++i) {
      char letter = form.letters[i];
      // With the language feature off, the form is skipped but still stepped over, so the forms
      // after it are read correctly.
      if (letter == 'E' && !fe_switch(opt_enum_overloading)) disabled = true;
      if (letter == 'N' && !fe_switch(opt_nullptr)) disabled = true;
    }
    if (!disabled) {
      if (form.same_type)
        same_type_form(q, form);
      else
        generic_form(q, form);
    }
    // In "AA;OD" with two operands this lands on the ";", which is skipped so that the next form
    // starts at "O". A wrong letter count in a pattern would misread everything after it.
    pattern = form.letters + q->count;
    if (*pattern == ';') ++pattern;
  }
}

// Looks in the first operand's class alone, as the object of a member operator is its left
// operand. Adds nothing when that operand is no class or the class has no such operator.
void add_member_candidates(request* q, bool* qualifiers_prevented) {
  operand* object = q->operands[0];
  il_type* cls = class_of(object->type);
  if (!cls) return;
  fe_symbol* set = lookup_operator_in_scope(q->op, cls);
  if (!set) return;
  // The object is matched apart from the arguments, so the argument list starts at the second
  // operand; for a unary operator it is empty.
  expr_list_element* rest = q->arguments.first ? q->arguments.first->next : nullptr;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(set, &it); f; f = overload_set_iter_next(&it)) {
    overload_candidate* one = nullptr;
    // Each function first goes into a list of its own, because the object still has to be matched
    // before the function may join the shared list.
    if (!add_call_candidate(f, set, rest, false, &one)) continue;
    il_routine* r = symbol_routine(one->function);
    if (!r || is_static_member_function(r)) {
      free_overload_candidates(one);
      continue;
    }
    implicit_conversion* c = alloc_implicit_conversion();
    implicit_object_conversion(object->type, operand_is_lvalue(object), one->function, c, it.binding);
    // The arguments fit but the object does not, as with a non-const operator() on a const object.
    // The flag lets resolve_call_operator choose message 1101 for that case.
    if (c->rank == icr_no_conversion) {
      *qualifiers_prevented = true;
      free_implicit_conversions(c);
      free_overload_candidates(one);
      continue;
    }
    // The object's conversion goes in front, so that a member's conversions line up operand by
    // operand with those of non-member and built-in candidates.
    c->next = one->conversions;
    one->conversions = c;
    one->next = q->candidates;
    q->candidates = one;
  }
}

// With no class operand, a non-member function is a candidate only when a
// parameter takes an enumeration operand as its type (or a reference to
// it).
bool takes_enumeration_operand(const request* q, fe_symbol* function) {
  // Operands and parameters are paired by position: for "e + 1", "operator+(E, int)" qualifies
  // through its first parameter, while "operator+(int, E)" does not, since the enumeration meets
  // an int.
  il_routine* r = symbol_routine(function);
  il_type* t = r ? skip_typerefs(r->type) : nullptr;
  if (!t || t->kind != tk_routine) return false;
  il_param_type* p = t->routine.routine_supplement ? t->routine.routine_supplement->first_param : nullptr;
  for (int i = 0; i < q->count && p; ++i, p = p->next) {
    il_type* operand_type = skip_typerefs(q->operands[i]->type);
    if (!is_enum_type(operand_type)) continue;
    il_type* pt = skip_typerefs(p->type);
    if (is_reference_type(pt)) pt = skip_typerefs(pointed_to_type(pt));
    // Ignoring qualifiers lets "const E&" match as well as "E".
    if (types_are_equivalent(pt, operand_type, teq_ignore_qualifiers)) return true;
  }
  return false;
}

void add_nonmember_candidates(request* q) {
  identifier_entry* id = existing_operator_identifier(q->op);
  // With no identifier for the operator there is no name to look up.
  if (!id) return;
  name_locator locator = empty_name_locator;
  locator.identifier = id;
  locator.position = q->operands[0]->position;
  locator.qual_flags = lqf_operator;
  locator.special_type = static_cast<std::uintptr_t>(q->op);
  // Copied before the first lookup, so the second one starts from a locator that no lookup has
  // worked on.
  name_locator outer = locator;
  fe_symbol* found = lookup_identifier(&locator, 0);
  // Member functions are not non-member candidates: the lookup goes on in
  // the scopes around the classes (a friend declared only in its class is
  // left to argument-dependent lookup).
  if (found && symbol_is_member(found)) found = lookup_identifier(&outer, lkf_skip_class_scopes);
  if (found && !is_function_like_symbol(found)) found = nullptr;
  // Argument-dependent lookup needs a symbol that carries the name and position even when ordinary
  // lookup found nothing; this local one stands in for it.
  fe_symbol undeclared{};
  undeclared.kind = sk_undefined;
  undeclared.identifier = id;
  undeclared.position = locator.position;
  fe_symbol* ordinary = found ? found : &undeclared;
  symbol_list_node* functions = nullptr;
  if (fe_switch(opt_arg_dep_lookup) && !lookup_suppresses_adl(found)) {
    functions = argument_dependent_functions(ordinary, q->arguments.first);
  } else if (found) {
    // The set from ordinary lookup is wrapped in a one-node list, so that the loop below serves
    // both cases.
    functions = alloc_symbol_list_node();
    functions->symbol = found;
  }
  bool class_operand = false;
  for (int i = 0; i < q->count; ++i) class_operand |= operand_is_class(q->operands[i]);
  for (symbol_list_node* n = functions; n; n = n->next) {
    overload_set_iterator it;
    for (fe_symbol* f = overload_set_iter_begin(n->symbol, &it); f; f = overload_set_iter_next(&it)) {
      // A hidden symbol is skipped in the ordinarily found set only; argument-dependent lookup may
      // still bring it in through another set.
      if (symbol_is_member(f) || (n->symbol == found && symbol_is_hidden(f))) continue;
      // The enumeration test needs real parameter types, so it is applied to plain functions;
      // templates pass on to add_call_candidate.
      if (!class_operand && f->kind == sk_routine && !takes_enumeration_operand(q, f)) continue;
      add_call_candidate(f, n->symbol, q->arguments.first, n->symbol != found, &q->candidates);
    }
  }
  free_symbol_list(functions);
}

const request::builtin_record* builtin_of(const request* q, const overload_candidate* c) {
  for (int i = 0; i < q->builtin_count; ++i)
    if (q->builtins[i].candidate == c) return &q->builtins[i];
  return nullptr;
}

// An enumeration form of a built-in candidate gives way to a non-template
// non-member function whose parameters are all enumerations.
void drop_shadowed_enumeration_builtins(request* q) {
  // With "bool operator==(E, E)" declared, "e1 == e2" would fit both it and the built-in "=EE"
  // form equally well; removing the built-in one prevents a tie. Template and member candidates do
  // not count here.
  bool enum_function = false;
  for (overload_candidate* c = q->candidates; c; c = c->next) {
    if (!c->function || c->from_template || symbol_is_member(c->function)) continue;
    bool all_enum = true;
    for (implicit_conversion* i = c->conversions; i; i = i->next) {
      il_type* pt = i->parameter_type ? skip_typerefs(i->parameter_type) : nullptr;
      if (pt && is_reference_type(pt)) pt = skip_typerefs(pointed_to_type(pt));
      all_enum &= pt && is_enum_type(pt);
    }
    enum_function |= all_enum;
  }
  if (!enum_function) return;
  // Walking by the address of the link allows the first candidate to be removed like any other.
  overload_candidate** link = &q->candidates;
  while (*link) {
    overload_candidate* c = *link;
    const request::builtin_record* b = c->function ? nullptr : builtin_of(q, c);
    if (b && b->form.letters[0] == 'E') {
      *link = c->next;
      // The link is cut first because free_overload_candidates takes a list; otherwise the rest of
      // the candidates would be freed too.
      c->next = nullptr;
      free_overload_candidates(c);
      continue;
    }
    link = &c->next;
  }
}

std::string type_text(il_type* t) {
  std::string text;
  il_display_control block;
  display_into_string(&block, &text);
  display_type(t, &block);
  return text;
}

// Message 742: the operand types written in operator form.
void report_operand_types(const request* q) {
  const char* op = operator_name_texts[q->op];
  std::string text;
  // The order of the tests matters: subscripts need brackets around the second operand, and a
  // postfix operator has two operands but must not show the extra int one.
  if (q->op == onk_subscript) {
    text = type_text(q->operands[0]->type) + " [ " + type_text(q->operands[1]->type) + " ]";
  } else if (q->count == 1) {
    text = std::string(op) + " " + type_text(q->operands[0]->type);
  } else if (q->flags & oof_postfix) {
    text = type_text(q->operands[0]->type) + " " + op;
  } else {
    text = type_text(q->operands[0]->type) + " " + op + " " + type_text(q->operands[1]->type);
  }
  diag_supplement_str(742, text.c_str());
}

// Adds to a diagnostic group that the caller has opened. A user function is named as an entity,
// while a built-in form is spelled out: "OD" for plus becomes "pointer-to-object + integer".
void report_operator_candidates(const request* q) {
  const char* op = operator_name_texts[q->op];
  for (const overload_candidate* c = q->candidates; c; c = c->next) {
    if (c->function) {
      diag_supplement_entity(423, c->function);
      continue;
    }
    const request::builtin_record* b = builtin_of(q, c);
    if (!b) continue;
    std::string text;
    if (q->op == onk_subscript)
      text = std::string(letter_name(b->form.letters[0])) + "[" + letter_name(b->form.letters[1]) + "]";
    else if (q->count == 1)
      text = std::string(op) + " " + letter_name(b->form.letters[0]);
    else
      text = std::string(letter_name(b->form.letters[0])) + " " + op + " " + letter_name(b->form.letters[1]);
    diag_supplement_str(424, text.c_str());
  }
  report_operand_types(q);
}

// The chosen built-in candidate: its class operands converted through
// their conversion functions (420 when more than one applied equally).
// False after an error.
bool apply_builtin_conversions(request* q, const overload_candidate* chosen, const source_position* pos) {
  const request::builtin_record* b = builtin_of(q, chosen);
  const implicit_conversion* c = chosen->conversions;
  for (int i = 0; i < q->count && c; ++i, c = c->next) {
    operand* o = q->operands[i];
    // Operands of other types are left alone; the caller converts them when it applies the
    // built-in operator.
    if (!operand_is_class(o)) continue;
    if (b && b->common) {
      convert_class_operand_to_nonclass(o, b->common, 0);
    } else if (c->standard.ambiguous || !c->standard.function_symbol) {
      if (expr_errors_permitted()) {
        bool ambiguous = false;
        overload_candidate* tied = nullptr;
        // The search is repeated because the candidate recorded that it was ambiguous but not
        // which functions tied; the list is wanted for the notes and freed after them.
        conversion_for_letter(o, b ? b->form.letters[i] : 'A', &ambiguous, &tied);
        diag_group_at_type(ds_error, 420, pos, o->type);
        for (overload_candidate* t = tied; t; t = t->next) diag_supplement_entity(423, t->function);
        end_diag_group();
        free_overload_candidates(tied);
      } else {
        mark_expr_context_failed();
      }
      set_error_operand(o);
    } else {
      apply_conversion_function(o, c->standard.function_symbol, pos);
    }
    if (operand_is_error(o)) return false;
  }
  return true;
}

void fail(request* q, int message, const source_position* pos, operand* result) {
  // Message 0 gives an error result without a new report, for callers that have already dealt with
  // the error. Where errors are not permitted, a message marks the context as failed instead.
  if (message) {
    if (expr_errors_permitted()) {
      start_error_at_str(message, pos, operator_name_texts[q->op]);
      if (message == 351)
        report_operator_candidates(q);
      else
        report_operand_types(q);
      end_diag_group();
    } else {
      mark_expr_context_failed();
    }
  }
  // The position is saved before the result is overwritten, which keeps it intact should the
  // result be the first operand itself.
  source_position start = q->operands[0]->position;
  make_error_operand(result);
  result->position = start;
}

// The call of the chosen operator function.
void call_operator_function(request* q, fe_symbol* chosen, const source_position* pos, operand* result) {
  operand* first = q->operands[0];
  source_position start = first->position;
  note_function_instance_used(chosen, pos);
  bool member = symbol_is_member(chosen);
  il_type* member_class = member ? class_of(static_cast<il_type*>(chosen->parent)) : nullptr;
  if (member) {
    il_type* object_class = class_of(first->type);
    check_member_access(object_class, object_class, chosen, pos);
    // An inherited operator is declared in a base class, so the object is converted to that class
    // before the call.
    if (object_class != member_class) convert_object_to_member_class(first, member_class, false, pos);
  }
  operand function;
  pending_use* uses = note_symbol_use(chosen, pos);
  make_routine_operand(false, chosen, pos, uses, &function);
  function.position = start;
  expr_list arguments = q->arguments;
  // Ownership moves to the local list: emptying the request's copy keeps the entry point's final
  // clean-up from freeing the same elements again.
  q->arguments = expr_list{};
  if (member) {
    // The object is the first operand; the others are the arguments.
    expr_list_element* object_element = arguments.first;
    arguments.first = object_element->next;
    if (!arguments.first) arguments.last = nullptr;
    // Cut off from the remaining arguments, so that freeing this element leaves them in place for
    // the call.
    object_element->next = nullptr;
    free_expr_list(object_element);
  }
  check_call(&function, member ? first : nullptr, &arguments, pos, result);
  result->position = start;
  if (result->kind != ok_constant) add_operand_flags(0x02, result);
}

}  // namespace

bool builtin_letter_accepts(il_type* t, char letter) { return accepts_letter(t, letter); }

// Sets the rank in every case and returns the parameter type the operator would have. A short
// gives int with a promotion for 'A', but short itself with an exact rank for 'a'. A null return
// stands for a parameter type that does not depend on the operand.
il_type* builtin_letter_parameter(il_type* t, char letter, int* rank) {
  implicit_conversion c{};
  *rank = builtin_type_rank(letter, t, &c);
  // Every operand meets the one ptrdiff_t (or bool) parameter.
  if (letter == 'D' || letter == 'B') return nullptr;
  il_type* s = skip_typerefs(t);
  return *rank == icr_promotion ? skip_typerefs(integral_promotion_type(s)) : s;
}

// A quick filter that spares most expressions the full resolution; true does not promise that a
// user operator exists. Errors and braced lists answer true so that resolve_operator_overload
// handles them. The second operand may be null.
bool operands_may_overload(const operand* first, const operand* second) {
  auto one = [](const operand* o) {
    if (!o) return false;
    if (operand_is_error(o) || o->kind == ok_braced_list) return true;
    if (o->type && (is_template_param_type(o->type) || (in_template_definition() && operand_type_is_dependent(o))))
      return true;
    il_type* t = o->type ? skip_typerefs(o->type) : nullptr;
    if (!t) return false;
    if (is_class_type(t)) return true;
    // Enumerations count only once an operator function has been declared, so plain enumeration
    // arithmetic in other units skips the search.
    return is_enum_type(t) && fe_switch(opt_enum_overloading) && operator_functions_declared;
  };
  return op_cplusplus() && (one(first) || one(second));
}

bool resolve_operator_overload(int op, unsigned flags, operand* first, operand* second,
                               const source_position* pos, operand* result) {
  // An operand already in error gives an error result with no further message.
  if (operand_is_error(first) || (second && operand_is_error(second))) {
    source_position start = first->position;
    make_error_operand(result);
    result->position = start;
    return true;
  }
  // A braced list is the right operand of a class's assignment operator
  // ("c += {1, 2}"), an argument like any other.
  const bool braced_argument = second && second->kind == ok_braced_list && first->kind != ok_braced_list &&
                               operand_is_class(first);
  for (operand* o : {first, second}) {
    if (!o || (o == second && braced_argument)) continue;
    const bool dependent =
        is_template_param_type(o->type) || (in_template_definition() && operand_type_is_dependent(o));
    // During a trial reading the dependent operand is counted as a trial error and the result is
    // an error, so the reading ends without reaching the unsupported path below.
    if (dependent && o->kind != ok_braced_list && diag_trial_depth > 0 && reading_trial_over_template_params()) {
      // The reader keeps the operand's type dependent.
      ++diag_trial_errors;
      source_position start = first->position;
      make_error_operand(result);
      result->position = start;
      return true;
    }
    if (o->kind == ok_braced_list || dependent)
      subsystem_not_available(o->kind == ok_braced_list ? "braced operands of operators"
                                                         : "operators on type-dependent operands");
  }
  request q{};
  q.op = op;
  q.flags = flags;
  q.operands[0] = first;
  q.operands[1] = second;
  // The unary flag outweighs a second operand: with it set, that operand is neither matched nor
  // passed.
  q.count = second && !(flags & oof_unary) ? 2 : 1;
  bool any_class = false;
  for (int i = 0; i < q.count; ++i) any_class |= operand_is_class(q.operands[i]);
  list_add(&q.arguments, make_operand_element(first), false);
  if (q.count == 2) list_add(&q.arguments, make_operand_element(second), false);
  bool qualifiers_prevented = false;
  add_member_candidates(&q, &qualifiers_prevented);
  if (!(flags & oof_members_only)) add_nonmember_candidates(&q);
  // Must be noted before the built-in forms join the same list, after which a non-empty list would
  // no longer prove a user function.
  bool user_candidates = q.candidates != nullptr;
  if (!(flags & oof_no_builtins)) generate_builtin_candidates(&q);
  drop_shadowed_enumeration_builtins(&q);
  if (!user_candidates && !any_class) {
    // Nothing but the built-in operator: the caller applies it.
    free_overload_candidates(q.candidates);
    free_expr_list_and_clear(&q.arguments);
    return false;
  }
  selection_outcome outcome{};
  // For "a + 1", where a's class offers just "operator int", the "AA" form is the sole candidate:
  // a fits through the function and 1 is exact. It wins, a is converted to int, and false tells
  // the caller to add two ints.
  select_best_candidate(&q.candidates, &outcome);
  bool handled = true;
  if (outcome.error_operands) {
    fail(&q, 0, pos, result);
  } else if (outcome.ambiguous) {
    fail(&q, 351, pos, result);
  } else if (!q.candidates) {
    // A quiet caller gets false instead of message 350 and is left with the operands as they were.
    if (flags & oof_quiet)
      handled = false;
    else
      fail(&q, 350, pos, result);
  } else if (!q.candidates->function) {
    // A built-in operator: the caller applies it to the operands.
    handled = false;
    // A failed conversion has dealt with its own error, so the result becomes an error without
    // another message.
    if (!apply_builtin_conversions(&q, q.candidates, pos)) {
      handled = true;
      fail(&q, 0, pos, result);
    }
  } else {
    call_operator_function(&q, q.candidates->function, pos, result);
  }
  free_overload_candidates(q.candidates);
  free_expr_list_and_clear(&q.arguments);
  return handled;
}

// A false answer leaves the argument list with the caller, either untouched or given back. Only
// member functions are gathered, so a winner here has a function, unlike in
// resolve_operator_overload.
bool resolve_call_operator(operand* object, expr_list* arguments, const source_position* pos,
                           operand* result) {
  il_type* cls = class_of(object->type);
  if (cls && !make_generic_call_operator(cls, arguments)) {
    // A generic lambda's call operator template has no instance for the
    // arguments: no candidate (its instances for other types are none).
    if (expr_errors_permitted()) {
      diag_group_at_entity(ds_error, 305, pos, generic_call_operator_template(cls));
      report_argument_types(arguments->first);
      end_diag_group();
    } else {
      mark_expr_context_failed();
    }
    make_error_operand(result);
    result->position = object->position;
    return true;
  }
  fe_symbol* set = cls ? lookup_operator_in_scope(onk_call, cls) : nullptr;
  if (!set) return false;
  request q{};
  q.op = onk_call;
  q.operands[0] = object;
  q.count = 1;
  list_add(&q.arguments, make_operand_element(object), false);
  // The object goes in front of the caller's arguments to form one list. The last pointer moves
  // only when there are arguments; otherwise it must stay on the object. Emptying the caller's
  // list then leaves a single owner.
  q.arguments.first->next = arguments->first;
  if (arguments->last) q.arguments.last = arguments->last;
  *arguments = expr_list{};
  bool qualifiers_prevented = false;
  add_member_candidates(&q, &qualifiers_prevented);
  if (!q.candidates && has_function_pointer_conversions(cls)) {
    // No operator() takes the arguments: the caller tries the conversion
    // functions to pointers to functions, with the arguments given back.
    arguments->first = q.arguments.first->next;
    arguments->last = arguments->first ? q.arguments.last : nullptr;
    // Cutting the link before the clean-up is essential: the request frees the object element
    // alone, and the caller keeps its arguments.
    q.arguments.first->next = nullptr;
    q.arguments.last = q.arguments.first;
    free_expr_list_and_clear(&q.arguments);
    return false;
  }
  selection_outcome outcome{};
  select_best_candidate(&q.candidates, &outcome);
  if (outcome.error_operands) {
    fail(&q, 0, pos, result);
  } else if (outcome.ambiguous) {
    if (expr_errors_permitted()) {
      diag_group_at_entity(ds_error, 309, pos, set);
      // The object is skipped, so the report speaks of the arguments as they were written.
      report_candidates(q.candidates, q.arguments.first->next);
      end_diag_group();
    } else {
      mark_expr_context_failed();
    }
    fail(&q, 0, pos, result);
  } else if (!q.candidates) {
    // When some function took the arguments but not the object's qualifiers, 1101 names that
    // cause; otherwise the message is chosen from the set.
    int message = qualifiers_prevented ? 1101 : single_function_message(set);
    if (expr_errors_permitted()) {
      diag_group_at_entity(ds_error, message, pos, set);
      report_argument_types(q.arguments.first->next);
      end_diag_group();
    } else {
      mark_expr_context_failed();
    }
    fail(&q, 0, pos, result);
  } else {
    call_operator_function(&q, q.candidates->function, pos, result);
  }
  free_overload_candidates(q.candidates);
  free_expr_list_and_clear(&q.arguments);
  return true;
}
