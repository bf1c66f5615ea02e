// The C++ named casts static_cast, const_cast and reinterpret_cast: the
// keyword, the type between angle brackets and the parenthesized operand,
// then each cast's own rules.
#include "cfe/expr/named_casts.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/parenthesized.h"
#include "cfe/decl/type_names.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/lookup_options.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/addresses.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/class_conversions.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/reference_binding.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/types/conversions.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

constexpr std::uint8_t cv_bits = tq_const | tq_volatile;

std::uint8_t cv_of(const il_type* t) { return get_type_qualifiers(t, 0) & cv_bits; }

// Whether converting a pointer (or what a reference refers to) of the
// source type to the target type drops a qualifier at some level.
bool casts_away_qualifiers(il_type* source, il_type* target) {
  for (int depth = 0; depth < 1000; ++depth) {
    source = skip_typerefs(source);
    target = skip_typerefs(target);
    bool sp = is_pointer_type(source), tp = is_pointer_type(target);
    if (!sp || !tp) return false;
    il_type* s = pointed_to_type(source);
    il_type* t = pointed_to_type(target);
    if (cv_of(s) & ~cv_of(t)) return true;
    source = s;
    target = t;
  }
  return false;
}

// Types that differ only in their qualifiers, at every pointer level.
bool similar_types(il_type* a, il_type* b) {
  for (int depth = 0; depth < 1000; ++depth) {
    a = skip_typerefs(a);
    b = skip_typerefs(b);
    if (is_pointer_type(a) && is_pointer_type(b)) {
      a = pointed_to_type(a);
      b = pointed_to_type(b);
      continue;
    }
    return types_are_equivalent(a, b, teq_ignore_qualifiers) != 0;
  }
  return false;
}

void fail(operand* o) { set_error_operand_if_not_error(o); }

// Operands whose casts are not built: bound or overloaded member
// functions, pointers to members and dependent types.
bool cast_operand_supported(il_type* target, operand* o) {
  // An overloaded function's name: the member of the target's type.
  if (o->kind == ok_overload_set) resolve_overload_set_to_type(o, target);
  if (o->kind == ok_overload_set || o->kind == ok_member_ref || o->kind == ok_property || o->kind == ok_event)
    subsystem_not_available("C++ casts of overloaded or member functions");
  if (is_template_param_type(target) || (o->type && is_template_param_type(o->type)))
    subsystem_not_available("C++ casts of dependent types");
  return true;
}

// A cast to a reference of an lvalue (or, for an rvalue reference, a
// glvalue): the cast of its address to a pointer to the referred type,
// then the object there (an xvalue for an rvalue reference).
void cast_glvalue_to_reference(il_type* target, operand* o, const source_position* pos) {
  il_type* referred = pointed_to_type(target);
  bool rvalue = is_rvalue_reference_type(target);
  source_position start = o->position;
  make_address_operand(o, false, false, pos, 0);
  if (operand_is_error(o)) return;
  cast_operand_to_type(make_pointer_type(referred), o, pos, true, true, true, false, 0);
  if (operand_is_error(o)) return;
  make_indirection_operand(o);
  if (rvalue) make_operand_xvalue(o);
  o->position = start;
}

bool is_glvalue(const operand* o) { return operand_is_lvalue(o) || operand_is_xvalue(o); }

