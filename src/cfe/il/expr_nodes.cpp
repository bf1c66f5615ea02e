/*
 * Builds IL expression nodes and the statements that wrap them. The operation makers go through
 * make_generated, which allocates a node, has fill_operation_node set it up and then flags it as
 * compiler-generated; leaves come from make_leaf. Operands are chained through their next fields
 * and the makers rewrite those links, so a node may sit in only one operand list, and a caller
 * that still needs the old successor must save it first. Some makers return the given node, or an
 * operand taken out of it, instead of a new one, so callers must go on with the returned pointer.
 * Several forms depend on lowering_in_progress and type_modes.cli_mode.
 */
#include "cfe/il/expr_nodes.h"

#include <cstring>
#include <vector>

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/expr_queries.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/lowering.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/conversions.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

// Indexed by operator code. The table and the enumeration expand the same .def list, so the two
// stay in step when an operator is added there.
const char* const operator_kind_texts[expr_operator_kind_count] = {
#define X(name, text) text,
#include "cfe/il/operator_kinds.def"
#undef X
};

namespace {

// Looks through typerefs first. A null type gives tk_unknown, which lets the class computations
// below run on operations that have no operands.
type_kind kind_of(const il_type* t) {
  const il_type* s = skip_typerefs(t);
  return s ? s->kind : tk_unknown;
}

// Class results are reported as tk_struct.
type_kind class_folded(type_kind k) {
  return k == tk_class || k == tk_union ? tk_struct : k;
}

bool is_dependent_type(const il_type* t) {
  const il_type* s = skip_typerefs(t);
  return s && (s->type_flags & tf_dependent);
}

void set_compiler_generated(il_expr_node* n) {
  n->operation.operation_flags |= opf_compiler_generated;
}

// The flag is set after filling, since it is the mark that later lets make_address_of_node,
// make_indirection_node and make_field_access_node cancel or unwrap the operation.
il_expr_node* make_generated(operator_kind op, il_type* type, il_expr_node* operands,
                             bool lvalue) {
  il_expr_node* n = make_expr_node(enk_operation);
  fill_operation_node(op, lvalue, type, operands, n);
  set_compiler_generated(n);
  return n;
}

bool is_error_node(const il_expr_node* e) { return e && e->kind == enk_error; }

// Answers of lvalue_in_managed_object's hook: 1 true, 0 false, -1 none.
int managed_answer(il_expr_node* e) {
  // A glvalue is judged by its own type and form. When neither settles the matter, -1 lets the
  // traversal go on to the operands: for a field reached through a handle, the access itself gives
  // -1 and the handle below it then gives 1.
  if (expr_is_glvalue(e)) {
    if (is_ref_class_type(e->type)) return 1;
    // The pointer variable itself is being designated here, not what it points to, so the answer
    // is a definite no.
    if (is_interior_ptr_type(e->type) || is_pin_ptr_type(e->type)) return 0;
    if (e->kind == enk_operation) {
      if (e->operation.op == eok_ref_indirect && e->operation.operands &&
          is_tracking_reference_type(e->operation.operands->type))
        return 1;
      if (e->operation.op == eok_unbox || e->operation.op == eok_unbox_lvalue) return 1;
    }
    // A variable that is a member of a class with a nonzero cli_class_kind counts as managed with
    // no object expression around it.
    if (e->kind == enk_variable && e->variable &&
        entity_is_class_member(&e->variable->header) && e->variable->header.parent_scope) {
      il_scope* s = e->variable->header.parent_scope;
      if (s->kind == sck_class_struct_union &&
          cli_class_kind(static_cast<il_type*>(s->associated_entity)) != 0)
        return 1;
    }
    return -1;
  }
  // An rvalue always gets a definite answer, so the search never goes below one: a handle or
  // interior pointer leads into a managed object, and a value of another type, such as a native
  // pointer, does not.
  return is_handle_type(e->type) || is_interior_ptr_type(e->type) ? 1 : 0;
}

// The first positive answer ends the whole walk. A negative one only prunes the part below this
// node, so siblings are still visited.
void managed_hook(il_expr_node* e, traversal_control* b) {
  int answer = managed_answer(e);
  if (answer == 1) {
    b->result = 1;
    b->stop = 1;
  } else if (answer == 0) {
    b->skip = 1;
  }
}

// Handles are kept out of the first test so that they are accepted only in CLI mode. Native
// references count as pointers only during lowering. A template parameter type gives the unknown
// type, as its pointee cannot be known yet; whatever remains gives the error type.
il_type* pointee_for_indirection(il_expr_node* pointer) {
  il_type* t = pointer->type;
  if (is_pointer_type(t) && !is_handle_type(t)) return pointed_to_type(t);
  if (lowering_in_progress && is_native_reference_type(t)) return pointed_to_type(t);
  if (type_modes.cli_mode && is_handle_type(t)) return pointed_to_type(t);
  if (type_modes.cplusplus && is_template_param_type(t)) return get_unknown_type();
  return get_error_type();
}

il_expr_node* make_leaf(expr_node_kind kind, il_type* type, bool lvalue) {
  il_expr_node* n = make_expr_node(kind);
  n->type = type;
  if (lvalue) n->expr_flags |= ef_is_lvalue;
  return n;
}

// The class type that the object of a member access has.
il_type* object_class_type(il_expr_node* object, bool* through_pointer) {
  *through_pointer = is_pointer_type(object->type) || is_handle_type(object->type);
  return *through_pointer ? pointed_to_type(object->type) : object->type;
}

// Adds the const and volatile of the object's class to the member type, so an int member of a
// const object is accessed as const int. Only a typeref or an array type is asked for qualifiers;
// for other kinds the member type comes back unchanged.
il_type* qualified_member_type(il_type* member_type, il_type* class_type) {
  il_type* s = class_type;
  uint8_t q = 0;
  if (s && (s->kind == tk_typeref || s->kind == tk_array))
    q = get_type_qualifiers_for_language(s) & (tq_const | tq_volatile);
  return q ? make_qualified_type(member_type, q) : member_type;
}

}  // namespace

