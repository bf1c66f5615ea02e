/*
 * Creates declaration records and gives them their starting values. Each constructor picks one of
 * two allocators, file or local, and fills in what a new record must carry, often a copy of the
 * shared entity header template. Template arguments are also recycled: freed lists go onto a free
 * list from which later requests are served first. The same list links carry the iteration and
 * copying of template arguments.
 */
#include "cfe/il/il_decls.h"

#include "cfe/decl/entity_flags.h"

#include <cstring>

#include "cfe/driver/mem_manage.h"

int current_linkage_is_c;
il_template_arg* template_arg_free_list;

namespace {

template <typename T>
T* alloc_file(size_t size = sizeof(T)) {
  return static_cast<T*>(alloc_il_entry(size));
}
template <typename T>
T* alloc_local(size_t size = sizeof(T)) {
  return static_cast<T*>(alloc_local_il_entry(size));
}

}  // namespace

// The storage class chooses the allocator: automatic, typedef, register and asm variables are
// allocated locally, the rest, including unspecified ones, in file storage. So the class must be
// known before the record is made.
il_variable* make_variable(storage_class sc) {
  il_variable* v;
  switch (sc) {
    case sc_auto:
    case sc_typedef:
    case sc_register:
    case sc_asm:
      v = alloc_local<il_variable>();
      break;
    default:
      v = alloc_file<il_variable>();
      break;
  }
  init_variable(v);
  v->sclass = sc;
  if (current_linkage_is_c) v->variable_flags[4] |= vf4_extern_c;
  return v;
}

// Resets an existing record only in part. The masks keep some old flag bits: a second flag byte of
// 0x7B becomes 0x07, its low two bits plus the text-word bit. The entity list and the members
// after the property stay untouched.
void init_variable(il_variable* v) {
  v->header = entity_header_template;
  v->next = nullptr;
  v->type = nullptr;
  v->param_type = nullptr;
  v->sclass = sc_unspecified;
  std::memset(v->words6, 0, sizeof v->words6);
  v->word7 = 0;
  v->routine_ref = nullptr;
  v->variable_flags[0] = 0;
  v->variable_flags[1] = static_cast<uint8_t>((v->variable_flags[1] & 0x03) | vf1_text_word);
  v->variable_flags[2] = 0;
  v->variable_flags[3] &= 0x30;
  v->variable_flags[4] = 0;
  v->variable_flags[5] &= ~0x1Fu;
  v->variable_flags[6] = v->variable_flags[7] = 0;
  v->word9 &= ~0x3Fu;
  v->byte10 = 0;
  v->flag10 &= 0x80;
  v->init_kind = 0;
  v->init_value = nullptr;
  v->property = nullptr;
}

il_field* make_field() {
  auto* f = alloc_file<il_field>();
  f->header = entity_header_template;
  return f;
}

il_routine* make_routine() {
  auto* r = alloc_file<il_routine>();
  r->header = entity_header_template;
  r->sclass = sc_unspecified;
  r->virtual_index = -1;
  if (current_linkage_is_c) r->routine_flags[10] |= rf10_extern_c;
  return r;
}

void set_routine_special_kind(il_routine* r, special_function_kind sfk) {
  r->special_kind = sfk;
  // Clears the whole union, so no value of the former kind can be read as one of the new kind.
  std::memset(&r->special_value, 0, sizeof r->special_value);
}

il_routine_extra_info* make_routine_extra_info(il_routine* r) {
  r->extra_info = alloc_file<il_routine_extra_info>();
  return r->extra_info;
}

il_label* make_label() {
  auto* l = alloc_local<il_label>();
  l->header = entity_header_template;
  l->header.flags2 |= ehf2_is_local;  // a label is always local
  l->word = 1;
  return l;
}

il_namespace* make_namespace_entry(bool is_alias) {
  auto* ns = alloc_file<il_namespace>();
  init_namespace_entry(ns, is_alias);
  return ns;
}

void init_namespace_entry(il_namespace* ns, bool is_alias) {
  ns->header = entity_header_template;
  ns->next = nullptr;
  ns->owned_type = nullptr;
  ns->is_alias = is_alias ? 1 : 0;
  std::memset(ns->bytes, 0, sizeof ns->bytes);
  ns->namespace_scope = nullptr;
}

il_asm_entry* make_asm_entry() {
  auto* a = alloc_local<il_asm_entry>();
  a->header = entity_header_template;
  return a;
}

// Beside the routine type supplement that holds it, which is never local:
// a specification made while a body's region is current must not go away
// with that body.
il_exception_specification* make_exception_specification() {
  return alloc_file<il_exception_specification>();
}

il_exception_specification_type* make_exception_specification_type() {
  return alloc_file<il_exception_specification_type>();
}

il_template_arg* make_template_arg(template_arg_kind kind) {
  il_template_arg* a = template_arg_free_list;
  if (a) {
    template_arg_free_list = a->next;
    // A recycled entry still holds its old contents and its free-list link, so it is cleared
    // before use.
    std::memset(a, 0, sizeof *a);
  } else {
    a = alloc_file<il_template_arg>();
  }
  a->arg_kind = kind;
  return a;
}

// Splices the whole list onto the free list by its last entry. The caller must drop every pointer
// into it, and freeing a list twice would tie the free list into a loop. The values the arguments
// refer to are not released.
void free_template_arg_list(il_template_arg* list) {
  if (!list) return;
  il_template_arg* last = list;
  while (last->next) last = last->next;
  last->next = template_arg_free_list;
  template_arg_free_list = list;
}

il_template* make_template_entry() {
  auto* t = alloc_file<il_template>();
  t->header = entity_header_template;
  return t;
}

il_template_param* make_template_param_entry() {
  auto* p = alloc_file<il_template_param>();
  p->header = entity_header_template;
  return p;
}

il_template_param_list* make_template_param_list() { return alloc_file<il_template_param_list>(); }

il_macro* make_macro_entry() {
  auto* m = alloc_file<il_macro>();
  m->header = entity_header_template;
  m->macro_flags = 1u << 24;  // the fourth byte is 1 in a new macro
  return m;
}

il_property* make_property(uint8_t kind) {
  auto* p = alloc_file<il_property>();
  p->property_kind = kind;
  return p;
}

il_constructor_init* make_constructor_init(uint8_t kind) {
  auto* c = alloc_local<il_constructor_init>();
  c->init_kind = kind;
  return c;
}

// Moves the cursor past leading skipped entries and returns the first real argument, or null when
// the list is empty or holds only skipped ones.
il_template_arg* template_arg_iter_begin(il_template_arg** cursor, il_template_arg* list) {
  *cursor = list;
  while (*cursor && (*cursor)->arg_kind == tak_skipped) *cursor = (*cursor)->next;
  return *cursor;
}

il_template_arg* template_arg_iter_next(il_template_arg** cursor) {
  // A cursor at the end stays there, so a further call is harmless.
  if (!*cursor) return nullptr;
  return template_arg_iter_begin(cursor, (*cursor)->next);
}

// Copies the entries but shares what they point at. It follows the raw links, so skipped entries
// that open a pack are kept.
il_template_arg* copy_template_arg_list(il_template_arg* list) {
  il_template_arg* head = nullptr;
  il_template_arg** tail = &head;
  for (il_template_arg* a = list; a; a = a->next) {
    il_template_arg* c = make_template_arg(a->arg_kind);
    *c = *a;
    *tail = c;
    // The structure assignment also copied the source's link; the next round, or the final null,
    // overwrites it through this pointer.
    tail = &c->next;
  }
  *tail = nullptr;
  return head;
}
