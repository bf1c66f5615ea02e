/*
 * Scans an expression by precedence: one prefix operand is read, then postfix and binary operators
 * are applied to it until a token ends the expression at the caller's minimum precedence.
 * scan_expression_token owns that loop, scan_prefix chooses a handler by the current token, and
 * run_operator gives a copy of the operand so far to the operator's handler, which overwrites the
 * result. The object of a bound member function travels beside the result in a second operand,
 * from the selection to the call. The current expression context decides the rules for constants
 * and carries the decltype and template argument state. The queue of pending uses is set aside at
 * entry and put back at the end, so each scan sorts out its own uses.
 */
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/pm_selection.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/driver/nesting.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/member_access.h"
#include "cfe/expr/new_delete.h"
#include "cfe/expr/expr_node_marks.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/functional_casts.h"
#include "cfe/expr/named_casts.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/type_names.h"
#include "cfe/expr/identifier_operands.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/expr/user_literals.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/qualified_names.h"
#include "cfe/operand/property_operands.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// The compound-assignment token of a binary operator token, or tok_error.
token_kind compound_form(token_kind kind) {
  switch (kind) {
    case tok_amp: return tok_amp_equal;
    case tok_star: return tok_star_equal;
    case tok_plus: return tok_plus_equal;
    case tok_minus: return tok_minus_equal;
    case tok_slash: return tok_slash_equal;
    case tok_percent: return tok_percent_equal;
    case tok_shift_left: return tok_shift_left_equal;
    case tok_shift_right: return tok_shift_right_equal;
    case tok_caret: return tok_caret_equal;
    case tok_bar: return tok_bar_equal;
    // tok_error doubles as "no compound form"; merge_spaced_compound_assignment gives up on it.
    default: return tok_error;
  }
}

// Floating and fixed-point literals, __I__, __NAN__ and __INFINITY__. In a
// constant expression a floating literal is acceptable only where the
// rules allow it; one that is not accepted may still be the operand of a
// cast to an integral type, which the cast-operand-only mark records.
void scan_floating_literal(operand* result, int min_precedence, unsigned flags) {
  // Kind and position are saved because next_token below replaces current_token, and both are
  // needed after it.
  token_kind kind = current_token.kind;
  source_position pos = current_token.position;
  expr_context* ctx = curr_expr_context;
  bool accepted = false;
  if (ex_cxx_constexpr() && !strict_constant_context()) accepted = true;
  // These modes take a floating literal anywhere except in "#if", whatever the language standard
  // says.
  if ((ex_gnu_mode() || ex_microsoft()) && (!ctx || ctx->kind != eck_pp_expression))
    accepted = true;
  switch (kind) {
    case tok_NAN: make_float_nan_operand(result); break;
    case tok_INFINITY: make_float_infinity_operand(result); break;
    case tok_I: make_imaginary_unit_operand(result); break;
    default: make_literal_constant_operand(result, &current_token.constant); break;
  }
  result->position = pos;
  next_token();
  // Tested only after next_token, because it asks whether the literal is the whole operand. With
  // the flag set, "2.5" followed by a token that ends the expression is accepted; in "2.5 + 1",
  // read at a precedence that admits "+", it is not. __I__, __NAN__ and __INFINITY__ never pass
  // this way.
  if (!accepted && (flags & sef_float_literal_ok) && kind == tok_float_constant &&
      expression_ends_at(current_token.kind, min_precedence, flags))
    accepted = true;
  if (accepted || !ctx) return;
  if (must_be_constant()) {
    // Other contexts that demand a constant are not refused here; they fall through to the mark
    // below, as does a template argument for Microsoft versions before 1301.
    bool refused = ctx->kind == eck_pp_expression || ctx->kind == eck_integral_constant ||
                   (ctx->kind == eck_template_argument &&
                    !(ex_microsoft() && ex_microsoft_version() < 1301));
    if (refused) {
      operand_error(integral_message(), result);
      return;
    }
  }
  add_operand_flags(0x01, result);
}

