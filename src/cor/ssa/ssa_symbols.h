// Address computations of a much-used named object rewritten as the
// object's base address plus an offset, so that the base address becomes
// a common subexpression.
#pragma once

void remove_common_symbols();
