/*
 * Folds unary and binary operators whose operands are already constants, giving the value the
 * target would compute. Both folders, fold_unary_operation and fold_binary_operation, clear their
 * outputs, settle error and dependent operands first, then start the result as an error constant
 * carrying the result type and pick a helper by operator and operand kind. The helpers fill that
 * result, answer whether they folded, and leave the first message they meet in a local
 * constant_message. A shared last step reports that message and turns the outcome into 1 or 0.
 * Integers are computed in 64 bits and fitted to the result type when stored; an address is a base
 * with an offset, and arithmetic touches the offset alone.
 */
#include "cfe/types/const_fold.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lower/lowering.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/host_float.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_walk.h"
#include "cfe/types/types.h"

namespace {

bool cplusplus() { return type_modes.cplusplus; }
bool gnu_mode() { return type_modes.gnu_c_mode || type_modes.gnu_cpp_mode; }
// Severity for signed integer overflow: a warning normally, the strict-mode severity when strict
// mode is on.
int warning_or_strict() { return fe_settings.strict_mode ? strict_error_severity : ds_warning; }

// The first message wins: number 0 means none so far, and later notes are dropped. A division by
// zero is therefore not replaced by a range message found when the placeholder value is stored.
void note(constant_message* m, int number, int severity) {
  if (m->number) return;
  m->number = number;
  m->severity = severity;
}

// An address cast to an integer type keeps the kind ck_address, so its type class says integer
// while it has no integer value to compute with. The folders test for this first and treat it as a
// base plus an offset.
bool is_integer_typed_address(const il_constant* c) {
  return c->kind == ck_address && (c->flags1 & cf1_type_converted) && is_integer_type(c->type);
}

// The type must be a floating one: the kind is read without a test.
float_kind fkind(const il_constant* c) { return skip_typerefs(c->type)->floating.fkind; }

// Gates the is_dependent_type tests. During lowering they are off; in a single-unit run they are
// on; with several units they run just inside a template scope or a scope with one of the 0x60
// flag bits. The stack pointer and depth are tested before the stack is indexed.
bool dependent_test_applies() {
  if (lowering_in_progress) return false;
  if (!type_modes.multi_unit) return true;
  return template_scope_depth >= 0 ||
         (scope_stack && scope_stack_depth >= 0 && (scope_stack[scope_stack_depth].flags[0] & 0x60));
}

// A template parameter is dependent whatever the gate above says; for an aggregate the answer lies
// in its type and the gate applies.
bool operand_is_dependent(const il_constant* c) {
  if (c->kind == ck_template_param) return true;
  return c->kind == ck_aggregate && dependent_test_applies() && is_dependent_type(c->type);
}

// Starting from ck_error means that a helper which gives up early leaves an error constant behind,
// which finish looks for.
void start_result(il_constant* result, il_type* type) {
  init_constant(result, ck_error);
  result->type = type;
}

// The type comes in by value, so callers may pass result->type itself: it is read before the kind
// is changed and is put back afterwards.
void set_integer_result(il_constant* result, il_type* type, uint64_t v) {
  set_constant_kind(ck_integer, result);
  result->type = type;
  result->integer_value.bits = v;
}

// The epilogue both folders share.
int finish(il_constant* result, bool folded, unsigned flags, const source_position* position,
           const constant_message& m, constant_message* out, int* not_constant, bool not_integral) {
  // With ccf_report_errors set, a result still at ck_error counts as folded, so the caller goes on
  // with an error constant instead of treating the expression as non-constant. The answer of
  // report_conversion_diagnostic is applied last and can still turn that, or a finished fold, into
  // a failure.
  if (m.number) {
    bool constant = report_conversion_diagnostic(m, flags, out, position, result);
    if (result->kind == ck_error && (flags & ccf_report_errors)) folded = true;
    if (!constant) folded = false;
  }
  if (folded) {
    // The mark goes on last because helpers that copy an operand into the result would overwrite
    // the flags.
    if (not_integral) result->flags1 |= cf1_not_integral_constant;
  } else if (not_constant) {
    *not_constant = 1;
  }
  return folded ? 1 : 0;
}

// --- Integers ------------------------------------------------------------------------------------

bool fold_integer_arithmetic(operator_kind op, const il_constant* l, const il_constant* r,
                             il_constant* result, constant_message* m) {
  // Signedness is taken from the left operand alone, so both operands must already have been
  // brought to a common type.
  const int is_signed = constant_is_signed(l);
  target_integer_value v = l->integer_value;
  int overflow = 0;
  switch (op) {
    case eok_add: add_target_integers(&v, r->integer_value, is_signed, &overflow); break;
    case eok_subtract: subtract_target_integers(&v, r->integer_value, is_signed, &overflow); break;
    case eok_multiply: multiply_target_integers(&v, r->integer_value, is_signed, &overflow); break;
    case eok_divide:
    case eok_remainder: {
      // Nothing is divided when the divisor is zero. The break leaves the switch with value 0,
      // which is stored as an ordinary integer result; whether the fold stands is then decided in
      // finish from message 39 or 180.
      if (r->integer_value.bits == 0) {
        note(m, op == eok_divide ? 39 : 180, ds_error);
        v.bits = 0;
        break;
      }
      if (op == eok_divide)
        divide_target_integers(&v, r->integer_value, is_signed, &overflow);
      else
        remainder_target_integers(&v, r->integer_value, is_signed, &overflow);
      break;
    }
    default:
      return false;
  }
  // Unsigned arithmetic wraps by definition, so its overflow is not noted, and no range message is
  // asked for below.
  if (overflow && is_signed) note(m, 61, warning_or_strict());
  constant_message range;
  // The operations above work on 64 bits and are not told the type's width. In a 32-bit int,
  // 2147483647 + 1 gives 2147483648 with no overflow there, so noticing that it does not fit is
  // left to this store.
  set_checked_integer_value(result, v, is_signed != 0, false, is_signed ? &range : nullptr);
  if (range.number) note(m, range.number, range.severity);
  return true;
}

bool fold_shift(operator_kind op, const il_constant* l, const il_constant* r, il_constant* result,
                constant_message* m) {
  constant_message shift_message;
  // A refused count ends the fold. An accepted one may still carry a warning, which is noted below
  // while the shift goes on.
  if (!check_shift_count(l->type, r, &shift_message)) {
    note(m, shift_message.number, shift_message.severity);
    return false;
  }
  if (shift_message.number) note(m, shift_message.number, shift_message.severity);
  const uint64_t width = skip_typerefs(l->type)->size * TARG_CHAR_BIT;
  uint64_t count = r->integer_value.bits;
  bool twice = false;
  // For a 32-bit operand shifted by 35, a target that reduces the count shifts by 3. Otherwise the
  // shift is made in two steps, 31 and then 1, which moves every original bit out without asking
  // the shift routine for a count as large as the width.
  if (count >= width) {
    if (TARG_TOO_LARGE_SHIFT_COUNT_IS_TAKEN_MODULO_SIZE) {
      count %= width;
    } else {
      count = width - 1;
      twice = true;
    }
  }
  target_integer_value v = l->integer_value;
  const bool is_signed = constant_is_signed(l);
  if (op == eok_shift_right) {
    bool arithmetic = is_signed && TARG_RIGHT_SHIFT_IS_ARITHMETIC;
    // A negative value is held sign-extended to 64 bits, and a logical shift would draw those
    // upper ones into the result. For a 32-bit -1 shifted by 4, the mask leaves 0xFFFFFFFF and the
    // shift gives 0x0FFFFFFF. The test for width below 64 keeps the host shift defined.
    if (is_signed && !TARG_RIGHT_SHIFT_IS_ARITHMETIC && width < 64) v.bits &= (uint64_t{1} << width) - 1;
    shift_right_target_integer(&v, static_cast<unsigned>(count), arithmetic);
    if (twice) shift_right_target_integer(&v, 1, arithmetic);
  } else {
    // Bits lost on the left are not diagnosed: the flag is required by the call and goes no
    // further.
    int overflow = 0;
    shift_left_target_integer(&v, static_cast<unsigned>(count), &overflow);
    if (twice) shift_left_target_integer(&v, 1, &overflow);
  }
  set_checked_integer_value(result, v, false, false, nullptr);
  return true;
}

// --- Floating values ---------------------------------------------------------------------------

bool fold_float_arithmetic(operator_kind op, const il_constant* l, const il_constant* r, il_constant* result,
                           constant_message* m) {
  float_kind k = fkind(l);
  int overflow = 0, invalid = 0;
  constant_kind kind = ck_float;
  // A sum or difference has the kind of its operands, read from the left one. A product or
  // quotient is imaginary when exactly one operand is: 2i * 3 is imaginary, 6i / 2i is real.
  if (op == eok_add || op == eok_subtract)
    kind = l->kind;
  else
    kind = (l->kind == ck_imaginary) != (r->kind == ck_imaginary) ? ck_imaginary : ck_float;
  floating_storage out{0};
  // The divisor is loaded with its own kind. Where division by zero is permitted, the division
  // below runs and yields whatever the floating routines give.
  if (op == eok_divide && load_floating_value(&r->float_value, fkind(r)) == 0 &&
      !float_division_by_zero_permitted()) {
    note(m, 39, ds_error);
    return false;
  }
  switch (op) {
    case eok_add: add_floating_values(&l->float_value, &r->float_value, k, &out, &overflow, &invalid); break;
    case eok_subtract: subtract_floating_values(&l->float_value, &r->float_value, k, &out, &overflow, &invalid); break;
    case eok_multiply: multiply_floating_values(&l->float_value, &r->float_value, k, &out, &overflow, &invalid); break;
    case eok_divide: divide_floating_values(&l->float_value, &r->float_value, k, &out, &overflow, &invalid); break;
    default: return false;
  }
  // Leaving before the kind is set keeps the result at ck_error for finish.
  if (overflow) {
    note(m, 223, ds_error);
    return false;
  }
  // The result type is saved and set again so that it survives the change of kind.
  il_type* type = result->type;
  set_constant_kind(kind, result);
  result->type = type;
  result->float_value = out;
  return true;
}

bool fold_float_comparison(operator_kind op, const il_constant* l, const il_constant* r, il_constant* result) {
  int unordered = 0;
  int c = compare_floating_values(&l->float_value, &r->float_value, fkind(l), &unordered);
  bool v = false;
  // With a NaN operand the value of c means nothing, so this comes before the switch: != is true,
  // and the other comparisons are false, even NaN == NaN.
  if (unordered) {
    v = op == eok_ne;
  } else {
    switch (op) {
      case eok_eq: v = c == 0; break;
      case eok_ne: v = c != 0; break;
      case eok_gt: v = c > 0; break;
      case eok_lt: v = c < 0; break;
      case eok_ge: v = c >= 0; break;
      case eok_le: v = c <= 0; break;
      default: return false;
    }
  }
  set_integer_result(result, result->type, v ? 1 : 0);
  return true;
}

// Both parts as host doubles, whatever kind the constant had; they are brought to the target's
// kind when store_complex writes them.
struct complex_parts {
  double re, im;
};

// Gives a real, imaginary or integer constant a zero for the part it lacks, so the complex
// formulas need no special cases. k is the kind used to read floating parts; an integer is read as
// signed.
complex_parts parts_of(const il_constant* c, float_kind k) {
  switch (c->kind) {
    case ck_complex:
      return {load_floating_value(&c->complex_value->real, k), load_floating_value(&c->complex_value->imaginary, k)};
    case ck_imaginary: return {0, load_floating_value(&c->float_value, k)};
    case ck_float: return {load_floating_value(&c->float_value, k), 0};
    case ck_integer: return {static_cast<double>(static_cast<int64_t>(c->integer_value.bits)), 0};
    default: return {0, 0};
  }
}

// Stores a complex result; 1061 when a part is out of range.
bool store_complex(il_constant* result, complex_parts v, float_kind k, constant_message* m) {
  il_type* type = result->type;
  set_constant_kind(ck_complex, result);
  result->type = type;
  // One flag serves both parts, so an overflow in either one fails the whole value. By then the
  // result has already become ck_complex.
  int overflow = 0;
  store_floating_value(v.re, k, &overflow, &result->complex_value->real);
  store_floating_value(v.im, k, &overflow, &result->complex_value->imaginary);
  if (overflow) {
    note(m, 1061, ds_error);
    return false;
  }
  return true;
}

// The right operand's kind is used when the left is not floating, as with an integer plus a
// complex value; the right one must be floating then.
float_kind complex_kind(const il_constant* l, const il_constant* r) {
  const il_type* t = skip_typerefs(l->type);
  if (is_floating_point_type(t)) return t->floating.fkind;
  return skip_typerefs(r->type)->floating.fkind;
}

// a / b as the run-time routines divide (Smith's method: no overflow of
// the divisor's squared magnitude), with C99 Annex G's recovery of the
// quotients that come out NaN+NaNi: a nonzero value divided by zero is
// infinite, an infinite one divided by a finite one infinite, a finite one
// divided by an infinite one zero.
complex_parts complex_quotient(complex_parts a, complex_parts b) {
  double x, y;
  // The larger part of the divisor goes below the line, so the ratio stays within 1 in magnitude.
  // For (1+2i)/(3+4i), ratio is 0.75 and denom 6.25, giving x = 2.75/6.25 = 0.44 and y = 0.5/6.25
  // = 0.08.
  if (std::fabs(b.re) < std::fabs(b.im)) {
    const double ratio = b.re / b.im, denom = b.re * ratio + b.im;
    x = (a.re * ratio + a.im) / denom;
    y = (a.im * ratio - a.re) / denom;
  } else {
    const double ratio = b.im / b.re, denom = b.im * ratio + b.re;
    x = (a.im * ratio + a.re) / denom;
    y = (a.im - a.re * ratio) / denom;
  }
  // One usable part is enough to keep the quotient; the recovery below is for results where both
  // parts are NaN.
  if (!std::isnan(x) || !std::isnan(y)) return {x, y};
  const double inf = std::numeric_limits<double>::infinity();
  // A zero divisor arrives here because its ratio is 0/0. The infinity takes the sign of the
  // divisor's real part: 1/(0+0i) becomes infinity in the real part and NaN in the imaginary one,
  // which Annex G still counts as infinite.
  if (b.re == 0 && b.im == 0 && (!std::isnan(a.re) || !std::isnan(a.im)))
    return {std::copysign(inf, b.re) * a.re, std::copysign(inf, b.re) * a.im};
  if ((std::isinf(a.re) || std::isinf(a.im)) && std::isfinite(b.re) && std::isfinite(b.im)) {
    // Infinite parts become 1 and finite ones 0, with their signs kept, so that the products below
    // cannot form infinity minus infinity. Multiplying by infinity afterwards restores the size.
    const double p = std::copysign(std::isinf(a.re) ? 1.0 : 0.0, a.re);
    const double q = std::copysign(std::isinf(a.im) ? 1.0 : 0.0, a.im);
    return {inf * (p * b.re + q * b.im), inf * (q * b.re - p * b.im)};
  }
  if ((std::isinf(b.re) || std::isinf(b.im)) && std::isfinite(a.re) && std::isfinite(a.im)) {
    // The same replacement is done on the divisor; the factor 0.0 then leaves zeros that carry the
    // right signs. For 1/(inf+inf i), p and q are 1 and the result is 0 and -0.
    const double p = std::copysign(std::isinf(b.re) ? 1.0 : 0.0, b.re);
    const double q = std::copysign(std::isinf(b.im) ? 1.0 : 0.0, b.im);
    return {0.0 * (a.re * p + a.im * q), 0.0 * (a.im * p - a.re * q)};
  }
  return {x, y};
}

bool fold_complex(operator_kind op, const il_constant* l, const il_constant* r, il_constant* result,
                  constant_message* m) {
  float_kind k = complex_kind(l, r);
  complex_parts a = parts_of(l, k), b = parts_of(r, k);
  switch (op) {
    case eok_add: return store_complex(result, {a.re + b.re, a.im + b.im}, k, m);
    case eok_subtract: return store_complex(result, {a.re - b.re, a.im - b.im}, k, m);
    case eok_multiply: return store_complex(result, {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}, k, m);
    case eok_divide: {
      // The squared magnitude serves the zero test alone; the quotient itself comes from
      // complex_quotient.
      double d = b.re * b.re + b.im * b.im;
      if (d == 0 && !float_division_by_zero_permitted()) {
        note(m, 39, ds_error);
        return false;
      }
      return store_complex(result, complex_quotient(a, b), k, m);
    }
    case eok_eq:
    case eok_ne: {
      bool equal = a.re == b.re && a.im == b.im;
      // Comparing two truths covers both operators: for != with equal values, false == true gives
      // 0, and with unequal values false == false gives 1.
      set_integer_result(result, result->type, (op == eok_eq) == equal ? 1 : 0);
      return true;
    }
    default:
      return false;
  }
}

// Operators that mix real and imaginary operands. Both operands are single floating values, x from
// the left and y from the right, and the operator tells which is imaginary.
bool fold_mixed(operator_kind op, const il_constant* l, const il_constant* r, il_constant* result,
                constant_message* m) {
  float_kind k = complex_kind(l, r);
  double x = load_floating_value(&l->float_value, fkind(l));
  double y = load_floating_value(&r->float_value, fkind(r));
  il_type* type = result->type;
  int overflow = 0;
  switch (op) {
    case eok_imaginary_multiply:
      set_constant_kind(ck_float, result);
      result->type = type;
      // The minus sign is i * i = -1: 2i * 3i gives -6, a real value.
      store_floating_value(-(x * y), k, &overflow, &result->float_value);
      break;
    case eok_imaginary_divide:
      if (y == 0 && !float_division_by_zero_permitted()) {
        note(m, 39, ds_error);
        return false;
      }
      set_constant_kind(ck_imaginary, result);
      result->type = type;
      // 1/i is -i, so a real 6 divided by 2i gives -3i.
      store_floating_value(-(x / y), k, &overflow, &result->float_value);
      break;
    case eok_fj_add: return store_complex(result, {x, y}, k, m);
    // In the jf forms the left operand is the imaginary one, so the parts change places: 2i + 5 is
    // stored as {5, 2}, and 2i - 5 as {-5, 2}.
    case eok_jf_add: return store_complex(result, {y, x}, k, m);
    case eok_fj_subtract: return store_complex(result, {x, -y}, k, m);
    case eok_jf_subtract: return store_complex(result, {-y, x}, k, m);
    default: return false;
  }
  if (overflow) {
    note(m, 223, ds_error);
    return false;
  }
  return true;
}

// --- Addresses ----------------------------------------------------------------------------------

bool same_base(const il_constant* a, const il_constant* b) {
  return address_constant_base(a, a) == address_constant_base(b, b);
}

// An integer constant counts as an address made of offset alone, so a null pointer or a pointer
// cast from a number can be compared too. Offsets are read as signed.
int64_t offset_of(const il_constant* c) {
  return static_cast<int64_t>(c->kind == ck_integer ? c->integer_value.bits : c->address.offset);
}

bool compare_address_constants(operator_kind op, const il_constant* l, const il_constant* r,
                               il_constant* result) {
  // Within one base the offsets decide all six comparisons. Between different bases the order is
  // not known before the program is laid out, so just == and != go further.
  if (same_base(l, r)) {
    int64_t a = offset_of(l), b = offset_of(r);
    bool v = false;
    switch (op) {
      case eok_eq: v = a == b; break;
      case eok_ne: v = a != b; break;
      case eok_gt: v = a > b; break;
      case eok_lt: v = a < b; break;
      case eok_ge: v = a >= b; break;
      case eok_le: v = a <= b; break;
      default: return false;
    }
    set_integer_result(result, result->type, v ? 1 : 0);
    return true;
  }
  if (op != eok_eq && op != eok_ne) return false;
  // A variable does not lie at address zero, so null against a variable's address is known to be
  // unequal. Other pairs of different bases stay unfolded.
  auto null_against_variable = [](const il_constant* zero, const il_constant* address) {
    return pointer_constant_is_zero(zero) && address->kind == ck_address &&
           address->address.base_kind == abk_variable && constant_is_compile_time_value(address);
  };
  if (null_against_variable(l, r) || null_against_variable(r, l)) {
    set_integer_result(result, result->type, op == eok_ne ? 1 : 0);
    return true;
  }
  return false;
}

bool compare_member_pointer_constants(operator_kind op, const il_constant* l, const il_constant* r,
                                      il_constant* result) {
  if (op != eok_eq && op != eok_ne) return false;
  if (l->kind != ck_ptr_to_member || r->kind != ck_ptr_to_member) return false;
  bool equal = false;
  const void* ml = l->ptr_to_member.member;
  const void* mr = r->ptr_to_member.member;
  // Members are read as fields when bit 0x02 is clear, so both sides must agree on that bit before
  // any cast; sides that disagree compare unequal.
  if (((l->ptr_to_member_flags ^ r->ptr_to_member_flags) & 0x02) == 0) {
    // Two null member pointers are equal; a null one and a real one are not.
    if (!ml || !mr) {
      equal = ml == mr;
    } else if (l->ptr_to_member_flags & 0x02) {
      equal = ml == mr;
    } else {
      const auto* fl = static_cast<const il_field*>(ml);
      const auto* fr = static_cast<const il_field*>(mr);
      // Different fields at the same place compare equal when the pointers' own offsets agree too,
      // as two members of one union do.
      equal = fl == fr || (fl->byte_offset == fr->byte_offset && fl->bit_offset == fr->bit_offset &&
                           l->ptr_to_member.offset == r->ptr_to_member.offset);
    }
  }
  set_integer_result(result, result->type, (op == eok_eq) == equal ? 1 : 0);
  return true;
}

// GNU C steps void and function pointers by one byte. A null type gives 0, and
// fold_pointer_difference tests for 0 before it divides.
uint64_t element_size_for_arithmetic(const il_type* pointee) {
  const il_type* p = skip_typerefs(pointee);
  if (!p) return 0;
  if (type_modes.gnu_c_mode && (p->kind == tk_void || p->kind == tk_routine)) return 1;
  return p->size;
}

// Answers false, with *truth untouched, when the value is not known at compile time. Addresses
// take part as well as numbers: what counts as true is not being a null value.
bool logical_truth(const il_constant* c, bool* truth) {
  if (!constant_is_compile_time_value(c)) return false;
  *truth = !constant_is_null_pointer_value(c);
  return true;
}

}  // namespace

