/*
 * Makes and resets the IL's type records and the supplement and list records that hang off them. A
 * new type runs through make_type, then the common fields, then the kind part, which clears the
 * kind union and attaches a fresh supplement where the kind has one. Resetting an existing type
 * takes the same path, but first advances the shared chain generation so that kept typeref chain
 * ends go stale. Base class entries instead grow on demand, from a bare overrider list to a full
 * extra record.
 */
#include "cfe/il/il_types.h"

#include <cstring>

#include "cfe/il/il_decls.h"

// Generated from the same list as the type_kind enumerators, so a kind indexes its own name; the
// two must stay in step.
const char* const type_kind_names[tk_last + 1] = {
#define X(name) #name,
#include "cfe/il/type_kinds.def"
#undef X
    "tk_last",
};

int pch_preparing;
uint32_t pch_part_marker;

namespace {

il_integer_type_supplement* make_integer_type_supplement() {
  auto* s = static_cast<il_integer_type_supplement*>(
      alloc_il_entry(sizeof(il_integer_type_supplement)));
  s->position = null_source_position;
  return s;
}

il_routine_type_supplement* make_routine_type_supplement() {
  auto* s = static_cast<il_routine_type_supplement*>(
      alloc_il_entry(sizeof(il_routine_type_supplement)));
  set_convention_class(s, default_calling_convention);
  s->word_minus1 = -1;
  return s;
}

il_class_type_supplement* make_class_type_supplement(type_kind tk) {
  auto* s = static_cast<il_class_type_supplement*>(
      alloc_il_entry(sizeof(il_class_type_supplement)));
  init_class_type_supplement(s);
  // Set after the init, which carries over whatever kind byte the record already held.
  s->class_kind_byte = tk;
  return s;
}

il_typeref_supplement* make_typeref_supplement() {
  auto* s = static_cast<il_typeref_supplement*>(alloc_il_entry(sizeof(il_typeref_supplement)));
  s->word_minus1 = -1;
  return s;
}

il_template_param_type_supplement* make_template_param_type_supplement() {
  return static_cast<il_template_param_type_supplement*>(
      alloc_il_entry(sizeof(il_template_param_type_supplement)));
}

bool is_class_kind(type_kind tk) { return tk == tk_class || tk == tk_struct || tk == tk_union; }

// The old kind and class flags must be read before the union is cleared. They survive only a
// class-to-class change: a seventh byte of 0x07 comes back as 0x04, an eighth of 0xA5 as 0xA0.
void set_new_type_kind_part(il_type* t, type_kind tk) {
  bool was_class = is_class_kind(t->kind);
  uint8_t keep7 = was_class ? t->class_part.class_flags[ccf_seventh] & 0x04 : 0;
  uint8_t keep8 = was_class ? t->class_part.class_flags[ccf_eighth] & 0xF0 : 0;
  t->kind = tk;
  t->flags_word13 &= ~1u;
  std::memset(t->kind_words, 0, sizeof t->kind_words);
  switch (tk) {
    case tk_integer:
      t->integer.int_kind = ik_int;
      t->integer.integer_supplement = make_integer_type_supplement();
      break;
    case tk_float:
    case tk_imaginary:
    case tk_complex:
      t->floating.fkind = fk_float;
      break;
    case tk_routine:
      t->routine.routine_supplement = make_routine_type_supplement();
      break;
    case tk_class:
    case tk_struct:
    case tk_union:
      t->class_part.class_supplement = make_class_type_supplement(tk);
      t->class_part.class_flags[ccf_seventh] = keep7;
      t->class_part.class_flags[ccf_eighth] = keep8;
      break;
    case tk_typeref:
      t->typeref.typeref_supplement = make_typeref_supplement();
      break;
    case tk_template_param:
      t->template_param.param_supplement = make_template_param_type_supplement();
      break;
    case tk_vector:
      t->vector.vkind = vk_unknown;
      break;
    case tk_vecreg:
      t->vector.vkind = vregk_unknown;
      break;
    default:
      break;
  }
}

void init_new_type(il_type* t, type_kind tk) {
  t->header = entity_header_template;
  t->next = nullptr;
  t->derived_types = nullptr;
  t->size = 0;
  // Size 0 and alignment 1 hold for every kind here, even tk_integer with ik_int; the kind part
  // sets neither.
  t->alignment = 1;
  switch (tk) {
    case tk_void:
    case tk_array:
    case tk_class:
    case tk_struct:
    case tk_union:
      t->type_flags = tf_incomplete;
      break;
    default:
      t->type_flags = 0;
      break;
  }
  t->type_flags_2 &= ~0x1Fu;
  t->class_key_flags &= ~1u;
  t->type_flags_3 &= ~0x1Fu;
  // Bit 0 is left alone, as it holds the header-part marker.
  t->type_flags_4 &= ~0x06u;
  t->variable_ref = nullptr;
  t->word16 = 0;
  t->dump_number = 0;
  set_new_type_kind_part(t, tk);
}

}  // namespace

