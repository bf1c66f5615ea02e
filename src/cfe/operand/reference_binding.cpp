#include "cfe/operand/reference_binding.h"
#include "cfe/operand/routine_operands.h"

#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/operand/addresses.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/temporaries.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/operand/class_conversions.h"

namespace {

// What reference_compatibility finds out about one binding.
struct binding {
  il_type* referent = nullptr;
  bool rvalue_reference = false;
  bool operand_rvalue = false;  // prvalue or xvalue
  bool function = false;        // a function designator
  bool compatible = false;      // direct binding possible
  bool same_type = false;       // the referent and the source differ at most in qualifiers
  bool qualifiers_dropped = false;
  bool referent_const = false;
  bool const_volatile = false;
  bool can_bind_rvalue = false;
};

constexpr std::uint8_t cv_mask = tq_const | tq_volatile;

std::uint8_t cv_of(const il_type* t) { return get_type_qualifiers(t, 0) & cv_mask; }

bool gnu_rvalue_lvalue_remark() { return op_gnu_cpp() && op_gnu_version() < 40500; }

void reference_compatibility(const operand* o, binding* b) {
  il_type* source = o->type;
  b->same_type = types_are_equivalent(b->referent, source, teq_ignore_qualifiers) != 0;
  std::uint8_t rq = cv_of(b->referent);
  b->referent_const = (rq & tq_const) != 0;
  b->can_bind_rvalue = b->rvalue_reference || b->referent_const;
  b->compatible = b->same_type;
  if (b->compatible && b->rvalue_reference && !b->operand_rvalue && !b->function)
    b->compatible = gnu_rvalue_lvalue_remark();
  if (!b->rvalue_reference && b->referent_const && (rq & tq_volatile)) {
    b->const_volatile = true;
    b->can_bind_rvalue = false;
  }
  // A non-class prvalue always needs a temporary; an xvalue binds directly
  // only where an rvalue may bind (never to a reference to non-const).
  if (b->compatible && b->operand_rvalue && !b->function && (!operand_is_xvalue(o) || !b->can_bind_rvalue))
    b->compatible = false;
  if (b->compatible && !b->function && (cv_of(source) & ~rq)) {
    b->qualifiers_dropped = true;
    b->compatible = false;
  }
  // A const reference to a bit-field binds to a copy.
  if (b->compatible && !b->rvalue_reference && operand_is_bit_field(o)) b->compatible = false;
}

// The source's lvalue viewed as the (possibly more qualified) referent.
void cast_to_referent(operand* o, il_type* referent) {
  if (o->kind != ok_expression || same_types_for_operands(o->type, referent)) return;
  operand saved = *o;
  make_lvalue_operand(o, make_lvadj_node_if_needed(operand_to_expr_node(o), referent));
  copy_operand_attributes_and_uses(o, &saved);
}

// A copy of the operand converted to the referent, in a temporary that the
// reference designates.
void bind_reference_to_temporary(operand* o, const binding& b, int message) {
  il_type* value_type = make_qualified_type(b.referent, 0);
  // A function designator converts to a pointer ("const F& f = g;" with F a
  // pointer to function); a function type has no temporary.
  if (is_array_type(b.referent) || is_routine_type(b.referent)) {
    operand_error_types(message, o, o->type, b.referent);
    return;
  }
  implicit_convert_operand(o, value_type, message, 0);
  if (operand_is_error(o)) return;
  operand saved = *o;
  il_dynamic_init* record = make_expression_dynamic_init(operand_to_expr_node(o));
  make_lvalue_operand(o, make_temp_init_node(b.referent, record, true, true));
  copy_operand_attributes_and_uses(o, &saved);
}

// A function returning a reference to an object that ends with it.
void warn_returned_reference_to_local(const operand* o) {
  if (o->kind != ok_expression) return;
  const il_expr_node* n = o->node;
  while (n && (is_operation(n, eok_lvadj) || is_operation(n, eok_parens))) n = first_operand(n);
  if (!n) return;
  if (n->kind == enk_temp_init)
    expr_diag_at(432, ds_warning, &o->position);
  else if (expression_designates_local(n))
    expr_diag_at(838, ds_warning, &o->position);
}

void materialize_class_value(operand* o, il_type* referent);

// A glvalue of a class bound directly to a reference to the class or to a
// base of it (the object is converted to the base subobject).
bool bind_reference_to_base_object(operand* o, il_type* referent, bool rvalue_reference) {
  if (!op_cplusplus() || !is_class_type(referent) || !is_class_type(o->type)) return false;
  if (o->kind != ok_expression || o->category == vc_function) return false;
  il_type* r = skip_typerefs(referent);
  il_type* c = skip_typerefs(o->type);
  if (!classes_are_same(r, c) && !find_base_class(c, r)) return false;
  uint8_t rq = get_type_qualifiers(referent, 1), oq = get_type_qualifiers(o->type, 1);
  if (oq & ~rq) return false;
  bool lvalue = operand_is_lvalue(o);
  // A const lvalue reference binds an xvalue directly too, and a derived
  // prvalue through its temporary.
  bool const_reference = !rvalue_reference && (rq & tq_const) && !(rq & tq_volatile);
  if (const_reference && !lvalue && !operand_is_xvalue(o)) {
    if (classes_are_same(r, c)) return false;  // the class binding makes the temporary
    materialize_class_value(o, o->type);
    if (operand_is_error(o)) return true;
    lvalue = true;
  }
  if (rvalue_reference ? lvalue : !lvalue && !const_reference) return false;
  if (!classes_are_same(r, c) && !convert_object_to_member_class(o, r, false, &o->position, true)) return true;
  cast_to_referent(o, referent);
  return true;
}

// A class object made an lvalue: a temporary holding a class prvalue
// (a temporary already made stays the same object).
void materialize_class_value(operand* o, il_type* referent) {
  operand saved = *o;
  il_expr_node* node = nullptr;
  if (operand_temp_init_node(o, &node)) {
    node->expr_flags |= ef_is_lvalue;
    node->type = referent;
    make_lvalue_operand(o, node);
  } else {
    apply_operand_conversions(o, 0);
    if (operand_is_error(o)) return;
    il_dynamic_init* record = make_expression_dynamic_init(operand_to_expr_node(o));
    make_lvalue_operand(o, make_temp_init_node(referent, record, true, true));
  }
  copy_operand_attributes_and_uses(o, &saved);
}

// References to class objects: an lvalue of the class binds directly, a
// class rvalue binds to its temporary (const and rvalue references only),
// anything else is converted to a temporary of the class.
void bind_class_reference(operand* o, il_type* reference_type, binding& b, bool keep_lvalue,
                          unsigned conversion_flags, int message) {
  if (!is_class_type(b.referent)) {
    // A conversion function that returns an lvalue reference binds an
    // lvalue reference to the object it designates ("operator int&()" for
    // "int& r = h;", and "const int& r = h;" sees later changes).
    // Direct initialization ("static_cast<const int&>(h)") may use an
    // explicit conversion function.
    const bool explicit_allowed = (conversion_flags & icf_direct) != 0;
    if (!b.rvalue_reference) {
      bool ambiguous = false;
      if (fe_symbol* f = conversion_function_to_nonclass_lvalue(o, b.referent, explicit_allowed, &ambiguous)) {
        apply_conversion_function(o, f, &o->position);
        if (!operand_is_error(o)) bind_reference(o, reference_type, keep_lvalue, conversion_flags, message);
        return;
      }
      if (ambiguous) {
        operand_error_types(419, o, o->type, reference_type);
        return;
      }
    }
    // The conversion's result is then bound as any value of the type (a
    // temporary for a value): the converted operand is not an address.
    convert_class_operand_to_nonclass(o, b.referent, message, explicit_allowed);
    if (!operand_is_error(o)) bind_reference(o, reference_type, keep_lvalue, conversion_flags, message);
    return;
  }
  if (o->kind == ok_braced_list) subsystem_not_available("braced lists bound to references");
  b.operand_rvalue = !operand_is_lvalue(o);
  std::uint8_t rq = cv_of(b.referent);
  b.referent_const = (rq & tq_const) != 0;
  b.can_bind_rvalue = b.rvalue_reference || (b.referent_const && !(rq & tq_volatile));
  bool same = class_is_same_or_derived(o->type, b.referent) &&
              skip_typerefs(o->type) == skip_typerefs(b.referent);
  if (!same && class_is_same_or_derived(o->type, b.referent))
    subsystem_not_available("references to base classes of class objects");
  if (same) {
    if (cv_of(o->type) & ~rq) {
      operand_error_types(435, o, reference_type, o->type);
      return;
    }
    if (!b.operand_rvalue) {
      if (b.rvalue_reference) {
        operand_error(1923, o);
        return;
      }
      cast_to_referent(o, b.referent);
    } else if (operand_is_xvalue(o)) {
      // An xvalue designates an object already (a cast to an rvalue
      // reference, a call returning one): the reference binds to it, not
      // to a copy of it.
      if (!b.can_bind_rvalue) {
        operand_error(463, o);
        return;
      }
      cast_to_referent(o, b.referent);
    } else {
      if (!b.can_bind_rvalue) {
        operand_error(463, o);
        return;
      }
      materialize_class_value(o, b.referent);
      if (operand_is_error(o)) return;
    }
  } else {
    // A conversion function yielding an lvalue of the class binds an
    // lvalue reference to that object ("operator P&()"), const or not.
    if (!b.rvalue_reference) {
      bool ambiguous = false;
      if (fe_symbol* f = conversion_function_to_class_lvalue(o, b.referent, &ambiguous)) {
        apply_conversion_function(o, f, &o->position);
        if (!operand_is_error(o)) bind_reference(o, reference_type, keep_lvalue, conversion_flags, message);
        return;
      }
      if (ambiguous) {
        operand_error_types(419, o, o->type, b.referent);
        return;
      }
    }
    if (!b.can_bind_rvalue) {
      if (b.operand_rvalue)
        operand_error(463, o);
      else
        operand_error_types(436, o, reference_type, o->type);
      return;
    }
    convert_operand_to_class(o, make_qualified_type(b.referent, 0), false, message);
    if (operand_is_error(o)) return;
    materialize_class_value(o, b.referent);
    if (operand_is_error(o)) return;
  }
  if (conversion_flags & 0x02) warn_returned_reference_to_local(o);
  if (!keep_lvalue) make_reference_operand(b.rvalue_reference, o);
}

bool array_temporary_binds(const operand* o, const binding& b) {
  il_expr_node* node = nullptr;
  return is_array_type(skip_typerefs(b.referent)) && b.same_type && b.operand_rvalue && b.can_bind_rvalue &&
         !(cv_of(o->type) & ~cv_of(b.referent)) && operand_temp_init_node(o, &node);
}

}  // namespace