// "__null": the integer 0 of the signed kind as wide as a pointer, marked
// as a null pointer constant.
void make_gnu_null_operand(operand* result) {
  // Chosen by size so that the constant is as wide as a pointer on the target; int stands in when
  // no signed kind has that size, so the type below is always made from a real kind.
  integer_kind ik = targ_integer_kind_for_size(TARG_SIZEOF_POINTER, true);
  if (ik == ik_none) ik = ik_int;
  il_constant c;
  init_constant(&c, ck_integer);
  set_integer_constant(&c, 0, 0, ik);
  c.type = get_integer_type(ik);
  // The old spelling bits are cleared before the new one is set. The values written in this file
  // are 1 for "__null", 2 for "nullptr" and 4 for "__nullptr".
  c.flags2 = static_cast<uint8_t>((c.flags2 & ~cf2_null_pointer_spelling_mask) | 1);
  make_constant_operand(result, &c);
}

// "nullptr" and "__nullptr": the 0 of the nullptr type, marked with the
// spelling.
void make_nullptr_operand(operand* result, bool ms_spelling) {
  il_constant c;
  init_constant(&c, ck_integer);
  il_type* t = get_nullptr_type();
  set_null_pointer_constant(&c, t);
  c.flags2 = static_cast<uint8_t>((c.flags2 & ~cf2_null_pointer_spelling_mask) |
                                  (ms_spelling ? 4 : 2));
  make_constant_operand(result, &c);
}

// The tokens that start the type path of a C++ expression (a
// functional-notation conversion such as int(x)).
bool token_kind_names_builtin_type(token_kind k) {
  switch (k) {
    case tok_char: case tok_short: case tok_int: case tok_long: case tok_signed:
    case tok_unsigned: case tok_float: case tok_double: case tok_void: case tok_bool:
    case tok_wchar_t: case tok_char16_t: case tok_char32_t: case tok_int8: case tok_int16:
    case tok_int32: case tok_int64: case tok_typename: case tok_decltype:
    case tok_decltype_construct: case tok_typeof: case tok_underlying_type:
      return true;
    default:
      return false;
  }
}

void prefix_not_available(operand* result, const char* what) {
  (void)result;
  subsystem_not_available(what);
}

