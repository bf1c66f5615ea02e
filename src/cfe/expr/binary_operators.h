// Shared pieces of the binary-operator handlers.
#pragma once

#include "cfe/lex/tokens.h"

struct operand;
struct source_position;

// Microsoft-bugs mode before version 1300, with long as wide as int: the
// old rules that convert long operands to int or unsigned int.
void apply_microsoft_long_rule(operand* a, operand* b);

// "left op right" for a multiplicative, additive, shift or bitwise operator
// on operands analysed already (the value step of a property's compound
// assignment or increment): the handler's rules without scanning.
void apply_binary_operator(token_kind op, const source_position* pos, operand* left, operand* right,
                           operand* result);
