// Placeholders of the tree-level transformations until they are built.
#include "com/irb/irb_entry.h"

#include "com/driver/not_built.h"

void* Save_For_Later_Inlining(ST*, ND*, bool) { subsystem_not_available("inlining"); }
void New_SFI_Context(ST*) { subsystem_not_available("inlining"); }
ND* Targ_Specific_Make_Btree_Line(TY*, int, ND*, ND*) {
  subsystem_not_available("element-wise vector operations");
}
