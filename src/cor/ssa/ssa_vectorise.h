// The vectorisation steps of every round: scalar work moved into VMX
// registers under the vector controls, and the completion that cleans up
// the splats it leaves.
#pragma once

// The controls of the routine ask for a part of the vectoriser that is not
// there: its name for the stop, else null.
const char *vectoriser_part_missing();
// Step of each round after the folding.
void vectorisation();
// Step of each round after the copy removal that follows vectorisation.
void complete_vectorisation();
