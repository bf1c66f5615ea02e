// Prior declarations, the choice of the declaration scope and the linkage
// of objects and functions.
#include "cfe/decl/prior_decls.h"
#include "cfe/decl/special_decls.h"

#include "cfe/class/decl_records.h"
#include "cfe/class/implicit_members.h"
#include "cfe/pp/pragmas.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/redeclarations.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/types/types.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup.h"

namespace {

// Lookup option: hidden symbols count, the walk stops at the innermost
// namespace scope.

bool is_namespace_scope_kind(scope_kind k) {
  return k == sck_file || k == sck_namespace || k == sck_namespace_extension || k == sck_namespace_reactivation;
}

fe_symbol* follow(fe_symbol* s) {
  if (!s) return s;
  if (s->kind == sk_overloaded_function && s->data) return static_cast<fe_symbol*>(s->data);
  return symbol_target(s);
}

storage_class entity_storage_class(const fe_symbol* s) {
  if (s->kind == sk_variable || s->kind == sk_static_data_member)
    return static_cast<il_variable*>(s->data)->sclass;
  if (s->kind == sk_routine || s->kind == sk_member_function) return static_cast<il_routine*>(s->data)->sclass;
  return sc_unspecified;
}

il_entity_header* entity_header_of_symbol(const fe_symbol* s) {
  if (!s || !s->data) return nullptr;
  if (s->kind == sk_variable || s->kind == sk_static_data_member) return &static_cast<il_variable*>(s->data)->header;
  if (s->kind == sk_routine || s->kind == sk_member_function) return &static_cast<il_routine*>(s->data)->header;
  return nullptr;
}

// The using-declaration of functions (or the overload set holding one)
// that binds the identifier in the scope of the number; with templates,
// one naming a function template too.
fe_symbol* using_binding_in_scope(identifier_entry* id, int scope_number, bool templates = false) {
  for (fe_symbol* chain : {id->binding, id->member_binding}) {
    for (fe_symbol* s = chain; s; s = s->next_binding) {
      if (s->scope_number != scope_number || (s->flags2 & sf2_result_carrier)) continue;
      if (s->kind == sk_namespace_projection) {
        fe_symbol* t = symbol_target(s);
        return t && (t->kind == sk_routine || (templates && t->kind == sk_function_template)) ? s : nullptr;
      }
      if (s->kind != sk_overloaded_function) return nullptr;
      for (fe_symbol* m = static_cast<fe_symbol*>(s->data); m; m = m->next_binding)
        if (m->kind == sk_namespace_projection) return s;
      return nullptr;
    }
  }
  return nullptr;
}

// The nearest routine or overload set of the identifier outside the scope
// of the number.
fe_symbol* outer_function_binding(identifier_entry* id, int scope_number) {
  for (fe_symbol* s = id->binding; s; s = s->next_binding) {
    if (s->scope_number == scope_number || (s->flags2 & sf2_result_carrier)) continue;
    if (s->kind == sk_extern_routine || s->kind == sk_extern_variable) continue;
    if (s->kind == sk_routine || s->kind == sk_overloaded_function) return s;
    return nullptr;
  }
  return nullptr;
}

// Under conform(forScope, off) a for-init declaration joins the enclosing
// scope, so that it stays visible after the loop; not when that scope
// declares the name otherwise, nor for an object that is destroyed (it
// ends with its loop).
bool for_init_may_join(int enclosing, const decl_linkage_info* info) {
  if (info->is_function || !info->name || !info->name->identifier) return false;
  il_type* t = info->type;
  if (il_type* element = t ? array_innermost_element_type(t) : nullptr) t = element;
  if (t && is_class_type(t) && class_needs_destruction(skip_typerefs(t))) return false;
  const int number = scope_stack[enclosing].number;
  for (fe_symbol* s = info->name->identifier->binding; s; s = s->next_binding)
    if (s->scope_number == number && !(s->flags2 & sf2_for_init)) return false;
  return true;
}

}  // namespace

fe_symbol* using_function_binding(identifier_entry* id, int scope_number) {
  return using_binding_in_scope(id, scope_number, true);
}

fe_symbol* hidden_friend_binding(identifier_entry* id, int scope_number) {
  for (fe_symbol* s = id->member_binding; s; s = s->next_binding)
    if (s->scope_number == scope_number && (s->flags4 & sf4_hidden) &&
        (s->kind == sk_routine || s->kind == sk_overloaded_function))
      return s;
  return nullptr;
}

