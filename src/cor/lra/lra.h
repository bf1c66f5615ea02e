// The local register allocator: registers for the TNs of one block at a
// time, over its expanded CGINS list, starting from the registers the
// global allocator bound at the block's entry and exit.
#pragma once

struct BB;

// Per routine, around the code generator's block loop.
void Init_LRA_PU();
void Finish_LRA_PU();
// One block: its live ranges, the allocation pass, the registers written
// into the instructions, then the peephole pass.
void LRA(BB *bb);
void Allocate_LRA_Registers(BB *bb);
