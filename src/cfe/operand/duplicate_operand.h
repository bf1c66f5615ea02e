// Duplicating operands: a construct that needs one operand's value twice
// (the GNU conditional with an omitted middle operand, compound operations
// on properties, built-in operator candidates) rewrites the expression to
// evaluate once into a temporary and reads the temporary through reuse
// nodes in both places.
#pragma once

#include "cfe/operand/operand.h"

il_expr_node* reuse_copy_of_expression(il_expr_node* node, unsigned options, bool* changed);
void duplicate_operand(operand* source, operand* destination, unsigned options, bool* changed);
// The same with no options.
void duplicate_operand(operand* source, operand* destination);
