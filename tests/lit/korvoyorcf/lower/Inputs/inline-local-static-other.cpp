// The second unit of inline-local-static-run.cpp: its calls, inlined or
// not, reach the same statics as the first unit's.
#include "inline-local-static.h"
int other_unit() { return counter() * 10000 + from_start() * 100 + per_type(0) - 100; }
