/*
 * Makes and reuses types, so that asking twice for the same basic type, pointer, reference or
 * qualified type normally gives back the same il_type. Basic types live in cache slots filled on
 * first use. Derived types hang on their base's derived_types list: a maker searches it with
 * find_derived_type and, on a miss, builds the type and adds it with record_derived_type. The
 * caches belong to the current translation unit, and the primary unit's basic types are also
 * logged so that they can be put back. Derivations marked unshared are unhooked by
 * purge_unshared_derivations, which finds them through a list of noted bases.
 */
#include "cfe/il/il_shared_types.h"

#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cfe/diag/diag_entry.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"

// While this is off, record_derived_type marks pointers to members of dependent or non-class types
// as unshared, and note_unshared_derivation ignores dependent bases.
bool template_il_mode;
// The current unit's list of bases with unshared derivations, at most one record for a base.
// unshared_list_of finds another unit's copy through the address of this variable.
il_derivation_base_record* unshared_derivation_bases;

namespace {

// Four spelling variants: plain, sized keyword, explicit signed, both.
il_type* integer_type_cache[4][integer_kind_count];
il_type* distinct_wchar_t_type;
il_type* char16_t_type;
il_type* char32_t_type;
il_type* bool_type;
il_type* nullptr_type;
il_type* decltype_nullptr_type;
il_type* error_type;
il_type* unknown_type;
il_type* void_type;
il_type* float_type_cache[3][float_kind_count];  // float, complex, imaginary
il_type* vector_type_cache[vk_last];
il_type* vecreg_type_cache[vregk_last];
// Lengths 0 to 80 are cached, hence 81 slots for a character kind and 324 in all.
constexpr int kMaxCachedStringLength = 80;
il_type* string_array_type_cache[4 * (kMaxCachedStringLength + 1)];

// The primary unit's basic types by cache slot (the basic-type registry
// that rebuild_basic_type_caches reads).
std::vector<std::pair<il_type**, il_type*>> primary_basic_types;

// Call this only after the slot has been filled: it logs the slot's address with its present
// value, and rebuild_basic_type_caches would write a logged null back. Outside the primary unit it
// just returns the type.
il_type* registered(il_type*& slot) {
  if (in_primary_tu) primary_basic_types.emplace_back(&slot, slot);
  return slot;
}

void append_type_to_kind_list(il_type* t) {
  if (!il_next_of_kind(t)) append_to_kind_list(nullptr, t, iek_type);
}

il_type* new_integer_type(integer_kind ik, uint8_t enum_flags, uint8_t char_flags) {
  il_type* t = make_type(tk_integer);
  t->integer.int_kind = ik;
  t->integer.enum_flags = enum_flags;
  t->integer.char_flags = char_flags;
  // The size depends on the integer kind, so the kind has to be stored first.
  set_type_size_and_alignment(t);
  append_type_to_kind_list(t);
  return t;
}

// The variant both picks the cache row and is stored as the type's enum_flags, so it must be a
// combination of the ief_ spelling flags from 0 to 3; 0 is the plain spelling.
il_type* cached_integer(int variant, integer_kind ik) {
  il_type*& slot = integer_type_cache[variant][ik];
  if (!slot) {
    slot = new_integer_type(ik, static_cast<uint8_t>(variant), 0);
    registered(slot);
  }
  return slot;
}

// These types have the same integer kind as an ordinary integer type. The separate slot and the
// char flag are what keep them distinct from it.
il_type* cached_char_type(il_type*& slot, integer_kind ik, uint8_t char_flag) {
  if (!slot) {
    slot = new_integer_type(ik, 0, char_flag);
    registered(slot);
  }
  return slot;
}

il_type* cached_float(int table, float_kind fk) {
  il_type*& slot = float_type_cache[table][fk];
  if (!slot) {
    // The order must match the rows of float_type_cache, since table indexes both: 1 makes a
    // tk_complex type for row 1.
    static const type_kind kinds[3] = {tk_float, tk_complex, tk_imaginary};
    slot = make_type(kinds[table]);
    // Logging before the kind and size are filled in works because only the pointer is logged.
    registered(slot);
    slot->floating.fkind = fk;
    set_type_size_and_alignment(slot);
    append_type_to_kind_list(slot);
  }
  return slot;
}

// With listed false the type is neither logged for the primary unit nor put on the kind list. With
// sized false, as for void, its size and alignment stay as make_type left them.
il_type* cached_simple(il_type*& slot, type_kind tk, bool sized, bool listed) {
  if (!slot) {
    slot = make_type(tk);
    if (listed) registered(slot);
    if (sized) set_type_size_and_alignment(slot);
    if (listed) append_type_to_kind_list(slot);
  }
  return slot;
}

uint8_t pointer_size_byte_of(const il_type* t) {
  switch (t->kind) {
    case tk_pointer: return t->pointer.pointer_size_flags;
    case tk_ptr_to_member: return t->ptr_to_member.pointer_size_flags;
    default: return 0;
  }
}

// A pointer-like type: pointee plus flags, found or made and recorded.
il_type* make_pointer_kind(derivation_code code, il_type* pointee, uint8_t flags,
                           uint8_t size_byte) {
  // The pointer flags are not compared, so a derivation code must go with one fixed set of flags,
  // as it does in the makers below. The pointee must not be null, since the search reads its
  // derived_types list.
  if (il_type* found = find_derived_type(code, pointee, 0, size_byte, 0, nullptr)) return found;
  il_type* t = make_type(tk_pointer);
  t->pointer.pointee = pointee;
  t->pointer.pointer_flags = flags;
  t->pointer.pointer_size_flags = size_byte;
  set_type_size_and_alignment(t);
  record_derived_type(code, pointee, t);
  return t;
}

// A new level of the array chain of `old`, with the element replaced.
il_type* copy_array_level(const il_type* old, il_type* element) {
  il_type* t = make_type(tk_array);
  t->header = old->header;
  // The header was copied whole; without this the new array would still point at the original's
  // symbol.
  t->header.symbol = nullptr;
  t->array = old->array;
  t->array.element_type = element;
  t->type_flags = old->type_flags;
  t->size = old->size;
  t->alignment = old->alignment;
  set_type_size_and_alignment(t);
  return t;
}

// Recurses to the innermost array and builds outwards, leaving the old levels untouched. For
// int[2][3] and const int, the inner level becomes const int[3] and a new level of 2 is put over
// it. Typerefs between the levels are skipped, so a typedef of an inner array does not survive in
// the copy.
il_type* rebuild_array_chain(il_type* array, il_type* new_element) {
  il_type* a = skip_typerefs(array);
  il_type* inner = skip_typerefs(a->array.element_type);
  il_type* element = inner && inner->kind == tk_array ? rebuild_array_chain(inner, new_element)
                                                      : new_element;
  return copy_array_level(a, element);
}

}  // namespace

