#include "cfe/il/scope_lists.h"

#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/nesting.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_copy.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_types.h"
#include "cfe/il/needed_marking.h"
#include "cfe/il/object_lifetimes.h"
#include "cfe/names/scope_stack.h"
#include "cfe/operand/operator_overload.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

uint8_t stdc_fp_contract_state = stdc_default;
uint8_t stdc_fenv_access_state = stdc_default;
bool fenv_access_turned_on = false;
bool fp_contract_turned_off = false;
uint8_t stdc_cx_limited_range_state = stdc_default;
int default_class_packing_code = 3;

namespace {

// The last entry appended to each list, so that appends in order do not
// walk the list (the scope stack keeps no list-tail records).
template <typename T>
struct tail_cache {
  il_scope* scope = nullptr;
  T* tail = nullptr;
};
tail_cache<il_routine> routine_tail;
tail_cache<il_pragma> pragma_tail;

il_scope* scope_at_depth(int depth) {
  if (depth >= 0 && depth <= scope_stack_depth && scope_stack) {
    const scope_stack_entry& e = scope_stack[depth];
    if (e.scope) return e.scope;
    // A namespace opened again for an instance's declarations (a friend
    // function its class defines) holds them in its own scope.
    if (e.kind == sck_namespace_reactivation && e.namespace_entity && e.namespace_entity->namespace_scope)
      return e.namespace_entity->namespace_scope;
  }
  return file_scope_il_scope;
}

template <typename T>
void append_to_list(T*& head, T* entry, tail_cache<T>* cache, il_scope* scope) {
  entry->next = nullptr;
  T* tail = nullptr;
  if (head && cache && cache->scope == scope && cache->tail && !cache->tail->next) {
    // Still the list's tail when nothing was appended behind it.
    tail = cache->tail;
  } else {
    for (T* e = head; e; e = e->next) tail = e;
  }
  if (tail)
    tail->next = entry;
  else
    head = entry;
  if (cache) *cache = {scope, entry};
}

void set_scope_when_unset(il_entity_header* h, il_scope* scope, il_entry_kind kind) {
  if (!h->parent_scope && !(h->flags2 & ehf2_in_orphaned_list)) set_entity_scope(scope, h, kind);
}

bool kept(const void* entry) { return il_entry_flags(entry) & ilf_needed_mark; }

bool is_class_kind(const il_type* t) {
  return t && (t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union);
}

// A typeref without a name is judged by the type it names.
bool type_is_kept(const il_type* t) {
  while (t->kind == tk_typeref && !t->header.name && t->typeref.referenced_type) {
    if (kept(t)) return true;
    t = t->typeref.referenced_type;
  }
  return kept(t);
}

void drop_from_class_list(il_class_list_entry*& list, const il_type* cls) {
  for (il_class_list_entry** link = &list; *link;) {
    if ((*link)->class_type == cls)
      *link = (*link)->next;
    else
      link = &(*link)->next;
  }
}

void drop_class_links(il_type* t) {
  if (type_modes.cplusplus) drop_class_from_friends(t);
  il_class_type_supplement* s = t->class_part.class_supplement;
  if (s && s->member_scope)
    for (il_routine* r = s->member_scope->routines; r; r = r->next)
      drop_default_argument_lifetimes(r->type);
}

void reset_class_definition(il_type* t) {
  drop_class_links(t);
  if (il_class_type_supplement* s = t->class_part.class_supplement) {
    init_class_type_supplement(s);
    s->class_kind_byte = t->kind;
  }
  t->class_part.class_flags[1] &= ~0x90;
  t->class_part.class_flags[2] &= ~0x1F;
  t->class_part.class_flags[0] &= ~0x04;
  t->class_part.class_flags[5] &= ~0x40;
  t->type_flags |= tf_incomplete;
  t->size = 0;
  t->alignment = 1;
  t->class_part.first_field = nullptr;
}

// Kept classes without kept members become declared-only; their nested
// classes are treated the same.
void trim_kept_classes(il_type* types) {
  for (il_type* t = types; t; t = t->next) {
    if (!is_class_kind(t) || (t->type_flags & tf_incomplete)) continue;
    if (!class_members_kept(t)) {
      reset_class_definition(t);
    } else if (type_modes.cplusplus) {
      il_class_type_supplement* s = t->class_part.class_supplement;
      if (s && s->member_scope) trim_kept_classes(s->member_scope->types);
    }
  }
}

bool routine_is_instance(const il_routine* r) { return r->routine_flags[6] & 0x01; }
// "extern template": another unit defines the instance.
bool routine_instantiated_elsewhere(const il_routine* r) { return r->routine_flags[6] & 0x02; }

}  // namespace

