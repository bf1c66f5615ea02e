// The alignment that __alignof__ gives an expression operand.
#pragma once

#include <cstdint>

struct il_expr_node;
struct il_type;

// The alignment of a type, or of the entity an expression designates: a
// variable or a member keeps its own alignment attribute (and a packed
// member its packed alignment).
uint32_t alignment_of_operand(il_type* type, bool type_operand, il_expr_node* node);