// --- Basic types ---------------------------------------------------------------------

void rebuild_basic_type_caches() {
  // Slots the primary unit did not fill are not in the log and keep what they hold. Vector,
  // vecreg, string array, error, unknown and decltype(nullptr) types are not logged at all.
  for (const auto& [slot, type] : primary_basic_types) *slot = type;
}

// From here on rebuild_basic_type_caches does nothing until the primary unit makes further basic
// types.
void forget_primary_basic_types() { primary_basic_types.clear(); }

// Hands out addresses, so a caller can both read and replace the cached pointers. Empty slots are
// included, which keeps the number and order of entries the same from call to call. A new cache
// has to be added here, in clear_basic_type_caches and in register_shared_type_state.
void basic_type_cache_slots(std::vector<il_type**>* out) {
  out->clear();
  for (auto& row : integer_type_cache)
    for (il_type*& slot : row) out->push_back(&slot);
  for (il_type** slot : {&distinct_wchar_t_type, &char16_t_type, &char32_t_type, &bool_type, &nullptr_type,
                         &decltype_nullptr_type, &error_type, &unknown_type, &void_type})
    out->push_back(slot);
  for (auto& row : float_type_cache)
    for (il_type*& slot : row) out->push_back(&slot);
  for (il_type*& slot : vector_type_cache) out->push_back(&slot);
  for (il_type*& slot : vecreg_type_cache) out->push_back(&slot);
  for (il_type*& slot : string_array_type_cache) out->push_back(&slot);
}

// Only drops the pointers: the types are not freed, and the next request makes a new one. The
// primary unit's log is left alone, so rebuild_basic_type_caches can still restore from it.
void clear_basic_type_caches() {
  std::memset(integer_type_cache, 0, sizeof integer_type_cache);
  distinct_wchar_t_type = char16_t_type = char32_t_type = bool_type = nullptr;
  nullptr_type = decltype_nullptr_type = nullptr;
  error_type = unknown_type = void_type = nullptr;
  std::memset(float_type_cache, 0, sizeof float_type_cache);
  std::memset(vector_type_cache, 0, sizeof vector_type_cache);
  std::memset(vecreg_type_cache, 0, sizeof vecreg_type_cache);
  std::memset(string_array_type_cache, 0, sizeof string_array_type_cache);
}

