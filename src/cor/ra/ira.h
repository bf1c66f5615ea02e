// Inter-procedural register use: for each file-local routine compiled, the
// registers it (with everything it calls) may change, so that the
// allocators of its callers, compiled later in the file, keep values in
// the call-clobbered registers the routine leaves alone across its calls.
#pragma once

#include "pwr/cor/md/md.h"

struct BB;
struct INS;

// Forgets every record (at the start of a file).
void Init_IRA();
// Records the current routine once its registers are bound: the registers
// its machine instructions name, with the records of what it calls.  Only
// a file-local routine that nothing can replace at link time gets a
// record, and none when it holds inline assembly.
void Record_PU_IRA_Info();
// The registers a call may change: the calling convention's default,
// unless `ira_in_use` and the callee is a recorded routine.
Reg_Set Call_Clobbered_Regs(const INS *call);
// The registers every call of the block preserves.
Reg_Set BB_Call_Preserved_Regs(BB *bb);
// The record of the routine with this code label (".name"), or null.
const Reg_Set *Find_IRA_Proc_Info(const char *label);
