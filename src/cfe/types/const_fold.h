// Folding of operations on constants: the unary and binary operators on
// integer, floating, complex, pointer and member-pointer constants, shifts,
// pointer arithmetic and differences, and address comparisons. Each folder
// takes constants already converted to the operation's common type, the
// operator code and the result type; it yields a result constant, or says
// that the operation is not a constant (the caller keeps the expression)
// or depends on template parameters, with at most one message.
#pragma once

#include <cstdint>

#include "cfe/il/expr_nodes.h"
#include "cfe/types/const_convert.h"

// Answer 1 when the result holds a constant (possibly the error constant
// after an error); 0 with *not_constant (and *dependent for a dependent
// operand). Report flags as convert_constant's; with out_message the
// message is handed back instead of issued.
int fold_unary_operation(operator_kind op, const il_constant* operand, il_type* result_type,
                         il_constant* result, unsigned report_flags, const source_position* position,
                         int* not_constant, int* dependent, constant_message* out_message);
int fold_binary_operation(operator_kind op, const il_constant* left, const il_constant* right,
                          il_type* result_type, il_constant* result, unsigned report_flags,
                          const source_position* position, int* not_constant, int* dependent,
                          constant_message* out_message);

// The unary operators 27 and 29 on each element of a vector.
bool fold_vector_elementwise(operator_kind op, const il_constant* vector, il_constant* result);

// An address (or an integer of pointer type) plus or minus an integer.
// Answers false when not a constant.
bool fold_pointer_arithmetic(const il_constant* address, operator_kind op, const il_constant* index,
                             il_constant* result, constant_message* message);
bool fold_pointer_difference(const il_constant* left, const il_constant* right, il_type* result_type,
                             il_constant* result, constant_message* message);
// 1 when the address still points into its object (or one past it).
int address_within_object(const il_constant* address);
// offset += index * element_size (or -=); answers the overflow flag.
int add_scaled_index_to_offset(il_constant* offset, const il_constant* index, uint64_t element_size,
                               bool offset_signed, bool subtract);

// The shift count check: 1 when the shift may be folded; the message is
// 62 (negative, error) or 63 (too large: a warning in Microsoft and GNU
// modes, where the shift is still folded; an error elsewhere).
int check_shift_count(const il_type* left_type, const il_constant* count, constant_message* message);
// The form the expression parser calls: *out_message is 62, 63 or 0.
void check_shift_count(il_type* left_type, int* out_message, const il_constant* count);

// Floating division by zero folds (to an infinity or NaN) instead of
// giving error 39: on in GNU C and GNU C++ modes, as gcc folds it there.
bool float_division_by_zero_permitted();
