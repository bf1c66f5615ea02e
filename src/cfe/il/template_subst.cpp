/*
 * Puts actual template arguments in place of parameters inside constants and expression trees,
 * folding whatever becomes constant. substitute_template_arg_constant sets up the memory region
 * and a context, then starts a mutual recursion: substitute_in_constant handles dependent
 * constants and hands wrapped expressions to rebuild_expr_with_template_args, which hands embedded
 * constants back. A rebuilt expression comes back either as a returned node or as a constant
 * through the out parameter. Operations convert their rebuilt operands first, then fold them or
 * form a new node over them. Failures set the context's shared error flag while fallback values
 * may still be returned, so a result counts only if the flag stayed clear.
 */
#include "cfe/il/template_subst.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/expr_queries.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_copy.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/template/template_args.h"
#include "cfe/types/const_convert.h"
#include "cfe/types/const_fold.h"
#include "cfe/types/conversions.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

namespace {

// A rebuilt operand: an expression node, or a constant.
struct rebuilt {
  // At most one of the two pointers is set. Both null means that the operand could not be rebuilt,
  // and rebuild_operation then fails the whole operation.
  il_expr_node* node = nullptr;
  il_constant* constant = nullptr;
};

// The flag is only set here, not cleared, so one failure marks the whole substitution. Without an
// error pointer the caller sees a failure only through null results, error constants or an
// unchanged constant.
void fail(template_subst_context* ctx) {
  if (ctx->error) *ctx->error = 1;
}

il_type* rebuilt_operand_type(const rebuilt& r) {
  return r.node ? r.node->type : r.constant ? r.constant->type : nullptr;
}

// Gives a constant operand a node of its own so that it can be linked into an operand list; an
// operand with neither part becomes an error node rather than a null link.
il_expr_node* node_for_rebuilt_operand(const rebuilt& r) {
  if (r.node) return r.node;
  return r.constant ? make_constant_node(r.constant) : make_error_node();
}

// True for a constant whose value still depends on a parameter, which can remain after
// substitution when the arguments are themselves dependent. Such a constant must not be folded.
bool is_template_param_constant(const il_constant* c) {
  return c && c->kind == ck_template_param;
}

// Typerefs are skipped first, so an alias of a parameter type is recognized too. A null type
// counts as not dependent.
bool dependent_type(const il_type* t) {
  const il_type* s = skip_typerefs(t);
  return s && ((s->type_flags & tf_dependent) || s->kind == tk_template_param);
}

// A constant in a record of its own, for converting in place.
il_constant* local_copy(const il_constant* c) {
  // convert_constant changes the record it is given, and the source may be an argument's or the
  // template's own constant, so conversions work on this copy.
  il_constant* copy = alloc_constant(c->kind);
  copy_constant(copy, c);
  return copy;
}

il_type* size_t_type() {
  return get_integer_type(size_t_is_64_bit ? ik_unsigned_long_long : ik_unsigned_int);
}

// The common type of two arithmetic operand types (floating ranks first,
// then the promoted integer kinds by rank and signedness).
il_type* arithmetic_common_type(il_type* a, il_type* b) {
  il_type* sa = skip_typerefs(a);
  il_type* sb = skip_typerefs(b);
  // With one type missing the other one is the answer, and with both missing the result is null,
  // which convert_rebuilt_operand takes as nothing to do.
  if (!sa || !sb) return a ? a : b;
  if (sa->kind == tk_float || sb->kind == tk_float) {
    // A non-floating operand ranks as -1, so a floating type wins over an integer one. On a tie
    // the first operand's type is taken.
    int ka = sa->kind == tk_float ? sa->floating.fkind : -1;
    int kb = sb->kind == tk_float ? sb->floating.fkind : -1;
    return ka >= kb ? a : b;
  }
  il_type* pa = skip_typerefs(integral_promotion_type(a));
  il_type* pb = skip_typerefs(integral_promotion_type(b));
  // Reached with a non-integer type such as a template parameter: no rank can be compared, so the
  // first promoted type stands in.
  if (!pa || !pb || pa->kind != tk_integer || pb->kind != tk_integer) return pa ? pa : pb;
  integer_kind ka = pa->integer.int_kind;
  integer_kind kb = pb->integer.int_kind;
  if (ka == kb) return pa;
  // The larger enumerator wins, so the result depends on the declaration order of integer_kind.
  return ka > kb ? pa : pb;
}

il_type* promoted(il_type* t) { return integral_promotion_type(t); }

// Converts a rebuilt operand to a type: expressions get a generated cast,
// constants are converted in a record of their own.
void convert_rebuilt_operand(rebuilt& r, il_type* target, template_subst_context* ctx) {
  il_type* current = rebuilt_operand_type(r);
  // Leaving equal types alone avoids a needless cast node or copy. It also makes a null target
  // harmless.
  if (!target || !current || same_types_for_operands(current, target)) return;
  if (r.node) {
    r.node = make_cast_node(r.node, target);
    return;
  }
  il_constant* c = local_copy(r.constant);
  int not_constant = 0;
  constant_message message;
  convert_constant(c, target, 1, 0, 0, &not_constant, &message, &ctx->position);
  // The converted record is stored even after a failure, so the operand keeps a constant;
  // rebuild_operation looks at the error flag before it uses the operands.
  if (not_constant || c->kind == ck_error) fail(ctx);
  r.constant = c;
}

// An error constant passes as a null constant, so it does not fail the nullptr pairing test a
// second time.
bool is_null_constant_operand(const rebuilt& r) {
  return r.constant && (is_null_pointer_constant(r.constant) || r.constant->kind == ck_error);
}

bool pointer_like(const il_type* t) {
  return is_any_pointer_kind_type(t) || is_ptr_to_member_type(t) || is_nullptr_type(t);
}

// Asked only when some operand has the nullptr type. Comparisons and the branches of a conditional
// need a pointer, a member pointer, another nullptr or a null constant on the opposite side;
// arithmetic operators end in the default and are refused.
bool nullptr_operands_allowed(int op, rebuilt* operands, int count) {
  switch (op) {
    case eok_address_of: case eok_cast: case eok_parens: case eok_not: case eok_land:
    case eok_lor: case eok_comma:
      return true;
    case eok_eq: case eok_ne: case eok_gt: case eok_lt: case eok_ge: case eok_le:
      for (int n = 0; n < count && n < 2; ++n) {
        const rebuilt& other = operands[1 - n];
        if (is_nullptr_type(rebuilt_operand_type(operands[n])) &&
            !(pointer_like(rebuilt_operand_type(other)) || is_null_constant_operand(other)))
          return false;
      }
      return true;
    case eok_question:
      if (count < 3) return true;
      for (int n = 1; n <= 2; ++n) {
        // Pairs the two branches with each other: for n = 1 the other one is operand 2, for n = 2
        // it is operand 1. The condition, operand 0, takes no part.
        const rebuilt& other = operands[3 - n];
        if (is_nullptr_type(rebuilt_operand_type(operands[n])) &&
            !(pointer_like(rebuilt_operand_type(other)) || is_null_constant_operand(other)))
          return false;
      }
      return true;
    default:
      return false;
  }
}

// The conversions of the operands; answers the arithmetic result type
// (null when the node keeps its own) or sets the error.
il_type* convert_rebuilt_operands(int op, rebuilt* operands, int count, template_subst_context* ctx) {
  for (int n = 0; n < count; ++n) {
    il_type* t = rebuilt_operand_type(operands[n]);
    // Operands must be of a kind that can appear in an integral constant. The operand of an
    // address-of is exempt, and a cast may also start from a pointer or member pointer.
    if (op != eok_address_of && type_not_integral_constant_kind(t)) {
      if (op == eok_cast && pointer_like(t)) continue;
      fail(ctx);
      return nullptr;
    }
  }
  il_type* a = count > 0 ? rebuilt_operand_type(operands[0]) : nullptr;
  il_type* b = count > 1 ? rebuilt_operand_type(operands[1]) : nullptr;
  switch (op) {
    case eok_shift_left:
    case eok_shift_right: {
      // The operands of a shift are promoted separately and the left one alone gives the result
      // type, so a char shifted by a long long gives int.
      il_type* left = promoted(a);
      convert_rebuilt_operand(operands[0], left, ctx);
      convert_rebuilt_operand(operands[1], promoted(b), ctx);
      return left;
    }
    case eok_eq: case eok_ne: case eok_gt: case eok_lt: case eok_ge: case eok_le:
      // A comparison with nullptr has no arithmetic common type; the operands stay as they are and
      // the node keeps its own type.
      if (is_nullptr_type(a) || is_nullptr_type(b)) return nullptr;
      [[fallthrough]];
    case eok_min: case eok_max: case eok_add: case eok_subtract: case eok_multiply:
    case eok_divide: case eok_remainder: case eok_and: case eok_or: case eok_xor: {
      il_type* common = arithmetic_common_type(a, b);
      convert_rebuilt_operand(operands[0], common, ctx);
      convert_rebuilt_operand(operands[1], common, ctx);
      // The operands of a comparison are converted to the common type, but the result is not of
      // that type, hence null. The range test relies on the six comparison operators being
      // adjacent in the enumeration, from eok_eq to eok_le.
      return op >= eok_eq && op <= eok_le ? nullptr : common;
    }
    case eok_add_assign: case eok_subtract_assign: case eok_multiply_assign:
    case eok_divide_assign: case eok_remainder_assign: case eok_and_assign: case eok_or_assign:
    case eok_xor_assign:
      convert_rebuilt_operand(operands[1], arithmetic_common_type(a, b), ctx);
      return nullptr;
    case eok_shift_left_assign:
    case eok_shift_right_assign:
      convert_rebuilt_operand(operands[1], promoted(b), ctx);
      return promoted(a);
    case eok_question: {
      if (count < 3) return nullptr;
      il_type* second = rebuilt_operand_type(operands[1]);
      il_type* third = rebuilt_operand_type(operands[2]);
      // Only the two branches are brought to one type; the condition is left unconverted. Branches
      // that already agree need no cast.
      if (same_types_for_operands(second, third)) return nullptr;
      il_type* target;
      if (is_nullptr_type(second) || is_nullptr_type(third))
        target = is_incomplete_nullptr_type(third) ? get_decltype_nullptr_type() : get_nullptr_type();
      else
        target = arithmetic_common_type(second, third);
      convert_rebuilt_operand(operands[1], target, ctx);
      convert_rebuilt_operand(operands[2], target, ctx);
      return target;
    }
    case eok_negate:
    case eok_unary_plus:
      // Only integers are promoted. For other operand types, such as floating ones, null tells the
      // caller to keep the node's type.
      if (is_integer_type(a)) {
        il_type* p = promoted(a);
        convert_rebuilt_operand(operands[0], p, ctx);
        return p;
      }
      return nullptr;
    case eok_complement: {
      il_type* p = promoted(a);
      convert_rebuilt_operand(operands[0], p, ctx);
      return p;
    }
    default:
      return nullptr;
  }
}

il_constant* fold_rebuilt(int op, il_expr_node* original, il_type* cast_type, il_type* result_type,
                          rebuilt* operands, int count, template_subst_context* ctx) {
  int not_constant = 0, dependent = 0;
  constant_message message;
  // The result starts out as an error constant, so a folding routine that leaves it unfilled is
  // caught by the kind test after the call.
  il_constant* result = alloc_constant(ck_error);
  switch (op) {
    case eok_question: {
      // The chosen branch is returned as it is, since it was already converted to the common type.
      // Both branches were rebuilt before this point, so a failure in the branch not taken fails
      // the substitution as well.
      bool zero = constant_is_null_pointer_value(operands[0].constant) ||
                  constant_is_zero(operands[0].constant);
      return zero ? operands[2].constant : operands[1].constant;
    }
    case eok_parens:
      return operands[0].constant;
    case eok_cast: {
      il_type* from = operands[0].constant->type;
      // The check-only option skips just this permission test; the conversion below still runs and
      // can still fail.
      if (!(ctx->options & tso_check_only) && !cast_conversion_allowed(from, cast_type)) {
        fail(ctx);
        return nullptr;
      }
      il_constant* c = local_copy(operands[0].constant);
      // Whether the cast was written or generated is read from the original node, because
      // convert_constant is told if the conversion is implicit.
      bool implicit = original->operation.operation_flags & opf_compiler_generated;
      convert_constant(c, cast_type, implicit, 0, 0, &not_constant, &message, &ctx->position);
      if (not_constant || c->kind == ck_error) fail(ctx);
      return c;
    }
    default:
      break;
  }
  // Operators for which the conversions gave no result type, such as comparisons and logical
  // operators, fold to the type of the original node.
  il_type* type = result_type ? result_type : original->type;
  int folded = count >= 2 ? fold_binary_operation(static_cast<operator_kind>(op), operands[0].constant,
                                                  operands[1].constant, type, result, 0,
                                                  &ctx->position, &not_constant, &dependent, &message)
                          : fold_unary_operation(static_cast<operator_kind>(op), operands[0].constant,
                                                 type, result, 0, &ctx->position, &not_constant,
                                                 &dependent, &message);
  if (!folded || result->kind == ck_error) {
    fail(ctx);
    return nullptr;
  }
  return result;
}

il_expr_node* rebuild_operation(il_expr_node* e, template_subst_context* ctx, il_constant** out) {
  int op = e->operation.op;
  // This wrapper is not folded: when its operand became a constant, that constant is put into a
  // node beneath it.
  if (op == eok_lvalue) {
    il_constant* c = nullptr;
    il_expr_node* inner = rebuild_expr_with_template_args(first_operand(e), ctx, &c);
    il_expr_node* copy = copy_expr_node(e);
    fill_operation_node(eok_lvalue, true, e->type, inner ? inner : make_constant_node(c), copy);
    return copy;
  }
  if (!operator_foldable_in_rebuild(op, e->operation.operand_class)) {
    fail(ctx);
    return nullptr;
  }
  // The target of a cast may itself name a parameter, so it is substituted before the operand is
  // converted or folded.
  il_type* cast_type = op == eok_cast ? substitute_template_type(e->type, ctx->args) : nullptr;
  rebuilt operands[3];
  int count = 0;
  // The array holds three operands, enough for a conditional. The walk follows the template's own
  // list, which stays unchanged because the results are new nodes or constants.
  for (il_expr_node* o = first_operand(e); o && count < 3; o = o->next, ++count) {
    il_constant* c = nullptr;
    operands[count].node = rebuild_expr_with_template_args(o, ctx, &c);
    operands[count].constant = c;
    if (!operands[count].node && !c) {
      fail(ctx);
      return nullptr;
    }
  }
  // The condition of a conditional is not subject to the nullptr rules, so the check starts at
  // operand 1 there.
  for (int n = op == eok_question ? 1 : 0; n < count; ++n) {
    if (is_nullptr_type(rebuilt_operand_type(operands[n])) &&
        !nullptr_operands_allowed(op, operands, count)) {
      fail(ctx);
      return nullptr;
    }
  }
  il_type* result_type = convert_rebuilt_operands(op, operands, count, ctx);
  // The flag is shared by the whole walk, so an earlier failure elsewhere in the expression also
  // stops this operation from being folded.
  if (ctx->error && *ctx->error) return nullptr;
  bool all_constants = true;
  // Being a constant is not enough for folding: one that still stands for a parameter has no value
  // yet. With T{} + N, for instance, and N still dependent, the sum is rebuilt as a node.
  bool dependent = false;
  for (int n = 0; n < count; ++n) {
    if (operands[n].node) all_constants = false;
    if (is_template_param_constant(operands[n].constant) && !(n == 0 && op == eok_cast))
      dependent = true;
  }
  if (op == eok_cast && count && is_template_param_constant(operands[0].constant)) dependent = true;
  if (all_constants && !dependent) {
    *out = fold_rebuilt(op, e, cast_type, result_type, operands, count, ctx);
    return nullptr;
  }
  // Rebuilt as a node over the rebuilt operands.
  il_expr_node* first = nullptr;
  // The list is built through a pointer to the last link, which keeps the operands in source order
  // without a special case for the first.
  il_expr_node** link = &first;
  for (int n = 0; n < count; ++n) {
    il_expr_node* node = node_for_rebuilt_operand(operands[n]);
    // Cuts any sibling link the node still carries, so that the new list holds just the rebuilt
    // operands.
    node->next = nullptr;
    *link = node;
    link = &node->next;
  }
  // Parentheses take the type of their rebuilt operand, which may differ from the template's.
  // Other operators prefer the type found by the operand conversions and fall back on substituting
  // the original one.
  il_type* type = op == eok_cast     ? cast_type
                  : op == eok_parens ? (first ? first->type : e->type)
                  : result_type      ? result_type
                                     : substitute_template_type(e->type, ctx->args);
  il_expr_node* copy = copy_expr_node(e);
  fill_operation_node(static_cast<operator_kind>(op), (e->expr_flags & ef_is_lvalue) != 0, type, first,
                      copy);
  copy_value_category(copy, e);
  return copy;
}

// Computes the value of a query on a type or unevaluated expression: form 6 gives the size, forms
// 7 and 13 the alignment, and form 10 is 1 when the expression cannot throw. The caller must have
// completed the type and ruled out dependence first.
il_constant* value_of_type_query(int form, il_type* type, il_expr_node* expr,
                                 template_subst_context* ctx) {
  il_constant* c = nullptr;
  switch (form) {
    case 6: {
      c = alloc_constant(ck_integer);
      set_integer_constant_value(c, target_integer_from_unsigned(skip_typerefs(type)->size),
                                 size_t_type()->integer.int_kind);
      c->type = size_t_type();
      break;
    }
    case 7:
    case 13: {
      int dependent = 0;
      // The in_template argument is false because a dependent type was sorted out by the caller.
      // On an error the result is 0 and the context's flag is set directly.
      uint64_t a = alignment_for_alignof(type, expr, &ctx->position, false, &dependent, ctx->error);
      c = alloc_constant(ck_integer);
      set_integer_constant_value(c, target_integer_from_unsigned(a), size_t_type()->integer.int_kind);
      c->type = size_t_type();
      break;
    }
    case 10: {
      c = alloc_constant(ck_integer);
      // A missing expression counts as not throwing. The value is stored as an int first and the
      // constant's type is then changed to bool.
      set_integer_constant(c, expr && expr_may_throw(expr) ? 0 : 1, 0, ik_int);
      c->type = get_bool_type();
      break;
    }
    default:
      // The type identification objects belong to the lowering.
      fail(ctx);
      break;
  }
  return c;
}

}  // namespace