// The link is kept in an untyped word of the field and the cast checks nothing, so that word must
// hold either zero or the address of an il_field.
il_field* enclosing_unnamed_member(const il_field* f) {
  return reinterpret_cast<il_field*>(f->words[0]);
}

// --- Operator groups ----------------------------------------------------------------

bool is_cast_node(const il_expr_node* e) {
  if (!e || e->kind != enk_operation) return false;
  int op = e->operation.op;
  return (op >= eok_cast && op <= eok_lvadj) || op == eok_box || op == eok_unbox ||
         (op >= eok_base_class_cast && op <= eok_bool_cast);
}

bool operator_yields_bool(int op) {
  return op == eok_bool_cast || op == eok_not || (op >= eok_eq && op <= eok_le) ||
         op == eok_land || op == eok_lor;
}

bool is_compound_assignment_operator(int op) {
  return op >= eok_add_assign && op <= eok_pointer_subtract_assign;
}

bool operator_needs_lvalue_operand(int op) {
  return op == eok_address_of || (op >= eok_lvalue_cast && op <= eok_lvadj) ||
         op == eok_unbox_lvalue || op == eok_ref_dynamic_cast ||
         (op >= eok_post_increment && op <= eok_pre_decrement) ||
         (op >= eok_assign && op <= eok_block_assign) || (op >= eok_va_start && op <= eok_va_start_single_arg);
}

// --- Filling ---------------------------------------------------------------------------------

il_expr_node* make_operation_node(operator_kind op, il_type* type, il_expr_node* operands) {
  return make_generated(op, type, operands, false);
}

il_expr_node* make_lvalue_operation_node(operator_kind op, il_type* type,
                                         il_expr_node* operands) {
  return make_generated(op, type, operands, true);
}

// Also fit for refilling a node that is already in use: the value category and second_type are
// reset, while ef_value_unused and the other operation flags survive.
void fill_operation_node(operator_kind op, bool lvalue, il_type* type, il_expr_node* operands,
                         il_expr_node* node) {
  node->type = type;
  node->second_type = nullptr;
  node->operation.op = op;
  node->operation.operands = operands;
  node->expr_flags = static_cast<uint8_t>((node->expr_flags & ~(ef_is_lvalue | ef_is_xvalue)) |
                                          (lvalue ? ef_is_lvalue : 0));
  // The flag is cleared in the other case because a refilled node may still carry it from its
  // former operator.
  if (lowering_in_progress && lvalue &&
      (op == eok_assign || op == eok_comma || op == eok_question))
    node->operation.operation_flags |= opf_cpp_lvalue_result;
  else
    node->operation.operation_flags &= ~opf_cpp_lvalue_result;
  // The left side of a comma is evaluated only for its effects. Only the head of the operand list
  // is marked; the right operand supplies the result.
  if (op == eok_comma && operands) mark_expr_value_unused(operands);
  // A node that was already marked unused has just received new operands, and these have not seen
  // the mark yet.
  if (node->expr_flags & ef_value_unused) mark_expr_value_unused(node);
  // Must follow the assignments above, because the class is computed from the node's operator,
  // type and operands.
  node->operation.operand_class = operation_class_of(node);
}

