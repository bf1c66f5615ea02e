// Address forms of loads and stores on the SSA graph: a constant added
// to the address moves into the displacement, constant index registers
// become displacements, a zero index goes, and a constant base changes
// places with a register index.
#pragma once

void address_optimisations();
