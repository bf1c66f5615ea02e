/*
 * Advances the shared static counters and packs the results into one number.
 */
#include "local-class-result.h"
// With untouched counters this is 2 * 100 + 1 * 10 + 2 = 212.
int other_unit() { return next_ticket().twice() * 100 + make_counter()() * 10 + count_args(); }
