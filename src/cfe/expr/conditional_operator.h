// The conditional operator and the preparation of an operand used as a
// condition.
#pragma once

struct operand;

// The default conversions and the condition check of an operand that
// controls "?:", "if", "while" and the like.
void prepare_condition_operand(operand* o);