il_type* compound_assignment_class_type(int op, const il_expr_node* left,
                                        const il_expr_node* right) {
  il_type* left_rvalue = left ? rvalue_type(left->type) : nullptr;
  il_type* right_type = right ? right->type : nullptr;
  // Shifts do not bring their operands to a common type: the promoted left operand decides, so an
  // unsigned char shifted by a long computes in int. In the K&R dialect the right operand's type
  // decides instead.
  if (op == eok_shift_left_assign || op == eok_shift_right_assign) {
    if (fe_settings.language_dialect == dialect_knr_c) return right_type;
    return left_rvalue ? integral_promotion_type(left_rvalue) : nullptr;
  }
  // Pointer arithmetic computes in the left operand's type. If that is missing or bool, the right
  // operand's type is used.
  if (op == eok_pointer_add_assign || op == eok_pointer_subtract_assign)
    return left_rvalue && !is_bool_type(left_rvalue) ? left_rvalue : right_type;
  return right_type;
}

// The tests run in order of precedence and the first match wins, so their order is part of the
// result: integer with float gives tk_float, but integer with pointer gives tk_pointer, and an
// error operand overrides a dependent one.
type_kind binary_operation_class(const il_type* left, const il_type* right, int op) {
  if (op == eok_land || op == eok_lor) return tk_integer;
  if (op == eok_comma) return tk_unknown;
  type_kind l = kind_of(left), r = kind_of(right);
  // Equal kinds are settled before the error and template tests, so two dependent operands of the
  // same kind keep that kind.
  if (l == r) {
    if (l == tk_imaginary) return op == eok_multiply ? tk_imaginary : tk_float;
    return l;
  }
  if (l == tk_error || r == tk_error) return tk_error;
  if (l == tk_template_param || r == tk_template_param || is_dependent_type(left) ||
      is_dependent_type(right))
    return tk_template_param;
  if (l == tk_pointer || r == tk_pointer) return tk_pointer;
  if (l == tk_ptr_to_member || r == tk_ptr_to_member) return tk_ptr_to_member;
  if (l == tk_imaginary || r == tk_imaginary) {
    if (l == tk_complex || r == tk_complex || (op >= eok_fj_add && op <= eok_jf_subtract))
      return tk_complex;
    // Division is the one case here that depends on the side: float by imaginary gives
    // tk_imaginary, while imaginary by float falls through to tk_float.
    if (r == tk_imaginary && (op == eok_divide || op == eok_divide_assign)) return tk_imaginary;
    return tk_float;
  }
  if (l == tk_nullptr || r == tk_nullptr) return tk_nullptr;
  // Pairs that well-formed operations reach only before conversion: the
  // class the usual arithmetic conversions would give, else the kind of
  // the operand that is not integral.
  if (l == tk_complex || r == tk_complex) return tk_complex;
  if (l == tk_float || r == tk_float) return tk_float;
  if (l == tk_vector || r == tk_vector) return tk_vector;
  if (l == tk_vecreg || r == tk_vecreg) return tk_vecreg;
  if (l == tk_integer || r == tk_integer) return tk_integer;
  return tk_unknown;
}