il_type* make_type(type_kind tk) {
  auto* t = static_cast<il_type*>(alloc_il_entry(sizeof(il_type)));
  init_new_type(t, tk);
  if (tk == tk_class) t->class_key_flags |= 0x02;
  if (pch_preparing && is_class_kind(tk))
    t->type_flags_4 = (t->type_flags_4 & ~1u) | (pch_part_marker & 1u);
  return t;
}

// Starts at 1 so that the zero generation in a freshly cleared typeref part does not pass for a
// kept chain end.
uintptr_t typeref_chain_generation = 1;
int typeref_chain_rewrites;

void typeref_chains_changed() { ++typeref_chain_generation; }

void init_type(il_type* t, type_kind tk) {
  typeref_chains_changed();
  init_new_type(t, tk);
}

void set_type_kind_part(il_type* t, type_kind tk) {
  // An existing type: typeref chains through it may end elsewhere now.
  typeref_chains_changed();
  set_new_type_kind_part(t, tk);
}

// Reads the record before replacing it, so flag_bytes and class_kind_byte must already hold valid
// values. Other fields, list heads included, are reset without being freed.
void init_class_type_supplement_base(il_class_type_supplement* s) {
  il_class_type_supplement fresh{};
  // Flag bits owned by later layout and class work survive a re-init.
  fresh.flag_bytes[0] = s->flag_bytes[0] & 0x3C;
  fresh.flag_bytes[1] = s->flag_bytes[1] & 0x7E;
  fresh.flag_bytes[2] = s->flag_bytes[2] & 0xC0;
  fresh.class_kind_byte = s->class_kind_byte;
  *s = fresh;
  s->layout_cli_words[0] = -1;
}

void init_class_type_supplement(il_class_type_supplement* s) {
  init_class_type_supplement_base(s);
}

il_param_type* make_param_type(il_type* type) {
  auto* p = static_cast<il_param_type*>(alloc_il_entry(sizeof(il_param_type)));
  p->type = type;
  return p;
}

il_base_class* make_base_class() {
  auto* b = static_cast<il_base_class*>(alloc_il_entry(sizeof(il_base_class)));
  b->position = null_source_position;
  return b;
}

il_base_class_extra& base_class_extra(il_base_class* b) {
  il_overriding_virtual_function* overriders = nullptr;
  // The list and the record pointer share one word: save the list, then null the word, or the list
  // head would be taken for a record.
  if (b->base_flags & bcf_overriders_only) {
    overriders = b->overriders_only;
    b->base_flags = static_cast<uint8_t>(b->base_flags & ~bcf_overriders_only);
    b->extra = nullptr;
  }
  if (!b->extra) {
    b->extra = static_cast<il_base_class_extra*>(alloc_il_entry_like(b, sizeof(il_base_class_extra)));
    b->extra->overridings = overriders;
  }
  return *b->extra;
}

// With neither form present, the shared word is null and reads as an empty list once the flag is
// set. Don't hold the returned reference across base_class_extra, which may turn that word into
// the record pointer.
il_overriding_virtual_function*& base_overridings_head(il_base_class* b) {
  if (b->extra && !(b->base_flags & bcf_overriders_only)) return b->extra->overridings;
  b->base_flags |= bcf_overriders_only;
  return b->overriders_only;
}

il_class_list_entry* make_class_list_entry_beside(const void* entry) {
  return static_cast<il_class_list_entry*>(
      alloc_il_entry_like(entry, sizeof(il_class_list_entry)));
}

il_class_list_entry* make_class_list_entry() {
  return static_cast<il_class_list_entry*>(alloc_local_il_entry(sizeof(il_class_list_entry)));
}

// Despite the name, the entry made is a routine list entry.
il_routine_list_entry* make_pointer_list_entry() {
  return static_cast<il_routine_list_entry*>(alloc_il_entry(sizeof(il_routine_list_entry)));
}
