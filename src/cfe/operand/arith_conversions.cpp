/*
 * Works out the types of arithmetic and converts operands to them: the common type of two
 * operands, promotions, arguments passed to an ellipsis, and the special cases of imaginary,
 * vector and scoped enum operands. usual_arithmetic_conversions settles vectors first, then
 * floating types, then integers. Bit-fields promote by their width, which is found by following
 * the expression down to the field selection. In some C modes, unsigned values wider than int but
 * narrower than long long also wrap at their width: operation_wrap_width picks the width from the
 * operands, and wrap_operation_result masks the result and stores the width in its node's flags,
 * where the next operation finds it.
 */
#include "cfe/operand/arith_conversions.h"

#include <cstring>

#include "cfe/operand/class_conversions.h"

#include "cfe/diag/diag_control.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/tokens.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"

namespace {
// Shares an int with the float_kind values, so it must stay distinct from fk_float, fk_double and
// fk_long_double, which float_rank compares it with.
constexpr int not_floating = 3;

// Complex and imaginary types give the kind of their parts, so precision can be compared without
// regard to domain.
int float_kind_of(const il_type* t) {
  const il_type* s = skip_typerefs(t);
  if (s->kind == tk_float || s->kind == tk_complex || s->kind == tk_imaginary)
    return s->floating.fkind;
  return not_floating;
}

integer_kind integer_kind_of(const il_type* t) {
  const il_type* s = skip_typerefs(t);
  return s->kind == tk_integer ? s->integer.int_kind : ik_none;
}

bool same_size(integer_kind a, integer_kind b) {
  return targ_integer_kind_size(a) == targ_integer_kind_size(b);
}

// The result kind of two promoted integer kinds.
integer_kind combined_integer_kind(integer_kind l, integer_kind r) {
  // Kinds are tested from the highest rank down and the first match wins. Both must be promoted
  // already, since whatever is left at the end is taken as int.
  auto either = [&](integer_kind k) { return l == k || r == k; };
  if (either(ik_unsigned_long_long)) return ik_unsigned_long_long;
  if (either(ik_long_long)) {
    // A long long cannot hold every value of an unsigned type of its own size. With 8-byte long
    // and long long, unsigned long and long long give unsigned long long; with a 4-byte long they
    // give long long.
    if ((same_size(ik_long_long, ik_long) && either(ik_unsigned_long)) ||
        (same_size(ik_long_long, ik_int) && either(ik_unsigned_int)))
      return ik_unsigned_long_long;
    return ik_long_long;
  }
  if (either(ik_unsigned_long)) return ik_unsigned_long;
  if (either(ik_long)) {
    // The same rule one rank lower: where long and int are both 4 bytes, long and unsigned int
    // give unsigned long, unless the long-preserving switch keeps long.
    if (!fe_switch(opt_long_preserving_rules) && same_size(ik_long, ik_int) &&
        either(ik_unsigned_int))
      return ik_unsigned_long;
    return ik_long;
  }
  if (either(ik_unsigned_int)) return ik_unsigned_int;
  return ik_int;
}
}  // namespace

// The wider kind wins, and an operand that is not floating follows the other: float with int gives
// float. Old C with the fltdbl control at 2 computes even float operands as double.
int float_rank(int left, int right) {
  if (left == fk_long_double || right == fk_long_double) return fk_long_double;
  if (left == fk_double || right == fk_double) return fk_double;
  if (left == not_floating && right == not_floating) return not_floating;
  return op_old_c() && ctrl_num(CTRL_fltdbl) == 2 ? fk_double : fk_float;
}

// A vector with a scalar takes the vector's type. Incompatible vectors give the error type without
// a diagnostic, which is left to the caller.
il_type* vector_composite_type(il_type* a, il_type* b) {
  bool va = is_vector_or_vecreg_type(a), vb = is_vector_or_vecreg_type(b);
  if (va && !vb) return skip_typerefs(a);
  if (vb && !va) return skip_typerefs(b);
  il_type* dominant = nullptr;
  if (vector_types_compatible(skip_typerefs(a), skip_typerefs(b), 1, &dominant) && dominant)
    return dominant;
  return get_error_type();
}

