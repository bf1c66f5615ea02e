/*
 * Marks what a translation needs and, separately, what part of the IL is kept.
 * needed_marking_filter runs in walker B and sets ehf1_needed in entity headers, while
 * kept_marking_filter runs in walker C and sets ilf_needed_mark in entry flags. Both can mark a
 * variable, routine or class without entering it; separate bits record that a class's members or a
 * routine's body are wanted, and the remark functions clear a mark so that a walk can pass again.
 * Marks are set before the work they lead to, which ends cycles. Walks nest through the shared
 * il_walk, whose words are saved and restored around them.
 */
#include "cfe/il/needed_marking.h"

#include "cfe/driver/mem_manage.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_types.h"
#include "cfe/il/il_walk.h"
#include "cfe/lower/lowering.h"
#include "cfe/types/types.h"

// While set, both filters enter variables, routines and classes at once instead of stopping at
// them.
int marking_descends_all;
// When set, a needed walk is followed at once by a kept walk from the same entry, and in C++
// classes are marked whole.
int remove_unneeded_entities_switch;

namespace {

// The two members bits live in class_flags[ccf_marks]. routine_defined_bit has the same value as
// members_kept_bit but is tested in routine_flags[2], so the two must not be mixed up.
constexpr uint8_t members_needed_bit = 0x01;
constexpr uint8_t members_kept_bit = 0x02;
constexpr uint8_t routine_defined_bit = 0x02;  // third routine flag byte

bool is_class_kind(type_kind k) { return k == tk_class || k == tk_struct || k == tk_union; }

bool is_class_type_entry(void* entry, il_entry_kind kind) {
  return kind == iek_type && is_class_kind(static_cast<il_type*>(entry)->kind);
}

bool secondary(const void* entry) { return il_is_secondary_tu_entry(entry); }

// A walk confined to one unit does not enter entries of another.
bool outside_local_walk(const void* entry) { return il_walk.tu_local_only && !secondary(entry); }

il_type* class_of_parent_scope(const il_entity_header* h) {
  il_scope* s = h->parent_scope;
  if (!s || s->kind != sck_class_struct_union) return nullptr;
  return static_cast<il_type*>(s->associated_entity);
}

// The canonical entry of an entity of a secondary unit, when marking must
// go on there.
void* canonical_to_mark(void* entry, il_entry_kind kind) {
  il_entity_header* h = entity_header_of(kind, entry);
  if (!h || !h->correspondence) return nullptr;
  void* canonical = h->correspondence->canonical;
  // The canonical handed back is secondary and differs from the entry. A secondary entry is never
  // outside a local walk, so a function that passes its work to the canonical cannot be turned
  // away there again.
  if (!canonical || canonical == entry || !secondary(canonical)) return nullptr;
  return canonical;
}

void mark_canonical_entity_needed(void* entry, il_entry_kind kind) {
  if (!type_modes.multi_unit) return;
  void* canonical = canonical_to_mark(entry, kind);
  if (!canonical) return;
  mark_entity_needed(canonical, kind);
  if (kind == iek_routine && type_modes.cplusplus) {
    auto* r = static_cast<il_routine*>(canonical);
    if ((r->routine_flags[1] & rf1_inline) && r->sclass == sc_unspecified)
      mark_routine_body_needed(r);
  }
}

void mark_canonical_entry_kept(void* entry, il_entry_kind kind) {
  if (!type_modes.multi_unit) return;
  if (void* canonical = canonical_to_mark(entry, kind)) mark_used_from_entry(canonical, kind);
}

template <typename Step>
void canonical_step(void* entry, il_entry_kind kind, Step step) {
  if (void* canonical = canonical_to_mark(entry, kind)) step(canonical);
}

// The kinds whose insides wait until asked for: variables, routines and classes without type flag
// 0x04. The filters mark such an entry but end the visit.
bool lazy_kind(void* entry, il_entry_kind kind) {
  if (kind == iek_variable || kind == iek_routine) return true;
  if (!is_class_type_entry(entry, kind)) return false;
  return !(static_cast<il_type*>(entry)->type_flags & 0x04);
}

void mark_routine_variants_needed(il_routine* r) {
  // Relies on the variants standing directly behind r in the list, with r as their first
  // reference; the loop stops at the first routine that breaks the run.
  for (il_routine* s = r->next; s && s->routine_refs[0] == r; s = s->next)
    mark_entity_needed(s, iek_routine);
}

// Step 7 of the needed filter: the variables a variable owns.
void mark_owned_variables(void* entry, il_entry_kind kind) {
  if (kind != iek_variable) return;
  for (il_variable* v = static_cast<il_variable*>(entry)->owned_variable; v;
       v = v->owned_variable)
    if (!(v->header.flags1 & ehf1_needed)) mark_entity_needed(v, iek_variable);
}

// The scope of a routine's body, when its entries are present.
il_scope* present_body_scope(il_routine* r) {
  if (!(r->routine_flags[2] & routine_defined_bit) || !r->region) return nullptr;
  il_scope* s = scope_of_region(r->region);
  return s && s->entries_present ? s : nullptr;
}

// Null hooks and the filter, the walk confined to the root's unit;
// answers the words to restore.
il_walk_state install_marking_filter(walk_filter_fn filter, const void* root) {
  // The whole state is copied, not just the words set here, so the caller restores everything with
  // one assignment.
  il_walk_state saved = il_walk;
  il_walk.pointer_hook = nullptr;
  il_walk.link_hook = nullptr;
  il_walk.string_hook = nullptr;
  il_walk.post_visit_hook = nullptr;
  il_walk.pre_visit_filter = filter;
  // With a secondary root the word is 1 and entries that are not secondary count as outside. With
  // any other root it is 0 and no entry is outside.
  il_walk.tu_local_only = secondary(root) ? 1 : 0;
  return saved;
}

il_routine* origin_routine(il_routine* r) { return r->routine_refs[0]; }
il_routine* word_routine(il_routine* r) { return reinterpret_cast<il_routine*>(r->words10[8]); }

}  // namespace

