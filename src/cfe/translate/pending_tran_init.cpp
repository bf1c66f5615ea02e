// Placeholders of the parts of local initialisation not built yet (clears,
// strings, images, run-time sizes and the library routines they call).
#include "cfe/translate/tran_init.h"

#include "com/driver/not_built.h"

ND* clear_object_part(int64_t, int64_t, ND*) { subsystem_not_available("initialisation of local objects"); }
ND* string_init(il_constant*, ND*) { subsystem_not_available("initialisation of local objects"); }
int64_t count_scalar_leaves(const il_constant*, bool*) {
  subsystem_not_available("initialisation of local objects");
}
ND* vla_size_tree(il_type*) { subsystem_not_available("variable-length arrays"); }
ST* memset_st() { subsystem_not_available("initialisation of local objects"); }
ST* memcpy_st() { subsystem_not_available("initialisation of local objects"); }
ST* alloca_st() { subsystem_not_available("variable-length arrays"); }
void reset_tran_init() {}
