// Add and multiply tree simplification within blocks.
#pragma once

// One step of a round: each add, subtract, multiply by a constant and left
// shift by a constant of a block is described as a linear form over at most
// four operands, merged with the forms of the block's earlier instructions
// it reads; a form that shifts and adds compute more cheaply than the
// instructions it replaces is rebuilt from them.
void add_mul_tree_simplify();
