#include "cfe/lower/lowering.h"

#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_types.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

int lowering_in_progress;
int lowering_initialized;

int lowering_suppressed() { return !type_modes.cplusplus; }

void lower_translation_unit(int) {
  // Nothing is translated without code generation, so nothing needs
  // lowering; C IL without C99 constructs to lower goes to the translator
  // as it is; otherwise the lowering is wanted and does not exist yet.
  if (fe_settings.no_code_generation) return;
  if (lowering_suppressed() && !c99_lowering_needed()) return;
  subsystem_not_available("the IL lowering");
}

int c99_lowering_needed() { return 0; }

void release_cleanup_record(il_dynamic_init*) {}

il_type* ptr_to_member_class_through_typerefs(const il_type* type) {
  const il_type* t = type;
  while (t && t->kind == tk_typeref) {
    if (t->typeref.origin_type && t->typeref.origin_type->kind == tk_ptr_to_member)
      return t->typeref.origin_type->ptr_to_member.member_class;
    t = t->typeref.referenced_type;
  }
  return t && t->kind == tk_ptr_to_member ? t->ptr_to_member.member_class : nullptr;
}

void remake_string_literal_address(il_constant*) {}