il_type* usual_arithmetic_conversions(const operand* left, il_type* left_type,
                                      const operand* right, il_type* right_type) {
  // An operand, where given, overrides the type argument. Passing the operand matters for
  // bit-fields, whose width can be seen only through its node.
  if (left) left_type = left->type;
  if (right) right_type = right->type;
  if (is_error_type(left_type) || is_error_type(right_type)) return get_error_type();
  if (is_vector_or_vecreg_type(left_type) || is_vector_or_vecreg_type(right_type))
    return vector_composite_type(left_type, right_type);
  left_type = skip_typerefs(left_type);
  right_type = skip_typerefs(right_type);
  int rank = float_rank(float_kind_of(left_type), float_kind_of(right_type));
  if (rank != not_floating) {
    float_kind fk = static_cast<float_kind>(rank);
    // Precision and domain are chosen apart: a float imaginary with a real double gives a double
    // complex, and the result is imaginary only when both sides are.
    bool li = is_imaginary_type(left_type), ri = is_imaginary_type(right_type);
    if (is_complex_or_imaginary_type(left_type) || is_complex_or_imaginary_type(right_type))
      return li && ri ? get_imaginary_type(fk) : get_complex_type(fk);
    return get_float_type(fk);
  }
  il_type* lp = left ? promoted_operand_type(left) : integral_promotion_type(left_type);
  il_type* rp = right ? promoted_operand_type(right) : integral_promotion_type(right_type);
  integer_kind lk = integer_kind_of(lp), rk = integer_kind_of(rp);
  // Reached when a side is neither floating nor integer, such as a pointer. It also guarantees
  // that the integer members read below are valid.
  if (lk == ik_none || rk == ik_none) return get_error_type();
  integer_kind k = combined_integer_kind(lk, rk);
  if (op_microsoft()) {
    const il_type* ls = skip_typerefs(lp);
    const il_type* rs = skip_typerefs(rp);
    bool lm = lk == k, rm = rk == k;
    bool lsized = ls->integer.enum_flags & ief_sized_spelling;
    bool rsized = rs->integer.enum_flags & ief_sized_spelling;
    // The sized spelling survives only if each operand that already has the result kind is spelled
    // so. If just one operand has that kind, it alone decides.
    if ((lm && rm && lsized && rsized) || (lm && !rm && lsized) || (rm && !lm && rsized))
      return get_sized_integer_type(k);
  }
  return get_integer_type(k);
}

il_type* usual_arithmetic_conversion_type(const operand* left, const operand* right) {
  return usual_arithmetic_conversions(left, nullptr, right, nullptr);
}

// With no operands at hand, bit-field widths play no part; both types promote by kind alone.
il_type* usual_arithmetic_conversion_of_types(il_type* left, il_type* right) {
  return usual_arithmetic_conversions(nullptr, left, nullptr, right);
}

// Recognises only a direct `.` or `->` selection, whose second operand is the field. Looking
// through commas, assignments and the like is up to the callers.
il_field* node_bit_field(const il_expr_node* node) {
  if (!node || node->kind != enk_operation) return nullptr;
  if (node->operation.op != eok_dot_field && node->operation.op != eok_points_to_field)
    return nullptr;
  const il_expr_node* member = node->operation.operands ? node->operation.operands->next : nullptr;
  if (!member || member->kind != enk_field || !member->field) return nullptr;
  il_field* f = member->field;
  return (f->field_flags[1] & ff1_bit_field) ? f : nullptr;
}