// In the GNU modes a floating division by zero is folded; elsewhere it is error 39.
bool float_division_by_zero_permitted() { return gnu_mode(); }

// Answers 1 when the shift may be folded, perhaps with a warning in *message, and 0 when it may
// not. A count that is missing or not an integer constant passes with no message, since there is
// nothing to check.
int check_shift_count(const il_type* left_type, const il_constant* count, constant_message* message) {
  *message = constant_message{};
  if (!count || count->kind != ck_integer) return 1;
  // Negative counts are tested first: read as unsigned bits, -1 is larger than any width and would
  // get message 63 instead of 62.
  if (constant_is_signed(count) && count->integer_value.sign_bit()) {
    message->number = 62;
    message->severity = ds_error;
    return 0;
  }
  const uint64_t width = skip_typerefs(left_type)->size * TARG_CHAR_BIT;
  if (count->integer_value.bits >= width) {
    message->number = 63;
    // The Microsoft and GNU modes accept a count that is too large with a warning, and fold_shift
    // then reduces or splits it.
    if (type_modes.microsoft_mode || gnu_mode()) {
      message->severity = ds_warning;
      return 1;
    }
    message->severity = ds_error;
    return 0;
  }
  return 1;
}

// For callers that want just the message number; the severity and the verdict are dropped.
void check_shift_count(il_type* left_type, int* out_message, const il_constant* count) {
  constant_message m;
  check_shift_count(left_type, count, &m);
  *out_message = m.number;
}

