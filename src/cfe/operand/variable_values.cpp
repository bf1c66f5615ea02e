/*
 * Decides when a variable or a larger lvalue can be replaced by a constant, and builds the operand
 * or node that results. Variable lookups pass through one usability test and one reader of the
 * initializer, so qualifiers and language mode are judged alike for them. The rvalue conversion
 * tries that lookup, literal subscripts and the constexpr evaluator, according to the node's
 * shape. When nothing folds, it rewrites the lvalue node in place into an rvalue, so callers must
 * go on with the returned node.
 */
#include "cfe/operand/variable_values.h"

#include <utility>

#include "cfe/decl/entity_flags.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/types/const_convert.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/types.h"

// Matches only a node that is the variable itself; a parenthesized name or a member selection
// answers false. A null out just asks the question.
bool operand_variable(const operand* o, il_variable** out) {
  if (o->kind != ok_expression || !o->node || o->node->kind != enk_variable) return false;
  if (out) *out = o->node->variable;
  return true;
}

// Judges the type alone, not the initializer. A const int qualifies in every mode, a const double
// only in GNU C++ mode, and a const volatile int never, because volatile overrules the other
// grounds.
bool variable_constant_is_usable(const il_variable* v) {
  il_type* t = v->type;
  if (!t) return false;
  uint8_t q = get_type_qualifiers(t, 0);
  bool qualifies = (is_integral_type(t) && (q & tq_const)) || is_template_param_type(t) ||
                   (op_cpp11_constexpr() && is_reference_type(t)) ||
                   (op_gnu_cpp() && is_scalar_type(t) && (q & tq_const));
  return qualifies && !(q & tq_volatile);
}

// The constant initializer of a variable, when it has one.
static il_constant* constant_initializer(const il_variable* v) {
  // init_value is untyped and init_kind says what it points to: 1 for a constant, 2 for a
  // dynamic-initialization record.
  if (!v->init_value) return nullptr;
  if (v->init_kind == 1) return static_cast<il_constant*>(v->init_value);
  // A C++ automatic variable copies its constant in at run time; the value
  // is known all the same (const int n = 2; case n:). C keeps such values
  // out of constant expressions.
  const auto* d = static_cast<const il_dynamic_init*>(v->init_value);
  // The kind is tested before d is read, since the cast above holds only for kind 2.
  if (op_cplusplus() && v->init_kind == 2 && d->init_kind == dik_constant && d->value)
    return static_cast<il_constant*>(d->value);
  return nullptr;
}

// The node itself must have array type; the walk then goes down through member selections to the
// variable that holds it, giving up after 1000 steps.
bool is_automatic_constant_array(const il_expr_node* node) {
  if (!node || !op_cpp11_constexpr() || !is_array_type(node->type)) return false;
  // An array member of such an object (lp.w) too.
  for (int guard = 0; node->kind == enk_operation && node->operation.op == eok_dot_field && guard < 1000; ++guard)
    node = node->operation.operands;
  if (!node || node->kind != enk_variable) return false;
  const il_variable* v = node->variable;
  if (!v || v->sclass != sc_auto || !(v->variable_flags[6] & vf6_constexpr)) return false;
  // For an array the qualifiers are read from the innermost element, so const int a[2][3] is
  // judged by its const int. A class object holding the array is judged by its own type.
  const uint8_t q = get_type_qualifiers(is_array_type(v->type) ? array_innermost_element_type(v->type) : v->type, 0);
  if (!(q & tq_const) || (q & tq_volatile)) return false;
  const il_constant* c = constant_initializer(v);
  return c && c->kind == ck_aggregate;
}

il_constant* get_variable_constant_value_ex(il_variable* v, bool copy, bool intern,
                                            bool also_in_c) {
  if (!op_cplusplus() && !also_in_c) return nullptr;
  if (!variable_constant_is_usable(v)) return nullptr;
  il_constant* c = constant_initializer(v);
  if (!c) return nullptr;
  // Arrays and classes in braces have no single value and give none. Only an aggregate that reads
  // as a complex value goes on, and it is interned because parts dies with this block.
  if (c->kind == ck_aggregate) {
    // A complex value written in braces is a value all the same.
    il_constant parts;
    if (complex_value_of(c, &parts) == c) return nullptr;
    c = intern_constant(&parts);
  }
  // An address as a variable's value counts only in C++11 constexpr or GNU C++ mode.
  if (c->kind == ck_address && !op_cpp11_constexpr() && !op_gnu_cpp()) return nullptr;
  if (copy && c->kind == ck_template_param) c = make_il_copy_of_constant(c);
  // The initializer's constant belongs to the variable, so its origin is cleared on a local copy,
  // and interning gives that copy a lifetime beyond this call.
  if (intern && c->origin_expression) {
    il_constant tmp;
    copy_constant(&tmp, c);
    tmp.origin_expression = nullptr;
    c = intern_constant(&tmp);
  }
  return c;
}