// L is the kind of the first operand and R that of the result, both with class and union folded
// into tk_struct. Depending on the operator, the answer is a fixed kind, L, R or a combination of
// the operand types. A missing operand counts as tk_unknown.
type_kind operation_class_of(const il_expr_node* node) {
  const il_expr_node* first = node->operation.operands;
  const il_expr_node* second = first ? first->next : nullptr;
  type_kind L = first ? class_folded(kind_of(first->type)) : tk_unknown;
  type_kind R = class_folded(kind_of(node->type));
  int op = node->operation.op;
  switch (op) {
    case eok_address_of: case eok_reference: case eok_handle: case eok_indirect:
    case eok_ref_indirect: case eok_box: case eok_hbox: case eok_unbox: case eok_unbox_lvalue:
    case eok_dynamic_cast: case eok_pointer_add: case eok_pointer_subtract:
    case eok_pointer_difference: case eok_pointer_add_assign: case eok_pointer_subtract_assign:
    case eok_subscript:
      return tk_pointer;
    case eok_cast: case eok_lvalue_cast: case eok_refcast: case eok_lvadj:
      // A cast has a class only if both sides share a kind: int to long gives tk_integer, int to
      // float gives tk_unknown.
      return first && L == R ? R : tk_unknown;
    case eok_crvadj: return tk_struct;
    case eok_array_to_pointer: return tk_array;
    case eok_assume: case eok_noexcept: case eok_land: case eok_lor: return tk_integer;
    case eok_imaginary_multiply: case eok_imaginary_divide: return tk_imaginary;
    case eok_fj_add: case eok_jf_add: case eok_fj_subtract: case eok_jf_subtract:
      return tk_complex;
    case eok_error: return tk_error;
    case eok_dot_vacuous_destructor_call: case eok_points_to_vacuous_destructor_call:
    case eok_block_assign: case eok_comma:
      return tk_unknown;
    case eok_base_class_cast: case eok_derived_class_cast: case eok_ref_dynamic_cast:
    case eok_lvalue:
      return R;
    case eok_pm_base_class_cast: case eok_pm_derived_class_cast: case eok_bool_cast:
    case eok_not: case eok_shift_left: case eok_shift_right: case eok_assign:
      return L;
    case eok_eq: case eok_ne: case eok_gt: case eok_lt: case eok_ge: case eok_le:
      // Comparisons need both operand types, because the result type says nothing about what is
      // being compared.
      return binary_operation_class(first ? first->type : nullptr,
                                    second ? second->type : nullptr, op);
    case eok_vector_subscript: {
      il_type* element = first ? vector_element_type(first->type) : nullptr;
      return element ? class_folded(kind_of(element)) : tk_unknown;
    }
    case eok_vector_cond_subscript:
      // No rule of its own: the class of its result.
      return R;
    default:
      break;
  }
  // The range tests below see only operators that the switch did not return for, so a special case
  // in the switch takes precedence over its range.
  if ((op >= eok_parens && op <= eok_remainder) && op != eok_not) return R;
  if (op >= eok_and && op <= eok_xor) return R;
  if (op == eok_min || op == eok_max) return R;
  // The result has the left operand's type, which may differ from the type computed in, so the
  // class comes from compound_assignment_class_type.
  if (op >= eok_add_assign && op <= eok_xor_assign) {
    il_type* t = compound_assignment_class_type(op, first, second);
    return t ? class_folded(kind_of(t)) : tk_unknown;
  }
  if (op >= eok_dot_field && op <= eok_va_start_single_arg) return tk_unknown;
  return tk_unknown;
}

void copy_value_category(il_expr_node* to, const il_expr_node* from) {
  to->expr_flags = static_cast<uint8_t>((to->expr_flags & ~(ef_is_lvalue | ef_is_xvalue)) |
                                        (from->expr_flags & (ef_is_lvalue | ef_is_xvalue)));
}

// Records that nobody uses the value of e and passes this on to the subexpressions that would have
// supplied it. Null is accepted and does nothing.
void mark_expr_value_unused(il_expr_node* e) {
  // Iterates down the chain of void casts, commas and parentheses; only a
  // conditional branches.
  while (e) {
    e->expr_flags |= ef_value_unused;
    if (e->kind == enk_object_lifetime) {
      e = e->object_lifetime.expression;
      continue;
    }
    // An operation with a type other than void is marked itself, but the marking stops there and
    // its operands are left alone.
    if (e->kind != enk_operation || !is_void_type(e->type)) return;
    switch (e->operation.op) {
      case eok_comma:
        e = second_operand(e);
        break;
      case eok_question: {
        // The condition is still needed to choose a branch, so only the second and third operands
        // are marked: one by recursion, the other by the next turn of the loop.
        il_expr_node* second = second_operand(e);
        if (second) mark_expr_value_unused(second);
        e = second ? second->next : nullptr;
        break;
      }
      case eok_cast:
      case eok_parens:
        e = first_operand(e);
        break;
      default:
        return;
    }
  }
}

void mark_expr_xvalue(il_expr_node* e) {
  e->expr_flags = static_cast<uint8_t>((e->expr_flags & ~ef_is_lvalue) | ef_is_xvalue);
}

