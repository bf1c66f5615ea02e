// Until the declaration parser exists, a run that reaches it stops here.
#include "cfe/decl/decl_loop.h"

#include "com/driver/not_built.h"

void tu_declaration_loop() { subsystem_not_available("the C declaration parser"); }
