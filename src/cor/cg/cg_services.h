// What register allocation and the back-end pipeline call of the code
// generator (agreed in the request notes with its owner).  The bodies live
// here; those not written yet are placeholders in pending_*.cpp that stop
// the run with a clear message.
#pragma once

struct BB;
struct INS;
struct INSCH;
struct ND;
struct TN;

// ACIR spill code: a load of tn from its home before `before` (the block
// end when null), and a store of tn into its home after `after` (the block
// head when null).
void Insert_Spill_Reload(TN *tn, BB *bb, INSCH *before, ND *home);
void Insert_Spill_Save(ND *home, TN *tn, INSCH *after, BB *bb, ND *def);

void Emit_Profiling_Prologue();
