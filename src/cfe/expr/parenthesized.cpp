// A "(" at the start of an operand: a statement expression, a cast, a
// compound literal, a vector literal or a parenthesized expression; and the
// conversion of a C-style cast.
#include "cfe/expr/parenthesized.h"

#include <cstdio>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/complex_parts.h"
#include "cfe/expr/disambiguation.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/named_casts.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/expr/statement_expressions.h"
#include "cfe/expr/vector_expressions.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/union_casts.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Keeps scan_parenthesized_operand from looking for a type name in a preprocessing expression,
// which has no casts: past the statement expression test, a "(" there opens a parenthesized
// expression. With no current context the answer is false.
bool in_pp_expression() {
  const expr_context* ctx = curr_expr_context;
  return ctx && ctx->kind == eck_pp_expression;
}

bool is_literal_token(token_kind k) {
  return k == tok_int_constant || k == tok_char_constant || k == tok_float_constant;
}

// The lvalue cast of the old dialects: the operand stays an lvalue.
void make_lvalue_cast(operand* o, il_type* target) {
  // The copy must be taken before the node is built and the operand rebuilt, since the old
  // attributes and uses are put back from it at the end.
  operand saved = *o;
  il_expr_node* node = operand_to_expr_node(o);
  // The node becomes the single operand of the cast, so a link to a following node is cut.
  node->next = nullptr;
  make_lvalue_operand(o, make_lvalue_operation_node(eok_lvalue_cast, target, node));
  copy_operand_attributes_and_uses(o, &saved);
}

// The C++ casts built so far: the static_cast, const_cast and
// reinterpret_cast sequence between scalar types, which the explicit
// conversion test below covers. Class and reference conversions, pointers
// to members and overload resolution stop clearly instead.
bool cplusplus_cast_is_scalar(il_type* target, operand* o) {
  // An overloaded function's name: the member of the target's type.
  if (o->kind == ok_overload_set) resolve_overload_set_to_type(o, target);
  // Read only after the resolution above, which may have changed the operand's kind and type. A
  // set that is still ok_overload_set here was not resolved and is refused.
  il_type* source = o->type;
  if (o->kind == ok_overload_set || o->kind == ok_member_ref || o->kind == ok_property ||
      o->kind == ok_event) {
    subsystem_not_available("C++ casts of overloaded or member functions");
    return false;
  }
  if (is_template_param_type(target) || (source && is_template_param_type(source))) {
    subsystem_not_available("C++ casts of dependent types");
    return false;
  }
  return true;
}

// Message 1783 for a cast to a pointer whose pointee (floating-point,
// vector or explicitly aligned) needs more alignment than the source
// guarantees: a warning when the address is an object plus an offset that
// is no multiple of that alignment, a remark when only the source type is
// less aligned.
void warn_cast_alignment(const operand* o, il_type* target, const source_position* pos) {
  il_type* s = skip_typerefs(o->type);
  il_type* t = skip_typerefs(target);
  if (!s || !t || !is_pointer_type(s) || !is_pointer_type(t)) return;
  il_type* tp = skip_typerefs(pointed_to_type(t));
  il_type* sp = skip_typerefs(pointed_to_type(s));
  if (!tp || !sp || is_template_param_type(tp) || is_template_param_type(sp)) return;
  // Other pointees end here: a cast from "char*" to "int*" stays silent unless the int type
  // carries its own alignment.
  if (!is_floating_point_type(tp) && !is_vector_type(tp) && !(tp->type_flags & tf_own_alignment)) return;
  std::uint32_t required = tp->alignment;
  if (required <= 1) return;
  // void promises nothing, so it counts as alignment 1, and "void*" to a pointer to an 8-aligned
  // double is remarked on as "from 1 to 8".
  std::uint32_t known = is_void_type(sp) ? 1 : sp->alignment;
  int severity = ds_remark;
  // For the address of a variable, the variable's alignment and the offset decide, and the source
  // pointer's type is not consulted.
  if (o->kind == ok_constant && o->constant.kind == ck_address && o->constant.address.base_kind == abk_variable) {
    auto* v = static_cast<il_variable*>(o->constant.address.base);
    il_type* vt = v && v->type ? skip_typerefs(v->type) : nullptr;
    std::uint32_t object_alignment = vt ? vt->alignment : 1;
    std::int64_t offset = static_cast<std::int64_t>(o->constant.address.offset);
    // The offset is signed and 64 bits wide, so the alignment is widened to it: an offset of -4
    // against 16 leaves -4, still nonzero.
    if (offset % required != 0) {
      severity = ds_warning;
      // Halving finds the alignment the offset does keep. With 16 required and offset 12, the
      // remainders for 16 and 8 are nonzero and that for 4 is zero, so the text reads "from 4 to
      // 16".
      known = required;
      while (known > 1 && offset % known != 0) known /= 2;
    } else if (object_alignment < required) {
      // The offset fits but the variable itself is less aligned, such as a char array (1) cast at
      // offset 0 to a pointer needing 8. This stays a remark.
      known = object_alignment;
    } else {
      // Both offset and variable satisfy the target, so nothing is said even if the source pointee
      // is less aligned.
      return;
    }
  } else if (known >= required) {
    // Without a known variable, the source pointee's alignment is the only evidence, and an equal
    // or greater one is enough.
    return;
  }
  if (!expr_diag_permitted(severity, 1783)) return;
  char text[256];
  std::snprintf(text, sizeof text, "from %u to %u", known, required);
  diag_at_inserts(severity, 1783, pos, "tts", o->type, target, text);
}

}  // namespace

