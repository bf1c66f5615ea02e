#include "cfe/translate/translate.h"

#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_constants.h"
#include "cfe/types/target_int.h"
#include "com/driver/not_built.h"

void tran_file(il_scope*, int) {
  if (fe_settings.no_code_generation) return;
  subsystem_not_available("the translator");
}

void prepare_routines_for_translation(il_scope*) {
  // Bodies are found through their routines' regions; nothing to attach
  // until the translator reads them.
}

void link_template_prototypes() {
  // No class template instances exist before the templates do.
}


const char* integer_constant_target_text(const il_constant* c) {
  return format_integer_constant(c);
}
