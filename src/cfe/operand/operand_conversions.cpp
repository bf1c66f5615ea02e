/*
 * Turns operands into the values that operators and calls work on: arrays and functions become
 * pointers, and glvalues become the values they hold. apply_operand_conversions chooses the steps
 * from the operand's kind, type and category, less those the caller's keep flags hold back. A
 * conversion saves the operand, builds a constant or an expression node in its place, and merges
 * the saved attributes back. Along the way it marks the pending uses as value, address or call. A
 * refused conversion leaves an error operand, which the later steps pass over.
 */
#include "cfe/operand/operand_conversions.h"

#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/types/class_layout.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/names/symbols.h"
#include "com/driver/not_built.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/operand/property_operands.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/variable_values.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/types.h"

void apply_operand_conversions_default(operand* o) { apply_operand_conversions(o, aoc_default); }

void apply_operand_conversions(operand* o, unsigned flags) {
  // The order matters: what a property read yields may itself be an array or a glvalue, so it
  // comes before those steps. Likewise overload sets are resolved before the function step, which
  // then sees the chosen routine.
  if (o->kind == ok_property) {
    if (!(flags & aoc_keep_property)) read_property_operand(o);
  } else if (o->kind == ok_event) {
    operand_error(2280, o);
  }
  // An array held back by aoc_keep_array also skips the lvalue conversion, since that sits in the
  // else branch.
  if (o->type && is_array_type(o->type)) {
    if (!(flags & aoc_keep_array)) convert_array_operand(o);
  } else if (o->category == vc_glvalue && !(flags & aoc_keep_lvalue)) {
    if ((flags & aoc_copy_class_lvalues) && op_cplusplus() && is_class_type(o->type) &&
        !is_incomplete_type(o->type))
      subsystem_not_available("copies of class lvalues into temporaries");
    lvalue_to_rvalue_conversion(o);
  }
  if (o->kind == ok_overload_set && !(flags & aoc_keep_overload_set)) {
    resolve_overload_set_operand(o, (flags & aoc_callee) != 0);
    report_unresolved_overload_set(o);
  }
  if (o->category == vc_function) {
    // Member designators and other functions have separate keep bits, so a caller can hold back
    // one and still convert the other.
    unsigned keep = o->kind == ok_member_ref ? aoc_keep_member_designator : aoc_keep_function;
    if (!(flags & keep)) {
      // Option 0x200 lets the function conversion accept a constructor designator, here only as a
      // callee in Microsoft mode.
      unsigned options = (flags & aoc_callee) && op_microsoft() ? 0x200 : 0;
      function_to_pointer_conversion(nullptr, o, options, (flags & aoc_callee) != 0);
    }
  }
  // A braced list has no value of its own, so one that gets this far becomes an error operand
  // whether or not a nested list was rejected first.
  if (o->kind == ok_braced_list) {
    if (o->list && o->list->kind == elk_braced_list && o->list->nested &&
        o->list->nested->kind == elk_braced_list)
      reject_braced_element(o->list->nested);
    set_error_operand(o);
  }
}

void convert_array_operand(operand* o) {
  // Lvalue arrays decay in every mode. Other arrays, such as the member in "f().a", do so only in
  // the modes tested below; in plain C90 they stay arrays.
  if (o->category == vc_glvalue && !operand_is_xvalue(o)) {
    array_to_pointer_conversion(o);
    return;
  }
  if (o->category == vc_prvalue || operand_is_xvalue(o)) {
    if (op_cplusplus() || op_c99() || op_gnu_c() || op_microsoft()) array_to_pointer_conversion(o);
  }
}

// The array-to-pointer operation over an array node.
static il_expr_node* make_array_to_pointer_node(il_expr_node* node) {
  il_expr_node* result =
      make_operation_node(eok_array_to_pointer, array_to_pointer_type(node->type), node);
  result->operation.operation_flags |= eof_compiler_generated;
  return result;
}

