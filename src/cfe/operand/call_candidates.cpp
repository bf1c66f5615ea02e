#include "cfe/operand/call_candidates.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/decl/initializer_walk.h"
#include "cfe/decl/redeclarations.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/arg_dependent_lookup.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

namespace {

bool already_candidate(const overload_candidate* list, const fe_symbol* f) {
  for (const overload_candidate* c = list; c; c = c->next)
    if (c->function == f) return true;
  return false;
}

// The explicit template arguments of the call being resolved, and where
// the call names its function.
il_template_arg* explicit_template_args;
bool explicit_template_args_given;
source_position call_name_position;

bool braced_list_conversion(expr_list_element* list, il_param_type* parameter, implicit_conversion* c);
bool aggregate_takes_list(il_type* t, expr_list_element* elements);

// Whether one element of a braced list initializes a subobject of the type:
// a nested list as a list initializes a parameter, an expression by an
// implicit conversion. An aggregate subobject that takes an expression it
// cannot convert from would need its braces elided, which a list made for
// a call does not allow (the initialization itself reports 2519).
bool element_initializes(expr_list_element* e, il_type* type) {
  il_type* t = skip_typerefs(type);
  if (e->kind == elk_braced_list) {
    if (is_array_type(t)) {
      expr_list_element* only = e->nested;
      if (is_character_array_type(t) && only && !only->next && only->kind == elk_operand &&
          is_character_array_type(element_operand(only)->type))
        return true;  // {"string"}
      return aggregate_takes_list(t, e->nested);
    }
    il_param_type as_parameter{};
    as_parameter.type = type;
    implicit_conversion each{};
    return braced_list_conversion(e, &as_parameter, &each);
  }
  if (e->kind != elk_operand) return false;
  const operand* o = element_operand(e);
  if (is_character_array_type(t) && is_character_array_type(o->type)) return true;  // a string literal
  if (is_array_type(t)) return false;
  implicit_conversion each{};
  return implicit_conversion_sequence(o, nullptr, type, nullptr, &each) != icr_no_conversion;
}

// Whether an aggregate can be initialized by the elements of a braced list:
// each element initializes the next member (array element) in order, and
// no element is left over; members without one are value-initialized.
bool aggregate_takes_list(il_type* t, expr_list_element* elements) {
  expr_list_element* e = elements;
  if (is_array_type(t)) {
    il_type* element = array_element_type(t);
    std::uint64_t bound = is_unknown_bound_array_type(t) ? UINT64_MAX : t->array.element_count;
    for (std::uint64_t i = 0; e && i < bound; ++i, e = e->next)
      if (!element_initializes(e, element)) return false;
    return e == nullptr;
  }
  for (il_field* f = t->class_part.first_field; f && e; f = f->next) {
    if (f->flag_byte & ffb_unnamed) continue;
    if (!element_initializes(e, f->type)) return false;
    e = e->next;
    if (t->kind == tk_union) break;  // a list initializes a union's first member only
  }
  return e == nullptr;
}

// The classes whose initializer-list constructors are being tried, each
// with its braced list, innermost last.
std::vector<std::pair<il_type*, expr_list_element*>> list_constructor_tries;

// Whether a braced list converts to a class, by class and list, while the
// outermost conversion of a list is worked out: the candidates of every
// enclosing list try the same inner lists against the same classes again
// ("std::map<std::pair<int, std::string>, int> m = {{{1, "a"}, 2}};" made
// a number of trials exponential in the nesting). A result that another
// try of the same list guards is not kept: it holds only inside that try.
// The results go with the outermost scope (the lists live that long).
std::map<std::pair<il_type*, expr_list_element*>, bool> list_class_conversions;
int list_conversion_depth = 0;

// The conversion of a braced list to a parameter (list-initialization):
// for a class a user-defined one (a constructor the elements select, or an
// aggregate with no fewer members than elements), for a scalar the one
// element's own conversion, or none for empty braces. False when the list
// cannot initialize the parameter.
bool braced_list_conversion(expr_list_element* list, il_param_type* parameter, implicit_conversion* c) {
  list_conversion_scope conversions;
  // The reference tie-breaks read it: "{1, 2}" binds S&& before const S&.
  c->parameter_type = parameter->type;
  il_type* p = skip_typerefs(parameter->type);
  il_type* t = p;
  if (is_reference_type(p)) {
    il_type* referent = pointed_to_type(p);
    // One element of the referenced type, or of a class derived from it, is
    // bound as if no braces were written ("g({x})" for int&).
    expr_list_element* single = list->nested;
    if (single && !single->next && single->kind == elk_operand) {
      il_type* e = element_operand(single)->type;
      if (e && (types_are_equivalent(e, referent, teq_ignore_qualifiers) ||
                (is_class_type(e) && is_class_type(referent) &&
                 find_base_class(skip_typerefs(e), skip_typerefs(referent)))))
        return implicit_conversion_sequence(element_operand(single), nullptr, parameter->type, parameter, c) !=
               icr_no_conversion;
    }
    // A list makes a temporary: only a const or an rvalue reference binds it.
    if (!is_rvalue_reference_type(p) && (get_type_qualifiers(referent, 0) & (tq_const | tq_volatile)) != tq_const)
      return false;
    t = skip_typerefs(referent);
  }
  int count = 0;
  for (expr_list_element* s = list->nested; s; s = s->next) {
    if (s->kind == elk_designator) return false;
    ++count;
  }
  // A parameter of a type that depends on a template's parameters takes
  // the list until an instance says what it is.
  if (t && t->kind == tk_template_param) {
    c->rank = icr_exact;
    return true;
  }
  if (il_type* element = initializer_list_element_type(t)) {
    // Every element converts to the element type; the worst conversion
    // ranks the list's.
    c->rank = icr_exact;
    c->initializer_list_conversion = 1;
    for (expr_list_element* s = list->nested; s; s = s->next) {
      implicit_conversion each{};
      if (s->kind == elk_braced_list) {
        // A nested list initializes its element as a list does a parameter.
        il_param_type as_parameter{};
        as_parameter.type = element;
        if (!braced_list_conversion(s, &as_parameter, &each)) return false;
      } else if (s->kind != elk_operand ||
                 implicit_conversion_sequence(element_operand(s), nullptr, element, nullptr, &each) ==
                     icr_no_conversion) {
        return false;
      }
      if (each.rank > c->rank) c->rank = each.rank;
    }
    return true;
  }
  if (t && is_array_type(t) && t != p && !is_unknown_bound_array_type(t)) {
    // An array temporary a reference binds: the elements (no more than the
    // bound) convert to the element type, the worst conversion ranking the
    // list's; the elements left out are value-initialized.
    il_type* element = array_element_type(t);
    if (static_cast<std::uint64_t>(count) > t->array.element_count) return false;
    c->rank = icr_exact;
    c->array_list_conversion = 1;
    for (expr_list_element* s = list->nested; s; s = s->next) {
      implicit_conversion each{};
      if (is_array_type(skip_typerefs(element)) || s->kind != elk_operand) {
        // A nested array or list: whether it initializes the element.
        if (!element_initializes(s, element)) return false;
        if (s->kind == elk_braced_list && !is_array_type(skip_typerefs(element))) {
          il_param_type as_parameter{};
          as_parameter.type = element;
          braced_list_conversion(s, &as_parameter, &each);
        }
      } else if (implicit_conversion_sequence(element_operand(s), nullptr, element, nullptr, &each) ==
                 icr_no_conversion) {
        return false;
      }
      if (each.rank > c->rank) c->rank = each.rank;
    }
    return true;
  }
  if (is_class_type(t)) {
    if (is_aggregate_type(t)) {
      if (!aggregate_takes_list(t, list->nested)) return false;
    } else {
      // Its initializer-list constructors take the whole list first. While
      // they are tried, the same list converts to none of the class's own
      // parameters by a constructor of the class (a copy constructor is no
      // candidate for it: the selection would start over).
      const std::pair<il_type*, expr_list_element*> trying{t, list};
      if (std::find(list_constructor_tries.begin(), list_constructor_tries.end(), trying) !=
          list_constructor_tries.end())
        return false;
      const bool guarded = std::any_of(list_constructor_tries.begin(), list_constructor_tries.end(),
                                       [list](const auto& e) { return e.second == list; });
      auto known = guarded ? list_class_conversions.end() : list_class_conversions.find(trying);
      bool converts;
      if (known != list_class_conversions.end()) {
        converts = known->second;
      } else {
        list_constructor_tries.push_back(trying);
        fe_symbol* list_constructor = initializer_list_constructor(t, list, ccf_copy_list, &list->open_brace);
        list_constructor_tries.pop_back();
        bool ambiguous = false;
        converts = list_constructor ||
                   select_constructor(t, list->nested, ccf_quiet | ccf_copy_list, &list->open_brace, &ambiguous);
        if (!guarded) list_class_conversions[trying] = converts;
      }
      if (!converts) return false;
    }
    c->rank = icr_user_defined;
    c->second_rank = icr_exact;
    return true;
  }
  if (!is_arithmetic_type(t) && !is_pointer_type(t) && !is_enum_type(t)) return false;
  if (count == 0) {
    c->rank = icr_exact;
    return true;
  }
  if (count != 1 || list->nested->kind != elk_operand) return false;
  return implicit_conversion_sequence(element_operand(list->nested), nullptr, parameter->type, parameter, c) !=
         icr_no_conversion;
}

}  // namespace

