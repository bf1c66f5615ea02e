// Predeclared entities: what the unit set-up declares before the unit's own
// declarations are read.
#include "cfe/decl/predeclared.h"

#include <cstring>

#include "cfe/class/decl_records.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_services.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/typedefs.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/symbols.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"

namespace {

il_routine* allocation_routines[5];
fe_symbol* size_t_symbol;

il_type* size_type() { return get_integer_type(static_cast<integer_kind>(TARG_SIZE_T_INT_KIND)); }
il_type* void_pointer() { return make_pointer_type(get_void_type()); }

il_type* prototype(il_type* return_type, il_type* p1, il_type* p2 = nullptr) {
  il_type* t = make_routine_type(return_type, p1, p2);
  t->routine.routine_supplement->routine_type_flags |= rtf_prototyped;
  return t;
}

// new and new[] answer memory for a size; delete and delete[] take it back.
il_type* allocation_type(int kind, bool placement) {
  bool allocates = kind == 1 || kind == 3;
  if (allocates) return prototype(void_pointer(), size_type(), placement ? size_type() : nullptr);
  return prototype(get_void_type(), void_pointer(), placement ? size_type() : nullptr);
}

il_routine* declare_operator(int kind, il_type* type) {
  name_locator name = empty_name_locator;
  make_operator_name_locator(null_source_position, &name, kind);
  return declare_builtin_routine(&name, type);
}

}  // namespace

il_routine* declare_builtin_routine(name_locator* name, il_type* routine_type) {
  decl_parse_state state;
  start_decl_parse_state(&state);
  state.declared_type = state.specifier_type = routine_type;
  state.sclass = state.storage_class_written = sc_extern;
  il_routine_type_supplement* rs = skip_typerefs(routine_type)->routine.routine_supplement;
  if (cpp_mode()) set_routine_type_linkage(rs, current_linkage_is_c ? 3 : 2);
  decl_info info;
  init_decl_info(&info);
  fe_symbol* s = declare_routine(name, &state, &info, drt_builtin);
  run_deferred_decl_actions(false, &state);
  if (!s || (s->kind != sk_routine && s->kind != sk_member_function)) return nullptr;
  auto* r = static_cast<il_routine*>(s->data);
  r->routine_flags[12] |= rf12_predeclared;
  return r;
}

il_routine* declare_builtin_routine_named(const char* text, il_type* routine_type) {
  name_locator name = empty_name_locator;
  name.identifier = intern_identifier(text, std::strlen(text));
  name.position = null_source_position;
  return declare_builtin_routine(&name, routine_type);
}

void declare_allocation_operator(int kind) {
  il_routine* r = declare_operator(kind, allocation_type(kind, false));
  allocation_routines[kind] = r;
  // From version 1400 the array forms share the routines of the others.
  if (microsoft_mode() && microsoft_version() >= 1400 && (kind == 1 || kind == 2)) {
    name_locator name = empty_name_locator;
    make_operator_name_locator(null_source_position, &name, kind + 2);
    declare_builtin_routine(&name, r ? r->type : allocation_type(kind, false));
    allocation_routines[kind + 2] = r;
  }
}


fe_symbol* declare_size_t() {
  size_t_symbol = declare_builtin_typedef("size_t", size_type());
  if (size_t_symbol) size_t_symbol->flags1 &= static_cast<std::uint8_t>(~sf1_referenced);
  return size_t_symbol;
}

il_routine* declare_alloca() { return declare_builtin_routine_named("_alloca", prototype(void_pointer(), size_type())); }

fe_symbol* declare_bool_typedef() { return declare_builtin_typedef("bool", get_bool_type()); }

il_routine* global_allocation_routine(int kind) { return kind >= 1 && kind <= 4 ? allocation_routines[kind] : nullptr; }
fe_symbol* predeclared_size_t() { return size_t_symbol; }

void enter_predeclared_entities() {
  for (il_routine*& r : allocation_routines) r = nullptr;
  size_t_symbol = nullptr;
  if (cpp_mode()) {
    // The placement forms overload these names; they come with C++
    // function overloading.
    declare_allocation_operator(1);
    declare_allocation_operator(2);
    if (!microsoft_mode() && fe_settings.sw[opt_array_new_and_delete]) {
      declare_allocation_operator(3);
      declare_allocation_operator(4);
    }
  }
  if (!microsoft_mode()) return;
  if (cpp_mode())
    declare_size_t();
  else
    declare_alloca();
  if (microsoft_version() < 1310 && fe_settings.sw[opt_bool]) declare_bool_typedef();
}
