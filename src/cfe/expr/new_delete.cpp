// new and delete expressions with the global allocation functions. The
// enk_new_delete node carries (flag 0x01 a new, 0x04 the array form):
//   type            the allocated or deleted object's type (for an array,
//                   its element type)
//   routine         operator new / new[] / delete / delete[]
//   expression      the element count of a new[], the pointer of a delete
//   dynamic_inits[0] the new object's initialization (its routine: the
//                   destructor an array's elements need), or for a delete
//                   the record of the destructor to run (kind dik_none)
//   dynamic_inits[1] for an array with a cookie (class_type_needs_cookie),
//                   or, with exceptions, objects initialized by a
//                   constructor or an aggregate initializer: the
//                   deallocation function (its routine) that frees them
//                   (for a placement new the matching placement one; none
//                   for the reserved)
//   dynamic_inits[2] for a new[] of a run-time count with an initializer
//                   list: the value-initialization of the elements after it
// A class's own allocation functions (one of each kind, not overloaded)
// are used for its objects; a placement new calls the operator new that
// overload resolution picks for the size and its arguments (placement_args:
// the converted arguments after the size; operator new[] for an array).
#include "cfe/expr/new_delete.h"

#include <cstring>
#include <vector>

#include "cfe/driver/fe_settings.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/types/type_compare.h"
#include "cfe/decl/initializer_walk.h"

#include "cfe/class/virtual_functions.h"

#include "cfe/class/access_control.h"
#include "cfe/class/implicit_members.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/decl/predeclared.h"
#include "cfe/decl/type_names.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/braced_init.h"
#include "cfe/expr/disambiguation.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/symbols.h"
#include "cfe/names/use_marking.h"
#include "cfe/operand/overload_ranking.h"
#include "cfe/operand/call_arguments.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/auto_deduction.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/target_int.h"
#include "cfe/types/type_sizes.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Operator kinds of the allocation functions.
enum : int { alloc_new = 1, alloc_delete = 2, alloc_array_new = 3, alloc_array_delete = 4 };

il_type* size_type() { return get_integer_type(TARG_SIZE_T_INT_KIND); }

// The number of parameters of a routine and whether the first is of the
// given kind (size_t for new, a pointer for delete).
int parameter_count(il_routine* r, bool* first_ok, bool deallocation) {
  il_type* type = skip_typerefs(r->type);
  il_routine_type_supplement* sup = type && type->kind == tk_routine ? type->routine.routine_supplement : nullptr;
  int count = 0;
  *first_ok = false;
  for (il_param_type* p = sup ? sup->first_param : nullptr; p; p = p->next, ++count)
    if (count == 0)
      *first_ok = deallocation ? is_pointer_type(skip_typerefs(p->type))
                               : is_integral_or_unscoped_enum_type(skip_typerefs(p->type));
  return count;
}

// The usual allocation function of the kind among those the class
// declares (in itself or a base): operator new(size_t) / new[](size_t), or
// operator delete(void *) / delete[](void *), else the member form that
// also takes the size, operator delete(void *, size_t) / delete[](void *,
// size_t); placement forms beside them are for placement new. Null when
// the class has none; `set` answers what the class declares of the kind.
fe_symbol* usual_class_routine(il_type* cls, int kind, fe_symbol** set) {
  *set = cls && is_class_type(cls) ? lookup_operator_in_scope(kind, cls) : nullptr;
  if (!*set) return nullptr;
  const bool deallocation = kind == alloc_delete || kind == alloc_array_delete;
  const int most = deallocation ? 2 : 1;
  fe_symbol* only = nullptr;
  int best = 0;
  overload_set_iterator it;
  for (fe_symbol* sym = overload_set_iter_begin(*set, &it); sym; sym = overload_set_iter_next(&it)) {
    il_routine* candidate = symbol_routine(sym);
    if (!candidate) continue;
    bool first_ok = false;
    const int count = parameter_count(candidate, &first_ok, deallocation);
    if (!first_ok || count < 1 || count > most) continue;
    if (count == 2) {
      il_type* type = skip_typerefs(candidate->type);
      il_param_type* second = type->routine.routine_supplement->first_param->next;
      il_type* size = skip_typerefs(second->type);
      if (!is_integer_type(size) || size->integer.int_kind != TARG_SIZE_T_INT_KIND) continue;
    }
    if (!only || count < best) {
      only = sym;
      best = count;
    }
  }
  return only;
}

