#include "cfe/operand/overload_candidates.h"

#include "cfe/names/lookup_options.h"

#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/addresses.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/operand/class_conversions.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/il/il_decls.h"

namespace {

// Records are reused through their free lists and never given back.
implicit_conversion* free_conversions = nullptr;
overload_candidate* free_candidates = nullptr;

constexpr uint8_t cv_mask = tq_const | tq_volatile;
uint8_t cv_of(const il_type* t) { return get_type_qualifiers(t, 0) & cv_mask; }

// The rank of a standard conversion the types layer accepted.
int standard_rank(const conversion_info& info) {
  if (info.promotion) return icr_promotion;
  if (!info.not_identity) return icr_exact;
  if (info.deprecated_string) return icr_exact;
  return icr_conversion;
}

// A pointer conversion that only adds qualifiers counts as an exact match
// and as no conversion for the subsequence rule.
void note_qualification_only(il_type* source, il_type* target, conversion_info* info) {
  if (!info->qualification_added || info->base || info->pointer_to_void_or_null || info->boolean) return;
  if (!is_any_pointer_kind_type(source) || !is_any_pointer_kind_type(target)) return;
  int added = 0, message = 0;
  if (qualification_levels_compatible(target, source, &added, false, &message) && added)
    info->not_identity = 0;
}

// The type a reference parameter's referent compares with: same apart from
// qualifiers.
bool same_apart_from_qualifiers(const il_type* a, const il_type* b) {
  return types_are_equivalent(a, b, teq_ignore_qualifiers) != 0;
}

}  // namespace

implicit_conversion* alloc_implicit_conversion() {
  implicit_conversion* c = free_conversions;
  if (c)
    free_conversions = c->next;
  else
    c = new implicit_conversion;
  *c = implicit_conversion{};
  c->rank = icr_no_conversion;
  clear_conversion_info(&c->standard.info);
  return c;
}

void free_implicit_conversions(implicit_conversion* chain) {
  while (chain) {
    implicit_conversion* next = chain->next;
    chain->next = free_conversions;
    free_conversions = chain;
    chain = next;
  }
}

overload_candidate* add_overload_candidate(overload_candidate** list, fe_symbol* function,
                                           fe_symbol* found_through, implicit_conversion* conversions) {
  overload_candidate* c = free_candidates;
  if (c)
    free_candidates = c->next;
  else
    c = new overload_candidate;
  *c = overload_candidate{};
  c->function = function;
  c->found_through = found_through;
  c->conversions = conversions;
  c->next = *list;
  *list = c;
  return c;
}

void free_overload_candidates(overload_candidate* list) {
  while (list) {
    overload_candidate* next = list->next;
    free_implicit_conversions(list->conversions);
    free_implicit_conversions(list->result_conversion);
    list->conversions = nullptr;
    list->result_conversion = nullptr;
    list->next = free_candidates;
    free_candidates = list;
    list = next;
  }
}

fe_symbol* overload_set_iter_begin(fe_symbol* s, overload_set_iterator* it) {
  *it = overload_set_iterator{};
  fe_symbol* t = s ? symbol_target(s) : nullptr;
  if (!t) return nullptr;
  if (t->kind == sk_overloaded_function) {
    it->in_set = true;
    it->current = static_cast<fe_symbol*>(t->data);
    // A template instance sees the overloads declared before its template.
    while (it->current && symbol_beyond_lookup_horizon(it->current)) it->current = it->current->next_binding;
    it->binding = it->current;
    return it->current ? symbol_target(it->current) : nullptr;
  }
  it->current = nullptr;
  it->binding = s;
  return t;
}

fe_symbol* overload_set_iter_next(overload_set_iterator* it) {
  if (!it->in_set || !it->current) return nullptr;
  it->current = it->current->next_binding;
  while (it->current && symbol_beyond_lookup_horizon(it->current)) it->current = it->current->next_binding;
  it->binding = it->current;
  return it->current ? symbol_target(it->current) : nullptr;
}

