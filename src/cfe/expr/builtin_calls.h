// Built-in routines with parsing or typing of their own: the variable
// argument forms, __builtin_choose_expr, __builtin_classify_type,
// __builtin_constant_p, the generic __sync_ and __atomic_ routines, and the
// folding of foldable GNU built-ins.
#pragma once

#include <cstdint>

struct expr_list;
struct expr_list_element;
struct il_routine;
struct il_type;
struct operand;
struct source_position;

// Builtin numbers of the routines that this module recognises.
enum : std::uint16_t {
  bn_addrof = 22,
  bn_choose_expr = 86,
  bn_classify_type = 90,
  bn_constant_p = 103,
  bn_atomic_load = 458,
  bn_atomic_store = 459,
  bn_atomic_exchange = 460,
  bn_atomic_compare_exchange = 461,
  bn_atomic_clear = 462,
  bn_sync_first = 465,
  bn_sync_bool_compare_and_swap = 477,
  bn_sync_val_compare_and_swap = 478,
  bn_sync_lock_test_and_set = 479,
  bn_sync_lock_release = 480,
  bn_atomic_load_n = 481,
  bn_atomic_store_n = 482,
  bn_atomic_exchange_n = 483,
  bn_atomic_compare_exchange_n = 484,
  bn_atomic_last = 496,
  bn_va_start = 625,
  bn_stdarg_start = 626,
  bn_varargs_start = 627,
  bn_va_arg = 628,
  bn_va_end = 629,
  bn_va_copy = 630,
  bn_va_arg_pack = 631,
  bn_va_arg_pack_len = 632,
  bn_addressof = 772,
};

// Whether a built-in callee needs its own argument parsing, and whether it
// can be folded at compile time.
void check_builtin_callee(operand* callee, bool* special, bool* foldable);
// The foldable test alone (the constant-context rule of calls).
bool builtin_callee_is_foldable(const operand* callee);
// "(" current: the call of a built-in that parses its own arguments.
void scan_special_builtin_call(operand* result, operand* callee);

// The generic atomic built-ins: the expected argument count and the fixed
// result type (none: the pointed-to type).
bool generic_atomic_builtin_shape(const il_routine* routine, int* argument_count,
                                  il_type** fixed_result);
bool generic_atomic_builtin_routine(const il_routine* routine);
// Resolves the size-specific routine, converts the arguments and builds
// the call into result; the list is consumed.
void resolve_generic_atomic_call(operand* callee, expr_list* arguments,
                                 const source_position* pos, operand* result);
il_routine* lookup_builtin_routine_by_name(const char* name);

void check_va_funcx_call(il_routine* routine, expr_list_element* first_argument,
                         const source_position* pos);
// A call of a foldable GNU built-in folded to a constant in place; false
// when it is not one.
bool fold_gnu_builtin_call(operand* result);

int builtin_classify_type_value(il_type* type);
