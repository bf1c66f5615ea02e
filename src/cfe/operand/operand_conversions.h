// Operand conversions: the implicit conversions that turn a designator into
// a value, applied in a fixed order under a flags word the caller chooses:
// property read, array-to-pointer, lvalue-to-rvalue, resolution of an
// overload set, function-to-pointer (or a pointer to member), and the
// rejection of a brace-enclosed list. Each is also callable on its own.
#pragma once

#include <cstdint>

#include "cfe/operand/operand.h"

// Flags of apply_operand_conversions: each bit keeps one conversion off.
enum : unsigned {
  aoc_keep_function = 0x01,
  aoc_keep_array = 0x02,
  aoc_keep_lvalue = 0x04,
  aoc_keep_overload_set = 0x08,
  aoc_callee = 0x10,
  aoc_keep_member_designator = 0x20,
  aoc_keep_property = 0x40,
  aoc_copy_class_lvalues = 0x80,
  aoc_default = 0x07,
};

void apply_operand_conversions(operand* o, unsigned flags);
void apply_operand_conversions_default(operand* o);
void lvalue_to_rvalue_conversion(operand* o);
void convert_array_operand(operand* o);
void array_to_pointer_conversion(operand* o);
// Option bit 0x200 allows naming a constructor (Microsoft callees).
void function_to_pointer_conversion(const source_position* pos, operand* o, unsigned options,
                                    bool callee);
void make_routine_address_operand(operand* o, bool callee, const source_position* pos);
void make_member_pointer_operand(operand* o, const source_position* pos);
void report_unresolved_overload_set(operand* o);
void resolve_overload_set_operand(operand* o, bool callee);
il_type* decayed_type(il_type* t, const operand* o);
il_type* designator_pointer_type(const operand* o, il_type* routine_type);
