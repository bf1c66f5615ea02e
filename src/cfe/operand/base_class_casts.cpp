// Derived-to-base and base-to-derived conversion chains.
#include "cfe/operand/base_class_casts.h"

#include <vector>

#include "cfe/class/access_control.h"
#include "cfe/class/base_classes.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/types/types.h"

namespace {

// The classes from the derived class down to the base along the base
// entry's main derivation (each a direct base of the one before).
std::vector<il_type*> path_classes(il_type* derived, const il_base_class* base) {
  // The derived class goes in first, so each later entry is a direct base of the entry before it,
  // and callers can step through neighbouring pairs.
  std::vector<il_type*> classes{derived};
  base_derivation d = main_derivation(base);
  // With no derivation recorded, or a direct one, a single step is enough. For D deriving directly
  // from A the result is {D, A}.
  if (!d || (derivation_flags(d) & bdf_direct)) {
    classes.push_back(base->base);
    return classes;
  }
  for (il_base_class* step : derivation_path(d)) classes.push_back(step->base);
  return classes;
}

// Qualifiers go on the class before any pointer is made, so they end up on the pointee. The
// flavour type only decides between pointer and class form.
il_type* step_type(il_type* cls, uint8_t qualifiers, const il_type* flavour) {
  il_type* t = qualifiers ? make_qualified_type(cls, qualifiers) : cls;
  return is_pointer_type(flavour) ? make_pointer_type(t) : t;
}

il_expr_node* cast_step(operator_kind op, il_type* type, il_expr_node* node, bool is_explicit, bool last) {
  // The node becomes the only operand of the cast, and operands are chained through next, so a
  // leftover link would add a second one.
  node->next = nullptr;
  // A glvalue of a class converts to a glvalue of its base.
  il_expr_node* r = is_pointer_type(type) ? make_operation_node(op, type, node)
                                          : make_lvalue_operation_node(op, type, node);
  uint8_t& flags = r->operation.operation_flags;
  // The flag is cleared before it is set, so it depends on is_explicit alone, whatever the node
  // maker left there.
  flags = static_cast<uint8_t>(flags & ~cnf_compiler_generated);
  if (!is_explicit) flags |= cnf_compiler_generated;
  (void)last;
  return r;
}

// Looks through one pointer level only: a pointer to a pointer to a class gives null, as does any
// type that is not a class.
il_type* class_behind(il_type* t) {
  if (!t) return nullptr;
  il_type* c = is_pointer_type(t) ? pointed_to_type(t) : t;
  c = c ? skip_typerefs(c) : nullptr;
  return c && is_class_type(c) ? c : nullptr;
}

}  // namespace

il_expr_node* convert_related_class_node(il_type* target, il_expr_node* node, bool check_access,
                                         bool check_ambiguity, bool is_explicit,
                                         const source_position* pos, bool* failed) {
  il_type* source = node->type;
  // Null means the conversion does not apply here, and the node is untouched. Failures of a
  // conversion that does apply are told apart by an error node or *failed.
  if (is_pointer_type(target) != is_pointer_type(source)) return nullptr;
  il_type* to = class_behind(target);
  il_type* from = class_behind(source);
  if (!to || !from || classes_are_same(to, from)) return nullptr;
  il_type* target_pointee = is_pointer_type(target) ? pointed_to_type(target) : target;
  // The qualifiers come from the target, so every intermediate type already carries those of the
  // final one.
  uint8_t q = get_type_qualifiers(target_pointee, 1);
  if (il_base_class* b = find_base_class(from, to)) {
    if (check_ambiguity && (b->base_flags & bcf_ambiguous)) {
      if (failed) *failed = true;
      else expr_diag_at_type(287, ds_error, pos, to);
      return make_error_node();
    }
    // Unlike ambiguity, an access failure does not stop the conversion: the chain is still built.
    // A caller that passes failed must therefore test it, and must clear it beforehand, since it
    // is only ever set to true here.
    if (check_access && !base_class_accessible(from, b)) {
      if (failed) *failed = true;
      else expr_diag_at_type(270, ds_discretionary, pos, to);
    }
    std::vector<il_type*> classes = path_classes(from, b);
    // Entry 0 is the source's own class, so casting starts at 1. For classes {D, B, A} the node is
    // cast to B, then to A; the last step uses target itself, so the result has exactly the type
    // asked for.
    for (size_t i = 1; i < classes.size(); ++i) {
      bool last = i + 1 == classes.size();
      il_type* t = last ? target : step_type(classes[i], q, source);
      node = cast_step(eok_base_class_cast, t, node, is_explicit, last);
    }
    return node;
  }
  if (il_base_class* b = find_base_class(to, from)) {
    if (check_ambiguity && (b->base_flags & bcf_ambiguous)) {
      if (failed) *failed = true;
      else expr_diag_at_type_type(288, ds_error, pos, to, from);
      return make_error_node();
    }
    // The offset from a virtual base to the derived class depends on the complete object, so no
    // fixed chain of casts can express this direction.
    if (base_reached_through_virtual(b)) {
      if (failed) *failed = true;
      else expr_diag_at_type_type(289, ds_error, pos, to, from);
      return make_error_node();
    }
    std::vector<il_type*> classes = path_classes(to, b);
    // Walks the same path backwards. With {D, B, A} and a source of class A, i = 2 casts to B and
    // i = 1 casts to the target D. check_access plays no part in this direction.
    for (size_t i = classes.size() - 1; i > 0; --i) {
      bool last = i == 1;
      il_type* t = last ? target : step_type(classes[i - 1], q, source);
      node = cast_step(eok_derived_class_cast, t, node, is_explicit, last);
    }
    return node;
  }
  return nullptr;
}

