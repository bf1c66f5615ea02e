// Store motion (-Xfcm): a memory location that a loop region stores to and
// that nothing else in the region may read or write lives in its load's TN
// inside the region. The region's loads of it go, each store becomes a
// register copy into that TN, the location is loaded once in the
// pre-header when the region reads it before storing it (or, with
// conditional motion, when some way out runs no store), and it is stored
// once on every way out of the region. Runs in the first motion of region
// invariants, innermost regions first, right after each region's
// invariants moved.
#pragma once

#include <cstdint>

// Forgets what the last routine's motion learned of its instructions.
void Begin_Store_Motion();
// Promotes what it can in region r; conditional: stores need not run on
// every way out (-Xfcm=2 and 3). Answers whether the region changed.
bool Store_Motion(int32_t r, bool conditional);