void array_to_pointer_conversion(operand* o) {
  if (operand_is_error(o)) return;
  operand saved = *o;
  il_expr_node* node = operand_to_expr_node(o);
  // Read from the node's flags so that an xvalue array counts as having an address too.
  bool glvalue = (node->expr_flags & (ef_is_lvalue | ef_is_xvalue)) != 0;
  if (op_gnu_mode() && node->kind == enk_constant && !glvalue &&
      (!in_constant_expression_context() || strict_constant_context()))
    subsystem_not_available("array constants held in unnamed static variables");
  if (strict_constant_context() && curr_expr_context->kind == eck_integral_constant) {
    operand_error(158, o);
    return;
  }
  il_constant c;
  init_constant(&c, ck_error);
  // An array whose address is known becomes a constant. The folded address is retyped to the
  // element pointer, so "int a[3]" gives an int*, and o->type must be read before
  // make_constant_operand replaces it.
  if (fold_context() && glvalue && fold_lvalue_to_address_constant(node, &c, 0)) {
    retype_constant(&c, array_to_pointer_type(o->type));
    if (expression_form_needed()) c.origin_expression = make_array_to_pointer_node(node);
    make_constant_operand(o, &c);
  } else if (op_cpp11_constexpr() && must_be_constant() && !is_automatic_constant_array(node) &&
             (node->expr_flags & ef_is_lvalue)) {
    // (The array of a temporary, "Q(3).a", is left to the constant
    // evaluation of what reads its element.)
    operand_error(28, o);
    return;
  } else {
    make_expression_operand(o, make_array_to_pointer_node(node));
  }
  merge_operand_attributes(o, &saved, false, true);
  set_pending_use_flags(o->pending_uses, puf_address);
  // The result is no longer a bare name, but it still counts as a literal if the array was one: a
  // decayed "ab" keeps of2_literal.
  o->flags &= static_cast<uint8_t>(~of_identifier);
  o->flags2 = static_cast<uint8_t>((o->flags2 & ~of2_literal) | (saved.flags2 & of2_literal));
}

// Issues the range check of a constant subscript or pointer arithmetic.
static void check_constant_range(il_expr_node* node, const source_position* pos) {
  bool one_past = false;
  int message = 0;
  // A true answer means the arithmetic is in range or not checkable here, and nothing is issued.
  // Otherwise the check supplies the message, which is an error for a vector subscript and a
  // warning for ordinary pointer arithmetic.
  if (check_constant_pointer_arithmetic(node, &one_past, &message)) return;
  bool vector = node->kind == enk_operation && node->operation.op == eok_vector_subscript;
  if (vector)
    expr_error_at(message, pos);
  else
    expr_warning_at(message, pos);
}

