#include "cfe/operand/pointer_conversions.h"
#include "cfe/operand/routine_operands.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/operand/arith_conversions.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_services.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

bool node_is_bit_field_selection(const il_expr_node* node) { return node_bit_field(node) != nullptr; }

// Two pointers (or pointers to members) whose classes are related: the
// derived-to-base and base-to-derived casts of C++.
static bool related_class_pointers(const il_type* a, const il_type* b) {
  if (!op_cplusplus()) return false;
  if (is_pointer_type(a) && is_pointer_type(b)) {
    il_type* pa = pointed_to_type(a);
    il_type* pb = pointed_to_type(b);
    return is_class_type(pa) && is_class_type(pb) && !classes_are_same(pa, pb) &&
           classes_are_related(pa, pb);
  }
  if (is_ptr_to_member_type(a) && is_ptr_to_member_type(b)) {
    il_type* ca = ptr_to_member_class_type(a);
    il_type* cb = ptr_to_member_class_type(b);
    return !classes_are_same(ca, cb) && classes_are_related(ca, cb);
  }
  return false;
}

il_expr_node* convert_pointer_node(il_type* target, il_expr_node* node, bool is_explicit,
                                   bool second_flag, bool check_access) {
  node->next = nullptr;
  if (related_class_pointers(target, node->type)) {
    if (is_ptr_to_member_type(target)) {
      // A member of a base is a member of the derived class: the
      // pointer-to-member-of-base cast; the reverse (static_cast only)
      // the pointer-to-member-of-derived cast.
      il_type* from = skip_typerefs(ptr_to_member_class_type(node->type));
      il_type* to = skip_typerefs(ptr_to_member_class_type(target));
      il_base_class* up = find_base_class(to, from);
      il_base_class* down = up ? nullptr : find_base_class(from, to);
      // A member's offset within a virtual base differs per object: no
      // conversion through one exists (the same errors the constants get).
      if (il_base_class* b = up ? up : down) {
        if (b->base_flags & bcf_ambiguous) {
          if (up) expr_diag_at_type_type(288, ds_error, &error_position, to, from);
          else expr_diag_at_type(287, ds_error, &error_position, to);
          return make_error_node();
        }
        if (base_reached_through_virtual(b)) {
          if (up) expr_diag_at_type_type(806, ds_error, &error_position, to, from);
          else expr_diag_at_type_type(918, ds_error, &error_position, from, to);
          return make_error_node();
        }
      }
      expr_operator_kind op = up ? eok_pm_base_class_cast : eok_pm_derived_class_cast;
      il_expr_node* r = make_operation_node(op, target, node);
      if (!is_explicit) r->operation.operation_flags |= cnf_compiler_generated;
      return r;
    }
    if (il_expr_node* r = convert_related_class_node(target, node, check_access && access_checks_enabled(), true,
                                                     is_explicit,
                                                     &error_position, nullptr))
      return r;
  }
  bool bool_cast = is_bool_type(target) && (op_cplusplus() || op_c99() || op_gnu_c());
  il_expr_node* result = make_operation_node(bool_cast ? eok_bool_cast : eok_cast, target, node);
  uint8_t& flags = result->operation.operation_flags;
  flags = static_cast<uint8_t>(flags & ~cnf_compiler_generated);
  if (!is_explicit) flags |= cnf_compiler_generated;
  if (second_flag && !bool_cast) flags |= cnf_plain_cast;
  return result;
}

// Whether the implicit conversion of node to target (an rvalue type) is
// the node itself: the same type, no class relation to cross, nothing to
// check or to make.
static bool node_keeps_type(const il_expr_node* node, il_type* target) {
  return target && node->type == target && rvalue_type(target) == target && node->kind != enk_error &&
         !is_error_type(target) && !node_is_bit_field_selection(node);
}

il_expr_node* convert_node_to_type(il_type* target, const source_position* pos,
                                   il_expr_node* node, bool check_access, bool check_ambiguity, bool is_explicit,
                                   bool second_flag, unsigned, bool context_aware) {
  target = rvalue_type(target);
  if (context_aware && !access_checks_enabled()) check_access = false;
  if (node->kind != enk_constant && node->kind != enk_error && related_class_pointers(target, node->type) &&
      !is_ptr_to_member_type(target)) {
    node->next = nullptr;
    if (il_expr_node* r = convert_related_class_node(target, node, check_access, check_ambiguity, is_explicit,
                                                     pos ? pos : &error_position, nullptr))
      return r;
  }
  // A pointer to member converts without a chain of casts: its
  // derivation's access is checked here.
  if (check_access && node->kind != enk_constant && node->kind != enk_error && is_ptr_to_member_type(target) &&
      related_class_pointers(target, node->type))
    check_related_class_access(target, node->type, true, 1294, pos ? pos : &error_position);
  if (is_explicit && node->type == target && !node_is_bit_field_selection(node)) return node;
  // An implicit conversion between types that are the same for operands
  // (typedef layers apart) builds nothing either.
  if (!is_explicit && !node_is_bit_field_selection(node) && node->kind != enk_error &&
      !is_error_type(node->type) && same_types_for_operands(node->type, target))
    return node;
  if (is_error_type(target) || (node->kind == enk_error && !is_class_type(target)))
    return make_error_node();
  if (node->kind == enk_constant) {
    il_constant c;
    int ok;
    if (context_aware) {
      ok = convert_constant_in_context(node->constant, target, !is_explicit, pos, &c);
    } else {
      copy_constant(&c, node->constant);
      int not_constant = 0;
      convert_constant(&c, target, is_explicit ? 0 : 1, ccf_report_errors | ccf_reporting_allowed, 1,
                       &not_constant, nullptr, pos);
      ok = c.kind != ck_error && !not_constant;
    }
    if (ok) {
      // A folded conversion built no cast chain to check on the way.
      if (check_access && related_class_pointers(target, node->type))
        check_related_class_access(target, node->type, true, is_ptr_to_member_type(target) ? 1294 : 270,
                                   pos ? pos : &error_position);
      if (second_flag) c.flags1 |= cf1_reinterpreted;
      il_expr_node* result = make_interned_constant_node(&c);
      result->type = target;
      return result;
    }
  }
  return convert_pointer_node(target, node, is_explicit, second_flag, check_access);
}

