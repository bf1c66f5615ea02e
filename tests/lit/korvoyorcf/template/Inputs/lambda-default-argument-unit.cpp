/*
 * Combines default-argument results in decimal places; the counters make them depend on earlier
 * calls.
 */
#include "lambda-default-argument-templates.h"
int other_unit() { return P::counted() * 10000 + S<int>::st() * 1000 + S<int>().f() + f3<int>(1); }