// --- Appends ---------------------------------------------------------------------------------

void add_routine_to_scope(il_routine* routine, int depth) {
  il_scope* scope = scope_at_depth(depth);
  if (!scope) return;
  set_scope_when_unset(&routine->header, scope, iek_routine);
  append_to_list(scope->routines, routine, &routine_tail, scope);
}

void remove_routine_from_scope(il_routine* routine, int depth) {
  il_scope* scope = scope_at_depth(depth);
  if (!scope) return;
  il_routine* previous = nullptr;
  for (il_routine** link = &scope->routines; *link; previous = *link, link = &(*link)->next) {
    if (*link != routine) continue;
    *link = routine->next;
    if (routine_tail.scope == scope && routine_tail.tail == routine)
      routine_tail.tail = previous && !previous->next ? previous : nullptr;
    routine->next = nullptr;
    return;
  }
}

void add_asm_entry_to_scope(il_asm_entry* entry) {
  il_scope* scope = scope_at_depth(scope_stack_depth);
  if (!scope) return;
  set_scope_when_unset(&entry->header, scope, iek_asm_entry);
  append_to_list<il_asm_entry>(scope->asm_entries, entry, nullptr, scope);
}

void add_label_to_function(il_label* label) {
  il_scope* scope = current_function_scope ? current_function_scope : scope_at_depth(function_scope_depth);
  if (!scope) return;
  set_scope_when_unset(&label->header, scope, iek_label);
  append_to_list<il_label>(scope->labels, label, nullptr, scope);
}

void add_template_to_scope(il_template* entry, int depth) {
  // A template declared in an instantiation scope lands in the file scope.
  if (depth >= 0 && depth <= scope_stack_depth && scope_stack &&
      scope_stack[depth].kind == sck_template_instantiation)
    depth = 0;
  il_scope* scope = scope_at_depth(depth);
  if (!scope) return;
  set_scope_when_unset(&entry->header, scope, iek_template);
  append_to_list<il_template>(scope->templates, entry, nullptr, scope);
}

void add_pragma_entry_to_scope(il_scope* scope, il_pragma* entry, int depth) {
  if (!scope) scope = scope_at_depth(depth);
  if (!scope) return;
  // Every #pragma line lands here: a unit of many pragmas must not walk
  // the list each time.
  append_to_list<il_pragma>(scope->pragmas, entry, &pragma_tail, scope);
}

il_pragma* find_pragma_entry(il_pragma* list, il_scope* scope, const void* entity) {
  if (!list) {
    il_scope* where = scope;
    bool local_scope = where && (where->kind == sck_block || where->kind == sck_function);
    if (!where || (local_scope && entity && il_in_file_scope_region(entity)))
      where = file_scope_il_scope;
    list = where ? where->pragmas : nullptr;
  }
  for (il_pragma* p = list; p; p = p->next)
    if (p->owner == entity) return p;
  return nullptr;
}

void add_attribute_entry_to_scope(il_ms_attribute* entry) {
  int depth = scope_stack_depth;
  while (depth > 0 && scope_stack && scope_stack[depth].kind == sck_template_declaration) --depth;
  il_scope* scope = scope_at_depth(depth);
  if (!scope) return;
  append_to_list<il_ms_attribute>(scope->ms_attributes, entry, nullptr, scope);
}

void add_macro_entry(il_macro* entry) {
  entry->next = nullptr;
  if (il_roots.last_macro)
    il_roots.last_macro->next = entry;
  else
    il_roots.macros = entry;
  il_roots.last_macro = entry;
}

void set_scope_associated_entry(void* entry) {
  il_scope* scope = scope_at_depth(scope_stack_depth);
  if (scope && scope->kind == sck_block) scope->associated_entity = entry;
}

// --- Removal ----------------------------------------------------------------------------------

void note_instances_used_by_scope(il_scope* scope) {
  // Without code generation no instance needs a definition.
  if (fe_settings.no_code_generation) return;
  for (il_routine* r = scope->routines; r; r = r->next) {
    if (r->header.flags1 & ehf1_needed) continue;
    // An instance already defined (instantiated) needs nothing more.
    if (routine_is_instance(r) && r->header.symbol && !(r->routine_flags[2] & rf2_defined) &&
        !routine_instantiated_elsewhere(r))
      subsystem_not_available("template instantiation");
  }
  // Variable template instances are defined when first named.
}