void lvalue_to_rvalue_conversion(operand* o) {
  if (o->category != vc_glvalue) return;
  operand saved = *o;
  // Reading the object turns reference and address uses into value uses. This precedes the error
  // test, so the uses of an error operand are changed as well.
  replace_pending_use_flags(o->pending_uses, puf_value, puf_reference);
  replace_pending_use_flags(o->pending_uses, puf_value, puf_address);
  if (operand_is_error(o)) return;
  // Two incomplete types pass: an incomplete nullptr type, and void outside C++, so "*p" with a
  // void* p is accepted in C.
  if (is_incomplete_type(o->type) && !is_incomplete_nullptr_type(o->type) &&
      !(!op_cplusplus() && is_void_type(o->type))) {
    operand_error(70, o);
    return;
  }
  il_expr_node* node = operand_to_expr_node(o);
  check_constant_range(node, &o->position);
  il_variable* v = nullptr;
  // True in the context kinds ordered before eck_evaluated, and in an unevaluated context that
  // folds.
  bool constant_kind = curr_expr_context && (curr_expr_context->kind < eck_evaluated ||
                                             (curr_expr_context->kind == eck_unevaluated &&
                                              curr_expr_context->fold));
  // GNU C accepts a const variable where a constant is wanted: after "const int n = 4", reading n
  // gives the constant 4 with warning 2056.
  if (op_gnu_c() && constant_kind && operand_variable(o, &v) && variable_constant_is_usable(v)) {
    if (il_constant* value = get_variable_constant_value_ex(v, true, true, true)) {
      expr_warning_at(2056, &o->position);
      make_variable_constant_operand(value, v, o);
      merge_operand_attributes(o, &saved, false, true);
      // The uses were settled as value uses above. Dropping them keeps a later conversion of the
      // result from marking the variable again.
      o->pending_uses = nullptr;
      return;
    }
  }
  int is_constant = 0;
  il_constant c;
  init_constant(&c, ck_error);
  il_expr_node* rvalue = rvalue_of_lvalue_node(node, &is_constant, &c, &o->position);
  // C++11: an element or member of a constexpr object where a constant is
  // needed: the constant evaluator reads its value.
  forget_unbuilt_constexpr_construct();
  if (!is_constant && constant_kind && op_cpp11_constexpr() && value_of_lvalue_expression(&o->position, node, &c))
    is_constant = 1;
  // What the evaluation needed and is not built stops by name.
  const char* unbuilt = is_constant ? nullptr : take_unbuilt_constexpr_construct();
  if (unbuilt && constant_kind && curr_expr_context->kind < eck_evaluated) subsystem_not_available(unbuilt);
  if (is_constant) {
    make_constant_operand(o, &c);
  } else if (strict_constant_context()) {
    operand_error(28, o);
    return;
  } else if (!in_constexpr_routine_body() && report_nonconstant_operation(&o->position, 28)) {
    set_error_operand(o);
    return;
  } else {
    make_expression_operand(o, rvalue);
  }
  merge_operand_attributes(o, &saved, false, true);
  o->pending_uses = nullptr;
  // A value fetched at run time is noted as non-constant, so enclosing expressions can tell.
  if (!is_constant) add_operand_flags(onc_fetch_or_side_effect, o);
}

// The routine a designator's symbol names, through using-declarations.
static fe_symbol* designated_routine_symbol(const operand* o) {
  fe_symbol* s = o->symbol;
  if (!s) return nullptr;
  s = symbol_target(s);
  if (s && (s->kind == sk_routine || s->kind == sk_member_function)) return s;
  return nullptr;
}

void function_to_pointer_conversion(const source_position* pos, operand* o, unsigned options,
                                    bool callee) {
  if (o->kind == ok_overload_set || o->kind == ok_member_ref) {
    if (fe_symbol* s = designated_routine_symbol(o)) {
      int special = special_kind_of_routine_symbol(s);
      // Destructors are refused outright, constructors unless option 0x200 is set. This comes
      // before any node is built.
      if (special == sfk_destructor || (special == sfk_constructor && !(options & 0x200))) {
        expr_error_at(426, pos ? pos : &o->position);
        set_error_operand(o);
        return;
      }
    }
  }
  if (operand_is_error(o)) return;
  operand saved = *o;
  // A member named through an object, as in "s.f", takes the routine's plain address. Without an
  // object, a member reference forms a pointer to member instead.
  bool through_object = (o->flags & of_member_through_object) != 0;
  if (o->kind == ok_overload_set) {
    // The set stays unresolved for a later step to choose from. Only its category changes, which
    // also keeps the function step from converting it twice.
    o->category = vc_prvalue;
  } else if (o->kind == ok_expression || through_object) {
    make_routine_address_operand(o, callee, pos);
  } else if (o->kind == ok_member_ref) {
    make_member_pointer_operand(o, pos);
  }
  if (operand_is_error(o)) return;
  merge_operand_attributes(o, &saved, false, true);
  // pos is the place of a written address-of operator, null for an implicit conversion. An
  // overload set keeps its own position and records this one beside it; other operands take it
  // over. Whether the operand was a bare name comes from the saved flags, as of_identifier is
  // cleared just below.
  if (pos) {
    if (o->kind == ok_overload_set) {
      o->address_position = *pos;
      o->flags |= of_address_of_overload_set;
      if (saved.flags & of_identifier) o->flags |= of_address_of_bare_name;
    } else {
      o->position = *pos;
    }
  }
  o->flags &= static_cast<uint8_t>(~of_identifier);
  // Calling a routine does not take its address: a static routine whose
  // calls were all inlined is then not emitted.
  set_pending_use_flags(o->pending_uses, callee ? puf_address | puf_call : puf_address);
}