// Adds index * element_size to the offset, or subtracts it, and answers nonzero when either step
// overflowed. With offset 8, index 3 and size 4 the offset becomes 20, or -4 when subtracting. The
// index and the offset may differ in signedness, hence the mixed routines.
int add_scaled_index_to_offset(il_constant* offset, const il_constant* index, uint64_t element_size,
                               bool offset_signed, bool subtract) {
  int overflow = 0, product_overflow = 0;
  target_integer_value product = index->integer_value;
  const int index_signed = constant_is_signed(index);
  multiply_target_integers(&product, target_integer_value{element_size}, index_signed, &product_overflow);
  if (subtract)
    subtract_target_integers_mixed(&offset->integer_value, offset_signed, product, index_signed, &overflow);
  else
    add_target_integers_mixed(&offset->integer_value, offset_signed, product, index_signed, &overflow);
  return overflow || product_overflow;
}

// Size 0 stands for an unknown size: any offset that is not negative then passes. Constants that
// are not addresses pass as well.
int address_within_object(const il_constant* address) {
  if (address->kind == ck_integer) return 1;
  if (address->kind != ck_address) return 1;
  int64_t offset = static_cast<int64_t>(address->address.offset);
  uint64_t size = 0;
  switch (address->address.base_kind) {
    case abk_variable: {
      const auto* v = static_cast<const il_variable*>(address->address.base);
      const il_type* t = v ? skip_typerefs(v->type) : nullptr;
      if (t && !(t->type_flags & tf_incomplete)) {
        // A class with layout flag 0x20 is treated like an incomplete type: its size is not relied
        // on.
        bool unknown = is_class_type(t) && (t->class_part.class_supplement->layout_flags & 0x20);
        if (!unknown) size = t->size;
      }
      break;
    }
    case abk_constant: {
      const auto* c = static_cast<const il_constant*>(address->address.base);
      size = c->kind == ck_string ? c->string.length : skip_typerefs(c->type)->size;
      break;
    }
    case abk_nonstring_constant:
      size = skip_typerefs(static_cast<const il_constant*>(address->address.base)->type)->size;
      break;
    case abk_uuidof: {
      const il_type* p = pointed_to_type(address->type);
      size = p ? skip_typerefs(p)->size : 0;
      break;
    }
    default:
      size = 0;
      break;
  }
  if (offset < 0) return 0;
  // One past the end is allowed: for an int[4] of 16 bytes, offset 16 passes and 20 does not.
  return size == 0 || static_cast<uint64_t>(offset) <= size;
}