il_constant* get_variable_constant_value(il_variable* v) {
  return get_variable_constant_value_ex(v, false, false, false);
}

// out is set for every variable node, even when the variable turns out to have no constant value.
il_constant* variable_node_constant_value(il_expr_node* node, bool copy, il_variable** out) {
  if (!node || node->kind != enk_variable) return nullptr;
  if (out) *out = node->variable;
  return get_variable_constant_value_ex(node->variable, copy, false, false);
}

il_constant* operand_variable_constant_value(operand* o) {
  il_variable* v = nullptr;
  if (!operand_variable(o, &v)) return nullptr;
  return get_variable_constant_value(v);
}

void make_variable_operand(il_variable* v, const source_position* pos, operand* out,
                           pending_use* uses) {
  // A plain void variable is no lvalue in C++ or strict mode, so it becomes an rvalue and carries
  // no pending uses; const void still takes the lvalue path.
  bool unqualified_void = is_void_type(v->type) && get_type_qualifiers(v->type, 0) == 0;
  if ((op_strict() || op_cplusplus()) && unqualified_void) {
    make_expression_operand(out, make_variable_rvalue_node(v));
  } else {
    make_lvalue_operand(out, make_variable_lvalue_node(v));
    if (out->kind != ok_error) out->pending_uses = uses;
  }
  if (pos) out->position = *pos;
  // Last, because it works on the finished operand, which up to here names the reference itself.
  if (op_cplusplus() && is_native_reference_type(v->type)) dereference_reference_operand(out);
}

void make_variable_constant_operand(const il_constant* c, il_variable* v, operand* out) {
  // The origin is recorded on a copy, leaving the caller's constant unchanged. Variables made by
  // the compiler get no origin.
  il_constant copy;
  copy_constant(&copy, c);
  if (expression_form_needed() && !(v->variable_flags[3] & vf3_made_by_compiler))
    copy.origin_expression = make_variable_rvalue_node(v);
  make_constant_operand(out, &copy);
}

bool fold_string_literal_subscript(const il_constant* pointer, const il_constant* index,
                                   il_constant* out) {
  // Subscripts commute, so 1["ab"] arrives with the integer first. Two integers still fail the
  // address test below.
  if (pointer->kind == ck_integer) std::swap(pointer, index);
  if (pointer->kind != ck_address || pointer->address.base_kind != abk_constant ||
      pointer->address.offset != 0)
    return false;
  auto* s = static_cast<const il_constant*>(pointer->address.base);
  if (!s || s->kind != ck_string || string_char_kind(s) != 0) return false;
  if (index->kind != ck_integer || !is_integral_type(index->type)) return false;
  int64_t i = static_cast<int64_t>(index->integer_value.bits);
  // An unsigned index with its top bit set would look negative in i, so it is refused here; a
  // signed negative one fails the range test.
  if (!constant_is_signed(index) && index->integer_value.sign_bit()) return false;
  if (i < 0 || static_cast<uint64_t>(i) >= s->string.length) return false;
  il_type* element = array_element_type(s->type);
  if (!element || !is_narrow_char_type(element)) return false;
  integer_kind ik = skip_typerefs(element)->integer.int_kind;
  unsigned char byte = static_cast<unsigned char>(s->string.text[i]);
  uint64_t value = byte;
  // Sign extension for a signed element type: byte 0xE9 becomes 0xFFFFFFFFFFFFFFE9, which is -23,
  // while an unsigned element keeps 233.
  if (integer_kind_signed(ik) && (byte & 0x80)) value |= ~uint64_t(0xFF);
  init_constant(out, ck_integer);
  set_integer_constant_value(out, target_integer_from_unsigned(value), ik);
  out->type = element;
  return true;
}

// Whether the member selections end at a constexpr variable that is not
// volatile.
static bool constexpr_member_read(const il_expr_node* node) {
  // For p.q.x this steps from x's selection to p. A selection through a pointer is another
  // operation, so it stops the walk and the answer is false.
  for (int guard = 0; node && node->kind == enk_operation && node->operation.op == eok_dot_field && guard < 1000;
       ++guard)
    node = node->operation.operands;
  if (!node || node->kind != enk_variable || !node->variable) return false;
  const il_variable* v = node->variable;
  return (v->variable_flags[6] & vf6_constexpr) && !(get_type_qualifiers(v->type, 0) & tq_volatile);
}

