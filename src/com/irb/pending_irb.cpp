// Placeholders of the inliner until it is built.
#include "com/driver/not_built.h"
#include "com/irb/irb_entry.h"

void *Save_For_Later_Inlining(ST *, ND *, bool) { subsystem_not_available("inlining"); }
void New_SFI_Context(ST *) { subsystem_not_available("inlining"); }