// In a constant context: an integral constant context reports a cast to a non-integral type, or
// a non-arithmetic operand (184/852, 32/850); a constant expression one a
// non-scalar cast (185/853). False when an error was given.
bool check_cast_in_constant_expression(operand* o, il_type* target, const source_position* pos) {
  expr_context* ctx = curr_expr_context;
  if (!ctx || !must_be_constant()) return true;
  // Selects only between the two message numbers of each pair. What is accepted does not depend on
  // it.
  bool enums_integral = type_modes.enums_count_as_integral;
  if (ctx->kind == eck_integral_constant || ctx->kind == eck_pp_expression) {
    // C++11 constant expressions may compute in floating point on the way
    // to an integral result ("double(-1) < double(0)", std::is_signed).
    bool floating_allowed = ctx->kind == eck_integral_constant && ex_cpp11() && is_float_type(target);
    // Likewise through pointers: "f((T*)0) == 1" with f constexpr, a null
    // pointer template argument "(int*)0". The value is judged where the
    // expression is evaluated.
    if (ctx->kind == eck_integral_constant && ex_cpp11() && (is_pointer_type(target) || is_nullptr_type(target)) &&
        (is_pointer_type(o->type) || is_nullptr_type(o->type) ||
         (is_integral_or_unscoped_enum_type(o->type) && operand_is_zero_constant(o))))
      return true;
    // Preprocessing expressions share this branch but get neither C++11 relaxation, as both ask
    // for eck_integral_constant.
    if (!is_integral_or_unscoped_enum_type(target) && !is_bool_type(target) && !floating_allowed) {
      expr_error_at(enums_integral ? 184 : 852, pos);
      return false;
    }
    if (!is_arithmetic_type(o->type) && !is_nullptr_type(o->type)) {
      // A constant pointer cast to an integral type goes on: the result is true even when strict
      // mode issues its diagnostic, so the caller still converts the operand.
      if (is_pointer_type(o->type) && o->kind == ok_constant) {
        if (ex_strict()) expr_diag_at(enums_integral ? 32 : 850, strict_error_severity, &o->position);
        return true;
      }
      expr_error_at(enums_integral ? 32 : 850, &o->position);
      return false;
    }
    return true;
  }
  // Wider than the integral case, as addresses are allowed: "(long)&x" passes, while "(double)&x"
  // gets 185/853 because a pointer converts only to an integral type. In the other direction,
  // "(char*)1.5" gets 44 at the operand.
  if (ctx->kind == eck_constant_expression) {
    if (is_arithmetic_type(target)) {
      if (is_arithmetic_type(o->type)) return true;
      if (is_pointer_type(o->type) && is_integral_type(target)) return true;
      expr_error_at(enums_integral ? 185 : 853, pos);
      return false;
    }
    if (is_pointer_type(target)) {
      if (is_pointer_type(o->type) || is_integral_or_unscoped_enum_type(o->type)) return true;
      expr_error_at(44, &o->position);
      return false;
    }
    if (is_void_type(target) || is_nullptr_type(target)) return true;
    // In GNU C a class target passes here. Whether the operand fits is settled later in
    // convert_for_c_style_cast, by the same type or a matching union member.
    if (ex_gnu_c() && is_class_type(target)) return true;
    expr_error_at(enums_integral ? 185 : 853, pos);
    return false;
  }
  return true;
}

