// Strength reduction of induction expressions inside loops, and the
// shortening of add and multiply trees over one common value.
#pragma once

struct CNode;

// One step of a round: multiplies, shifts and adds of a basic induction
// variable with a loop-invariant value, and the addresses of loads and
// stores, become induction variables of their own; with control
// assumecorrectsign the per-iteration extensions of counters go too.
void strength_reduction();

// Rewrites the add or subtract c, a tree of adds, subtracts and multiplies
// by constants over a single common value, as the fewest instructions.
// True when c was rewritten.
bool find_mpy_add(CNode *c);