il_type* get_integer_type(integer_kind ik) { return cached_integer(0, ik); }
il_type* get_sized_integer_type(integer_kind ik) { return cached_integer(ief_sized_spelling, ik); }
il_type* get_signed_integer_type(integer_kind ik) { return cached_integer(ief_signed_spelling, ik); }
il_type* get_signed_sized_integer_type(integer_kind ik) {
  return cached_integer(ief_signed_spelling | ief_sized_spelling, ik);
}

// The result has the plain spelling, and kinds not in the switch come back as themselves. Going
// there and back need not end at the start: where char is signed it gives unsigned char, which
// gives signed char.
il_type* get_opposite_signedness_integer_type(integer_kind ik) {
  switch (ik) {
    case ik_char:
      return get_integer_type(integer_kind_signed(ik_char) ? ik_unsigned_char : ik_signed_char);
    case ik_signed_char: return get_integer_type(ik_unsigned_char);
    case ik_unsigned_char: return get_integer_type(ik_signed_char);
    case ik_short: return get_integer_type(ik_unsigned_short);
    case ik_unsigned_short: return get_integer_type(ik_short);
    case ik_int: return get_integer_type(ik_unsigned_int);
    case ik_unsigned_int: return get_integer_type(ik_int);
    case ik_long: return get_integer_type(ik_unsigned_long);
    case ik_unsigned_long: return get_integer_type(ik_long);
    case ik_long_long: return get_integer_type(ik_unsigned_long_long);
    case ik_unsigned_long_long: return get_integer_type(ik_long_long);
    default: return get_integer_type(ik);
  }
}

il_type* get_distinct_wchar_t_type() {
  return cached_char_type(distinct_wchar_t_type, TARG_WCHAR_T_INT_KIND, icf_wchar_t);
}
il_type* get_char16_t_type() {
  return cached_char_type(char16_t_type, TARG_CHAR16_T_INT_KIND, icf_char16_t);
}
il_type* get_char32_t_type() {
  return cached_char_type(char32_t_type, TARG_CHAR32_T_INT_KIND, icf_char32_t);
}
il_type* get_bool_type() { return cached_char_type(bool_type, TARG_BOOL_INT_KIND, icf_bool); }
// Where wchar_t is not a keyword this is the ordinary integer type, the same object
// get_integer_type returns, so the two cannot be told apart.
il_type* get_wchar_t_type() {
  return type_modes.wchar_t_is_keyword ? get_distinct_wchar_t_type()
                                       : get_integer_type(TARG_WCHAR_T_INT_KIND);
}
il_type* get_char16_type_or_integer() {
  return type_modes.unicode_char_types_are_keywords ? get_char16_t_type()
                                                    : get_integer_type(TARG_CHAR16_T_INT_KIND);
}
il_type* get_char32_type_or_integer() {
  return type_modes.unicode_char_types_are_keywords ? get_char32_t_type()
                                                    : get_integer_type(TARG_CHAR32_T_INT_KIND);
}
// Any code other than 1, 2 or 3 means plain char. The same codes choose the block of
// string_array_type_cache in make_string_array_type.
il_type* get_char_type_of_kind(int char_kind) {
  switch (char_kind) {
    case 1: return get_wchar_t_type();
    case 2: return get_char16_type_or_integer();
    case 3: return get_char32_type_or_integer();
    default: return get_integer_type(plain_char_kind);
  }
}

il_type* get_nullptr_type() { return cached_simple(nullptr_type, tk_nullptr, true, true); }
// Kept apart from get_nullptr_type: this type is flagged incomplete and is given no size here.
il_type* get_decltype_nullptr_type() {
  if (!decltype_nullptr_type) {
    decltype_nullptr_type = make_type(tk_nullptr);
    decltype_nullptr_type->type_flags |= tf_incomplete;
    append_type_to_kind_list(decltype_nullptr_type);
  }
  return decltype_nullptr_type;
}

il_type* get_float_type(float_kind fk) { return cached_float(0, fk); }
il_type* get_complex_type(float_kind fk) { return cached_float(1, fk); }
il_type* get_imaginary_type(float_kind fk) { return cached_float(2, fk); }
// Only looks at the cache: it tells whether the type has been made for the current unit, and
// asking does not make it.
int complex_type_exists(float_kind fk) { return float_type_cache[1][fk] != nullptr; }
int imaginary_type_exists(float_kind fk) { return float_type_cache[2][fk] != nullptr; }