// The node must be a bit-field selection itself, as bit_field_value_node returns it. With a 32-bit
// int, a 5-bit unsigned field promotes to int and a 32-bit one to unsigned int, while a 40-bit
// unsigned long long field generally keeps its type in C.
il_type* bit_field_promotion_type(const il_expr_node* node) {
  il_field* f = node_bit_field(node);
  il_type* declared = f->type;
  if (!(node->expr_flags & (ef_is_lvalue | ef_is_xvalue))) declared = rvalue_type(declared);
  il_type* t = skip_typerefs(declared);
  // Dependent, error and other non-integer types are handed back as they are, since the width
  // rules below need an integer kind.
  if (t->kind == tk_template_param || t->kind == tk_error || t->kind != tk_integer) return t;
  integer_kind k = t->integer.int_kind;
  // A bit_field_width of zero falls back to the declared width.
  uint64_t width = f->bit_field_width ? f->bit_field_width : f->declared_width;
  uint64_t kind_bits = targ_integer_kind_size(k) * TARG_CHAR_BIT;
  // C++ allows a width beyond that of the type, the excess being padding: `int x : 40` with a
  // 32-bit int counts as 32 bits.
  if (op_cplusplus() && width > kind_bits) width = kind_bits;
  bool long_long = k == ik_long_long || k == ik_unsigned_long_long;
  uint64_t long_bits = targ_integer_kind_size(ik_long) * TARG_CHAR_BIT;
  // In Microsoft and GNU C++ modes a long long field keeps its type however narrow it is, even at
  // 3 bits. GNU C below 40000 does so only when the width equals that of long.
  if (long_long && (op_microsoft() || op_gnu_cpp() ||
                    (op_gnu_c() && op_gnu_version() < 40000 && width == long_bits)))
    return t;
  uint64_t int_bits = targ_integer_kind_size(ik_int) * TARG_CHAR_BIT;
  // The field records whether it is signed (a plain bit-field as the
  // options make it).
  bool is_signed = (f->flag_byte & ffb_signed_bit_field) != 0;
  integer_kind result = k;
  // An int holds every value of a narrower field, signed or not; at exactly the width of int the
  // field's signedness decides.
  if (width < int_bits) {
    result = ik_int;
  } else if (width == int_bits) {
    result = is_signed ? ik_int : ik_unsigned_int;
  } else if (op_gnu_c() && op_gnu_version() == 40000 && k == ik_unsigned_long_long &&
             width < targ_integer_kind_size(ik_long_long) * TARG_CHAR_BIT) {
    // For GNU version 40000 exactly, an unsigned long long field of, say, 40 bits becomes signed
    // long long, which can hold all its values.
    result = ik_long_long;
  }
  // Returning the type itself rather than looking one up by kind keeps what it carries beyond the
  // kind, such as a sized spelling.
  if (result == k) return t;
  return get_integer_type(result);
}

namespace {

// The field selection whose bit-field type a value has: the selection
// itself, or the value of a comma, an assignment or an increment or
// decrement ending in one, or a statement expression ending in one (their
// type is the bit-field's, so they promote as it does: `(x, s.u25) > -1`
// compares as int).
const il_expr_node* bit_field_value_node(const il_expr_node* node) {
  // Each turn steps to the operand that supplies the value, until a bit-field selection is found
  // or the node runs out.
  while (node && !node_bit_field(node)) {
    if (node->kind == enk_statement) {
      // A statement expression's value is its last expression statement's.
      const il_statement* block = node->statement;
      const il_statement* last = block && block->kind == stmk_block ? block->block_part.first : nullptr;
      while (last && last->next) last = last->next;
      // An empty block, or one ending in another kind of statement, gives null and ends the
      // search.
      node = last && last->kind == stmk_expr ? last->expression : nullptr;
      continue;
    }
    if (node->kind != enk_operation) return nullptr;
    const il_expr_node* first = node->operation.operands;
    switch (node->operation.op) {
      case eok_comma: node = first ? first->next : nullptr; break;
      case eok_assign: case eok_add_assign: case eok_subtract_assign: case eok_multiply_assign:
      case eok_divide_assign: case eok_remainder_assign: case eok_shift_left_assign:
      case eok_shift_right_assign: case eok_and_assign: case eok_or_assign: case eok_xor_assign:
      case eok_post_increment: case eok_post_decrement: case eok_pre_increment: case eok_pre_decrement:
        // The value of these has the type of the left operand, so the search goes on there and not
        // on the right.
        node = first;
        break;
      default: return nullptr;
    }
  }
  return node_bit_field(node) ? node : nullptr;
}

}  // namespace

il_type* promoted_operand_type(const operand* o) {
  // Old C skips the width rules and promotes a bit-field by its declared type like any other
  // value.
  if (!op_old_c() && o->kind == ok_expression)
    if (const il_expr_node* field = bit_field_value_node(o->node)) return bit_field_promotion_type(field);
  il_type* t = o->type;
  if (o->category == vc_glvalue) t = rvalue_type(t);
  return integral_promotion_type(t);
}