// Decides from the operator, and for arithmetic and comparisons also from the operand class, so
// floating-point arithmetic is refused while casts and logical operators pass. Assignments and
// calls fall to the default.
bool operator_foldable_in_rebuild(int op, int operand_class) {
  switch (op) {
    case eok_address_of: case eok_cast: case eok_parens: case eok_complement: case eok_not:
    case eok_shift_left: case eok_shift_right: case eok_and: case eok_or: case eok_xor:
    case eok_min: case eok_max: case eok_land: case eok_lor: case eok_question:
      return true;
    case eok_negate: case eok_unary_plus: case eok_add: case eok_subtract: case eok_multiply:
    case eok_divide: case eok_remainder: case eok_eq: case eok_ne: case eok_gt: case eok_lt:
    case eok_ge: case eok_le:
      return operand_class == tk_integer || operand_class == tk_template_param;
    default:
      return false;
  }
}

bool type_not_integral_constant_kind(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  // A missing type counts as unsuitable, so an operand without a type fails instead of reaching
  // the conversions.
  if (!t) return true;
  switch (t->kind) {
    case tk_integer: case tk_nullptr: case tk_template_param: case tk_error: return false;
    case tk_float: return !(type_modes.gnu_cpp_mode || type_modes.microsoft_mode);
    default: return true;
  }
}

