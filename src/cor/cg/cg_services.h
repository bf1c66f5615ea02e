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

// Per routine, after register allocation's global step: expansion,
// per-block allocation through CG_LRA, emission.
void Code_Generation();

// ACIR spill code: a load of tn from its home before `before` (the block
// end when null), and a store of tn into its home after `after` (the block
// head when null).
void Insert_Spill_Reload(TN *tn, BB *bb, INSCH *before, ND *home);
void Insert_Spill_Save(ND *home, TN *tn, INSCH *after, BB *bb, ND *def);

// Prologue saves and epilogue restores of the flagged registers.
void Gen_Save_Restore_Code(const bool *save_reg, BB *only_call_bb);

// Rewrites the routine's OP_REGCOPY and OP_UCOPY into OP_COPY.
void Lower_Special_Copies();

bool Needs_Millicode_Call(int opcode, const INS *ins);
void Reset_Millicode_Table();
void Emit_Profiling_Prologue();
void Reset_Target_PU_State();
void Target_Post_Find_Globals();
void Mark_Target_Regs_Used(char *reg_used);
