// Motion of region invariants: computations and loads that do not change
// inside a loop region move backward into its pre-header, a block made in
// front of the loop's header when the header has no block of its own
// there; a computation climbs out of every enclosing region in which it
// stays invariant, a load only out of the innermost one.
#pragma once

#include <vector>

struct BB;
struct INS;

// Whether the instruction stays where it is: stores, calls, copies,
// barriers and what has side effects.
bool Never_Moves(const INS *I);

// first: the motion at the end of the flow-free analysis. Answers the
// blocks that received instructions.
std::vector<BB *> Do_MRI(bool first);