// Overwrites to in place, so pointers to it held by a parent stay valid. What belongs to its
// position is kept: the successor, the unused mark and one bit of bytes6. The copy is shallow, so
// afterwards both nodes point to the same operands.
void replace_expr_node(il_expr_node* to, const il_expr_node* from) {
  if (to == from) return;
  il_expr_node* next = to->next;
  uint8_t unused = to->expr_flags & ef_value_unused;
  uint8_t position_bit = to->bytes6[0] & 0x10;
  std::memcpy(to, from, sizeof *to);
  to->next = next;
  to->expr_flags = static_cast<uint8_t>((to->expr_flags & ~ef_value_unused) | unused);
  to->bytes6[0] = static_cast<uint8_t>((to->bytes6[0] & ~0x10) | position_bit);
  // The operands came with from and may not carry the mark, so it is passed down again.
  if (unused) mark_expr_value_unused(to);
}

// --- Casts -----------------------------------------------------------------------------------

il_expr_node* make_cast_node(il_expr_node* expr, il_type* type) {
  // The old successor must be cut off, or it would be taken for a second operand of the cast.
  expr->next = nullptr;
  return make_generated(eok_cast, type, expr, false);
}

il_expr_node* cast_expr_if_needed(il_expr_node* expr, il_type* type) {
  if (same_types_for_operands(expr->type, type)) return expr;
  return make_cast_node(expr, type);
}

il_expr_node* make_lvadj_node(il_expr_node* expr, il_type* type) {
  expr->next = nullptr;
  il_expr_node* n = make_generated(eok_lvadj, type, expr, true);
  // Filling sets a plain lvalue; the copy then gives the adjustment the operand's own category, so
  // an xvalue stays an xvalue.
  copy_value_category(n, expr);
  return n;
}

il_expr_node* make_lvadj_node_if_needed(il_expr_node* expr, il_type* type) {
  if (same_types_for_operands(expr->type, type)) return expr;
  return make_lvadj_node(expr, type);
}

il_expr_node* make_crvadj_node(il_expr_node* expr, il_type* type) {
  // A generated base class cast is retyped in place instead of getting a second conversion on top
  // of it.
  if (is_operation(expr, eok_base_class_cast) && operation_is_compiler_generated(expr)) {
    expr->type = type;
    return expr;
  }
  expr->next = nullptr;
  return make_generated(eok_crvadj, type, expr, false);
}

// Expects a pointer and returns it wrapped in one cast per usable entry; with no such entry it
// comes back as it was. The pointee's qualifiers are repeated at each step: for entries A, B and a
// const D*, the casts go to const B* and then to const A*.
il_expr_node* make_base_class_cast_chain(const std::vector<il_base_class*>& entries, il_expr_node* expr) {
  if (is_error_type(expr->type)) return expr;
  uint8_t q = 0;
  il_type* pointee = pointed_to_type(expr->type);
  if (pointee && (pointee->kind == tk_typeref || pointee->kind == tk_array))
    q = get_type_qualifiers(pointee, 0);
  // The steps run from the base up: the casts go the other way.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (!*it || !(*it)->base) continue;
    il_type* base = (*it)->base;
    if (q) base = make_qualified_type(base, q);
    expr->next = nullptr;
    expr = make_generated(eok_base_class_cast, make_pointer_type(base), expr, false);
  }
  return expr;
}

// --- Addresses and indirections ---------------------------------------------------------

bool lvalue_in_managed_object(il_expr_node* expr) {
  if (!type_modes.cli_mode || !expr_is_glvalue(expr)) return false;
  traversal_control b;
  clear_traversal_control(&b);
  b.expr_pre_hook = managed_hook;
  traverse_expr(expr, &b);
  return b.result != 0;
}

il_type* address_type_for_lvalue(const il_expr_node* lvalue) {
  il_expr_node* e = const_cast<il_expr_node*>(lvalue);
  if (lvalue_in_managed_object(e)) return make_interior_ptr_type(e->type);
  return make_pointer_type(e->type);
}