// Returns true exactly when it reported the type as unusable, and *type is then the error type. On
// false the type may still have been replaced, by a pointer or by its unqualified form, so callers
// must go on with *type and not with their earlier copy.
bool check_cast_type(const source_position* pos, il_type** type, bool top_level_qualifiers,
                     bool array_cast, bool unknown_bound) {
  il_type* t = *type;
  // An error type gives false without a second message; convert_for_c_style_cast turns the operand
  // into an error operand for it.
  if (is_error_type(t) || is_template_param_type(t)) return false;
  // void is a valid target though incomplete, and arrays are left to their own branch, which has a
  // more specific message.
  if (is_incomplete_type(t) && !is_void_type(t) && !is_array_type(t) &&
      !is_incomplete_nullptr_type(t)) {
    expr_error_at(70, pos);
    *type = get_error_type();
    return true;
  }
  if (is_class_type(t)) {
    if (!ex_cplusplus()) {
      if (ex_gnu_c()) return false;
      if (expr_errors_permitted()) error_at_type(120, pos, t);
      *type = get_error_type();
      return true;
    }
    return false;  // converted as a static_cast would
  }
  if (is_array_type(t)) {
    // The order matters: an array of unknown bound passes only through unknown_bound. array_cast
    // is tested after the incomplete case and so admits complete arrays only.
    if (unknown_bound && is_unknown_bound_array_type(t)) return false;
    if (is_incomplete_type(t)) {
      if (expr_errors_permitted()) error_at_type(2522, pos, t);
      *type = get_error_type();
      return true;
    }
    if (array_cast) return false;
    // The cast goes on with a pointer to the element type: "(int[3])p" is treated as "(int*)p",
    // with warning 400.
    if (fe_settings.cfront_2_1_mode) {
      il_type* pointer = make_pointer_type(array_element_type(t));
      expr_diag_at_type(400, ds_warning, pos, pointer);
      *type = pointer;
      return false;
    }
    if (expr_errors_permitted()) error_at_type(120, pos, t);
    *type = get_error_type();
    return true;
  }
  if (is_routine_type(t)) {
    if (expr_errors_permitted()) error_at_type(120, pos, t);
    *type = get_error_type();
    return true;
  }
  // The result of such a cast is an rvalue, where a qualifier on a non-class type means nothing:
  // "(const int)x" gets remark 192 and goes on as "(int)x".
  if (top_level_qualifiers && !(ex_cplusplus() && is_class_type(t)) && !ex_microsoft_bugs() &&
      !(ex_gnu_cpp() && ex_gnu_version() < 30400)) {
    expr_remark_at(192, pos);
    *type = rvalue_type(t);
  }
  return false;
}

// The operand stops at unary level, so in "(int)a + b" only a is cast.
void scan_cast_operand(unsigned flags, operand* o, il_type* cast_type) {
  scan_cast_operand_at(flags, o, cast_type, prec_unary);
}

void scan_cast_operand_at(unsigned flags, operand* o, il_type* cast_type, int min_precedence) {
  expr_context* ctx = curr_expr_context;
  // The cast counts as an operator in the template argument, and is recorded before the operand is
  // scanned.
  if (ctx && ctx->kind == eck_template_argument) ctx->operator_applied = 1;
  if (ctx && (ctx->kind == eck_integral_constant || ctx->kind == eck_template_argument) &&
      is_integral_or_unscoped_enum_type(cast_type) && !ex_strict()) {
    // Only the operand is wanted, so the constant value is dropped. The extra flag lets a floating
    // literal through as the direct operand, as in "(int)1.5". Strict mode and non-integral
    // targets take the general scan below.
    il_constant ignored;
    scan_integral_constant_operand(&ignored, o, min_precedence,
                                   flags | sef_float_literal_ok | sef_comma_ends, false, true);
    return;
  }
  scan_expression_token(o, nullptr, min_precedence, flags);
}

void make_void_cast(operand* o) {
  if (ex_cplusplus()) apply_operand_conversions(o, 0x7);
  else apply_operand_conversions(o, aoc_keep_function | aoc_keep_array | aoc_keep_lvalue);
  if (o->kind == ok_error) return;
  // A cast to void does not silence warn_unused_result.
  if (o->kind == ok_expression) warn_if_call_result_unused(o->node, &o->position);
  // Copied out because the cast rewrites the operand that holds the position.
  source_position pos = o->position;
  cast_operand_to_type(get_void_type(), o, &pos, false, false, true, false, 0);
}

