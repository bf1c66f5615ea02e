#include "cfe/types/types_setup.h"

#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/host_float.h"
#include "cfe/types/pragma_pack.h"
#include "cfe/types/type_sizes.h"

void init_types_modules() {
  init_pragma_pack_module();
  init_scope_lists_module();
  init_constant_folding();
}

void init_types_for_tu() {
  init_pragma_pack_for_tu();
  init_scope_lists_for_tu();
  forget_sized_array_chain();
  load_layout_settings();
}

void reset_types_modules() {
  reset_pragma_pack_module();
  reset_host_float();
  reset_constant_folding();
  forget_primary_basic_types();
}
