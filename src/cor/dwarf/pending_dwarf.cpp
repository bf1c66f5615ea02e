// The DWARF writer is not built yet: describing debug information ends the
// run with a clear message.
#include "com/driver/not_built.h"
#include "cor/dwarf/dwarf_hooks.h"

Dwarf_Hooks DwarfHooks;

void EmitNeededTypeDIE(TY *) { subsystem_not_available("DWARF debug information"); }
void EmitNeededMemberTypeDIE(TY *) { subsystem_not_available("DWARF debug information"); }
void EmitSymbolDIE(ST *, const char *) { subsystem_not_available("DWARF debug information"); }
void EmitEnclosingScopeDIEs(void *) { subsystem_not_available("DWARF debug information"); }
void MarkEnclosingScopesUsed(void *) { subsystem_not_available("DWARF debug information"); }
