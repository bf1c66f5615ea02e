// The peephole pass over a block whose registers are bound, and the copy
// test it shares with the binders.
#pragma once

struct BB;
struct CGINS;
struct INS;

// A register copy: `ori x,y,0`, `fmr x,y`, and the `or x,y,y` / `vor x,y,y`
// forms the code generator writes for general and vector copies.
bool Is_Copy_CGINS(const CGINS *c);
// The same test on the TNs, before registers are bound.
bool Is_Copy_INS(const INS *ins);

// A copy whose source and target registers coincide does nothing; such
// copies are taken out of a bound block.
bool Same_Register_Copy(const CGINS *c);
void Remove_Same_Reg_Copies(BB *bb);

// Runs once per block right after binding.  Under the simple allocator it
// only expands what exists for allocation (pseudo instructions, unaligned
// accesses, large displacements); the full allocators' clean-ups come with
// them.
void Peephole_Opt(BB *bb);

// Inter-procedural register data and profiling together: the profiling
// call is not in the register data of the routines, so the run stops.
[[noreturn]] void Report_IRA_Profiling();
