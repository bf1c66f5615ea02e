// Completion of a class definition, in its fixed order.
#include "cfe/class/class_completion.h"

#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/types/class_layout.h"
#include "cfe/il/il_shared_types.h"

void complete_class_definition(il_type* cls, int declaration_scope, class_def_state* cs) {
  source_position saved = error_position;
  // 1. The flexible array member.
  if (cs->has_flexible_array_member && cs->flexible_array_field) {
    cls->type_flags_3 |= ctf3_has_flexible_array;
    bool old_language = (cpp_mode() && !fe_settings.c99_extensions_in_cpp) || (c_mode() && !c99_rules());
    if (old_language && (strict_mode() || (gnu_mode() && gnu_version() < 30000))) {
      diag_at(strict_severity(), 70, &cs->flexible_array_field->header.position);
      if (strict_severity() >= ds_error) {
        cs->flexible_array_field->type = get_error_type();
        cls->type_flags_3 &= ~static_cast<std::uint32_t>(ctf3_has_flexible_array);
      }
    } else if (old_language && gnu_mode() && report_gnu_extensions()) {
      warning_at(1717, &cs->flexible_array_field->header.position);
    }
  }
  (void)declaration_scope;
  error_position = cls->header.position;
  if (cpp_mode()) subsystem_not_available("C++ class completion");
  // 5. The layout.
  layout_class(cls);
  cls->type_flags &= static_cast<std::uint8_t>(~tf_incomplete);
  error_position = saved;
}
