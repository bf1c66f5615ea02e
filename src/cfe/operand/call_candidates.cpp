#include "cfe/operand/call_candidates.h"

#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/arg_dependent_lookup.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

bool already_candidate(const overload_candidate* list, const fe_symbol* f) {
  for (const overload_candidate* c = list; c; c = c->next)
    if (c->function == f) return true;
  return false;
}

}  // namespace

bool add_call_candidate(fe_symbol* function, fe_symbol* found_through, expr_list_element* arguments,
                        bool found_by_adl, overload_candidate** list) {
  if (!function || already_candidate(*list, function)) return false;
  if (function->kind == sk_function_template) subsystem_not_available("function templates in overload resolution");
  il_routine* routine = symbol_routine(function);
  il_type* type = routine ? skip_typerefs(routine->type) : nullptr;
  if (!type || type->kind != tk_routine) return false;
  il_routine_type_supplement* supplement = type->routine.routine_supplement;
  il_param_type* parameter = supplement ? supplement->first_param : nullptr;
  bool ellipsis = supplement && (supplement->routine_type_flags & rtf_has_ellipsis);
  implicit_conversion* first = nullptr;
  implicit_conversion** tail = &first;
  bool viable = true;
  for (expr_list_element* e = arguments; e && viable; e = e->next) {
    implicit_conversion* c = alloc_implicit_conversion();
    *tail = c;
    tail = &c->next;
    if (e->kind == elk_braced_list) subsystem_not_available("braced-list arguments in overload resolution");
    if (!parameter) {
      if (ellipsis)
        c->rank = icr_ellipsis;
      else
        viable = false;
      continue;
    }
    if (implicit_conversion_sequence(element_operand(e), nullptr, parameter->type, parameter, c) ==
        icr_no_conversion)
      viable = false;
    parameter = parameter->next;
  }
  // The parameters left over need default arguments.
  for (il_param_type* p = parameter; p && viable; p = p->next)
    if (!(p->param_flags[0] & ptf_has_default_arg)) viable = false;
  if (!viable) {
    free_implicit_conversions(first);
    return false;
  }
  overload_candidate* c = add_overload_candidate(list, function, found_through, first);
  c->found_by_adl = found_by_adl;
  return true;
}

int add_overload_set_candidates(fe_symbol* set, expr_list_element* arguments, bool found_by_adl,
                                overload_candidate** list) {
  int tried = 0;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(set, &it); f; f = overload_set_iter_next(&it)) {
    ++tried;
    add_call_candidate(f, set, arguments, found_by_adl, list);
  }
  return tried;
}

symbol_list_node* argument_dependent_functions(fe_symbol* ordinary, expr_list_element* arguments) {
  pair_node* types = nullptr;
  for (expr_list_element* e = arguments; e; e = e->next)
    if (e->kind == elk_operand && element_operand(e)->type) collect_associated_types(element_operand(e)->type, &types);
  bool enumeration = false;
  for (pair_node* n = types; n; n = n->next) {
    il_type* t = static_cast<il_type*>(n->value);
    // Classes and enumerations bring their namespaces (and a class its
    // friends).
    if (is_class_type(t) || is_enum_type(t)) enumeration = true;
  }
  // A name ordinary lookup did not find comes as an undefined symbol.
  fe_symbol* found = ordinary->kind == sk_undefined ? nullptr : ordinary;
  if (!enumeration) {
    // Only enumerations bring associated namespaces among non-class types.
    free_pair_node_list(types);
    if (!found) return nullptr;
    symbol_list_node* n = alloc_symbol_list_node();
    n->symbol = found;
    return n;
  }
  name_locator locator = empty_name_locator;
  locator.identifier = ordinary->identifier;
  locator.position = ordinary->position;
  return lookup_in_lists(found, &locator, types, false);
}