il_type* get_vector_type(vector_kind vk) {
  il_type*& slot = vector_type_cache[vk];
  if (!slot) {
    slot = make_type(tk_vector);
    slot->vector.vkind = vk;
    set_type_size_and_alignment(slot);
    append_type_to_kind_list(slot);
  }
  return slot;
}
il_type* get_vecreg_type(vecreg_kind vk) {
  il_type*& slot = vecreg_type_cache[vk];
  if (!slot) {
    slot = make_type(tk_vecreg);
    slot->vector.vkind = vk;
    set_type_size_and_alignment(slot);
    append_type_to_kind_list(slot);
  }
  return slot;
}

il_type* get_error_type() { return cached_simple(error_type, tk_error, true, false); }
il_type* get_unknown_type() { return cached_simple(unknown_type, tk_unknown, true, false); }
il_type* get_void_type() { return cached_simple(void_type, tk_void, false, true); }

// Types are reused only with multi_unit on and for at most 80 elements. Otherwise each call makes
// a new array type, so equal string types can have different addresses.
il_type* make_string_array_type(int char_kind, uint64_t count) {
  bool cacheable = type_modes.multi_unit && count <= kMaxCachedStringLength;
  // A char_kind of 2 with a count of 5 gives slot 2 * 81 + 5 = 167, and the last slot is 3 * 81 +
  // 80 = 323. The char_kind must therefore lie between 0 and 3.
  il_type** slot = cacheable
                       ? &string_array_type_cache[char_kind * (kMaxCachedStringLength + 1) + count]
                       : nullptr;
  if (slot && *slot) return *slot;
  il_type* element = get_char_type_of_kind(char_kind);
  if (type_modes.string_literals_are_const) element = make_qualified_type(element, tq_const);
  il_type* t = make_type(tk_array);
  t->array.element_type = element;
  t->array.element_count = count;
  t->type_flags &= ~tf_incomplete;
  set_type_size_and_alignment(t);
  if (slot) *slot = t;
  append_type_to_kind_list(t);
  return t;
}

il_type* make_char_array_type(uint64_t count) { return make_string_array_type(0, count); }

// --- Derivation lists ------------------------------------------------------------------

il_type* find_derived_type(derivation_code code, il_type* base, uint8_t qualifiers,
                           uint8_t byte, int flag, const il_type* cls) {
  // A code uses only the arguments that tell its types apart. For references, handles and the
  // other codes under default, the first entry with the right code is the answer.
  il_based_type_list_member* prev = nullptr;
  for (il_based_type_list_member* m = base->derived_types; m; prev = m, m = m->next) {
    if (m->code != code) continue;
    const il_type* d = m->derived;
    bool match = true;
    switch (code) {
      case dc_ptr_to_member:
        match = d->ptr_to_member.member_class == cls && pointer_size_byte_of(d) == byte;
        break;
      case dc_pointer:
        match = pointer_size_byte_of(d) == byte;
        break;
      // Qualifiers must match exactly: a const volatile entry does not answer a request for const.
      case dc_qualified:
        match = (d->typeref.qualifiers & tq_all) == qualifiers &&
                ((d->typeref.typeref_flags & trf_memory_model_from_referenced) != 0) ==
                    (flag != 0);
        break;
      default:
        break;
    }
    if (!match) continue;
    // This keeps repeated requests for the same type cheap. It also means a lookup can reorder the
    // list, so do not call it on a base whose derived_types you are walking.
    if (prev) {  // move to front
      prev->next = m->next;
      m->next = base->derived_types;
      base->derived_types = m;
    }
    return m->derived;
  }
  return nullptr;
}

// Does not look for duplicates, so a caller that wants one entry per type has to search with
// find_derived_type first. The new entry goes to the front, where the next search meets it at
// once.
void record_derived_type(derivation_code code, il_type* base, il_type* derived) {
  auto* m = static_cast<il_based_type_list_member*>(
      alloc_il_entry_like(base, sizeof(il_based_type_list_member)));
  m->derived = derived;
  m->code = code;
  m->next = base->derived_types;
  base->derived_types = m;
  if (!template_il_mode && code == dc_ptr_to_member) {
    const il_type* cls = derived->ptr_to_member.member_class;
    if (!is_class_type(cls) || is_dependent_class_or_template_param(cls)) {
      m->unshared = 1;
      note_unshared_derivation(current_tu, base);
    }
  }
  // A base outside the secondary units gains a type that belongs to one. The note goes on the
  // primary unit's list, whichever unit is current.
  if (!m->unshared && il_is_secondary_tu_entry(derived) && !il_is_secondary_tu_entry(base)) {
    m->unshared = 1;
    note_unshared_derivation(primary_tu, base);
  }
}

