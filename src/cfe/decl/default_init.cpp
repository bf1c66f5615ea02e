// Default initialization and its checks.
#include "cfe/decl/default_init.h"

#include "cfe/class/class_completion.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_control.h"
#include "cfe/il/il_decls.h"
#include "cfe/names/symbols.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

bool default_initialize_declaration(fe_symbol* symbol, const source_position* position) {
  (void)position;
  if (c_mode() || !symbol || (symbol->kind != sk_variable && symbol->kind != sk_static_data_member)) return false;
  auto* v = static_cast<il_variable*>(symbol->data);
  il_type* t = v ? skip_typerefs(array_innermost_element_type(v->type) ? array_innermost_element_type(v->type) : v->type)
                 : nullptr;
  if (!t || (t->kind != tk_class && t->kind != tk_struct && t->kind != tk_union)) return false;
  if (class_needs_no_default_construction(t)) return false;
  subsystem_not_available("default initialization of class objects");
}

void check_default_initialization(il_type* type, fe_symbol* symbol, bool lenient, int* out_flag) {
  (void)lenient;
  if (!type || is_error_type(type)) return;
  il_variable* v = symbol && (symbol->kind == sk_variable || symbol->kind == sk_static_data_member)
                       ? static_cast<il_variable*>(symbol->data)
                       : nullptr;
  const source_position* position = symbol ? &symbol->position : nullptr;
  if (is_reference_type(type)) {
    if (v && v->sclass != sc_extern) error_at_entity(253, position, symbol);
    return;
  }
  std::uint8_t qualifiers = get_type_qualifiers(type, c_mode());
  il_type* element = type;
  if (is_array_type(type)) element = array_innermost_element_type(type);
  if (qualifiers & tq_const) {
    if (v) {
      if (v->sclass == sc_extern) return;
      if (c_mode()) {
        warning_at_entity(symbol, 258, position);
        return;
      }
      error_at_entity(258, position, symbol);
      return;
    }
    if (out_flag) {
      *out_flag = diag_severity_is_error(518, ds_discretionary) ? 1 : 0;
      return;
    }
    discretionary_error_at(&error_position, 518);
    return;
  }
  il_type* s = skip_typerefs(element);
  if (!s || (s->kind != tk_class && s->kind != tk_struct && s->kind != tk_union)) return;
  if (c_mode() && s->kind == tk_union) return;
  if (v && v->sclass == sc_extern) return;
  if (!(s->type_flags_3 & ctf3_has_const_member)) return;
  if (v) {
    if (c_mode())
      warning_at_entity(symbol, 371, position);
    else
      diag_at_entity(ds_discretionary, 370, position, symbol);
    return;
  }
  if (out_flag)
    *out_flag = diag_severity_is_error(519, ds_discretionary) ? 1 : 0;
  else
    discretionary_error_at(&error_position, 519);
}