void make_routine_address_operand(operand* o, bool callee, const source_position* pos) {
  il_expr_node* node = operand_to_expr_node(o);
  il_constant c;
  init_constant(&c, ck_error);
  // A callee is neither folded to an address constant nor refused in a strict constant context; it
  // goes on to the expression form.
  if (fold_context() && !callee && fold_lvalue_to_address_constant(node, &c, 0)) {
    if (expression_form_needed()) c.origin_expression = make_address_of_node(node);
    make_constant_operand(o, &c);
    return;
  }
  if (strict_constant_context() && !callee) {
    operand_error(28, o);
    return;
  }
  il_expr_node* result;
  // A function lvalue other than the function's own name ("(0, f)") is
  // converted by taking its address.
  if (pos || node->kind != enk_routine) {
    result = make_address_of_node(node);
  } else {
    result = rvalue_of_lvalue_node(node, nullptr, nullptr, nullptr);
  }
  make_expression_operand(o, result);
}

// "&C::m": the pointer-to-member constant of the member. Only the
// address-of operator applied to the qualified name itself forms one.
void make_member_pointer_operand(operand* o, const source_position* pos) {
  fe_symbol* s = o->symbol;
  if (s && s->kind == sk_projection) s = symbol_target(s);
  if (!s || !s->data) return set_error_operand(o);
  // Message 506 does not end the conversion: the constant is still formed, so the rest of the
  // expression has a typed operand to work with.
  if (!pos || !(o->flags & of_qualified)) expr_error_at(506, pos ? pos : &o->position);
  il_constant c;
  init_constant(&c, ck_error);
  if (s->kind == sk_field) {
    il_field* f = static_cast<il_field*>(s->data);
    // References, properties and bit-fields are turned away before
    // set_data_member_pointer_constant, since none of them is a member that can be pointed to.
    if (is_reference_type(f->type)) {
      operand_error_type(560, o, f->type);
      return;
    }
    // A property has no storage: no member offset to point to.
    if (f->property) {
      expr_error_at(974, pos ? pos : &o->position);
      set_error_operand(o);
      return;
    }
    if (f->field_flags[1] & ff1_bit_field) {
      expr_error_at(140, pos ? pos : &o->position);
      set_error_operand(o);
      return;
    }
    set_data_member_pointer_constant(&c, f);
  } else if (s->kind == sk_member_function || s->kind == sk_routine) {
    set_member_function_pointer_constant(&c, static_cast<il_routine*>(s->data));
  } else {
    subsystem_not_available("pointers to overloaded member functions");
    return;
  }
  // make_constant_operand overwrites the operand, so these two are carried across it.
  // function_to_pointer_conversion merges the remaining attributes after this returns.
  source_position position = o->position;
  pending_use* uses = o->pending_uses;
  make_constant_operand(o, &c);
  o->position = position;
  o->pending_uses = uses;
  set_pending_use_flags(uses, puf_address);
}

void resolve_overload_set_operand(operand* o, bool) {
  // Otherwise the set stays unresolved (message 300 follows).
  if (o->kind == ok_overload_set && (o->flags2 & of2_explicit_template_args)) resolve_explicit_template_id(o);
}

void report_unresolved_overload_set(operand* o) {
  // Does nothing once resolution has changed the operand's kind, so it can follow
  // resolve_overload_set_operand unconditionally.
  if (o->kind == ok_overload_set) operand_error_unresolved(o, o->symbol);
}

il_type* designator_pointer_type(const operand* o, il_type* routine_type) {
  // The operand serves only to spot a member designator and may be null when just the type is
  // known.
  if (o && o->kind == ok_member_ref) subsystem_not_available("pointers to members");
  return make_pointer_type(routine_type);
}

// Works out the converted type without touching an operand: "int[3]" gives "int*" and "int(int)"
// gives "int(*)(int)". The operand matters only for routine types.
il_type* decayed_type(il_type* t, const operand* o) {
  if (is_array_type(t)) return array_to_pointer_type(t);
  if (is_routine_type(t)) return designator_pointer_type(o, t);
  return rvalue_type(t);
}