namespace {

// The unit's list: the live one for the current unit (or when units are not
// tracked), else the unit's saved copy.
il_derivation_base_record** unshared_list_of(translation_unit* unit) {
  if (!unit || unit == current_tu || !unit->storage) return &unshared_derivation_bases;
  // The registration entry tells where this variable's copy lies in the unit's storage, so the
  // lookup depends on register_shared_type_state having run.
  for (tu_variable_entry* v = tu_variables; v; v = v->next)
    if (v->address == &unshared_derivation_bases)
      return reinterpret_cast<il_derivation_base_record**>(unit->storage + v->offset);
  return &unshared_derivation_bases;
}

}  // namespace

void note_unshared_derivation(translation_unit* unit, il_type* base) {
  if (!template_il_mode && (base->type_flags & tf_dependent)) return;
  il_derivation_base_record** list = unshared_list_of(unit);
  il_derivation_base_record* prev = nullptr;
  // A base already noted is only moved to the front, so it keeps one record however many unshared
  // derivations it gains.
  for (il_derivation_base_record* r = *list; r; prev = r, r = r->next) {
    if (r->base != base) continue;
    if (prev) {
      prev->next = r->next;
      r->next = *list;
      *list = r;
    }
    return;
  }
  auto* r = static_cast<il_derivation_base_record*>(
      alloc_in_region(sizeof(il_derivation_base_record), 0));
  r->base = base;
  r->next = *list;
  *list = r;
}

void purge_unshared_derivations() {
  // Walks the live list, so only the current unit's notes are handled. The derived types are
  // unhooked, not destroyed: later searches simply no longer find them, and a new request builds a
  // new type.
  for (il_derivation_base_record* r = unshared_derivation_bases; r; r = r->next) {
    il_based_type_list_member** link = &r->base->derived_types;
    // The link is the pointer that leads to the entry, so removing the first entry needs no
    // special case. After a removal it stays where it is, to test the entry that moved up.
    while (*link) {
      if ((*link)->unshared)
        *link = (*link)->next;
      else
        link = &(*link)->next;
    }
  }
  unshared_derivation_bases = nullptr;
}

// Registered variables are held separately for each unit. primary_basic_types and long_param_lists
// are not registered here.
void register_shared_type_state() {
  register_tu_variable(sizeof unshared_derivation_bases, &unshared_derivation_bases, TU_SLOT_NONE);
  register_tu_variable(sizeof integer_type_cache, integer_type_cache, TU_SLOT_NONE);
  il_type** singles[] = {&distinct_wchar_t_type, &char16_t_type, &char32_t_type, &bool_type,
                         &nullptr_type, &decltype_nullptr_type, &error_type, &unknown_type,
                         &void_type};
  for (il_type** p : singles) register_tu_variable(sizeof *p, p, TU_SLOT_NONE);
  register_tu_variable(sizeof float_type_cache, float_type_cache, TU_SLOT_NONE);
  register_tu_variable(sizeof vector_type_cache, vector_type_cache, TU_SLOT_NONE);
  register_tu_variable(sizeof vecreg_type_cache, vecreg_type_cache, TU_SLOT_NONE);
  register_tu_variable(sizeof string_array_type_cache, string_array_type_cache, TU_SLOT_NONE);
}

// --- Derived-type makers -------------------------------------------------------------

il_type* make_pointer_type(il_type* pointee, uint8_t pointer_size_flags) {
  // With no base there is no list to search or to record in, so each such call gives a new type.
  if (!pointee) {
    // An unrecorded pointer to nothing yet.
    il_type* t = make_type(tk_pointer);
    t->pointer.pointer_size_flags = pointer_size_flags;
    set_type_size_and_alignment(t);
    return t;
  }
  return make_pointer_kind(dc_pointer, pointee, 0, pointer_size_flags);
}
il_type* make_reference_type(il_type* t) {
  return make_pointer_kind(dc_lvalue_reference, t, pf_reference, 0);
}
il_type* make_rvalue_reference_type(il_type* t) {
  return make_pointer_kind(dc_rvalue_reference, t, pf_reference | pf_rvalue, 0);
}
il_type* make_handle_type(il_type* t) { return make_pointer_kind(dc_handle, t, pf_handle, 0); }
il_type* make_tracking_reference_type(il_type* t) {
  return make_pointer_kind(dc_tracking_reference, t, pf_reference | pf_handle, 0);
}
il_type* make_interior_ptr_type(il_type* t) {
  return make_pointer_kind(dc_interior_ptr, t, pf_interior_ptr, 0);
}
il_type* make_pin_ptr_type(il_type* t) { return make_pointer_kind(dc_pin_ptr, t, pf_pin_ptr, 0); }

