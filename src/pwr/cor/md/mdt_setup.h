// Per-routine set-up of the machine description: the routine's special
// TNs bound to their registers, and the default register state put back
// after every routine.
#pragma once

void MDT_Setup();
// Binds the special registers to the current routine's dedicated TNs (part
// of MDT_Setup; again when a deferred routine is compiled).
void MDT_Bind_Dedicated_Regs();
void Reset_MDT_For_PU();
