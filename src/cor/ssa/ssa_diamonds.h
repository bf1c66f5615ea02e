// Diamonds and triangles whose arms only compute the values of the join's
// phis: the phis become select instructions (the arms' values recomputed
// at the join, the branch left for the block steps to remove once the
// arms are dead).
#pragma once

struct BB_Info;

// Whether the controls let a select of this class (0 integer, 1 floating
// point) of `size` bytes replace a branch; `from_conditional` tells a
// branch the IR builder made for a conditional expression.
bool select_allowed(int cls, int size, bool from_conditional);

// T ends in a two-way branch; L is the arm taken when its condition holds
// and R the other (either may be T itself: a triangle), J the join. The
// rewrite edits the ACIR of T and J, or moves instructions of an arm into
// T; the caller rebuilds the graph. Answers whether it changed anything.
bool optimise_diamond(BB_Info *t, BB_Info *l, BB_Info *r, BB_Info *j);
