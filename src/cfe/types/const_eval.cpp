/*
 * Evaluates expressions at compile time by walking the expression tree and writing each value into
 * a constant the caller supplies. Two mutually recursive walks do the work:
 * evaluate_constant_expression yields values, evaluate_lvalue_address yields addresses. A call
 * links a call_frame into the context, binds its arguments as parameter_binding records, evaluates
 * or runs the body, then releases the bindings and leaves the frame. Module-wide maps tie interned
 * constants to the frame and binding they stand for, so writes find their object and addresses
 * into finished calls are refused. The entry points ending in _at make a fresh context and report
 * what stopped the evaluation.
 */
#include "cfe/types/const_eval.h"
#include "cfe/class/deferred_members.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/packed_elements.h"
#include "cfe/types/address_fold.h"
#include "cfe/types/builtin_ids.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/const_convert.h"
#include "cfe/types/const_fold.h"
#include "cfe/types/host_float.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/target_int.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/type_walk.h"
#include "cfe/types/types.h"

namespace {

// --- Module state -------------------------------------------------------------------------------

parameter_binding* free_bindings = nullptr;
// The frame number of each value interned for an address while a call was
// active (-1: no call was active).
std::unordered_map<const il_constant*, int> interned_frames;
// The binding whose object an interned value is (its address was taken):
// a write through that address changes the binding.
std::unordered_map<const il_constant*, parameter_binding*> interned_owners;
// Copies of automatic constexpr objects that "this" or a reference parameter
// binds: the evaluation's value may not keep their address.
std::unordered_set<const il_constant*> automatic_copies;

// Takes a record from the free list or the heap. A recycled record still holds the values of its
// last use, so each field is reset here; a field added to parameter_binding needs its reset here
// too.
parameter_binding* alloc_binding() {
  parameter_binding* b = free_bindings;
  if (b) {
    free_bindings = b->next;
  } else {
    b = new parameter_binding;
  }
  b->next = nullptr;
  b->parameter = nullptr;
  b->argument = nullptr;
  b->evaluated = false;
  init_constant(&b->value, ck_error);
  b->interned = nullptr;
  b->frame = -1;
  b->dense = false;
  return b;
}

// Releases the records from first up to, but not including, stop, which is the list head the
// caller saved before binding. The interned_owners entry goes too, so a later store through an old
// address finds no owner instead of a recycled record. The interned_frames entry stays:
// has_dangling_address still needs it after the call has ended.
void release_bindings(parameter_binding* first, parameter_binding* stop) {
  while (first && first != stop) {
    parameter_binding* next = first->next;
    if (first->interned) interned_owners.erase(first->interned);
    first->next = free_bindings;
    free_bindings = first;
    first = next;
  }
}

bool cplusplus() { return type_modes.cplusplus; }
bool gnu_mode() { return type_modes.gnu_c_mode || type_modes.gnu_cpp_mode; }

il_type* bare(const il_type* t) { return skip_typerefs(t); }

// The size is computed before it is read, since a type's size field means something only once
// set_type_size_and_alignment has run. The result is in bytes and can be 0, so callers that divide
// by it test it first.
uint64_t size_of(il_type* t) {
  set_type_size_and_alignment(t);
  return bare(t)->size;
}

// Qualifiers are ignored, so a "const int" slot matches a read as "int". Identical types are
// recognized without the full comparison.
bool same_object_type(const il_type* a, const il_type* b) {
  return bare(a) == bare(b) || types_are_equivalent(a, b, teq_ignore_qualifiers);
}

// Writes through addresses (below).
bool dense_copy(const il_constant* c, il_type* type, il_constant* out, constant_evaluation_context* ctx);
bool own_binding_value(parameter_binding* b, constant_evaluation_context* ctx);

// Gives -1 when no call is active. has_dangling_address treats only numbers above 0 as belonging
// to a call, so what is interned at the outermost level does not count as dangling.
int current_frame_number(const constant_evaluation_context* ctx) {
  return ctx->frames ? ctx->frames->number : -1;
}

// An addressable copy of a value that lives as long as the IL.
il_constant* intern_value(const il_constant* value, il_type* type, int frame) {
  // The copy goes to the file scope because address constants will point at it after the current
  // evaluation has returned. A null type keeps the type the value came with, and the frame number
  // recorded here is what has_dangling_address later tests.
  il_constant* c = alloc_constant_in_file_scope(ck_error);
  copy_constant(c, value);
  if (type) c->type = type;
  interned_frames[c] = frame;
  return c;
}

void address_of_interned(il_constant* interned, il_constant* result) {
  set_constant_address_constant(interned, result);
}

// --- Builtins ---------------------------------------------------------------------------------------


bool in_range(int n, int low, int high) { return n >= low && n <= high; }

int builtin_number(const il_routine* r) { return is_builtin_routine(r) ? r->special_value.builtin_number : 0; }

// An argument as the folder sees it: the node, and its constant value when
// the argument is a constant node (or, for the evaluator, evaluated to one).
struct builtin_argument {
  il_expr_node* node;
  const il_constant* value;
};

il_type* argument_type(const builtin_argument& a) {
  if (a.node && a.node->type) return a.node->type;
  return a.value ? a.value->type : nullptr;
}

// The evaluated value is asked first, then the node, so a literal is recognized whether or not the
// argument was folded. string may be null when the caller only wants the yes or no, as the cpu
// checks do.
bool string_literal_argument(const builtin_argument& a, il_constant** string) {
  if (a.value && is_string_literal_address_constant(a.value, string)) return true;
  return a.node && expr_is_string_literal_address(a.node, string);
}

// With one-byte characters string.length and string.text count the same units, which the loops
// over text rely on.
bool narrow_string(const il_constant* s) { return string_char_kind(s) == 0 && size_of(array_element_type(s->type)) == 1; }

// Null when the routine's type is no routine type; the folders test for that before they read the
// type.
il_type* return_type_of(const il_routine* r) {
  const il_type* t = bare(r->type);
  return t && t->kind == tk_routine ? t->routine.return_type : nullptr;
}

// The type must be integral, because its integer kind is read without a test. The kind comes from
// the type under the typerefs, while the result keeps the type as given.
void set_integer_result(il_constant* result, il_type* type, uint64_t value) {
  init_constant(result, ck_integer);
  set_integer_constant_value(result, target_integer_from_unsigned(value), bare(type)->integer.int_kind);
  result->type = type;
}

void set_float_result(il_constant* result, il_type* type, const floating_storage& value) {
  init_constant(result, ck_float);
  result->type = type;
  result->float_value = value;
}

bool real_floating(const il_type* t) { return t && is_float_type(t); }

// The type is tested along with the kind because a void call's value is represented as a
// ck_integer of type void, which no builtin may take for a number.
bool integer_constant(const il_constant* c) { return c && c->kind == ck_integer && is_integral_type(c->type); }

// clz, ctz, ffs, parity and popcount of the w low bits.
bool fold_bit_count(int id, const builtin_argument* args, int count, il_type* r, il_constant* result) {
  // Any reason not to fold answers false and leaves result untouched, so the call stays in the
  // expression.
  if (count != 1 || !integer_constant(args[0].value) || !r || !is_integral_type(r)) return false;
  const il_constant* c = args[0].value;
  int flag = 0;
  // A negative operand of a signed type is not folded. What remains can be treated as plain
  // unsigned bits.
  if (constant_is_signed(c) && constant_value_as_signed(c, &flag).sign_bit()) return false;
  // The operand's own width decides the answer: a 4-byte operand gives w = 32, so clz of 1 is 31,
  // while an 8-byte operand gives 63.
  const uint64_t w = size_of(c->type) * static_cast<uint64_t>(TARG_CHAR_BIT);
  if (w == 0 || w > 64) return false;
  uint64_t v = c->integer_value.bits;
  // Clears whatever the 64-bit storage holds above the operand's width. A width of 64 must skip
  // this, because shifting a 64-bit value by 64 is undefined.
  if (w < 64) v &= (uint64_t{1} << w) - 1;
  uint64_t answer = 0;
  if (in_range(id, bi_clz, bi_clzll)) {
    // The loop goes upward, so the last set bit it meets, the highest, decides. For v = 0x10 and w
    // = 32 bit 4 gives 32 - 1 - 4 = 27. Zero sets no bit and keeps the answer w.
    answer = w;
    for (uint64_t bit = 0; bit < w; ++bit)
      if (v >> bit & 1) answer = w - 1 - bit;
  } else if (in_range(id, bi_ctz, bi_ctzll)) {
    // The loop goes downward, so the lowest set bit writes last: 0x18 gives 3. Zero keeps the
    // answer w.
    answer = w;
    for (uint64_t bit = w; bit-- > 0;)
      if (v >> bit & 1) answer = bit;
  } else if (in_range(id, bi_ffs, bi_ffsll)) {
    // The same downward walk as for ctz, but counted from 1: 0x18 gives 4. Zero leaves the initial
    // 0, which no set bit can yield.
    for (uint64_t bit = w; bit-- > 0;)
      if (v >> bit & 1) answer = bit + 1;
  } else {
    // One count serves both families: 0x16 has three ones, so popcount is 3 and parity is 3 & 1 =
    // 1.
    uint64_t ones = 0;
    for (uint64_t bit = 0; bit < w; ++bit) ones += v >> bit & 1;
    answer = in_range(id, bi_parity, bi_parityll) ? (ones & 1) : ones;
  }
  set_integer_result(result, r, answer);
  return true;
}

// __builtin_expect(e, c) is e: a constant when both operands are (at run
// time, with e unknown, the call stays and is a branch hint).
bool fold_expect(const builtin_argument* args, int count, il_type* r, il_constant* result) {
  if (count != 2 || !integer_constant(args[0].value) || !integer_constant(args[1].value) || !r ||
      !is_integral_type(r))
    return false;
  const il_constant* c = args[0].value;
  int flag = 0;
  const bool is_signed = constant_is_signed(c) != 0;
  // The value is read by the signedness of its own type, so that the range test below compares the
  // true number and not its bit pattern.
  const target_integer_value v = is_signed ? constant_value_as_signed(c, &flag) : constant_value_as_unsigned(c, &flag);
  const integer_kind rk = bare(r)->integer.int_kind;
  // A value the return type cannot hold is left unfolded instead of being cut.
  if (!value_within_kind_range(rk, v, is_signed)) return false;
  init_constant(result, ck_integer);
  set_integer_constant_value(result, v, rk);
  result->type = r;
  return true;
}

// A non-negative operand is passed through; a negative one is negated in the wide integer type and
// must then fit the return kind.
bool fold_abs(const builtin_argument* args, int count, il_type* r, il_constant* result) {
  if (count != 1 || !integer_constant(args[0].value) || !r || !is_integral_type(r)) return false;
  const il_constant* c = args[0].value;
  int flag = 0;
  const bool is_signed = constant_is_signed(c) != 0;
  target_integer_value v = is_signed ? constant_value_as_signed(c, &flag) : constant_value_as_unsigned(c, &flag);
  const integer_kind rk = bare(r)->integer.int_kind;
  if (is_signed && v.sign_bit()) {
    int overflow = 0;
    negate_target_integer(&v, &overflow);
    // The most negative value has no counterpart: with a 32-bit int, -2147483648 negates to
    // 2147483648, which is outside the kind, so the call stays. The sign-bit test catches the same
    // case at the full width of the wide type.
    if (overflow || v.sign_bit() || !value_within_kind_range(rk, v, 1)) return false;
  }
  init_constant(result, ck_integer);
  set_integer_constant_value(result, v, rk);
  result->type = r;
  return true;
}

// The exponent as an exact integer from 0 to 255.
bool exact_small_exponent(const il_constant* c, int* exponent) {
  // Accepts an integer or a floating constant, since the second argument of pow is often written
  // "2" or "2.0". Other kinds of constant are refused.
  if (c->kind == ck_integer) {
    int flag = 0;
    // Tested on the signed reading first; read as unsigned, a negative exponent would only look
    // like a huge one.
    if (constant_is_signed(c) && constant_value_as_signed(c, &flag).sign_bit()) return false;
    const uint64_t v = constant_value_as_unsigned(c, &flag).bits;
    if (v > 255) return false;
    *exponent = static_cast<int>(v);
    return true;
  }
  if (c->kind != ck_float) return false;
  const float_kind k = bare(c->type)->floating.fkind;
  int64_t v = 0;
  int out_of_range = 0, nan = 0;
  floating_to_signed_integer(&c->float_value, k, &v, &out_of_range, &nan);
  if (out_of_range || nan || v < 0 || v > 255) return false;
  // The integer is compared with the original value to refuse fractions: 3.0 gives 3 and compares
  // equal, while 2.5 cannot equal any integer and is refused.
  if (load_floating_value(&c->float_value, k) != static_cast<double>(v)) return false;
  *exponent = static_cast<int>(v);
  return true;
}

// Folds pow for a constant base and a whole exponent from 0 to 255 by repeated squaring in long
// double. It applies to GNU C with a gnu_version of at least 30400; in C++ the call is left alone.
bool fold_pow(const builtin_argument* args, int count, il_type* r, il_constant* result) {
  if (cplusplus() || !type_modes.gnu_c_mode || fe_settings.gnu_version < 30400) return false;
  if (count != 2 || !args[0].value || !args[1].value || !real_floating(r)) return false;
  int exponent = 0;
  if (!exact_small_exponent(args[1].value, &exponent)) return false;
  const il_constant* b = args[0].value;
  floating_storage base{};
  int overflow = 0, invalid = 0, nan = 0;
  // Both kinds of base are brought to long double first, so the multiplications lose as little as
  // possible and rounding to the return type happens once, at the end.
  if (b->kind == ck_float) {
    convert_floating_kind(&b->float_value, bare(b->type)->floating.fkind, fk_long_double, &overflow, &base, &nan);
  } else if (b->kind == ck_integer) {
    target_integer_to_float(b->integer_value, constant_is_signed(b), fk_long_double, &overflow, &base);
  } else {
    return false;
  }
  if (overflow) return false;
  floating_storage power{};
  // Starting from 1 makes exponent 0 come out as 1 without entering the loop.
  store_floating_value(1.0, fk_long_double, &overflow, &power);
  // Each bit of the exponent decides whether the current square takes part. For exponent 5, binary
  // 101, power becomes base, base is squared twice to its fourth power, and power becomes base to
  // the fifth.
  for (int e = exponent; e; e >>= 1) {
    if (e & 1) multiply_floating_values(&power, &base, fk_long_double, &power, &overflow, &invalid);
    // The squaring is skipped after the last bit. It would not be used, and its overflow would
    // wrongly stop a fold whose result still fits.
    if (e >> 1) multiply_floating_values(&base, &base, fk_long_double, &base, &overflow, &invalid);
    if (overflow || invalid) return false;
  }
  floating_storage converted{};
  // The product may fit long double and still overflow float or double; the call then stays.
  convert_floating_kind(&power, fk_long_double, bare(r)->floating.fkind, &overflow, &converted, &nan);
  if (overflow) return false;
  set_float_result(result, r, converted);
  return true;
}

// The argument count and type are checked before anything else, so a wrong call gets its message
// even when the argument is not a constant. A correct call with an unknown value returns false
// with no message.
bool fold_classification(int id, const builtin_argument* args, int count, il_constant* result, il_type* r,
                         int* message) {
  if (count != 1) {
    *message = 1964;
    return false;
  }
  il_type* t = argument_type(args[0]);
  // A template parameter's type is let through, since whether it is floating is known only at
  // instantiation.
  if (!real_floating(t) && !is_template_param_type(t)) {
    *message = 1965;
    return false;
  }
  const il_constant* c = args[0].value;
  if (!c || c->kind != ck_float || !r || !is_integral_type(r)) return false;
  const float_kind k = bare(c->type)->floating.fkind;
  const bool nan = floating_value_is_nan(&c->float_value, k) != 0;
  const bool infinite = floating_value_is_infinite(&c->float_value, k) != 0;
  uint64_t answer = 0;
  if (in_range(id, bi_isnan, bi_isnanl)) {
    answer = nan;
  } else if (in_range(id, bi_isinf, bi_isinfl)) {
    // NaN is excluded here and in the isfinite case, so the answers do not depend on how the
    // infinity test treats a NaN.
    answer = infinite && !nan;
  } else if (id == bi_isfinite) {
    answer = !infinite && !nan;
  } else {
    // floating_value_is_normal can report that it does not know for this kind; the call is then
    // left unfolded.
    int unknown = 0;
    answer = floating_value_is_normal(&c->float_value, k, &unknown) != 0;
    if (unknown) return false;
  }
  set_integer_result(result, r, answer);
  return true;
}

// Sizes 1, 2 and 4 are lock-free. Size 8 is so for bi_always_lock_free, or when a second argument
// has a constant value. For other sizes bi_always_lock_free answers 0, while bi_is_lock_free stays
// a call.
bool fold_lock_free(int id, const builtin_argument* args, int count, il_type* r, il_constant* result,
                    int* message) {
  if (count < 1) return false;
  // This builtin needs its size at compile time, so an unknown size is an error here, whereas
  // bi_is_lock_free merely remains unfolded.
  if (id == bi_always_lock_free && !args[0].value) {
    *message = 2515;
    return false;
  }
  if (!integer_constant(args[0].value) || !r || !is_integral_type(r)) return false;
  int flag = 0;
  const uint64_t size = constant_value_as_unsigned(args[0].value, &flag).bits;
  uint64_t answer = 0;
  if (size == 1 || size == 2 || size == 4) {
    answer = 1;
  } else if (size == 8 && (id == bi_always_lock_free || (count > 1 && args[1].value))) {
    answer = 1;
  } else if (id == bi_is_lock_free) {
    return false;
  }
  set_integer_result(result, r, answer);
  return true;
}

// Serves two callers: fold_builtin_call passes values only for constant nodes,
// evaluate_constexpr_call passes what it evaluated. True means result is set. False with a message
// means the call is wrong, and false with message 0 means it stays a call.
bool fold_builtin_arguments(il_routine* routine, const builtin_argument* args, int count, il_constant* result,
                            int* message) {
  *message = 0;
  const int id = builtin_number(routine);
  il_type* r = id ? return_type_of(routine) : nullptr;
  switch (id) {
    case bi_abs:
      return fold_abs(args, count, r, result);
    case bi_expect:
      return fold_expect(args, count, r, result);
    case bi_cpu_supports:
    case bi_cpu_is: {
      // These are checked, not folded: the message is set when no argument is a string literal,
      // and the call remains in either case.
      bool any = false;
      for (int i = 0; i < count; ++i) any = any || string_literal_argument(args[i], nullptr);
      if (!any) *message = 2699;
      return false;
    }
    case bi_constant_p:
      if (count < 1 || !r) return false;
      // The answer is whether a value came with the argument. From fold_builtin_call that means a
      // constant node; the evaluator calls this only after its arguments were evaluated, so there
      // the answer is 1.
      set_integer_result(result, r, args[0].value ? 1 : 0);
      return true;
    case bi_strlen: {
      il_constant* s = nullptr;
      // Folded in C only, for one argument that is a literal of one-byte characters.
      if (cplusplus() || count != 1 || !r || !is_integral_type(r) || !string_literal_argument(args[0], &s) ||
          !narrow_string(s))
        return false;
      // Counts up to the first null character or the literal's end, so "ab\0cd" gives 2. The
      // length test comes first and keeps the read inside the text.
      uint64_t n = 0;
      while (n < s->string.length && s->string.text[n]) ++n;
      set_integer_result(result, r, n);
      return true;
    }
    case bi_fpclassify: {
      // A check without a fold: the call needs six arguments, and the sixth, the value to
      // classify, must be floating. Template parameter and error types pass, the first because it
      // is not known yet, the second because it was already diagnosed.
      if (count != 6) {
        *message = 2034;
        return false;
      }
      il_type* t = argument_type(args[5]);
      if (!real_floating(t) && !is_template_param_type(t) && !is_error_type(t)) *message = 2035;
      return false;
    }
    case bi_assume_aligned:
      // Only checked: four or more arguments, or a third that is not integral, give a message. The
      // call itself is not folded.
      if (count >= 4) {
        *message = 141;
      } else if (count == 3 && !is_integral_type(argument_type(args[2]))) {
        *message = 2553;
      }
      return false;
    case bi_pow:
    case bi_powf:
    case bi_powl:
      return fold_pow(args, count, r, result);
    case bi_always_lock_free:
    case bi_is_lock_free:
      return fold_lock_free(id, args, count, r, result, message);
    default:
      break;
  }
  // These tests depend on the order of the enumerators in builtin_ids.h: each range must hold just
  // its own family. The last one spans parity and popcount together, which fold_bit_count tells
  // apart.
  if (in_range(id, bi_clz, bi_clzll) || in_range(id, bi_ctz, bi_ctzll) || in_range(id, bi_ffs, bi_ffsll) ||
      in_range(id, bi_parity, bi_popcountll))
    return fold_bit_count(id, args, count, r, result);
  if (in_range(id, bi_fabs, bi_fabsl)) {
    const il_constant* c = count == 1 ? args[0].value : nullptr;
    if (!c || c->kind != ck_float || !real_floating(c->type) || !real_floating(r)) return false;
    const float_kind k = bare(c->type)->floating.fkind;
    floating_storage v = c->float_value;
    // Only a negative number is negated. A NaN is passed through as it is, without going through
    // the negation.
    if (!floating_value_is_nan(&v, k) && floating_value_is_negative(&v, k)) {
      int overflow = 0, invalid = 0;
      negate_floating_value(&c->float_value, k, &v, &overflow, &invalid);
    }
    set_float_result(result, r, v);
    return true;
  }
  if (in_range(id, bi_huge_val, bi_huge_vall) || in_range(id, bi_inf, bi_infl)) {
    // The infinity takes the return type's floating kind, so the float, double and long double
    // variants share this path.
    if (count != 0 || !real_floating(r)) return false;
    floating_storage v{};
    make_infinity_value(&v, bare(r)->floating.fkind);
    set_float_result(result, r, v);
    return true;
  }
  if (in_range(id, bi_nan, bi_nansl)) {
    il_constant* s = nullptr;
    // Folded only when the string has no first character or starts with a null. A string with text
    // in it leaves the call unfolded.
    if (count != 1 || !real_floating(r) || !string_literal_argument(args[0], &s) || !narrow_string(s) ||
        (s->string.length > 0 && s->string.text[0] != 0))
      return false;
    floating_storage v{};
    make_nan_value(&v, bare(r)->floating.fkind, id >= bi_nans);
    set_float_result(result, r, v);
    return true;
  }
  if (in_range(id, bi_isnan, bi_isnormal)) return fold_classification(id, args, count, result, r, message);
  return false;
}

// In C only the constant's kind is looked at; the question about a dependent type is asked in C++
// alone.
bool constant_is_dependent(const il_constant* c) {
  return c && (c->kind == ck_template_param || (cplusplus() && c->type && is_dependent_type(c->type)));
}

// The call stays a template-dependent constant when every argument is a
// constant node and one of them depends on template parameters.
bool dependent_builtin_call(il_expr_node* call, il_expr_node* args, il_constant* result) {
  bool any = false;
  for (il_expr_node* a = args; a; a = a->next) {
    if (a->kind != enk_constant || !a->constant) return false;
    any = any || constant_is_dependent(a->constant);
  }
  if (!any) return false;
  make_template_param_constant(result, call);
  return true;
}

// The callee is the first operand and the arguments follow it through their next links. For a
// member call the first of them is therefore the object, which evaluate_constexpr_call splits off.
il_expr_node* call_arguments(il_expr_node* call) {
  if (call && call->kind == enk_operation) {
    il_expr_node* callee = first_operand(call);
    return callee ? callee->next : nullptr;
  }
  return nullptr;
}

// --- The evaluator's helpers ------------------------------------------------------------------------

parameter_binding* find_binding(const constant_evaluation_context* ctx, const il_variable* v) {
  // New bindings go to the front of the list, so a recursive call finds its own parameter before
  // the same parameter of an outer call. The callers' bindings stay reachable behind it.
  for (parameter_binding* b = ctx->bindings; b; b = b->next)
    if (b->parameter == v) return b;
  return nullptr;
}

const il_variable* variable_of_node(const il_expr_node* e) {
  if (e->kind == enk_variable) return e->variable;
  // A parameter named in a later parameter's declarator ("int (*p)[k]") is
  // a position in its prototype, no variable: never a constant.
  return nullptr;
}

// The constant a variable was initialized with, when it has one.
const il_constant* variable_initial_constant(const il_variable* v) {
  // The codes used here: 1 means init_value is the constant itself, 2 a dynamic initializer that
  // may hold a constant, 4 that the value is in the function's record, which answers with the same
  // codes 1 and 2.
  if (v->init_kind == 4) {
    // A block-scope static's value is in its function's record.
    void** slot = nullptr;
    const std::uint8_t kind = get_variable_init_info(nullptr, const_cast<il_variable*>(v), &slot);
    if (kind == 1 && slot && *slot) return static_cast<const il_constant*>(*slot);
    if (kind != 2 || !slot || !*slot) return nullptr;
    const auto* d = static_cast<const il_dynamic_init*>(*slot);
    return d->init_kind == dik_constant ? static_cast<const il_constant*>(d->value) : nullptr;
  }
  if (!v->init_value) return nullptr;
  if (v->init_kind == 1) return static_cast<const il_constant*>(v->init_value);
  if (v->init_kind == 2) {
    const auto* d = static_cast<const il_dynamic_init*>(v->init_value);
    if (d->init_kind == dik_constant && d->value) return static_cast<const il_constant*>(d->value);
  }
  return nullptr;
}

// Whose value a constant expression may read: a const integral or
// enumeration variable, a constexpr one, a reference, one of a template
// parameter's type (and in GNU C++ any const scalar). A const aggregate
// that is not constexpr is an ordinary object even with a constant
// initializer. Objects the compiler made (temporaries a constexpr
// reference extends) carry the value of what they stand for.
bool variable_usable_in_constant_expression(const il_variable* v) {
  // References are accepted before any qualifier is looked at; whether one has a usable value is
  // settled later in evaluate_variable.
  if (is_reference_type(v->type)) return true;
  const uint8_t q = get_type_qualifiers(v->type, 0);
  // Volatile outranks constexpr and const, because each read of such an object counts as an
  // access.
  if (q & tq_volatile) return false;
  if ((v->variable_flags[6] & vf6_constexpr) || is_template_param_type(v->type)) return true;
  if (!(q & tq_const)) return false;
  // So "const int n = 3;" is readable everywhere, while "const double d = 1.5;" is readable only
  // in GNU C++ or when the compiler made the variable.
  return is_integral_type(v->type) || (v->variable_flags[3] & vf3_made_by_compiler) ||
         (type_modes.gnu_cpp_mode && is_scalar_type(v->type));
}

// The value of an object whose address is no constant (an automatic
// variable) but whose value is: a constexpr object. Its members and
// elements may be read; its address is not given out.
bool automatic_object_value(il_expr_node* object, constant_evaluation_context* ctx, il_constant* value) {
  // For a chain such as "a.b.c" the function calls itself on the object until it reaches the
  // variable, then takes one member per level on the way back.
  if (object && object->kind == enk_operation && object->operation.op == eok_dot_field) {
    // A member of such an object.
    il_expr_node* member = second_operand(object);
    il_constant whole;
    init_constant(&whole, ck_error);
    return member && member->kind == enk_field && automatic_object_value(first_operand(object), ctx, &whole) &&
           member_of_constant_value(false, &whole, member->field, value, ctx);
  }
  const il_variable* v = object ? variable_of_node(object) : nullptr;
  // A variable the running calls have bound is refused: it has an addressable value in its
  // binding, and the variable's initializer might no longer be its value.
  if (!v || !(v->variable_flags[6] & vf6_constexpr) || find_binding(ctx, v) ||
      !variable_usable_in_constant_expression(v))
    return false;
  const il_constant* c = variable_initial_constant(v);
  if (!c && v->init_kind == 2 && v->init_value) {
    // Made by a constexpr constructor ("constexpr P p(3, 4);"): its value
    // is the call's.
    auto* d = static_cast<il_dynamic_init*>(v->init_value);
    if (d->init_kind != dik_constructor) return false;
    il_constant made;
    init_constant(&made, ck_error);
    // The constructor's value is accepted only as an aggregate, which the readers of members and
    // elements descend into.
    if (!evaluate_initializer(d, v->type, ctx, &made) || made.kind != ck_aggregate) return false;
    copy_constant(value, &made);
    return true;
  }
  // A scalar too, for a reference to bind.
  if (!c || (c->kind != ck_aggregate && !is_scalar_type(v->type))) return false;
  copy_constant(value, c);
  return true;
}

// 1 true, 0 false, -1 not a compile-time truth value.
int truth_of(const il_constant* c) {
  switch (c->kind) {
    case ck_integer:
      return c->integer_value.bits != 0;
    case ck_float:
      return !floating_value_is_zero(&c->float_value, bare(c->type)->floating.fkind);
    case ck_address:
      // An address with a base designates an object and is true. A non-zero address without a
      // base, such as one made from an integer, gives -1, and callers treat the expression as no
      // constant.
      return pointer_constant_is_zero(c) ? 0 : (address_constant_has_base(c) ? 1 : -1);
    case ck_ptr_to_member:
      return pointer_constant_is_zero(c) ? 0 : 1;
    default:
      return -1;
  }
}


bool skippable_field(const il_field* f) {
  return !f->header.name && (f->field_flags[1] & ff1_bit_field) && !is_class_type(f->type);  // unnamed bit-field
}

const il_field* next_initialized_field(const il_field* f) {
  for (f = f ? f->next : nullptr; f && skippable_field(f);) f = f->next;
  return f;
}

const il_field* first_initialized_field(const il_type* cls) {
  const il_field* f = bare(cls)->class_part.first_field;
  while (f && skippable_field(f)) f = f->next;
  return f;
}

// The element of a class aggregate that holds a field; *found is false
// when the element is missing (the field is zero), and the answer 0 means
// the field cannot be read (another union member is active).
int element_of_field(const il_constant* aggregate, const il_type* cls, const il_field* field,
                     const il_constant** element) {
  *element = nullptr;
  // Base parts stand at the front of the element list and carry their own mark, so they are passed
  // over before elements are matched with fields.
  const il_constant* e = aggregate_first_element(aggregate);
  while (e && (e->flags4 & cf4_base_class_part)) e = e->next;
  if (is_union_type(cls)) {
    // Without a designator the first field is the active one. Reading another member answers 0,
    // while an active member with no element answers 1 with a null element, which means zero.
    const il_field* active = first_initialized_field(cls);
    if (e && e->kind == ck_designator) {
      active = e->designator.designated_field;
      e = e->next;
    }
    if (active != field) return 0;
    *element = e;
    return 1;
  }
  // cursor is the field the next element belongs to. With fields a, b, c and the list {1,
  // designator c, 3}, 1 belongs to a, the designator moves cursor to c and 3 belongs to c. Asking
  // for b reaches the end and reports a zero field.
  const il_field* cursor = first_initialized_field(cls);
  for (; e; e = e->next) {
    if (e->kind == ck_designator) {
      cursor = e->designator.designated_field;
      continue;
    }
    if (cursor == field) {
      *element = e;
      return 1;
    }
    cursor = next_initialized_field(cursor);
  }
  return 1;
}

// The element at an index of an array aggregate, null when implicit.
const il_constant* element_at_index(const il_constant* aggregate, uint64_t index) {
  // position is the index of the next element. For a run of 3, a designator for 5 and one value,
  // the run covers 0 to 2 and the value is at 5; asking for 4 gives null, an implicit zero.
  uint64_t position = 0;
  for (const il_constant* e = aggregate_first_element(aggregate); e; e = e->next) {
    if (e->kind == ck_designator) {
      position = e->designator.index;
      continue;
    }
    const uint64_t run = e->kind == ck_init_repeat ? e->init_repeat.count : 1;
    if (index >= position && index < position + run) return e->kind == ck_init_repeat ? e->init_repeat.repeated : e;
    position += run;
  }
  return nullptr;
}

bool is_empty_class_for_eval(const il_type* t) {
  return (bare(t)->class_part.class_flags[ccf_marks] & 0x40) != 0;
}

// The list can hold indirect and virtual bases as well, which is why each walk over it tests
// bcf_direct and bcf_virtual. It is null for a class without a supplement.
il_base_class* direct_bases(const il_type* cls) {
  const il_class_type_supplement* s = bare(cls)->class_part.class_supplement;
  return s ? s->base_classes : nullptr;
}

// The element that holds a direct non-virtual base subobject.
const il_constant* element_of_base(const il_constant* aggregate, const il_type* cls, const il_base_class* base) {
  // Bases and marked elements advance in step. base is compared by address, so it must come from
  // the base list of this same class. Null means the part was not written out, and callers read
  // that as zero.
  const il_constant* e = aggregate ? aggregate_first_element(aggregate) : nullptr;
  for (const il_base_class* b = direct_bases(cls); b && e; b = b->next) {
    if (!(b->base_flags & bcf_direct) || (b->base_flags & bcf_virtual)) continue;
    if (!(e->flags4 & cf4_base_class_part)) return nullptr;
    if (b == base) return e;
    e = e->next;
  }
  return nullptr;
}

// The last step of a read. A null constant stands for an implicit zero element and is made here.
// The result takes the type of the access, for example the less qualified one, except for an error
// constant, which keeps its own.
int finish_loaded(const il_constant* c, il_type* t, il_constant* result) {
  if (!c) return set_zero_value_constant(t, result);
  if (c->kind == ck_aggregate && !constant_value_is_literal(c)) return 0;
  copy_constant(result, c);
  if (c->kind != ck_error) result->type = t;
  return 1;
}

// An index at or past the literal's length is refused here; dense_copy supplies the zeros that
// fill up a longer array.
int read_string_character(const il_constant* s, uint64_t index, il_type* t, il_constant* result) {
  if (!narrow_string(s) || index >= s->string.length || !is_integral_type(t)) return 0;
  const auto ch = static_cast<unsigned char>(s->string.text[index]);
  init_constant(result, ck_integer);
  int64_t v = ch;
  // Characters from 0x80 up are negative when the target type is signed: 0xE9 is 233 and becomes
  // 233 - 256 = -23.
  if (is_signed_integer_type(t) && ch >= 0x80) v -= 0x100;
  set_integer_constant_value(result, target_integer_from_signed(v), bare(t)->integer.int_kind);
  result->type = t;
  return 1;
}

// Descends from a value of a type to the sub-object of type t at an offset.
int descend_to_offset(const il_constant* c, il_type* ctype, uint64_t offset, il_type* t, il_constant* result) {
  // Each turn goes one level down. With 4-byte ints, offset 12 in "struct { int a; int b[3]; }"
  // selects b at offset 4, leaves 8, then selects index 2 and leaves 0. Once c is null everything
  // below is zero and only types and offsets are followed.
  for (int guard = 0; guard < 1000000; ++guard) {
    // The type is compared at each level, because an object, its first member and that member's
    // first element share offset 0. Only the type tells which of them is meant.
    if (offset == 0 && same_object_type(ctype, t)) return finish_loaded(c, t, result);
    if (c && c->kind == ck_error) return finish_loaded(c, t, result);
    il_type* ct = bare(ctype);
    if (ct->kind == tk_array) {
      il_type* element = ct->array.element_type;
      const uint64_t es = size_of(element);
      if (es == 0) return 0;
      const uint64_t index = offset / es;
      // The index just past the end is a valid address but holds nothing to read. An array of size
      // 0 has no known bound and is not tested.
      if (ct->size && index >= ct->size / es) return 0;
      offset %= es;
      if (c && c->kind == ck_string) return offset == 0 ? read_string_character(c, index, t, result) : 0;
      if (c && c->kind != ck_aggregate) return 0;
      c = c ? element_at_index(c, index) : nullptr;
      ctype = element;
      continue;
    }
    if (!is_class_type(ct)) return 0;
    if (c && c->kind != ck_aggregate) return 0;
    bool moved = false;
    // Base parts are tried before fields. Virtual bases are passed over: their place is not fixed
    // by the class, so an offset into one ends without a match.
    for (const il_base_class* b = direct_bases(ct); b && !moved; b = b->next) {
      if (!(b->base_flags & bcf_direct) || (b->base_flags & bcf_virtual)) continue;
      const uint64_t bs = size_of(b->base);
      if (offset >= b->base_offset && offset < b->base_offset + bs) {
        c = c ? element_of_base(c, ct, b) : nullptr;
        offset -= b->base_offset;
        ctype = b->base;
        moved = true;
      }
    }
    if (moved) continue;
    const il_field* chosen = nullptr;
    for (const il_field* f = ct->class_part.first_field; f; f = f->next) {
      if (f->field_flags[1] & ff1_bit_field) continue;  // bit-fields have no address
      const uint64_t fs = size_of(f->type);
      // A field of size 0 is counted as one byte, since otherwise no offset could select it.
      if (offset < f->byte_offset || offset >= f->byte_offset + (fs ? fs : 1)) continue;
      if (!is_union_type(ct)) {
        chosen = f;
        break;
      }
      // In a union, the active member.
      const il_constant* element = nullptr;
      // In a union every member covers the offset, so the active one is looked for. For an
      // implicit zero there is no active member recorded, and the first field that fits is taken.
      if (!c || element_of_field(c, ct, f, &element)) {
        chosen = f;
        break;
      }
    }
    if (!chosen) return 0;
    if (c) {
      const il_constant* element = nullptr;
      if (!element_of_field(c, ct, chosen, &element)) return 0;
      c = element;
    }
    offset -= chosen->byte_offset;
    ctype = chosen->type;
  }
  return 0;
}

// --- Dangling addresses -----------------------------------------------------------------------------

bool frame_is_active(const call_frame* frames, int number) {
  // Walks from the innermost call outward; a number not found belongs to a call that has ended, or
  // to none.
  for (const call_frame* f = frames; f; f = f->previous)
    if (f->number == number) return true;
  return false;
}

// Looks through the elements of aggregates and repeated runs for an address whose object was
// interned in a call that is not in frames. The pointer itself is compared, the object behind it
// is not searched.
bool has_dangling_address(const il_constant* c, const call_frame* frames, int guard) {
  if (!c || guard > 100000) return false;
  check_nesting_depth("expression");
  if (c->kind == ck_address && c->address.base_kind == abk_nonstring_constant) {
    auto it = interned_frames.find(static_cast<const il_constant*>(c->address.base));
    if (it != interned_frames.end() && it->second > 0 && !frame_is_active(frames, it->second)) return true;
  }
  if (c->kind == ck_aggregate)
    for (const il_constant* e = aggregate_first_element(c); e; e = e->next)
      if (has_dangling_address(e, frames, guard + 1)) return true;
  if (c->kind == ck_init_repeat) return has_dangling_address(c->init_repeat.repeated, frames, guard + 1);
  return false;
}

// A call's value that keeps the address of a temporary of the finished
// call (or of one of its parameters).
bool dangles(constant_evaluation_context* ctx, const call_frame& frame, const il_constant* value) {
  // Called while the ending frame is still linked, so the search starts at its caller: objects of
  // the ending call already count as gone.
  if (!has_dangling_address(value, frame.previous, 0)) return false;
  ctx->message = 2603;
  return true;
}

// Both marks are set after the copy so that they belong to the delivered value. They tell later
// code that this came from a call and is not an integral constant by its form alone.
void deliver_call_result(const il_constant* value, il_constant* result) {
  copy_constant(result, value);
  result->flags1 |= cf1_not_integral_constant;
  result->flags4 |= cf4_constexpr_call_result;
}

// --- Expressions --------------------------------------------------------------------------------------

il_routine* called_routine(il_expr_node* call, constant_evaluation_context* ctx) {
  // The routine is taken from the expression when it names one. Otherwise the callee is evaluated,
  // which covers calls through constant function pointers and member pointers.
  il_expr_node* callee = first_operand(call);
  if (!callee) return nullptr;
  il_expr_node* node = nullptr;
  if (il_routine* r = routine_designated_by_expr(callee, &node)) return r;
  il_constant value;
  init_constant(&value, ck_error);
  if (!evaluate_constant_expression(callee, ctx, &value)) return nullptr;
  if (value.kind == ck_address && value.address.base_kind == abk_routine)
    return static_cast<il_routine*>(value.address.base);
  // The flag says that the member is a routine, so the cast below may only follow this test. A
  // virtual routine is refused because the one to run depends on the object's class.
  if (value.kind == ck_ptr_to_member && (value.ptr_to_member_flags & 0x02)) {
    auto* r = static_cast<il_routine*>(value.ptr_to_member.member);
    if (r && !(r->routine_flags[0] & rf0_virtual)) return r;
  }
  return nullptr;
}

// A hook for making bodies on demand, installed through set_constexpr_definition_maker. While it
// is null, a routine without a region is simply not evaluable.
bool (*constexpr_definition_maker)(il_routine*) = nullptr;

// An implicitly declared or defaulted default constructor is constexpr
// when the one a user would write is (every member initialized by a
// constant): evaluating it answers. Its definition is made when the
// evaluation needs it.
bool implicit_default_constructor(const il_routine* r) {
  if (!(r->routine_flags[12] & (rf12_implicitly_declared | rf12_defaulted)) || r->special_kind != sfk_constructor)
    return false;
  const il_type* t = r->type ? skip_typerefs(r->type) : nullptr;
  // No first parameter means the constructor takes no arguments, which separates a default
  // constructor from a copying or moving one.
  return t && t->kind == tk_routine && t->routine.routine_supplement && !t->routine.routine_supplement->first_param;
}

// The body of a routine; a constexpr template instance's is made when
// the evaluation first needs it.
il_scope* body_scope(const il_routine* r) {
  // The hook's answer is not used; whether it worked shows in r->region, which is read again
  // afterwards.
  if (!r->region && (routine_is_constexpr(r) || implicit_default_constructor(r)) && constexpr_definition_maker)
    constexpr_definition_maker(const_cast<il_routine*>(r));
  return r->region ? scope_of_region(r->region) : nullptr;
}

// The expression of a body made of one return statement.
// A declaration that gives nothing to evaluate: a static_assert, a typedef,
// an alias or using-declaration (what a C++11 constexpr body may hold
// beside its return).
bool declares_no_variable(const il_statement* s) {
  if (s->kind != stmk_decl) return false;
  for (const il_entity_list_entry* e = s->decls; e; e = e->next)
    if (e->entity_kind == iek_variable) return false;
  return true;
}

// Passes through nested blocks, skipping empty statements and declarations that make no variable,
// and answers null when the first real statement is not a return with an expression.
// evaluate_constexpr_call then runs the body statement by statement instead.
il_expr_node* return_expression(const il_scope* scope) {
  const il_statement* s = scope->body;
  for (int guard = 0; s && s->kind == stmk_block && guard < 1000; ++guard) {
    const il_statement* inner = s->block_part.first;
    while (inner && (inner->kind == stmk_empty || declares_no_variable(inner))) inner = inner->next;
    s = inner;
  }
  if (!s || s->kind != stmk_return) return nullptr;
  return s->expression;
}

// The address of a copy of an automatic constexpr object (or a member of
// one) whose own address is no constant: what "this" or a reference
// parameter binds. The copy lives in the caller's frame, so the call may
// give back a reference into it.
bool bind_automatic_copy(il_expr_node* object, constant_evaluation_context* ctx, int frame, il_constant* result) {
  il_constant value;
  init_constant(&value, ck_error);
  if (!object || !automatic_object_value(object, ctx, &value)) return false;
  init_constant(result, ck_error);
  il_constant* copy = intern_value(&value, object->type, frame);
  // Recording the copy is what allows the address to be used inside the evaluation and still be
  // refused in its final value, by without_automatic_copies.
  automatic_copies.insert(copy);
  address_of_interned(copy, result);
  return true;
}

// Whether the value holds the address of such a copy.
bool keeps_automatic_copy(const il_constant* c, int guard) {
  // With no copies recorded the answer is known at once; otherwise elements and repeated runs are
  // searched as in has_dangling_address.
  if (!c || guard > 100000 || automatic_copies.empty()) return false;
  check_nesting_depth("expression");
  if (c->kind == ck_address && c->address.base_kind == abk_nonstring_constant &&
      automatic_copies.count(static_cast<const il_constant*>(c->address.base)))
    return true;
  if (c->kind == ck_aggregate)
    for (const il_constant* e = aggregate_first_element(c); e; e = e->next)
      if (keeps_automatic_copy(e, guard + 1)) return true;
  if (c->kind == ck_init_repeat) return keeps_automatic_copy(c->init_repeat.repeated, guard + 1);
  return false;
}

// Binds the arguments to the parameters; false when one cannot be evaluated.
bool bind_call_arguments(const il_scope* scope, il_expr_node* args, constant_evaluation_context* ctx,
                         parameter_binding** out, il_expr_node* object = nullptr, bool object_is_pointer = false) {
  // The new records are chained in front of the caller's, but ctx->bindings is left alone until
  // the caller installs *out. So in "f(n - 1)" inside f, n still means the outer call's parameter.
  parameter_binding* list = ctx->bindings;
  // The arguments belong to the caller: temporaries they make live in the
  // caller's frame, the parameters in the callee's.
  call_frame* callee = ctx->frames;
  const int callee_number = current_frame_number(ctx);
  // The callee's frame is unlinked while the arguments are evaluated. The destructor of restore
  // links it again on every way out, including the early returns.
  if (callee) ctx->frames = callee->previous;
  struct restore_frames {
    constant_evaluation_context* ctx;
    call_frame* callee;
    ~restore_frames() {
      if (callee) ctx->frames = callee;
    }
  } restore{ctx, callee};
  // A member function's "this": the address of the object it is called
  // for (the pointer's value through "->").
  if (object && scope->this_parameter) {
    parameter_binding* b = alloc_binding();
    b->next = list;
    list = b;
    b->parameter = scope->this_parameter;
    b->frame = callee_number;
    b->argument = object;
    int ok = object_is_pointer ? evaluate_constant_expression(object, ctx, &b->value)
                               : evaluate_lvalue_address(object, ctx, &b->value);
    // The fallback serves an object that has no constant address but a constant value. It does not
    // apply to "->", where the object expression is already a pointer.
    if (!ok && !object_is_pointer && bind_automatic_copy(object, ctx, current_frame_number(ctx), &b->value)) ok = 1;
    // *out is set on failure as well, here and below, so that the caller can release the records
    // made so far.
    if (!ok || b->value.kind != ck_address) {
      *out = list;
      return false;
    }
    b->evaluated = true;
  }
  il_expr_node* a = args;
  // Parameters and arguments advance together. When the arguments run out a stays null and the
  // remaining parameters fall back to their default arguments.
  for (const il_variable* p = scope->parameters; p; p = p->next, a = a ? a->next : nullptr) {
    parameter_binding* b = alloc_binding();
    b->next = list;
    list = b;
    b->parameter = p;
    b->frame = callee_number;
    il_expr_node* argument = a;
    if (!argument && p->param_type) {
      // Must come before default_arg is read, because a member function's default may have been
      // kept aside and is brought in by this call.
      read_kept_member_default(p->param_type);
      argument = p->param_type->default_arg;
    }
    b->argument = argument;
    if (!argument) {
      *out = list;
      return false;
    }
    // A reference parameter's argument is the address of what it binds
    // ("&x" as the call passes it), or that object itself.
    il_type* argument_type = argument->type ? skip_typerefs(argument->type) : nullptr;
    // Without this distinction an argument that is already "&x" would have its own address taken,
    // and the parameter would refer to a temporary pointer instead of x.
    const bool address_given =
        is_reference_type(p->type) && argument_type &&
        (is_reference_type(argument_type) ||
         (is_pointer_type(argument_type) &&
          types_are_equivalent(pointed_to_type(argument_type), pointed_to_type(skip_typerefs(p->type)),
                               teq_ignore_qualifiers)));
    int ok = is_reference_type(p->type) && !address_given
                 ? evaluate_lvalue_address(argument, ctx, &b->value)
                 : evaluate_constant_expression(argument, ctx, &b->value);
    if (!ok && is_reference_type(p->type)) {
      // An automatic constexpr object (bound as "ref a" or "&a"): the
      // parameter refers to a copy of it, as "this" does.
      il_expr_node* object = argument;
      // Takes off the "ref a" or "&a" wrapper to get at the object itself. An address in any other
      // form names no object to copy, so object becomes null and the fallback declines.
      if (object->kind == enk_operation &&
          (object->operation.op == eok_reference || object->operation.op == eok_address_of))
        object = first_operand(object);
      else if (address_given)
        object = nullptr;
      if (bind_automatic_copy(object, ctx, current_frame_number(ctx), &b->value)) ok = 1;
      // Any other variable of the caller's block: the parameter is bound
      // but has no value, so only a use of it fails ("count_of(local)"
      // over "const T (&)[N]" never reads it).
      while (!ok && object && object->kind == enk_operation &&
             (object->operation.op == eok_lvadj || object->operation.op == eok_lvalue_cast))
        object = first_operand(object);  // the qualifiers the reference adds
      const il_variable* v = !ok && object ? variable_of_node(object) : nullptr;
      // The binding stays unevaluated. evaluate_variable and evaluate_lvalue_address refuse such a
      // binding, so the call fails only if its body really uses the parameter.
      if (v && !find_binding(ctx, v)) continue;
    }
    // A value that still depends on a template parameter cannot drive a body, so the call is given
    // up here.
    if (!ok || constant_is_dependent(&b->value)) {
      *out = list;
      return false;
    }
    b->evaluated = true;
    // A class argument by value: the parameter's own copy.
    if (!is_reference_type(p->type) && !own_binding_value(b, ctx)) {
      *out = list;
      return false;
    }
  }
  *out = list;
  return true;
}

// Both operands are evaluated, left first, before the folder sees them. The logical operators,
// which may skip the right one, have their own function.
int evaluate_binary(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result) {
  il_expr_node* left = first_operand(e);
  il_expr_node* right = second_operand(e);
  if (!left || !right) return 0;
  il_constant a, b;
  init_constant(&a, ck_error);
  init_constant(&b, ck_error);
  if (!evaluate_constant_expression(left, ctx, &a) || !evaluate_constant_expression(right, ctx, &b)) return 0;
  int not_constant = 0, dependent = 0;
  constant_message m;
  const int ok = fold_binary_operation(static_cast<operator_kind>(e->operation.op), &a, &b, e->type, result, 0,
                                       &ctx->position, &not_constant, &dependent, &m);
  // A fold that worked but produced a message, for instance about an overflow, still counts as no
  // constant. The message is not passed on.
  return ok && !not_constant && !dependent && !m.number;
}

int evaluate_logical(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result) {
  il_expr_node* left = first_operand(e);
  il_expr_node* right = second_operand(e);
  if (!left || !right) return 0;
  il_constant v;
  init_constant(&v, ck_error);
  if (!evaluate_constant_expression(left, ctx, &v)) return 0;
  int truth = truth_of(&v);
  if (truth < 0) return 0;
  const bool is_and = e->operation.op == eok_land;
  // The right operand matters only when the left one does not decide: true for "&&", false for
  // "||". So "p && *p" with a null p is a constant 0, and the invalid read is not attempted.
  if (truth == (is_and ? 1 : 0)) {
    if (!evaluate_constant_expression(right, ctx, &v)) return 0;
    truth = truth_of(&v);
    if (truth < 0) return 0;
  }
  // In a template the operation's type can still be a parameter's type; the truth value is then
  // given type bool.
  il_type* type = is_template_param_type(e->type) ? get_bool_type() : e->type;
  if (!is_integral_type(type)) return 0;
  set_integer_result(result, type, static_cast<uint64_t>(truth));
  return 1;
}

// The operand is evaluated into result and converted there in place, so after a failure result may
// hold the unconverted value.
int evaluate_cast(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result) {
  il_expr_node* operand = first_operand(e);
  if (!operand || !evaluate_constant_expression(operand, ctx, result)) return 0;
  // Void is let through although it is incomplete, since a cast to void is legitimate.
  if (is_incomplete_type(e->type) && !is_void_type(e->type)) return 0;
  // Turning "void *" back into an object pointer is accepted only for a null pointer; for any
  // other address the cast makes the expression no constant.
  if (is_pointer_type(e->type) && is_pointer_type(operand->type) && is_void_type(pointed_to_type(operand->type)) &&
      !is_void_type(pointed_to_type(e->type)) && !pointer_constant_is_zero(result))
    return 0;
  if (is_dependent_type(e->type) || is_dependent_type(operand->type)) return 0;
  int not_constant = 0;
  constant_message m;
  // The message is handed back in m, not issued, and any message makes the cast fail.
  convert_constant(result, e->type, operation_is_compiler_generated(e), ccf_all, 0, &not_constant, &m, nullptr);
  return !not_constant && !m.number && result->kind != ck_error;
}

// Brings the four forms ".", "->", ".*" and "->*" down to a field and an object, then lets
// member_of_constant_value read it.
int evaluate_member_access(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result) {
  il_expr_node* object = first_operand(e);
  il_expr_node* member = second_operand(e);
  if (!object || !member) return 0;
  const int op = e->operation.op;
  const il_field* field = nullptr;
  if (op == eok_dot_field || op == eok_points_to_field) {
    if (member->kind != enk_field) return 0;
    field = member->field;
  } else {
    il_constant pm;
    init_constant(&pm, ck_error);
    if (!evaluate_constant_expression(member, ctx, &pm)) return 0;
    // Null for a member pointer that designates no data member, such as a null one; there is
    // nothing to read then.
    field = data_member_of_pointer(&pm);
    if (!field) return 0;
  }
  il_constant base;
  init_constant(&base, ck_error);
  const bool through_pointer = op == eok_points_to_field || op == eok_points_to_pm;
  if (through_pointer) {
    if (!evaluate_constant_expression(object, ctx, &base)) return 0;
    return member_of_constant_value(true, &base, field, result, ctx);
  }
  if (expr_is_glvalue(object)) {
    // An lvalue is read through its address first, so that writes made earlier in the evaluation
    // are seen.
    if (evaluate_lvalue_address(object, ctx, &base)) return member_of_constant_value(true, &base, field, result, ctx);
    // The failed attempt may have left something in base, so it is reset before the value of an
    // automatic constexpr object is tried.
    init_constant(&base, ck_error);
    if (!automatic_object_value(object, ctx, &base)) return 0;
    return member_of_constant_value(false, &base, field, result, ctx);
  }
  if (!evaluate_constant_expression(object, ctx, &base)) return 0;
  return member_of_constant_value(false, &base, field, result, ctx);
}

// With load false the element's address is the result, for evaluate_lvalue_address; with load true
// its value is.
int evaluate_subscript(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result, bool load) {
  il_expr_node* pointer = first_operand(e);
  il_expr_node* index = second_operand(e);
  if (!pointer || !index) return 0;
  // In "2[a]" the pointer is the second operand. The swap makes p the pointer in both spellings.
  if (e->operation.byte & opf2_pointer_second) std::swap(pointer, index);
  il_constant p, i;
  init_constant(&p, ck_error);
  init_constant(&i, ck_error);
  if (!evaluate_constant_expression(pointer, ctx, &p)) {
    // An element read of an automatic constant array: through a copy of
    // its value that lives only for the read.
    il_expr_node* array = pointer->kind == enk_operation && pointer->operation.op == eok_array_to_pointer
                              ? first_operand(pointer)
                              : nullptr;
    il_constant value;
    init_constant(&value, ck_error);
    // The copy may be used only for a read. If an address were wanted, it would point at the copy
    // and not at the array.
    if (!load || !automatic_object_value(array, ctx, &value)) return 0;
    address_of_interned(intern_value(&value, array->type, current_frame_number(ctx)), &p);
    // The address of the copy has the array's type; it needs the decayed pointer's type so that
    // the index below steps by elements.
    retype_constant(&p, pointer->type);
  }
  if (!evaluate_constant_expression(index, ctx, &i)) return 0;
  il_constant address;
  init_constant(&address, ck_error);
  constant_message m;
  if (!fold_pointer_arithmetic(&p, eok_pointer_add, &i, &address, &m) || m.number) return 0;
  if (!load) {
    copy_constant(result, &address);
    return 1;
  }
  // The offset is tested against the object's size there, so an index outside the array fails as a
  // read.
  return load_through_address_constant(&address, ctx, result);
}

// The second or third operand of a conditional by the truth of its
// condition; null when the condition is not a compile-time value.
il_expr_node* chosen_operand(il_expr_node* e, constant_evaluation_context* ctx) {
  // Only the operand chosen is handed back for evaluation. The other may be something that is no
  // constant, which is what lets a recursive constexpr function end.
  il_expr_node* second = second_operand(e);
  il_expr_node* third = second ? second->next : nullptr;
  il_constant condition;
  init_constant(&condition, ck_error);
  if (!third || !evaluate_constant_expression(first_operand(e), ctx, &condition)) return nullptr;
  if (!constant_is_compile_time_value(&condition)) return nullptr;
  const int truth = truth_of(&condition);
  if (truth < 0) return nullptr;
  return truth ? second : third;
}

// The address of a temporary holding the value of a prvalue.
int materialize(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result) {
  il_constant value;
  init_constant(&value, ck_error);
  if (!evaluate_constant_expression(e, ctx, &value)) return 0;
  // For an expression of reference type the temporary holds the referred type, because that is
  // what will be read through the address.
  il_type* type = e->type && is_reference_type(e->type) ? pointed_to_type(e->type) : e->type;
  // The temporary's own elements: no later write to the object it was
  // read from changes it.
  if (value.kind == ck_aggregate) {
    il_constant copy;
    init_constant(&copy, ck_error);
    if (!dense_copy(&value, type, &copy, ctx)) return 0;
    copy_constant(&value, &copy);
  }
  // The temporary belongs to the call now running. If its address is still in that call's value at
  // the end, dangles refuses it.
  address_of_interned(intern_value(&value, type, current_frame_number(ctx)), result);
  return 1;
}

// --- Constexpr bodies run statement by statement (C++14) ------------------------------------------

}  // namespace
// Declared outside the unnamed namespace, which is closed and opened again around it, because the
// definition further down stands outside as well. Inside, this would declare a different function.
bool is_call_operation(const il_expr_node* e);
namespace {

// What a body needed that the evaluator does not build; named by the
// caller that required a constant.
const char* unbuilt_construct = nullptr;

// Counts a constexpr body (or a constructor's initializers) while it runs:
// what the arguments' expressions construct is the caller's.
struct running_body {
  constant_evaluation_context* ctx;
  // The constructor and destructor keep ctx->bodies balanced on every return.
  // evaluate_constructor_call records a class only while the count is 0.
  explicit running_body(constant_evaluation_context* c) : ctx(c) { ++ctx->bodies; }
  ~running_body() { --ctx->bodies; }
  // Copying is forbidden because a copy would count the same body down twice.
  running_body(const running_body&) = delete;
  running_body& operator=(const running_body&) = delete;
};

// The classes top-level evaluations constructed, in order, since the
// translator last took them.
std::vector<il_type*> constructed_classes;
// The same classes as in constructed_classes, kept as a set so that each is listed once. The two
// must be filled and cleared together.
std::unordered_set<const il_type*> constructed_seen;

// Keeps the first construct met and ignores later ones until it is taken. The 0 it returns also
// serves as ro_failed, the first enumerator of run_outcome, so callers can convert it directly.
int fail_unbuilt(const char* what) {
  if (!unbuilt_construct) unbuilt_construct = what;
  return 0;
}

// Statements run in one top-level evaluation: a loop that never ends
// stops here with the complexity message.
constexpr int max_constexpr_steps = 1 << 20;

// --- Writes through addresses -----------------------------------------------------------------------

// Charges elements written out to the statement budget: a huge array
// written once stops with the complexity message, not an exhausted heap.
bool charge_elements(constant_evaluation_context* ctx, uint64_t count) {
  // The count is compared with what is left of the budget, not added to the steps first, so that a
  // huge count cannot overflow the int. With 1048000 of the 1048576 steps used, 576 more elements
  // pass and 577 do not.
  if (ctx->steps >= max_constexpr_steps || count > static_cast<uint64_t>(max_constexpr_steps - ctx->steps)) {
    // Pushed past the limit on purpose, so that any later statement or charge in this evaluation
    // stops as well.
    ctx->steps = max_constexpr_steps + 1;
    ctx->message = 2590;
    return false;
  }
  ctx->steps += static_cast<int>(count);
  return true;
}

// Allocated in the file scope, because the element can end up in the value that outlives the
// evaluation.
il_constant* fresh_element() {
  il_constant* e = alloc_constant_in_file_scope(ck_error);
  e->next = nullptr;
  return e;
}

// A private copy of a value of the type with every element of every
// aggregate written out in order (no designators, runs or implicit zero
// elements; a union keeps its designator and active member): writes may
// then change its elements in place. c null: the zero value.
bool dense_copy(const il_constant* c, il_type* type, il_constant* out, constant_evaluation_context* ctx) {
  check_nesting_depth("constant");
  il_constant zero;
  if (!c) {
    // Lets callers pass null for an implicit zero element. The recursion through add then writes
    // out zeros at each level below.
    init_constant(&zero, ck_error);
    if (!set_zero_value_constant(type, &zero)) return false;
    c = &zero;
  }
  il_type* t = bare(type);
  const bool aggregate_type = t->kind == tk_array || is_class_type(t);
  // Scalars have no elements to write out, and an error constant is passed on so that it stays
  // recognizable.
  if (!aggregate_type || c->kind == ck_error) {
    copy_constant(out, c);
    return true;
  }
  if (c->kind != ck_aggregate && !(t->kind == tk_array && c->kind == ck_string)) return false;
  copy_constant(out, c);
  // Resets out to an empty aggregate that keeps only the type and the flags set below. The
  // designator flag is dropped, because the elements are about to stand in order; the union branch
  // sets it again.
  init_constant(out, ck_aggregate);
  out->type = c->type ? c->type : type;
  out->flags3 = static_cast<uint8_t>(c->flags3 & ~cf3_has_designators);
  out->flags4 = c->flags4;
  clear_aggregate_elements(out);
  // Copies one element recursively and appends it. The marks are set after the copy, which brings
  // the source's flags, and next is cleared so that the element does not drag along a foreign
  // list.
  auto add = [&](const il_constant* from, il_type* element_type, uint8_t marks) {
    il_constant* e = fresh_element();
    if (!dense_copy(from, element_type, e, ctx)) return false;
    e->flags4 |= marks;
    e->next = nullptr;
    append_aggregate_element(out, e);
    return true;
  };
  if (t->kind == tk_array) {
    il_type* element = t->array.element_type;
    const uint64_t es = size_of(element);
    // An array whose size or element size is 0, as with an unknown bound, has no number of
    // elements to write out.
    if (!es || !t->size) return false;
    const uint64_t count = t->size / es;
    // Charged before the loop, so an array that is too large is refused before its elements are
    // allocated.
    if (!charge_elements(ctx, count)) return false;
    for (uint64_t i = 0; i < count; ++i) {
      if (c->kind == ck_string) {
        il_constant ch;
        init_constant(&ch, ck_error);
        // Elements past the literal's length are zero: a literal of length 3 in a char[5] fills
        // indexes 0 to 2, and 3 and 4 become 0.
        const bool inside = i < c->string.length;
        if (inside ? !read_string_character(c, i, element, &ch) : !set_zero_value_constant(element, &ch)) return false;
        if (!add(&ch, element, 0)) return false;
        continue;
      }
      if (!add(element_at_index(c, i), element, 0)) return false;
    }
    return true;
  }
  if (is_union_type(t)) {
    const il_constant* e = aggregate_first_element(c);
    // A union is written out as a designator followed by the active member, even when the source
    // had no designator. slot_at_offset relies on this form.
    const il_field* active = first_initialized_field(t);
    if (e && e->kind == ck_designator) {
      active = e->designator.designated_field;
      e = e->next;
    }
    if (!active) return true;
    il_constant* designator = alloc_constant_in_file_scope(ck_designator);
    designator->designator.designated_field = const_cast<il_field*>(active);
    designator->next = nullptr;
    append_aggregate_element(out, designator);
    out->flags3 |= cf3_has_designators;
    return add(e, active->type, 0);
  }
  // A class costs one step for itself; its arrays and member classes are charged in the recursive
  // calls.
  if (!charge_elements(ctx, 1)) return false;
  for (const il_base_class* b = direct_bases(t); b; b = b->next) {
    if (!(b->base_flags & bcf_direct)) continue;
    // An object with a virtual base is not written out, so it cannot be changed in an evaluation.
    if (b->base_flags & bcf_virtual) return false;
    // Base parts come first, then the fields in declaration order. slot_at_offset computes element
    // positions from this order, so the two must stay in agreement.
    if (!add(element_of_base(c, t, b), b->base, cf4_base_class_part)) return false;
  }
  for (const il_field* f = first_initialized_field(t); f; f = next_initialized_field(f)) {
    const il_constant* element = nullptr;
    if (!element_of_field(c, t, f, &element)) return false;
    if (!add(element, f->type, 0)) return false;
  }
  return true;
}

// The binding's value becomes its own (see parameter_binding::dense); an
// address taken of it reads the same elements.
bool own_binding_value(parameter_binding* b, constant_evaluation_context* ctx) {
  // Done at most once for each value: the flag avoids copying all elements again on every write.
  if (b->dense) return true;
  il_type* type = b->interned ? b->interned->type : b->value.type;
  if (!type && b->parameter) type = b->parameter->type;
  // A char array a string initialized is written out too.
  const bool string_array = b->value.kind == ck_string && type && bare(type)->kind == tk_array;
  // A scalar is replaced as a whole on a write, so it needs no private elements and this succeeds
  // without setting dense.
  if (b->value.kind != ck_aggregate && !string_array) return true;
  if (!type) return false;
  il_constant copy;
  init_constant(&copy, ck_error);
  if (!dense_copy(&b->value, type, &copy, ctx)) return false;
  copy_constant(&b->value, &copy);
  if (b->interned) {
    // The interned object keeps its declared type; the copy brings the type of the value, which
    // can differ in its qualifiers.
    il_type* kept = b->interned->type;
    copy_constant(b->interned, &copy);
    b->interned->type = kept;
  }
  b->dense = true;
  return true;
}

// The n-th element of a written-out aggregate, base parts included.
il_constant* nth_element(il_constant* c, uint64_t n) {
  il_constant* e = aggregate_first_element(c);
  for (; e && n; --n) e = e->next;
  return e;
}

// In a written-out value, the sub-object of type t at the offset (null
// when there is none, or another union member is active).
il_constant* slot_at_offset(il_constant* c, il_type* ctype, uint64_t offset, il_type* t) {
  // The counterpart of descend_to_offset for written-out values. It answers the element itself,
  // not a copy, so the caller can overwrite it in place.
  for (int guard = 0; c && guard < 1000000; ++guard) {
    if (offset == 0 && same_object_type(ctype, t)) return c;
    il_type* ct = bare(ctype);
    if (c->kind != ck_aggregate) return nullptr;
    if (ct->kind == tk_array) {
      il_type* element = ct->array.element_type;
      const uint64_t es = size_of(element);
      if (!es) return nullptr;
      // With all elements written out the index is simply the position in the list; an index past
      // the end gives null and ends the walk.
      c = nth_element(c, offset / es);
      offset %= es;
      ctype = element;
      continue;
    }
    if (!is_class_type(ct)) return nullptr;
    // index counts elements in dense_copy's order. In a class with one base and the fields a and
    // b, the base is element 0 and b is element 2.
    uint64_t index = 0;
    bool moved = false;
    for (const il_base_class* b = direct_bases(ct); b && !moved; b = b->next) {
      if (!(b->base_flags & bcf_direct) || (b->base_flags & bcf_virtual)) continue;
      const uint64_t bs = size_of(b->base);
      if (offset >= b->base_offset && offset < b->base_offset + bs) {
        c = nth_element(c, index);
        offset -= b->base_offset;
        ctype = b->base;
        moved = true;
      }
      ++index;
    }
    if (moved) continue;
    if (is_union_type(ct)) {
      // dense_copy put the designator first and the value after it. A union without one has no
      // active member, so there is nothing to write to.
      il_constant* designator = aggregate_first_element(c);
      if (!designator || designator->kind != ck_designator) return nullptr;
      const il_field* active = designator->designator.designated_field;
      const uint64_t fs = size_of(active->type);
      if (offset >= (fs ? fs : 1)) return nullptr;
      c = designator->next;
      ctype = active->type;
      continue;
    }
    const il_field* chosen = nullptr;
    for (const il_field* f = first_initialized_field(ct); f; f = next_initialized_field(f), ++index) {
      // A bit-field cannot be the target but still occupies an element; the loop's step counts it
      // even though the test is skipped.
      if (f->field_flags[1] & ff1_bit_field) continue;  // bit-fields have no address
      const uint64_t fs = size_of(f->type);
      if (offset >= f->byte_offset && offset < f->byte_offset + (fs ? fs : 1)) {
        chosen = f;
        break;
      }
    }
    if (!chosen) return nullptr;
    c = nth_element(c, index);
    offset -= chosen->byte_offset;
    ctype = chosen->type;
  }
  return nullptr;
}

// Converts a value for an object of the type; an aggregate becomes a
// private written-out copy.
bool value_for_object(il_constant* value, il_type* type, constant_evaluation_context* ctx) {
  int not_constant = 0;
  constant_message m;
  // Converted as an implicit conversion, which is what an assignment or initialization does. Any
  // message makes the store fail.
  convert_constant(value, type, 1, ccf_all, 0, &not_constant, &m, nullptr);
  if (not_constant || m.number || value->kind == ck_error) return false;
  if (value->kind != ck_aggregate) return true;
  il_constant copy;
  init_constant(&copy, ck_error);
  if (!dense_copy(value, type, &copy, ctx)) return false;
  copy_constant(value, &copy);
  return true;
}

// A write through an address: only to an object of the running
// evaluation (a local or a parameter of a call, through a pointer, a
// reference, a member or an element); anything else is no constant.
bool store_through_address(const il_constant* address, il_constant* value, constant_evaluation_context* ctx) {
  if (address->kind != ck_address ||
      (address->address.base_kind != abk_constant && address->address.base_kind != abk_nonstring_constant))
    return false;
  auto owner = interned_owners.find(static_cast<const il_constant*>(address->address.base));
  // Only values interned for a binding have an owner. Global objects, literals and temporaries are
  // not in the map, so writing to them makes the evaluation no constant.
  if (owner == interned_owners.end()) return false;
  parameter_binding* b = owner->second;
  il_type* t = pointed_to_type(address->type);
  // The value must be made private before the slot is looked up, as otherwise the write would
  // change elements shared with another constant, such as the variable's initializer.
  if (!b->evaluated || !t || !own_binding_value(b, ctx)) return false;
  il_type* object_type = b->interned->type;
  il_constant* slot = slot_at_offset(&b->value, object_type, address->address.offset, t);
  if (!slot || !value_for_object(value, t, ctx)) return false;
  // The whole object is replaced, so both copies of its value are updated: the binding's, read by
  // name, and the interned one, read through addresses.
  if (slot == &b->value) {
    copy_constant(&b->value, value);
    b->value.type = object_type;
    copy_constant(b->interned, value);
    b->interned->type = object_type;
    return true;
  }
  // The copy overwrites the element's link, its base-part mark and its type, which belong to its
  // place in the list and not to the value. They are saved here and put back, or the aggregate
  // would lose the elements after this one.
  il_constant* next = slot->next;
  const uint8_t marks = slot->flags4 & cf4_base_class_part;
  il_type* slot_type = slot->type;
  copy_constant(slot, value);
  slot->next = next;
  slot->flags4 |= marks;
  if (slot_type) slot->type = slot_type;
  return true;
}

// Where an assignment stores: a variable of the running calls by name (a
// local or a parameter that is no reference), else the object an address
// designates.
struct assignment_target {
  parameter_binding* binding = nullptr;
  il_constant address{};
};

// Fills exactly one of the two ways to store. A reference is taken to the address route even when
// it is a parameter, because assigning to it changes the object it is bound to.
bool find_assignment_target(il_expr_node* target, constant_evaluation_context* ctx, assignment_target* out) {
  if (target && target->kind == enk_operation && target->operation.op == eok_lvalue_cast)
    target = first_operand(target);
  if (!target) return false;
  const il_variable* v = variable_of_node(target);
  if (v && !is_reference_type(v->type)) {
    parameter_binding* b = find_binding(ctx, v);
    // A variable outside the running calls may be readable as a constant, but writing to it would
    // be an effect the evaluation cannot have.
    if (!b) return false;  // not an object of this evaluation
    out->binding = b->evaluated ? b : nullptr;
    return out->binding != nullptr;
  }
  init_constant(&out->address, ck_error);
  // A compound assignment's target is not marked as the lvalue it is.
  il_expr_node designator = *target;
  // The mark is set on a local copy of the node, so the expression tree itself stays unchanged.
  designator.expr_flags |= ef_is_lvalue;
  return evaluate_lvalue_address(&designator, ctx, &out->address) && out->address.kind == ck_address;
}

bool store_in_binding(parameter_binding* b, il_constant* value, constant_evaluation_context* ctx) {
  if (!value_for_object(value, b->parameter->type, ctx)) return false;
  copy_constant(&b->value, value);
  // True for both cases: a scalar has no elements, and value_for_object has just written out an
  // aggregate.
  b->dense = true;
  // An address taken of the variable reads the new value.
  if (b->interned) {
    copy_constant(b->interned, value);
    b->interned->type = b->parameter->type;
  }
  return true;
}

// The operator of a compound assignment.
operator_kind arithmetic_of_assignment(int op) {
  // The table runs parallel to the enumerators from eok_add_assign to eok_xor_assign; a change in
  // their order needs the same change here. Any other operator falls through to eok_assign.
  static const operator_kind codes[] = {eok_add, eok_subtract, eok_multiply, eok_divide, eok_remainder,
                                        eok_shift_left, eok_shift_right, eok_and, eok_or, eok_xor};
  if (op >= eok_add_assign && op <= eok_xor_assign) return codes[op - eok_add_assign];
  if (op == eok_pointer_add_assign) return eok_pointer_add;
  if (op == eok_pointer_subtract_assign) return eok_pointer_subtract;
  return eok_assign;
}

bool is_assignment_operation(int op) {
  return (op >= eok_post_increment && op <= eok_pre_decrement) ||
         (op >= eok_assign && op <= eok_pointer_subtract_assign);
}

// An assignment, compound assignment, increment or decrement of an
// object the running calls own; the result is the expression's value
// (the old one for a postfix operator).
int evaluate_assignment(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result) {
  // The steps are: find the target, read the old value if it is needed, compute in the operation's
  // type, store a copy converted to the target's type, and deliver the old or the new value.
  const int op = e->operation.op;
  il_expr_node* target = first_operand(e);
  assignment_target where;
  if (!find_assignment_target(target, ctx, &where)) return 0;
  parameter_binding* b = where.binding;
  // The operation's type: a narrow variable is read widened (a cast lvalue).
  il_type* type = target->type;
  il_constant old, value;
  init_constant(&old, ck_error);
  init_constant(&value, ck_error);
  if (b) {
    copy_constant(&old, &b->value);
  } else if (op != eok_assign && !load_through_address_constant(&where.address, ctx, &old)) {
    return 0;
  }
  if (op != eok_assign) {
    int not_constant = 0;
    constant_message m;
    // The arithmetic is done in the operation's type, not the variable's. A char c in "c += 1" is
    // computed as int, and the store converts the sum back.
    convert_constant(&old, type, 1, ccf_all, 0, &not_constant, &m, nullptr);
    if (not_constant || m.number) return 0;
  }
  int not_constant = 0, dependent = 0;
  constant_message m;
  if (op == eok_assign) {
    if (!evaluate_constant_expression(second_operand(e), ctx, &value)) return 0;
  } else if (op >= eok_post_increment && op <= eok_pre_decrement) {
    const bool up = op == eok_post_increment || op == eok_pre_increment;
    // The step for "++" and "--". A pointer steps by an int 1, which the pointer arithmetic
    // scales; a floating variable gets an int 1 converted to its own type.
    il_constant one;
    init_constant(&one, ck_error);
    il_type* step_type = is_pointer_type(type) ? get_integer_type(ik_int) : type;
    set_integer_result(&one, is_integral_type(step_type) ? step_type : get_integer_type(ik_int), 1);
    if (!is_integral_type(step_type)) convert_constant(&one, step_type, 1, ccf_all, 0, &not_constant, &m, nullptr);
    if (not_constant || m.number) return 0;
    if (is_pointer_type(type)) {
      if (!fold_pointer_arithmetic(&old, up ? eok_pointer_add : eok_pointer_subtract, &one, &value, &m) || m.number)
        return 0;
    } else if (!fold_binary_operation(up ? eok_add : eok_subtract, &old, &one, type, &value, 0, &ctx->position,
                                      &not_constant, &dependent, &m) ||
               not_constant || dependent || m.number) {
      return 0;
    }
  } else {
    il_constant right;
    init_constant(&right, ck_error);
    if (!evaluate_constant_expression(second_operand(e), ctx, &right)) return 0;
    // Pointer targets have their own operator codes, because their offsets are scaled by the
    // element size and go through fold_pointer_arithmetic.
    const operator_kind code = arithmetic_of_assignment(op);
    if (code == eok_pointer_add || code == eok_pointer_subtract) {
      if (!fold_pointer_arithmetic(&old, code, &right, &value, &m) || m.number) return 0;
    } else if (!fold_binary_operation(code, &old, &right, type, &value, 0, &ctx->position, &not_constant,
                                      &dependent, &m) ||
               not_constant || dependent || m.number) {
      return 0;
    }
  }
  // The store converts its argument in place, so it gets a copy.
  il_constant stored;
  init_constant(&stored, ck_error);
  copy_constant(&stored, &value);
  if (b ? !store_in_binding(b, &stored, ctx) : !store_through_address(&where.address, &stored, ctx)) return 0;
  // With i holding 4, "i++" delivers 4 and "++i" delivers 5. The new value is taken after the
  // store, so it shows the conversion to the variable's type.
  copy_constant(result, op == eok_post_increment || op == eok_post_decrement ? &old : b ? &b->value : &stored);
  return 1;
}

// break and continue are jumps forward to a label of the construct: a
// jump goes out of statements until a list holds its label further on.
enum run_outcome { ro_failed, ro_normal, ro_return, ro_jump };

// The state passed down while one body runs. seek and jump are null during normal running; each is
// set by the statement that starts a search and cleared where its target is reached.
struct body_run {
  il_type* return_type;
  il_constant* value;
  const il_statement* seek;  // a switch's case label to reach first
  const il_label* jump;      // the label a jump goes to
};

run_outcome run_statement(const il_statement* s, constant_evaluation_context* ctx, body_run* run);

// A statement's expression evaluated for its effects.
bool run_expression(il_expr_node* e, constant_evaluation_context* ctx) {
  if (!e) return true;
  // A value discarded by a cast to void.
  while (e->kind == enk_operation && e->operation.op == eok_cast && is_void_type(e->type) && first_operand(e))
    e = first_operand(e);
  il_constant ignored;
  init_constant(&ignored, ck_error);
  if (is_call_operation(e) && is_void_type(e->type)) return evaluate_constexpr_call(gnu_mode(), &ignored, e, ctx, false);
  // A glvalue is evaluated for its address only. Its value is not wanted, and reading it could
  // fail although the statement is harmless.
  return evaluate_operand(&ignored, ctx, e, expr_is_glvalue(e)) != 0;
}

// -1 not a compile-time truth value.
int condition_truth(il_expr_node* e, constant_evaluation_context* ctx) {
  il_constant c;
  init_constant(&c, ck_error);
  if (!e || !evaluate_constant_expression(e, ctx, &c) || !constant_is_compile_time_value(&c)) return -1;
  return truth_of(&c);
}

// Runs a list in order and is the place where jumps land: a goto returns ro_jump from its
// statement, and the first enclosing list with the label later on resumes there.
run_outcome run_list(const il_statement* first, constant_evaluation_context* ctx, body_run* run) {
  for (const il_statement* s = first; s; s = s->next) {
    const run_outcome r = run_statement(s, ctx, run);
    if (r == ro_normal) continue;
    if (r != ro_jump) return r;
    // The search goes forward from the jumping statement only. A label that stands before it, or
    // in an outer list, is not found here and the jump is passed outward.
    const il_statement* target = s->next;
    while (target && !(target->kind == stmk_label && target->label_part.label == run->jump)) target = target->next;
    if (!target) return r;
    run->jump = nullptr;
    // The loop's own step then continues with the statement after the label.
    s = target;
  }
  return ro_normal;
}

bool bind_local(il_dynamic_init* init, constant_evaluation_context* ctx) {
  il_variable* v = init ? init->variable : nullptr;
  if (!v) return false;
  il_constant value;
  init_constant(&value, ck_error);
  if (!evaluate_initializer(init, v->type, ctx, &value)) return false;
  const int frame = current_frame_number(ctx);
  // A declaration in a loop finds the record of its previous turn and reuses it. A record of
  // another frame belongs to an outer recursive call and must keep its value, so a new one is
  // pushed.
  parameter_binding* b = find_binding(ctx, v);
  if (!b || b->frame != frame) {
    b = alloc_binding();
    b->next = ctx->bindings;
    ctx->bindings = b;
    b->parameter = v;
    b->frame = frame;
  }
  // Each run of the declaration makes a new object.
  if (b->interned) interned_owners.erase(b->interned);
  b->interned = nullptr;
  copy_constant(&b->value, &value);
  b->evaluated = true;
  return own_binding_value(b, ctx);
}

// The loop body's outcome for the loop: true to go on.
bool loop_goes_on(run_outcome r, run_outcome* out) {
  if (r == ro_normal) return true;
  *out = r;
  return false;
}

// A switch: the body runs from the case label the value selects.
run_outcome run_switch(const il_statement* s, constant_evaluation_context* ctx, body_run* run) {
  // Only selects the label; run_statement then walks the body with seek set until it reaches it.
  // From there statements run in order, through following case labels, until a jump or a return
  // ends the body.
  il_constant value;
  init_constant(&value, ck_error);
  if (!evaluate_constant_expression(s->expression, ctx, &value) || value.kind != ck_integer) return ro_failed;
  const auto* sw = static_cast<const il_switch_supplement*>(s->loop_part.supplement);
  if (!sw) return ro_failed;
  const il_switch_case_entry* chosen = nullptr;
  for (const il_switch_case_entry* c = sw->cases; c && !chosen; c = c->next) {
    if (!c->case_value || c->case_value->kind != ck_integer) continue;
    // "case low ... high:" (GNU): the value within the range.
    if (c->range_end) {
      if (c->range_end->kind != ck_integer) return ro_failed;
      // Both ends belong to the range, so "case 2 ... 4:" takes 2, 3 and 4.
      if (compare_integer_constants(c->case_value, &value) <= 0 && compare_integer_constants(&value, c->range_end) <= 0)
        chosen = c;
    } else if (c->case_value->integer_value.bits == value.integer_value.bits) {
      chosen = c;
    }
  }
  if (!chosen) chosen = sw->default_case;
  // No matching case and no default: the switch does nothing and the statement after it runs.
  if (!chosen) return ro_normal;
  const il_statement* saved = run->seek;
  run->seek = chosen->statement;
  run_outcome r = run_statement(s->loop_part.body, ctx, run);
  // A label inside a statement the walk does not enter (a range-based for).
  if (run->seek && r != ro_failed) r = run_outcome(fail_unbuilt("constant evaluation of case labels inside this statement"));
  run->seek = saved;
  return r;
}

// Whether the statement is the target (a switch's case label) or holds it
// in a block, an if or a loop (a nested switch's labels are its own).
bool holds_statement(const il_statement* s, const il_statement* target) {
  // Must agree with the seeking part of run_statement: a kind of statement searched here has to be
  // enterable there, or the label would be promised and then not reached.
  check_nesting_depth("statement");
  if (s == target) return true;
  switch (s->kind) {
    case stmk_block:
      for (const il_statement* c = s->block_part.first; c; c = c->next)
        if (holds_statement(c, target)) return true;
      return false;
    case stmk_if:
      return (s->if_part.then_statement && holds_statement(s->if_part.then_statement, target)) ||
             (s->if_part.else_statement && holds_statement(s->if_part.else_statement, target));
    case stmk_while:
    case stmk_end_test_while:
      return s->body_only && holds_statement(s->body_only, target);
    case stmk_for:
      return s->loop_part.body && holds_statement(s->loop_part.body, target);
    case stmk_try_block:
      if (!s->try_supp) return false;
      if (s->try_supp->body && holds_statement(s->try_supp->body, target)) return true;
      for (const il_handler* h = s->try_supp->handlers; h; h = h->next)
        if (h->body && holds_statement(h->body, target)) return true;
      return false;
    default:
      return false;
  }
}

run_outcome run_loop(const il_statement* s, constant_evaluation_context* ctx, body_run* run);

run_outcome run_statement(const il_statement* s, constant_evaluation_context* ctx, body_run* run) {
  check_nesting_depth("statement");
  if (run->seek) {
    // Looking for a case label: the statements that hold it are entered
    // there (an if's other branch and a loop's first test are passed
    // over), the others are not run.
    if (s == run->seek) {
      // From here on the walk runs statements normally, starting with the one after the label.
      run->seek = nullptr;
      return ro_normal;
    }
    if (!holds_statement(s, run->seek)) return ro_normal;
    switch (s->kind) {
      case stmk_block:
        return run_list(s->block_part.first, ctx, run);
      case stmk_if: {
        const il_statement* then_part = s->if_part.then_statement;
        return run_statement(then_part && holds_statement(then_part, run->seek) ? then_part : s->if_part.else_statement,
                             ctx, run);
      }
      case stmk_try_block:
        // A constexpr body holds no try block (and no case label jumps
        // into one): the body was refused, the evaluation fails.
        return ro_failed;
      default:
        // The remaining kinds holds_statement looks into are the loops, so nothing else arrives
        // here.
        return run_loop(s, ctx, run);
    }
  }
  // Each statement that runs costs one step; those passed over while seeking cost none.
  if (++ctx->steps > max_constexpr_steps) {
    ctx->message = 2590;
    return ro_failed;
  }
  switch (s->kind) {
    case stmk_empty:
    case stmk_decl:
    // A case label met while running does nothing, which gives the fall-through from one case into
    // the next.
    case stmk_switch_case:
    case stmk_label:
      return ro_normal;
    case stmk_expr:
      return run_expression(s->expression, ctx) ? ro_normal : ro_failed;
    case stmk_init:
      return bind_local(s->init, ctx) ? ro_normal : ro_failed;
    case stmk_block:
      return run_list(s->block_part.first, ctx, run);
    case stmk_return: {
      // A plain "return;" ends a void function or a constructor body, which is run with a void
      // return type. In any other function it is a failure.
      if (!s->expression) return is_void_type(run->return_type) ? ro_return : ro_failed;
      // A function returning a reference delivers the address of its operand;
      // evaluate_constexpr_call reads through it later when the value is wanted.
      const int ok = is_reference_type(run->return_type) ? evaluate_lvalue_address(s->expression, ctx, run->value)
                                                         : evaluate_constant_expression(s->expression, ctx, run->value);
      return ok ? ro_return : ro_failed;
    }
    case stmk_if: {
      const int truth = condition_truth(s->expression, ctx);
      if (truth < 0) return ro_failed;
      const il_statement* chosen = truth ? s->if_part.then_statement : s->if_part.else_statement;
      return chosen ? run_statement(chosen, ctx, run) : ro_normal;
    }
    case stmk_while:
    case stmk_end_test_while:
    case stmk_for:
      return run_loop(s, ctx, run);
    case stmk_switch:
      return run_switch(s, ctx, run);
    case stmk_goto:
      run->jump = s->label_part.label;
      // A goto without a label to look for cannot be followed.
      return run->jump ? ro_jump : ro_failed;
    case stmk_range_based_for:
      return run_outcome(fail_unbuilt("constant evaluation of range-based for loops"));
    default:
      return ro_failed;
  }
}

// A while, do or for loop; entered at its body while a case label in it
// is sought (no initialization, no first test).
run_outcome run_loop(const il_statement* s, constant_evaluation_context* ctx, body_run* run) {
  const bool entered = run->seek != nullptr;
  const bool is_for = s->kind == stmk_for;
  const auto* f = is_for ? static_cast<const il_for_loop*>(s->loop_part.supplement) : nullptr;
  const il_statement* body = is_for ? s->loop_part.body : s->body_only;
  // The initialization is a list of its own, so a declared loop variable is bound like any local.
  // Anything but a normal end there fails the loop.
  if (!entered && f && f->init && run_list(f->init, ctx, run) != ro_normal) return ro_failed;
  run_outcome out = ro_normal;
  for (bool first = true;; first = false) {
    // The first test is left out for a do loop and when a case label was entered inside the body.
    // A loop without a condition, such as "for (;;)", has nothing to test and ends only through
    // its body.
    if (!(first && (entered || s->kind == stmk_end_test_while)) && s->expression) {
      const int truth = condition_truth(s->expression, ctx);
      if (truth < 0) return ro_failed;
      if (!truth) return ro_normal;
    }
    // A return or a jump out of the body ends the loop at once, without the increment, and is
    // passed to the caller.
    if (!loop_goes_on(body ? run_statement(body, ctx, run) : ro_normal, &out)) return out;
    if (f && f->increment && !run_expression(f->increment, ctx)) return ro_failed;
    // Charged once a turn in addition to the body's statements, so a loop with an empty body also
    // reaches the limit.
    if (++ctx->steps > max_constexpr_steps) {
      ctx->message = 2590;
      return ro_failed;
    }
  }
}

// Whether a constructor body does more than declare names: the member
// values would not be the initializers'.
bool body_does_work(const il_statement* s) {
  // Stops at the first statement that counts as work. A return without a value does not, while one
  // with an expression does.
  for (; s; s = s->next) {
    if (s->kind == stmk_block) {
      if (body_does_work(s->block_part.first)) return true;
    } else if (s->kind == stmk_return) {
      if (s->expression) return true;
    } else if (s->kind != stmk_empty && !declares_no_variable(s)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Hands the list over and empties both the list and the set, so a class constructed again later is
// listed again.
std::vector<il_type*> take_constexpr_constructed_classes() {
  std::vector<il_type*> out;
  out.swap(constructed_classes);
  constructed_seen.clear();
  return out;
}

const std::vector<il_type*>& constexpr_constructed_classes() { return constructed_classes; }

// Goes through the same set as newly found classes, so a class already listed is not added twice.
void add_restored_constexpr_constructed_class(il_type* cls) {
  if (constructed_seen.insert(cls).second) constructed_classes.push_back(cls);
}

// Reading clears the name, so a construct is reported once and the next one to fail can be
// recorded.
const char* take_unbuilt_constexpr_construct() {
  const char* what = unbuilt_construct;
  unbuilt_construct = nullptr;
  return what;
}

// --- Builtins ----------------------------------------------------------------------------------------

bool builtin_is_foldable(il_routine* routine, bool* special_parsing) {
  // special_parsing may be null when the caller needs only the answer, as in
  // evaluate_constexpr_call.
  const int id = builtin_number(routine);
  if (special_parsing)
    *special_parsing = id == bi_choose_expr || id == bi_classify_type || id == bi_constant_p ||
                       in_range(id, bi_va_start, bi_va_copy);
  // True means the builtin is worth trying, not that it folds: bi_cpu_is is in the set, yet
  // fold_builtin_arguments only checks its arguments.
  return id == bi_abs || id == bi_choose_expr || in_range(id, bi_classify_type, bi_cpu_is) ||
         in_range(id, bi_clz, bi_clzll) || id == bi_constant_p || in_range(id, bi_ctz, bi_ctzll) ||
         in_range(id, bi_fabs, bi_fabsl) || in_range(id, bi_ffs, bi_ffsll) || in_range(id, bi_huge_val, bi_huge_vall) ||
         in_range(id, bi_inf, bi_infl) || in_range(id, bi_nan, bi_nansl) || in_range(id, bi_parity, bi_pow) ||
         id == bi_powf || id == bi_powl || id == bi_strlen || id == bi_always_lock_free || id == bi_is_lock_free ||
         id == bi_expect || in_range(id, bi_va_start, bi_va_copy) || in_range(id, bi_isnan, bi_assume_aligned);
}

// Folds a builtin call outside the evaluator: only arguments that are already constant nodes have
// a value. *out_message is set whether or not the fold succeeded.
bool fold_builtin_call(il_expr_node* call, il_routine* routine, il_constant* result, int* out_message) {
  int message = 0;
  builtin_argument args[8];
  int count = 0;
  il_expr_node* first = call_arguments(call);
  // Counting goes on past the eighth argument without storing it, so a longer call is seen as such
  // and skipped instead of being folded from its first eight.
  for (il_expr_node* a = first; a; a = a->next, ++count)
    if (count < 8) args[count] = {a, a->kind == enk_constant ? a->constant : nullptr};
  bool folded = false;
  if (count <= 8 && is_builtin_routine(routine)) folded = fold_builtin_arguments(routine, args, count, result, &message);
  if (out_message) *out_message = message;
  // Tried last, for calls that gave no value: with constant arguments of which one depends on a
  // template parameter, the call becomes a dependent constant.
  if (!folded && call) folded = dependent_builtin_call(call, first, result);
  return folded;
}

// --- Call limits ----------------------------------------------------------------------------------------

bool enter_constexpr_call(constant_evaluation_context* ctx, call_frame* frame) {
  // The frame is linked and the depth counted before the limits are tested. So
  // leave_constexpr_call must follow even when this answers false, as all callers here do.
  frame->previous = ctx->frames;
  frame->number = 0;
  ctx->frames = frame;
  ++ctx->depth;
  if (ctx->depth > fe_settings.max_constexpr_call_depth) {
    ctx->message = 2582;
    return false;
  }
  // Depth limits how far calls nest, count how many are made in one evaluation. The second stops a
  // recursion that stays shallow but branches endlessly.
  if (ctx->count >= fe_settings.max_constexpr_call_count) {
    ctx->message = 2590;
    return false;
  }
  // Each call gets a number not used before in this evaluation, so an object of a finished call is
  // not mistaken for one of a later call at the same depth.
  frame->number = ++ctx->count;
  return true;
}

// The count is not taken back, because it is both the total of calls and the source of frame
// numbers.
void leave_constexpr_call(constant_evaluation_context* ctx, call_frame* frame) {
  ctx->frames = frame->previous;
  --ctx->depth;
}

// --- The evaluator ----------------------------------------------------------------------------------------

// A reference (not constexpr) bound to a temporary it may change ("int
// (&&r)[2] = {1, 2}; r[1] = 5;"): the temporary's initial value is no value
// of the reference, whose reads must not fold to it.
bool binds_modifiable_temporary(const il_variable* v) {
  if (!is_reference_type(v->type) || (v->variable_flags[6] & vf6_constexpr)) return false;
  const std::uint8_t q = get_type_qualifiers(pointed_to_type(v->type), 0);
  // A reference to a const, non-volatile type cannot change its temporary, so the initial value
  // remains its value.
  if ((q & tq_const) && !(q & tq_volatile)) return false;
  if (v->init_kind != 2 || !v->init_value) return false;
  const auto* d = static_cast<const il_dynamic_init*>(v->init_value);
  if (d->init_kind != dik_expression || !d->value) return false;
  const il_expr_node* e = static_cast<const il_expr_node*>(d->value);
  // Looks through the reference, qualification and parenthesis nodes around the initializer to see
  // whether a temporary lies beneath.
  while (e && e->kind == enk_operation &&
         (e->operation.op == eok_reference || e->operation.op == eok_lvadj || e->operation.op == eok_parens))
    e = e->operation.operands;
  return e && e->kind == enk_temp_init;
}

// The binding is asked before the variable's initializer, because a local or a parameter may have
// changed since. For a reference the value found is the address of what it is bound to.
int evaluate_variable(const il_variable* v, constant_evaluation_context* ctx, il_constant* result) {
  if (parameter_binding* b = find_binding(ctx, v)) {
    if (!b->evaluated) return 0;
    copy_constant(result, &b->value);
    return 1;
  }
  if (!variable_usable_in_constant_expression(v)) return 0;
  if (binds_modifiable_temporary(v)) return 0;
  if (const il_constant* c = variable_initial_constant(v)) {
    copy_constant(result, c);
    // The dependent constant is copied out but reported as a failure, since it is no value yet.
    return c->kind != ck_template_param;
  }
  if (v->init_kind == 2 && v->init_value)
    return evaluate_initializer(static_cast<il_dynamic_init*>(v->init_value), v->type, ctx, result);
  return 0;
}

int evaluate_operand(il_constant* result, constant_evaluation_context* ctx, il_expr_node* e, bool as_address) {
  return as_address ? evaluate_lvalue_address(e, ctx, result) : evaluate_constant_expression(e, ctx, result);
}

bool is_call_operation(const il_expr_node* e) {
  if (!e || e->kind != enk_operation) return false;
  const int op = e->operation.op;
  return op == eok_call || op == eok_dot_member_call || op == eok_points_to_member_call || op == eok_dot_pm_call ||
         op == eok_points_to_pm_call;
}

// The address of the base part a base class cast of a class object
// designates ("D().f()" for a member f of a base): the object's address
// moved to that part.
// The address of a derived object converted to a pointer to its base part
// (the base class cast e's).
int address_moved_to_base(il_expr_node* e, il_type* pointer_type, il_constant* result) {
  // The conversion from a derived to a base pointer does the work of adding the base's offset.
  // ccf_all contains the flag that permits it.
  if (result->kind != ck_address) return 0;
  int not_constant = 0;
  constant_message m;
  convert_constant(result, pointer_type, operation_is_compiler_generated(e), ccf_all, 0, &not_constant, &m, nullptr);
  return !not_constant && !m.number;
}

// The operand is a class object here, not a pointer, so the pointer type to convert to is made
// from the cast's own type.
int base_part_address(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result) {
  il_expr_node* operand = first_operand(e);
  return operand && evaluate_lvalue_address(operand, ctx, result) &&
         address_moved_to_base(e, make_pointer_type(e->type), result);
}

int evaluate_lvalue_address(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result) {
  check_nesting_depth("expression");
  if (!e) return 0;
  // A reference bound to an lvalue (a returned "const T&"): the lvalue's
  // address, not a temporary's.
  if (e->kind == enk_operation && e->operation.op == eok_reference && e->operation.operands &&
      expr_is_glvalue(e->operation.operands))
    return evaluate_lvalue_address(e->operation.operands, ctx, result);
  // A prvalue has no address, so a temporary is made for it. Variables, parameter references,
  // routines and string literals name something that exists and go on, even when their node is not
  // marked as an lvalue.
  if (!expr_is_glvalue(e) && e->kind != enk_variable && e->kind != enk_param_ref && e->kind != enk_routine &&
      !(e->kind == enk_constant && e->constant && e->constant->kind == ck_string))
    return materialize(e, ctx, result);
  if (const il_variable* v = variable_of_node(e)) {
    if (parameter_binding* b = find_binding(ctx, v)) {
      if (!b->evaluated) return 0;
      // The binding of a reference already holds the address of the object it is bound to, so that
      // address is the answer and the reference gets none of its own.
      if (is_reference_type(v->type)) {
        copy_constant(result, &b->value);
        return 1;
      }
      // The first address taken makes the interned copy, and later ones reuse it, so two addresses
      // of one variable are equal. Recording the owner is what lets store_through_address reach
      // the binding.
      if (!b->interned) {
        // Tagged with the binding's frame, not the running one: the object may be a caller's
        // variable and live longer than this call.
        b->interned = intern_value(&b->value, v->type, b->frame);
        interned_owners[b->interned] = b;
      }
      address_of_interned(b->interned, result);
      return 1;
    }
  }
  if (e->kind == enk_operation) {
    il_expr_node* operand = first_operand(e);
    switch (e->operation.op) {
      case eok_indirect:
      case eok_ref_indirect:
        if (!operand) return 0;
        if (e->operation.op == eok_ref_indirect && is_call_operation(operand)) {
          // A call of a function returning a reference: the referred
          // object's address.
          if (!evaluate_constexpr_call(gnu_mode(), result, operand, ctx, true)) return 0;
        } else if (!evaluate_constant_expression(operand, ctx, result)) {
          return 0;
        }
        if (result->kind == ck_address && e->operation.op == eok_ref_indirect)
          result->type = make_pointer_type(pointed_to_type(operand->type));
        // Only a real address can be an lvalue's place; a null pointer in integer form, for
        // example, ends here.
        return result->kind == ck_address;
      case eok_dot_field:
      case eok_points_to_field: {
        il_expr_node* member = second_operand(e);
        if (!operand || !member || member->kind != enk_field) return 0;
        il_constant base;
        init_constant(&base, ck_error);
        // For "." the object's address is needed, for "->" the pointer's value, which is that
        // address already. The member's offset is then added in both cases.
        const int ok = e->operation.op == eok_dot_field ? evaluate_lvalue_address(operand, ctx, &base)
                                                        : evaluate_constant_expression(operand, ctx, &base);
        if (!ok || base.kind != ck_address) return 0;
        return add_member_offset_to_address(result, &base, member->field, e->type);
      }
      case eok_subscript:
        return evaluate_subscript(e, ctx, result, false);
      case eok_base_class_cast:
        return base_part_address(e, ctx, result);
      case eok_lvadj:
        // A qualification change of an lvalue ("const int &r = n;" for a
        // local n): the same object.
        if (operand && same_object_type(operand->type, e->type) && expr_is_glvalue(operand) &&
            evaluate_lvalue_address(operand, ctx, result) && result->kind == ck_address) {
          result->type = make_pointer_type(e->type);
          return 1;
        }
        // Leaves the switch for the general address folder below, since this node did not qualify
        // as a plain change of qualifiers.
        break;
      case eok_comma: {
        il_constant ignored;
        init_constant(&ignored, ck_error);
        il_expr_node* second = second_operand(e);
        // The left operand is evaluated for its effects and has to be evaluable, although its
        // value is dropped.
        if (!evaluate_operand(&ignored, ctx, operand, expr_is_glvalue(operand))) return 0;
        return second && evaluate_lvalue_address(second, ctx, result);
      }
      case eok_question: {
        il_expr_node* chosen = chosen_operand(e, ctx);
        return chosen && evaluate_lvalue_address(chosen, ctx, result);
      }
      case eok_call:
      case eok_dot_member_call:
      case eok_points_to_member_call:
      case eok_dot_pm_call:
      case eok_points_to_pm_call:
        return evaluate_constexpr_call(gnu_mode(), result, e, ctx, true);
      default:
        if (is_assignment_operation(e->operation.op)) {
          // The assigned variable, after the assignment.
          il_constant value;
          init_constant(&value, ck_error);
          // The assignment must come first: the address taken afterwards then belongs to an object
          // that holds the new value.
          if (!evaluate_assignment(e, ctx, &value)) return 0;
          il_expr_node* target = operand;
          if (target->kind == enk_operation && target->operation.op == eok_lvalue_cast) target = first_operand(target);
          return evaluate_lvalue_address(target, ctx, result);
        }
        break;
    }
  }
  int dependent = 0;
  // Objects outside the evaluation, such as globals, are left to the general folder. It comes
  // after the bindings so that a local is not mistaken for such an object, and a dependent answer
  // does not count.
  if (!ctx->busy && fold_lvalue_to_address_constant_full(e, result, 0, ctx, &dependent) && !dependent) return 1;
  // A temporary made for a reference to bind ("f(1)" for a "const int&"
  // parameter) that has no static address: one holding its value.
  return e->kind == enk_temp_init && materialize(e, ctx, result);
}

// Returns 1 with the value in result, or 0. After 0 result may have been written to, so callers
// reset it before they reuse it for another attempt.
int evaluate_constant_expression(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result) {
  check_nesting_depth("expression");
  if (!e) return 0;
  if (e->kind == enk_constant) {
    if (!e->constant) return 0;
    copy_constant(result, e->constant);
    // A template parameter constant is copied out but answered with 0, since it has no value yet.
    return e->constant->kind != ck_template_param;
  }
  // Pointers go to the general folder first, which yields addresses of static objects. When it
  // declines, the cases below evaluate the expression with the running bindings.
  if (!ctx->busy && e->type && is_pointer_type(e->type)) {
    int dependent = 0;
    if (fold_expression_to_constant_full(e, result, 0, ctx, &dependent) && !dependent) return 1;
  }
  if (const il_variable* v = variable_of_node(e)) return evaluate_variable(v, ctx, result);
  if (e->kind == enk_temp_init) return evaluate_initializer(e->dynamic_init, e->type, ctx, result);
  if (e->kind != enk_operation) return 0;
  il_expr_node* operand = first_operand(e);
  const int op = e->operation.op;
  switch (op) {
    case eok_address_of:
      if (!evaluate_lvalue_address(operand, ctx, result)) return 0;
      // The address gets the type of the "&" expression. For a value that is not a ck_address the
      // type is left alone.
      if (result->kind == ck_address) result->type = e->type;
      return 1;
    case eok_reference:
      if (!evaluate_lvalue_address(operand, ctx, result)) return 0;
      result->type = e->type;
      return 1;
    case eok_indirect:
    case eok_ref_indirect: {
      il_constant address;
      init_constant(&address, ck_error);
      // The value a call returning a reference refers to, read by the call.
      if (op == eok_ref_indirect && is_call_operation(operand))
        return evaluate_constexpr_call(gnu_mode(), result, operand, ctx, false);
      // The pointer is evaluated, then read through. The load goes by the address constant's type,
      // so the type must be the referred one before the call.
      if (!evaluate_constant_expression(operand, ctx, &address)) return 0;
      if (op == eok_ref_indirect && address.kind == ck_address)
        address.type = make_pointer_type(pointed_to_type(operand->type));
      return load_through_address_constant(&address, ctx, result);
    }
    case eok_refcast:
    case eok_lvadj: {
      if ((e->operation.operation_flags & 0x04) && cplusplus() && fe_settings.std_version >= 201103) return 0;
      // This path is only for changes of qualifiers: the object is read through its address under
      // the same type. A real change of type is refused.
      if (!operand || !same_object_type(operand->type, e->type)) return 0;
      il_constant address;
      init_constant(&address, ck_error);
      if (!evaluate_lvalue_address(operand, ctx, &address)) return 0;
      return load_through_address_constant(&address, ctx, result);
    }
    case eok_array_to_pointer:
      if (!evaluate_lvalue_address(operand, ctx, result)) return 0;
      // An array and its first element have the same address, so only the type changes.
      retype_constant(result, e->type);
      return 1;
    case eok_base_class_cast: {
      // A derived pointer made a base pointer ("this" reaching a base's
      // member): the base part's address.
      if (is_pointer_type(e->type) && !is_reference_type(e->type))
        return operand && evaluate_constant_expression(operand, ctx, result) &&
               address_moved_to_base(e, e->type, result);
      // The value of a base part ("f(D())" for a parameter of the base's
      // type): read through the part's address.
      if (!is_class_type(e->type)) return 0;
      // The part is read through an address so that its offset in the derived object is applied by
      // the same code as for pointers.
      il_constant address;
      init_constant(&address, ck_error);
      return base_part_address(e, ctx, &address) && load_through_address_constant(&address, ctx, result);
    }
    case eok_land:
    case eok_lor:
      return evaluate_logical(e, ctx, result);
    case eok_comma: {
      il_constant ignored;
      init_constant(&ignored, ck_error);
      // The left operand runs first and must succeed, so its assignments are visible to the right
      // operand.
      if (!operand || !evaluate_operand(&ignored, ctx, operand, expr_is_glvalue(operand))) return 0;
      return evaluate_constant_expression(second_operand(e), ctx, result);
    }
    case eok_dot_field:
    case eok_points_to_field:
    case eok_dot_pm:
    case eok_points_to_pm:
      return evaluate_member_access(e, ctx, result);
    case eok_question: {
      // The operand not chosen is not looked at, so it may be something that is no constant.
      il_expr_node* chosen = chosen_operand(e, ctx);
      return chosen && evaluate_constant_expression(chosen, ctx, result);
    }
    case eok_call:
    case eok_dot_member_call:
    case eok_points_to_member_call:
    case eok_dot_pm_call:
    case eok_points_to_pm_call:
      return evaluate_constexpr_call(gnu_mode(), result, e, ctx, false);
    case eok_cast:
    case eok_crvadj:
    case eok_bool_cast:
      return evaluate_cast(e, ctx, result);
    case eok_subscript:
      return evaluate_subscript(e, ctx, result, !expr_marked_for_evaluator(e));
    default:
      if (is_assignment_operation(op)) return evaluate_assignment(e, ctx, result);
      break;
  }
  // Depends on the unary operators being contiguous in the operator enumeration, as the range
  // below does for the binary ones. The cases handled above have returned before this point.
  if (op >= eok_negate && op <= eok_imag) {
    il_constant value;
    init_constant(&value, ck_error);
    if (!evaluate_constant_expression(operand, ctx, &value)) return 0;
    int not_constant = 0, dependent = 0;
    constant_message m;
    const int ok = fold_unary_operation(static_cast<operator_kind>(op), &value, e->type, result, 0, &ctx->position,
                                        &not_constant, &dependent, &m);
    return ok && !not_constant && !dependent && !m.number;
  }
  // Operators outside all the ranges are no constant.
  if (op >= eok_add && op <= eok_max) return evaluate_binary(e, ctx, result);
  return 0;
}

namespace {

// A constructor call for an array (a member's default construction):
// every element takes the constructor's value, one run per dimension.
int evaluate_array_construction(il_dynamic_init* init, il_type* type, constant_evaluation_context* ctx,
                                il_constant* result) {
  il_type* t = type ? bare(type) : nullptr;
  // The recursion ends at the element type, where the constructor is evaluated once. Its value
  // then stands for all elements.
  if (!t || t->kind != tk_array) return evaluate_constructor_call(init, type, ctx, result);
  check_nesting_depth("array");
  // Refused are constructors with arguments, arrays of unknown or zero count and variable-length
  // arrays: no fixed number of equal elements could be given for them.
  if (init->ctor_args || t->array.element_count == 0 || (t->array.array_flags & af_variable_length)) return 0;
  il_constant* each = alloc_constant_in_file_scope(ck_error);
  if (!evaluate_array_construction(init, t->array.element_type, ctx, each)) return 0;
  each->type = t->array.element_type;
  il_constant* run = each;
  // For "T m[2][3]" the inner call gives an aggregate with a run of 3, and the outer one a run of
  // 2 of those aggregates. A single element is stored directly, without a run.
  if (t->array.element_count > 1) {
    run = alloc_constant_in_file_scope(ck_init_repeat);
    run->type = each->type;
    run->init_repeat.repeated = each;
    run->init_repeat.count = t->array.element_count;
  }
  init_constant(result, ck_aggregate);
  result->type = type;
  append_aggregate_element(result, run);
  return 1;
}

}  // namespace

int evaluate_aggregate_elements(const il_constant* aggregate, constant_evaluation_context* ctx, il_constant* value);

int evaluate_initializer(il_dynamic_init* init, il_type* type, constant_evaluation_context* ctx,
                         il_constant* result) {
  check_nesting_depth("expression");
  if (!init) return 0;
  // For a reference the value is made for the type it refers to, and its address is taken at the
  // end.
  il_type* value_type = type && is_reference_type(type) ? pointed_to_type(type) : type;
  il_constant value;
  init_constant(&value, ck_error);
  int ok = 0;
  switch (init->init_kind) {
    case dik_none:
    case dik_value_init:
      // No initializer is treated like value initialization and gives zero.
      ok = value_type && set_zero_value_constant(value_type, &value);
      break;
    case dik_constant:
      if (init->value) {
        copy_constant(&value, static_cast<il_constant*>(init->value));
        ok = value.kind != ck_template_param;
      }
      break;
    case dik_expression:
    case dik_expression_4:
    case dik_bitwise_copy:
      if (type && is_reference_type(type)) {
        // A reference initialized by an expression binds to the object the expression designates,
        // so the address is the result and no copy is made.
        ok = evaluate_lvalue_address(static_cast<il_expr_node*>(init->value), ctx, result);
        return ok;
      }
      ok = evaluate_constant_expression(static_cast<il_expr_node*>(init->value), ctx, &value);
      break;
    case dik_constructor:
      ok = evaluate_array_construction(init, value_type, ctx, &value);
      break;
    case dik_nonconstant_aggregate: {
      const auto* aggregate = static_cast<const il_constant*>(init->value);
      // An aggregate that is not literal leaves ok at 0, so the evaluation fails before any
      // element is looked at.
      if (!aggregate || aggregate->kind != ck_aggregate || !constant_value_is_literal(aggregate)) break;
      ok = evaluate_aggregate_elements(aggregate, ctx, &value);
      break;
    }
    default:
      break;
  }
  if (!ok) return 0;
  if (type && is_reference_type(type)) {
    // Reached for a reference whose initializer made a value, such as a constructor call: the
    // value becomes a temporary of the current frame and the reference holds its address.
    address_of_interned(intern_value(&value, value_type, current_frame_number(ctx)), result);
    return 1;
  }
  copy_constant(result, &value);
  return 1;
}

// A constructor's body runs on the object its initializers made: "this"
// is the address of that object, which the body's writes change. The
// bindings join the call's, released with them.
parameter_binding* push_evaluated_binding(constant_evaluation_context* ctx, const il_variable* variable, int frame) {
  // The record counts as evaluated from the start, so the caller has to fill in value before
  // anything can read it.
  parameter_binding* b = alloc_binding();
  b->next = ctx->bindings;
  ctx->bindings = b;
  b->parameter = variable;
  b->frame = frame;
  b->evaluated = true;
  return b;
}

// The elements of an aggregate initializer, in order (nested aggregates
// too). Member initializers that use the object read it through its
// standin: the object as far as the elements before them have built it,
// in a frame of its own, so that no address of that copy survives in the
// value (the object itself is elsewhere).
int evaluate_aggregate_elements(const il_constant* aggregate, constant_evaluation_context* ctx, il_constant* value) {
  check_nesting_depth("constant");
  // Takes over the type and flags of the aggregate and then starts with an empty element list. The
  // standin is cleared as well, since it has a meaning only during this evaluation.
  copy_constant(value, aggregate);
  clear_aggregate_elements(value);
  value->aggregate.object_standin = nullptr;
  il_variable* standin = aggregate->aggregate.object_standin;
  call_frame frame;
  parameter_binding* saved = ctx->bindings;
  il_constant* partial = nullptr;
  int ok = 1;
  if (standin) {
    ok = enter_constexpr_call(ctx, &frame);
    if (ok) {
      const int number = current_frame_number(ctx);
      // The copy that the initializers see. It is tagged with the frame just entered, so an
      // address of it left in the value is found by dangles.
      partial = intern_value(value, aggregate->type, number);
      parameter_binding* self = push_evaluated_binding(ctx, standin, number);
      address_of_interned(partial, &self->value);
      retype_constant(&self->value, standin->type);
    }
  }
  for (const il_constant* e = aggregate_first_element(aggregate); e && ok; e = e->next) {
    il_constant* element = alloc_constant_in_file_scope(ck_error);
    if (e->kind == ck_dynamic_init)
      ok = evaluate_initializer(e->dynamic_init, e->type, ctx, element);
    else if (e->kind == ck_aggregate)
      ok = evaluate_aggregate_elements(e, ctx, element);
    else
      copy_constant(element, e);
    element->next = nullptr;
    append_aggregate_element(value, element);
    // Brought up to date after each element. In "{1, a + 1}" the second initializer therefore
    // reads a as 1 and gives 2.
    if (partial) {
      copy_constant(partial, value);
      partial->type = aggregate->type;
    }
  }
  if (standin) {
    // The order matters: dangles needs the frame still linked, the bindings are released next, and
    // only then is the frame left. This also runs when entering failed; the release then has
    // nothing to do.
    ok = ok && !dangles(ctx, frame, value);
    release_bindings(ctx->bindings, saved);
    ctx->bindings = saved;
    leave_constexpr_call(ctx, &frame);
  }
  return ok;
}

bool run_constructor_body(il_scope* scope, il_type* type, constant_evaluation_context* ctx, il_constant* value) {
  if (!scope->this_parameter) return false;
  const int frame = current_frame_number(ctx);
  auto push = [&](const il_variable* variable) { return push_evaluated_binding(ctx, variable, frame); };
  // The object gets a binding with no variable, so no name can find it; it is reached through the
  // address in "this". It is what store_through_address changes when the body writes to a member.
  parameter_binding* object = push(nullptr);
  copy_constant(&object->value, value);
  object->value.type = type;
  object->interned = intern_value(&object->value, type, frame);
  interned_owners[object->interned] = object;
  // The elements are made private before the body runs. A value that cannot be written out fails
  // here.
  if (!own_binding_value(object, ctx)) return false;
  // This second binding of "this" is nearer the front than the one used for the initializers, so
  // the body sees the whole object and not the partial copy.
  parameter_binding* self = push(scope->this_parameter);
  address_of_interned(object->interned, &self->value);
  retype_constant(&self->value, scope->this_parameter->type);
  il_constant ignored;
  init_constant(&ignored, ck_error);
  body_run run{get_void_type(), &ignored, nullptr, nullptr};
  const run_outcome outcome = run_statement(scope->body, ctx, &run);
  // Falling off the end and a plain return are both normal for a constructor. A jump that found no
  // label is a failure.
  if (outcome != ro_normal && outcome != ro_return) return false;
  // The body's writes went to the binding, so the finished value is copied back from there.
  copy_constant(value, &object->value);
  return true;
}

// The constructor's initialization of a member (not of a base), or null.
const il_constructor_init* member_initializer(const il_scope* scope, const il_field* f) {
  // In these records kind 1 initializes a base, 2 a member and 3 delegates to another constructor.
  // If several entries name the field, the last one is taken.
  const il_constructor_init* found = nullptr;
  for (const il_constructor_init* ci = scope->constructor_inits; ci; ci = ci->next)
    if (ci->init_kind == 2 && ci->field == f) found = ci;
  return found;
}

// Whether the constructor initializes a member the anonymous struct or
// union member holds (at any depth).
bool initializes_inside(const il_scope* scope, const il_field* holder) {
  for (const il_constructor_init* ci = scope->constructor_inits; ci; ci = ci->next) {
    if (ci->init_kind != 2) continue;
    const il_field* f = ci->field;
    // Climbs from each initialized member through the unnamed members around it, so holders at any
    // level are matched.
    for (int guard = 0; f && guard < 1000; ++guard, f = enclosing_unnamed_member(f))
      if (f == holder) return true;
  }
  return false;
}

bool is_anonymous_holder(const il_field* f) { return (f->field_flags[1] & ff1_anonymous_holder) != 0; }

int evaluate_member_initializer(const il_constructor_init* ci, il_type* type, constant_evaluation_context* ctx,
                                il_constant* out) {
  return ci->dynamic_init ? evaluate_initializer(ci->dynamic_init, type, ctx, out)
                          : evaluate_constant_expression(ci->expression, ctx, out);
}

// An anonymous struct or union member: the constructor's list initializes
// the members it holds, not it; its value is built from theirs. Every
// member of an anonymous struct needs one, an anonymous union's one
// member.
int evaluate_anonymous_member(const il_field* holder, const il_scope* scope, constant_evaluation_context* ctx,
                              il_constant* out, int depth) {
  il_type* t = bare(holder->type);
  // depth bounds the recursion through nested anonymous members; the first call passes 0.
  if (depth > 100 || !t || !is_class_type(t)) return 0;
  const bool is_union = is_union_type(t);
  il_constant value;
  init_constant(&value, ck_aggregate);
  value.type = holder->type;
  int ok = 1;
  bool any = false;
  for (const il_field* g = first_initialized_field(t); g && ok; g = next_initialized_field(g)) {
    const il_constructor_init* found = member_initializer(scope, g);
    const bool inside = !found && is_anonymous_holder(g) && initializes_inside(scope, g);
    if (!found && !inside) {
      // An uninitialized member of a union only means that another one is active, so the search
      // goes on. In a struct it leaves a value unknown and ends the evaluation.
      if (is_union) continue;
      return 0;
    }
    il_constant* element = alloc_constant_in_file_scope(ck_error);
    ok = found ? evaluate_member_initializer(found, g->type, ctx, element)
               : evaluate_anonymous_member(g, scope, ctx, element, depth + 1);
    // The active member is named by a designator placed before its value, which is how
    // element_of_field recognizes it when it is not the first.
    if (is_union) {
      il_constant* designator = alloc_constant_in_file_scope(ck_designator);
      designator->designator.designated_field = const_cast<il_field*>(g);
      append_aggregate_element(&value, designator);
    }
    append_aggregate_element(&value, element);
    any = true;
    if (is_union) break;
  }
  // A union with no initialized member ends here, because it has no value to give.
  if (!ok || !any) return 0;
  copy_constant(out, &value);
  return 1;
}

int evaluate_constructor_call(il_dynamic_init* init, il_type* type, constant_evaluation_context* ctx,
                              il_constant* result) {
  // Builds the object in steps: bind the arguments, evaluate bases and then members in declaration
  // order, run the body if it does anything, and check the value before the bindings are released.
  if (!init || init->init_kind != dik_constructor) return 0;
  auto* ctor = static_cast<il_routine*>(init->value);
  if (!ctor || !(routine_is_constexpr(ctor) || implicit_default_constructor(ctor))) return 0;
  il_scope* scope = body_scope(ctor);
  if (!scope) return 0;
  il_type* cls = type ? bare(type) : nullptr;
  if (!cls || !is_class_type(cls)) return 0;
  // A class the evaluated expression constructs itself (not a constexpr
  // body it runs) is described in the debug information, as a class an
  // object of which the code made.
  if (ctx->bodies == 0 && constructed_seen.insert(cls).second) constructed_classes.push_back(cls);
  call_frame frame;
  parameter_binding* saved = ctx->bindings;
  int ok = 0;
  // If the limits refuse the call, the block is skipped but the frame is still left below, as
  // enter_constexpr_call requires.
  if (enter_constexpr_call(ctx, &frame)) {
    parameter_binding* list = nullptr;
    const bool bound = bind_call_arguments(scope, init->ctor_args, ctx, &list);
    // Installed even when binding failed, so that the release below also returns the records made
    // before the failure.
    ctx->bindings = list;
    if (bound) {
      // Starts only after the arguments are bound. A class constructed in an argument is the
      // caller's and is recorded as such.
      const running_body running(ctx);
      il_constant value;
      init_constant(&value, ck_aggregate);
      value.type = type;
      ok = 1;
      // "this" in the initializers: the object as far as they have built
      // it (a member's initializer reads a base's or an earlier member's).
      il_constant* partial = nullptr;
      if (scope->this_parameter) {
        const int frame_number = current_frame_number(ctx);
        partial = intern_value(&value, type, frame_number);
        parameter_binding* self = push_evaluated_binding(ctx, scope->this_parameter, frame_number);
        address_of_interned(partial, &self->value);
        retype_constant(&self->value, scope->this_parameter->type);
      }
      // Appends an element and renews the copy "this" refers to. With "P(int x) : a(x), b(a * 2)",
      // P(3) first appends 3, so the initializer of b reads a as 3 and gives 6.
      auto append = [&](il_constant* element) {
        element->next = nullptr;
        append_aggregate_element(&value, element);
        if (partial) {
          copy_constant(partial, &value);
          partial->type = type;
        }
      };
      const il_constructor_init* delegating = nullptr;
      // A delegating constructor's target makes the whole value, so the bases and members are not
      // visited; only this constructor's own body follows.
      for (const il_constructor_init* ci = scope->constructor_inits; ci; ci = ci->next)
        if (ci->init_kind == 3) delegating = ci;
      if (delegating) {
        ok = evaluate_initializer(delegating->dynamic_init, type, ctx, &value);
      } else {
        for (const il_base_class* b = direct_bases(cls); b && ok; b = b->next) {
          if (!(b->base_flags & bcf_direct)) continue;
          if (b->base_flags & bcf_virtual) {
            ok = 0;
            break;
          }
          const il_constructor_init* found = nullptr;
          // Bases are matched by type, since the initializer's record need not be the one in the
          // class's list.
          for (const il_constructor_init* ci = scope->constructor_inits; ci; ci = ci->next)
            if ((ci->init_kind == 1) && ci->base_class && bare(ci->base_class->base) == bare(b->base)) found = ci;
          il_constant* element = alloc_constant_in_file_scope(ck_error);
          // A base without an initializer is accepted only when its class is empty. Otherwise its
          // members would have no known value.
          ok = found ? evaluate_initializer(found->dynamic_init, b->base, ctx, element)
                     : set_zero_value_constant(b->base, element) && is_empty_class_for_eval(b->base);
          // The mark lets element_of_base and element_of_field tell base parts from fields.
          element->flags4 |= cf4_base_class_part;
          append(element);
        }
        const bool is_union = is_union_type(cls);
        for (const il_field* f = first_initialized_field(cls); f && ok; f = next_initialized_field(f)) {
          const il_constructor_init* found = member_initializer(scope, f);
          const bool inside = !found && is_anonymous_holder(f) && initializes_inside(scope, f);
          // A union needs one initialized member; the others are passed over, and the loop ends
          // after the first one found.
          if (is_union && !found && !inside) continue;
          if (!found && !inside) {
            ok = 0;  // a member without an initializer
            break;
          }
          il_constant* element = alloc_constant_in_file_scope(ck_error);
          ok = found ? evaluate_member_initializer(found, f->type, ctx, element)
                     : evaluate_anonymous_member(f, scope, ctx, element, 0);
          if (is_union) {
            il_constant* designator = alloc_constant_in_file_scope(ck_designator);
            designator->designator.designated_field = const_cast<il_field*>(f);
            // The flag has to be set along with the designator, so that code which tests the flag
            // knows to look for one.
            value.flags3 |= cf3_has_designators;
            append(designator);
          }
          append(element);
          if (is_union) break;
        }
      }
      // An empty body is not run, which saves writing out all elements for the usual constructor
      // that only has an initializer list.
      if (ok && body_does_work(scope->body)) ok = run_constructor_body(scope, type, ctx, &value);
      // Tested while the frame is still linked and before the bindings go, because dangles reads
      // the frame's link to its caller.
      ok = ok && !dangles(ctx, frame, &value);
      if (ok) deliver_call_result(&value, result);
    }
    release_bindings(ctx->bindings, saved);
  }
  ctx->bindings = saved;
  leave_constexpr_call(ctx, &frame);
  return ok;
}

int evaluate_constexpr_call(bool gnu_builtins, il_constant* result, il_expr_node* call,
                            constant_evaluation_context* ctx, bool want_reference) {
  // The callee is determined in the caller's frame, before a new one is entered, since it may be
  // an expression over the caller's variables.
  il_routine* r = called_routine(call, ctx);
  if (!r) return 0;
  call_frame frame;
  if (!enter_constexpr_call(ctx, &frame)) {
    // Needed although entering failed: the frame is already linked and counted at that point.
    leave_constexpr_call(ctx, &frame);
    return 0;
  }
  int ok = 0;
  il_expr_node* args = call_arguments(call);
  parameter_binding* saved = ctx->bindings;
  // A routine that is not constexpr gets no scope and can only succeed as a builtin, further
  // below.
  il_scope* scope = routine_is_constexpr(r) ? body_scope(r) : nullptr;
  il_type* return_type = return_type_of(r);
  // A return type that is incomplete gives no value to build; void is the exception.
  if (scope && return_type && !(is_incomplete_type(return_type) && !is_void_type(return_type))) {
    parameter_binding* list = nullptr;
    // A member call's first argument is the object.
    const int op = call->kind == enk_operation ? call->operation.op : 0;
    il_expr_node* object = nullptr;
    if ((op == eok_dot_member_call || op == eok_points_to_member_call) && args) {
      object = args;
      args = args->next;
    }
    // A call on an object needs a routine with a "this" parameter. When that test fails list stays
    // null, and the release below has nothing of this call to free.
    const bool bound = (!object || scope->this_parameter) &&
                       bind_call_arguments(scope, args, ctx, &list, object, op == eok_points_to_member_call);
    ctx->bindings = list;
    il_expr_node* body = return_expression(scope);
    il_constant value;
    init_constant(&value, ck_error);
    const running_body running(ctx);
    // A body that is a single return is evaluated directly, without the statement runner and its
    // step count.
    if (bound && body) {
      ok = is_reference_type(return_type) ? evaluate_lvalue_address(body, ctx, &value)
                                          : evaluate_constant_expression(body, ctx, &value);
    } else if (bound && scope->body) {
      // A body of statements (C++14): run until a return.
      body_run run{return_type, &value, nullptr, nullptr};
      const run_outcome outcome = run_statement(scope->body, ctx, &run);
      // Reaching the end of the body without a return is accepted for void only. An unresolved
      // jump fails.
      ok = outcome == ro_return || (outcome == ro_normal && is_void_type(return_type));
      if (ok && is_void_type(return_type)) {
        // A void call has no value, but success needs some constant to deliver, so an integer
        // constant of type void stands in.
        init_constant(&value, ck_integer);
        value.type = return_type;
      }
    }
    // A reference's value is read while the call's copies still live.
    if (ok && is_reference_type(return_type) && !want_reference) {
      il_constant loaded;
      init_constant(&loaded, ck_error);
      ok = load_through_address_constant(&value, ctx, &loaded);
      if (ok) copy_constant(&value, &loaded);
    }
    // When only the value was wanted, the reference has been read by now, so a function may use a
    // reference to its own local without being refused here.
    ok = ok && !dangles(ctx, frame, &value);
    if (ok) deliver_call_result(&value, result);
    release_bindings(ctx->bindings, saved);
    ctx->bindings = saved;
  } else if (gnu_builtins && gnu_mode() && builtin_is_foldable(r, nullptr)) {
    // The builtin path evaluates the arguments first and then folds on their values, so "abs(n)"
    // works for a parameter n, which fold_builtin_call cannot do.
    builtin_argument values[8];
    il_constant storage[8];
    int count = 0;
    ok = 1;
    for (il_expr_node* a = args; a && ok; a = a->next, ++count) {
      if (count >= 8) {
        ok = 0;
        break;
      }
      init_constant(&storage[count], ck_error);
      ok = evaluate_constant_expression(a, ctx, &storage[count]);
      values[count] = {a, &storage[count]};
    }
    int message = 0;
    // The message is not passed on; here a failed builtin simply makes the call no constant.
    ok = ok && fold_builtin_arguments(r, values, count, result, &message);
  }
  leave_constexpr_call(ctx, &frame);
  return ok;
}

int load_through_address_constant(const il_constant* address, constant_evaluation_context* ctx,
                                  il_constant* result) {
  if (address->kind != ck_address || !address->address.base) return 0;
  // What is read is decided by the address constant's type, not by the object's, so callers retype
  // the address before they call this.
  il_type* t = pointed_to_type(address->type);
  if (!t) return 0;
  const il_constant* base_value = nullptr;
  il_type* base_type = nullptr;
  il_constant variable_value;
  init_constant(&variable_value, ck_error);
  switch (address->address.base_kind) {
    case abk_variable: {
      const auto* v = static_cast<const il_variable*>(address->address.base);
      // Applies the rules for reading a variable: its binding, or its initializer when it is
      // usable in a constant expression. Other variables end the read here.
      if (!evaluate_variable(v, ctx, &variable_value)) return 0;
      base_value = &variable_value;
      base_type = v->type;
      break;
    }
    case abk_constant:
    case abk_nonstring_constant: {
      base_value = static_cast<const il_constant*>(address->address.base);
      base_type = base_value->type;
      break;
    }
    default:
      return 0;
  }
  // The value behind a reference is an address, not the object's bytes, so offsets into it have no
  // meaning.
  if (!base_type || is_reference_type(base_type)) return 0;
  const uint64_t size = size_of(base_type);
  // With 4-byte ints the address just past "int a[3]" has offset 12, equal to the size, and is
  // refused. An object of size 0 counts as one byte so that offset 0 can still be read.
  if (address->address.offset >= (size ? size : 1)) return 0;
  return descend_to_offset(base_value, base_type, address->address.offset, t, result);
}

int member_of_constant_value(bool through_address, const il_constant* object, const il_field* field,
                             il_constant* result, constant_evaluation_context* ctx) {
  il_constant loaded;
  init_constant(&loaded, ck_error);
  if (through_address) {
    if (object->kind != ck_address) return 0;
    il_constant retyped;
    init_constant(&retyped, ck_error);
    copy_constant(&retyped, object);
    if (!load_through_address_constant(&retyped, ctx, &loaded)) return 0;
    object = &loaded;
  }
  // A mutable member may change even in a constant object, so its initial value must not be used.
  if (object->kind != ck_aggregate || !object->type || !is_class_type(object->type) ||
      is_dependent_type(object->type) || (field->field_flags[0] & ff0_is_mutable))
    return 0;
  // The unnamed members through which the field was promoted, outermost first.
  const il_field* path[64];
  int n = 0;
  const il_type* object_class = bare(object->type);
  // Climbs from the field's class to the object's class through the unnamed members. A named class
  // on the way means the field was not promoted from there, and the read fails. The bound of 63
  // leaves room for the field itself in path.
  for (const il_type* cls = class_of_field(field); cls && bare(cls) != object_class && n < 63;) {
    if (cls->header.name) return 0;
    const il_field* holder = holder_of_unnamed_class(cls);
    if (!holder) return 0;
    path[n++] = holder;
    cls = class_of_field(holder);
  }
  // The path was collected from the inside outward but is followed from the object inward. For a
  // member i of an anonymous union it becomes the union's holder, then i.
  std::reverse(path, path + n);
  path[n] = field;
  const il_constant* current = object;
  const il_type* cls = object_class;
  for (int i = 0; i <= n; ++i) {
    const il_constant* element = nullptr;
    // An outer member that is implicitly zero makes everything inside it zero, so the walk goes on
    // with null and ends in a zero value.
    if (!current) {
      element = nullptr;
    } else {
      if (current->kind != ck_aggregate) return 0;
      // Fails when a union on the way has another member active.
      if (!element_of_field(current, cls, path[i], &element)) return 0;
    }
    current = element;
    cls = bare(path[i]->type);
  }
  if (!current) return set_zero_value_constant(field->type, result);
  // An error constant is answered as success, so an error that was already reported does not bring
  // another one after it.
  if (current->type && is_error_type(current->type)) {
    set_error_constant(result);
    return 1;
  }
  // A reference member must hold an address here. An aggregate in its place is the referred
  // object's value and cannot be delivered as the reference.
  if (is_reference_type(field->type) && current->kind == ck_aggregate) return 0;
  copy_constant(result, current);
  return 1;
}

int fold_member_access_constant(il_expr_node* e, il_constant* result, const source_position* position) {
  if (!is_operation(e, eok_dot_field) && !is_operation(e, eok_points_to_field)) return 0;
  il_expr_node* object = first_operand(e);
  il_expr_node* member = second_operand(e);
  if (!object || !member || member->kind != enk_field) return 0;
  const bool arrow = e->operation.op == eok_points_to_field;
  il_type* cls = arrow ? pointed_to_type(object->type) : object->type;
  // The class must be complete, free of template parameters and literal. Only then do its fields
  // and offsets describe a value that can be read.
  if (!cls || !is_class_type(cls) || is_incomplete_type(cls) || is_dependent_type(cls) || !is_literal_type(cls))
    return 0;
  constant_evaluation_context ctx;
  if (position) ctx.position = *position;
  il_constant base;
  init_constant(&base, ck_error);
  if (arrow) {
    int dependent = 0;
    // The pointer is folded without an evaluation context, so no bindings of a running call take
    // part.
    if (!fold_expression_to_constant_full(object, &base, 0, nullptr, &dependent) || dependent) return 0;
    return member_of_constant_value(true, &base, member->field, result, &ctx);
  }
  if (object->kind == enk_constant && object->constant) {
    copy_constant(&base, object->constant);
  } else if (!expr_marked_for_evaluator(object) || !value_of_lvalue_expression(position, object, &base)) {
    return 0;
  }
  return member_of_constant_value(false, &base, member->field, result, &ctx);
}

int value_of_lvalue_expression(const source_position* position, il_expr_node* e, il_constant* result) {
  return evaluate_expression_at(e, position, result, false);
}

// --- Entry points -----------------------------------------------------------------------------------------

namespace {

// A message of 0 means the expression was merely no constant, which is the caller's affair. Limits
// and dangling addresses set a number and are reported here as warnings.
void issue_stop_message(const constant_evaluation_context& ctx) {
  if (ctx.message) diag_at(ds_warning, ctx.message, &ctx.position);
}

// A value that keeps the address of a copy of an automatic object (a
// reference a call gave back) is no constant: the object ends with its block.
int without_automatic_copies(int ok, constant_evaluation_context* ctx, const il_constant* result) {
  if (!ok || !keeps_automatic_copy(result, 0)) return ok;
  ctx->message = 2603;
  return 0;
}

}  // namespace

int evaluate_expression_at(il_expr_node* e, const source_position* position, il_constant* result,
                           bool as_address) {
  constant_evaluation_context ctx;
  if (position) ctx.position = *position;
  int ok = 0;
  if (as_address) {
    ok = evaluate_operand(result, &ctx, e, true);
  } else if (e && expr_is_glvalue(e) && !is_class_type(e->type) && !is_array_type(e->type)) {
    // A scalar lvalue is read through its address, so that the object's current state counts.
    // Classes and arrays take the other branch and are evaluated as whole values.
    il_constant address;
    init_constant(&address, ck_error);
    ok = evaluate_lvalue_address(e, &ctx, &address) && load_through_address_constant(&address, &ctx, result);
    // The second attempt covers lvalues that have a value but no constant address. It is not made
    // once a message is set, since a limit that was reached would only be reached again.
    if (!ok && !ctx.message) ok = evaluate_constant_expression(e, &ctx, result);
  } else {
    ok = evaluate_constant_expression(e, &ctx, result);
  }
  ok = without_automatic_copies(ok, &ctx, result);
  if (!ok) issue_stop_message(ctx);
  return ok;
}

int evaluate_initializer_at(const source_position* position, il_dynamic_init* init, il_type* type,
                            il_constant* result) {
  constant_evaluation_context ctx;
  if (position) ctx.position = *position;
  // The initializer is evaluated before its result is searched for copies of automatic objects;
  // both share one context, so either can set the message.
  const int ok = without_automatic_copies(evaluate_initializer(init, type, &ctx, result), &ctx, result);
  if (!ok) issue_stop_message(ctx);
  return ok;
}

int evaluate_constexpr_call_at(const source_position* position, int* out_message, il_constant* result,
                               il_expr_node* call, bool keep_origin, bool want_reference) {
  constant_evaluation_context ctx;
  if (position) ctx.position = *position;
  const int ok =
      without_automatic_copies(evaluate_constexpr_call(gnu_mode(), result, call, &ctx, want_reference), &ctx, result);
  // Keeps the call with its value, so that later code can get back to what was written.
  if (ok && keep_origin) result->origin_expression = call;
  // A caller that passes out_message gets the number and decides itself; otherwise the warning is
  // issued here. On success the number is 0.
  if (out_message) {
    *out_message = ok ? 0 : ctx.message;
  } else if (!ok) {
    issue_stop_message(ctx);
  }
  return ok;
}

int evaluate_constructor_call_at(il_constant* result, const source_position* position, il_dynamic_init* init,
                                 il_type* type, bool keep_origin) {
  constant_evaluation_context ctx;
  if (position) ctx.position = *position;
  const int ok = without_automatic_copies(evaluate_constructor_call(init, type, &ctx, result), &ctx, result);
  if (!ok) {
    issue_stop_message(ctx);
    return 0;
  }
  // The initializer is no expression, so a node is made around it to serve as the origin.
  if (keep_origin) {
    il_expr_node* node = make_expr_node(enk_temp_init);
    node->type = result->type;
    node->dynamic_init = init;
    result->origin_expression = node;
  }
  return 1;
}

const il_constant* class_value_base_part(const il_constant* value, const il_type* cls, const il_base_class* base) {
  return element_of_base(value, cls, base);
}

// *active is false when another union member holds the value. With *active true a null answer
// means that the member is implicitly zero.
const il_constant* class_value_member(const il_constant* value, const il_type* cls, const il_field* field,
                                      bool* active) {
  const il_constant* element = nullptr;
  *active = element_of_field(value, cls, field, &element) != 0;
  return element;
}

// --- Literal values -----------------------------------------------------------------------------------------

int constant_value_is_literal(const il_constant* c) {
  if (!c || !c->type) return 0;
  if (!is_literal_type(c->type)) return 0;
  if (c->kind != ck_aggregate || !is_class_struct_union_or_array_type(c->type)) return 1;
  // The elements are searched only when the flags report both designators and gaps. Then a
  // designator, here or in a nested aggregate of the same sort, makes the value not literal.
  if (!(c->flags3 & cf3_has_designators) || !(c->flags3 & cf3_aggregate_has_gaps)) return 1;
  for (const il_constant* e = aggregate_first_element(c); e; e = e->next) {
    if (e->kind == ck_designator) return 0;
    if (e->kind == ck_aggregate && !constant_value_is_literal(e)) return 0;
  }
  return 1;
}

// --- Set-up --------------------------------------------------------------------------------------------------

void init_constant_folding() {}

// Deletes the recycled records and forgets the interned constants, whose addresses are the keys of
// the maps. It belongs between evaluations: a running one would lose the frame numbers that reveal
// dangling addresses.
void reset_constant_folding() {
  while (free_bindings) {
    parameter_binding* next = free_bindings->next;
    delete free_bindings;
    free_bindings = next;
  }
  interned_frames.clear();
  automatic_copies.clear();
}

// Replaces the hook body_scope calls for routines whose body has not been made. Passing null turns
// this off.
void set_constexpr_definition_maker(bool (*maker)(il_routine*)) { constexpr_definition_maker = maker; }
