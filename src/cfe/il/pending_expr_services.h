// IL queries the expression parser calls that are not built yet; each ends
// the run as not available until its body lands.
#pragma once

#include <cstdint>

struct il_expr_node;
struct il_type;

// The alignment of a type, or of the entity an expression designates.
uint32_t alignment_of_operand(il_type* type, bool type_operand, il_expr_node* node);