// The message numbers are dropped, so this is a plain yes or no and the caller decides how to
// report a refusal.
bool cast_conversion_allowed(il_type* source, il_type* target) {
  int message = 0, informative = 0;
  return cast_conversion_possible(source, nullptr, target, 0, &message, &informative) != 0;
}

uint64_t alignment_for_alignof(il_type* type, il_expr_node* expr, const source_position* position,
                               bool in_template, int* dependent, int* error) {
  // The class must be completed before the completeness test and the alignment lookup below, since
  // both depend on its layout.
  if (type_modes.cplusplus) complete_class_for_use(skip_typerefs(type));
  if (is_error_type(type)) {
    if (error) *error = 1;
    return 0;
  }
  bool gnu = type_modes.gnu_c_mode || type_modes.gnu_cpp_mode;
  // Only a caller that is still inside a template gets the dependent answer; the 0 returned with
  // it is not an alignment.
  if (in_template && type_modes.cplusplus && dependent_type(type)) {
    if (dependent) *dependent = 1;
    return 0;
  }
  // In GNU modes a member access is asked for the member itself, so an alignment attribute on the
  // field takes precedence over the alignment of its type.
  if (gnu && expr && expr->kind == enk_operation &&
      (expr->operation.op == eok_dot_field || expr->operation.op == eok_points_to_field)) {
    il_expr_node* member = second_operand(expr);
    if (member && member->kind == enk_field && member->field) {
      il_field* f = member->field;
      if (f->alignment_attribute) return f->alignment_attribute;
      return type_alignment(f->type);
    }
  }
  // Testing the element type lets an array of unknown bound pass: int[] is incomplete, but its
  // element int is not.
  il_type* element = type_without_array_levels(type);
  if (is_incomplete_type(element) && !(type_modes.microsoft_mode && is_array_type(type))) {
    bool non_void = !is_void_type(element);
    bool is_error = (gnu && non_void) || fe_settings.strict_mode;
    // In GNU modes an incomplete type other than void is an error, and in strict mode void is as
    // well. At the lower severity the function goes on and still answers an alignment.
    diag_at(is_error ? 6 : 4, 1287, position);
    if (is_error) {
      if (error) *error = 1;
      return 0;
    }
  }
  if (type_modes.microsoft_mode) {
    il_type* t = skip_typerefs(type);
    if (t && t->kind == tk_array && is_incomplete_type(t)) return type_alignment(t->array.element_type);
    if (is_class_type(type) || (!type_modes.cplusplus && is_void_type(type))) return 0;
  }
  return type_alignment(type);
}

