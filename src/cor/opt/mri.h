// Motion of region invariants: computations and loads that do not change
// inside a loop region move backward into its pre-header, a block made in
// front of the loop's header when the header has no block of its own
// there; a computation climbs out of every enclosing region in which it
// stays invariant, a load only out of the innermost one.
#pragma once

#include <cstdint>
#include <vector>

struct BB;
struct INS;

// Whether the instruction stays where it is: stores, calls, copies,
// barriers and what has side effects.
bool Never_Moves(const INS *I);

// first: the motion at the end of the flow-free analysis; without move
// nothing moves and only pre-headers are made on request. The pre-headers
// it made stay known until End_MRI, which answers the blocks that
// received instructions.
void Do_MRI(bool first, bool move = true);
// The pre-header of region r, made when it has none yet; null when none
// can be made (a second way into the loop, a loop at the entry).
BB *Region_Pre_Header(int32_t r);
// The pre-header of region r when one was made or found, else null.
BB *Made_Pre_Header(int32_t r);
void Note_Changed_Block(BB *b);
std::vector<BB *> End_MRI();