bool classes_marked_whole() {
  // Whole marking means that reaching one member of a class also marks the class and its members.
  return lowering_suppressed() || (type_modes.cplusplus && remove_unneeded_entities_switch);
}

bool class_members_needed(const il_type* t) {
  return t->class_part.class_flags[ccf_marks] & members_needed_bit;
}
bool class_members_kept(const il_type* t) {
  return t->class_part.class_flags[ccf_marks] & members_kept_bit;
}
bool routine_body_needed(const il_routine* r) { return r->routine_flags[11] & rf11_body_needed; }
bool routine_body_kept(const il_routine* r) { return r->routine_flags[11] & rf11_body_kept; }

// Looks through typerefs and one array type to its innermost element, so a typeref to an array of
// S leads to S. Incomplete classes and other types are ignored.
void class_of_type_step(const il_type* type, bool kept) {
  il_type* t = skip_typerefs(type);
  if (t && t->kind == tk_array) t = skip_typerefs(array_innermost_element_type(t));
  if (!t || !is_class_kind(t->kind) || is_incomplete_type(t)) return;
  if (kept)
    mark_class_needed(t);
  else
    mark_class_type_needed(t);
}

// A needed variable needs the types it reaches: its own type (a class named
// there is needed, its members stay closed) and, for an object it defines,
// the members of its class and of the classes those members hold by value.
static void mark_object_type_needed(il_type* type, bool defines_object) {
  // Recursion follows members held by value: for a variable of class S with a T member and a T
  // pointer, S and the T member's class get their members needed, while the pointer type is only
  // walked. It uses the il_walk already installed by the needed walk.
  if (!type) return;
  check_nesting_depth("type");
  walk_il_entry_b(type, iek_type);
  if (!defines_object) return;
  il_type* t = skip_typerefs(type);
  if (t && t->kind == tk_array) t = skip_typerefs(array_innermost_element_type(t));
  if (!t || !is_class_kind(t->kind) || is_incomplete_type(t) || outside_local_walk(t) ||
      class_members_needed(t))
    return;
  // Sets the members-needed bit before the fields are visited, so a class met again through
  // another field returns at the test above.
  mark_class_type_needed(t);
  for (il_field* f = t->class_part.first_field; f; f = f->next) mark_object_type_needed(f->type, true);
}

