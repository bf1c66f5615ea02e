// The exception specifications of implicitly declared special members and
// of members defaulted on their first declaration: under the C++11 rules
// such a member does not throw when no special member it calls for a base
// or a member may.
#pragma once

struct il_routine;
struct il_type;

// Gives the special member r of the complete class cls a non-throwing
// specification when every special member it calls is declared not to
// throw; leaves it allowing everything otherwise (and when a default
// constructor reads a default member initializer, not parsed yet then).
// A specification written on the declaration is kept.
void compute_implicit_exception_spec(il_routine* r, il_type* cls);