// The class's own allocation function of the kind (checked for access and
// use), or null when it declares none.
il_routine* class_allocation_routine(il_type* type, int kind, const source_position* pos) {
  il_type* cls = skip_typerefs(type);
  fe_symbol* found = nullptr;
  fe_symbol* only = usual_class_routine(cls, kind, &found);
  if (!found) return nullptr;
  if (!only) {
    // The class's set hides the global functions: only placement forms
    // there leave a plain new or delete with none.
    if (kind == alloc_delete || kind == alloc_array_delete) error_at(834, pos);
    else error_at_entity(single_function_message(symbol_target(found)), pos, found);
    return nullptr;
  }
  check_member_access(cls, cls, only, pos);
  report_deleted_function_use(only, pos);
  mark_symbol_use(context_potentially_evaluated(), only, pos, 0x04);
  return symbol_routine(only);
}

// The allocation function a placement new calls: overload resolution of
// operator new (the class's, else the global ones) for the size and the
// placement arguments, which are converted to its parameters. Answers
// the routine and the converted placement arguments.
il_routine* placement_allocation_routine(int kind, il_type* type, expr_list* placement, const source_position* pos,
                                         il_expr_node** arguments, bool global) {
  il_type* cls = global ? nullptr : skip_typerefs(type);
  fe_symbol* set = cls && is_class_type(cls) ? lookup_operator_in_scope(kind, cls) : nullptr;
  if (!set) set = find_file_scope_operator(kind);
  if (!set) subsystem_not_available(kind == alloc_new ? "placement new without a declared operator new"
                                                      : "placement new of arrays without a declared operator new[]");
  operand size;
  make_expression_operand(&size, make_integer_constant_node(static_cast<uint32_t>(skip_typerefs(type)->size), 0,
                                                            static_cast<integer_kind>(TARG_SIZE_T_INT_KIND)));
  size.position = *pos;
  list_add_operand_front(&size, placement);
  bool direct = false;
  // In a template instance the allocation functions are those declared
  // before the instance is made: one declared after the template (an arena's
  // "operator new(size_t, arena &)") serves its new-expressions too.
  const source_position horizon = lookup_horizon();
  set_lookup_horizon(null_source_position);
  fe_symbol* chosen = resolve_call_overload(set, false, placement->first, pos, &direct);
  set_lookup_horizon(horizon);
  if (!chosen) return nullptr;
  il_routine* r = symbol_routine(chosen);
  if (!r) subsystem_not_available("placement new of this form");
  if (cls && is_class_type(cls)) check_member_access(cls, cls, chosen, pos);
  report_deleted_function_use(chosen, pos);
  mark_symbol_use(context_potentially_evaluated(), chosen, pos, 0x04);
  // An operator new template's instance gets its definition.
  note_function_instance_used(chosen, pos);
  call_argument_state state;
  init_call_argument_state(&state, r->type, chosen, pos);
  il_expr_node* converted = check_call_arguments(&state, placement);
  // The size is written by the lowering; the rest are the placement
  // arguments.
  *arguments = converted ? converted->next : nullptr;
  return r;
}

il_param_type* parameters_of(il_routine* r) {
  il_type* type = skip_typerefs(r->type);
  return type && type->kind == tk_routine && type->routine.routine_supplement
             ? type->routine.routine_supplement->first_param
             : nullptr;
}