list_conversion_scope::list_conversion_scope() { ++list_conversion_depth; }

list_conversion_scope::~list_conversion_scope() {
  if (--list_conversion_depth == 0) list_class_conversions.clear();
}

void set_call_explicit_template_args(il_template_arg* args, bool given, const source_position* pos) {
  explicit_template_args = args;
  explicit_template_args_given = given;
  call_name_position = pos ? *pos : source_position{};
}

bool argument_conversions(il_type* type, expr_list_element* arguments, implicit_conversion** out) {
  *out = nullptr;
  if (!type || type->kind != tk_routine) return false;
  il_routine_type_supplement* supplement = type->routine.routine_supplement;
  il_param_type* parameter = supplement ? supplement->first_param : nullptr;
  bool ellipsis = supplement && (supplement->routine_type_flags & rtf_has_ellipsis);
  implicit_conversion** tail = out;
  bool viable = true;
  for (expr_list_element* e = arguments; e && viable; e = e->next) {
    implicit_conversion* c = alloc_implicit_conversion();
    *tail = c;
    tail = &c->next;
    if (e->kind == elk_braced_list) {
      // A braced list initializes its parameter; none goes to an ellipsis.
      if (!parameter || !braced_list_conversion(e, parameter, c)) viable = false;
      if (parameter) parameter = parameter->next;
      continue;
    }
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
    free_implicit_conversions(*out);
    *out = nullptr;
  }
  return viable;
}