int needed_marking_filter(void* entry, il_entry_kind kind) {
  il_entity_header* h = entity_header_of(kind, entry);
  // An entry without an entity header has nowhere to hold the needed mark, so the walk simply goes
  // on into it.
  if (!h) return 0;
  // The entry itself stays unmarked here; the marking moves to its canonical entry and the
  // variables it owns.
  if (outside_local_walk(entry)) {
    mark_canonical_entity_needed(entry, kind);
    mark_owned_variables(entry, kind);
    return 1;
  }
  if (h->flags1 & ehf1_needed) {
    mark_owned_variables(entry, kind);
    return 1;
  }
  // Must come before the steps below, which can lead back to this entry; the test above then ends
  // the visit.
  h->flags1 |= ehf1_needed;
  if (kind == iek_variable) {
    auto* v = static_cast<il_variable*>(entry);
    mark_object_type_needed(v->type, v->sclass != sc_extern);
  }
  int answer = 0;
  // Answer 1 leaves the entry marked but not entered. ehf3_needed_with_scope, set by
  // mark_scope_members_needed, lifts this for a single entity.
  if (!marking_descends_all && lazy_kind(entry, kind) && !(h->flags3 & ehf3_needed_with_scope)) {
    answer = 1;
    if (entity_is_class_member(h) && (classes_marked_whole() || secondary(entry))) {
      if (il_type* cls = class_of_parent_scope(h)) {
        walk_il_entry_b(cls, iek_type);
        mark_class_type_needed(cls);
      }
    }
  }
  mark_canonical_entity_needed(entry, kind);
  if (kind == iek_routine) {
    auto* r = static_cast<il_routine*>(entry);
    if (r->sclass == sc_unspecified) {
      if (r->special_kind == sfk_constructor || r->special_kind == sfk_destructor) {
        // The variants listed from the first word of the special value:
        // records of {link, routine}.
        struct variant_record {
          variant_record* next;
          il_routine* routine;
        };
        for (auto* v = reinterpret_cast<variant_record*>(r->special_value.ctor_dtor_words[0]); v;
             v = v->next) {
          // Bits 3 to 5 of the flag byte are compared with 4: a byte of 0x20 gives 4 and is
          // skipped, 0x18 gives 3 and is marked.
          if (!v->routine || ((v->routine->routine_flags[13] >> 3) & 7) == 4) continue;
          mark_entity_needed(v->routine, iek_routine);
          mark_routine_variants_needed(v->routine);
        }
      }
      mark_routine_variants_needed(r);
    }
    return answer;
  }
  if (!marking_descends_all) mark_owned_variables(entry, kind);
  return answer;
}

int kept_marking_filter(void* entry, il_entry_kind kind) {
  if (outside_local_walk(entry)) {
    mark_canonical_entry_kept(entry, kind);
    return 1;
  }
  uint8_t& flags = il_entry_flags(entry);
  if (flags & ilf_needed_mark) return 1;
  // Runs before the kept mark is set, so remark_kept_entry inside mark_class_needed finds no mark
  // and returns at once. With the mark set first, the class would be walked again from within its
  // own visit.
  if (is_class_type_entry(entry, kind)) {
    auto* t = static_cast<il_type*>(entry);
    if ((t->header.flags2 & ehf2_is_local) || (t->type_flags & 0x04) || !t->header.name ||
        (t->class_part.class_flags[2] & 0x20) || (type_modes.cplusplus && classes_marked_whole()))
      mark_class_needed(t);
  }
  flags |= ilf_needed_mark;
  int answer = 0;
  il_entity_header* h = entity_header_of(kind, entry);
  // The same stopping rule as in the needed filter, but the enclosing class is walked by walker C
  // and gets its members kept rather than needed.
  if (!marking_descends_all && lazy_kind(entry, kind) && h &&
      !(h->flags3 & ehf3_needed_with_scope)) {
    answer = 1;
    if (entity_is_class_member(h) && (classes_marked_whole() || secondary(entry))) {
      if (il_type* cls = class_of_parent_scope(h)) {
        walk_il_entry_c(cls, iek_type);
        mark_class_needed(cls);
      }
    }
  }
  mark_canonical_entry_kept(entry, kind);
  return answer;
}