// The prefix part of an expression: dispatch on the current token.
void scan_prefix(operand* result, operand* bound_object, int min_precedence, unsigned flags) {
  // A snapshot: a qualified-name scan in the default branch can replace current_token, and kind is
  // then read again there.
  token_kind kind = current_token.kind;
  switch (kind) {
    case tok_identifier:
    case tok_operator:
    case tok_super:
      scan_identifier_operand(result, flags, bound_object);
      return;
    case tok_colon_colon:
      // "#if" has no scopes to name. The "::" is consumed after the error so that the scan moves
      // on.
      if (curr_expr_context && curr_expr_context->kind == eck_pp_expression) {
        expr_error_at(58, &current_token.position);
        next_token();
        make_error_operand(result);
        return;
      }
      if (ex_cplusplus()) {
        // "::x", "::N::x", "::A::s": the qualified name becomes the
        // identifier operand.
        std::uint32_t serial = 0;
        token_kind after = peek_token_kind(&serial, nullptr);
        // "::new", "::delete": the global allocation functions.
        if (after == tok_new || after == tok_delete) {
          // Only the "::" is consumed, so the handler still starts at "new" or "delete"; the true
          // argument tells it that the global form was written.
          next_token();
          if (after == tok_new)
            scan_new_expression(result, true);
          else
            scan_delete_expression(result, true);
          return;
        }
        // "::operator new(n)": the global operator function is a name too.
        if ((after == tok_identifier || after == tok_operator) && scan_qualified_name(0, nullptr) &&
            current_token.kind == tok_identifier) {
          scan_identifier_operand(result, flags, bound_object);
          return;
        }
        prefix_not_available(result, "C++ qualified names in expressions");
        return;
      }
      break;
    case tok_float_constant:
    case tok_fixed_point_constant:
    case tok_I:
    case tok_NAN:
    case tok_INFINITY:
      scan_floating_literal(result, min_precedence, flags);
      return;
    case tok_int_constant:
    case tok_char_constant:
    case tok_false:
    case tok_true:
      make_literal_constant_operand(result, &current_token.constant);
      // Taken before next_token, which replaces the token that holds the position.
      result->position = current_token.position;
      next_token();
      return;
    case tok_string_literal:
      scan_string_literal_operand(result);
      return;
    case tok_func:
    case tok_FUNCTION:
    case tok_PRETTY_FUNCTION:
    case tok_FUNCDNAME:
      scan_function_name_operand(result);
      return;
    case tok_LPREFIX:
      scan_lprefix_operand(result);
      return;
    case tok_lparen:
      scan_parenthesized_operand(result, min_precedence, flags, bound_object);
      return;
    case tok_plus_plus:
    case tok_minus_minus:
      scan_prefix_incr_decr(result);
      return;
    case tok_amp:
      // Of the caller's flags only the pack-element one goes down. The others, such as
      // sef_keep_property, speak of the whole expression and not of the operand of "&".
      scan_address_of(result, flags & sef_pack_element);
      return;
    case tok_star:
      scan_indirection(result);
      return;
    case tok_plus:
    case tok_minus:
    case tok_tilde:
    case tok_exclaim:
      scan_arithmetic_unary(result);
      return;
    case tok_amp_amp: {
      // "&&" starts an operand only as GNU "&&label", which needs an identifier next. Otherwise it
      // falls to the common error at the end of the function, as do the other cases that break out
      // of the switch.
      if (!ex_gnu_mode()) break;
      std::uint32_t serial;
      if (peek_token_kind(&serial, nullptr) != tok_identifier) break;
      scan_label_address(result);
      return;
    }
    case tok_sizeof:
      scan_sizeof(result);
      return;
    case tok_alignof:
    case tok_ALIGNOF:
      scan_alignof(result);
      return;
    case tok_builtin_offsetof:
      scan_offsetof(result);
      return;
    case tok_generic:
      scan_type_generic_call(result);
      return;
    case tok_Generic:
      scan_generic_selection(result);
      return;
    case tok_INTADDR:
      scan_intaddr(result);
      return;
    case tok_real:
    case tok_imag:
      scan_complex_part(result);
      return;
    case tok_va_start:
      scan_va_start(result, nullptr, false);
      return;
    case tok_va_arg:
      scan_va_arg(result, nullptr);
      return;
    case tok_va_end:
      scan_va_end(result, nullptr);
      return;
    case tok_va_copy:
      scan_va_copy(result, nullptr);
      return;
    case tok_assume:
      scan_assume(result);
      return;
    case tok_noop:
      scan_noop(result);
      return;
    case tok_builtin_types_compatible_p:
      scan_types_compatible_p(result);
      return;
    case tok_builtin_complex:
      scan_builtin_complex(result);
      return;
    case tok_vec_step:
      scan_vec_step(result);
      return;
    case tok_gnu_null:
      make_gnu_null_operand(result);
      result->position = current_token.position;
      next_token();
      return;
    case tok_nullptr:
    case tok_ms_nullptr:
      make_nullptr_operand(result, kind == tok_ms_nullptr);
      result->position = current_token.position;
      next_token();
      return;
    case tok_throw:
      scan_throw_expression(result);
      return;
    case tok_this:
      scan_this_expression(result);
      return;
    case tok_new:
    case tok_gcnew:
      if (!ex_cplusplus()) break;
      scan_new_expression(result);
      return;
    case tok_delete:
      if (!ex_cplusplus()) break;
      scan_delete_expression(result);
      return;
    case tok_dynamic_cast:
      if (!ex_cplusplus()) break;
      scan_dynamic_cast(result);
      return;
    case tok_const_cast:
    case tok_reinterpret_cast:
    case tok_static_cast:
    case tok_safe_cast:
      scan_named_cast(result);
      return;
    case tok_typeid:
      if (!ex_cplusplus()) break;
      scan_typeid(result);
      return;
    case tok_cli_typeid:
    case tok_uuidof:
      prefix_not_available(result, "typeid and __uuidof");
      return;
    case tok_user_defined_literal:
      scan_user_defined_literal(result);
      return;
    case tok_noexcept:
      scan_noexcept(result);
      return;
    case tok_lbracket:
      if (ex_cplusplus() && ex_option(opt_lambdas)) {
        scan_lambda_expression(result);
        return;
      }
      break;
    default:
      // The range test relies on the order of the token enumeration: a trait token added outside
      // these bounds needs its own test, as tok_is_final and tok_is_assignable have, and a token
      // inside them that is no trait must be excluded, as tok_underlying_type is, since it names a
      // type.
      if (((kind >= tok_has_assign && kind <= tok_is_value_class && kind != tok_underlying_type) ||
           kind == tok_is_final || kind == tok_is_assignable) && ex_cplusplus()) {
        scan_type_trait(result);
        return;
      }
      if (ex_cplusplus() && kind == tok_decltype) {
        // "decltype(e)::name" names a member; "decltype(e)" alone comes
        // back as one type token, read below as any type.
        if (scan_qualified_name(0, nullptr) && current_token.kind == tok_identifier) {
          scan_identifier_operand(result, flags, bound_object);
          return;
        }
        // The name scan may have turned the decltype into another token, so the type test below
        // must look at the new kind.
        kind = current_token.kind;
      }
      if (ex_cplusplus() && token_kind_names_builtin_type(kind)) {
        // Peeked before anything is consumed. Only the single-keyword path below uses it; for the
        // longer type forms the token after the first one says nothing about what follows the
        // type.
        token_kind after = next_token_kind();
        if (kind == tok_typename || kind == tok_decltype || kind == tok_typeof ||
            kind == tok_underlying_type) {
          // "typename N::template C<T>()" and "decltype(e)(x)": the type is
          // read whole first, and what follows it decides.
          source_position type_pos = current_token.position;
          il_type* type = scan_specifier_type_only(dso_type);
          // "{" starts a conversion only with C++11 initializers; before that a braced list after
          // the type ends in the error below.
          if (current_token.kind == tok_lparen ||
              (current_token.kind == tok_lbrace && ex_cxx_generalized_initializers())) {
            scan_functional_cast(type, &type_pos, result);
            return;
          }
          // After "typename ..." the fault lies in the token that should have been "(" or "{", so
          // the message points there; for the other forms it points at the type itself.
          if (kind == tok_typename)
            expr_error_at(ex_cxx_generalized_initializers() ? 2492 : 126, &current_token.position);
          else
            expr_error_at(255, &type_pos);
          make_error_operand(result);
          result->position = type_pos;
          return;
        }
        // One token of lookahead is enough because a functional conversion takes a one-word type:
        // "int(x)" passes, while in "unsigned int(x)" the token after "unsigned" is "int" and the
        // error path is taken.
        if (after == tok_lparen || (after == tok_lbrace && ex_cxx_generalized_initializers())) {
          source_position type_pos = current_token.position;
          il_type* type = scan_specifier_type_only(dso_type);
          scan_functional_cast(type, &type_pos, result);
          return;
        }
        // A type where an expression is wanted ("return int;", "g(int)"):
        // a keyword is taken alone, a scanned decltype whole, so that the
        // scan goes on after it.
        source_position type_pos = current_token.position;
        if (kind == tok_decltype_construct) {
          (void)scan_specifier_type_only(dso_type);
        } else {
          next_token();
        }
        expr_error_at(255, &type_pos);
        make_error_operand(result);
        result->position = type_pos;
        return;
      }
      break;
  }
  // Reached by every break above. The token is not consumed, so a ")" or ";" found where an
  // operand was wanted is still there to end the expression.
  expr_error_at(29, &current_token.position);
  make_error_operand(result);
  result->position = current_token.position;
}

