// The global optimiser's phase entry for one routine.
#pragma once

// Runs only under debug flag 165 of trace group -6; the passes it would
// run are not built yet, so then the run stops with a clear message.
void Optimizer();
