// The names debug information gives closure classes, as the debuggers know
// them from the reference compiler: "<lambda(" the call operator's
// parameter types ")>" after what the closure is local to or declared in.
#pragma once

#include <string>

struct il_type;

// "main()::<lambda(long)>", "W::m(int) const::<lambda(int)>",
// "ns::<lambda(int)>", a closure made in a lambda's body after that
// lambda's closure ("main()::<lambda(int)>::<lambda(int)>"); a generic
// lambda's parameters name each "auto" by its position ("auto:1").
std::string closure_debug_name(const il_type* cls);