// The operator delete (the class's, else a global one) that matches the
// placement operator new: the same parameters after the first; null for
// none, or for the predeclared operator delete(void *, void *), which does
// nothing.
fe_symbol* placement_delete(il_type* type, il_routine* placement_new, bool global, bool array) {
  il_param_type* wanted = placement_new ? parameters_of(placement_new) : nullptr;
  if (!wanted || !wanted->next) return nullptr;
  il_type* cls = global ? nullptr : skip_typerefs(type);
  const int kind = array ? alloc_array_delete : alloc_delete;
  fe_symbol* set = cls && is_class_type(cls) ? lookup_operator_in_scope(kind, cls) : nullptr;
  if (!set) set = find_file_scope_operator(kind);
  // As for the placement operator new: those declared after the template.
  const source_position horizon = lookup_horizon();
  set_lookup_horizon(null_source_position);
  fe_symbol* found = nullptr;
  overload_set_iterator it;
  for (fe_symbol* f = set ? overload_set_iter_begin(set, &it) : nullptr; f; f = overload_set_iter_next(&it)) {
    il_routine* r = symbol_routine(f);
    il_param_type* have = r ? parameters_of(r) : nullptr;
    if (!have) continue;
    il_param_type* a = wanted->next;
    il_param_type* b = have->next;
    while (a && b && types_are_equivalent(skip_typerefs(a->type), skip_typerefs(b->type), 0)) {
      a = a->next;
      b = b->next;
    }
    if (a || b) continue;
    const char* name = r->header.external_name;
    // The reserved forms free nothing: no call.
    if (!(name && std::strcmp(name, array ? "_ZdaPvS_" : "_ZdlPvS_") == 0)) found = f;
    break;
  }
  set_lookup_horizon(horizon);
  return found;
}

il_routine* allocation_routine(int kind, il_type* type, const source_position* pos, bool global) {
  if (il_routine* own = global ? nullptr : class_allocation_routine(type, kind, pos)) return own;
  il_routine* r = global_allocation_routine(kind);
  // Without the array forms (the dialect has none) arrays use the others.
  if (!r && (kind == alloc_array_new || kind == alloc_array_delete)) r = global_allocation_routine(kind - 2);
  if (!r) subsystem_not_available("new and delete without the predeclared allocation functions");
  return r;
}

// The destructor the objects of a class type need run, or null; marked
// used (and defined when implicit).
il_routine* needed_destructor(il_type* type, const source_position* pos) {
  il_type* cls = skip_typerefs(type);
  if (!cls || !is_class_type(cls) || !class_needs_destruction(cls)) return nullptr;
  fe_symbol* dtor = class_destructor(cls);
  if (!dtor) subsystem_not_available("implicitly declared destructors");
  il_routine* r = symbol_routine(dtor);
  // The destructor is called here: it must be callable from here.
  report_deleted_function_use(dtor, pos);
  check_member_access(cls, cls, dtor, pos);
  mark_symbol_use(context_potentially_evaluated(), dtor, pos, 0x04);
  define_implicit_member_for_use(r);
  return r;
}

void scan_parenthesized_list_rest(expr_list* list);

// The elements of "(a, b)" (at "(") or "{a, b}" (at "{").
void scan_new_initializer_list(bool braced, expr_list* list) {
  if (braced) {
    expr_list_element* e = scan_braced_init_list_plain(false);
    take_braced_elements(e, list);
    free_expr_list(e);
    return;
  }
  next_token();
  scan_parenthesized_list_rest(list);
}

// The rest of "(a, b)" after "(".
void scan_parenthesized_list_rest(expr_list* list) {
  raise_stop_token(tok_comma);
  while (current_token.kind != tok_rparen) {
    expr_list_element* e = scan_initializer_clause(false, ex_cxx_generalized_initializers());
    if (!e) break;
    list_add(list, e, false);
    if (!accept_token(tok_comma)) break;
  }
  lower_stop_token(tok_comma);
  require_token(tok_rparen, 18);
}