void promote_operand(operand* o) {
  if (operand_is_error(o)) return;
  convert_operand_to_type_implicit(promoted_operand_type(o), o, true);
}

namespace {

// A value of a wrapping width keeps the width in the upper bits of its
// node's flags (width - 32: 1 to 31).
constexpr int wrap_flag_shift = 3;

// The signedness has a meaning only when bits is not 0.
struct value_width {
  int bits;  // 0: not an integer
  bool is_unsigned;
};

// In the other modes operation_wrap_width gives 0, which makes the two wrap functions do nothing.
bool wrapping_bit_fields() { return !op_cplusplus() && !op_microsoft() && !op_old_c(); }

// The width an integer value has of its own: the one an earlier operation
// marked, or a wide bit-field's; no bits for any other value.
value_width own_width(const operand* o) {
  if (o->kind == ok_expression && o->node) {
    // A mark of 8 in the upper five bits stands for 8 + 32 = 40 bits. It is always read as
    // unsigned, because operation_wrap_width gives no width for signed results.
    if (int marked = o->node->expr_flags >> wrap_flag_shift) return {marked + 32, true};
    if (const il_expr_node* node = bit_field_value_node(o->node)) {
      const il_field* f = node_bit_field(node);
      il_type* declared = skip_typerefs(f->type);
      uint64_t width = f->bit_field_width ? f->bit_field_width : f->declared_width;
      uint64_t long_long_bits = targ_integer_kind_size(ik_long_long) * TARG_CHAR_BIT;
      uint64_t int_bits = targ_integer_kind_size(ik_int) * TARG_CHAR_BIT;
      // The test goes by size and not by kind, so a field declared with a 64-bit long counts as
      // well. The width must lie strictly between: with a 32-bit int, 33 to 63 bits.
      if (declared->kind == tk_integer && targ_integer_kind_size(declared->integer.int_kind) * TARG_CHAR_BIT ==
                                              long_long_bits &&
          width > int_bits && width < long_long_bits)
        return {static_cast<int>(width), !(f->flag_byte & ffb_signed_bit_field)};
    }
  }
  return {0, false};
}

value_width width_of_value(const operand* o) {
  il_type* t = skip_typerefs(o->type);
  if (!t || t->kind != tk_integer) return {0, false};
  // Asked before the promoted type, which would count an unsigned 40-bit field as 64 bits and lose
  // the wrapping.
  if (value_width own = own_width(o); own.bits) return own;
  il_type* promoted = skip_typerefs(integral_promotion_type(t));
  return {static_cast<int>(targ_integer_kind_size(promoted->integer.int_kind) * TARG_CHAR_BIT),
          !is_signed_integer_type(promoted)};
}

bool is_wrapping_width(int bits) {
  return bits > static_cast<int>(targ_integer_kind_size(ik_int) * TARG_CHAR_BIT) &&
         bits < static_cast<int>(targ_integer_kind_size(ik_long_long) * TARG_CHAR_BIT);
}

// Tells whether a value has a width of its own without working out any promotion, as
// width_of_value may have to.
bool has_own_width(const operand* o) {
  const il_type* t = skip_typerefs(o->type);
  return t && t->kind == tk_integer && own_width(o).bits;
}

// Whether some integer kind is of a wrapping width itself; worked out
// again only when the target's sizes change.
bool plain_widths_wrap() {
  struct Sizes {
    uint64_t sizes[4];
    bool wraps;
  };
  // No target has sizes of zero, so the first call differs from these and works out the answer.
  static Sizes known{{0, 0, 0, 0}, true};
  const uint64_t now[4] = {TARG_SIZEOF_SHORT, TARG_SIZEOF_INT, TARG_SIZEOF_LONG, TARG_SIZEOF_LONG_LONG};
  if (std::memcmp(now, known.sizes, sizeof now) != 0) {
    std::memcpy(known.sizes, now, sizeof now);
    known.wraps = false;
    for (int k = 0; k < integer_kind_count; ++k)
      if (is_wrapping_width(static_cast<int>(targ_integer_kind_size(static_cast<an_integer_kind>(k)) * TARG_CHAR_BIT)))
        known.wraps = true;
  }
  return known.wraps;
}

// Masks off the bits above the width, which must be 33 to 63. For 40 the low word is all ones and
// the high word is (1 << 8) - 1 = 0xff.
void wrap_to_width(operand* o, int width) {
  if (operand_is_error(o)) return;
  operand mask;
  make_int_constant_operand(&mask, 0);
  set_integer_constant(&mask.constant, 0xffffffffu, static_cast<uint32_t>((uint64_t{1} << (width - 32)) - 1),
                       ik_unsigned_long_long);
  mask.type = mask.constant.type;
  mask.position = o->position;
  // Type, position and value are copied first because o is both an input and the result of the
  // operation built below. The result keeps the type o had.
  il_type* type = o->type;
  source_position pos = o->position;
  operand value = *o;
  build_binary_operation(&mask, &value, eok_and, type, false, o, &pos, &pos);
  o->position = pos;
}

}  // namespace