void walk_entry_marking_needed(void* entry, il_entry_kind kind) {
  il_walk_state saved = install_marking_filter(needed_marking_filter, entry);
  walk_il_entry_b(entry, kind);
  il_walk = saved;
  // Comes after the restore, so the kept walk saves and later puts back the caller's words, not
  // those of the needed walk.
  if (remove_unneeded_entities_switch) mark_used_from_entry(entry, kind);
}

// Besides the walk, asks for the body of a routine with unspecified storage class or with one of
// the tested flag bits. That body request runs under the caller's il_walk words, as the walk has
// already restored them.
void mark_entity_needed(void* entry, il_entry_kind kind) {
  if (!entry) return;
  walk_entry_marking_needed(entry, kind);
  if (kind == iek_routine) {
    auto* r = static_cast<il_routine*>(entry);
    if (r->sclass == sc_unspecified || (r->routine_flags[7] & 0x18) || (r->routine_flags[8] & 0x18))
      mark_routine_body_needed(r);
  }
}

void remark_needed_entity(void* entry, il_entry_kind kind, il_entity_header* witness,
                          int is_class) {
  // Repeats the marking only if the witness is already needed; otherwise nothing changes. The
  // needed bit is cleared first because the filter would otherwise end the visit at once.
  if (!entry || !witness || !(witness->flags1 & ehf1_needed)) return;
  if (il_entity_header* h = entity_header_of(kind, entry)) h->flags1 &= ~ehf1_needed;
  walk_entry_marking_needed(entry, kind);
  if (is_class) mark_class_type_needed(static_cast<il_type*>(entry));
}

void remark_needed_entity_of_kind(il_entry_kind kind, void* entry) {
  // The entity is its own witness, so one that has not been needed yet stays unmarked.
  remark_needed_entity(entry, kind, entity_header_of(kind, entry), 0);
}

// Sets the bit before walking, so routines that refer to each other end the recursion. The body's
// entries are walked only when the routine is defined and its scope is present; the bit is
// recorded either way.
void mark_routine_body_needed(il_routine* r) {
  if (!r) return;
  if (outside_local_walk(r)) {
    canonical_step(r, iek_routine,
                   [](void* c) { mark_routine_body_needed(static_cast<il_routine*>(c)); });
    return;
  }
  if (routine_body_needed(r)) return;
  r->routine_flags[11] |= rf11_body_needed;
  if (il_scope* s = present_body_scope(r)) {
    int saved_region = current_region;
    il_scope* saved_context = current_scope_context;
    current_region = r->region;
    current_scope_context = s;
    mark_entity_needed(s, iek_scope);
    current_region = saved_region;
    current_scope_context = saved_context;
    mark_routine_body_kept(r);
    // Trimming waits until both the needed and the kept walk have gone over the scope, and is
    // skipped when that scope is the caller's current context, restored just above.
    if (s->depth == -1 && s != current_scope_context) trim_region(r->region);
  }
  if (r->special_kind == 6) {
    mark_routine_body_needed(r->special_value.routine_value);
    if (origin_routine(r)) mark_routine_body_needed(origin_routine(r));
    if (word_routine(r)) mark_routine_body_needed(word_routine(r));
  }
  canonical_step(r, iek_routine,
                 [](void* c) { mark_routine_body_needed(static_cast<il_routine*>(c)); });
}

// Also keeps the bodies of the routines this one refers to, whether or not its own body is
// present.
void mark_routine_body_kept(il_routine* r) {
  if (!r) return;
  if (outside_local_walk(r)) {
    canonical_step(r, iek_routine,
                   [](void* c) { mark_routine_body_kept(static_cast<il_routine*>(c)); });
    return;
  }
  if (routine_body_kept(r)) return;
  r->routine_flags[11] |= rf11_body_kept;
  if (il_scope* s = present_body_scope(r)) {
    il_scope* saved_context = current_scope_context;
    current_scope_context = s;
    mark_used_from_entry(s, iek_scope);
    mark_scope_classes_kept_if_needed(s);
    current_scope_context = saved_context;
  }
  if (origin_routine(r)) mark_routine_body_kept(origin_routine(r));
  if (word_routine(r)) mark_routine_body_kept(word_routine(r));
  canonical_step(r, iek_routine,
                 [](void* c) { mark_routine_body_kept(static_cast<il_routine*>(c)); });
}

