// Per-routine set-up of the machine description: the routine's special
// TNs bound to their registers, and the default register state put back
// after every routine.
#pragma once

void MDT_Setup();
void Reset_MDT_For_PU();