namespace {

// A copy of a routine type with its own supplement and parameter list head.
il_type* copy_routine_type_shallow(const il_type* r) {
  il_type* copy = make_type(tk_routine);
  il_routine_type_supplement* fresh = copy->routine.routine_supplement;
  *fresh = *r->routine.routine_supplement;
  // The copy still shares the original's parameter nodes. Finish a parameter list before copying,
  // because a parameter appended to a non-empty list of either type would show up in both.
  fresh->associated_routine = nullptr;
  copy->routine.return_type = r->routine.return_type;
  copy->size = r->size;
  copy->alignment = r->alignment;
  return copy;
}

// The class operand loses its typeref layers (their qualifiers go to the
// member); a member routine type gets the class as its "this" class and
// the requested member qualifiers, copied when it already serves another.
void adjust_ptr_to_member_operands(il_type** cls, il_type** member) {
  uint8_t qualifiers = 0;
  if (*cls && !is_class_type(*cls) && !is_template_param_type(*cls)) {
    if ((*cls)->kind == tk_typeref || (*cls)->kind == tk_array)
      qualifiers = get_type_qualifiers(*cls, !type_modes.cplusplus);
  }
  if (*cls && (*cls)->kind == tk_typeref) *cls = skip_typerefs(*cls);
  il_type* r = skip_typerefs(*member);
  if (!r || r->kind != tk_routine) return;
  il_routine_type_supplement* s = r->routine.routine_supplement;
  // The type can stay as it is if it has a "this" class, already holds the wanted qualifiers,
  // agrees on tq_near and is not of convention class 3. If it holds const, a wanted const keeps
  // it, while const volatile does not and gets volatile added below.
  bool keep = s->this_class && (qualifiers & ~s->member_qualifiers & ~tq_near) == 0 &&
              ((s->member_qualifiers & tq_near) != 0) == ((qualifiers & tq_near) != 0) &&
              convention_class(s) != 3;
  if (keep) return;
  // A type whose return type is already set is copied before the change; one without a return type
  // is changed in place.
  if (r->routine.return_type) r = copy_routine_type_shallow(r);
  s = r->routine.routine_supplement;
  if (!s->this_class) s->this_class = skip_typerefs(*cls);
  s->member_qualifiers |= qualifiers;
  if (convention_class(s) == 3) set_convention_class(s, 2);
  *member = r;
}

}  // namespace

il_type* make_ptr_to_member_function_type(il_type* cls, il_type* routine_type) {
  return make_ptr_to_member_type(set_routine_type_this_class(routine_type, cls), cls);
}

il_type* make_ptr_to_member_type(il_type* member_type, il_type* cls, uint8_t byte) {
  // This must come before the search: it may replace the member type, whose list is searched, and
  // it strips typerefs from the class, which is compared by address.
  adjust_ptr_to_member_operands(&cls, &member_type);
  if (il_type* found = find_derived_type(dc_ptr_to_member, member_type, 0, byte, 0, cls))
    return found;
  il_type* t = make_type(tk_ptr_to_member);
  t->ptr_to_member.member_class = cls;
  t->ptr_to_member.member_type = member_type;
  t->ptr_to_member.pointer_size_flags = byte;
  set_type_size_and_alignment(t);
  record_derived_type(dc_ptr_to_member, member_type, t);
  return t;
}

