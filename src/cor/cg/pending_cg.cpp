// Placeholders of the code generator's services until it is built.
#include "com/driver/not_built.h"
#include "cor/cg/cg_services.h"

void Code_Generation() { subsystem_not_available("code generation"); }
void Gen_Save_Restore_Code(const bool *, BB *) { subsystem_not_available("code generation (callee saves)"); }
void Emit_Profiling_Prologue() { subsystem_not_available("code generation (profiling prologue)"); }
void Mark_Target_Regs_Used(char *) { subsystem_not_available("code generation (target registers)"); }
void Lower_Special_Copies() { subsystem_not_available("code generation (special copies)"); }
