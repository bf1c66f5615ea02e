// The predeclared std::nullptr_t.
#include "cfe/class/special_members.h"

#include "cfe/decl/typedefs.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/names/lookup.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"

void declare_std_nullptr_t() {
  fe_symbol* std_symbol = lookup_name_text("std", nullptr, false, 0);
  if (!std_symbol || std_symbol->kind != sk_namespace) return;
  push_namespace_scope(static_cast<il_namespace*>(std_symbol->data));
  declare_builtin_typedef("nullptr_t", get_nullptr_type());
  pop_scope();
}