void reset_routine_definition(il_scope* function_scope) {
  auto* r = static_cast<il_routine*>(function_scope->associated_entity);
  // The body's memory is kept: entries made while it was read (an instance
  // asked for there, an implicit member declared there, an attribute added
  // to a redeclaration) may be reached from entities the unit keeps.
  if (!r) return;
  r->region = 0;
  r->routine_flags[2] &= ~0x02;
  il_type* t = skip_typerefs(r->type);
  if (t && t->kind == tk_routine && t->routine.routine_supplement) {
    il_routine_type_supplement* s = t->routine.routine_supplement;
    if (s->prototype_scope && !il_in_file_scope_region(s->prototype_scope))
      s->prototype_scope = nullptr;
  }
}

void discard_unneeded_routine_bodies() {
  for (int region = 1; region <= region_count; ++region) {
    if (region == file_scope_region) continue;
    il_scope* s = scope_of_region(region);
    if (!s || s->kind != sck_function) continue;
    auto* r = static_cast<il_routine*>(s->associated_entity);
    if (r && !routine_body_kept(r)) reset_routine_definition(s);
  }
}

void drop_variable_dynamic_init(il_variable* v) {
  if (v->init_kind != 2 || !v->init_value) return;
  auto* d = static_cast<il_dynamic_init*>(v->init_value);
  if (d->lifetime) unlink_init_from_object_lifetime(d);
  if (il_scope* file = file_scope_il_scope) {
    for (il_dynamic_init** link = &file->dynamic_inits; *link; link = &(*link)->next) {
      if (*link == d) {
        *link = d->next;
        break;
      }
    }
  }
  d->next = nullptr;
  v->init_kind = 0;
  v->init_value = nullptr;
}

void drop_class_from_friends(il_type* t) {
  il_class_type_supplement* s = t->class_part.class_supplement;
  if (!s) return;
  for (il_class_list_entry* e = s->friend_classes; e; e = e->next)
    if (e->class_type && e->class_type->class_part.class_supplement)
      drop_from_class_list(e->class_type->class_part.class_supplement->befriending_classes, t);
  for (il_routine_list_entry* e = s->friend_routines; e; e = e->next)
    if (e->routine) drop_from_class_list(e->routine->befriending_classes, t);
  s->friend_classes = nullptr;
  s->friend_routines = nullptr;
  s->befriending_classes = nullptr;
}

void drop_default_argument_lifetimes(il_type* routine_type) {
  il_type* t = skip_typerefs(routine_type);
  if (!t || t->kind != tk_routine || !t->routine.routine_supplement) return;
  for (il_param_type* p = t->routine.routine_supplement->first_param; p; p = p->next) {
    il_expr_node* e = p->default_arg;
    if (e && e->kind == enk_object_lifetime && e->object_lifetime.lifetime) {
      remove_lifetime_from_parent(e->object_lifetime.lifetime);
      clear_object_lifetime_tree(e->object_lifetime.lifetime);
    }
  }
}

void remove_unneeded_entities(il_scope* scope) {
  // Variables.
  for (il_variable** link = &scope->variables; *link;) {
    if (kept(*link)) {
      link = &(*link)->next;
    } else {
      il_variable* v = *link;
      *link = v->next;
      v->next = nullptr;
      drop_default_argument_lifetimes(v->type);
    }
  }
  // Routines.
  for (il_routine** link = &scope->routines; *link;) {
    if (kept(*link)) {
      link = &(*link)->next;
    } else {
      il_routine* r = *link;
      *link = r->next;
      r->next = nullptr;
      if (scope->kind == sck_file && il_roots.main_routine == r) il_roots.main_routine = nullptr;
    }
  }
  if (routine_tail.scope == scope) routine_tail = {};
  // Types.
  for (il_type** link = &scope->types; *link;) {
    il_type* t = *link;
    if (type_is_kept(t)) {
      link = &t->next;
      continue;
    }
    *link = t->next;
    t->next = nullptr;
    if (is_class_kind(t)) {
      drop_class_links(t);
      t->class_part.first_field = nullptr;
      t->class_part.class_supplement = nullptr;
    }
  }
  trim_kept_classes(scope->types);
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next)
    if (nested->kind == sck_namespace) remove_unneeded_entities(nested);
}

