// Local register allocation as the code generator calls it: per block
// after expansion, then once per routine (prologue and epilogue registers,
// Gen_Save_Restore_Code).
#pragma once

struct BB;

// Binds registers to the block's CGINS: fills each CGINS's regs[] with
// register rows (operands 0..4, the result in [5]); TNs bound to a
// register (TN_PARM with a row) keep theirs.
void CG_LRA(BB *bb);
// After the block loop: decides the registers to preserve and calls
// Gen_Save_Restore_Code (cor/cg/frame_code.h).
void Cleanup_LRA();
