// Register allocation's entry points for the back-end pipeline and the
// code generator, and its per-routine mode.
#pragma once

#include "cor/ra/lra.h"

struct BB;

// The mode of the current routine, written by GRA and read until the end
// of code generation: the simple allocator (global detection, then
// per-block binding) or the full allocators.
extern bool simple_mode;
extern bool ira_in_use;
extern bool asm_regs_mode;
extern bool global_aware_binding;
extern bool ssp_inserted;
// One byte per machine register: assigned somewhere in the routine.
extern char reg_used[124];

// The simple allocator is used: `reg` level 0 and none of `flow`,
// `mopt` > 1, `postopt`, `sched`.
bool Use_Simple_Reg_Alloc();
// The register-allocation step of the pipeline (once per routine).
void GRA();
// Called by the code generator before its block loop; CG_LRA and
// Cleanup_LRA (cor/ra/lra.h) follow per block and after the loop.
void Init_Reg_Alloc_PU();
// Every real register that overlaps a used one counts as used.
void Widen_Regs_Used();
// The registers the prologue saves (a flag per register row), as
// Cleanup_LRA hands them to the code generator.
void Callee_Save_Flags(bool save[124]);

// The simple allocator's global step (also reachable for tests) and its
// per-block binder.
void Global_Detection();
// Forgets the simple binder's tables of the previous routine (its
// candidate registers, the overlaps of register rows): called once the
// routine's reserved registers are known, before its first block is bound.
void Simple_Bind_Start_PU();
void Simple_Bind_Registers(BB *bb);

// Parameter-register renaming before allocation: nothing to do at `reg`
// level 0.
void Insert_Abstract_Uses();
// The stack protector: whether the routine gets one (the `ssp` control),
// its canary slot (made before allocation, above the locals), the guard
// and check sequences, and the TNs they use.
bool SSP_Wanted();
void Reserve_SSP_Canary();
struct ND *SSP_Canary_Home();
void Insert_Stack_Protector();
bool Is_SSP_TN(const struct TN *tn);
// Each incoming parameter register the body names is copied once, at the
// routine's entry, into an ordinary TN that stands for it in the body.
void Rename_Formal_Parm_Regs();
