// Compound literals with static storage as objects.
#pragma once

struct il_constant;
struct operand;

// An lvalue naming a static compound literal's constant: an unnamed static
// variable initialized with it, so that its address and its elements are
// address constants.
void make_static_compound_literal_lvalue(il_constant* c, operand* o);