bool convert_object_to_member_class(operand* object, il_type* member_class, bool arrow,
                                    const source_position* pos, bool check_access) {
  // A null or failed object answers false, while a null member class leaves a good object as it is
  // and answers true.
  if (!object || object->kind == ok_error || !member_class) return object && object->kind != ok_error;
  il_type* t = skip_typerefs(object->type);
  il_type* cls = arrow && is_pointer_type(t) ? skip_typerefs(pointed_to_type(t)) : t;
  if (!cls || !is_class_type(cls) || classes_are_same(cls, member_class)) return true;
  if (!find_base_class(cls, member_class)) return true;
  // The object's own qualifiers carry over to the base, so a member selected through a const
  // object is still reached through a const class.
  uint8_t q = get_type_qualifiers(arrow ? pointed_to_type(t) : object->type, 1);
  il_type* base = q ? make_qualified_type(skip_typerefs(member_class), q) : skip_typerefs(member_class);
  il_type* target = arrow ? make_pointer_type(base) : base;
  // The value category is read now because the operand is turned into a node below and rebuilt
  // from the result.
  bool lvalue = !arrow && operand_is_lvalue(object);
  // The base part of an xvalue is an xvalue.
  bool xvalue = !arrow && operand_is_xvalue(object);
  operand saved = *object;
  il_expr_node* node = operand_to_expr_node(object);
  node->next = nullptr;
  il_expr_node* r = convert_related_class_node(target, node, check_access && access_checks_enabled(), true, false,
                                               pos, nullptr);
  if (!r || r->kind == enk_error) {
    make_error_operand(object);
    return false;
  }
  // An xvalue is first rebuilt as an lvalue and then marked; a prvalue becomes a plain expression
  // operand.
  if (lvalue || xvalue)
    make_lvalue_operand(object, r);
  else
    make_expression_operand(object, r);
  if (xvalue) make_operand_xvalue(object);
  copy_operand_attributes_and_uses(object, &saved);
  return true;
}

bool check_related_class_access(il_type* target, il_type* source, bool toward_base, int message,
                                const source_position* pos) {
  if (!target || !source || !access_checks_enabled_gnu()) return true;
  il_type* t = skip_typerefs(target);
  il_type* s = skip_typerefs(source);
  il_type* to = nullptr;
  il_type* from = nullptr;
  bool member = false;
  if (is_pointer_type(t) && is_pointer_type(s)) {
    to = class_behind(t);
    from = class_behind(s);
  } else if (is_ptr_to_member_type(t) && is_ptr_to_member_type(s)) {
    to = skip_typerefs(ptr_to_member_class_type(t));
    from = skip_typerefs(ptr_to_member_class_type(s));
    member = true;
  }
  if (!to || !from || !is_class_type(to) || !is_class_type(from) || classes_are_same(to, from)) return true;
  // A member of a base is a member of the derived class: member pointers
  // convert the other way round from class pointers.
  bool up = toward_base != member;
  // With toward_base, D* to A* gives up = true, so the source is the derived class. For member
  // pointers up is false and the target is the derived class.
  il_type* derived = up ? from : to;
  il_type* base_class = up ? to : from;
  il_base_class* b = find_base_class(derived, base_class);
  // A conversion in the direction not being checked finds no base here and passes without a
  // message.
  if (!b || (b->base_flags & bcf_ambiguous) || base_class_accessible(derived, b)) return true;
  expr_diag_at_type(message, ds_discretionary, pos, base_class);
  return false;
}
