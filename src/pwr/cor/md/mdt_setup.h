// Per-routine set-up of the machine description: the routine's special
// TNs bound to their registers, and the default register state put back
// after every routine.
#pragma once

void MDT_Setup();
// Binds the special registers to the current routine's dedicated TNs (part
// of MDT_Setup; again when a deferred routine is compiled).
void MDT_Bind_Dedicated_Regs();
void Reset_MDT_For_PU();

// The registers of the unit's global register variables: kept out of every
// routine's allocation and never saved or restored by a routine, since the
// variable's value lives there across the whole program. Cleared at the
// start of each unit.
void Clear_Global_Registers();
void Reserve_Global_Register(const char *reg_name);
// Takes the unit's global registers out of the current routine's
// allocation and saves (at the routine's set-up and again before its code
// generation, after the set-up was put back).
void Reserve_Global_Regs();