void static_cast_to_reference(il_type* target, operand* o, const source_position* pos) {
  il_type* referred = skip_typerefs(pointed_to_type(target));
  apply_operand_conversions(o, aoc_keep_lvalue | aoc_keep_array | aoc_keep_function);
  if (operand_is_error(o)) return;
  il_type* source = skip_typerefs(o->type);
  bool rvalue_ref = is_rvalue_reference_type(target);
  bool binds = rvalue_ref ? is_glvalue(o) : operand_is_lvalue(o) && !operand_is_xvalue(o);
  bool same = types_are_equivalent(source, referred, teq_ignore_qualifiers) != 0;
  bool related = !same && is_class_type(source) && is_class_type(referred) &&
                 (class_is_same_or_derived(source, referred) || class_is_same_or_derived(referred, source));
  if (binds && (same || related)) {
    if (cv_of(source) & ~cv_of(referred)) {
      expr_error_str_at(696, pos, "static_cast");
      return fail(o);
    }
    // Toward the derived class the base's derivation must be accessible.
    if (related && class_is_same_or_derived(referred, source))
      check_related_class_access(make_pointer_type(referred), make_pointer_type(source), false, 1294, pos);
    cast_glvalue_to_reference(target, o, pos);
    return;
  }
  // Otherwise "T& t(e);" must be valid: a reference to const or an rvalue
  // reference binds a temporary of the converted value; a reference to
  // non-const cannot, but may bind the lvalue a class's conversion function
  // returns ("operator int&()").
  bool const_referent = (get_type_qualifiers(pointed_to_type(target), 1) & (tq_const | tq_volatile)) == tq_const;
  bool by_conversion_lvalue = false;
  if (!rvalue_ref && !const_referent && is_class_type(source)) {
    bool ambiguous = false;
    fe_symbol* f = is_class_type(referred) ? conversion_function_to_class_lvalue(o, referred, &ambiguous)
                                           : conversion_function_to_nonclass_lvalue(o, referred, true, &ambiguous);
    by_conversion_lvalue = f || ambiguous;
  }
  if (!rvalue_ref && !const_referent && !by_conversion_lvalue) {
    expr_error_at(172, pos);
    return fail(o);
  }
  source_position start = o->position;
  bind_reference(o, target, true, icf_direct, 172);
  if (operand_is_error(o)) return;
  if (rvalue_ref) make_operand_xvalue(o);
  o->position = start;
}

void static_cast_to_class(il_type* target, operand* o, const source_position* pos) {
  source_position start = o->position;
  expr_list arguments{};
  list_add(&arguments, make_operand_element(o), false);
  build_class_functional_cast(target, &arguments, false, pos, o);
  o->position = start;
}

void convert_for_static_cast(il_type* target, operand* o, const source_position* pos) {
  if (is_reference_type(target)) return static_cast_to_reference(target, o, pos);
  if (is_class_type(target)) return static_cast_to_class(target, o, pos);
  if (is_void_type(target)) {
    apply_operand_conversions(o, aoc_keep_function | aoc_keep_array | aoc_keep_lvalue);
    if (!check_cast_in_constant_expression(o, target, pos)) return fail(o);
    make_void_cast(o);
    return;
  }
  apply_operand_conversions(o, 0);
  if (operand_is_error(o)) return;
  if (is_class_type(o->type)) {
    convert_class_operand_to_nonclass(o, target, 172, true);
    return;
  }
  if (!check_cast_in_constant_expression(o, target, pos)) return fail(o);
  il_type* source = o->type;
  operand probe = *o;
  il_expr_node* node = o->kind == ok_expression ? operand_to_expr_node(&probe) : nullptr;
  const il_constant* constant = o->kind == ok_constant ? &o->constant : nullptr;
  conversion_info info;
  clear_conversion_info(&info);
  // What converts implicitly, and the inverse of a standard conversion
  // (base to derived pointer, void pointer to object pointer, integer to
  // enumeration).
  bool possible = standard_conversion_possible(source, node, constant, target, 172, 0, &info) != 0;
  if (!possible) {
    clear_conversion_info(&info);
    possible = inverse_standard_conversion_possible(target, source, &info) != 0;
  }
  // A pointer to void to a pointer to an object type.
  if (!possible && is_pointer_type(source) && is_void_type(pointed_to_type(source)) && is_pointer_type(target) &&
      !is_routine_type(pointed_to_type(target)))
    possible = true;
  if (!possible && (is_arithmetic_type(source) || is_enum_type(source)) &&
      (is_arithmetic_type(target) || is_enum_type(target)))
    possible = true;
  if (possible && casts_away_qualifiers(source, target)) {
    expr_error_str_at(696, pos, "static_cast");
    return fail(o);
  }
  if (!possible) {
    if (is_pointer_type(source) && is_pointer_type(target) && similar_types(source, target))
      expr_error_str_at(696, pos, "static_cast");
    else
      expr_error_at(172, pos);
    return fail(o);
  }
  // The derivation a cast between related classes goes through must be
  // accessible: a pointer toward the derived class gives 1294, a pointer to
  // member either way 270 (the implicit checks then stand aside).
  bool member = is_ptr_to_member_type(target) && is_ptr_to_member_type(source);
  if (member) {
    if (check_related_class_access(target, source, true, 270, pos))
      check_related_class_access(target, source, false, 270, pos);
  } else {
    check_related_class_access(target, source, false, 1294, pos);
  }
  cast_operand_to_type(target, o, pos, !member, true, true, false, 0);
}