il_expr_node* make_address_of_node(il_expr_node* expr) {
  if (is_error_node(expr)) return expr;
  // Taking the address of *p gives back p. An indirection written in the source is kept until
  // lowering, so the tree still shows what was written. The operands are marked as address-taken
  // only when a real address operation is built.
  if (is_operation(expr, eok_indirect) &&
      (operation_is_compiler_generated(expr) || lowering_in_progress)) {
    il_expr_node* pointer = first_operand(expr);
    pointer->next = nullptr;
    return pointer;
  }
  mark_lvalue_operands_address_taken(expr);
  expr->next = nullptr;
  return make_generated(eok_address_of, address_type_for_lvalue(expr), expr, false);
}

il_expr_node* make_indirection_node(il_expr_node* pointer) {
  if (is_error_node(pointer)) return pointer;
  // The reverse of the shortcut in make_address_of_node: *&x gives back x, under the same
  // condition.
  if (is_operation(pointer, eok_address_of) &&
      (operation_is_compiler_generated(pointer) || lowering_in_progress)) {
    il_expr_node* object = first_operand(pointer);
    object->next = nullptr;
    return object;
  }
  il_type* pointee = pointee_for_indirection(pointer);
  pointer->next = nullptr;
  return make_generated(eok_indirect, pointee, pointer, true);
}

il_expr_node* make_ref_indirection_node(il_expr_node* reference) {
  if (is_error_node(reference)) return reference;
  // An operand that is not a reference still gets an indirection node, but one with the error
  // type.
  il_type* referred =
      is_reference_type(reference->type) ? pointed_to_type(reference->type) : get_error_type();
  reference->next = nullptr;
  return make_generated(eok_ref_indirect, referred, reference, true);
}

il_expr_node* make_reference_node(il_expr_node* expr) {
  il_type* type;
  // For a glvalue, the place it lives in decides between a tracking and an ordinary reference. An
  // rvalue has no such place, so its type decides.
  if (expr_is_glvalue(expr)) {
    mark_lvalue_operands_address_taken(expr);
    type = lvalue_in_managed_object(expr) ? make_tracking_reference_type(expr->type)
                                          : make_reference_type(expr->type);
  } else {
    type = is_ref_class_type(expr->type) ? make_tracking_reference_type(expr->type)
                                         : make_reference_type(expr->type);
  }
  expr->next = nullptr;
  return make_generated(eok_reference, type, expr, false);
}

// Forms *(T*)0, an lvalue of the given type for when an operand is needed but no object exists.
il_expr_node* make_null_object_lvalue(il_type* type) {
  il_constant* c = alloc_constant(ck_integer);
  set_null_pointer_constant(c, make_pointer_type(type));
  return make_indirection_node(make_constant_node(intern_constant(c)));
}

il_expr_node* make_null_object_expr(il_type* type, bool keep_lvalue) {
  il_expr_node* e = make_null_object_lvalue(type);
  return keep_lvalue ? e : convert_to_rvalue(e);
}

// --- Member access ----------------------------------------------------------------------------

il_expr_node* make_field_access_node(il_expr_node* object, il_field* field) {
  if (lowering_in_progress) {
    // During lowering, generated wrappers around the object are dropped: (&s)->f becomes s.f and
    // (*p).f becomes p->f. This has to come before object_class_type, which picks the operator
    // from the type of the object that is left.
    if (is_operation(object, eok_address_of) && operation_is_compiler_generated(object) &&
        first_operand(object) && is_class_type(first_operand(object)->type)) {
      object = first_operand(object);
    } else if (is_operation(object, eok_indirect) && operation_is_compiler_generated(object) &&
               first_operand(object) && is_class_type(pointed_to_type(first_operand(object)->type))) {
      object = first_operand(object);
    }
  }
  bool through_pointer;
  il_type* class_type = object_class_type(object, &through_pointer);
  il_expr_node* member = make_leaf(enk_field, field->type, true);
  member->field = field;
  // Makes the field leaf the second operand and overwrites any successor the object had.
  object->next = member;
  il_type* type = qualified_member_type(field->type, class_type);
  return make_generated(through_pointer ? eok_points_to_field : eok_dot_field, type, object,
                        true);
}

// Drops the lvalue flag on the access itself. Unlike convert_to_rvalue, it records no previous
// type and does not turn an array into a pointer.
il_expr_node* make_field_access_rvalue_node(il_expr_node* object, il_field* field) {
  il_expr_node* n = make_field_access_node(object, field);
  n->expr_flags &= ~ef_is_lvalue;
  n->type = rvalue_type(n->type);
  return n;
}