bool reference_binds_rvalue(const il_type* reference_type) {
  if (is_rvalue_reference_type(reference_type)) return true;
  uint8_t q = cv_of(pointed_to_type(reference_type));
  return (q & tq_const) && !(q & tq_volatile);
}

int implicit_conversion_sequence(const operand* o, il_type* source_type, il_type* parameter_type,
                                 const il_param_type* parameter, implicit_conversion* r) {
  r->rank = icr_no_conversion;
  r->parameter_type = parameter_type;
  if (parameter) r->parameter_position = parameter->ordinal;
  if (source_type) o = nullptr;
  il_type* s = source_type ? source_type : o->type;
  if ((o && operand_is_error(o)) || !s || is_error_type(s) || is_error_type(parameter_type))
    return r->rank = icr_error;
  if (is_void_type(s)) return r->rank;
  // A function's name (an overload set or a template) fits a parameter of
  // a function type it has a member of: an exact match.
  if (o && o->kind == ok_overload_set) {
    if (overload_set_converts_to(o, parameter_type)) r->rank = icr_exact;
    return r->rank;
  }
  bool lvalue = o && operand_is_lvalue(o);
  bool function_designator = o && o->category == vc_function;
  bool reference = is_reference_type(parameter_type);
  il_type* target = reference ? pointed_to_type(parameter_type) : parameter_type;
  if (is_error_type(target)) return r->rank = icr_error;
  if (is_class_type(s) || is_class_type(target)) return class_conversion_sequence(o, source_type, parameter_type, r);
  // A vector matches only a vector of its own element kind (signed,
  // unsigned, bool, pixel and float stay apart); nothing converts to or
  // from one.
  if ((is_vector_type(s) || is_vector_type(target)) &&
      !(is_vector_type(s) && is_vector_type(target) && same_apart_from_qualifiers(s, target)))
    return r->rank;
  r->standard.operand_is_lvalue = lvalue;
  const il_constant* constant = o && o->kind == ok_constant ? &o->constant : nullptr;
  r->constant_operand = constant != nullptr;
  // Lvalue transformations, unless a reference binds the array or function.
  if (is_array_type(s) && !(reference && same_apart_from_qualifiers(target, s))) {
    s = array_to_pointer_type(s);
    r->lvalue_transformed = 1;
    lvalue = false;
    constant = nullptr;
  } else if (is_routine_type(s) && !(reference && is_routine_type(target))) {
    s = make_pointer_type(skip_typerefs(s));
    r->lvalue_transformed = 1;
    lvalue = false;
  }
  if (reference) {
    bool rvalue_ref = is_rvalue_reference_type(parameter_type);
    uint8_t tq = cv_of(target), sq = cv_of(s);
    bool drops = (sq & ~tq) != 0;
    // Direct binding of an lvalue (or a function, or an xvalue to an rvalue
    // reference) of the referent's type.
    bool binds_lvalue = lvalue || (o && rvalue_ref && operand_is_xvalue(o));
    if (binds_lvalue && same_apart_from_qualifiers(target, s) && !drops &&
        !(o && !rvalue_ref && !function_designator && (tq & tq_const) && operand_is_bit_field(o))) {
      r->rank = icr_exact;
      if (tq != sq) r->standard.reference_qualification_added = 1;
      if (rvalue_ref && lvalue) {
        if (function_designator) {
          r->binds_function_lvalue = 1;
        } else if (op_gnu_cpp() && op_gnu_version() < 40500) {
          r->extension = 1;
        } else {
          r->rank = icr_no_conversion;
        }
      }
      return r->rank;
    }
    // Otherwise a temporary of the referent's type, when one may be bound.
    bool may_bind_temporary = rvalue_ref ? reference_binds_rvalue(parameter_type)
                                         : ((tq & tq_const) && !(tq & tq_volatile));
    if ((fe_switch(opt_anachronisms) != 0)) may_bind_temporary = true;
    // A function designator converted to a pointer binds as a pointer
    // value does (a tuple's "const F&" with F a pointer to function).
    if (!may_bind_temporary || (function_designator && is_routine_type(target))) return r->rank = icr_no_conversion;
    if (rvalue_ref && lvalue && same_apart_from_qualifiers(target, s)) return r->rank = icr_no_conversion;
    conversion_info& info = r->standard.info;
    il_type* unqualified_target = skip_typerefs(target);
    if (!standard_conversion_possible(s, o && o->kind == ok_expression ? o->node : nullptr, constant,
                                      unqualified_target, 1029, 0, &info)) {
      clear_conversion_info(&info);
      return r->rank = icr_no_conversion;
    }
    note_qualification_only(s, unqualified_target, &info);
    r->rank = standard_rank(info);
    if ((fe_switch(opt_anachronisms) != 0) && !((tq & tq_const) && !(tq & tq_volatile)) && !rvalue_ref) r->extension = 1;
    return r->rank;
  }
  conversion_info& info = r->standard.info;
  if (!standard_conversion_possible(s, o && o->kind == ok_expression ? o->node : nullptr, constant,
                                    parameter_type, 1029, 0, &info)) {
    clear_conversion_info(&info);
    return r->rank = icr_no_conversion;
  }
  note_qualification_only(s, parameter_type, &info);
  r->rank = standard_rank(info);
  // An integer converted to an enumeration (warning 189) is a dialect
  // extension: any candidate without one is preferred.
  if (op_cplusplus() && info.message == 189) r->extension = 1;
  return r->rank;
}

