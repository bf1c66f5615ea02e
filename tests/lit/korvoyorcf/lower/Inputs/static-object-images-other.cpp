// The second unit of static-object-images-run.cpp: its dynamic
// initialization reads the first unit's constant-initialized objects, and
// defines some the first unit's dynamic initialization reads.
#include "static-object-images.h"

Derived listed[3] = {{}, Derived(1, 2), {}};
Both both(6);
MoreBits bits;
int seen_here = sum_all();