// Takes the address as a and the integer as n, whichever side they stood on. The plain add and
// subtract operators mean an address cast to an integer, so the step is one byte; the pointer
// operators scale by the pointee's size.
bool fold_pointer_arithmetic(const il_constant* a, operator_kind op, const il_constant* n,
                             il_constant* result, constant_message* m) {
  uint64_t element_size = 1;
  if (op != eok_add && op != eok_subtract) {
    const il_type* pointee = pointed_to_type(a->type);
    // The size of a variable-length array is not known until run time, so there is no step to
    // scale by.
    if (pointee && type_involves_vla(pointee)) {
      set_error_constant(result);
      return false;
    }
    element_size = element_size_for_arithmetic(pointee);
  }
  if (n->kind != ck_integer) return false;
  il_constant offset;
  init_constant(&offset, ck_error);
  address_offset_as_integer_constant(&offset, a);
  bool subtract = op == eok_subtract || op == eok_pointer_subtract;
  // The offset has the signedness of the integer type the address was cast to; for real pointers
  // it counts as a ptrdiff_t.
  bool offset_signed = (op == eok_add || op == eok_subtract) ? constant_is_signed(a) != 0
                                                            : integer_kind_signed(TARG_PTRDIFF_T_INT_KIND);
  int overflow = add_scaled_index_to_offset(&offset, n, element_size, offset_signed, subtract);
  // An address held in an unsigned integer type wraps like any unsigned value, so its overflow
  // gets no message.
  bool quiet = (op == eok_add || op == eok_subtract) && !constant_is_signed(a);
  if (overflow && !quiet) note(m, 61, ds_error);
  // copy_constant brings the operand's type with it, so the wanted type is saved here and put back
  // below.
  il_type* type = result->type;
  copy_constant(result, a);
  if (result->kind == ck_integer)
    result->integer_value = offset.integer_value;
  else
    set_address_offset_from_integer(result, &offset);
  if (type) result->type = type;
  // Leaving the object gets a warning, 176 for a subscript and 171 otherwise. For an int a[4], a +
  // 5 has offset 20 against 16 bytes. In C++11 and later, outside the GNU and Microsoft modes, the
  // expression also stops being a constant.
  if (op == eok_pointer_add || op == eok_pointer_subtract || op == eok_subscript) {
    if (!address_within_object(result)) {
      note(m, op == eok_subscript ? 176 : 171, ds_warning);
      if (cplusplus() && fe_settings.std_version >= 201103 && !gnu_mode() && !type_modes.microsoft_mode)
        return false;
    }
  }
  return true;
}

