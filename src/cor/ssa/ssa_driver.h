// The SSA optimiser's entry, run once per routine by the back-end pipeline
// when control postopt is not 0: set-up, the graph over the ACIR, the
// rounds of passes, the steps after them and the hand-back. The ACIR is
// rewritten in place.
#pragma once

void VEXA_Optimise();