// Works in place: o ends as the converted operand, or as an error operand once a conversion is
// refused. The cases run from special to general, and several rely on the operand still being an
// lvalue, so the full conversion to a value comes only after them.
void convert_for_c_style_cast(il_type* target, operand* o, const source_position* cast_pos,
                              const source_position* type_pos) {
  (void)type_pos;
  if (o->kind == ok_error || is_error_type(target)) {
    set_error_operand_if_not_error(o);
    return;
  }
  // Must come before the class and reference conversion, since it also resolves an overloaded name
  // to the target's type.
  if (ex_cplusplus() && !cplusplus_cast_is_scalar(target, o)) return;
  if (ex_cplusplus() && convert_class_or_reference_cast(target, o, cast_pos)) return;
  if (is_void_type(target)) {
    apply_operand_conversions(o, aoc_keep_function | aoc_keep_array | aoc_keep_lvalue |
                                     aoc_keep_overload_set);
  } else {
    // Arrays and functions become pointers here, but lvalues are kept: without that flag the
    // same-type lvalue cases below could not apply.
    apply_operand_conversions(o, aoc_keep_lvalue | aoc_keep_overload_set);
  }
  if (o->kind == ok_error) return;
  // Runs after the conversions, so an array operand is judged as a pointer, and before the void
  // case, so "(void)0" is refused where an integral constant is required.
  if (!check_cast_in_constant_expression(o, target, cast_pos)) {
    set_error_operand(o);
    return;
  }
  if (is_void_type(target)) {
    make_void_cast(o);
    return;
  }
  bool lvalue = operand_is_lvalue(o) && !operand_is_xvalue(o);
  // Same-type casts of lvalues keep the lvalue where the option asks it.
  if (lvalue && ex_option(opt_preserve_lvalues_with_same_type_casts) &&
      types_are_equivalent(rvalue_type(o->type), rvalue_type(target), 0)) {
    if (!types_are_equivalent(o->type, target, 0)) make_lvalue_cast(o, target);
    return;
  }
  if (ex_gnu_c() && lvalue && ex_gnu_version() < 40000 &&
      types_are_equivalent(rvalue_type(o->type), rvalue_type(target), 0))
    return;
  // A cast of a class to its own type needs just the value, with no cast node. Without this exit
  // it would go on to the explicit conversion test.
  if (ex_gnu_c() && is_class_type(target) &&
      types_are_equivalent(rvalue_type(o->type), rvalue_type(target), 0)) {
    apply_operand_conversions(o, 0);
    return;
  }
  apply_operand_conversions(o, 0);
  if (o->kind == ok_error) return;
  // A pointer operand that folds (&((T*)0)->m) enters the test as a constant.
  if (fold_context()) fold_operand_to_constant(o);
  // The explicit test: the standard conversions, then the reinterpreting
  // ones between pointers and integers.
  int message = 0;
  int is_warning = 0;
  // Building a node changes the operand, so a copy is used: the constant tests and the cast below
  // still need o in its own form.
  operand probe = *o;
  bool address = o->kind == ok_constant && o->constant.kind == ck_address;
  bool possible = explicit_conversion_possible(o->type, operand_to_expr_node(&probe), target,
                                               &message, &is_warning, address) != 0;
  // static_cast converts a scoped enumeration to and from any arithmetic
  // or enumeration type.
  if (!possible && ex_cplusplus() && (is_scoped_enum_type(o->type) || is_scoped_enum_type(target)) &&
      (is_arithmetic_type(o->type) || is_enum_type(o->type)) &&
      (is_arithmetic_type(target) || is_enum_type(target)))
    possible = true;
  if (!possible) {
    // Tried only once the ordinary test has failed: the operand becomes the value of a matching
    // member, so "(union U)5" with an int member gives a union holding 5 in it.
    if (ex_gnu_c() && is_union_type(target)) {
      if (il_field* member = find_union_member_for_cast(target, o)) {
        make_union_from_member(target, member, o);
        return;
      }
      if (expr_errors_permitted()) error_at_type(120, cast_pos, target);
      set_error_operand(o);
      return;
    }
    if (is_class_type(target)) {
      if (expr_errors_permitted()) error_at_type(120, cast_pos, target);
    } else if (is_vector_or_vecreg_type(target) && is_vector_or_vecreg_type(o->type)) {
      expr_diag_at_type_type(1784, ds_error, cast_pos, o->type, target);
    } else {
      expr_error_at(172, cast_pos);
    }
    set_error_operand(o);
    return;
  }
  // The conversion is possible but worth a message. These two numbers name both types in a remark,
  // the rest are plain warnings, and the cast goes ahead either way.
  if (message == 1785 || message == 1786)
    expr_diag_at_type_type(message, ds_remark, cast_pos, o->type, target);
  else if (message)
    expr_warning_at(message, cast_pos);
  source_position pos = *cast_pos;
  // Noted before the cast, which may change the operand's kind.
  bool was_constant = o->kind == ok_constant;
  // Must precede the cast too, as it reads the source type and the constant address from the
  // operand.
  warn_cast_alignment(o, target, cast_pos);
  cast_operand_to_type(target, o, &pos, false, false, true, true, 0);
  // A constant that the cast turned into a run-time operation is reported where a constant is
  // required. Pointer-to-pointer casts are exempt.
  if (was_constant && o->kind != ok_constant && o->kind != ok_error && must_be_constant() &&
      !(is_pointer_type(target) && is_pointer_type(o->type))) {
    if (report_nonconstant_operation(cast_pos, 28)) set_error_operand(o);
  }
}