void convert_for_const_cast(il_type* target, operand* o, const source_position* pos,
                            const source_position* type_pos) {
  il_type* t = skip_typerefs(target);
  bool reference = is_reference_type(t);
  bool pointer = is_pointer_type(t) && !is_routine_type(pointed_to_type(t));
  if (!reference && !pointer) {
    expr_error_at(719, type_pos);
    return fail(o);
  }
  if (reference) {
    apply_operand_conversions(o, aoc_keep_lvalue | aoc_keep_array | aoc_keep_function);
    if (operand_is_error(o)) return;
    bool rvalue_ref = is_rvalue_reference_type(t);
    if (rvalue_ref ? !(is_glvalue(o) || is_class_type(o->type)) : !(operand_is_lvalue(o) && !operand_is_xvalue(o))) {
      operand_error(rvalue_ref ? 2620 : 127, o);
      return fail(o);
    }
    if (!similar_types(o->type, pointed_to_type(t)) || is_routine_type(pointed_to_type(t))) {
      expr_error_at(720, pos);
      return fail(o);
    }
    if (rvalue_ref && !is_glvalue(o)) {
      // A class prvalue becomes a temporary (an xvalue of its own type),
      // whose qualifiers the cast then changes.
      source_position start = o->position;
      bind_reference(o, make_rvalue_reference_type(o->type), true, 0, 720);
      if (operand_is_error(o)) return;
      make_operand_xvalue(o);
      o->position = start;
    }
    cast_glvalue_to_reference(t, o, pos);
    return;
  }
  apply_operand_conversions(o, 0);
  if (operand_is_error(o)) return;
  if (!check_cast_in_constant_expression(o, target, pos)) return fail(o);
  if (!is_pointer_type(o->type) || !similar_types(o->type, t)) {
    expr_error_at(720, pos);
    return fail(o);
  }
  cast_operand_to_type(target, o, pos, false, false, true, false, 0);
}

void convert_for_reinterpret_cast(il_type* target, operand* o, const source_position* pos) {
  il_type* t = skip_typerefs(target);
  if (is_reference_type(t)) {
    apply_operand_conversions(o, aoc_keep_lvalue | aoc_keep_array | aoc_keep_function);
    if (operand_is_error(o)) return;
    bool rvalue_ref = is_rvalue_reference_type(t);
    if (rvalue_ref ? !is_glvalue(o) : !(operand_is_lvalue(o) && !operand_is_xvalue(o))) {
      operand_error(rvalue_ref ? 2621 : 127, o);
      return fail(o);
    }
    if (cv_of(o->type) & ~cv_of(pointed_to_type(t))) {
      expr_error_str_at(696, pos, "reinterpret_cast");
      return fail(o);
    }
    cast_glvalue_to_reference(t, o, pos);
    return;
  }
  if (report_operator_not_constant(pos)) return fail(o);
  apply_operand_conversions(o, 0);
  if (operand_is_error(o)) return;
  il_type* s = skip_typerefs(o->type);
  bool s_pointer = is_pointer_type(s), t_pointer = is_pointer_type(t);
  bool s_integral = is_integral_or_unscoped_enum_type(s) || is_scoped_enum_type(s);
  bool t_integral = is_integral_or_unscoped_enum_type(t) || is_scoped_enum_type(t);
  bool possible = false;
  if (s_pointer && t_pointer) {
    possible = true;
  } else if (s_pointer && t_integral && !is_bool_type(t)) {
    // The integer must hold the pointer.
    possible = t->size >= s->size;
  } else if (s_integral && t_pointer) {
    possible = true;
  } else if (is_nullptr_type(s) && t_integral && !is_bool_type(t)) {
    possible = true;
  } else if (is_ptr_to_member_type(s) && is_ptr_to_member_type(t)) {
    // Any pointer to member converts to any other of the same kind: data
    // member to data member, member function to member function.
    il_type* sm = skip_typerefs(ptr_to_member_member_type(s));
    il_type* tm = skip_typerefs(ptr_to_member_member_type(t));
    possible = is_routine_type(sm) == is_routine_type(tm);
    if (possible && !is_routine_type(sm) &&
        (cv_of(ptr_to_member_member_type(s)) & ~cv_of(ptr_to_member_member_type(t)))) {
      expr_error_str_at(696, pos, "reinterpret_cast");
      return fail(o);
    }
  } else if (!is_class_type(t) && types_are_equivalent(s, t, teq_ignore_qualifiers) &&
             (s_integral || is_nullptr_type(s))) {
    possible = true;
  }
  if (!possible) {
    if (is_class_type(t))
      expr_diag_at_type(120, ds_error, pos, target);
    else
      expr_error_at(172, pos);
    return fail(o);
  }
  bool to_function = t_pointer && is_routine_type(pointed_to_type(t));
  if (s_pointer && t_pointer && casts_away_qualifiers(s, t) && !(to_function && ex_gnu_cpp())) {
    expr_error_str_at(696, pos, "reinterpret_cast");
    return fail(o);
  }
  cast_operand_to_type(target, o, pos, false, false, true, true, 0);
}

}  // namespace

