// Instrumentation the -Xcheck list asks of the SSA optimiser: alignment
// traps at routine entry ("align", "alignsp") and per-routine timers and
// counters ("timing", "counts", "profile"), with their data objects.
#pragma once

// Traps at the entry block's start when the stack pointer (stack_only 1),
// or any 4-byte value live on entry whose known bits promise a low
// alignment (stack_only 0), is less aligned than promised.
void insert_alignment_checks(int stack_only);
// kind 1 "timing": time-base ticks spent in the routine summed in
// "<routine>$time"; 2 "counts": calls counted in "<routine>$count";
// 3 "profile": one counter per block in "<routine>$profile", and main
// calls "vexa_dump_pgo_data" before each return.
void insert_profile_instrumentation(int kind);