namespace {

// A C++ inline definition or template instance is written only where the
// unit uses it, so, as a static routine, it stays only when something kept
// reaches it. Not so for what the lowering comes to call or name after the
// removal: virtual functions and the other members of classes with virtual
// tables (tables, thunks), constructors, destructors and assignments (the
// implicit members' bodies), class allocation functions (deleting
// destructors); nor for explicit instantiations and specializations,
// which are definitions whether used or not.
bool written_only_where_used(const il_routine* r) {
  if (!type_modes.cplusplus) return false;
  const uint8_t template_flags = r->routine_flags[6];
  // An explicit instantiation (of the routine or of its class) defines it,
  // inline or not.
  if (template_flags & rf6_explicitly_instantiated) return false;
  const bool instance = (template_flags & rf6_template_instance) &&
                        !(template_flags & (rf6_explicit_specialization | rf6_member_specialized));
  if (!(r->routine_flags[1] & rf1_inline) && !instance) return false;
  if (r->routine_flags[0] & rf0_virtual) return false;
  if (r->special_kind == sfk_constructor || r->special_kind == sfk_destructor) return false;
  // Operator kinds 1-4 are new, delete, new[] and delete[].
  if (r->special_kind == sfk_operator &&
      (r->special_value.operator_kind == onk_assign || r->special_value.operator_kind <= 4))
    return false;
  if (entity_is_class_member(&r->header)) {
    il_scope* s = r->header.parent_scope;
    auto* cls = s ? static_cast<il_type*>(s->associated_entity) : nullptr;
    if (!cls || class_has_virtual_function_table(cls)) return false;
  }
  return true;
}

// What the output must hold whatever refers to it: definitions other units
// may name (the lowering, the tables it makes and the translator take what
// these reach), routines run by the start-up and exit lists or kept by the
// used attribute, and the targets of aliases.
bool routine_is_root(const il_routine* r) {
  if (r->routine_flags[13] & (rf13_used | rf13_static_constructor | rf13_static_destructor)) return true;
  if (r->routine_flags[12] & rf12_is_main) return true;
  return r->sclass != sc_static && (r->routine_flags[2] & rf2_defined) && !written_only_where_used(r);
}

bool variable_is_root(const il_variable* v) {
  if (v->variable_flags[7] & vf7_used) return true;
  return v->sclass != sc_static && v->sclass != sc_extern && (v->variable_flags[6] & vf6_defined);
}

void set_body_entries_present(bool present) {
  for (int region = 1; region <= region_count; ++region) {
    if (region == file_scope_region || !region_block_lists[region]) continue;
    il_scope* s = scope_of_region(region);
    if (!s || s->kind != sck_function) continue;
    s->entries_present = present;
    if (!present) continue;
    if (auto* r = static_cast<il_routine*>(s->associated_entity))
      r->routine_flags[11] &= ~(rf11_body_needed | rf11_body_kept);
  }
}

void mark_scope_roots_needed(il_scope* scope) {
  check_nesting_depth("scope");
  // A static routine's body is needed through a use; a root has none.
  auto mark_routine = [](il_routine* r) {
    mark_entity_needed(r, iek_routine);
    mark_routine_body_needed(r);
  };
  for (il_routine* r = scope->routines; r; r = r->next) {
    if (routine_is_root(r)) mark_routine(r);
    if ((r->routine_flags[13] & rf13_alias) && r->routine_refs[0]) mark_routine(r->routine_refs[0]);
  }
  for (il_variable* v = scope->variables; v; v = v->next) {
    if (variable_is_root(v)) mark_entity_needed(v, iek_variable);
    if (v->variable_ref) mark_entity_needed(v->variable_ref, iek_variable);
  }
  for (il_type* t = scope->types; t; t = t->next) {
    if (!is_class_kind(t) || (t->type_flags & tf_incomplete)) continue;
    il_class_type_supplement* cs = t->class_part.class_supplement;
    if (cs && cs->member_scope) mark_scope_roots_needed(cs->member_scope);
  }
  for (il_namespace* n = scope->namespaces; n; n = n->next)
    if (!n->is_alias && n->namespace_scope) mark_scope_roots_needed(n->namespace_scope);
}

}  // namespace