bool convert_class_or_reference_cast(il_type* target, operand* o, const source_position* pos) {
  il_type* t = skip_typerefs(target);
  if (is_reference_type(t)) {
    apply_operand_conversions(o, aoc_keep_lvalue | aoc_keep_array | aoc_keep_function);
    if (operand_is_error(o)) return true;
    il_type* source = skip_typerefs(o->type);
    il_type* referred = skip_typerefs(pointed_to_type(t));
    bool related = types_are_equivalent(source, referred, teq_ignore_qualifiers) ||
                   (is_class_type(source) && is_class_type(referred) &&
                    (class_is_same_or_derived(source, referred) || class_is_same_or_derived(referred, source)));
    if (related && !(cv_of(source) & ~cv_of(referred))) {
      static_cast_to_reference(t, o, pos);
    } else if (is_rvalue_reference_type(t) ? is_glvalue(o) : operand_is_lvalue(o) && !operand_is_xvalue(o)) {
      // As reinterpret_cast and const_cast would: the object reinterpreted.
      cast_glvalue_to_reference(t, o, pos);
    } else {
      subsystem_not_available("casts of prvalues to reference types");
    }
    return true;
  }
  if (is_class_type(t)) {
    static_cast_to_class(t, o, pos);
    return true;
  }
  // A class object cast to void is discarded, as any value is.
  if (is_class_type(o->type) && !is_void_type(t)) {
    apply_operand_conversions(o, 0);
    convert_class_operand_to_nonclass(o, target, 172, true);
    return true;
  }
  return false;
}

void scan_named_cast(operand* result) {
  token_kind keyword = current_token.kind;
  source_position pos = current_token.position;
  if (keyword == tok_dynamic_cast) subsystem_not_available("dynamic_cast");
  if (keyword == tok_safe_cast) subsystem_not_available("safe_cast");
  next_token();
  il_type* type = get_error_type();
  source_position type_pos = current_token.position;
  bool usable = false;
  if (require_token(tok_less, 440)) {
    bool type_defined = false;
    type = scan_type_name(&type_defined);
    if (type_defined) expr_error_at(256, &type_pos);
    if (lookup_modes.right_angle_split && current_token.kind == tok_shift_right) split_shift_token();
    usable = require_token(tok_greater, 441) && !is_error_type(type);
  }
  if (usable && !is_reference_type(type) && !is_class_type(type))
    usable = !check_cast_type(&type_pos, &type, false, false, false);
  operand o;
  init_operand(&o, ok_error);
  if (require_token(tok_lparen, 126)) {
    raise_context_paren_depth();
    scan_expression_token(&o, nullptr, prec_whole, 0);
    lower_context_paren_depth();
    require_token(tok_rparen, 18);
  }
  if (!usable || operand_is_error(&o) || !cast_operand_supported(type, &o)) {
    fail(&o);
  } else if (keyword == tok_static_cast) {
    convert_for_static_cast(type, &o, &pos);
  } else if (keyword == tok_const_cast) {
    convert_for_const_cast(type, &o, &pos, &type_pos);
  } else {
    convert_for_reinterpret_cast(type, &o, &pos);
  }
  *result = o;
  result->position = pos;
  result->flags &= static_cast<std::uint8_t>(~of_identifier);
  error_position = pos;
}