// The result is a node, or null with the constant in the out parameter; null in both means
// failure. The out parameter is cleared before the dispatch, so callers can rely on that test.
il_expr_node* rebuild_expr_with_template_args(il_expr_node* e, template_subst_context* ctx,
                                              il_constant** out) {
  check_nesting_depth("expression");
  *out = nullptr;
  switch (e->kind) {
    case enk_operation:
      return rebuild_operation(e, ctx, out);
    case enk_constant:
      *out = substitute_in_constant(e->constant, ctx);
      return nullptr;
    case enk_variable:
    case enk_routine:
      // Variables and routines are copied without substitution. They come back as nodes, which
      // keeps an operation around them from being folded.
      return copy_expr(e, 0);
    case enk_temp_init: {
      il_dynamic_init* d = e->dynamic_init;
      if (d && d->init_kind == dik_value_init) {
        il_type* t = substitute_template_type(e->type, ctx->args);
        // The separate parameter test is needed because type_not_integral_constant_kind accepts
        // template parameter types. T() with T = int becomes the constant 0, while for a class
        // type or a type still dependent the node is kept with its new type.
        if (!type_not_integral_constant_kind(t) && !is_template_param_type(t)) {
          il_constant* zero = alloc_constant(ck_integer);
          set_zero_value_constant(t, zero);
          *out = zero;
          return nullptr;
        }
        il_expr_node* copy = copy_expr(e, 0);
        copy->type = t;
        return copy;
      }
      // A temporary initialized by a constant is reduced to that constant, so the enclosing
      // operation can fold it.
      if (d && d->init_kind == dik_constant) {
        *out = substitute_in_constant(static_cast<il_constant*>(d->value), ctx);
        return nullptr;
      }
      fail(ctx);
      return nullptr;
    }
    // Two types are substituted: the one the operand names and the node's own.
    case enk_type_operand: {
      il_expr_node* copy = copy_expr_node(e);
      copy->type_operand.type = substitute_template_type(e->type_operand.type, ctx->args);
      copy->type = substitute_template_type(e->type, ctx->args);
      return copy;
    }
    case enk_param_ref: {
      il_expr_node* copy = copy_expr_node(e);
      copy->type = substitute_template_type(e->type, ctx->args);
      return copy;
    }
    case enk_braced_init_list: {
      il_expr_node* copy = copy_expr_node(e);
      il_expr_node* first = nullptr;
      il_expr_node** link = &first;
      for (il_expr_node* element = e->braced_elements; element; element = element->next) {
        il_constant* c = nullptr;
        il_expr_node* n = rebuild_expr_with_template_args(element, ctx, &c);
        // List elements have to be nodes, so constants are wrapped. A failed element becomes an
        // error node, which keeps the list's length.
        if (!n) n = c ? make_constant_node(c) : make_error_node();
        n->next = nullptr;
        *link = n;
        link = &n->next;
      }
      copy->braced_elements = first;
      return copy;
    }
    default:
      // Builtin operations fold with the constant evaluator; other kinds
      // cannot be rebuilt.
      fail(ctx);
      return nullptr;
  }
}

