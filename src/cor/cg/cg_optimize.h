// Clean-up of a block right after expansion: operations whose result
// nothing reads are removed before scheduling and local allocation.
#pragma once

struct BB;

// Runs on one expanded block under the full allocators; asks the step
// gate "CG_Optimize".
void CG_Optimize(BB *bb);