void remark_routine_body(il_routine* r) {
  if (routine_body_needed(r)) {
    // Both bits go, because marking the body needed also marks it kept, and either bit left set
    // would make its function return early.
    r->routine_flags[11] &= ~(rf11_body_needed | rf11_body_kept);
    mark_routine_body_needed(r);
  } else if (routine_body_kept(r)) {
    r->routine_flags[11] &= ~rf11_body_kept;
    mark_routine_body_kept(r);
  }
}

// Needed members are also kept members, so this sets the needed bit and then calls
// mark_class_needed, which despite its name sets the kept bit. The class is walked again only if
// it was already needed.
void mark_class_type_needed(il_type* t) {
  if (!t) return;
  if (!outside_local_walk(t)) {
    if (class_members_needed(t)) return;
    t->class_part.class_flags[ccf_marks] |= members_needed_bit;
    mark_class_needed(t);
    remark_needed_entity_of_kind(iek_type, t);
  }
  canonical_step(t, iek_type, [](void* c) { mark_class_type_needed(static_cast<il_type*>(c)); });
}

void mark_class_needed(il_type* t) {
  if (!t) return;
  if (!outside_local_walk(t)) {
    if (class_members_kept(t)) return;
    // Set before the remark, because clear_needed_mark opens the class supplement and member scope
    // only for a class with this bit.
    t->class_part.class_flags[ccf_marks] |= members_kept_bit;
    remark_kept_entry(t, iek_type);
  }
  canonical_step(t, iek_type, [](void* c) { mark_class_needed(static_cast<il_type*>(c)); });
}

void mark_used_from_entry(void* entry, il_entry_kind kind) {
  if (!entry) return;
  il_walk_state saved = install_marking_filter(kept_marking_filter, entry);
  bool file = kind == iek_scope && static_cast<il_scope*>(entry)->kind == sck_file;
  // Clears the file scope's own mark so that the filter does not stop the walk at its root when
  // the scope was kept before.
  if (file) il_entry_flags(entry) &= ~ilf_needed_mark;
  walk_il_entry_c(entry, kind);
  // Further roots for a file scope, walked under the filter still installed. Orphaned list headers
  // with an owner count only if that routine's body is kept, so bodies must be marked before this
  // point.
  if (file) {
    mark_scope_classes_kept_if_needed(static_cast<il_scope*>(entry));
    for (il_macro* m = il_roots.macros; m; m = m->next) walk_il_entry_c(m, iek_macro);
    for (il_scope_orphaned_list_header* h = il_roots.orphaned_headers; h; h = h->next)
      if (h->owner && routine_body_kept(h->owner))
        walk_il_entry_c(h, iek_scope_orphaned_list_header);
    walk_all_kind_lists_c();
  }
  il_walk = saved;
}

void clear_needed_mark(void* entry, il_entry_kind kind) {
  il_entry_flags(entry) &= ~ilf_needed_mark;
  if (is_class_type_entry(entry, kind)) {
    auto* t = static_cast<il_type*>(entry);
    // The supplement and member scope carry marks of their own; if these stayed set, a new walk
    // would stop there and miss the members.
    il_class_type_supplement* s = t->class_part.class_supplement;
    if (class_members_kept(t) && s) {
      il_entry_flags(s) &= ~ilf_needed_mark;
      if (s->member_scope) il_entry_flags(s->member_scope) &= ~ilf_needed_mark;
    }
  } else if (kind == iek_namespace) {
    auto* n = static_cast<il_namespace*>(entry);
    if (!n->is_alias && n->namespace_scope) il_entry_flags(n->namespace_scope) &= ~ilf_needed_mark;
  }
}

