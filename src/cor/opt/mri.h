// Motion of region invariants: computations and loads that do not change
// inside a loop region move backward into its pre-header, a block made in
// front of the loop's header when the header has no block of its own
// there; a computation climbs out of every enclosing region in which it
// stays invariant, a load only out of the innermost one.
#pragma once

#include <vector>

struct BB;

// first: the motion at the end of the flow-free analysis. Answers the
// blocks that received instructions.
std::vector<BB *> Do_MRI(bool first);
