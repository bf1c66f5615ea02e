// Placeholders while the IL lowering that provides these services is not
// built: a run that reaches one stops with a clear message. The owner's
// definitions replace them (and this file goes).
#include "cfe/mangle/lowering_services.h"

#include "cfe/driver/fe_settings.h"
#include "com/driver/not_built.h"

// Lowering is a C++ matter; C units are lowered only for C99 complex and
// variable-length arrays, which lower_translation_unit does.
bool il_lowering_enabled() { return fe_settings.language_dialect == dialect_cpp; }
void name_unnamed_entities(int) { subsystem_not_available("the naming of unnamed entities"); }