// Gives the width at which the result wraps, or 0 for none; right is null for a unary operation.
int operation_wrap_width(const operand* left, const operand* right) {
  if (!wrapping_bit_fields() || operand_is_error(left) || (right && operand_is_error(right))) return 0;
  // Any other value is as wide as its promoted type, which is no wrapping
  // width while no integer kind is one: with no width of its own on either
  // side nothing wraps, and the promotions need not be asked (every
  // operand of every arithmetic operation comes here).
  if (!has_own_width(left) && !(right && has_own_width(right)) && !plain_widths_wrap()) return 0;
  value_width l = width_of_value(left);
  value_width r = right ? width_of_value(right) : value_width{0, false};
  if (!l.bits || (right && !r.bits)) return 0;
  // The wider operand decides. An unsigned 40-bit value with an int gives 40; with a 64-bit long
  // long the width is 64, which does not wrap, so the answer is 0.
  int bits = l.bits > r.bits ? l.bits : r.bits;
  // At equal widths one unsigned side is enough. With no right operand r.bits is 0 and cannot
  // match.
  bool is_unsigned = (l.bits == bits && l.is_unsigned) || (r.bits == bits && r.is_unsigned);
  return is_wrapping_width(bits) && is_unsigned ? bits : 0;
}

void wrap_converted_operand(operand* o, bool was_signed, int width) {
  // A negative value that has been converted has ones above the width, which must go before the
  // operation: -1 at 40 bits becomes 2^40 - 1. An operand that was unsigned has none to remove.
  if (width && was_signed) wrap_to_width(o, width);
}

// may_carry tells that the operation can set bits above the width, as an addition can. Without it
// the result is only marked.
void wrap_operation_result(operand* result, int width, bool may_carry) {
  if (!width || operand_is_error(result)) return;
  if (may_carry) wrap_to_width(result, width);
  // Marking comes after masking, because wrap_to_width puts a new node into the result. The lower
  // three flag bits are kept; width 40 is stored as (40 - 32) << 3 = 64. A constant has no mark.
  if (result->kind == ok_expression && result->node)
    result->node->expr_flags = static_cast<uint8_t>((result->node->expr_flags & 0x07) |
                                                    ((width - 32) << wrap_flag_shift));
}

// An array that is not an lvalue still decays to a pointer here; strict mode reports it first, and
// the conversion goes ahead either way.
void check_nonlvalue_array_argument(operand* o) {
  if (!o->type || !is_array_type(o->type) || !operand_is_prvalue_or_xvalue(o)) return;
  if (op_strict()) expr_diag_at(297, strict_discretionary_severity, &o->position);
  convert_array_operand(o);
}