bool add_call_candidate(fe_symbol* function, fe_symbol* found_through, expr_list_element* arguments,
                        bool found_by_adl, overload_candidate** list) {
  if (!function || already_candidate(*list, function)) return false;
  bool from_template = function->kind == sk_function_template;
  if (from_template) {
    if (!function_template_takes_argument_count(function, arguments)) return false;
    // The instance the template gives for these arguments competes. Making
    // it may read calls of its own (a decltype in its signature, a noexcept
    // condition's "T()"): the call's explicit arguments are not theirs, and
    // are kept for the other candidates.
    il_template_arg* args = explicit_template_args;
    const bool given = explicit_template_args_given;
    const source_position name_position = call_name_position;
    set_call_explicit_template_args(nullptr, false, nullptr);
    function = function_template_instance_for_call(function, args, arguments, &name_position);
    set_call_explicit_template_args(args, given, &name_position);
    if (!function || already_candidate(*list, function)) return false;
  } else if (explicit_template_args_given) {
    return false;  // a template-id names only templates
  }
  il_routine* routine = symbol_routine(function);
  il_type* own = block_declaration_type(function);
  il_type* type = own ? skip_typerefs(own) : routine ? skip_typerefs(routine->type) : nullptr;
  implicit_conversion* first = nullptr;
  // The arguments' conversions resolve calls of their own (a converting
  // constructor of the parameter's class): the call's explicit template
  // arguments are not theirs.
  il_template_arg* const args = explicit_template_args;
  const bool given = explicit_template_args_given;
  const source_position name_position = call_name_position;
  set_call_explicit_template_args(nullptr, false, nullptr);
  const bool viable = argument_conversions(type, arguments, &first);
  set_call_explicit_template_args(args, given, &name_position);
  if (!viable) return false;
  overload_candidate* c = add_overload_candidate(list, function, found_through, first);
  c->found_by_adl = found_by_adl;
  c->from_template = from_template;
  return true;
}

int add_overload_set_candidates(fe_symbol* set, expr_list_element* arguments, bool found_by_adl,
                                overload_candidate** list) {
  int tried = 0;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(set, &it); f; f = overload_set_iter_next(&it)) {
    if (!found_by_adl && symbol_is_hidden(f)) continue;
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
