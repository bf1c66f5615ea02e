// Placeholders of the code generator's ACIR spill builders and per-routine
// target hooks until it is built (one file: a test can stand in for all).
#include "com/driver/not_built.h"
#include "cor/cg/cg_services.h"

void Insert_Spill_Reload(TN *, BB *, INSCH *, ND *) { subsystem_not_available("code generation (spill reloads)"); }
void Insert_Spill_Save(ND *, TN *, INSCH *, BB *, ND *) { subsystem_not_available("code generation (spill stores)"); }
bool Needs_Millicode_Call(int, const INS *) { subsystem_not_available("code generation (millicode routines)"); }
void Reset_Millicode_Table() { subsystem_not_available("code generation (millicode routines)"); }
void Reset_Target_PU_State() { subsystem_not_available("code generation (target state)"); }
void Target_Post_Find_Globals() { subsystem_not_available("code generation (target state)"); }
