// Placeholders of the code generator's ACIR spill builders until it builds
// them (one file: a test can stand in for both).
#include "com/driver/not_built.h"
#include "cor/cg/cg_services.h"

void Insert_Spill_Reload(TN *, BB *, INSCH *, ND *) { subsystem_not_available("code generation (spill reloads)"); }
void Insert_Spill_Save(ND *, TN *, INSCH *, BB *, ND *) { subsystem_not_available("code generation (spill stores)"); }