void remove_unneeded_il_of_unit() {
  il_scope* file = file_scope_il_scope;
  if (!file) return;
  if (error_count != 0) {
    remove_unneeded_entities_switch = 0;
    return;
  }
  if (type_modes.cplusplus) note_instances_used_by_scope(file);
  if (!remove_unneeded_entities_switch) return;
  // The marking enters the bodies still held in their regions; marks a
  // body got while the unit was read, before its entries were there, are
  // made again from the roots.
  set_body_entries_present(true);
  mark_scope_roots_needed(file);
  marking_descends_all = 1;
  mark_used_from_entry(file, iek_scope);
  marking_descends_all = 0;
  discard_unneeded_routine_bodies();
  set_body_entries_present(false);
  remove_unneeded_entities(file);
}

// --- Small queries -------------------------------------------------------------------------------

il_namespace* skip_namespace_aliases(il_namespace* ns) {
  for (int guard = 0; ns && ns->is_alias && guard < 10000; ++guard) ns = ns->aliased;
  return ns;
}

bool entity_in_unnamed_namespace(const il_entity_header* h) {
  for (int guard = 0; h && guard < 10000; ++guard) {
    il_scope* s = h->parent_scope;
    if (!s) return false;
    if (s->kind == sck_namespace) {
      auto* ns = static_cast<il_namespace*>(s->associated_entity);
      if (!ns) return false;
      if (!ns->header.name) return true;
      h = &ns->header;
    } else if (s->kind == sck_class_struct_union || s->kind == sck_enum) {
      auto* t = static_cast<il_type*>(s->associated_entity);
      if (!t) return false;
      h = &t->header;
    } else if (h->enclosing_routine) {
      h = &h->enclosing_routine->header;
    } else {
      return false;
    }
  }
  return false;
}

uint32_t member_alignment(const void* member, il_entry_kind kind) {
  if (kind == iek_field) {
    auto* f = static_cast<const il_field*>(member);
    return f->alignment_attribute ? f->alignment_attribute : type_alignment(f->type);
  }
  if (kind == iek_variable) return type_alignment(static_cast<const il_variable*>(member)->type);
  return 1;
}

il_routine* key_member_routine(il_type* t) {
  if (!is_class_kind(t) || !(t->class_part.class_flags[2] & 0x02)) return nullptr;
  il_class_type_supplement* s = t->class_part.class_supplement;
  if (!s || !s->member_scope) return nullptr;
  for (il_routine* r = s->member_scope->routines; r; r = r->next) {
    if (!(r->routine_flags[0] & rf0_virtual) || (r->routine_flags[0] & rf0_pure_virtual)) continue;
    if (r->header.qualifier || (r->routine_flags[1] & rf1_inline)) continue;
    r->routine_flags[15] |= 0x02;
    return r;
  }
  return nullptr;
}

bool entity_local_class_member(const il_entity_header* h) {
  il_scope* s = h->parent_scope;
  if (!s || s->kind != sck_class_struct_union || !s->associated_entity) return false;
  auto* cls = static_cast<il_type*>(s->associated_entity);
  return (cls->header.flags2 & ehf2_is_local) || cls->kind == tk_template_param;
}

void set_stdc_pragma_state(int which, uint8_t value) {
  (which == 1 ? stdc_fp_contract_state : which == 2 ? stdc_fenv_access_state : stdc_cx_limited_range_state) = value;
  if (which == 2 && value == stdc_on) fenv_access_turned_on = true;
  if (which == 1 && value == stdc_off) fp_contract_turned_off = true;
}

// --- Set-up -----------------------------------------------------------------------------------

void init_il_module() {
  register_object_lifetime_state();
  register_tu_variable(sizeof stdc_fp_contract_state, &stdc_fp_contract_state, TU_SLOT_NONE);
  register_tu_variable(sizeof stdc_fenv_access_state, &stdc_fenv_access_state, TU_SLOT_NONE);
  register_tu_variable(sizeof stdc_cx_limited_range_state, &stdc_cx_limited_range_state,
                       TU_SLOT_NONE);
  register_tu_variable(sizeof remove_unneeded_entities_switch, &remove_unneeded_entities_switch,
                       TU_SLOT_NONE);
}

void init_il_module_for_tu() {
  stdc_fp_contract_state = stdc_fenv_access_state = stdc_cx_limited_range_state = stdc_default;
  fenv_access_turned_on = fp_contract_turned_off = false;
  remove_unneeded_entities_switch = fe_settings.sw[opt_remove_unneeded_entities] != 0;
  reset_object_lifetime_state();
  routine_tail = {};
  set_il_prefix_size();
}

void reset_il_module() {
  default_class_packing_code = 3;
  reset_copy_contexts();
}