void prepare_ellipsis_argument(operand* o, bool cpp_argument) {
  // The callee reads a class object it may not change in place: a copy.
  if (cpp_argument) copy_argument_passed_in_memory(o, nullptr);
  // With Microsoft bugs emulated, an incomplete class argument is passed on untouched: it skips
  // the operand conversions here and the incomplete-type error further down.
  bool keep_incomplete_class = op_microsoft_bugs() && cpp_argument &&
                               !context_tracks_constness();
  if (!(keep_incomplete_class && operand_is_lvalue(o) && is_class_type(o->type) &&
        is_incomplete_type(o->type))) {
    apply_operand_conversions(o, 0);
    check_nonlvalue_array_argument(o);
  }
  // The conversions above may themselves have failed, and nothing further should then be reported.
  if (operand_is_error(o)) return;
  il_type* t = o->type;
  // Integers go through promote_operand, which sees the node, so that a bit-field argument
  // promotes by its width and not by its declared type.
  if (is_integer_type(t)) {
    promote_operand(o);
    return;
  }
  if (is_incomplete_type(t)) {
    if (keep_incomplete_class && is_class_type(t)) return;
    if (is_incomplete_nullptr_type(t))
      operand_error(2175, o);
    else
      operand_error(70, o);
    return;
  }
  // Class objects have no default promotion and are passed as they are; at most a C++ argument
  // gets a warning.
  if (is_class_type(t)) {
    if (op_cplusplus() && cpp_argument && context_tracks_constness())
      expr_warning_at(1304, &o->position);
    return;
  }
  // What is left follows the default argument promotions, by which a float becomes a double.
  il_type* promoted = default_argument_promoted_type(t);
  if (promoted != t) convert_operand_to_type_implicit(promoted, o, true);
}

// An imaginary operand stays imaginary and anything else becomes real, integers included. An
// operand already of the kind is left without a cast.
void convert_operand_float_kind(int fk, operand* o) {
  il_type* t = skip_typerefs(o->type);
  if ((t->kind == tk_float || t->kind == tk_imaginary) && t->floating.fkind == fk) return;
  il_type* target = t->kind == tk_imaginary ? get_imaginary_type(static_cast<float_kind>(fk))
                                            : get_float_type(static_cast<float_kind>(fk));
  convert_operand_to_type_implicit(target, o, true);
}