il_constant* substitute_in_constant(il_constant* c, template_subst_context* ctx) {
  check_nesting_depth("constant");
  if (!c) return c;
  // An ordinary constant can depend on a parameter through its type alone. The same pointer comes
  // back when nothing changes, and callers compare pointers to detect that.
  if (c->kind != ck_template_param) {
    if (!dependent_type(c->type)) return c;
    il_type* t = substitute_template_type(c->type, ctx->args);
    if (t == c->type) return c;
    il_constant* copy = local_copy(c);
    copy->type = t;
    return copy;
  }
  // The template module puts its own records' arguments in.
  if (template_param_holds_record(c)) return c;
  void* operand = c->template_param.operand;
  void* second = c->template_param.second_operand;
  switch (c->template_param.form) {
    case 0: {
      // Form 0 is the parameter itself. The argument's own record is returned without a copy, so
      // anyone who converts it must copy it first.
      il_constant* arg = template_arg_for_param(c, ctx->args);
      if (!arg) {
        fail(ctx);
        return c;
      }
      return arg;
    }
    case 1: {
      // Form 1 wraps an expression that has to reduce to a constant. A result that is still a node
      // is a failure here, and the original constant is handed back.
      il_constant* result = nullptr;
      il_expr_node* node =
          operand ? rebuild_expr_with_template_args(static_cast<il_expr_node*>(operand), ctx, &result)
                  : nullptr;
      if (node || !result) {
        fail(ctx);
        return c;
      }
      return result;
    }
    case 4: {
      // Form 4 is a conversion of an inner constant to the constant's type; both parts are
      // substituted before deciding whether it can be carried out.
      il_type* target = substitute_template_type(c->type, ctx->args);
      il_constant* inner = substitute_in_constant(static_cast<il_constant*>(operand), ctx);
      if (target == c->type && inner == operand) return c;
      if (!inner) {
        fail(ctx);
        return c;
      }
      // While the target or the inner value still depends on a parameter the conversion is put
      // off: a copy records the progress made so far.
      if (dependent_type(target) || is_template_param_constant(inner)) {
        il_constant* copy = local_copy(c);
        copy->type = target;
        copy->template_param.operand = inner;
        return copy;
      }
      if (!(ctx->options & tso_check_only) && !same_types_for_operands(inner->type, target) &&
          !cast_conversion_allowed(inner->type, target)) {
        fail(ctx);
        return c;
      }
      il_constant* value = local_copy(inner);
      int not_constant = 0;
      constant_message message;
      convert_constant(value, target, 1, 0, 0, &not_constant, &message, &ctx->position);
      if (not_constant || value->kind == ck_error) fail(ctx);
      return value;
    }
    case 6: case 7: case 8: case 9: case 10: case 13: {
      int form = c->template_param.form;
      il_type* type = static_cast<il_type*>(operand);
      il_expr_node* expr = static_cast<il_expr_node*>(second);
      il_expr_node* new_expr = nullptr;
      il_type* new_type = type;
      if (expr) {
        // The operand is only examined for its type or properties, so conversion permissions are
        // not insisted on. The option is set on a copy of the context to leave the caller's
        // options alone, but the error pointer is shared and failures still get out.
        template_subst_context checked = *ctx;
        checked.options |= tso_check_only;
        il_constant* value = nullptr;
        new_expr = rebuild_expr_with_template_args(expr, &checked, &value);
        if (!new_expr && value) new_expr = make_constant_node(value);
        if (new_expr) new_type = new_expr->type;
      } else {
        new_type = substitute_template_type(type, ctx->args);
        // A query on a reference type is answered for the referenced type, so T = int& is treated
        // as int.
        if (is_reference_type(new_type)) new_type = pointed_to_type(new_type);
      }
      if (!expr && new_type == type) return c;
      // The type is still dependent, so the query stays open in a copy that holds the substituted
      // operands.
      if (dependent_type(new_type)) {
        il_constant* copy = local_copy(c);
        copy->template_param.operand = new_type;
        copy->template_param.second_operand = new_expr;
        return copy;
      }
      if (type_modes.cplusplus) complete_class_for_use(skip_typerefs(new_type));
      il_constant* value = value_of_type_query(form, new_type, new_expr, ctx);
      // A query without a value keeps the original constant; the error flag has been set by then.
      return value ? value : c;
    }
    default:
      return c;
  }
}

