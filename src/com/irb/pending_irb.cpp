// Placeholders of the tree-level transformations and the inliner until they
// are built.
#include "com/driver/not_built.h"
#include "com/irb/irb_entry.h"

void Pre_Irb_Transformations(ND *, ST *, bool) { subsystem_not_available("the tree-level transformations"); }
void *Save_For_Later_Inlining(ST *, ND *, bool) { subsystem_not_available("inlining"); }
void New_SFI_Context(ST *) { subsystem_not_available("inlining"); }
