// The hand-over of a unit's IL to the translator, with the IL debug dump.
// Only the first call of a run acts: it prepares the routines, writes the
// dump when asked, and translates the primary unit.
#pragma once

void dump_and_translate_tu();
// Whether the IL dump is asked for (trace flag (-1, 1)).
int il_dump_enabled();
// The lowering switch the lowering reads at its per-unit reset (trace flag (-6, 180)).
int lowering_trace_switch();
// Reads the dump options once and fills the name tables.
void init_il_dump_options();
// Back to the state before the hand-over (a new run; for tests).
void reset_il_handover();
