// Spill and reload instructions for local register allocation, and the
// lowering of the register-copy forms left by the global optimiser.
#pragma once

struct CGINS;
struct ND;
struct TN;

// Set when a memory offset does not fit a signed 16-bit field; the
// post-binding rules rewrite such instructions into indexed forms.
extern bool Large_Offset_Flag;

// The load of `tn` (of the BETYPE) from `memory` (a literal offset or a
// symbol literal) off `base`. A signed byte needs a second instruction,
// the sign extension, linked after the load through `next`.
CGINS *Targ_Reload_Op(TN *memory, int betype, TN *tn, ND *source, TN *base);
// The store of `tn` to `memory` off `base`.
CGINS *Targ_Spill_Op(TN *memory, TN *tn, int betype, ND *source, TN *result, TN *base);

// OP_REGCOPY d, x, y becomes OP_COPY y <- x, OP_UCOPY becomes OP_COPY, in
// every block of the routine.
void Lower_Special_Copies();
extern bool Special_Copies_Lowered;
