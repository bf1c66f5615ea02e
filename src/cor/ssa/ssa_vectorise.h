// The vectorisation steps of every round: scalar work moved into VMX
// registers under the vector controls, and the completion that cleans up
// the splats it leaves.
#pragma once

// Step of each round after the folding.
void vectorisation();
// Step of each round after the copy removal that follows vectorisation.
void complete_vectorisation();