// Loop steps 4 to 6 and exit step 3: what the operand so far may not be
// when the expression goes on, or ends.
void settle_pending_operand(operand* result, bool keep_property, token_kind next) {
  if (result->kind == ok_unresolved_name) {
    report_undeclared_identifier(result);
    return;
  }
  // Both callers in this file pass false, having already decided that the property must be read.
  if (result->kind == ok_property && !keep_property) read_property_operand(result);
  (void)next;
}

// Operators that may write to the operand or add a subscript to it. Reading the property first
// would leave them a plain value with nothing to store into. For "p = 1" the property stays; for
// "p + 1" it is read.
bool reads_property_as_is(token_kind k) {
  switch (k) {
    case tok_lbracket:
    case tok_plus_plus:
    case tok_minus_minus:
    case tok_equal:
    case tok_star_equal:
    case tok_slash_equal:
    case tok_percent_equal:
    case tok_plus_equal:
    case tok_minus_equal:
    case tok_shift_left_equal:
    case tok_shift_right_equal:
    case tok_amp_equal:
    case tok_caret_equal:
    case tok_bar_equal:
      return true;
    default:
      return false;
  }
}

// A member function selected from an object may only be called. Data members pass the first test,
// and an error operand passes silently so that one mistake gives one message.
void check_bound_member(operand* result) {
  if (!(result->flags & of_member_through_object) || result->category != vc_function) return;
  if (result->kind == ok_error) return;
  operand_error(301, result);
}

