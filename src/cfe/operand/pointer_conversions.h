// Pointer, class and type conversions of operands: once the rules have
// decided that a conversion is allowed, the operand (or a node) is converted
// to the type: constants by the types module's constant conversion,
// everything else by a chain of conversion nodes (casts, base-class casts,
// conversions to bool).
#pragma once

#include <cstdint>

#include "cfe/operand/operand.h"

// The second flag marks a plain cast node (node flag 0x04).
void cast_operand_to_type(il_type* target, operand* o, const source_position* pos,
                          bool check_access, bool check_ambiguity, bool is_explicit,
                          bool second_flag, unsigned pass_through);
void convert_operand_to_type_implicit(il_type* target, operand* o, bool is_explicit);
il_expr_node* convert_node_to_type(il_type* target, const source_position* pos,
                                   il_expr_node* node, bool check_access, bool check_ambiguity,
                                   bool is_explicit, bool second_flag, unsigned pass_through,
                                   bool context_aware);
// check_access: a derived-to-base conversion checks its path's access (a
// C-style cast does not).
il_expr_node* convert_pointer_node(il_type* target, il_expr_node* node, bool is_explicit,
                                   bool second_flag, bool check_access = true);
void retype_operand(operand* o, il_type* target);
bool node_is_bit_field_selection(const il_expr_node* node);

// Operation flags of conversion nodes.
enum : uint8_t {
  cnf_compiler_generated = 0x02,
  cnf_plain_cast = 0x04,
};