// The initialization of a new non-class object: "()" and "{}" give the
// zero of the type, "(x)" and "{x}" the converted value.
il_dynamic_init* scalar_initialization(il_type* type, bool braced, const source_position* pos, bool* failed,
                                       expr_list* given = nullptr) {
  expr_list list{};
  if (given)
    list = *given;
  else
    scan_new_initializer_list(braced, &list);
  operand value;
  if (!list.first && is_complex_or_imaginary_type(type)) {
    // The zero of the type itself, as T() gives it.
    il_constant zero;
    init_constant(&zero, ck_error);
    set_zero_value_constant(type, &zero);
    make_constant_operand(&value, &zero);
    value.position = *pos;
  } else if (!list.first) {
    make_int_constant_operand(&value, 0);
    value.position = *pos;
  } else {
    if (list.first->next) {
      expr_error_at(147, pos);
      *failed = true;
      free_expr_list(list.first);
      return nullptr;
    }
    if (list.first->kind != 0) {
      // "new int{{1}}" and "new int({1})": a scalar's value is one expression.
      if (braced)
        expr_diag_at_type(2503, ds_error, pos, type);
      else
        expr_error_at(2524, pos);
      *failed = true;
      free_expr_list(list.first);
      return nullptr;
    }
    value = *element_operand(list.first);
  }
  free_expr_list(list.first);
  if (operand_is_error(&value)) {
    *failed = true;
    return nullptr;
  }
  convert_initializing_operand(&value, type, true, braced, false, 0);
  if (operand_is_error(&value)) {
    *failed = true;
    return nullptr;
  }
  il_dynamic_init* init = make_dynamic_init(dik_expression);
  init->value = operand_to_expr_node(&value);
  return init;
}

il_dynamic_init* class_initialization(il_type* cls, const source_position* pos, bool* failed, expr_list* given = nullptr) {
  if (given) {
    // The one element the type was deduced from: an object of the class,
    // copied or moved ("{x}" too, an aggregate's included).
    il_dynamic_init* init = construct_class_object(cls, given, ccf_direct, pos);
    if (!init) *failed = true;
    return init;
  }
  if (current_token.kind == tok_lbrace && ex_cxx_generalized_initializers()) {
    if (next_token_kind() == tok_rbrace && !empty_list_takes_list_constructor(cls, pos)) {
      next_token();
      next_token();
      return value_initialize_class(cls, pos, false, failed);
    }
    // List-initialization: an aggregate's members from the elements, else
    // a constructor chosen for them.
    expr_list list{};
    scan_new_initializer_list(true, &list);
    il_dynamic_init* init = is_aggregate_type(skip_typerefs(cls)) ? initialize_aggregate_from_list(cls, &list, pos)
                                                                   : list_initialize_class_object(cls, &list, ccf_direct, pos);
    if (!init) *failed = true;
    return init;
  }
  if (current_token.kind == tok_lparen) {
    if (next_token_kind() == tok_rparen) {
      next_token();
      next_token();
      return value_initialize_class(cls, pos, false, failed);
    }
    expr_list list{};
    scan_new_initializer_list(false, &list);
    il_dynamic_init* init = construct_class_object(cls, &list, ccf_direct, pos);
    if (!init) *failed = true;
    return init;
  }
  return default_construct_class(cls, pos, false, failed);
}