// Exit step 6 of the GNU relaxation context: the operand of a constant
// expression that is not evaluated must still look like a constant.
void settle_relaxed_operand(operand* result) {
  apply_operand_conversions(result, aoc_keep_lvalue);
  if (result->kind == ok_error) return;
  // A constant that is already a value stands as it is. One that is still an lvalue goes on to the
  // type test below.
  if (result->kind == ok_constant &&
      (result->category == vc_prvalue || operand_is_xvalue(result)))
    return;
  il_type* t = result->type;
  // The value is never used, so a zero of the right type does in its place: an operand naming an
  // int variable becomes the int constant 0. Types outside this test, such as classes, end in
  // error 28.
  if (is_scalar_type(t) || is_template_param_type(t)) {
    source_position pos = result->position;
    il_constant zero;
    init_constant(&zero, ck_integer);
    if (!set_zero_value_constant(t, &zero)) {
      operand_error(28, result);
      return;
    }
    make_constant_operand(result, &zero);
    // make_constant_operand builds the operand anew, so the source position is put back for later
    // messages.
    result->position = pos;
    return;
  }
  operand_error(28, result);
}

void run_operator(operand* result, operand* bound_object, token_kind op) {
  // The handlers read the left operand while writing result, so the two must not share storage.
  operand left = *result;
  bool braced = false;
  if (curr_expr_context && curr_expr_context->kind == eck_template_argument) curr_expr_context->operator_applied = 1;
  // "&(C::p)->v": the data member the "&" kept as a designator inside the
  // parentheses is the member of "this" an operator works on.
  if (left.kind == ok_member_ref && left.symbol && left.category != vc_function) {
    operand unused_object;
    source_position at = left.position;
    operand member;
    // On success the rebuilt member replaces left, and the object it belongs to goes to
    // bound_object, or to a local when the caller gave none. On failure left goes to the operator
    // unchanged. The parenthesized mark is carried over by hand because the member is a fresh
    // operand.
    if (make_member_name_operand(left.symbol, &at, true, &member, bound_object ? bound_object : &unused_object)) {
      member.flags2 |= left.flags2 & of2_parenthesized;
      left = member;
    }
  }
  // Selection and call share bound_object across turns of the loop. In "a.f(x)" the "." leaves f
  // in result and a in bound_object; on the next turn "(" receives f as its left operand together
  // with that object.
  switch (op) {
    case tok_lbracket: scan_subscript(&left, result, false); break;
    case tok_lparen: scan_call_expression(&left, result, bound_object); break;
    case tok_dot:
    case tok_arrow: scan_member_selection(bound_object, &left, false, result); break;
    case tok_plus_plus:
    case tok_minus_minus: scan_postfix_incr_decr(&left, result); break;
    case tok_star:
    case tok_slash:
    case tok_percent: scan_multiplicative_operator(&left, result); break;
    case tok_plus:
    case tok_minus: scan_additive_operator(&left, result); break;
    case tok_shift_left:
    case tok_shift_right: scan_shift_operator(&left, result); break;
    case tok_less:
    case tok_greater:
    case tok_less_equal:
    case tok_greater_equal: scan_relational_operator(&left, result); break;
    case tok_equal_equal:
    case tok_exclaim_equal: scan_equality_operator(&left, result); break;
    case tok_min_op:
    case tok_max_op: scan_min_max_operator(&left, result); break;
    case tok_amp:
    case tok_caret:
    case tok_bar: scan_bitwise_operator(&left, result); break;
    case tok_amp_amp:
    case tok_bar_bar: scan_logical_operator(&left, result); break;
    case tok_question: scan_conditional_operator(&left, result); break;
    case tok_equal: scan_assignment_operator(&left, result, &braced); break;
    case tok_comma: scan_comma_operator(&left, result); break;
    case tok_dot_star:
    case tok_arrow_star: scan_pm_selection(&left, result, bound_object); break;
    // Compound assignments have no cases of their own, so any token that does not end the
    // expression and is not listed above lands here. A new operator needs its own case.
    default: scan_compound_assignment(&left, result, &braced); break;
  }
  (void)braced;
}

}  // namespace