il_constant* substitute_template_arg_constant(il_constant* constant, il_template_arg* args,
                                              il_template* tmpl, il_type* target_type,
                                              const source_position* position, unsigned options,
                                              int* error) {
  int saved_region = 0;
  // Everything from here to the restore allocates in the file-scope region, so the results do not
  // depend on the region active at the call. A return added in between would leave the wrong
  // region selected.
  switch_to_file_scope_region(&saved_region);
  template_subst_context ctx{args, tmpl, position ? *position : null_source_position, options, error};
  il_constant* result;
  // Handled apart from substitute_in_constant because of the failure result: here an expression
  // that does not reduce gives an error constant, while the general path returns the dependent
  // constant unchanged.
  if (target_type && constant->kind == ck_template_param && constant->template_param.form == 1 &&
      constant->template_param.operand) {
    auto* expr = static_cast<il_expr_node*>(constant->template_param.operand);
    il_constant* value = nullptr;
    il_expr_node* node = rebuild_expr_with_template_args(expr, &ctx, &value);
    if (node) {
      // Only constant values can stand for arguments here.
      fail(&ctx);
      value = make_error_constant();
    }
    result = value ? value : make_error_constant();
    if (result->kind != ck_error && is_reference_type(target_type) && result->kind == ck_address)
      result->type = target_type;
  } else {
    result = substitute_in_constant(constant, &ctx);
  }
  // Only newly made constants are interned. An unchanged input and a constant with a name are
  // existing entries and must keep their identity.
  if (result && result != constant && !result->header.name) result = intern_constant(result);
  restore_region(saved_region);
  return result;
}