// Whether the symbol belongs to a scope open inside the one at `index`.
bool found_inside_declaration_scope(const fe_symbol* s, int index) {
  for (int d = scope_stack_depth; d > index; --d)
    if (scope_stack[d].number == s->scope_number) return true;
  return false;
}

// The binding of the name in the scope of that number, a friend's hidden
// one too (null: none; the name's external-declaration record is none).
fe_symbol* binding_in_scope(identifier_entry* id, int scope_number) {
  for (fe_symbol* s = id->binding; s; s = s->next_binding)
    if (s->scope_number == scope_number && s->kind != sk_extern_variable && s->kind != sk_extern_routine) return s;
  return hidden_friend_binding(id, scope_number);
}

bool in_function_body() {
  return function_scope_depth >= 0 && scope_stack_depth >= function_scope_depth;
}

void init_decl_linkage_info(decl_linkage_info* info) {
  *info = decl_linkage_info{};
  info->scope_index = -1;
  info->sclass = sc_unspecified;
}

void choose_declaration_scope(int declaration_scope, decl_linkage_info* info) {
  int index = declaration_scope;
  if (index < 0) index = 0;
  scope_kind kind = scope_stack[index].kind;
  info->in_class_scope = kind == sck_class_struct_union;
  bool body = in_function_body() && !is_namespace_scope_kind(kind) && kind != sck_class_struct_union;
  info->block_scope_extern = body && (info->is_function || info->sclass == sc_extern);
  if (c_mode() && info->block_scope_extern) {
    if ((info->is_function && info->sclass == sc_static) ||
        (old_c_mode() && (info->sclass == sc_extern || info->is_function)))
      index = 0;
  }
  if (cpp_mode() && info->in_class_scope) {
    // Friends go to the first enclosing scope that is not a class.
    while (index > 0 && (scope_stack[index].kind == sck_class_struct_union ||
                         scope_stack[index].kind == sck_class_reactivation))
      --index;
  }
  if (cpp_mode() && !info->in_class_scope && index > 0 && conform_for_scope_setting() &&
      scope_flag(scope_stack[index], sfl_for_init) && for_init_may_join(index - 1, info))
    --index;
  info->scope_index = index;
  info->c_linkage_context = current_linkage_is_c != 0 && cpp_mode();
}

void lookup_previous_declaration(decl_linkage_info* info) {
  name_locator* name = info->name;
  if (!name || !name->identifier || (name->state_flags & nls_in_error)) return;
  name->symbol = nullptr;
  fe_symbol* candidate = lookup_identifier(name, lkf_redeclaration);
  name->symbol = nullptr;
  if (!candidate) return;
  int declaration_number = scope_stack[info->scope_index].number;
  // A friend is declared in a scope outside the class: a member of its
  // name that lookup finds first ("void g(); friend void g(M);") hides
  // nothing there, where the scope's own binding of the name is the one.
  if (found_inside_declaration_scope(candidate, info->scope_index))
    if (fe_symbol* outside = binding_in_scope(name->identifier, declaration_number)) candidate = outside;
  // Lookup answers the functions a using-declaration names; the
  // using-declaration itself is what this scope holds.
  if (cpp_mode() && info->is_function) {
    if (fe_symbol* here = using_binding_in_scope(name->identifier, declaration_number)) candidate = here;
  }
  // C++: a function redeclares the routine of the name with its parameter
  // list, or is another function: in the same scope it overloads them, in
  // a block it hides them.
  bool using_function = candidate->kind == sk_namespace_projection && symbol_target(candidate) &&
                        symbol_target(candidate)->kind == sk_routine;
  if (cpp_mode() && info->is_function &&
      (candidate->kind == sk_routine || candidate->kind == sk_overloaded_function ||
       candidate->kind == sk_function_template || using_function)) {
    fe_symbol* same = find_redeclared_overload(candidate, info->type);
    if (!same && info->block_scope_extern && candidate->scope_number == declaration_number) {
      // Beside other functions of the block, a block-scope function may
      // still redeclare one of an enclosing scope.
      fe_symbol* outer = outer_function_binding(name->identifier, declaration_number);
      if (fe_symbol* outer_same = outer ? find_redeclared_overload(outer, info->type) : nullptr) {
        info->overloads = candidate;
        info->previous_other_scope = follow(outer_same);
        return;
      }
    }
    if (!same) {
      // Functions a using-declaration brought in overload the new one,
      // unless one has its parameters.
      if (candidate->scope_number == declaration_number) {
        info->overloads = candidate;
        info->using_conflict = find_using_declared_overload(candidate, info->type);
      } else {
        info->overloads_outer = true;
      }
      return;
    }
    candidate = same;
  }
  fe_symbol* s = follow(candidate);
  if (!s) return;
  bool same_scope = s->scope_number == declaration_number;
  bool usable = s->kind == sk_variable || s->kind == sk_routine || s->kind == sk_function_template ||
                s->kind == sk_projection || s->kind == sk_member_function || s->kind == sk_static_data_member;
  if (!usable) {
    if (info->block_scope_extern && !same_scope) info->previous_other_scope = s;
    if (same_scope) info->previous_same_scope = s;
    return;
  }
  if (same_scope) {
    info->previous = s;
    info->previous_same_scope = nullptr;
    return;
  }
  if (info->block_scope_extern) info->previous_other_scope = s;
}