bool fold_pointer_difference(const il_constant* l, const il_constant* r, il_type* result_type,
                             il_constant* result, constant_message* m) {
  // The byte difference is divided by the element size: int pointers at offsets 20 and 8 give 12 /
  // 4 = 3. Addresses cast to integers skip the division, and an element size of 0 ends the fold
  // before it.
  if (same_base(l, r)) {
    il_constant a, b;
    init_constant(&a, ck_error);
    init_constant(&b, ck_error);
    address_offset_as_integer_constant(&a, l);
    address_offset_as_integer_constant(&b, r);
    int overflow = 0;
    target_integer_value d = a.integer_value;
    subtract_target_integers_mixed(&d, 1, b.integer_value, 1, &overflow);
    if (overflow) note(m, 61, ds_error);
    if (!is_integer_type(r->type)) {
      uint64_t size = element_size_for_arithmetic(pointed_to_type(r->type));
      if (size == 0) return false;
      divide_target_integers(&d, target_integer_value{size}, 1, &overflow);
      if (overflow) note(m, 61, ds_error);
    }
    set_constant_kind(ck_integer, result);
    result->type = result_type;
    set_checked_integer_value(result, d, false, false, nullptr);
    return true;
  }
  // Differences across bases are an extension, accepted in the GNU and Microsoft modes.
  if (!gnu_mode() && !type_modes.microsoft_mode) return false;
  if (gnu_mode() && l->kind == ck_address && r->kind == ck_address && l->address.base_kind == abk_label &&
      r->address.base_kind == abk_label) {
    // The difference of two labels cannot be a number yet, so the result points at both addresses.
    // They are copied and interned because the operands may be temporaries of the caller.
    il_constant lc, rc;
    init_constant(&lc, ck_error);
    init_constant(&rc, ck_error);
    copy_constant(&lc, l);
    copy_constant(&rc, r);
    set_constant_kind(ck_address_difference, result);
    result->type = get_integer_type(TARG_PTRDIFF_T_INT_KIND);
    result->address_difference.minuend = intern_constant(&lc);
    result->address_difference.subtrahend = intern_constant(&rc);
    return true;
  }
  // Subtracting a null pointer from a char pointer leaves the left address itself, now with an
  // integer type. The byte-sized element is what makes a division unnecessary.
  if (constant_is_compile_time_value(r) && constant_is_null_pointer_value(r) &&
      is_narrow_char_type(pointed_to_type(l->type))) {
    copy_constant(result, l);
    retype_constant(result, result_type);
    return true;
  }
  return false;
}

