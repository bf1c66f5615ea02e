// The back end knows no complex or imaginary values. A complex value is a
// structure of two floating values (element 0 the real part, element 1 the
// imaginary part); its operations are calls of run-time routines that take
// and return the structures by value; an imaginary value is the real value
// of its imaginary part. Every node that reads or makes such values is
// rewritten before the shared complex types are turned into typerefs to
// the structures, so that what the translator sees has no complex type.
#include "cfe/lower/complex_lowering.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/expr/builtin_operations.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_copy.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"

namespace {

const char* const precision_names[float_kind_count] = {"float", "double", "long_double"};

struct complex_state {
  // The C forms, made when the unit's types are rewritten at the end.
  il_type* structs[float_kind_count] = {};
  // Their member: the array of the two parts.
  il_type* values_types[float_kind_count] = {};
  // Run-time routines by name.
  std::map<std::string, il_routine*> routines;
  // Static objects holding complex constants, by precision and the bits
  // of the two parts.
  std::map<std::tuple<int, uint64_t, uint64_t>, il_variable*> constants;
};
complex_state S;

float_kind precision_of(const il_type* t) { return skip_typerefs(t)->floating.fkind; }

bool is_complex(const il_type* t) { return t && is_complex_type(t); }
bool is_imaginary(const il_type* t) { return t && is_imaginary_type(t); }

il_type* complex_of(float_kind fk) { return get_complex_type(fk); }
il_type* real_of(float_kind fk) { return get_float_type(fk); }
il_type* imaginary_of(float_kind fk) { return get_imaginary_type(fk); }

// A run-time routine, declared once per unit.
il_routine* runtime(const std::string& name, il_type* result, il_type* p1, il_type* p2 = nullptr) {
  il_routine*& slot = S.routines[name];
  if (!slot) slot = get_runtime_routine(name.c_str(), result, true, p1, p2);
  return slot;
}

il_expr_node* call(il_routine* r, il_expr_node* a, il_expr_node* b = nullptr) {
  a->next = b;
  if (b) b->next = nullptr;
  return make_routine_call(r, a);
}

// A fresh node with the contents of e (its operands shared), so that e
// itself can be replaced by a form that uses its old value.
il_expr_node* detached(const il_expr_node* e) {
  il_expr_node* n = copy_expr_node(e);
  n->next = nullptr;
  return n;
}

il_expr_node* rvalue(il_expr_node* e) {
  e->expr_flags &= static_cast<uint8_t>(~(ef_is_lvalue | ef_is_xvalue));
  return e;
}

// The zero of an arithmetic type.
il_expr_node* zero_of(il_type* type) {
  il_constant zero{};
  init_constant(&zero, ck_error);
  set_zero_value_constant(rvalue_type(type), &zero);
  return make_interned_constant_node(&zero);
}

// The value of `operand`, evaluated, replaced by zero of `type`: the part
// a real or imaginary value does not have.
il_expr_node* absent_part(il_expr_node* operand, il_type* type) {
  return rvalue(make_comma_node(rvalue(cast_expr_if_needed(operand, get_void_type())), zero_of(type)));
}

uint64_t bits_of(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

il_constant* real_part_constant(float_kind fk, floating_storage value) {
  il_constant* c = alloc_constant_in_file_scope(ck_float);
  c->type = real_of(fk);
  c->float_value = value;
  return c;
}

il_type* values_array_type(float_kind fk) {
  il_type*& t = S.values_types[fk];
  if (t) return t;
  t = make_type(tk_array);
  t->array.element_type = real_of(fk);
  t->array.element_count = 2;
  t->type_flags &= static_cast<uint8_t>(~tf_incomplete);
  set_type_size_and_alignment(t);
  return t;
}

// Makes c, a complex constant, the aggregate {{real, imaginary}} of its
// structure (in place: aggregates and variables that hold it follow).
void make_structure_constant(il_constant* c) {
  const float_kind fk = precision_of(c->type);
  const il_complex_value value = *c->complex_value;
  il_constant* values = alloc_constant_in_file_scope(ck_aggregate);
  values->type = values_array_type(fk);
  append_aggregate_element(values, real_part_constant(fk, value.real));
  append_aggregate_element(values, real_part_constant(fk, value.imaginary));
  il_constant* next = c->next;
  set_constant_kind(ck_aggregate, c);
  c->next = next;
  clear_aggregate_elements(c);
  append_aggregate_element(c, values);
  c->next = next;
}

// Whether an aggregate of a complex type has its structure form already:
// one element, the array of the two parts.
bool in_structure_form(const il_constant* c) {
  const il_constant* first = aggregate_first_element(c);
  return first && first->kind == ck_aggregate && skip_typerefs(first->type)->kind == tk_array;
}

// A braced pair {real, imaginary} of a complex type (C++) becomes
// {{real, imaginary}}.
void wrap_pair(il_constant* c) {
  il_constant* values = alloc_constant_in_file_scope(ck_aggregate);
  values->type = values_array_type(precision_of(c->type));
  values->aggregate = c->aggregate;
  clear_aggregate_elements(c);
  append_aggregate_element(c, values);
}

// The parts of a complex constant in either form; false when they are not
// both constant values.
bool parts_of(const il_constant* c, il_complex_value* out) {
  if (c->kind == ck_complex) {
    *out = *c->complex_value;
    return true;
  }
  const il_constant* values = in_structure_form(c) ? aggregate_first_element(c) : c;
  const il_constant* re = aggregate_first_element(values);
  const il_constant* im = re ? re->next : nullptr;
  if (!re || !im || re->kind != ck_float || im->kind != ck_float) return false;
  *out = {re->float_value, im->float_value};
  return true;
}

// The value of a complex constant: a static object initialized with it,
// one per value.
il_expr_node* complex_constant_node(float_kind fk, il_complex_value value) {
  il_variable*& v = S.constants[{fk, bits_of(value.real.value), bits_of(value.imaginary.value)}];
  if (!v) {
    il_constant* c = alloc_constant_in_file_scope(ck_complex);
    c->type = complex_of(fk);
    *c->complex_value = value;
    make_structure_constant(c);
    v = make_file_scope_temporary(make_qualified_type(complex_of(fk), tq_const));
    v->init_kind = 1;
    v->init_value = c;
  }
  return rvalue(make_variable_rvalue_node(v));
}

il_expr_node* complex_value_node(float_kind fk, double re, double im) {
  il_complex_value value{};
  value.real.value = re;
  value.imaginary.value = im;
  return complex_constant_node(fk, value);
}

// An lvalue used more than once: a variable is named again, anything else
// is reached through a temporary holding its address; a bit field through
// its object (or the pointer to it), reused the same way.
struct reused_lvalue {
  il_variable* variable = nullptr;
  il_variable* pointer = nullptr;
  il_expr_node* setup = nullptr;  // storing the address, or null
  // A bit field: the member selection, and its object (or pointer) reused.
  const il_expr_node* selection = nullptr;
  std::shared_ptr<reused_lvalue> object;

  il_expr_node* use() const {
    if (selection) {
      il_expr_node* n = copy_expr_node(selection);
      il_expr_node* base = object->use();
      base->next = copy_expr_node(second_operand(selection));
      n->operation.operands = base;
      return n;
    }
    if (variable) return make_variable_lvalue_node(variable);
    if (!pointer) return nullptr;
    return make_indirection_node(make_variable_rvalue_node(pointer));
  }
};

bool is_bit_field_selection(const il_expr_node* e) {
  if (e->kind != enk_operation || (e->operation.op != eok_dot_field && e->operation.op != eok_points_to_field))
    return false;
  const il_expr_node* member = second_operand(e);
  return member && member->kind == enk_field && member->field && (member->field->field_flags[1] & ff1_bit_field);
}

reused_lvalue reuse(il_expr_node* lvalue) {
  reused_lvalue r;
  if (lvalue->kind == enk_variable && lvalue->variable) {
    r.variable = lvalue->variable;
    return r;
  }
  if (is_bit_field_selection(lvalue)) {
    il_expr_node* base = detached(first_operand(lvalue));
    r.selection = lvalue;
    r.object = std::make_shared<reused_lvalue>();
    if (lvalue->operation.op == eok_dot_field) {
      *r.object = reuse(base);
    } else if (base->kind == enk_variable && base->variable) {
      // p->field: the pointer p, named again.
      r.object->variable = base->variable;
    } else {
      // The pointer's value, kept in a temporary.
      il_variable* t = make_temporary(rvalue_type(base->type));
      r.object->variable = t;
      r.object->setup = make_assignment_statement(make_variable_lvalue_node(t), base)->expression;
    }
    r.setup = r.object->setup;
    return r;
  }
  il_expr_node* address = make_address_of_node(detached(lvalue));
  r.pointer = make_temporary(address->type);
  r.setup = make_assignment_statement(make_variable_lvalue_node(r.pointer), address)->expression;
  return r;
}

il_expr_node* with_setup(il_expr_node* setup, il_expr_node* e) { return setup ? make_comma_node(setup, e) : e; }

il_expr_node* converted(il_expr_node* operand, il_type* target);

// Element 0 or 1 of a complex lvalue, an lvalue of the real type.
il_expr_node* part_of_lvalue(il_expr_node* lvalue, int index) {
  const float_kind fk = precision_of(lvalue->type);
  il_type* real = real_of(fk);
  return object_at_offset(make_address_of_node(lvalue), index * real->size, real);
}

// Element 0 or 1 of any complex expression; an lvalue exactly when the
// operand is one.
il_expr_node* part_of(il_expr_node* operand, int index) {
  if (expr_is_glvalue(operand)) return part_of_lvalue(operand, index);
  il_variable* t = make_temporary(rvalue_type(operand->type));
  il_expr_node* store = make_assignment_statement(make_variable_lvalue_node(t), operand)->expression;
  return rvalue(make_comma_node(store, rvalue(part_of_lvalue(make_variable_lvalue_node(t), index))));
}

const char* operation_routine(int op) {
  switch (op) {
    case eok_negate: return "negate";
    case eok_add: case eok_add_assign: case eok_pre_increment: case eok_post_increment: return "add";
    case eok_subtract: case eok_subtract_assign: case eok_pre_decrement: case eok_post_decrement:
      return "subtract";
    case eok_multiply: case eok_multiply_assign: return "multiply";
    case eok_divide: case eok_divide_assign: return "divide";
    case eok_eq: return "eq";
    case eok_ne: return "ne";
    case eok_conj: return "conj";
    default: return nullptr;
  }
}

std::string operation_name(int op, float_kind fk) {
  return std::string("__c99_complex_") + precision_names[fk] + "_" + operation_routine(op);
}

// A binary operation of complex values of type `type`; operands of other
// types are converted first.
il_expr_node* complex_binary(int op, il_type* type, il_expr_node* a, il_expr_node* b) {
  const float_kind fk = precision_of(type);
  il_type* ct = complex_of(fk);
  a = converted(a, ct);
  b = converted(b, ct);
  const bool comparison = op == eok_eq || op == eok_ne;
  il_type* result = comparison ? lowered_int_type() : ct;
  return call(runtime(operation_name(op, fk), result, ct, ct), a, b);
}

// The test of a complex value against zero, as a condition.
il_expr_node* complex_truth(il_expr_node* value) {
  const float_kind fk = precision_of(value->type);
  return complex_binary(eok_ne, complex_of(fk), value, complex_value_node(fk, 0, 0));
}

// The conversion routine from one kind of value to another ("cfloat",
// "idouble", "long_double", ...).
std::string conversion_name(char form, float_kind from_fk, char to_form, float_kind to_fk) {
  auto spell = [](char f, float_kind fk) {
    std::string s;
    if (f != 'r') s += f;
    return s + precision_names[fk];
  };
  return "__c99_" + spell(form, from_fk) + "_to_" + spell(to_form, to_fk);
}

il_expr_node* convert_call(il_expr_node* operand, char from, float_kind from_fk, char to, float_kind to_fk) {
  auto type_of = [](char f, float_kind fk) {
    return f == 'c' ? complex_of(fk) : f == 'i' ? imaginary_of(fk) : real_of(fk);
  };
  il_type* source = type_of(from, from_fk);
  il_type* target = type_of(to, to_fk);
  return call(runtime(conversion_name(from, from_fk, to, to_fk), target, source), operand);
}

il_expr_node* plain_cast(il_expr_node* operand, il_type* target) {
  return rvalue(cast_expr_if_needed(operand, target));
}

// The value of `operand` converted to `target`, with complex and imaginary
// values on either side done by the run-time routines; anything else is a
// plain cast.
il_expr_node* converted(il_expr_node* operand, il_type* target) {
  il_type* source = operand->type;
  if (is_void_type(target)) return plain_cast(operand, target);
  const bool from_complex = is_complex(source), from_imaginary = is_imaginary(source);
  if (is_complex(target)) {
    const float_kind to = precision_of(target);
    if (from_complex) {
      const float_kind from = precision_of(source);
      if (from == to) return rvalue(operand);
      return convert_call(operand, 'c', from, 'c', to);
    }
    if (from_imaginary) return convert_call(plain_cast(operand, imaginary_of(to)), 'i', to, 'c', to);
    return convert_call(plain_cast(operand, real_of(to)), 'r', to, 'c', to);
  }
  if (is_imaginary(target)) {
    if (from_complex) {
      const float_kind from = precision_of(source);
      return plain_cast(convert_call(operand, 'c', from, 'i', from), target);
    }
    if (from_imaginary) return plain_cast(operand, target);
    // A real value has no imaginary part.
    return absent_part(operand, real_of(precision_of(target)));
  }
  if (from_complex) {
    // A complex value is true when either part is.
    if (is_bool_type(target)) return plain_cast(complex_truth(operand), target);
    const float_kind from = precision_of(source);
    return plain_cast(convert_call(operand, 'c', from, 'r', from), target);
  }
  if (from_imaginary && !is_bool_type(target)) return absent_part(operand, target);
  return plain_cast(operand, target);
}

// x OP= y on complex values (or a real x and a complex y): x = x OP y with
// x evaluated once.
il_expr_node* split_compound_assignment(il_expr_node* e) {
  il_expr_node* left = first_operand(e);
  il_expr_node* right = left->next;
  left->next = nullptr;
  reused_lvalue target = reuse(left);
  il_type* left_type = rvalue_type(target.use()->type);
  il_type* type = is_complex(right->type) ? right->type : left_type;
  il_expr_node* result = complex_binary(e->operation.op, type, target.use(), right);
  il_expr_node* store = make_assignment_statement(target.use(), converted(result, left_type))->expression;
  return with_setup(target.setup, store);
}

// ++z, --z, z++, z--: z = z +- 1; the postfix forms yield the old value.
il_expr_node* complex_increment(il_expr_node* e) {
  const int op = e->operation.op;
  il_expr_node* operand = first_operand(e);
  operand->next = nullptr;
  const float_kind fk = precision_of(operand->type);
  reused_lvalue target = reuse(operand);
  il_expr_node* stepped = complex_binary(op, complex_of(fk), target.use(), complex_value_node(fk, 1, 0));
  il_expr_node* store = make_assignment_statement(target.use(), stepped)->expression;
  // A postfix form whose value is not used is the prefix form.
  const bool value_unused = (e->expr_flags & ef_value_unused) != 0;
  if (op == eok_pre_increment || op == eok_pre_decrement || value_unused)
    return with_setup(target.setup, rvalue(store));
  il_variable* old = make_temporary(complex_of(fk));
  il_expr_node* save = make_assignment_statement(make_variable_lvalue_node(old), target.use())->expression;
  il_expr_node* steps = make_comma_node(save, store);
  return with_setup(target.setup, rvalue(make_comma_node(steps, rvalue(make_variable_rvalue_node(old)))));
}

// The complex value of two real values: a temporary filled part by part.
il_expr_node* complex_from_parts(float_kind fk, il_expr_node* real, il_expr_node* imaginary) {
  il_variable* t = make_temporary(complex_of(fk));
  il_expr_node* set_real =
      make_assignment_statement(part_of_lvalue(make_variable_lvalue_node(t), 0), plain_cast(real, real_of(fk)))
          ->expression;
  il_expr_node* set_imaginary =
      make_assignment_statement(part_of_lvalue(make_variable_lvalue_node(t), 1), plain_cast(imaginary, real_of(fk)))
          ->expression;
  return rvalue(make_comma_node(make_comma_node(set_real, set_imaginary), make_variable_rvalue_node(t)));
}

// The real or imaginary part of an operand of any arithmetic type.
il_expr_node* part_operation(il_expr_node* e) {
  const bool imag = e->operation.op == eok_imag;
  il_expr_node* operand = first_operand(e);
  operand->next = nullptr;
  if (is_complex(operand->type)) return part_of(operand, imag ? 1 : 0);
  // An imaginary value is its imaginary part; a real one its real part.
  const bool own_part = imag == is_imaginary(operand->type);
  if (own_part) return operand;
  return absent_part(operand, e->type);
}

// The operands that an operator tests for truth.
bool tests_operand(int op, bool first) {
  switch (op) {
    case eok_not: case eok_land: case eok_lor: return true;
    case eok_question: return first;
    default: return false;
  }
}

void lower_operation(il_expr_node* e) {
  const int op = e->operation.op;
  il_expr_node* first = first_operand(e);
  // Complex conditions: true when either part is.
  bool is_first = true;
  for (il_expr_node* o = first; o; o = o->next, is_first = false)
    if (tests_operand(op, is_first) && is_complex(o->type)) replace_expr_node(o, complex_truth(detached(o)));
  if (!first) return;
  il_expr_node* second = first->next;
  const bool complex_result = is_complex(e->type);
  il_expr_node* result = nullptr;
  switch (op) {
    case eok_cast:
    case eok_bool_cast:
      if (is_complex_or_imaginary_type(first->type) || is_complex_or_imaginary_type(e->type)) {
        first->next = nullptr;
        result = converted(first, e->type);
      }
      break;
    case eok_negate:
    case eok_conj:
      if (is_complex(first->type)) {
        const float_kind fk = precision_of(first->type);
        first->next = nullptr;
        result = call(runtime(operation_name(op, fk), complex_of(fk), complex_of(fk)), first);
      } else if (op == eok_conj) {
        result = first;
      }
      break;
    case eok_unary_plus:
      if (complex_result) result = first;
      break;
    case eok_real:
    case eok_imag:
      result = part_operation(e);
      break;
    case eok_pre_increment: case eok_pre_decrement: case eok_post_increment: case eok_post_decrement:
      if (is_complex(first->type)) result = complex_increment(e);
      break;
    case eok_add: case eok_subtract: case eok_multiply: case eok_divide:
      if (complex_result) {
        first->next = nullptr;
        result = complex_binary(op, e->type, first, second);
      }
      break;
    case eok_eq: case eok_ne:
      if (is_complex(first->type) || is_complex(second->type)) {
        il_type* type = is_complex(first->type) ? first->type : second->type;
        first->next = nullptr;
        result = plain_cast(complex_binary(op, type, first, second), e->type);
      }
      break;
    case eok_add_assign: case eok_subtract_assign: case eok_multiply_assign: case eok_divide_assign:
      if (is_complex(first->type) || is_complex(second->type)) result = split_compound_assignment(e);
      break;
    case eok_imaginary_multiply:
    case eok_imaginary_divide: {
      // (a i)(b i) = -ab; a / (b i) = -(a/b) i.
      il_expr_node* real = make_operation_node(op == eok_imaginary_multiply ? eok_multiply : eok_divide,
                                               rvalue_type(e->type), first);
      result = make_operation_node(eok_negate, rvalue_type(e->type), real);
      break;
    }
    case eok_fj_add: case eok_jf_add: case eok_fj_subtract: case eok_jf_subtract: {
      // x + y i and its kin: a complex temporary filled part by part.
      first->next = nullptr;
      second->next = nullptr;
      if (is_complex(first->type) || is_complex(second->type)) {
        // An operand the usual conversions made complex (a folded
        // constant): complex arithmetic.
        const bool add = op == eok_fj_add || op == eok_jf_add;
        result = complex_binary(add ? eok_add : eok_subtract, e->type, first, second);
        break;
      }
      const bool real_first = op == eok_fj_add || op == eok_fj_subtract;
      il_expr_node* real = real_first ? first : second;
      il_expr_node* imaginary = real_first ? second : first;
      if (op == eok_fj_subtract) imaginary = make_operation_node(eok_negate, rvalue_type(imaginary->type), imaginary);
      if (op == eok_jf_subtract) real = make_operation_node(eok_negate, rvalue_type(real->type), real);
      result = complex_from_parts(precision_of(e->type), real, imaginary);
      break;
    }
    default:
      break;
  }
  if (result) replace_expr_node(e, result);
}

void lower_constant_node(il_expr_node* e) {
  il_constant* c = e->constant;
  if (!c) return;
  if (c->kind == ck_imaginary || (c->kind == ck_float && is_imaginary(c->type))) return;
  il_complex_value value{};
  if (!is_complex(c->type) || (c->kind != ck_complex && c->kind != ck_aggregate) || !parts_of(c, &value)) return;
  if (is_complex(e->type)) {
    replace_expr_node(e, complex_constant_node(precision_of(c->type), value));
  } else {
    // A complex constant standing for a real or imaginary value: its part.
    il_constant* part = alloc_constant(ck_float);
    part->type = real_of(precision_of(c->type));
    part->float_value = is_imaginary(e->type) ? value.imaginary : value.real;
    il_type* type = e->type;
    replace_expr_node(e, make_constant_node(part));
    e->type = type;
  }
}

// Whether the lowering walk met an expression of complex type: with none,
// nothing is left for the check of the lowered routine to find.
bool complex_expression_seen;

void expr_post(il_expr_node* e, traversal_control*) {
  if (!complex_expression_seen && is_complex(e->type)) complex_expression_seen = true;
  if (e->kind == enk_operation) {
    lower_operation(e);
  } else if (e->kind == enk_constant) {
    lower_constant_node(e);
  } else if (e->kind == enk_builtin_operation && e->builtin.code == bok_complex) {
    // __builtin_complex(x, y) of values known at run time.
    il_expr_node* real = e->builtin.operands;
    il_expr_node* imaginary = real->next;
    real->next = nullptr;
    replace_expr_node(e, complex_from_parts(precision_of(e->type), real, imaginary));
  }
}

void constant_post(il_constant* c, traversal_control*) {
  if ((c->kind == ck_integer || c->kind == ck_float) && is_complex(c->type)) {
    // A real value typed complex (the zero of a value initialization).
    floating_storage real{};
    real.value = c->kind == ck_float ? c->float_value.value : static_cast<double>(static_cast<int64_t>(c->integer_value.bits));
    il_constant* next = c->next;
    set_constant_kind(ck_complex, c);
    c->next = next;
    c->complex_value->real = real;
  }
  if (c->kind == ck_complex) {
    make_structure_constant(c);
  } else if (c->kind == ck_aggregate && is_complex(c->type) && !in_structure_form(c)) {
    wrap_pair(c);
  } else if (c->kind == ck_imaginary) {
    // The value of its imaginary part, as a real constant.
    const floating_storage value = c->float_value;
    set_constant_kind(ck_float, c);
    c->float_value = value;
  }
}

void statement_post(il_statement* s, traversal_control*) {
  switch (s->kind) {
    case stmk_if: case stmk_while: case stmk_end_test_while: case stmk_for:
      if (s->expression && is_complex(s->expression->type)) {
        il_expr_node* next = s->expression->next;
        s->expression = complex_truth(s->expression);
        s->expression->next = next;
      }
      break;
    default:
      break;
  }
}

// What may still have complex operands once the unit is lowered: moves of
// whole values and the ways to reach objects.
bool passes_complex_values(int op) {
  switch (op) {
    case eok_assign: case eok_comma: case eok_question: case eok_call: case eok_dot_field:
    case eok_points_to_field: case eok_subscript: case eok_indirect: case eok_address_of: case eok_va_arg:
    case eok_parens: case eok_array_to_pointer: case eok_block_assign: case eok_lvadj:
      return true;
    default:
      return false;
  }
}

// A complex operation left as it was would reach the translator as a
// structure operation: stop by name instead.
void check_lowered(il_expr_node* e, traversal_control*) {
  if (e->kind != enk_operation) return;
  const int op = e->operation.op;
  if (passes_complex_values(op)) return;
  for (il_expr_node* o = first_operand(e); o; o = o->next) {
    const bool same_complex = op == eok_cast && is_complex(e->type) && types_are_equivalent(o->type, e->type, 0);
    if (is_complex(o->type) && !same_complex && !(op == eok_cast && is_void_type(e->type)))
      not_lowered(std::string("\"") + operator_kind_texts[op] + "\" operations on complex values");
  }
}

traversal_control control() {
  traversal_control block;
  clear_traversal_control(&block);
  block.expr_post_hook = expr_post;
  block.constant_post_hook = constant_post;
  block.statement_post_hook = statement_post;
  block.visit_constants = true;
  // Packed runs are never of a complex type.
  block.plain_number_runs_skipped = true;
  return block;
}

void lower_variable_initializer(il_variable* v) {
  if (v->init_kind != 1 || !v->init_value) return;
  traversal_control block = control();
  traverse_constant(static_cast<il_constant*>(v->init_value), &block);
}

// Each scope before the scopes nested in it, in their order; a work list,
// as blocks may nest far deeper than the stack allows recursion.
void lower_scope_statics(il_scope* outermost) {
  std::vector<il_scope*> work{outermost};
  std::vector<il_scope*> nested;
  while (!work.empty()) {
    il_scope* scope = work.back();
    work.pop_back();
    for (il_variable* v = scope->variables; v; v = v->next) lower_variable_initializer(v);
    // The constant initial values of local statics are kept with the scope.
    for (il_local_static_variable_init* l = scope->local_static_inits; l; l = l->next) {
      traversal_control block = control();
      if (l->kind == 1 && l->value) traverse_constant(static_cast<il_constant*>(l->value), &block);
      if (l->kind == 2 && l->value) traverse_dynamic_init(&block, static_cast<il_dynamic_init*>(l->value));
    }
    nested.clear();
    for (il_scope* n = scope->nested_scopes; n; n = n->next) nested.push_back(n);
    work.insert(work.end(), nested.rbegin(), nested.rend());
  }
}

void lower_routine(il_routine* r) {
  il_scope* scope = r->region ? scope_of_region(r->region) : nullptr;
  if (!scope || !scope->body) return;
  il_scope* saved = lowered_function_scope;
  lowered_function_scope = scope;
  const bool outer_seen = complex_expression_seen;
  complex_expression_seen = false;
  lower_scope_statics(scope);
  traversal_control block = control();
  traverse_statement(scope->body, &block);
  // Every C unit has the complex types (builtins are declared with them),
  // but few routines have complex values: the second walk is for those.
  if (complex_expression_seen) {
    traversal_control check;
    clear_traversal_control(&check);
    check.expr_post_hook = check_lowered;
    traverse_statement(scope->body, &check);
  }
  complex_expression_seen = complex_expression_seen || outer_seen;
  lowered_function_scope = saved;
}

il_type* make_complex_struct(il_scope* file, float_kind fk) {
  il_type* values_type = values_array_type(fk);
  il_field* values = make_field();
  values->type = values_type;
  values->header.name = copy_string_to_il("_Vals", true);
  il_type* t = make_type(tk_struct);
  const std::string name = std::string("_Complex_") + precision_names[fk];
  t->header.name = copy_string_to_il(name.c_str(), true);
  t->header.parent_scope = file;
  t->type_flags &= static_cast<uint8_t>(~tf_incomplete);
  // Named (mangled, type information) as the complex type.
  t->type_flags_3 |= ctf3_lowered_complex;
  t->class_part.first_field = values;
  t->size = values_type->size;
  t->alignment = values_type->alignment;
  values->header.parent_scope = file;
  t->next = file->types;
  file->types = t;
  return t;
}

// The shared complex types become typerefs to their structures, the
// imaginary types typerefs to their real types.
void rewrite_shared_types(il_scope* file) {
  for (int k = 0; k < float_kind_count; ++k) {
    const float_kind fk = static_cast<float_kind>(k);
    if (complex_type_exists(fk)) {
      il_type* st = make_complex_struct(file, fk);
      S.structs[k] = st;
      il_type* ct = get_complex_type(fk);
      set_type_kind_part(ct, tk_typeref);
      ct->typeref.referenced_type = st;
      ct->header.name = st->header.name;
    }
    if (imaginary_type_exists(fk)) {
      il_type* it = get_imaginary_type(fk);
      set_type_kind_part(it, tk_typeref);
      it->typeref.referenced_type = get_float_type(fk);
      const std::string name = std::string("_Imaginary_") + precision_names[fk];
      it->header.name = copy_string_to_il(name.c_str(), true);
    }
  }
  typeref_chains_changed();
}

}  // namespace

bool complex_lowering_needed() {
  for (int k = 0; k < float_kind_count; ++k)
    if (complex_type_exists(static_cast<float_kind>(k)) || imaginary_type_exists(static_cast<float_kind>(k)))
      return true;
  return false;
}

void lower_complex_unit(il_scope* file) {
  S = complex_state{};
  for (il_variable* v = file->variables; v; v = v->next) lower_variable_initializer(v);
  // Routines the lowering adds (the run-time routines) have no bodies.
  for (il_routine* r = file->routines; r; r = r->next) lower_routine(r);
  rewrite_shared_types(file);
}

bool is_complex_only_operator(int op) {
  switch (op) {
    case eok_conj: case eok_real: case eok_imag: case eok_imaginary_multiply: case eok_imaginary_divide:
    case eok_fj_add: case eok_jf_add: case eok_fj_subtract: case eok_jf_subtract:
      return true;
    default:
      return false;
  }
}
