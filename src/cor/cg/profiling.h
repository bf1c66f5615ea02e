// Call-count profiling (control prof): the ".mcount" call of each entry
// block (`Emit_Profiling_Prologue`, cg_services.h) and the file's counters.
#pragma once

struct BB;
struct INSCH;

// Where the profiling call goes in an entry block: after the instructions
// that take the incoming parameter registers; null for the block's end.
INSCH *Find_Param_Copy_End(BB *bb);
// The file trailer's counter area (".lcomm .prof.ctrs"); starts the next
// file's counters at 0.
void Emit_Profiling_Counters();
