// The target's predefined macros and target attributes.
#include "pwr/cfe/target_macros.h"

#include "cfe/decl/decl_modes.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/pp/macro_defs.h"
#include "pwr/com/configur.h"

namespace {

enum target_macro_condition { tm_always, tm_vector, tm_atomic };

struct target_macro_row {
  const char* name;
  const char* value;
  target_macro_condition condition;
};

const target_macro_row target_macro_rows[] = {
#define TARGET_MACRO(name, value, condition) {name, value, condition},
#include "pwr/cfe/target_macros.def"
#undef TARGET_MACRO
};

}  // namespace

void define_target_macros() {
  for (const target_macro_row& r : target_macro_rows) {
    if (r.condition == tm_vector && !Targ_Vector) continue;
    if (r.condition == tm_atomic && (!gnu_mode() || gnu_version() < 40700)) continue;
    define_macro_from_strings(false, false, r.name, r.value);
  }
}

void report_target_attribute(const source_position* position) { warning_at(2712, position); }
