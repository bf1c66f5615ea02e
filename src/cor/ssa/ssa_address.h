// Address forms of loads and stores on the SSA graph: a constant added
// to the address moves into the displacement, constant index registers
// become displacements, a zero index goes, and a constant base changes
// places with a register index.
#pragma once

void address_optimisations();

// Under -tc224: a pointer a loop steps and accesses gets the phi that the
// updating load and store forms need (the access's address of the
// iteration before), then the folding and the address forms run again.
void prepare_update_forms();
