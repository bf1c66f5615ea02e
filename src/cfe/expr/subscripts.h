// The subscript operator and the operand tests that decide whether an
// operator goes to overload resolution.
#pragma once

struct operand;

// True when an operand can take part in operator overloading (C++).
bool operand_may_overload(const operand* o);
bool operand_may_overload_unary(const operand* o);
// Marks the subscript (or pointer-addition) node of an expression operand
// as written with the index first.
void mark_reversed_subscript(operand* o);
