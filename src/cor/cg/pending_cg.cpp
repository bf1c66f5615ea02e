// Placeholders of the code generator's services until it is built.
#include "com/driver/not_built.h"
#include "cor/cg/cg_services.h"

void Emit_Profiling_Prologue() { subsystem_not_available("code generation (profiling prologue)"); }