// Old C allows "x - = 2". With "-" current and "=" next, the scan steps to the "=", renames that
// token "-=" and gives it the position of the "-". A following "==" is a different token and does
// not merge.
void merge_spaced_compound_assignment() {
  token_kind merged = compound_form(current_token.kind);
  if (merged == tok_error) return;
  std::uint32_t serial;
  if (peek_token_kind(&serial, nullptr) != tok_equal) return;
  source_position pos = current_token.position;
  next_token();
  set_current_token_kind(merged);
  current_token.position = pos;
}

void mark_extension_expression(operand* result) {
  // "__extension__ x" is no id-expression: decltype gives x's lvalue type
  // (int&), as g++ does.
  result->flags &= static_cast<uint8_t>(~of_identifier);
  // An operand that already has a node takes the mark directly; the rest of the function deals
  // with constants, which may have none.
  if (result->kind == ok_expression && result->node) {
    result->node->flag_word |= enm_extension;
    return;
  }
  if (result->kind != ok_constant) return;
  expr_context* ctx = curr_expr_context;
  if (ctx && ctx->kind == eck_pp_expression) return;
  // Building a node just for the mark is worthwhile only when the expression's written form is
  // kept.
  if (!expression_form_needed()) return;
  il_expr_node* node = constant_operand_to_node(result);
  if (node) node->flag_word |= enm_extension;
}

