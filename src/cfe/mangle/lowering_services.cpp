// The lowering's switches and the naming pass the end of a unit calls.
#include "cfe/mangle/lowering_services.h"

#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/mangle/mangling.h"

// Lowering is a C++ matter; C units are lowered only for C99 complex and
// variable-length arrays, which lower_translation_unit does.
bool il_lowering_enabled() { return fe_settings.language_dialect == dialect_cpp; }
// Names are made for the code: not without code generation, and not for a
// unit with errors (its types may be error types).
void name_unnamed_entities(int mode) {
  if (fe_settings.no_code_generation || error_count > 0) return;
  assign_external_names(mode);
}