il_type* make_qualified_type(il_type* t, uint8_t qualifiers) {
  qualifiers &= tq_all;
  il_type* array = nullptr;
  il_type* element = t;
  // An array is qualified through its innermost element, and its levels are rebuilt around the
  // result at the end.
  if (is_array_type(t)) {
    array = t;
    element = array_innermost_element_type(t);
  }
  uint8_t existing = 0;
  if (element->kind == tk_typeref || element->kind == tk_array)
    existing = get_type_qualifiers(element, !type_modes.cplusplus);
  // Qualifiers already present are dropped, so asking for const on a const int returns t itself.
  qualifiers &= static_cast<uint8_t>(~existing);
  if (!qualifiers) return t;
  // Of all the qualifiers a reference accepts only restrict; the others are dropped without a
  // message.
  if (is_reference_type(element)) {
    qualifiers &= tq_restrict;
    if (!qualifiers) return t;
  }
  // In C++ const and volatile on a function type (through a typedef or a
  // template parameter) are ignored.
  if (type_modes.cplusplus && skip_typerefs(element)->kind == tk_routine) {
    qualifiers &= static_cast<uint8_t>(~(tq_const | tq_volatile));
    if (!qualifiers) return t;
  }
  int flag = 0;
  if (qualifiers & (tq_near | tq_far)) {
    // A near or far that the element has anyway is recorded as a flag, not as a qualifier. The
    // qualifiers can become 0 here, and a layer that carries just the flag is still made.
    uint8_t implied = type_is_far(element) ? tq_far : tq_near;
    if (qualifiers & implied) {
      qualifiers &= static_cast<uint8_t>(~implied);
      flag = 1;
    }
  }
  if (existing) {
    // Fold the unnamed qualifier layers into one.
    while (element->kind == tk_typeref && !element->header.name &&
           (element->typeref.qualifiers & tq_all)) {
      // Adding volatile to an unnamed const layer over int gives const volatile directly over int,
      // so the order in which qualifiers were added does not matter. A named layer, such as a
      // typedef, ends the folding and keeps its name.
      qualifiers |= element->typeref.qualifiers & tq_all;
      if (element->typeref.typeref_flags & trf_memory_model_from_referenced) flag = 1;
      element = element->typeref.referenced_type;
    }
  }
  il_type* q = find_derived_type(dc_qualified, element, qualifiers, 0, flag, nullptr);
  if (!q) {
    q = make_type(tk_typeref);
    q->typeref.referenced_type = element;
    q->typeref.qualifiers = qualifiers;
    if (flag) q->typeref.typeref_flags |= trf_memory_model_from_referenced;
    // The layer is incomplete if its element is at this moment; the flag is copied once, when the
    // layer is made.
    q->type_flags = element->type_flags & tf_incomplete;
    set_type_size_and_alignment(q);
    record_derived_type(dc_qualified, element, q);
  }
  if (!array) return q;
  // The array levels are built anew on each call, so qualifying the same array twice gives two
  // addresses over the same element type.
  il_type* rebuilt = rebuild_array_chain(array, q);
  // This entry points backwards: it hangs on the new array and leads to the original, so the array
  // without the added qualifiers can be found again.
  record_derived_type(dc_qualified_array_origin, rebuilt, skip_typerefs(array));
  return rebuilt;
}

// A null source, or one that is neither a typeref nor an array, brings no qualifiers, and t comes
// back unchanged.
il_type* requalify_type(const il_type* source, il_type* t) {
  uint8_t q = 0;
  if (source && (source->kind == tk_typeref || source->kind == tk_array))
    q = get_type_qualifiers(source, !type_modes.cplusplus);
  return make_qualified_type(t, q);
}

// Copies only the kind of pointer from the model, and outside cli_mode not even that: its pointer
// size flags are not passed on.
il_type* make_pointer_like_type(il_type* t, const il_type* of) {
  if (type_modes.cli_mode) {
    if (is_interior_ptr_type(of)) return make_interior_ptr_type(t);
    if (is_pin_ptr_type(of)) return make_pin_ptr_type(t);
    if (is_handle_type(of)) return make_handle_type(t);
  }
  return make_pointer_type(t);
}

il_type* make_reference_like_type(il_type* t, const il_type* of) {
  if (is_rvalue_reference_type(of)) return make_rvalue_reference_type(t);
  if (type_modes.cli_mode && is_tracking_reference_type(of))
    return make_tracking_reference_type(t);
  return make_reference_type(t);
}

// Applies the C++ reference collapsing rules: && on an rvalue reference stays one, and the other
// combinations give an lvalue reference. A tracking reference stays one under either declarator,
// and a type that is not a reference is returned as it came.
il_type* collapse_reference_type(il_type* reference, bool rvalue_declarator) {
  il_type* r = skip_typerefs(reference);
  if (!r || r->kind != tk_pointer || !(r->pointer.pointer_flags & pf_reference)) return reference;
  if (r->pointer.pointer_flags & pf_handle) return make_tracking_reference_type(r->pointer.pointee);
  if (rvalue_declarator && (r->pointer.pointer_flags & pf_rvalue)) return r;
  return make_reference_type(r->pointer.pointee);
}

// --- Routine types --------------------------------------------------------------------

il_param_type* make_param_type_at(il_type* type, source_position) {
  // The abstract-class check of class parameters belongs to the class
  // module; with the null position nothing would be reported anyway.
  return make_param_type(type);
}

namespace {

// The end of each long parameter list being built, so that appending to it
// does not walk it. An entry is trusted only while its list still starts
// and ends where it did when last extended.
struct param_list_end {
  il_param_type* head;
  il_param_type* tail;
  uint32_t count;
};
std::unordered_map<const il_type*, param_list_end> long_param_lists;
// Shorter lists are walked on every append. The 32nd parameter makes the first entry, and the 33rd
// is the first to be placed without a walk.
constexpr uint32_t long_param_list = 32;

}  // namespace