// With member u, "p->a" becomes "(p->u).a". The outer node is reused, so whoever points to it sees
// the longer path. The new inner access takes over the original operator, and the outer one
// becomes a dot because its object is now the member itself.
void insert_member_access_level(il_expr_node* node, il_field* member) {
  // node is an access "object op field"; it becomes
  // "(object op member) . field".
  il_expr_node* object = first_operand(node);
  il_expr_node* field_node = second_operand(node);
  il_expr_node* member_node = make_leaf(enk_field, member->type, true);
  member_node->field = member;
  object->next = member_node;
  bool through_pointer = node->operation.op == eok_points_to_field;
  il_type* class_type = through_pointer ? pointed_to_type(object->type) : object->type;
  il_expr_node* inner =
      make_generated(static_cast<operator_kind>(node->operation.op),
                     qualified_member_type(member->type, class_type), object, true);
  // Access through a pointer always gives an lvalue, whereas a member selected with a dot is an
  // lvalue or xvalue only if its object is.
  if (!through_pointer) copy_value_category(inner, object);
  inner->next = field_node;
  node->operation.operands = inner;
  node->operation.op = eok_dot_field;
}

void insert_anonymous_member_path(il_expr_node* node, il_field* member, bool /*keep_all*/) {
  // The levels come innermost first; each goes below the one before, so
  // that "s.a" becomes "((s . union) . struct) . a", every access naming a
  // member of its object's class (the constant folder follows the classes).
  int guard = 0;
  // The limit of 1000 levels ends the walk even if the links form a cycle.
  for (il_field* level = enclosing_unnamed_member(member); level && guard < 1000;
       level = enclosing_unnamed_member(level), ++guard) {
    insert_member_access_level(node, level);
    // Moves on to the access just inserted, so that the next, more outer member lands between it
    // and the object.
    node = first_operand(node);
  }
}

il_expr_node* make_member_access_with_path(il_expr_node* object, il_field* member,
                                           bool keep_all) {
  il_expr_node* n = make_field_access_node(object, member);
  insert_anonymous_member_path(n, member, keep_all);
  return n;
}

// --- Others ------------------------------------------------------------------------------------

il_expr_node* make_comma_node(il_expr_node* first, il_expr_node* second) {
  first->next = second;
  second->next = nullptr;
  il_expr_node* n = make_generated(eok_comma, second->type, first, false);
  copy_value_category(n, second);
  // Set by hand because the node was filled as an rvalue, and because fill_operation_node would
  // set this flag only during lowering.
  if (expr_is_glvalue(second)) n->operation.operation_flags |= opf_cpp_lvalue_result;
  return n;
}

// A missing side gives back the other one unwrapped; if both are missing, the result is null.
il_expr_node* make_comma_or_single(il_expr_node* first, il_expr_node* second) {
  if (!first) return second;
  if (!second) return first;
  return make_comma_node(first, second);
}

il_expr_node* make_error_node() { return make_leaf(enk_error, get_error_type(), false); }

// Allocates the node in the file scope region and then returns to the region that was current
// before.
il_expr_node* make_error_node_in_file_scope() {
  int saved = 0;
  switch_to_file_scope_region(&saved);
  il_expr_node* n = make_error_node();
  restore_region(saved);
  return n;
}

il_expr_node* make_constant_node(il_constant* constant) {
  il_expr_node* n = make_leaf(enk_constant, constant->type, false);
  n->constant = constant;
  return n;
}

il_expr_node* make_interned_constant_node(il_constant* constant) {
  return make_constant_node(intern_constant(constant));
}

il_expr_node* make_integer_constant_node(uint32_t low, uint32_t high, integer_kind ik) {
  il_constant* c = alloc_constant(ck_integer);
  set_integer_constant(c, low, high, ik);
  return make_interned_constant_node(c);
}

// Sign-extends the value into two 32-bit halves: 5 gives low 5 and high 0, while -1 gives
// 0xFFFFFFFF in both.
il_expr_node* make_int_constant_node(int32_t value, integer_kind ik) {
  return make_integer_constant_node(static_cast<uint32_t>(value), value < 0 ? 0xFFFFFFFFu : 0,
                                    ik);
}

il_expr_node* make_variable_lvalue_node(il_variable* v) {
  il_expr_node* n = make_leaf(enk_variable, v->type, true);
  n->variable = v;
  return n;
}