// The pointer and index operands of a subscript, when both fold.
static bool fold_subscript(il_expr_node* node, il_constant* out) {
  il_expr_node* a = node->operation.operands;
  il_expr_node* b = a ? a->next : nullptr;
  if (!a || !b) return false;
  il_constant ca, cb;
  // Both start as error constants, so neither is uninitialized if folding the first operand fails.
  init_constant(&ca, ck_error);
  init_constant(&cb, ck_error);
  if (!fold_expression_to_constant(a, &ca, 0) || !fold_expression_to_constant(b, &cb, 0))
    return false;
  return fold_string_literal_subscript(&ca, &cb, out);
}

// With is_constant given, out must be valid too. Test *is_constant rather than out afterwards: an
// evaluation whose result is not accepted may already have written there.
il_expr_node* rvalue_of_lvalue_node(il_expr_node* node, int* is_constant, il_constant* out,
                                    const source_position* position) {
  il_type* t = node->type;
  il_type* result_type;
  // A function becomes a pointer to it, while an array keeps its type here and is not turned into
  // a pointer.
  if (is_routine_type(t))
    result_type = make_pointer_type(t);
  else if (is_array_type(t))
    result_type = t;
  else
    result_type = rvalue_type(t);
  if (is_constant) {
    *is_constant = 0;
    bool folded = false;
    if (node->kind == enk_variable && op_cplusplus()) {
      if (il_constant* c = get_variable_constant_value_ex(node->variable, true, false, false)) {
        copy_constant(out, c);
        folded = true;
      }
    } else if (node->kind == enk_operation) {
      switch (node->operation.op) {
        case eok_subscript:
          // The string literal route comes first and is closed in strict mode. The evaluator
          // follows only where constexpr evaluation is wanted, and its result counts only as an
          // integer or floating value; other elements stay nodes.
          folded = !op_strict() && fold_subscript(node, out);
          // An element of a constexpr automatic array (or of an array a
          // constexpr call gives): the evaluator reads it.
          if (!folded && constexpr_evaluation_wanted())
            folded = evaluate_expression_at(node, position ? position : &null_source_position, out, false) &&
                     (out->kind == ck_integer || out->kind == ck_float);
          break;
        case eok_dot_field:
          // A member of a constexpr object ("A::r2.a", "p.q.x"): a constant,
          // so the object is not needed at run time (a static member may
          // have no definition of its own).
          // (Wanted in any evaluated context, where a non-constant
          // operand elsewhere in the expression may have ended the
          // tracking of constness.)
          if (constexpr_member_read(node) && op_cpp11_constexpr() && !in_template_definition() &&
              !(curr_expr_context && curr_expr_context->attribute_argument))
            folded = evaluate_expression_at(node, position ? position : &null_source_position, out, false) &&
                     (out->kind == ck_integer || out->kind == ck_float);
          break;
        case eok_real:
        case eok_imag: {
          // A part of a constant complex variable ("__real__ S::c" of a
          // constexpr member) is a constant as the variable's value is:
          // the variable is not needed at run time.
          il_expr_node* e = node->operation.operands;
          while (e && e->kind == enk_operation && e->operation.op == eok_parens) e = e->operation.operands;
          // The variable may hold a complex or a plain floating constant, and the selected part
          // must come out as a floating constant to be accepted.
          if (e && e->kind == enk_variable && op_cplusplus())
            if (il_constant* c = get_variable_constant_value_ex(e->variable, true, false, false))
              folded = (c->kind == ck_complex || c->kind == ck_float) &&
                       fold_unary_in_context(node->operation.op, c, result_type, position, out, nullptr) &&
                       out->kind == ck_float;
          break;
        }
        // The parentheses are dropped: the recursion answers for the inner node and sets
        // *is_constant itself. Without is_constant this switch is not reached, and the
        // parenthesized node is converted as it stands.
        case eok_parens:
          return rvalue_of_lvalue_node(node->operation.operands, is_constant, out, nullptr);
        default:
          break;
      }
    }
    if (folded) {
      // The node is still the untouched lvalue here, so the constant remembers the expression as
      // written.
      if (expression_form_needed())
        out->origin_expression = node;
      *is_constant = 1;
      return nullptr;
    }
  }
  // Order matters: second_type must take the lvalue's type before type is replaced. For a const
  // int variable, second_type keeps const int and type becomes int.
  node->expr_flags &= static_cast<uint8_t>(~(ef_is_lvalue | ef_is_xvalue));
  node->second_type = node->type;
  node->type = result_type;
  return node;
}

il_expr_node* rvalue_of_lvalue_node_in_context(il_expr_node* node, int* is_constant,
                                               il_constant* out, const source_position* pos,
                                               bool constant_context) {
  // The context lives in this frame, so it must be popped before returning.
  expr_context ctx;
  push_expr_context(&ctx, constant_context ? eck_constant_expression : eck_evaluated);
  il_expr_node* result = rvalue_of_lvalue_node(node, is_constant, out, pos);
  pop_expr_context();
  return result;
}