// Numbers the parameter from 1 and links it at the end. It must come without a successor, since
// its next pointer is not set here.
void append_param_type(il_type* routine_type, il_param_type* param) {
  il_routine_type_supplement* s = routine_type->routine.routine_supplement;
  uint32_t ordinal = 1;
  il_param_type** link = &s->first_param;
  auto known = s->first_param ? long_param_lists.find(routine_type) : long_param_lists.end();
  if (known != long_param_lists.end() && known->second.head == s->first_param && known->second.tail &&
      !known->second.tail->next) {
    ordinal = known->second.count + 1;
    link = &known->second.tail->next;
  } else {
    while (*link) {
      ++ordinal;
      link = &(*link)->next;
    }
  }
  param->ordinal = ordinal;
  *link = param;
  if (ordinal >= long_param_list) long_param_lists[routine_type] = param_list_end{s->first_param, param, ordinal};
}

// The parameters end at the first null, so p1, null, p3 gives a routine with one parameter.
// Routine types are not looked up: each call makes a new one.
il_type* make_routine_type(il_type* return_type, il_type* p1, il_type* p2, il_type* p3,
                           il_type* p4, il_type* p5, bool flag_a, bool has_ellipsis) {
  il_type* t = make_type(tk_routine);
  t->routine.return_type = return_type;
  il_type* params[] = {p1, p2, p3, p4, p5};
  for (il_type* p : params) {
    if (!p) break;
    append_param_type(t, make_param_type_at(p, null_source_position));
  }
  il_routine_type_supplement* s = t->routine.routine_supplement;
  if (has_ellipsis) s->routine_type_flags |= rtf_has_ellipsis;
  if (flag_a) s->routine_type_flags |= rtf_flag_b;
  return t;
}

// The result may be a different type from the argument, so callers must go on with what is
// returned. A routine type without a "this" class is changed in place, which everyone holding it
// will see.
il_type* set_routine_type_this_class(il_type* routine_type, il_type* cls) {
  // A typedef's routine type ("typedef int ft(int) const; ft C::*p") is
  // the typedef's: the member gets its own copy.
  if (routine_type->kind == tk_typeref)
    return set_routine_type_this_class(copy_routine_type_shallow(skip_typerefs(routine_type)), cls);
  il_routine_type_supplement* s = routine_type->routine.routine_supplement;
  if (s->this_class && s->this_class != cls) {
    // Another class already owns this type: give the member its own copy.
    routine_type = copy_routine_type_shallow(routine_type);
    s = routine_type->routine.routine_supplement;
  }
  s->this_class = cls;
  return routine_type;
}

namespace {

// Looks through pointers, references, arrays and routine types, but not into classes or pointers
// to members. Nesting deeper than 64 levels is not followed and counts as having no generic
// parameter.
bool involves_generic_param(const il_type* t, int depth = 0) {
  if (!t || depth > 64) return false;
  if (is_generic_param_type(t)) return true;
  const il_type* s = skip_typerefs(t);
  if (!s) return false;
  switch (s->kind) {
    case tk_pointer:
      return involves_generic_param(s->pointer.pointee, depth + 1);
    case tk_array:
      return involves_generic_param(s->array.element_type, depth + 1);
    case tk_routine: {
      if (involves_generic_param(s->routine.return_type, depth + 1)) return true;
      const il_routine_type_supplement* rs = s->routine.routine_supplement;
      for (const il_param_type* p = rs ? rs->first_param : nullptr; p; p = p->next)
        if (involves_generic_param(p->type, depth + 1)) return true;
      return false;
    }
    default:
      return false;
  }
}

}  // namespace

// Forces the clrcall convention on a routine type that involves a generic parameter. Once it is
// set, a second call on the same type returns at once, so a message is given at most once for a
// type.
void check_generic_routine_type(il_type* routine_type, const source_position* position) {
  il_routine_type_supplement* s = routine_type->routine.routine_supplement;
  constexpr uint8_t clrcall = 6;
  if (s->calling_convention == clrcall || !involves_generic_param(routine_type)) return;
  // The ellipsis error takes precedence over the convention warning. Neither stops the change of
  // convention that follows.
  if (s->routine_type_flags & rtf_has_ellipsis)
    error_at(2427, position);
  else if (s->routine_type_flags_2 & 0x10)  // convention written explicitly
    warning_at(2426, position);
  s->calling_convention = clrcall;
}