// Control must leave through the end of the function once the pending uses are taken and a context
// may be pushed: an early return would lose the saved uses and leave curr_expr_context pointing at
// the local "relaxed". bound_object is written only when the caller also sets sef_bound_member_ok.
void scan_expression_token(operand* result, operand* bound_object, int min_precedence,
                           unsigned flags) {
  check_nesting_depth("expression");
  // Entry step 1: an operand scanned in advance.
  if (take_prescanned_operand(result)) {
    // A prescanned operand is handed out as it is: no operator after it is read here, and none of
    // the flags is applied to it.
    error_position = result->position;
    return;
  }
  // The caller may have consumed "__extension__" already; either way start, taken below, is the
  // token after it.
  bool extension = (flags & sef_extension_consumed) != 0;
  if (!extension && current_token.kind == tok_extension) {
    next_token();
    extension = true;
  }
  source_position start = current_token.position;
  pending_use* saved_tail = nullptr;
  // Emptying the queue separates the uses this expression adds from those of the expression around
  // it, so that the trimming at the end cannot touch the outer ones.
  pending_use* saved_uses = take_pending_use_queue(&saved_tail);

  // Entry step 4: GNU modes scan an unevaluated operand of a constant
  // expression as an ordinary one and fold it at the end.
  expr_context relaxed;
  bool relaxing = false;
  // Only operands that are not evaluated qualify, since the fold at the end may replace the value
  // with zero.
  if (ex_gnu_mode() && curr_expr_context && must_be_constant() &&
      !context_potentially_evaluated()) {
    expr_context* outer = curr_expr_context;
    push_expr_context(&relaxed, eck_evaluated);
    relaxed.parser.inside_constant_expression = 1;
    // Without these two copies the new context would forget that it stands in a template argument,
    // and a ">" at depth 0 that should end the argument would be taken as "greater than".
    relaxed.parser.in_template_argument_list = outer->parser.in_template_argument_list;
    relaxed.parser.paren_depth = outer->parser.paren_depth;
    relaxing = true;
  }

  operand object;
  // Starts as an error operand, so that "no object bound" is a defined state for handlers that
  // receive it.
  init_operand(&object, ok_error);
  if (flags & sef_paren_consumed)
    scan_parenthesized_operand(result, min_precedence, flags, &object);
  else
    scan_prefix(result, &object, min_precedence, flags);

  for (;;) {
    expr_context* ctx = curr_expr_context;
    bool decltype_call = ctx && ctx->parser.decltype_call;
    // Cleared on each turn and set again only for a call or a comma, so operands of other
    // operators do not inherit it. In "a + f()" the mark is gone before "f()" is scanned. When the
    // expression ends, the mark is restored as it was found.
    if (ctx) ctx->parser.decltype_call = 0;
    // Must come before op is read, because merging changes the current token.
    if (ex_old_c()) merge_spaced_compound_assignment();
    token_kind op = current_token.kind;
    if (expression_ends_at(op, min_precedence, flags)) {
      if (ctx && decltype_call) ctx->parser.decltype_call = 1;
      break;
    }
    // Before "(" the unknown name is left for the call handler to settle; before any other
    // operator it is an error.
    if (result->kind == ok_unresolved_name && op != tok_lparen)
      report_undeclared_identifier(result);
    if (result->kind == ok_property && !reads_property_as_is(op))
      settle_pending_operand(result, false, op);
    if (op != tok_lparen && (result->flags & of_member_through_object) &&
        result->category == vc_function) {
      check_bound_member(result);
      // Clearing the flag after the report keeps the check at the exit from reporting the same
      // function again: "o.f + 1" gives 301 once.
      result->flags &= static_cast<uint8_t>(~of_member_through_object);
    }
    if (ctx && decltype_call && (op == tok_lparen || op == tok_comma))
      ctx->parser.decltype_call = 1;
    run_operator(result, &object, op);
  }

  // Exit.
  error_position = start;
  // The loop makes these checks only when an operator follows. The operand on which the expression
  // ends gets them here, where the caller's flags can allow a property or a bound member function
  // to stay.
  if (result->kind == ok_unresolved_name) report_undeclared_identifier(result);
  if (result->kind == ok_property && !(flags & sef_keep_property))
    settle_pending_operand(result, false, current_token.kind);
  if ((result->flags & of_member_through_object) && result->category == vc_function &&
      result->kind != ok_error) {
    // The caller takes over the object together with the function, as for "(o.f)", whose call
    // comes only after the parenthesis closes.
    if ((flags & sef_bound_member_ok) && bound_object) {
      *bound_object = object;
    } else {
      check_bound_member(result);
    }
  }
  // Marked before the fold below, which can replace the expression, and its node with it, by a
  // constant.
  if (extension) mark_extension_expression(result);
  if (relaxing) {
    // Settled before the pop, so that the conversions still run under the ordinary context and not
    // under the constant one.
    settle_relaxed_operand(result);
    pop_expr_context();
  }
  keep_listed_uses(result->pending_uses,
                   bound_object && (flags & sef_bound_member_ok) ? bound_object->pending_uses
                                                                : nullptr);
  // The earlier uses go back in front, which keeps the queue in the order in which the uses were
  // scanned.
  if (saved_uses) prepend_pending_uses(saved_uses, saved_tail);
}