void cast_operand_to_type(il_type* target, operand* o, const source_position* pos,
                          bool check_access, bool check_ambiguity, bool is_explicit,
                          bool second_flag, unsigned pass_through) {
  if (!access_checks_enabled()) check_access = false;
  target = rvalue_type(target);
  // The usual conversions give most operands the type they have: the node
  // stays (convert_node_to_type would return it) and the operand is made
  // again from it in place.
  if (o->kind == ok_expression && !is_explicit && node_keeps_type(o->node, target) &&
      !(o->type && is_error_type(o->type))) {
    remake_expression_operand(o);
    return;
  }
  operand saved = *o;
  if (!pos) pos = &saved.position;
  if (is_error_type(target)) {
    set_error_operand(o);
    return;
  }
  if (operand_is_error(o)) return;
  if (o->kind == ok_overload_set && resolve_overload_set_to_type(o, target)) {
    saved = *o;
    if (operand_is_error(o)) return;
  }
  if (o->kind == ok_expression) {
    il_expr_node* node = convert_node_to_type(target, pos, o->node, check_access,
                                              check_ambiguity, is_explicit, second_flag,
                                              pass_through, true);
    make_expression_operand(o, node);
  } else if (o->kind == ok_constant && !is_explicit && same_types_for_operands(o->type, target)) {
    // Nothing to convert.
  } else if (o->kind == ok_constant) {
    il_constant c;
    const int errors_before = error_count;
    if (!convert_constant_in_context(&o->constant, target, !is_explicit, pos, &c)) {
      // An error the constant's conversion reported (a member pointer
      // through a virtual base, an address through an ambiguous base) is
      // the conversion's: the expression form would only report it again.
      if (c.kind == ck_error && error_count > errors_before &&
          (is_ptr_to_member_type(target) || is_pointer_type(target))) {
        set_error_operand(o);
        return;
      }
      if (must_be_constant()) {
        operand_error(28, o);
        return;
      }
      il_expr_node* node = convert_pointer_node(target, operand_to_expr_node(o), is_explicit,
                                                second_flag, check_access);
      make_expression_operand(o, node);
    } else {
      // A folded conversion built no cast chain to check on the way.
      if (check_access && related_class_pointers(target, saved.type))
        check_related_class_access(target, saved.type, true, is_ptr_to_member_type(target) ? 1294 : 270,
                                   pos);
      if (second_flag) c.flags1 |= cf1_reinterpreted;
      if (expression_form_needed()) {
        bool keep = !(is_explicit && saved.constant.type == target);
        if (keep) {
          uint8_t saved_suppress = curr_expr_context ? curr_expr_context->suppress_diagnostics : 0;
          uint8_t saved_failed = curr_expr_context ? curr_expr_context->failed : 0;
          if (curr_expr_context) curr_expr_context->suppress_diagnostics = 1;
          il_expr_node* form = saved.constant.origin_expression
                                   ? saved.constant.origin_expression
                                   : make_interned_constant_node(&saved.constant);
          c.origin_expression = convert_pointer_node(target, form, is_explicit, second_flag, check_access);
          if (curr_expr_context) {
            curr_expr_context->suppress_diagnostics = saved_suppress;
            curr_expr_context->failed = saved_failed;
          }
        }
      }
      make_constant_operand(o, &c);
    }
  } else if (o->kind == ok_overload_set) {
    subsystem_not_available("overloaded function names converted to a type");
  }
  merge_operand_attributes(o, &saved, is_explicit, true);
}

void convert_operand_to_type_implicit(il_type* target, operand* o, bool is_explicit) {
  cast_operand_to_type(target, o, nullptr, true, true, is_explicit, false, 0);
}

void retype_operand(operand* o, il_type* target) {
  if (same_types_for_operands(o->type, target)) return;
  if (o->kind == ok_constant) {
    o->constant.type = target;
    o->type = target;
    return;
  }
  operand saved = *o;
  make_expression_operand(o, make_cast_node(operand_to_expr_node(o), target));
  copy_operand_attributes_and_uses(o, &saved);
}
