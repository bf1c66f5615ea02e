// What register allocation and the back-end pipeline call of the code
// generator (agreed in the request notes with its owner).
#pragma once

struct BB;
struct CGINS;
struct INS;
struct INSCH;
struct ND;
struct TN;

// ACIR spill code: a load of tn from its home before `before` (the block
// end when null), and a store of tn into its home after `after` (the block
// head when null).
void Insert_Spill_Reload(TN *tn, BB *bb, INSCH *before, ND *home);
void Insert_Spill_Save(ND *home, TN *tn, INSCH *after, BB *bb, ND *def);

// The base and literal offset of a home in the frame (spill temporaries,
// the homes of formals); any other home stops the run clearly.
void Spill_Addr_Operands(ND *home, bool store, TN **base, TN **offset);
// Machine spill code on a home at base + offset: the load of tn (a chain of
// CGINS linked through `next` where one instruction does not do; the last
// defines tn) and the store of tn.  Neither is linked into a block.
CGINS *Gen_Spill_Load_Machine(ND *home, TN *tn, TN *base, TN *offset);
CGINS *Gen_Spill_Store_Machine(ND *home, TN *tn, TN *base, TN *offset);

void Emit_Profiling_Prologue();