// Unpacks each element of the 16-byte vector into a scalar constant, folds that with
// fold_unary_operation and packs the answer back. One element that does not fold fails the whole
// vector, with the result partly rewritten.
bool fold_vector_elementwise(operator_kind op, const il_constant* vector, il_constant* result) {
  if (vector->kind != ck_vector) return false;
  il_type* element = vector_element_type(vector->type);
  const il_type* e = skip_typerefs(element);
  const int size = e->kind == tk_float ? 4 : static_cast<int>(e->size);
  copy_constant(result, vector);
  for (int i = 0; i < 16; i += size) {
    uint64_t bits = 0;
    // Elements are stored with the most significant byte first: bytes 0x12 0x34 of a two-byte
    // element read as 0x1234. The packing loop below must keep the same order.
    for (int k = 0; k < size; ++k) bits = bits << 8 | vector->vector_bytes[i + k];
    il_constant scalar, folded;
    init_constant(&scalar, ck_integer);
    init_constant(&folded, ck_error);
    scalar.type = element;
    if (e->kind == tk_float) {
      uint32_t w = static_cast<uint32_t>(bits);
      float f;
      std::memcpy(&f, &w, sizeof f);
      set_constant_kind(ck_float, &scalar);
      scalar.float_value.value = f;
    } else {
      bool is_signed = integer_kind_signed(e->integer.int_kind);
      uint64_t width = static_cast<uint64_t>(size) * 8;
      // Scalars are held sign-extended to 64 bits: a 16-bit 0xFFFE must become -2 for the fold to
      // see the right value. An eight-byte element needs no extension, and shifting by 64 would be
      // undefined.
      if (is_signed && width < 64 && (bits >> (width - 1)) & 1) bits |= ~((uint64_t{1} << width) - 1);
      scalar.integer_value.bits = bits;
    }
    int not_constant = 0, dependent = 0;
    constant_message ignored;
    // Messages for single elements are caught in a local and dropped, so an overflowing element
    // wraps quietly.
    if (!fold_unary_operation(op, &scalar, element, &folded, ccf_reporting_allowed, nullptr, &not_constant,
                              &dependent, &ignored))
      return false;
    uint64_t out = 0;
    if (folded.kind == ck_float) {
      float f = static_cast<float>(folded.float_value.value);
      uint32_t w;
      std::memcpy(&w, &f, sizeof w);
      out = w;
    } else {
      out = folded.integer_value.bits;
    }
    for (int k = 0; k < size; ++k) result->vector_bytes[i + k] = static_cast<uint8_t>(out >> (8 * (size - 1 - k)));
  }
  return true;
}