// Chooses operators for operands of which at least one is imaginary, so that they need not be
// widened to complex. False means that no such operator applies: the operands are then
// unconverted, *out_operator is eok_last and *out_type is not written.
bool select_complex_operator(int token, operand* left, operand* right, il_type** out_type,
                             uint8_t* out_operator, int* out_float_kind) {
  *out_operator = eok_last;
  bool l = is_imaginary_type(left->type), r = is_imaginary_type(right->type);
  int k = float_rank(float_kind_of(left->type), float_kind_of(right->type));
  auto real_floating = [](const il_type* t) { return is_float_type(t) != 0; };
  int kind = k;
  il_type* result = nullptr;
  uint8_t op = eok_last;
  bool assignment = token == tok_star_equal || token == tok_slash_equal ||
                    token == tok_plus_equal || token == tok_minus_equal;
  if (token == tok_star || token == tok_slash || token == tok_star_equal ||
      token == tok_slash_equal) {
    if (l && r) {
      // Multiplying or dividing two imaginary values gives a real one: ai * bi is -ab, and ai / bi
      // is a / b.
      result = get_float_type(static_cast<float_kind>(k));
      if (token == tok_star_equal) {
        // The real product cannot be held by an imaginary left side, so the warning is given and
        // the right operand becomes `(right, 0)`. Its side effects still happen, and the left side
        // is multiplied by zero.
        expr_warning_at(1064, &left->position);
        operand saved = *right;
        il_constant zero;
        init_constant(&zero, ck_error);
        set_zero_value_constant(right->type, &zero);
        il_expr_node* comma =
            make_comma_node(operand_to_expr_node(right), make_interned_constant_node(&zero));
        make_expression_operand(right, comma);
        copy_operand_attributes(right, &saved);
        *out_operator = eok_multiply_assign;
      } else if (token == tok_slash_equal) {
        *out_operator = eok_divide_assign;
      } else {
        *out_operator = token == tok_star ? eok_imaginary_multiply : eok_divide;
      }
      // Returns early because `op` is not set on this path and the common ending would overwrite
      // *out_operator. Only the right operand is converted, as the left is the object assigned to.
      if (assignment) {
        convert_operand_float_kind(k, right);
        *out_type = result;
        *out_float_kind = k;
        return true;
      }
      op = *out_operator;
    } else if (l || r) {
      // One real and one imaginary operand give an imaginary result. A complex partner is turned
      // down below, and an integer one takes the precision of the imaginary side.
      il_type* other = l ? right->type : left->type;
      il_type* imaginary = l ? left->type : right->type;
      if (real_floating(other))
        kind = k;
      else if (is_integer_type(other))
        kind = float_kind_of(imaginary);
      else
        return false;
      result = get_imaginary_type(static_cast<float_kind>(kind));
      // a / bi is -(a / b)i, so a division with the imaginary operand on the right needs an
      // operator of its own, while ai / b is a plain division of the parts.
      if (token == tok_star) op = eok_multiply;
      // A real left operand divided by an imaginary one (an integer left
      // operand converted to the real type first, as C99 converts it).
      else if (token == tok_slash) op = r ? eok_imaginary_divide : eok_divide;
      else op = token == tok_star_equal ? eok_multiply_assign : eok_divide_assign;
    } else {
      return false;
    }
  } else if (token == tok_plus || token == tok_minus || token == tok_plus_equal ||
             token == tok_minus_equal) {
    if (l && r) {
      // Sums and differences of imaginary values stay imaginary, so the ordinary operators do.
      result = get_imaginary_type(static_cast<float_kind>(k));
      op = token == tok_plus ? eok_add
           : token == tok_minus ? eok_subtract
           : token == tok_plus_equal ? eok_add_assign
                                     : eok_subtract_assign;
    } else if ((l || r) && !assignment) {
      il_type* other = l ? right->type : left->type;
      // Only a real floating partner is accepted here; an integer is turned down, unlike for
      // multiplication and division.
      if (!real_floating(other)) return false;
      result = get_complex_type(static_cast<float_kind>(k));
      // Real and imaginary operands become the two parts of a complex result. The operator records
      // which side is imaginary, which matters for the sign: a - bi is not bi - a.
      if (token == tok_plus)
        op = r ? eok_fj_add : eok_jf_add;
      else
        op = r ? eok_fj_subtract : eok_jf_subtract;
    } else {
      return false;
    }
  } else {
    return false;
  }
  // In an assignment the left operand must remain the object stored to, so only the right one is
  // converted.
  if (!assignment) convert_operand_float_kind(kind, left);
  convert_operand_float_kind(kind, right);
  *out_type = result;
  *out_operator = op;
  *out_float_kind = kind;
  return true;
}

// Finds the vector type in which an operand and the type on its other side are combined. On false
// the type is the error type, and error 1648 has been reported unless one of the inputs was
// already an error.
bool vector_operand_result_type(operand* o, il_type* other, bool operand_is_right,
                                il_type** out_type) {
  *out_type = get_error_type();
  if (operand_is_error(o) || is_error_type(other)) return false;
  il_type* p = skip_typerefs(o->type);
  il_type* composite = nullptr;
  bool p_vector = is_vector_or_vecreg_type(p);
  // An arithmetic scalar adopts the other side's type only if that is a vecreg type; beside any
  // other vector type it ends in the error below.
  if (is_vecreg_type(other) && !p_vector) {
    if (is_arithmetic_type(p)) composite = skip_typerefs(other);
  } else if (p_vector) {
    vector_types_compatible(skip_typerefs(other), p, 1, &composite);
  }
  if (!composite) {
    // The types are swapped so that the message names the left one first, whichever operand is
    // being checked.
    if (operand_is_right)
      operand_error_types(1648, o, other, o->type);
    else
      operand_error_types(1648, o, o->type, other);
    return false;
  }
  *out_type = composite;
  return true;
}

// At least one operand must be a scoped enum. If the types differ, the error goes to the opposite
// operand and the result still takes the scoped enum's type, the left one's if both are scoped.
void check_scoped_enum_operands(operand* left, operand* right, il_type** out_type) {
  *out_type = skip_typerefs(left->type);
  if (types_are_equivalent(left->type, right->type, 0)) return;
  if (is_scoped_enum_type(left->type)) {
    operand_error(2301, right);
  } else {
    operand_error(2301, left);
    *out_type = skip_typerefs(right->type);
  }
}
