// Shared pieces of the binary-operator handlers.
#pragma once

struct operand;

// Microsoft-bugs mode before version 1300, with long as wide as int: the
// old rules that convert long operands to int or unsigned int.
void apply_microsoft_long_rule(operand* a, operand* b);