// Answers 1 when the result holds a value, which may be an error constant. The result must not be
// the operand itself, since it is reset before the operand is read. The pointers not_constant,
// dependent and out may be null.
int fold_unary_operation(operator_kind op, const il_constant* operand, il_type* result_type,
                         il_constant* result, unsigned flags, const source_position* position,
                         int* not_constant, int* dependent, constant_message* out) {
  if (not_constant) *not_constant = 0;
  if (dependent) *dependent = 0;
  if (out) *out = constant_message{};
  // An error operand counts as folded, so the error passes upward without a second message.
  if (operand->kind == ck_error) {
    set_error_constant(result);
    return 1;
  }
  il_constant parts;
  operand = complex_value_of(operand, &parts);
  // A dependent operand has no value until instantiation. The result is left untouched and both
  // flags are set, so the caller can tell this case from a plain non-constant.
  if (cplusplus() && (operand_is_dependent(operand) || (dependent_test_applies() && is_dependent_type(result_type)))) {
    if (dependent) *dependent = 1;
    if (not_constant) *not_constant = 1;
    return 0;
  }
  // A difference of labels can stand as a constant of its own, but no further operator is folded
  // on it.
  if (operand->kind == ck_address_difference) {
    if (not_constant) *not_constant = 1;
    return 0;
  }
  start_result(result, result_type);
  constant_message m;
  bool folded = false;
  const bool integer_address = is_integer_typed_address(operand);
  // fkind may be asked about floating types alone; other operands get fk_double.
  float_kind k = is_floating_point_type(operand->type) ? fkind(operand) : fk_double;
  switch (op) {
    case eok_negate:
      // The negative of an address cannot be written as a base plus an offset.
      if (integer_address) break;
      if (operand->kind == ck_integer) {
        target_integer_value v = operand->integer_value;
        int overflow = 0;
        const bool is_signed = constant_is_signed(operand);
        negate_target_integer(&v, &overflow);
        if (!is_signed) result->flags1 |= cf1_bit_pattern;
        // In C a value marked as a bit pattern, such as the result of ~ or &, may be negated
        // without the overflow message. C++ gets the message regardless.
        if (overflow && is_signed && !(!cplusplus() && (operand->flags1 & cf1_bit_pattern)))
          note(&m, 61, warning_or_strict());
        // Negating a 32-bit -2147483648 does not overflow 64 bits, so that case is left to the
        // range check made here.
        constant_message range;
        set_checked_integer_value(result, v, is_signed, false, &range);
        if (range.number) note(&m, range.number, range.severity);
        folded = true;
      } else if (operand->kind == ck_float || operand->kind == ck_imaginary) {
        int overflow = 0, invalid = 0;
        floating_storage r{0};
        negate_floating_value(&operand->float_value, k, &r, &overflow, &invalid);
        if (overflow) {
          note(&m, 223, ds_error);
        } else {
          set_constant_kind(operand->kind, result);
          result->type = result_type;
          result->float_value = r;
          folded = true;
        }
      } else if (operand->kind == ck_complex) {
        complex_parts p = parts_of(operand, k);
        constant_message cm;
        folded = store_complex(result, {-p.re, -p.im}, k, &cm);
        if (cm.number) note(&m, 1061, ds_error);
      } else if (operand->kind == ck_vector) {
        folded = fold_vector_elementwise(op, operand, result);
        result->type = result_type;
      }
      break;
    case eok_unary_plus:
      // Any kind of constant passes through, addresses included; the type alone changes.
      copy_constant(result, operand);
      result->type = result_type;
      folded = true;
      break;
    case eok_complement:
      if (operand->kind == ck_vector) {
        folded = fold_vector_elementwise(op, operand, result);
        result->type = result_type;
      } else if (operand->kind == ck_integer && !integer_address) {
        // All 64 bits are flipped and the store fits them to the type: ~5 in a 32-bit unsigned
        // type ends as 0xFFFFFFFA. Losing the upper bits is expected, so no range message is
        // requested.
        target_integer_value v{~operand->integer_value.bits};
        set_checked_integer_value(result, v, false, false, nullptr);
        result->flags1 |= cf1_bit_pattern;
        folded = true;
      }
      break;
    case eok_not: {
      bool truth = false;
      if (logical_truth(operand, &truth)) {
        set_integer_result(result, result_type, truth ? 0 : 1);
        folded = true;
      }
      break;
    }
    case eok_conj:
      if (operand->kind == ck_complex) {
        complex_parts p = parts_of(operand, k);
        constant_message cm;
        folded = store_complex(result, {p.re, -p.im}, k, &cm);
        if (cm.number) note(&m, 1061, ds_error);
      }
      break;
    case eok_real:
    case eok_imag: {
      complex_parts p = parts_of(operand, k);
      set_constant_kind(ck_float, result);
      result->type = result_type;
      result->float_value.value = op == eok_real ? p.re : p.im;
      // An integer operand is not folded here. A real one is, with 0 as its imaginary part.
      folded = operand->kind == ck_complex || operand->kind == ck_float || operand->kind == ck_imaginary;
      break;
    }
    default:
      break;
  }
  // Records that the value did not come from a plain integer constant, so the result does not pass
  // for an integral constant expression even when it is an integer, as with !1.5.
  const bool not_integral = (operand->flags1 & (cf1_not_integral_constant | cf1_type_converted)) ||
                            operand->kind != ck_integer;
  return finish(result, folded, flags, position, m, out, not_constant, not_integral);
}