il_expr_node* make_variable_rvalue_node(il_variable* v) {
  il_expr_node* n = make_leaf(enk_variable, rvalue_type(v->type), false);
  n->variable = v;
  return n;
}

il_expr_node* make_variable_address_node(il_variable* v) {
  il_expr_node* lvalue = make_variable_lvalue_node(v);
  // During lowering, with opt_vla set, the node for a variable-length array is retyped as a
  // pointer to the array. This must happen before the address is taken, because the address type
  // is derived from the node's type.
  if (lowering_in_progress && fe_settings.sw[opt_vla] &&
      array_type_is_variable_length(v->type, nullptr))
    lvalue->type = make_pointer_type(v->type);
  return make_address_of_node(lvalue);
}

il_expr_node* make_routine_lvalue_node(il_routine* r) {
  il_expr_node* n = make_leaf(enk_routine, r->type, true);
  n->routine = r;
  return n;
}

// The result is an rvalue leaf of pointer type, with no address operation around it. The routine
// is not marked as referenced here; the marked variant below does that.
il_expr_node* make_routine_address_node(il_routine* r) {
  il_expr_node* n = make_leaf(enk_routine, make_pointer_type(r->type), false);
  n->routine = r;
  return n;
}

il_expr_node* make_routine_address_node_marked(il_routine* r) {
  il_expr_node* n = make_routine_address_node(r);
  r->header.flags1 |= ehf1_referenced;
  return n;
}

// Outside a function, or in one without a this parameter, the result is an error node, not null.
il_expr_node* make_this_rvalue_node() {
  il_scope* fs = current_function_scope;
  il_variable* self = fs ? fs->this_parameter : nullptr;
  if (!self) return make_error_node();
  return make_variable_rvalue_node(self);
}

il_expr_node* convert_to_rvalue(il_expr_node* expr) {
  // Array-to-pointer, function-to-pointer and lvalue-to-rvalue, with the
  // default options and without folding: an lvalue becomes an rvalue of
  // its rvalue type in place, its previous type recorded beside it.
  if (!expr_is_glvalue(expr)) return expr;
  il_type* t = expr->type;
  // An array cannot be converted in place: a new node is wrapped around it, which also cuts off
  // its successor. In the other cases the same node comes back with its successor intact.
  if (is_array_type(t)) {
    expr->next = nullptr;
    return make_generated(eok_array_to_pointer, make_pointer_type(array_element_type(t)), expr,
                          false);
  }
  expr->second_type = t;
  expr->type = is_routine_type(t) ? make_pointer_type(t) : rvalue_type(t);
  expr->expr_flags &= ~(ef_is_lvalue | ef_is_xvalue);
  return expr;
}

// Records how an implicit enumerator gets its value: after a predecessor of value 4, the origin
// expression is 4 + 1. Only the type, flags and expression are set here, not the value.
void make_enumerator_successor_expr(il_constant* enumerator, il_constant* predecessor) {
  enumerator->type = predecessor->type;
  enumerator->flags3 |= cf3_is_enumerator;
  enumerator->flags4 |= 0x01;  // the implicit-value flag
  il_constant* previous = alloc_constant(ck_integer);
  copy_constant(previous, predecessor);
  // The operand is a copy stripped of its header and enumerator flag, so it stands for the plain
  // value and the predecessor itself is not touched.
  previous->header = il_entity_header{};
  previous->flags3 &= ~cf3_is_enumerator;
  il_expr_node* left = make_interned_constant_node(previous);
  left->next = make_int_constant_node(1, ik_int);
  enumerator->origin_expression = make_operation_node(eok_add, enumerator->type, left);
}

// --- Statements -------------------------------------------------------------------------------

il_statement* make_expr_statement(il_expr_node* expr) {
  il_statement* s = make_statement(stmk_expr);
  s->expression = expr;
  mark_expr_value_unused(expr);
  return s;
}

il_statement* make_assignment_statement(il_expr_node* left, il_expr_node* right) {
  left->next = right;
  right->next = nullptr;
  // An assignment has the type of its left operand.
  il_expr_node* n = make_generated(eok_assign, left->type, left, false);
  return make_expr_statement(n);
}

// The operation is typed void because, unlike the assignment above, a block copy yields no value.
il_statement* make_block_copy_statement(il_expr_node* target, il_expr_node* source) {
  target->next = source;
  source->next = nullptr;
  return make_expr_statement(make_generated(eok_block_assign, get_void_type(), target, false));
}