void implicit_object_conversion(il_type* object_type, bool lvalue, fe_symbol* function, implicit_conversion* c,
                                const fe_symbol* named) {
  c->implicit_object = 1;
  c->rank = icr_no_conversion;
  il_routine* r = symbol_routine(function);
  const fe_symbol* owner = named && named->kind == sk_projection && (named->flags5 & sf5_using_declaration) &&
                                   symbol_is_member(named) && named->parent
                               ? named
                               : function;
  il_type* member_class = owner->parent ? skip_typerefs(static_cast<il_type*>(owner->parent)) : nullptr;
  il_type* object_class = object_type ? skip_typerefs(object_type) : nullptr;
  if (!r || !member_class || !object_class || !is_class_type(member_class) || !is_class_type(object_class)) return;
  il_type* rt = skip_typerefs(r->type);
  std::uint8_t mq = rt && rt->kind == tk_routine ? rt->routine.routine_supplement->member_qualifiers & cv_mask : 0;
  std::uint8_t oq = cv_of(object_type);
  // The object parameter of "f() &&" is an rvalue reference, of any other
  // an lvalue reference (binding rvalues too when there is no ref-qualifier).
  const std::uint8_t rq = rt && rt->kind == tk_routine ? rt->routine.routine_supplement->byte & 0xC0 : 0;
  il_type* referent = mq ? make_qualified_type(member_class, mq) : member_class;
  c->parameter_type = rq == 0x80 ? make_rvalue_reference_type(referent) : make_reference_type(referent);
  c->ref_qualifier = rq == 0x40 ? 1 : rq == 0x80 ? 2 : 0;
  if (oq & ~mq) return;
  // "f() &&" takes rvalue objects only; "f() &" lvalues, and rvalues only
  // through a const (not volatile) object parameter.
  if (rq == 0x80 && lvalue) return;
  if (rq == 0x40 && !lvalue && (mq & cv_mask) != tq_const) return;
  if (object_class != member_class && !class_is_same_or_derived(object_class, member_class)) return;
  c->rank = object_class == member_class ? icr_exact : icr_conversion;
  c->standard.operand_is_lvalue = lvalue;
  if (mq != oq) c->standard.reference_qualification_added = 1;
}
