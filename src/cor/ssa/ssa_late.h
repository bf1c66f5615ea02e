// The steps after the rounds of the SSA optimiser: count-down loops
// become count-register loops, branches on known values become gotos,
// branch senses are swapped, and the block layout follows the predicted
// branches.
#pragma once

// Loops in count-down form count in the count register (bdnz).
void late_bdnz_generation();
// Two-way branches on known values become gotos (no gate: always done).
void constant_logifs_to_gotos();
// A branch whose second target is the next block branches on the inverse
// condition to that block instead.
void swap_branch_targets();
// The block layout under -Xreorder: predicted successors placed right
// after their branch.
void reorder_blocks();
