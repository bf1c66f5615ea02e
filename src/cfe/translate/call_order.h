// The order routines are compiled in when calls may be inlined: callees
// before their callers, so that a callee's tree can be kept for the caller
// before the caller is translated. Routines too large to inline come last.
#pragma once

#include <vector>

struct il_routine;
struct il_scope;

// Size above which a routine is never kept for inlining.
constexpr int call_order_size_limit = 10000;

// Whether the units' routines are compiled callees first.
bool call_order_wanted(const std::vector<il_scope*>& units);
// Whether a routine with the inline qualifier has a body in the units.
bool inline_routines_defined(const std::vector<il_scope*>& units);
// Every routine with a body of the units, callees first; *ranked: how many
// the depth-first search placed (the oversized ones follow them).
std::vector<il_routine*> order_routines_by_calls(const std::vector<il_scope*>& units, int* ranked);
// The size estimate of one routine (the order's measure; tests).
int routine_size_estimate(il_routine* r);