// The initializer of "new T[n]": "()" and "{}" value-initialize every
// element; "{a, b}" (a constant count) initializes the elements as an
// array of that many's aggregate initializer does, the rest
// value-initialized. With a count known at run time, *rest is the
// value-initialization of each innermost element after the list (when
// one of a class needs more than zeros).
il_dynamic_init* array_new_initialization(il_type* element, il_expr_node* count, const source_position* pos,
                                          bool* failed, il_dynamic_init** rest) {
  const bool braced = current_token.kind == tok_lbrace;
  expr_list list{};
  scan_new_initializer_list(braced, &list);
  // Value-initialization is the innermost element's (the lowering builds
  // an array of arrays as one array of those).
  il_type* innermost = skip_typerefs(array_innermost_element_type(element));
  if (!list.first) {
    if (is_class_type(innermost)) return value_initialize_class(innermost, pos, false, failed);
    return make_dynamic_init(dik_value_init);
  }
  if (!braced) {
    expr_error_at(392, pos);
    free_expr_list(list.first);
    *failed = true;
    return nullptr;
  }
  const il_expr_node* bound = count;
  while (bound && bound->kind == enk_operation && bound->operation.op == eok_cast) bound = bound->operation.operands;
  int64_t n = 0;
  if (bound && bound->kind == enk_constant && bound->constant && bound->constant->kind == ck_integer) {
    n = target_integer_as_signed(bound->constant->integer_value);
  } else {
    // A count known at run time: the list's elements as an array of the
    // bound the list gives (n stays 0: unknown), the rest zeros.
    // The elements after the list are value-initialized: a class element
    // needs its default constructor (an error without one).
    if (is_class_type(innermost)) {
      il_dynamic_init* each = value_initialize_class(innermost, pos, false, failed);
      if (*failed) {
        free_expr_list(list.first);
        return nullptr;
      }
      if (each && each->init_kind == dik_constructor) *rest = each;
    }
  }
  il_type* array = make_type(tk_array);
  array->array.element_type = element;
  array->array.element_count = static_cast<uint64_t>(n);
  set_type_size_and_alignment(array);
  expr_list_element* braces = alloc_list_element(elk_braced_list);
  braces->open_brace = *pos;
  braces->nested = list.first;
  initializer_result r;
  init_initializer_result(&r);
  convert_initializer(braces, array, false, true, false, icf_new_expression, false, false, false, nullptr, &r, nullptr);
  free_list_element(braces);
  if (r.output_flags & iro_failed) {
    *failed = true;
    return nullptr;
  }
  il_dynamic_init* init = r.dynamic_init;
  if (!init && r.constant) {
    init = make_dynamic_init(dik_constant);
    init->value = r.constant;
  }
  if (!init) init = make_dynamic_init(dik_value_init);
  return init;
}

// "[e]" of a new-expression: e, of integral type (false, with *failed
// set, when it is not).
bool scan_bracketed_integral(operand* value, source_position* pos, bool* failed) {
  *pos = current_token.position;
  next_token();
  scan_expression_token(value, nullptr, prec_whole, 0);
  require_token(tok_rbracket, 17);
  convert_array_bound_operand(value);
  if (operand_is_error(value)) {
    *failed = true;
    return false;
  }
  apply_operand_conversions_default(value);
  if (!is_integral_or_unscoped_enum_type(skip_typerefs(value->type))) {
    expr_error_at(31, pos);
    *failed = true;
    return false;
  }
  return true;
}

// The element count of "new T[n]": an integral value converted to size_t.
il_expr_node* scan_array_count(bool* failed) {
  source_position pos;
  operand count;
  if (!scan_bracketed_integral(&count, &pos, failed)) return nullptr;
  if (count.kind == ok_constant) {
    il_constant c;
    get_operand_constant(&count, &c);
    if (c.kind == ck_integer && is_signed_integer_type(skip_typerefs(count.type)) &&
        target_integer_as_signed(c.integer_value) < 0) {
      expr_error_at(431, &pos);
      *failed = true;
      return nullptr;
    }
  }
  convert_initializing_operand(&count, size_type(), true, false, false, 0);
  return operand_to_expr_node(&count);
}

// A later dimension of "new T[n][3]": a constant greater than zero.
uint64_t scan_constant_dimension(bool* failed) {
  source_position pos;
  operand bound;
  if (!scan_bracketed_integral(&bound, &pos, failed)) return 1;
  if (bound.kind != ok_constant) {
    expr_error_at(28, &pos);
    *failed = true;
    return 1;
  }
  il_constant c;
  get_operand_constant(&bound, &c);
  const int64_t n = c.kind == ck_integer ? target_integer_as_signed(c.integer_value) : 0;
  if (n <= 0) {
    expr_error_at(95, &pos);
    *failed = true;
    return 1;
  }
  return static_cast<uint64_t>(n);
}

}  // namespace

