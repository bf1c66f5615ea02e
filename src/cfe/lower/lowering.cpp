#include "cfe/lower/lowering.h"
#include "cfe/lower/lower_statements.h"

#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_types.h"
#include "cfe/il/scope_lists.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/lower/complex_lowering.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/indirect_routines.h"
#include "cfe/lower/lower_code.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/rtti_objects.h"
#include "cfe/lower/static_init.h"
#include "cfe/lower/unit_local.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/mangle/mangling.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

int lowering_in_progress;
int lowering_initialized;

int lowering_suppressed() { return !il_lowering_enabled(); }

namespace {

// The ends of the file scope's lists, found once and kept: every
// namespace and class appends its members, and a walk from the head for
// each of them makes a unit of many classes (template instances) slow.
struct file_list_ends {
  explicit file_list_ends(il_scope* file)
      : types(&file->types), constants(&file->constants), variables(&file->variables),
        routines(&file->routines), asm_entries(&file->asm_entries), pragmas(&file->pragmas) {}
  decltype(il_scope::types)* types;
  decltype(il_scope::constants)* constants;
  decltype(il_scope::variables)* variables;
  decltype(il_scope::routines)* routines;
  decltype(il_scope::asm_entries)* asm_entries;
  decltype(il_scope::pragmas)* pragmas;
};

template <class T>
void append_list(T**& tail, T** source) {
  if (!*source) return;
  while (*tail) tail = &(*tail)->next;
  *tail = *source;
  *source = nullptr;
}

// The translator knows one file scope: the members of namespaces join it,
// innermost namespaces first, after what the file scope declares.
void flatten_namespaces(file_list_ends& file, il_scope* scope) {
  check_nesting_depth("namespace");
  for (il_namespace* ns = scope->namespaces; ns; ns = ns->next) {
    if (ns->is_alias || !ns->namespace_scope) continue;
    il_scope* inner = ns->namespace_scope;
    flatten_namespaces(file, inner);
    append_list(file.types, &inner->types);
    append_list(file.constants, &inner->constants);
    append_list(file.variables, &inner->variables);
    append_list(file.routines, &inner->routines);
    append_list(file.asm_entries, &inner->asm_entries);
    append_list(file.pragmas, &inner->pragmas);
  }
}

// Classes become structures of the file scope: their member functions,
// static data members and nested types join the file scope's lists.
void hoist_class_members(file_list_ends& file, il_type* types) {
  for (il_type* t = types; t; t = t->next) {
    if (t->kind != tk_class && t->kind != tk_struct && t->kind != tk_union) continue;
    il_class_type_supplement* sup = t->class_part.class_supplement;
    il_scope* members = sup ? sup->member_scope : nullptr;
    if (!members) continue;
    check_nesting_depth("class");
    hoist_class_members(file, members->types);
    append_list(file.types, &members->types);
    append_list(file.constants, &members->constants);
    append_list(file.variables, &members->variables);
    append_list(file.routines, &members->routines);
  }
}

// Local classes stay in their blocks, but their member functions are
// routines of the file like any other (the list grows as it is walked, so
// classes local to those member functions are reached too).
// Member functions of a local class of a function that only this unit
// defines are this unit's own: two units may each have a static function
// "f" with a local class "L", and the linker must not merge their members.
void localize_class_members(il_type* types) {
  for (il_type* t = types; t; t = t->next) {
    if (t->kind != tk_class && t->kind != tk_struct && t->kind != tk_union) continue;
    il_class_type_supplement* sup = t->class_part.class_supplement;
    il_scope* members = sup ? sup->member_scope : nullptr;
    if (!members) continue;
    check_nesting_depth("class");
    localize_class_members(members->types);
    for (il_routine* r = members->routines; r; r = r->next)
      if (r->region && r->sclass != sc_static) r->sclass = sc_static;
  }
}

void hoist_local_class_members(file_list_ends& file, il_scope* block, bool unit_local) {
  check_nesting_depth("block");
  if (unit_local) localize_class_members(block->types);
  hoist_class_members(file, block->types);
  for (il_scope* n = block->nested_scopes; n; n = n->next) hoist_local_class_members(file, n, unit_local);
}

void hoist_all_local_class_members(il_scope* file) {
  file_list_ends ends(file);
  for (il_routine* r = file->routines; r; r = r->next)
    if (il_scope* body = r->region ? scope_of_region(r->region) : nullptr)
      hoist_local_class_members(ends, body, !routine_defined_in_every_unit(r));
}

// A name declared in an unnamed namespace, or in a class or function of
// one, a member of a class of the unit's own and a template instance over
// one belong to this unit alone: their objects and routines are local to
// the object file (two units with one such name would clash, or, weak, be
// merged into one).
// A variable keeps the name its declaration gives it: one of the global
// namespace whose type is the unit's own ("struct { int a; } gv;") is
// "gv", as g++ names it, not the "_ZL2gv" of a static variable.
void localize_unit_local_entities(il_scope* file) {
  naming_batch batch;
  for (il_variable* v = file->variables; v; v = v->next)
    if ((v->sclass == sc_unspecified || (v->sclass == sc_extern && (v->variable_flags[6] & vf6_defined))) &&
        variable_is_unit_local(v)) {
      if (!v->header.external_name) v->header.external_name = const_cast<char*>(mangle_variable_name(v));
      v->sclass = sc_static;
    }
  for (il_routine* r = file->routines; r; r = r->next)
    if ((r->sclass == sc_unspecified || (r->sclass == sc_extern && r->region)) && routine_is_unit_local(r))
      r->sclass = sc_static;
}

void lower_cplusplus_unit(il_scope* file) {
  reset_ctor_dtor_calls();
  reset_returned_objects();
  reset_static_init_lowering();
  reset_virtual_tables();
  reset_indirect_routines();
  lowering_in_progress = 1;
  mark_new_entries_lowered = 1;
  record_virtual_tables(file);
  file_list_ends ends(file);
  flatten_namespaces(ends, file);
  hoist_class_members(ends, file->types);
  hoist_all_local_class_members(file);
  localize_unit_local_entities(file);
  lower_scope_code(file);
  make_ifunc_stubs(file);
  define_virtual_tables(file);
  define_type_info_objects();
  if (complex_lowering_needed()) lower_complex_unit(file);
  mark_new_entries_lowered = 0;
  lowering_in_progress = 0;
}

}  // namespace

void lower_translation_unit(int) {
  // Nothing is translated without code generation, so nothing needs
  // lowering; C IL goes to the translator as it is, but for its complex
  // values and ifunc routines. A unit with errors is not translated.
  if (fe_settings.no_code_generation || error_count > 0 || !file_scope_il_scope) return;
  if (lowering_suppressed()) {
    reset_ctor_dtor_calls();
    reset_returned_objects();
    reset_indirect_routines();
    lowering_in_progress = 1;
    if (c99_lowering_needed()) lower_complex_unit(file_scope_il_scope);
    lower_ifunc_routines_of_c_unit(file_scope_il_scope);
    lowering_in_progress = 0;
    return;
  }
  lower_cplusplus_unit(file_scope_il_scope);
}

// Variable-length arrays go to the translator as they are: only complex
// and imaginary values need the C lowering.
int c99_lowering_needed() { return complex_lowering_needed(); }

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