// Works under the same contract as fold_unary_operation: 1 for a value or an error constant,
// outputs that may be null, and a result separate from both operands.
int fold_binary_operation(operator_kind op, const il_constant* left, const il_constant* right,
                          il_type* result_type, il_constant* result, unsigned flags,
                          const source_position* position, int* not_constant, int* dependent,
                          constant_message* out) {
  if (not_constant) *not_constant = 0;
  if (dependent) *dependent = 0;
  if (out) *out = constant_message{};
  if (left->kind == ck_error || right->kind == ck_error) {
    set_error_constant(result);
    return 1;
  }
  il_constant left_parts, right_parts;
  left = complex_value_of(left, &left_parts);
  right = complex_value_of(right, &right_parts);
  if (cplusplus() && (operand_is_dependent(left) || operand_is_dependent(right) ||
                      (dependent_test_applies() && is_dependent_type(result_type)))) {
    if (dependent) *dependent = 1;
    if (not_constant) *not_constant = 1;
    return 0;
  }
  if (left->kind == ck_address_difference || right->kind == ck_address_difference) {
    if (not_constant) *not_constant = 1;
    return 0;
  }
  start_result(result, result_type);
  constant_message m;
  bool folded = false;
  const bool left_address = is_integer_typed_address(left);
  const bool right_address = is_integer_typed_address(right);
  auto integer_pair = [&]() { return left->kind == ck_integer && right->kind == ck_integer; };
  // Addresses cast to integers are taken out first, because the type class below would call them
  // integers. Just the forms that keep a base plus an offset fold: address + n, n + address and
  // address - n, but not n - address.
  if (left_address || right_address) {
    if (left_address && (op == eok_add || op == eok_subtract) && right->kind == ck_integer) {
      folded = fold_pointer_arithmetic(left, op, right, result, &m);
    } else if (right_address && op == eok_add && left->kind == ck_integer) {
      folded = fold_pointer_arithmetic(right, op, left, result, &m);
    } else if (gnu_mode() && op == eok_subtract && left_address && right_address &&
               !(type_modes.gnu_cpp_mode && fe_settings.gnu_version >= 40000)) {
      folded = fold_pointer_difference(left, right, result_type, result, &m);
    } else if (gnu_mode() && op == eok_and &&
               ((left_address && constant_is_zero(right)) || (right_address && constant_is_zero(left)))) {
      set_integer_result(result, result_type, 0);
      folded = true;
    }
    if (folded) result->type = result_type;
  } else {
    type_kind cls = binary_operation_class(left->type, right->type, op);
    switch (op) {
      case eok_add:
      case eok_subtract:
      case eok_multiply:
      case eok_divide:
        // The class comes from the types, but an operand of integer type need not hold an integer,
        // so the kinds are tested before the values are read.
        if (cls == tk_integer && integer_pair()) {
          folded = fold_integer_arithmetic(op, left, right, result, &m);
        } else if ((cls == tk_float || cls == tk_imaginary) && left->kind != ck_complex &&
                   right->kind != ck_complex && left->kind != ck_integer && right->kind != ck_integer) {
          folded = fold_float_arithmetic(op, left, right, result, &m);
        } else if (cls == tk_complex) {
          folded = fold_complex(op, left, right, result, &m);
        }
        break;
      case eok_remainder:
        if (integer_pair()) folded = fold_integer_arithmetic(op, left, right, result, &m);
        break;
      case eok_imaginary_multiply:
      case eok_imaginary_divide:
      case eok_fj_add:
      case eok_jf_add:
      case eok_fj_subtract:
      case eok_jf_subtract:
        folded = fold_mixed(op, left, right, result, &m);
        break;
      case eok_pointer_add:
        // Either operand may be the pointer. The one that is not an integer constant is taken as
        // such; when the kinds do not settle it, as in (int*)16 + 2 where both are integers, the
        // left operand's type does.
        if (right->kind == ck_integer && left->kind != ck_integer)
          folded = fold_pointer_arithmetic(left, op, right, result, &m);
        else if (left->kind == ck_integer && right->kind != ck_integer)
          folded = fold_pointer_arithmetic(right, op, left, result, &m);
        else if (is_any_pointer_kind_type(left->type))
          folded = fold_pointer_arithmetic(left, op, right, result, &m);
        else
          folded = fold_pointer_arithmetic(right, op, left, result, &m);
        break;
      case eok_pointer_subtract:
      case eok_subscript:
        folded = fold_pointer_arithmetic(left, op, right, result, &m);
        break;
      case eok_pointer_difference:
        folded = fold_pointer_difference(left, right, result_type, result, &m);
        break;
      case eok_shift_left:
      case eok_shift_right:
        if (integer_pair()) folded = fold_shift(op, left, right, result, &m);
        break;
      case eok_and:
      case eok_or:
      case eok_xor:
        if (integer_pair()) {
          uint64_t a = left->integer_value.bits, b = right->integer_value.bits;
          uint64_t v = op == eok_and ? (a & b) : op == eok_or ? (a | b) : (a ^ b);
          // No range check is needed: both operands already fit the type, and combining their bits
          // keeps the sign extension intact.
          set_integer_result(result, result_type, v);
          result->flags1 |= cf1_bit_pattern;
          folded = true;
        }
        break;
      case eok_eq:
      case eok_ne:
      case eok_gt:
      case eok_lt:
      case eok_ge:
      case eok_le:
        // Comparisons of nullptr values take this path too, as integers.
        if ((cls == tk_integer || cls == tk_nullptr) && integer_pair()) {
          int c = compare_integer_constants(left, right);
          bool v = op == eok_eq ? c == 0 : op == eok_ne ? c != 0 : op == eok_gt ? c > 0
                 : op == eok_lt ? c < 0 : op == eok_ge ? c >= 0 : c <= 0;
          set_integer_result(result, result_type, v ? 1 : 0);
          folded = true;
        } else if ((cls == tk_float || cls == tk_imaginary) &&
                   (left->kind == ck_float || left->kind == ck_imaginary) &&
                   (right->kind == ck_float || right->kind == ck_imaginary)) {
          folded = fold_float_comparison(op, left, right, result);
        } else if (cls == tk_complex) {
          folded = fold_complex(op, left, right, result, &m);
        } else if (cls == tk_pointer) {
          folded = compare_address_constants(op, left, right, result);
        } else if (cls == tk_ptr_to_member) {
          folded = compare_member_pointer_constants(op, left, right, result);
        }
        break;
      case eok_min:
      case eok_max:
        if (cls == tk_integer && integer_pair()) {
          int c = compare_integer_constants(left, right);
          const il_constant* pick = op == eok_min ? (c <= 0 ? left : right) : (c > 0 ? left : right);
          copy_constant(result, pick);
          result->type = result_type;
          folded = true;
        } else if ((cls == tk_float || cls == tk_imaginary) && left->kind == ck_float && right->kind == ck_float) {
          int unordered = 0;
          int c = compare_floating_values(&left->float_value, &right->float_value, fkind(left), &unordered);
          // Unless the left value strictly wins, the right one is taken, as in a < b ? a : b. With
          // a NaN on either side that means the right operand: the minimum of NaN and 1 is 1, and
          // of 1 and NaN is NaN.
          bool left_wins = !unordered && (op == eok_min ? c < 0 : c > 0);
          copy_constant(result, left_wins ? left : right);
          result->type = result_type;
          folded = true;
        }
        break;
      case eok_land:
      case eok_lor: {
        bool a = false, b = false;
        if (!logical_truth(left, &a)) break;
        // When the left side decides, the right one need not be a compile-time value: 0 && x folds
        // to 0. Otherwise the right side's truth is the result.
        if (op == eok_land && !a) {
          set_integer_result(result, result_type, 0);
        } else if (op == eok_lor && a) {
          set_integer_result(result, result_type, 1);
        } else {
          if (!logical_truth(right, &b)) break;
          set_integer_result(result, result_type, b ? 1 : 0);
        }
        folded = true;
        break;
      }
      case eok_comma:
        // The result keeps the right operand's own type here; result_type is not applied.
        copy_constant(result, right);
        folded = true;
        break;
      default:
        break;
    }
  }
  auto operand_not_integral = [](const il_constant* c) {
    // An integer made by a type conversion is not integral for this purpose, except one of nullptr
    // type. One such operand is enough to mark the result.
    return (c->flags1 & cf1_not_integral_constant) || c->kind != ck_integer ||
           ((c->flags1 & cf1_type_converted) && !is_nullptr_type(c->type));
  };
  return finish(result, folded, flags, position, m, out, not_constant,
                operand_not_integral(left) || operand_not_integral(right));
}
