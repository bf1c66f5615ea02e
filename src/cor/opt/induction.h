// Induction variables of loop regions and the strength reduction they
// feed. A basic induction variable is a register variable that its region
// changes only by copies of itself plus or minus a literal step; a derived
// candidate is an addition, subtraction or multiplication by a literal
// that combines one of them (or another derived candidate) with a value
// the region does not change. Each derived candidate gets a private TN,
// computed in the region's pre-header and stepped right after every
// update of its variable; the candidate's computations in the region
// become copies of it, and those whose only readers were such
// computations go.
#pragma once

// Runs after the motion of region invariants, with the regions, OFG and
// the motion's pre-headers still known; replace_ivs also rewrites the
// region's tests of a variable against a literal into tests of a reduced
// candidate, so that the variable may lose its last use. Answers the
// number of regions whose candidates were reduced.
int Reduce_Induction_Strength(bool replace_ivs);
