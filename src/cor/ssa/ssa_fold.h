// Folding of single instructions in the SSA rounds: operations on known
// constants become literals, identities become copies, constant operands
// move to the right-hand side where the machine has an immediate form.
#pragma once

// One step of a round: at most `level` passes over every block, stopping
// after a pass that rebuilt no instruction.
void constant_fold();