namespace {

// "new auto(x)", "new const auto *(p)": a type deduced from the initializer.
bool names_auto_placeholder(il_type* t) {
  for (int guard = 0; t && guard < 64; ++guard) {
    if (is_auto_placeholder_type(t)) return true;
    il_type* s = skip_typerefs(t);
    if (s && s != t) {
      t = s;
    } else if (s && s->kind == tk_pointer) {
      t = s->pointer.pointee;
    } else {
      return false;
    }
  }
  return false;
}

}  // namespace

void check_deleting_destructor_deallocation(il_type* cls, const source_position* position) {
  class_allocation_routine(cls, alloc_delete, position);
}

bool class_type_needs_cookie(il_type* type) {
  il_type* cls = skip_typerefs(type);
  if (!cls || !is_class_type(cls) || is_incomplete_type(cls)) return false;
  if (class_needs_destruction(cls)) return true;
  fe_symbol* set = nullptr;
  fe_symbol* found = usual_class_routine(cls, alloc_array_delete, &set);
  il_routine* usual = found ? symbol_routine(found) : nullptr;
  bool first_ok = false;
  return usual && parameter_count(usual, &first_ok, true) == 2;
}

void scan_new_expression(operand* result, bool global) {
  const source_position pos = current_token.position;
  if (current_token.kind == tok_gcnew) subsystem_not_available("gcnew expressions");
  next_token();
  expr_list placement{};
  bool placed = false;
  // "new (T)" and "new (p) (T)": a whole type-id in parentheses (any
  // abstract declarator; "new (int[3])" is an array new).
  bool parenthesized_type = false;
  if (current_token.kind == tok_lparen) {
    next_token();
    if (is_declaration_ahead(dac_type_id)) {
      parenthesized_type = true;
    } else {
      placed = true;
      scan_parenthesized_list_rest(&placement);
      parenthesized_type = accept_token(tok_lparen);
    }
  }
  il_type* type = nullptr;
  if (parenthesized_type) {
    type = scan_parenthesized_type_name(true, nullptr, nullptr, true);
  } else {
    type = scan_specifier_type_only(dso_type);
    while (current_token.kind == tok_star) {
      type = make_pointer_type(type);
      next_token();
    }
  }
  bool failed = is_error_type(type);
  // "new auto(x)" and "new auto{x}": the type is deduced from the one
  // initializer, as for "auto v(x)"; the initializer read for it then
  // initializes the object.
  expr_list deduced_from{};
  bool deduced_list = false;
  bool deduced_braced = false;
  if (!failed && names_auto_placeholder(type)) {
    if (current_token.kind == tok_lbracket) {
      expr_error_at(1604, &pos);
      failed = true;
    } else if (current_token.kind == tok_lparen ||
               (current_token.kind == tok_lbrace && ex_cxx_generalized_initializers())) {
      deduced_braced = current_token.kind == tok_lbrace;
      scan_new_initializer_list(deduced_braced, &deduced_from);
      deduced_list = true;
      expr_list_element* only = deduced_from.first;
      il_type* placeholder = nullptr;
      il_type* deduced = nullptr;
      if (only && !only->next && only->kind == 0 && operand_is_error(element_operand(only))) {
        failed = true;
      } else if (!only || only->next || only->kind != 0 ||
                 !deduce_auto_type(element_operand(only), type, &placeholder, &deduced)) {
        expr_error_at(1602, &pos);
        failed = true;
      } else {
        type = deduced;
      }
    } else {
      expr_error_at(1608, &pos);
      failed = true;
    }
  }
  il_expr_node* count = nullptr;
  bool array = !parenthesized_type && current_token.kind == tok_lbracket;
  // "new T[n][2][3]": n elements of type T[2][3], built and destroyed as
  // n * 6 elements of type T.
  std::vector<uint64_t> inner_dimensions;
  if (array) {
    count = scan_array_count(&failed);
    while (current_token.kind == tok_lbracket) inner_dimensions.push_back(scan_constant_dimension(&failed));
  }
  // An array type named by a typedef or in parentheses: its first bound is
  // the count (when none was written), the others are inner dimensions.
  for (il_type* t = failed ? nullptr : skip_typerefs(type); t && is_array_type(t); t = skip_typerefs(type)) {
    if (is_unknown_bound_array_type(t) || array_type_is_variable_length(t, nullptr)) {
      expr_error_at(is_unknown_bound_array_type(t) ? 70 : 28, &pos);
      failed = true;
      break;
    }
    if (!array) {
      array = true;
      count = make_integer_constant_node(static_cast<uint32_t>(t->array.element_count),
                                         static_cast<uint32_t>(t->array.element_count >> 32),
                                         static_cast<integer_kind>(TARG_SIZE_T_INT_KIND));
    } else {
      inner_dimensions.push_back(t->array.element_count);
    }
    type = t->array.element_type;
  }
  if (!failed && (is_incomplete_type_for_use(type) || is_void_type(type))) {
    expr_error_at(70, &pos);
    failed = true;
  }
  // No object of an abstract class, on the heap either.
  if (!failed && check_abstract_class_type(type, 323, &pos)) failed = true;
  il_dynamic_init* init = nullptr;
  const bool has_initializer =
      current_token.kind == tok_lparen || (current_token.kind == tok_lbrace && ex_cxx_generalized_initializers());
  // The type of each of the n elements (the class's own operator new[]
  // is still the one for T).
  il_type* allocated = type;
  for (auto d = inner_dimensions.rbegin(); d != inner_dimensions.rend(); ++d) {
    il_type* a = make_type(tk_array);
    a->array.element_type = allocated;
    a->array.element_count = *d;
    set_type_size_and_alignment(a);
    allocated = a;
  }
  il_dynamic_init* rest = nullptr;
  if (!failed) {
    if (array && has_initializer) {
      init = array_new_initialization(allocated, count, &pos, &failed, &rest);
      // The elements' destructor, for the array's deletion.
      if (il_routine* dtor = !failed && is_class_type(skip_typerefs(type)) ? needed_destructor(type, &pos) : nullptr) {
        if (!init) init = make_dynamic_init(dik_none);
        init->routine = dtor;
      }
    } else if (is_class_type(skip_typerefs(type))) {
      init = deduced_list ? class_initialization(type, &pos, &failed, &deduced_from)
                          : class_initialization(type, &pos, &failed);
      if (array && !failed) {
        // The elements' destructor, for the array's deletion.
        if (il_routine* dtor = needed_destructor(type, &pos)) {
          if (!init) init = make_dynamic_init(dik_none);
          init->routine = dtor;
        }
      }
    } else if (deduced_list) {
      init = scalar_initialization(type, deduced_braced, &pos, &failed, &deduced_from);
      deduced_from.first = nullptr;
    } else if (has_initializer) {
      init = scalar_initialization(type, current_token.kind == tok_lbrace, &pos, &failed);
    }
  } else if (deduced_list) {
    free_expr_list(deduced_from.first);
    deduced_from.first = nullptr;
  } else if (has_initializer) {
    expr_list skipped{};
    scan_new_initializer_list(current_token.kind == tok_lbrace, &skipped);
    free_expr_list(skipped.first);
  }
  il_routine* placement_routine = nullptr;
  il_expr_node* placement_args = nullptr;
  if (!failed && placed) {
    placement_routine =
        placement_allocation_routine(array ? alloc_array_new : alloc_new, type, &placement, &pos, &placement_args, global);
    if (!placement_routine) failed = true;
  }
  free_expr_list_and_clear(&placement);
  // A postfix operator after a new-expression applies to the new pointer:
  // strict mode asks for parentheses, and so does "new (T)[n]" always
  // (an array of n T's was meant).
  const token_kind k = current_token.kind;
  const bool postfix = k == tok_lbracket || k == tok_lparen || k == tok_dot || k == tok_arrow ||
                       k == tok_plus_plus || k == tok_minus_minus;
  if (postfix && (ex_strict() || (parenthesized_type && k == tok_lbracket)))
    expr_diag_at(1377, ex_strict() ? strict_error_severity : ds_error, &current_token.position);
  if (failed) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  il_expr_node* node = make_expr_node(enk_new_delete);
  node->type = make_pointer_type(allocated);
  il_new_delete_supplement* s = node->new_delete;
  s->flags = 0x01 | (array ? 0x04 : 0);
  s->type = allocated;
  s->routine = placed ? placement_routine : allocation_routine(array ? alloc_array_new : alloc_new, type, &pos, global);
  s->placement_args = placement_args;
  s->expression = count;
  s->dynamic_inits[0] = init;
  s->dynamic_inits[2] = rest;
  // The array routines free the storage with it (so does the lowering when
  // an element of an initializer list throws); a constructor (or an
  // aggregate element's) that throws leaves the storage to be freed with
  // it. Placed storage goes to the matching placement operator delete,
  // called with the placement arguments again (if there is one).
  // An array with a cookie frees its storage through the array routines,
  // which are given the deallocation function.
  const bool constructed = init && (init->init_kind == dik_constructor || init->init_kind == dik_nonconstant_aggregate);
  const bool freed = (array && !placed && class_type_needs_cookie(type)) ||
                     ((constructed || (array && rest)) && fe_settings.sw[opt_exceptions]);
  il_routine* freeing = nullptr;
  if (freed && !placed) {
    freeing = allocation_routine(array ? alloc_array_delete : alloc_delete, type, &pos, global);
  } else if (fe_symbol* matching = freed ? placement_delete(type, placement_routine, global, array) : nullptr) {
    mark_symbol_use(context_potentially_evaluated(), matching, &pos, 0x04);
    freeing = symbol_routine(matching);
  }
  if (freeing) {
    s->dynamic_inits[1] = make_dynamic_init(dik_none);
    s->dynamic_inits[1]->routine = freeing;
  }
  make_expression_operand(result, node);
  result->position = pos;
}