void determine_linkage(decl_linkage_info* info, decl_parse_state* state) {
  (void)state;
  name_locator* name = info->name;
  if (!name || (name->state_flags & nls_in_error) || !name->identifier) return;
  scope_kind kind = scope_stack[info->scope_index].kind;
  bool namespace_scope = is_namespace_scope_kind(kind);
  if (!info->is_function && !namespace_scope && info->sclass != sc_extern && !info->in_class_scope) return;
  if (kind == sck_func_prototype) return;
  bool const_internal = false;
  if (info->sclass == sc_asm) {
    info->linkage_kind = 1;
  } else if (namespace_scope || info->block_scope_extern) {
    if (info->sclass == sc_static) {
      info->linkage_kind = 1;
    } else if (c_mode()) {
      info->linkage_kind = 2;
    } else if (info->is_function) {
      info->linkage_kind = info->is_inline && !fe_settings.sw[opt_extern_inline] ? 1 : 2;
    } else {
      info->linkage_kind = 2;
      if (namespace_scope && info->sclass == sc_unspecified && info->type &&
          (get_type_qualifiers(info->type, 0) & tq_const) && !info->c_linkage_context) {
        info->linkage_kind = 1;
        const_internal = true;
      }
    }
  }
  lookup_previous_declaration(info);
  fe_symbol* previous = info->previous ? info->previous : info->previous_other_scope;
  if (previous) {
    bool previous_is_variable = previous->kind == sk_variable || previous->kind == sk_static_data_member;
    bool matches = info->is_function ? !previous_is_variable : previous_is_variable;
    if (matches && info->sclass != sc_asm) {
      storage_class previous_sc = entity_storage_class(previous);
      if (info->sclass == sc_extern || (info->is_function && info->sclass == sc_unspecified)) {
        if (previous_sc == sc_static) info->linkage_kind = 1;
      }
      // A const object declared extern before keeps that linkage.
      if (const_internal && previous_sc != sc_static) info->linkage_kind = 2;
    }
  }
  if (info->linkage_kind == 0) {
    info->previous = nullptr;
  } else if (info->linkage_kind == 1) {
    info->sclass = sc_static;
  } else {
    info->sclass = info->is_definition ? sc_unspecified : sc_extern;
  }
  set_name_linkage(info);
}

void set_name_linkage(decl_linkage_info* info) {
  if (info->linkage_kind == 1) {
    info->name_linkage = 1;
    return;
  }
  if (info->linkage_kind == 0) {
    info->name_linkage = 0;
    return;
  }
  if (c_mode()) {
    info->name_linkage = 3;
    return;
  }
  if (info->c_linkage_context) {
    info->name_linkage = 3;
    info->linkage_from_specification = true;
    return;
  }
  // An explicit extern "C++": the declaration's own linkage (against an
  // earlier "C" declaration, 338).
  if (cpp_mode() && in_explicit_cpp_linkage()) {
    info->name_linkage = 2;
    info->linkage_from_specification = true;
    return;
  }
  fe_symbol* previous = info->previous;
  if (previous) {
    il_entity_header* h = entity_header_of_symbol(previous);
    if (h && entity_decl_state(h)) {
      info->name_linkage = static_cast<std::uint8_t>(entity_decl_state(h));
      return;
    }
  }
  info->name_linkage = 2;
}

