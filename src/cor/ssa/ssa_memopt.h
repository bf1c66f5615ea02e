// Load and store optimisations of the SSA rounds: stores overwritten
// before anything reads them go, a load takes the value an earlier store
// or load of the same bytes left (through joins and around loops, with
// phis of the carried value), and a store of a value just loaded from the
// same place goes.
#pragma once

// The round step: up to three passes of memory_arc_step while they change
// something, with the deletion of what they left redundant in between.
void memory_optimisations();
// One pass; true when something changed.
bool memory_arc_step();
// Within each block: a store whose bytes a later 4-byte store overwrites
// before any access that may read them.
void remove_overwritten_stores();