void remark_kept_entry(void* entry, il_entry_kind kind) {
  // An entry not yet kept is left alone, since its first visit will see the current bits anyway.
  if (!(il_entry_flags(entry) & ilf_needed_mark)) return;
  clear_needed_mark(entry, kind);
  mark_used_from_entry(entry, kind);
}

// Flags the entries of a scope, its classes and nested scopes so that the filters enter them.
// Those already needed or kept are walked again at once; for the others the flag takes effect when
// a walk first reaches them.
void mark_scope_members_needed(il_scope* s) {
  auto mark = [](void* e, il_entry_kind k, il_entity_header* h) {
    h->flags3 |= ehf3_needed_with_scope;
    remark_needed_entity_of_kind(k, e);
    remark_kept_entry(e, k);
  };
  if (s->kind == sck_function)
    for (il_variable* v = s->parameters; v; v = v->next) mark(v, iek_variable, &v->header);
  for (il_variable* v = s->variables; v; v = v->next) mark(v, iek_variable, &v->header);
  for (il_variable* v = s->automatic_variables; v; v = v->next) mark(v, iek_variable, &v->header);
  for (il_type* t = s->types; t; t = t->next) {
    if (!is_class_kind(t->kind)) continue;
    mark(t, iek_type, &t->header);
    il_class_type_supplement* cs = t->class_part.class_supplement;
    if (cs && cs->member_scope) mark_scope_members_needed(cs->member_scope);
  }
  for (il_routine* r = s->routines; r; r = r->next) mark(r, iek_routine, &r->header);
  for (il_scope* n = s->nested_scopes; n; n = n->next) mark_scope_members_needed(n);
}

// Searches kept classes, namespaces and nested scopes for class scopes, and keeps the bodies of
// their virtual routines. Classes without the kept mark are skipped along with all that lies
// inside them.
void mark_scope_classes_kept(il_scope* s) {
  for (il_type* t = s->types; t; t = t->next) {
    if (!is_class_kind(t->kind) || !(il_entry_flags(t) & ilf_needed_mark)) continue;
    il_class_type_supplement* cs = t->class_part.class_supplement;
    if (cs && cs->member_scope) mark_scope_classes_kept(cs->member_scope);
  }
  for (il_namespace* n = s->namespaces; n; n = n->next)
    if (!n->is_alias && n->namespace_scope) mark_scope_classes_kept(n->namespace_scope);
  for (il_scope* n = s->nested_scopes; n; n = n->next) mark_scope_classes_kept(n);
  if (s->kind == sck_class_struct_union)
    for (il_routine* r = s->routines; r; r = r->next)
      if (r->routine_flags[0] & rf0_virtual) mark_routine_body_kept(r);
}

void mark_scope_classes_kept_if_needed(il_scope* s) {
  if (type_modes.cplusplus && (classes_marked_whole() || secondary(s))) mark_scope_classes_kept(s);
}

// Takes up listed classes that have a members bit, are local or have type flag 0x04, and passes
// over the rest. Walker C runs here with il_walk as the caller left it, so the kept filter should
// already be installed.
void mark_listed_classes_kept(il_class_list_entry* list) {
  for (il_class_list_entry* e = list; e; e = e->next) {
    il_type* t = e->class_type;
    if (!t) continue;
    if (class_members_needed(t) || class_members_kept(t) || (t->header.flags2 & ehf2_is_local) ||
        (t->type_flags & 0x04)) {
      walk_il_entry_c(t, iek_type);
      mark_class_needed(t);
    }
  }
}

void mark_property_class_kept(il_property* p) {
  if (!p || !p->backing_member) return;
  // Flag 0x08 decides whether the backing member is read as a variable or a field; a wrong flag
  // would read the type from the wrong layout.
  il_type* type = p->flags & 0x08 ? static_cast<il_variable*>(p->backing_member)->type
                                  : static_cast<il_field*>(p->backing_member)->type;
  // Continues only for a handle type, then keeps the members of the class behind it if that class
  // has bit 0x04 in its first flag byte.
  if (!is_handle_type(type)) return;
  il_type* cls = skip_typerefs(pointed_to_type(type));
  if (cls && is_class_kind(cls->kind) && (cls->class_part.class_flags[0] & 0x04))
    mark_class_needed(cls);
}