// With sef_paren_consumed the caller has already taken the "(", so the current token is the first
// one inside and its position serves as the start. min_precedence has no effect.
void scan_parenthesized_operand(operand* result, int min_precedence, unsigned flags, operand* bound_object) {
  (void)min_precedence;
  source_position paren = current_token.position;
  if (!(flags & sef_paren_consumed)) next_token();
  // Tested before the depth is raised, so this exit has nothing to lower.
  if (ex_gnu_mode() && current_token.kind == tok_lbrace) {
    scan_statement_expression(result, &paren);
    return;
  }
  // Each path below must lower the depth again: the cast path once the type name and its ")" are
  // scanned, the other after the closing ")".
  raise_context_paren_depth();
  // A cast's type is a type-id: "(T(x)) + 1" with x a variable is a
  // parenthesized functional cast, not a cast to a function type.
  if (!in_pp_expression() &&
      is_declaration_ahead(dac_named_declarator | dac_first_declarator | dac_cast | dac_type_id)) {
    bool type_defined = false;
    bool qualified = false;
    source_position type_pos = current_token.position;
    il_type* type = scan_parenthesized_type_name(true, &type_defined, &qualified);
    lower_context_paren_depth();
    if (is_vector_or_vecreg_type(type)) {
      expr_context* ctx = curr_expr_context;
      // For a vector type, "(" or "{" after the type always starts a vector literal, never a cast
      // of a parenthesized operand. In a constant expression a bare literal is taken the same way
      // and anything else is error 185. Elsewhere the vector type goes on to the ordinary cast.
      if (current_token.kind == tok_lparen || current_token.kind == tok_lbrace) {
        scan_vector_literal(type, result, &paren);
        return;
      }
      if (ctx && ctx->kind == eck_constant_expression) {
        if (is_literal_token(current_token.kind)) {
          scan_vector_literal(type, result, &paren);
          return;
        }
        expr_error_at(185, &current_token.position);
        make_error_operand(result);
        result->position = paren;
        return;
      }
    } else if (ex_option(opt_compound_literals) && current_token.kind == tok_lbrace) {
      // All GNU C++ modes may define a type in a compound literal, whereas the cast below exempts
      // only versions under 30400. The literal is scanned even after the error.
      if (ex_cplusplus() && type_defined && !ex_gnu_cpp()) expr_error_at(256, &type_pos);
      scan_compound_literal(type, &paren, &type_pos, result, (flags & sef_address_operand) != 0);
      return;
    }
    if (ex_cplusplus() && type_defined && !(ex_gnu_cpp() && ex_gnu_version() < 30400))
      expr_error_at(256, &type_pos);
    bool unusable = check_cast_type(&type_pos, &type, qualified, false, false);
    // Errors in the operand are placed at the operand. The position goes back to the "(" once the
    // cast is done.
    error_position = current_token.position;
    operand o;
    // Scanned even when the type is unusable, so that the operand's tokens are consumed and
    // parsing resumes after them.
    scan_cast_operand(sef_bound_member_ok, &o, type);
    if (unusable)
      set_error_operand_if_not_error(&o);
    else
      convert_for_c_style_cast(type, &o, &paren, &type_pos);
    *result = o;
    result->position = paren;
    // The result of a cast is no longer a plain name, even when the operand was one.
    result->flags &= static_cast<uint8_t>(~of_identifier);
    error_position = paren;
    return;
  }
  // Precedence starts afresh inside the parentheses. Of the caller's flags only those in the mask
  // carry over, and a bound member is accepted only if the caller gave somewhere to put its
  // object.
  scan_expression_token(result, bound_object, prec_whole,
                        (flags & (ex_cfront() ? 0x286u : 0x206u)) | sef_keep_property |
                            (bound_object ? sef_bound_member_ok : 0u));
  require_token(tok_rparen, 18);
  lower_context_paren_depth();
  result->position = paren;
  // "(x)" keeps its value but not its standing as a bare identifier, and this flag records the
  // parentheses for later checks. Casts do not set it.
  result->flags2 |= of2_parenthesized;
  result->flags &= static_cast<uint8_t>(~of_identifier);
}