void scan_delete_expression(operand* result, bool global) {
  const source_position pos = current_token.position;
  next_token();
  bool array = false;
  if (current_token.kind == tok_lbracket && next_token_kind() == tok_rbracket) {
    next_token();
    next_token();
    array = true;
  }
  operand pointer;
  scan_expression_token(&pointer, nullptr, prec_cast, 0);
  if (operand_is_error(&pointer)) {
    make_error_operand(result);
    return;
  }
  apply_operand_conversions_default(&pointer);
  il_type* type = skip_typerefs(pointer.type);
  if (!type || !is_pointer_type(type)) {
    operand_error(143, &pointer);
    make_error_operand(result);
    return;
  }
  il_type* pointee = skip_typerefs(type->pointer.pointee);
  if (is_routine_type(pointee)) {
    operand_error(437, &pointer);
    make_error_operand(result);
    return;
  }
  // delete[] of what "new T[n][3]" made: its elements are the T's.
  while (is_array_type(pointee)) pointee = skip_typerefs(pointee->array.element_type);
  il_routine* dtor = nullptr;
  if (is_class_type(pointee)) {
    if (is_incomplete_type(pointee)) {
      warning_at(416, &pos);
    } else {
      dtor = needed_destructor(pointee, &pos);
    }
  }
  il_expr_node* node = make_expr_node(enk_new_delete);
  node->type = get_void_type();
  il_new_delete_supplement* s = node->new_delete;
  // "::delete p" of a polymorphic object: the most derived object's
  // destructor, then the global operator delete (never a deleting
  // destructor, which frees with a class's own operator delete).
  s->flags = (array ? 0x04 : 0) | (global ? nd_global : 0);
  s->type = pointee;
  s->routine = allocation_routine(array ? alloc_array_delete : alloc_delete,
                                  is_incomplete_type(pointee) ? nullptr : pointee, &pos, global);
  s->expression = operand_to_expr_node(&pointer);
  if (dtor) {
    s->dynamic_inits[0] = make_dynamic_init(dik_none);
    s->dynamic_inits[0]->routine = dtor;
  }
  make_expression_operand(result, node);
  result->position = pos;
}