void bind_reference(operand* o, il_type* reference_type, bool keep_lvalue, unsigned conversion_flags,
                    int message) {
  if (operand_is_error(o)) return;
  binding b;
  b.referent = pointed_to_type(reference_type);
  b.rvalue_reference = is_rvalue_reference_type(reference_type) != 0;
  if (!b.referent || is_error_type(b.referent)) {
    set_error_operand(o);
    return;
  }
  // In a lambda, the value of an enclosing const variable it did not
  // capture: a reference to its type would be bound to the object itself
  // (one to another type takes a converted copy of the value).
  if ((o->flags2 & of2_uncaptured_value) && o->type &&
      types_are_equivalent(b.referent, o->type, teq_ignore_qualifiers)) {
    operand_error(1890, o);
    return;
  }
  // A derived-class glvalue bound to a reference to its base class; the
  // same class goes to the class binding below.
  il_type* object_class = o->type ? skip_typerefs(o->type) : nullptr;
  bool to_base = op_cplusplus() && object_class && is_class_type(b.referent) && is_class_type(object_class) &&
                 !classes_are_same(skip_typerefs(b.referent), object_class);
  if (to_base && bind_reference_to_base_object(o, b.referent, b.rvalue_reference)) {
    if (!operand_is_error(o) && !keep_lvalue) make_reference_operand(b.rvalue_reference, o);
    return;
  }
  if (is_class_type(b.referent) || is_class_type(o->type)) {
    bind_class_reference(o, reference_type, b, keep_lvalue, conversion_flags, message);
    return;
  }
  // "int (&r)(int) = f;": the member of the set (or the template's
  // instance) whose type is the referenced function type.
  if (o->kind == ok_overload_set) {
    resolve_overload_set_to_type(o, reference_type);
    if (operand_is_error(o)) return;
  }
  if (o->kind == ok_overload_set || o->kind == ok_member_ref)
    subsystem_not_available("overloaded functions bound to references");
  if (o->kind == ok_braced_list) subsystem_not_available("braced lists bound to references");
  b.function = o->category == vc_function;
  b.operand_rvalue = !b.function && !operand_is_lvalue(o);
  reference_compatibility(o, &b);
  const source_position* at = &o->position;
  if (b.compatible) {
    if (b.rvalue_reference && !b.operand_rvalue && !b.function) expr_diag_at(1923, ds_remark, at);
    if (!b.function) cast_to_referent(o, b.referent);
  } else if (b.qualifiers_dropped && !b.operand_rvalue) {
    operand_error_types(435, o, reference_type, o->type);
    return;
  } else if (b.rvalue_reference && b.function && is_routine_type(b.referent)) {
    operand_error(127, o);
    return;
  } else if (b.rvalue_reference && !b.operand_rvalue && b.same_type) {
    operand_error(1923, o);
    return;
  } else if (array_temporary_binds(o, b)) {
    // An array temporary made by a braced list ("Two &&arr = {...}"): the
    // reference binds the temporary itself (arrays are not copied).
    il_expr_node* node = nullptr;
    operand saved = *o;
    operand_temp_init_node(o, &node);
    node->expr_flags |= ef_is_lvalue;
    node->type = b.referent;
    make_lvalue_operand(o, node);
    copy_operand_attributes_and_uses(o, &saved);
  } else {
    // A temporary: a remark where the reference may bind one, the
    // anachronism's warning where it may not.
    int note = 341;
    int severity = ds_remark;
    if (!b.can_bind_rvalue) {
      if (!fe_switch(opt_anachronisms)) {
        if (b.operand_rvalue)
          operand_error(b.const_volatile ? 676 : 463, o);
        else
          operand_error_types(b.const_volatile ? 675 : 436, o, reference_type, o->type);
        return;
      }
      note = b.const_volatile ? 674 : 428;
      severity = ds_warning;
    }
    if (strict_constant_context()) {
      operand_error(461, o);
      return;
    }
    bind_reference_to_temporary(o, b, message);
    if (operand_is_error(o)) return;
    expr_diag_at(note, severity, at);
  }
  // Conversion flag 0x02: the value of a return statement.
  if (conversion_flags & 0x02) warn_returned_reference_to_local(o);
  if (!keep_lvalue) make_reference_operand(b.rvalue_reference, o);
}
