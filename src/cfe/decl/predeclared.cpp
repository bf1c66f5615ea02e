// Predeclared entities: what the unit set-up declares before the unit's own
// declarations are read.
#include "cfe/decl/predeclared.h"

#include <cstring>

#include "cfe/class/decl_records.h"
#include "cfe/class/special_members.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_services.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/decl/typedefs.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/using_directives.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/symbols.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"

namespace {

// Indexed directly by operator kind, 1 to 4; element 0 stays null.
il_routine* allocation_routines[5];
fe_symbol* size_t_symbol;

// The run-time type-information classes: type_info (in std), then the
// support classes (in __cxxabiv1).
const char* const rtti_class_names[rtti_class_count] = {
    "type_info",           "__fundamental_type_info", "__enum_type_info",   "__array_type_info",
    "__function_type_info", "__class_type_info",      "__si_class_type_info", "__vmi_class_type_info",
    "__pbase_type_info",   "__pointer_type_info",     "__pointer_to_member_type_info",
};
// Runs parallel to rtti_class_names: the same index gives the name and its class, with type_info
// at 0. The order matters to predeclared_class_for_tag, which searches by index range.
il_type* rtti_classes[rtti_class_count];
il_namespace* std_namespace;
il_namespace* cxxabiv1_namespace;

// Null when the name is not found or is not a namespace, so users of the two namespace variables
// test them first.
il_namespace* builtin_namespace(const char* name) {
  fe_symbol* s = lookup_name_text(name, nullptr, false, 0);
  return s && s->kind == sk_namespace ? static_cast<il_namespace*>(s->data) : nullptr;
}

// A class type made by the front end, named but entered in no scope.
il_type* make_builtin_class(type_kind kind, const char* name) {
  il_type* cls = make_type(kind);
  fe_symbol* s = declare_builtin_class_tag(name, cls);
  cls->header.symbol = s;
  return cls;
}

// Enters a predeclared class at file scope, where the program can name it.
void enter_at_file_scope(il_type* cls) {
  // This adds another symbol for the class. The class's own header.symbol is not touched here and
  // still supplies the identifier.
  fe_symbol* s = declare_symbol(cls->header.symbol->identifier, null_source_position, sk_class_or_struct, 0, false);
  s->data = cls;
}

// The namespaces must already be declared when this runs, as they are only looked up. Outside the
// Microsoft modes there is no _GUID class and its variable stays null.
void declare_rtti_classes() {
  std_namespace = builtin_namespace("std");
  cxxabiv1_namespace = builtin_namespace("__cxxabiv1");
  for (int i = 0; i < rtti_class_count; ++i) rtti_classes[i] = make_builtin_class(tk_class, rtti_class_names[i]);
  predeclared_type_info_class = rtti_classes[0];
  predeclared_guid_type = nullptr;
  if (!microsoft_mode()) return;
  // type_info_in_std is off in the Microsoft modes: the class is reached
  // at file scope.
  enter_at_file_scope(rtti_classes[0]);
  predeclared_guid_type = make_builtin_class(tk_struct, "_GUID");
  enter_at_file_scope(predeclared_guid_type);
}

il_type* size_type() { return get_integer_type(static_cast<integer_kind>(TARG_SIZE_T_INT_KIND)); }
il_type* void_pointer() { return make_pointer_type(get_void_type()); }

// A null p2 gives a type with one parameter.
il_type* prototype(il_type* return_type, il_type* p1, il_type* p2 = nullptr) {
  il_type* t = make_routine_type(return_type, p1, p2);
  t->routine.routine_supplement->routine_type_flags |= rtf_prototyped;
  return t;
}

// new and new[] answer memory for a size; delete and delete[] take it back.
il_type* allocation_type(int kind, bool placement) {
  // The odd kinds allocate. Kind 3 without placement gives void*(size_t), kind 2 gives
  // void(void*), and placement adds a size_t parameter to either.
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

// Fills in a parse state as if an extern declaration had been read, then goes through the ordinary
// declare_routine, so the usual redeclaration handling applies. The result is null when that
// yields no function symbol, and callers must expect this.
il_routine* declare_builtin_routine(name_locator* name, il_type* routine_type) {
  decl_parse_state state;
  start_decl_parse_state(&state);
  state.declared_type = state.specifier_type = routine_type;
  state.sclass = state.storage_class_written = sc_extern;
  il_routine_type_supplement* rs = skip_typerefs(routine_type)->routine.routine_supplement;
  // 3 is C linkage and 2 is C++ linkage. It is written into the supplement of the type passed in,
  // so a type shared with another routine changes there too.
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

unit_start_declarations::unit_start_declarations()
    : declaration_depth_(declaration_scope_depth),
      function_depth_(function_scope_depth),
      lookup_depth_(lookup_start_depth),
      namespace_depth_(namespace_scope_depth),
      linkage_is_c_(current_linkage_is_c),
      pragmas_(take_pending_pragmas()) {
  switch_to_file_scope_region(&region_);
  declaration_scope_depth = lookup_start_depth = namespace_scope_depth = 0;
  // A depth of -1 means no function is open, which makes in_function_body() answer false.
  function_scope_depth = -1;
  current_linkage_is_c = 0;
}

unit_start_declarations::~unit_start_declarations() {
  restore_region(region_);
  declaration_scope_depth = declaration_depth_;
  function_scope_depth = function_depth_;
  lookup_start_depth = lookup_depth_;
  namespace_scope_depth = namespace_depth_;
  current_linkage_is_c = linkage_is_c_;
  give_back_pending_pragmas(pragmas_);
}

// kind must be 1 to 4, as it indexes the table unchecked. With a Microsoft version of 1400 or
// later, kind 1 also declares operator kind 3 with the same type, but entry 3 is set to the
// routine of kind 1; kinds 2 and 4 pair up likewise.
void declare_allocation_operator(int kind) {
  il_routine* r = declare_operator(kind, allocation_type(kind, false));
  allocation_routines[kind] = r;
  // From version 1400 the array forms share the routines of the others.
  if (microsoft_mode() && microsoft_version() >= 1400 && (kind == 1 || kind == 2)) {
    name_locator name = empty_name_locator;
    make_operator_name_locator(null_source_position, &name, kind + 2);
    // If the first declaration failed, r is null and the type is built afresh; the table entry for
    // the array form is then null as well.
    declare_builtin_routine(&name, r ? r->type : allocation_type(kind, false));
    allocation_routines[kind + 2] = r;
  }
}


fe_symbol* declare_size_t() {
  size_t_symbol = declare_builtin_typedef("size_t", size_type());
  // Clearing the flag leaves the typedef unreferenced until something names it.
  if (size_t_symbol) size_t_symbol->flags1 &= static_cast<std::uint8_t>(~sf1_referenced);
  return size_t_symbol;
}

il_routine* declare_alloca() { return declare_builtin_routine_named("_alloca", prototype(void_pointer(), size_type())); }

fe_symbol* declare_bool_typedef() { return declare_builtin_typedef("bool", get_bool_type()); }

il_routine* global_allocation_routine(int kind) { return kind >= 1 && kind <= 4 ? allocation_routines[kind] : nullptr; }
fe_symbol* predeclared_size_t() { return size_t_symbol; }

il_type* rtti_class_type(int index) { return index >= 0 && index < rtti_class_count ? rtti_classes[index] : nullptr; }
// For index 0 the separate type_info variable is updated too, so that both always name the same
// class. An index out of range is ignored.
void set_rtti_class_type(int index, il_type* cls) {
  if (index < 0 || index >= rtti_class_count) return;
  rtti_classes[index] = cls;
  if (index == 0) predeclared_type_info_class = cls;
}

il_type* predeclared_class_for_tag(const identifier_entry* id, int scope_index) {
  if (!id || scope_index < 0 || scope_index > scope_stack_depth) return nullptr;
  const scope_stack_entry& scope = scope_stack[scope_index];
  // Other scope kinds, the file scope among them, give no namespace and so no predeclared class.
  il_namespace* ns = scope.kind == sck_namespace || scope.kind == sck_namespace_extension ? scope.namespace_entity
                                                                                           : nullptr;
  if (!ns) return nullptr;
  // Chooses the index range to search: 0 to 1 for std, 1 to 11 for __cxxabiv1, and the empty range
  // 11 to 11 for another namespace. The upper bound is exclusive.
  int first = ns == std_namespace ? 0 : ns == cxxabiv1_namespace ? 1 : rtti_class_count;
  int last = ns == std_namespace ? 1 : rtti_class_count;
  // Identifiers are compared by address, so id must come from the same identifier table as the
  // class names.
  for (int i = first; i < last; ++i)
    if (rtti_classes[i] && rtti_classes[i]->header.symbol->identifier == id) return rtti_classes[i];
  return nullptr;
}

void enter_predeclared_entities() {
  // These variables outlive a unit. They are cleared before any mode test, so a C unit sees null
  // and not the entities of an earlier C++ unit.
  for (il_routine*& r : allocation_routines) r = nullptr;
  for (il_type*& t : rtti_classes) t = nullptr;
  std_namespace = cxxabiv1_namespace = nullptr;
  predeclared_type_info_class = predeclared_guid_type = nullptr;
  size_t_symbol = nullptr;
  if (cpp_mode()) {
    // Must come first: it sets the namespace variables that the using-directives below depend on.
    declare_rtti_classes();
    // GNU C++ and the Microsoft modes see the names of std at file scope;
    // GNU C++ those of the run-time support namespace too.
    if ((gnu_cpp_mode() || microsoft_mode()) && std_namespace)
      add_using_directive_to_scope(0, std_namespace, udf_implicit);
    if (gnu_cpp_mode() && cxxabiv1_namespace) add_using_directive_to_scope(0, cxxabiv1_namespace, udf_implicit);
    if (fe_settings.sw[opt_nullptr]) declare_std_nullptr_t();
    // The placement forms overload these names; they come with C++
    // function overloading.
    declare_allocation_operator(1);
    declare_allocation_operator(2);
    // In the Microsoft modes the array forms are left to declare_allocation_operator, which adds
    // them itself from version 1400.
    if (!microsoft_mode() && fe_settings.sw[opt_array_new_and_delete]) {
      declare_allocation_operator(3);
      declare_allocation_operator(4);
    }
  }
  if (!microsoft_mode()) return;
  // Microsoft C++ gets size_t and Microsoft C gets _alloca, never both.
  if (cpp_mode())
    declare_size_t();
  else
    declare_alloca();
  if (microsoft_version() < 1310 && fe_settings.sw[opt_bool]) declare_bool_typedef();
}