bool check_linkage_conflict(storage_class* previous, decl_linkage_info* info, const source_position* position,
                            bool quiet) {
  bool previous_internal = *previous == sc_static;
  bool now_internal = info->linkage_kind == 1;
  if (previous_internal == now_internal) return false;
  if (!quiet) diag_at(strict_mode() ? strict_severity() : ds_remark, 173, position);
  if (*previous == sc_unspecified || info->sclass == sc_unspecified) {
    *previous = sc_unspecified;
    info->sclass = sc_unspecified;
    info->linkage_kind = 2;
  } else {
    *previous = sc_static;
    info->sclass = sc_static;
    info->linkage_kind = 1;
  }
  set_name_linkage(info);
  return true;
}

void record_entity_linkage(decl_linkage_info* info, fe_symbol* previous, fe_symbol* symbol,
                           il_entity_header* entity, const source_position* position) {
  (void)symbol;
  if (!entity) return;
  int current = entity_decl_state(entity);
  int wanted = info->name_linkage;
  if (current == 0 || current == wanted) {
    entity->flags1 = static_cast<std::uint8_t>((entity->flags1 & ~ehf1_decl_state_mask) | (wanted << 6));
    return;
  }
  // Different language linkage (C++ only).
  if (!info->linkage_from_specification || current == 1 || wanted == 1) return;
  const int severity = info->is_function ? ds_error : strict_or(ds_warning);
  if (previous)
    diag_at_entity(severity, 338, position, previous);
  else
    diag_at(severity, 338, position);
}

bool uses_external_declaration_record(const decl_linkage_info* info) {
  if (!info->linkage_kind || info->overloads || info->overloads_outer) return false;
  if (!cpp_mode() || info->scope_index < 0) return true;
  scope_kind kind = scope_stack[info->scope_index].kind;
  // A "C" name is one entity whichever namespace declares it.
  return kind == sck_file || !is_namespace_scope_kind(kind) || (info->name_linkage == 3 && info->linkage_kind == 2);
}

void* enter_external_declaration(decl_linkage_info* info, name_locator* name, decl_parse_state* state,
                                 il_type* type, bool is_function) {
  (void)state;
  if (!name || !name->identifier || (name->state_flags & nls_in_error)) return nullptr;
  symbol_kind record_kind = is_function ? sk_extern_routine : sk_extern_variable;
  // The record of this name in the file scope.
  fe_symbol* record = nullptr;
  for (fe_symbol* s = name->identifier->binding; s; s = s->next_binding) {
    if (s->kind == sk_extern_variable || s->kind == sk_extern_routine) {
      record = s;
      break;
    }
  }
  if (record && record->kind != record_kind) {
    error_at_entity(160, &name->position, record);
    return nullptr;
  }
  if (record) {
    auto* data = static_cast<symbol_extern_record*>(record->data);
    void* entity = reinterpret_cast<void*>(data->word);
    if (entity) {
      il_type* previous_type = static_cast<il_type*>(data->name_or_type);
      // The earlier declaration (in a block) is the one the message names.
      const il_entity_header& earlier = record->kind == sk_extern_routine ? static_cast<il_routine*>(entity)->header
                                                                          : static_cast<il_variable*>(entity)->header;
      il_type* composed =
          check_previous_use_type(previous_type, type, &name->position, is_function, earlier.symbol);
      if (composed) data->name_or_type = composed;
    }
    return entity;
  }
  if (scope_stack_depth < 0) return nullptr;
  fe_symbol* s = alloc_symbol(record_kind, name->identifier, name->position);
  enter_symbol(0, s, true);
  auto* data = static_cast<symbol_extern_record*>(s->data);
  data->name_or_type = type;
  if (is_function && type) {
    il_type* rt = skip_typerefs(type);
    if (rt && rt->kind == tk_routine && (rt->routine.routine_supplement->routine_type_flags & rtf_prototyped))
      data->flags |= 0x01;
  }
  (void)info;
  return nullptr;
}

void tie_external_declaration(name_locator* name, void* entity) {
  if (!name || !name->identifier) return;
  for (fe_symbol* s = name->identifier->binding; s; s = s->next_binding) {
    if (s->kind == sk_extern_variable || s->kind == sk_extern_routine) {
      auto* data = static_cast<symbol_extern_record*>(s->data);
      if (!data->word) data->word = reinterpret_cast<std::uintptr_t>(entity);
      return;
    }
  }
}

void set_entity_parent_namespace(fe_symbol* s, il_entity_header* entity) {
  (void)s;
  (void)entity;
  // Namespaces exist in C++ only; file-scope entities have none.
}
