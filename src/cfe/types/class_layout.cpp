/*
 * Computes the size and alignment of a class, struct or union and the offsets of its members and
 * base subobjects. layout_class drives it by moving one position, a byte offset plus a bit offset
 * in layout_state, over the primary base or virtual-table pointer, the other direct non-virtual
 * bases, the fields and then the virtual bases, and by rounding the end up to the class alignment.
 * Offsets of indirect bases are derived last, from the bases placed before. Bases must be laid out
 * before the classes derived from them, because their sizes, flags and offsets are read here. Two
 * caches keyed by class supplement last across calls until init_class_layout_for_tu empties them.
 */
#include "cfe/types/class_layout.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cfe/class/base_classes.h"
#include "cfe/diag/diag_bridge.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/driver/pointer_map.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/pp/pragmas.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

// load_layout_settings rewrites the five flags from the front end's settings for each class, while
// gnu_abi_version is not touched there and keeps whatever value it holds.
layout_settings layout_config = {false, false, true, true, false, 30200};

// Called at the start of each layout_class, so a changed flag takes effect with the next class.
// The bug emulation flag is read before gnu_abi_layout because it implies it: emulating the unsafe
// bugs without the rest of that layout is not a state the code can reach from here.
void load_layout_settings() {
  const int* nf = fe_settings.named_flags;
  layout_config.gnu_layout_bug_emulation = nf[nf_emulate_unsafe_gnu_abi_bugs] != 0;
  layout_config.gnu_abi_layout = nf[nf_emulate_gnu_abi_bugs] != 0 || layout_config.gnu_layout_bug_emulation;
  layout_config.reuse_tail_padding = nf[nf_reuse_tail_padding] != 0;
  layout_config.packing_affects_bases = nf[nf_packing_applies_to_base_classes] != 0;
  layout_config.tail_padding_warnings = nf[nf_warn_about_tail_padding_use] != 0;
}

namespace {

// The position and running totals for one class. A layout_state lives for one layout_class call;
// results that must survive are copied to the type, its supplement, its fields and its base
// records.
struct layout_state {
  il_type* cls = nullptr;
  il_class_type_supplement* supp = nullptr;
  uint64_t offset = 0;
  // Bits already used in the byte at `offset`. add_to_offset carries whole bytes over, so this
  // stays below TARG_CHAR_BIT.
  uint64_t bit_offset = 0;
  uint32_t alignment = 1;
  // Set with the first size error, so later overflows in the same class stay silent and the layout
  // can run on to its end.
  bool too_large = false;
  // The declared type of the bit field that opened the current container when whole containers are
  // allocated; null when none is open. Only its size is compared when a later field asks to join.
  const il_type* open_container = nullptr;
  uint64_t container_bits_left = 0;
  // The last byte occupied by the direct non-virtual bases, inclusive rather than one past the
  // end. It starts at 0, so a class without bases and one whose bases end in byte 0 look the same.
  uint64_t data_end = 0;
  il_base_class* last_base = nullptr;
  bool is_union = false;
  // The bits (from the class's start) that the reversed bit fields placed
  // without containers are read from, as [first, end) pairs.
  std::vector<std::pair<uint64_t, uint64_t>> reversed_bits;
};

bool gnu_mode() { return type_modes.gnu_c_mode || type_modes.gnu_cpp_mode; }
bool cplusplus() { return type_modes.cplusplus; }

il_class_type_supplement* supp_of(const il_type* cls) {
  const il_type* c = skip_typerefs(cls);
  return c && is_class_type(c) ? c->class_part.class_supplement : nullptr;
}

bool class_packed(const il_type* cls) {
  return (skip_typerefs(cls)->class_part.class_flags[ccf_class] & ccf_class_packed) != 0;
}
bool field_packed(const il_field* f) { return (f->field_flags[1] & ff1_packed) != 0; }
bool is_bit_field(const il_field* f) { return (f->field_flags[1] & ff1_bit_field) != 0; }
// A zero declared_width means bit_field_width is also the declared width. Where the two differ,
// the bits beyond bit_field_width are padding.
uint32_t declared_width(const il_field* f) {
  return f->declared_width ? f->declared_width : f->bit_field_width;
}

bool reversed_bit_fields(const layout_state& st) {
  return (st.supp->layout_flags & clf_reversed_bit_fields) != 0;
}

// A reversed bit field is read from the far end of its container, so the
// container must hold only bit fields of its size: such classes allocate
// whole containers as the Microsoft layout does.
bool microsoft_bit_fields(const layout_state& st) {
  return TARG_MICROSOFT_BIT_FIELD_ALLOCATION ||
         (st.supp->layout_flags & (clf_microsoft_bit_fields | clf_reversed_bit_fields));
}

bool is_polymorphic(const il_type* cls) {
  return (skip_typerefs(cls)->class_part.class_flags[ccf_class] & 0x08) != 0;
}

// Asked only of classes being laid out and their bases: their lists are
// complete.
bool has_virtual_bases(const il_type* cls) {
  // The answer is kept in two flags of the supplement: one says that the list was searched, the
  // other what was found. The first is set even when the answer is no, so the list is walked once
  // per class.
  il_class_type_supplement* s = supp_of(cls);
  if (!s) return false;
  if (!(s->layout_flags & clf_virtual_bases_known)) {
    s->layout_flags |= clf_virtual_bases_known;
    for (il_base_class* b = s->base_classes; b; b = b->next)
      if (b->base_flags & bcf_virtual) {
        s->layout_flags |= clf_has_virtual_bases;
        break;
      }
  }
  return (s->layout_flags & clf_has_virtual_bases) != 0;
}

const il_type* base_class_type(const il_base_class* b) { return skip_typerefs(b->base); }

// A laid-out base counts without its virtual bases, which the most derived class places once for
// all. A type that has no such record falls back to its complete size.
uint64_t base_size_without_vbases(const il_type* b) {
  const il_class_type_supplement* s = supp_of(b);
  return s && (s->layout_flags & clf_laid_out) ? s->size_without_virtual_bases : skip_typerefs(b)->size;
}
uint32_t base_alignment_without_vbases(const il_type* b) {
  const il_class_type_supplement* s = supp_of(b);
  uint32_t a = s && (s->layout_flags & clf_laid_out) ? s->alignment_without_virtual_bases
                                                      : skip_typerefs(b)->alignment;
  return a ? a : 1;
}

// An alignment of 0 or 1 leaves the value alone, which also avoids a division by zero. For example
// 13 with alignment 8 gives 13 + (8 - 5) = 16.
uint64_t round_up(uint64_t v, uint64_t a) { return a > 1 && v % a ? v + (a - v % a) : v; }

// --- Offsets -------------------------------------------------------------------------

bool add_to_offset(layout_state& st, uint64_t bytes, uint64_t bits) {
  // Compares with the room left instead of adding first, so the sum cannot wrap. This relies on
  // st.offset staying at or below the maximum, which the checks here preserve.
  if (bytes > TARG_MAX_CLASS_OBJECT_SIZE - st.offset) return false;
  uint64_t offset = st.offset + bytes;
  uint64_t bit = st.bit_offset;
  // Bits are added to those of the open byte and whole bytes are carried. With 8-bit bytes, bit 5
  // plus 13 bits gives 18, that is two more bytes and bit 2. The state is written after the last
  // check, so a failed call leaves the position unchanged.
  if (bits) {
    if (bits > UINT64_MAX - bit) return false;
    bit += bits;
    uint64_t whole = bit / TARG_CHAR_BIT;
    if (whole > TARG_MAX_CLASS_OBJECT_SIZE - offset) return false;
    offset += whole;
    bit %= TARG_CHAR_BIT;
  }
  st.offset = offset;
  st.bit_offset = bit;
  return true;
}

bool align_offset(layout_state& st, uint64_t a) {
  // A partly used byte is finished first, even for alignment 1, because anything aligned must
  // start on a byte. Offset 4, bit 3 with alignment 4 therefore goes to 5 and then to 8.
  if (st.bit_offset && !add_to_offset(st, 0, TARG_CHAR_BIT - st.bit_offset)) return false;
  if (a > 1 && st.offset % a) return add_to_offset(st, a - st.offset % a, 0);
  return true;
}

void report_too_large(layout_state& st) {
  if (st.too_large) return;
  st.too_large = true;
  error_at(cplusplus() ? 104 : 105, &st.cls->header.position);
}

// What padding was inserted to align: a field, a base or the class end.
struct padded_thing {
  const il_field* field = nullptr;
  const il_base_class* base = nullptr;
};

// Counts just the bytes left wholly unused. A byte that already holds some bits is not padding, so
// going from offset 4, bit 3 to offset 8 reports 8 - 4 - 1 = 3 bytes starting at offset 5, and
// merely finishing a byte reports nothing.
void report_padding(const layout_state& st, const padded_thing& thing, uint64_t old_offset,
                    uint64_t old_bit, uint64_t new_offset) {
  uint64_t partial = old_bit ? 1 : 0;
  uint64_t count = new_offset - old_offset - partial;
  if (count == 0 || !diag_message_enabled(ds_remark, 1788)) return;
  const fe_symbol* named = st.cls->header.symbol;
  const il_type* base_type = nullptr;
  std::string separator;
  if (thing.field && thing.field->header.symbol) named = thing.field->header.symbol;
  if (thing.base) {
    separator = ":: ";
    base_type = thing.base->base;
  }
  std::string bytes = std::to_string(count) + (count > 1 ? " bytes" : " byte");
  std::string where = std::to_string(old_offset + partial);
  const source_position* pos =
      thing.field ? &thing.field->header.position : &st.cls->header.position;
  diag_at_inserts(ds_remark, 1788, pos, "ssnst", bytes.c_str(), where.c_str(), named,
                  separator.c_str(), base_type);
}

// Aligns the position for a thing, with the padding remark; error 104/105
// on overflow.
bool align_for(layout_state& st, uint64_t a, const padded_thing& thing) {
  uint64_t old_offset = st.offset, old_bit = st.bit_offset;
  if (!align_offset(st, a)) {
    report_too_large(st);
    return false;
  }
  if (st.offset != old_offset || st.bit_offset != old_bit)
    report_padding(st, thing, old_offset, old_bit, st.offset);
  return true;
}

bool advance(layout_state& st, uint64_t bytes, uint64_t bits) {
  if (add_to_offset(st, bytes, bits)) return true;
  report_too_large(st);
  return false;
}

void raise_alignment(layout_state& st, uint32_t a) {
  if (a > st.alignment) st.alignment = a;
}

// Sizes are kept in whole bytes, so this must run before st.offset is taken as a size; otherwise
// the bits in the last byte would be lost.
void finish_partial_byte(layout_state& st) {
  if (!st.bit_offset) return;
  uint64_t old_offset = st.offset, old_bit = st.bit_offset;
  if (!add_to_offset(st, 0, TARG_CHAR_BIT - st.bit_offset)) {
    report_too_large(st);
    return;
  }
  report_padding(st, padded_thing{}, old_offset, old_bit, st.offset);
}

// --- Empty class subobjects --------------------------------------------------------------

struct placed_subobject {
  const il_type* type;
  uint64_t offset;
};

// The flag is also set for a class that is itself empty, as compute_empty_class_flag starts from
// that answer. It must be current for each base and member type before they are placed.
bool contains_empty_subobjects(const il_type* t) {
  const il_class_type_supplement* s = supp_of(t);
  return s && (s->layout_flags & clf_contains_empty_subobjects);
}

// The empty class subobjects of a type placed at an offset; array elements
// are looked at only inside [low, high].
void collect_empty_subobjects(const il_type* t, uint64_t at, uint64_t low, uint64_t high,
                              std::vector<placed_subobject>* out) {
  check_nesting_depth("class");
  t = skip_typerefs(t);
  if (!t) return;
  if (t->kind == tk_array) {
    const il_type* e = skip_typerefs(array_innermost_element_type(t));
    if (!e || !is_class_type(e) || !(class_is_empty(e) || contains_empty_subobjects(e))) return;
    // An element of size 0 is stepped by 1 so that the division below is defined.
    uint64_t size = e->size ? e->size : 1;
    uint64_t count = array_total_element_count(t);
    // Skips the elements that end before the window and stops once one starts after it, so a huge
    // array costs no more than the part near the candidate. With low 100, array offset 0 and
    // element size 8, the walk starts at index 12, offset 96, the element that covers byte 100.
    uint64_t first = low > at ? (low - at) / size : 0;
    for (uint64_t i = first; i < count; ++i) {
      uint64_t o = at + i * size;
      if (o > high) break;
      collect_empty_subobjects(e, o, low, high, out);
    }
    return;
  }
  if (!is_class_type(t)) return;
  if (class_is_empty(t)) out->push_back({t, at});
  if (!contains_empty_subobjects(t)) return;
  const il_class_type_supplement* s = t->class_part.class_supplement;
  // Virtual bases are left out because their place depends on the complete class, not on this
  // type. Indirect bases are left out because the recursion reaches them through the direct ones
  // and would otherwise report them twice.
  for (il_base_class* b = s->base_classes; b; b = b->next)
    if ((b->base_flags & bcf_direct) && !(b->base_flags & bcf_virtual))
      collect_empty_subobjects(b->base, at + b->base_offset, low, high, out);
  for (il_field* f = t->class_part.first_field; f; f = f->next)
    if (!is_bit_field(f) && !(f->field_flags[1] & ff1_anonymous_holder))
      collect_empty_subobjects(f->type, at + f->byte_offset, low, high, out);
}

// The empty subobjects already placed in the class being laid out.
std::vector<placed_subobject> placed_empty_subobjects(const layout_state& st, uint64_t low,
                                                      uint64_t high) {
  // Relies on bcf_placed and ff1_laid_out being set after a base or field has its offset. The one
  // being placed is therefore not compared with itself, and records whose offsets are merely
  // derived do not repeat a subobject found through its parent.
  std::vector<placed_subobject> placed;
  for (il_base_class* b = st.supp->base_classes; b; b = b->next)
    if (b->base_flags & bcf_placed) collect_empty_subobjects(b->base, b->base_offset, low, high, &placed);
  for (il_field* f = st.cls->class_part.first_field; f; f = f->next)
    if ((f->field_flags[1] & ff1_laid_out) && !is_bit_field(f) &&
        !(f->field_flags[1] & ff1_anonymous_holder))
      collect_empty_subobjects(f->type, f->byte_offset, low, high, &placed);
  return placed;
}

// Tells whether placing `t` at `at` would give two subobjects of the same empty class one address,
// which C++ forbids. Callers respond by moving the candidate up by its alignment and asking again.
bool subobjects_conflict(const layout_state& st, const il_type* t, uint64_t at) {
  // The flag describes the class being laid out, so compute_empty_class_flag must have run before
  // the first base is placed. Classes with no empty subobject leave here without the search.
  if (!(st.supp->layout_flags & clf_contains_empty_subobjects)) return false;
  uint64_t size = skip_typerefs(t)->size;
  uint64_t high = at + (size ? size : 1);
  std::vector<placed_subobject> candidate;
  collect_empty_subobjects(t, at, at, high, &candidate);
  if (candidate.empty()) return false;
  std::vector<placed_subobject> placed = placed_empty_subobjects(st, at, high);
  for (const placed_subobject& c : candidate)
    for (const placed_subobject& p : placed)
      if (c.offset == p.offset && classes_are_same(c.type, p.type)) return true;
  return false;
}

// --- Fields -----------------------------------------------------------------------------------

int apply_field_alignment_attributes(il_field* f, const il_type* cls, uint32_t* r) {
  if (uint32_t v = f->alignment_attribute) {
    // GNU modes refuse to lower the alignment of a field unless it or its class is packed. An
    // attribute of 2 on a field of alignment 4 gives the warning and keeps 4; storing 4 in the
    // field means that later calls for it do not warn again.
    if (gnu_mode() && v < *r && !field_packed(f) && !class_packed(cls)) {
      warning_at(1174, &f->header.position);
      f->alignment_attribute = *r;
    } else {
      *r = v;
    }
    return 1;
  }
  if (field_packed(f)) {
    *r = 1;
    return 1;
  }
  return 0;
}

const il_attribute* find_attribute(const il_attribute* list, uint8_t kind) {
  for (const il_attribute* a = list; a; a = a->next)
    if (a->attribute_kind == kind) return a;
  return nullptr;
}

// The constant argument of an attribute as a number; false when there is none.
bool attribute_constant(const il_attribute* a, uint64_t* value) {
  // Accepts two forms of argument: an integer constant, whose bits are the number, and a type,
  // whose alignment is. Other constants and missing arguments answer false and leave *value unset.
  const il_attribute_arg* arg = a ? a->arguments : nullptr;
  if (!arg) return false;
  if (arg->arg_kind == 3 && arg->value) {
    const auto* c = static_cast<const il_constant*>(arg->value);
    if (c->kind != ck_integer) return false;
    *value = c->integer_value.bits;
    return true;
  }
  if (arg->arg_kind == 4 && arg->value) {
    *value = type_alignment(static_cast<const il_type*>(arg->value));
    return true;
  }
  return false;
}

uint64_t declared_type_size(const il_field* f) { return skip_typerefs(f->type)->size; }

// The position has already passed the bits in use, so adding the bits left reaches the container's
// end. A 32-bit container with 5 bits used moves by 27 bits, to a byte boundary 4 bytes after its
// start. Without an open container nothing happens, so callers need not check.
void close_container(layout_state& st) {
  if (!st.open_container) return;
  uint64_t old_offset = st.offset, old_bit = st.bit_offset;
  if (!add_to_offset(st, 0, st.container_bits_left))
    report_too_large(st);
  else
    report_padding(st, padded_thing{}, old_offset, old_bit, st.offset);
  st.open_container = nullptr;
  st.container_bits_left = 0;
}

void update_alignment_for_bit_field(layout_state& st, const il_field* f, uint32_t d) {
  uint32_t w = f->bit_field_width;
  uint32_t W = declared_width(f);
  bool named = f->header.name != nullptr;
  // Whether a bit field's type counts for the class alignment depends on the target. A field wider
  // than its type and a non-zero field with an alignment attribute count whatever the target
  // settings say; the rest depends on zero width, unions and unnamed fields.
  bool raise = (layout_config.gnu_abi_layout && st.is_union) || (W != w && W != 0) ||
               (w != 0 && f->alignment_attribute) ||
               ((w != 0 || TARG_ZERO_WIDTH_BIT_FIELD_AFFECTS_STRUCT_ALIGNMENT) &&
                (!st.is_union || TARG_BIT_FIELD_AFFECTS_UNION_ALIGNMENT) &&
                (TARG_UNNAMED_BIT_FIELD_AFFECTS_STRUCT_ALIGNMENT || named));
  if (raise) {
    uint32_t dd = d;
    if (w == 0 && st.is_union && layout_config.gnu_abi_layout && dd < TARG_ALIGNOF_INT)
      dd = TARG_ALIGNOF_INT;
    if (!TARG_USER_CONTROL_OF_STRUCT_PACKING_AFFECTS_BIT_FIELDS) cap_by_class_pack(st.cls, &dd);
    raise_alignment(st, dd);
  }
  // In 64-bit mode a zero-width field also moves the position to a boundary of its declared type,
  // even where packing has reduced the alignment used so far. The loop stops on overflow because
  // advance then reports the error and answers false.
  if (targ_64bit_mode && w == 0) {
    uint32_t ta = type_alignment(f->type);
    if (st.bit_offset) advance(st, 0, TARG_CHAR_BIT - st.bit_offset);
    while (ta > 1 && st.offset % ta && advance(st, 1, 0)) {
    }
  }
}

// The integer kind of a container for a bit field wider than its type.
integer_kind wide_container_kind(uint32_t W) {
  // Chooses the largest integer kind whose bits do not exceed the declared width. With a 32-bit
  // int and a 64-bit long, width 40 gives int. Kinds of equal size resolve to the later one in the
  // list, and char remains when none fits.
  integer_kind best = ik_char;
  for (integer_kind k : {ik_short, ik_int, ik_long, ik_long_long})
    if (W >= targ_integer_kind_size(k) * TARG_CHAR_BIT) best = k;
  return best;
}

integer_kind kind_of_size(uint64_t size) {
  for (integer_kind k : {ik_char, ik_short, ik_int, ik_long, ik_long_long})
    if (targ_integer_kind_size(k) == size) return k;
  return ik_long_long;
}

// The smallest container (TARG_BIT_FIELD_CONTAINER_SIZE 0).
integer_kind smallest_container_kind(const layout_state& st, uint32_t w) {
  // Takes the first kind whose aligned unit around the current byte still has room. With 8-bit
  // bytes, 10 bits at offset 1, bit 4 need 14 bits from that byte: an aligned short leaves 8, an
  // int of size and alignment 4 leaves (0 + 4 - 1) * 8 = 24, so int is chosen.
  if (st.bit_offset + w <= static_cast<uint64_t>(TARG_CHAR_BIT)) return ik_char;
  for (integer_kind k : {ik_short, ik_int, ik_long}) {
    uint64_t size = targ_integer_kind_size(k);
    uint64_t align = targ_integer_kind_alignment(k);
    uint64_t unit_start = align > 1 ? st.offset - st.offset % align : st.offset;
    uint64_t bits_available = (unit_start + size - st.offset) * TARG_CHAR_BIT;
    if (unit_start + size > st.offset && bits_available >= st.bit_offset + w) return k;
  }
  // No unit around the current position has room, so the choice goes by width alone and the
  // caller's crossing test then moves the field to a fresh unit.
  uint64_t bytes = (w + TARG_CHAR_BIT - 1) / TARG_CHAR_BIT;
  for (integer_kind k : {ik_char, ik_short, ik_int, ik_long, ik_long_long})
    if (targ_integer_kind_size(k) >= bytes) return k;
  return ik_long_long;
}

// Moves the position to where the bit field may start and raises the class alignment for it. It
// does not pass over the field's own bits; allocate_field does that after recording the offsets.
// Throughout, v is the container's size in bytes and d its alignment.
void place_bit_field_aligned(layout_state& st, il_field* f) {
  const il_type* cls = st.cls;
  uint32_t w = f->bit_field_width;
  uint32_t W = declared_width(f);
  padded_thing thing{f, nullptr};
  uint64_t v = declared_type_size(f);
  uint32_t d = 1;
  if (w == 0) {
    if (TARG_ZERO_WIDTH_BIT_FIELD_ALIGNMENT > 0)
      d = static_cast<uint32_t>(TARG_ZERO_WIDTH_BIT_FIELD_ALIGNMENT);
    else if (TARG_ZERO_WIDTH_BIT_FIELD_ALIGNMENT < 0)
      d = field_alignment(f, cls, false);
    // With whole containers, a zero-width field acts only as the end of an open one. When none is
    // open its alignment drops to 1, so it moves the position no further than the next byte
    // boundary.
    if (microsoft_bit_fields(st)) {
      if (st.open_container)
        close_container(st);
      else
        d = 1;
    }
  } else if (W != w && W != 0) {
    integer_kind k = wide_container_kind(W);
    v = targ_integer_kind_size(k);
    d = targ_integer_kind_alignment(k);
    align_for(st, d, thing);
  } else if (TARG_BIT_FIELD_CONTAINER_SIZE > 0) {
    v = static_cast<uint64_t>(TARG_BIT_FIELD_CONTAINER_SIZE);
    d = v == 1 ? 1 : targ_integer_kind_alignment(kind_of_size(v));
    apply_field_alignment_attributes(f, cls, &d);
  } else if (TARG_BIT_FIELD_CONTAINER_SIZE < 0) {
    d = field_alignment(f, cls, false);
    if (layout_config.gnu_abi_layout && v < d) v = d;
  } else {
    integer_kind k = smallest_container_kind(st, w);
    v = targ_integer_kind_size(k);
    d = targ_integer_kind_alignment(k);
    apply_field_alignment_attributes(f, cls, &d);
  }
  if (TARG_USER_CONTROL_OF_STRUCT_PACKING_AFFECTS_BIT_FIELDS &&
      (!gnu_mode() || (w != 0 && !f->alignment_attribute)))
    cap_by_class_pack(cls, &d);
  const bool ms = microsoft_bit_fields(st);
  uint32_t p = skip_typerefs(cls)->class_part.pack_value;
  // Under a GNU pack value the field follows the previous bits directly, even across a unit of its
  // type. Returning here leaves the position alone; the class alignment still rises to the smaller
  // of the type's alignment and the pack value, so pack 2 with a type of alignment 4 contributes
  // 2.
  if (gnu_mode() && !ms && !f->alignment_attribute && p && w != 0 &&
      (layout_config.gnu_abi_version >= 30300 || !st.is_union)) {
    uint32_t t = type_alignment(f->type);
    if (t >= d) {
      raise_alignment(st, t < p ? t : p);
      return;
    }
  }
  if (ms) {
    if (w) {
      // A field joins the open container only when its type has the same size and enough bits are
      // left. After a char field of 3 bits, an int field of 3 bits closes the char container and
      // opens an int one at the next int boundary.
      const il_type* open = st.open_container;
      if (!(open && skip_typerefs(open)->size == skip_typerefs(f->type)->size &&
            st.container_bits_left >= w)) {
        close_container(st);
        align_for(st, d, thing);
        // The accesses reverse a field inside the unit of its declared size
        // at a multiple of that size: a packed container (at another
        // offset) is checked with the field (note_reversed_bit_field).
        if (reversed_bit_fields(st) && v != declared_type_size(f))
          subsystem_not_available("reversed bit fields in widened containers");
        st.open_container = f->type;
        // The new container starts with all its bits free; allocate_field subtracts this field's
        // width once its offset is recorded.
        st.container_bits_left = TARG_CHAR_BIT * v;
      }
    } else {
      align_for(st, d, thing);
    }
    update_alignment_for_bit_field(st, f, d);
    return;
  }
  bool align = w == 0 || f->alignment_attribute;
  if (!align) {
    // A field must not cross the end of its container. With v and d both 4 and offset 3, r is 3
    // and one byte is left: 8 bits stay there, 10 bits move to offset 4. The test r > v comes
    // first because v - r is unsigned and would wrap.
    uint64_t r = d > 1 ? st.offset % d : 0;
    align = r > v || (v - r) * TARG_CHAR_BIT < st.bit_offset + w;
  }
  if (align) align_for(st, d, thing);
  update_alignment_for_bit_field(st, f, d);
}

// Under "#pragma reverse_bitfields" the accesses and initial values of a
// bit field read it mirrored in the unit of its declared type's size (at
// a multiple of that size) that holds its first bit. A container the
// fields share is such a unit; a packed field keeps its packed position,
// which is a layout only when the field lies inside that unit and the
// mirrored bits are the field's alone: no other bit field (fields of
// different sizes can meet), no other member or base part, and inside the
// class (checked when the fields are laid out).
void note_reversed_bit_field(layout_state& st, const il_field* f) {
  const uint64_t w = f->bit_field_width;
  const uint64_t unit = skip_typerefs(f->type)->size * TARG_CHAR_BIT;
  const uint64_t first = f->byte_offset * TARG_CHAR_BIT + f->bit_offset;
  const uint64_t in_unit = unit ? first % unit : 0;
  if (!unit || in_unit + w > unit)
    subsystem_not_available("reversed bit fields crossing a unit of their type in packed classes");
  // Mirrors the field inside its unit: as many bits precede the result as followed the field. For
  // a 32-bit unit, a 3-bit field at bit 37 is 5 bits in, so the mirrored range starts at 32 + (32
  // - 5 - 3) = 56 and is [56, 59).
  const uint64_t start = first - in_unit + (unit - in_unit - w);
  // Ranges are half-open, so fields that merely touch do not clash. Union members share their bits
  // by nature and are not compared.
  if (!st.is_union)
    for (const auto& [from, to] : st.reversed_bits)
      if (start < to && from < start + w)
        subsystem_not_available("reversed bit fields read from the bits of another member in packed classes");
  st.reversed_bits.emplace_back(start, start + w);
}

// After the fields: the mirrored bits lie inside the class, apart from
// its other members and its base parts.
void check_reversed_bits(const layout_state& st, uint64_t start) {
  if (st.reversed_bits.empty()) return;
  // The end is rounded up to a whole byte because the class owns all of its last byte, including
  // bits no field uses.
  const uint64_t end = (st.offset * TARG_CHAR_BIT + st.bit_offset + TARG_CHAR_BIT - 1) / TARG_CHAR_BIT * TARG_CHAR_BIT;
  for (const auto& [from, to] : st.reversed_bits) {
    if (to > end) subsystem_not_available("reversed bit fields read from bits outside their packed class");
    // Bytes below `start`, the offset where the fields began, belong to the bases or the
    // virtual-table pointer.
    bool clash = !st.is_union && from < start * TARG_CHAR_BIT;
    for (il_field* f = st.cls->class_part.first_field; f && !clash && !st.is_union; f = f->next) {
      if (is_bit_field(f)) continue;
      const il_type* t = skip_typerefs(f->type);
      const uint64_t at = f->byte_offset * TARG_CHAR_BIT;
      clash = t && from < at + t->size * TARG_CHAR_BIT && at < to;
    }
    if (clash) subsystem_not_available("reversed bit fields read from the bits of another member in packed classes");
  }
}

// Places one field, records its offsets and moves the position past it. The offsets are stored
// before the position advances, and ff1_laid_out is set last, since the search for placed empty
// subobjects trusts the offset of a field that carries it.
void allocate_field(layout_state& st, il_field* f) {
  const il_type* type = skip_typerefs(f->type);
  // A field of unknown type gets the current position but takes no space, so the rest of the class
  // can still be laid out after an error.
  if (!type || type->kind == tk_error) {
    f->byte_offset = st.offset;
    f->bit_offset = static_cast<uint32_t>(st.bit_offset);
  } else if (type_modes.microsoft_mode && f->property &&
             !(f->property->flags & 0x01)) {
    f->byte_offset = 0;
    f->bit_offset = 0;
  } else if (!is_bit_field(f)) {
    set_type_size_and_alignment(f->type);
    if (microsoft_bit_fields(st)) close_container(st);
    uint32_t a = field_alignment(f, st.cls, false);
    align_for(st, a, padded_thing{f, nullptr});
    raise_alignment(st, a);
    f->byte_offset = st.offset;
    f->bit_offset = static_cast<uint32_t>(st.bit_offset);
    // An empty member must not share its address with an equal empty base. For a class D derived
    // from empty E with a member of type E, both would start at 0, so the member moves to offset
    // 1. The search stops once the offset is past data_end, the last byte a base occupies.
    if (cplusplus() && !st.is_union && (st.supp->layout_flags & clf_contains_empty_subobjects)) {
      while (st.offset <= st.data_end && subobjects_conflict(st, f->type, st.offset)) {
        if (!advance(st, a, 0)) break;
        f->byte_offset = st.offset;
      }
    }
    advance(st, skip_typerefs(f->type)->size, 0);
  } else {
    set_type_size_and_alignment(f->type);
    uint32_t p = skip_typerefs(st.cls)->class_part.pack_value;
    bool aligned = true;
    if (p) {
      aligned = true;
    } else if (field_packed(f) && !f->alignment_attribute) {
      aligned = false;
    } else if (class_packed(st.cls)) {
      // In a packed class most bit fields skip place_bit_field_aligned and start at the very next
      // bit, which also leaves the class alignment unraised. An alignment attribute, a zero-width
      // field in 64-bit mode and a range of GNU ABI versions keep the aligned path.
      long v = layout_config.gnu_abi_version;
      aligned = f->alignment_attribute || (f->bit_field_width == 0 && targ_64bit_mode) ||
                (layout_config.gnu_abi_layout && v >= 40100 && v <= 40399);
    }
    if (aligned) place_bit_field_aligned(st, f);
    f->byte_offset = st.offset;
    f->bit_offset = static_cast<uint32_t>(st.bit_offset);
    if (reversed_bit_fields(st) && f->bit_field_width) note_reversed_bit_field(st, f);
    // Where the target asks for it, the padding bits of a field declared wider than its type are
    // passed over too, so that the next field does not start in them.
    uint32_t width = TARG_PAD_BIT_FIELDS_LARGER_THAN_BASE_TYPE ? declared_width(f)
                                                               : f->bit_field_width;
    advance(st, 0, width);
    if (st.open_container) {
      st.container_bits_left =
          st.container_bits_left > f->bit_field_width ? st.container_bits_left - f->bit_field_width : 0;
      // Each union member starts again at the union's beginning, so a container must not be
      // carried over to the next member.
      if (st.is_union) {
        st.open_container = nullptr;
        st.container_bits_left = 0;
      }
    }
  }
  f->field_flags[1] |= ff1_laid_out;
}

void layout_fields(layout_state& st) {
  const uint64_t start = st.offset;
  uint64_t end_offset = st.offset, end_bit = st.bit_offset;
  for (il_field* f = st.cls->class_part.first_field; f; f = f->next) {
    if (st.is_union) {
      st.offset = start;
      st.bit_offset = 0;
    }
    allocate_field(st, f);
    if (st.is_union &&
        (st.offset > end_offset || (st.offset == end_offset && st.bit_offset > end_bit))) {
      end_offset = st.offset;
      end_bit = st.bit_offset;
    }
  }
  if (st.is_union) {
    st.offset = end_offset;
    st.bit_offset = end_bit;
  }
  // The last container counts in full, so a lone one-bit int field takes a whole int. It must be
  // closed before the mirrored ranges are checked, as that check uses the final position as the
  // class's end.
  if (microsoft_bit_fields(st) && !st.is_union) close_container(st);
  check_reversed_bits(st, start);
}

// --- Emptiness -------------------------------------------------------------------------------

bool is_zero_length_array(const il_type* t) {
  const il_type* a = skip_typerefs(t);
  return a && a->kind == tk_array && a->size == 0;
}

// Sets the mark that class_is_empty reads, and the wider flag for a class that is empty or holds
// an empty subobject somewhere. It looks no deeper than direct bases and member types, because
// their own flags already cover what lies below them.
void compute_empty_class_flag(il_type* t) {
  il_class_type_supplement* s = t->class_part.class_supplement;
  bool empty = true;
  // In C++ a class stays empty if its members are zero-width bit fields, or zero-length arrays in
  // GNU C++, if it needs no virtual-table pointer and if its direct bases are empty. In GNU C
  // member sizes decide instead, so a struct whose sole member has size 0 is empty.
  if (cplusplus()) {
    for (il_field* f = t->class_part.first_field; f && empty; f = f->next) {
      if (is_bit_field(f) && f->bit_field_width == 0) continue;
      if (type_modes.gnu_cpp_mode && is_zero_length_array(f->type)) continue;
      empty = false;
    }
    if (is_polymorphic(t) || has_virtual_bases(t)) empty = false;
    for (il_base_class* b = s->base_classes; b && empty; b = b->next)
      if ((b->base_flags & bcf_direct) && !class_is_empty(b->base)) empty = false;
  } else if (type_modes.gnu_c_mode) {
    for (il_field* f = t->class_part.first_field; f && empty; f = f->next) {
      if (is_bit_field(f) && f->bit_field_width == 0) continue;
      set_type_size_and_alignment(f->type);
      if (skip_typerefs(f->type)->size != 0) empty = false;
    }
  } else {
    empty = t->class_part.first_field == nullptr;
  }
  if (empty)
    t->class_part.class_flags[ccf_marks] |= 0x40;
  else
    t->class_part.class_flags[ccf_marks] &= static_cast<uint8_t>(~0x40);
  bool contains = empty;
  if (!contains && cplusplus())
    for (il_base_class* b = s->base_classes; b && !contains; b = b->next)
      if ((b->base_flags & bcf_direct) && contains_empty_subobjects(b->base)) contains = true;
  for (il_field* f = t->class_part.first_field; f && !contains; f = f->next) {
    const il_type* ft = skip_typerefs(type_without_array_levels(f->type));
    if (ft && is_class_type(ft) && (contains_empty_subobjects(ft) || class_is_empty(ft)))
      contains = true;
  }
  if (contains)
    s->layout_flags |= clf_contains_empty_subobjects;
  else
    s->layout_flags &= ~static_cast<uint32_t>(clf_contains_empty_subobjects);
}

// Recognises the classes that keep size 0 in GNU C++: no bases, at least one field, and every
// field an array or class of size 0. A class without any field does not qualify and gets size 1.
bool is_gnu_empty_class(const il_type* t) {
  if (!t->class_part.first_field || t->class_part.class_supplement->base_classes) return false;
  for (il_field* f = t->class_part.first_field; f; f = f->next) {
    const il_type* ft = skip_typerefs(f->type);
    if (!ft || ft->size != 0 || !(ft->kind == tk_array || is_class_type(ft))) return false;
  }
  return true;
}

// --- Bases (C++) ------------------------------------------------------------------------------

uint64_t place_base(layout_state& st, il_base_class* rec, uint64_t size, uint32_t a) {
  padded_thing thing{nullptr, rec};
  align_for(st, a, thing);
  bool moved = false;
  if (rec) {
    // Moving by whole multiples of the alignment keeps the base aligned while a place is sought
    // where no equal empty subobject lies.
    while (subobjects_conflict(st, rec->base, st.offset)) {
      uint64_t old_offset = st.offset;
      if (!advance(st, a, 0)) break;
      report_padding(st, thing, old_offset, 0, st.offset);
      moved = true;
    }
    if (rec->base_flags & (bcf_direct | bcf_virtual)) st.last_base = rec;
  }
  // The GNU ABI layout leaves the class alignment alone for a non-virtual base that had to be
  // moved; in the other cases the alignment counts.
  if (!(layout_config.gnu_abi_layout && moved && rec && !(rec->base_flags & bcf_virtual)))
    raise_alignment(st, a);
  uint64_t at = st.offset;
  advance(st, size, 0);
  return at;
}

// An empty base takes no room of its own: it goes to offset 0 if it can, and the position does not
// move past it, so what follows may overlap it. If C derives from empty A and from empty B, itself
// derived from A, then A gets 0 and B moves to 1. advance_past_empty_bases later makes the class
// cover it.
void place_empty_base(layout_state& st, il_base_class* rec) {
  const il_type* b = base_class_type(rec);
  uint64_t at = 0;
  if (subobjects_conflict(st, b, 0)) {
    at = st.offset;
    if (rec->base_flags & bcf_direct) {
      st.offset = at;
      st.bit_offset = 0;
    }
    uint32_t a = b->alignment ? b->alignment : 1;
    while (subobjects_conflict(st, b, at)) {
      if (a > TARG_MAX_CLASS_OBJECT_SIZE - at) {
        report_too_large(st);
        break;
      }
      at += a;
    }
  }
  rec->base_offset = at;
  rec->base_flags |= bcf_placed;
  if (!layout_config.gnu_abi_layout) {
    uint32_t a = b->alignment ? b->alignment : 1;
    if (layout_config.packing_affects_bases) cap_by_class_pack(st.cls, &a);
    raise_alignment(st, a);
  }
}

void check_tail_padding_at(const layout_state& st, uint64_t at, const il_field* f,
                           const il_base_class* rec) {
  if (!layout_config.tail_padding_warnings) return;
  for (il_base_class* b = st.supp->base_classes; b; b = b->next) {
    if (b == rec || !(b->base_flags & bcf_placed) || !(b->base_flags & (bcf_direct | bcf_virtual)))
      continue;
    const il_type* bt = base_class_type(b);
    if (class_is_empty(bt)) continue;
    // Tail padding runs from the end of the base's data to its rounded end. A base at 0 with size
    // 5 and alignment 4 has bytes 5 to 7 as padding, and something placed at 5 is reported.
    uint64_t start = b->base_offset + base_size_without_vbases(bt);
    uint64_t end = b->base_offset + round_up(base_size_without_vbases(bt), base_alignment_without_vbases(bt));
    if (at < start || at >= end) continue;
    if (f) {
      warning_at(1227, &f->header.position);
    } else if (rec && bt->header.symbol && base_class_type(rec)->header.symbol) {
      diag_at_entity_entity(ds_warning, 1232, &st.cls->header.position,
                            base_class_type(rec)->header.symbol, bt->header.symbol);
    }
    return;
  }
}

// The two flags set here differ: bcf_placed means that the base was positioned in its own right,
// bcf_offset_known that its offset may be read. Bases settled later through another base receive
// just the second.
void layout_base(layout_state& st, il_base_class* rec) {
  const il_type* b = base_class_type(rec);
  if (TARG_OPTIMIZE_EMPTY_BASE_CLASS_LAYOUT && class_is_empty(b)) {
    place_empty_base(st, rec);
  } else {
    uint32_t a = base_alignment_without_vbases(b);
    if (layout_config.packing_affects_bases) cap_by_class_pack(st.cls, &a);
    rec->base_offset = place_base(st, rec, base_size_without_vbases(b), a);
    rec->base_flags |= bcf_placed;
    check_tail_padding_at(st, rec->base_offset, nullptr, rec);
  }
  rec->base_flags |= bcf_offset_known;
}

void update_data_end(layout_state& st, const il_base_class* rec) {
  const il_type* b = base_class_type(rec);
  uint64_t end = rec->base_offset + (class_is_empty(b) ? b->size : base_size_without_vbases(b));
  // Stores the last byte itself, hence the minus one and the guard against an end of 0. A base of
  // 12 bytes at offset 0 gives data_end 11.
  if (end > 0 && end - 1 > st.data_end) st.data_end = end - 1;
}

// A new pointer is needed when the class is polymorphic or has virtual bases and no base lends its
// own. It must be called before the other bases and the fields, so that the pointer lands at the
// start of the class.
void place_virtual_table_pointer(layout_state& st) {
  if (!(is_polymorphic(st.cls) || has_virtual_bases(st.cls)) || primary_base_of(st.supp)) return;
  if (vptr_base_of(st.supp)) return;  // shared with a base; known once that base is placed
  uint32_t a = TARG_ALIGNOF_VIRTUAL_TABLE_POINTER;
  cap_by_class_pack(st.cls, &a);
  st.supp->vptr_offset = place_base(st, nullptr, TARG_SIZEOF_VIRTUAL_TABLE_POINTER, a);
}

// The subobjects a laid-out class reaches through non-virtual bases alone,
// by class, with their offsets: the first one met when its direct bases are
// searched in order, each before its own bases. Kept per class, as every
// class derived from it asks again (searching the bases afresh at each
// level of a deep hierarchy took time of order the fourth power of its
// depth).
struct nonvirtual_offsets_entry {
  // The base list the offsets were computed from. A cached entry is used while the class still has
  // the same list head; otherwise it is computed again.
  const il_base_class* head;
  std::unordered_map<const void*, uint64_t> offsets;
};
std::unordered_map<const il_class_type_supplement*, nonvirtual_offsets_entry> nonvirtual_offsets_cache;

const std::unordered_map<const void*, uint64_t>& nonvirtual_offsets(const il_class_type_supplement* s) {
  check_nesting_depth("class");
  auto it = nonvirtual_offsets_cache.find(s);
  if (it != nonvirtual_offsets_cache.end() && it->second.head == s->base_classes) return it->second.offsets;
  std::unordered_map<const void*, uint64_t> offsets;
  for (il_base_class* b = s->base_classes; b; b = b->next) {
    if (!(b->base_flags & bcf_direct) || (b->base_flags & bcf_virtual)) continue;
    // emplace keeps an entry that is already there, so the first subobject met wins, and a base is
    // entered before its own bases. The order decides the answer when one class occurs twice, so
    // nonvirtual_base_offset must search in the same order.
    offsets.emplace(class_identity(b->base), b->base_offset);
    if (const il_class_type_supplement* bs = supp_of(b->base))
      for (const auto& [id, offset] : nonvirtual_offsets(bs)) offsets.emplace(id, b->base_offset + offset);
  }
  // The entry is stored after the loop because the recursion adds entries to the same cache; until
  // then the partial result stays local.
  nonvirtual_offsets_entry& e = nonvirtual_offsets_cache[s];
  e.head = s->base_classes;
  e.offsets = std::move(offsets);
  return e.offsets;
}

// The offset of the subobject of class `target` reached through the
// non-virtual bases of `cls` placed at `at`; false when there is none.
bool nonvirtual_subobject_offset(const il_type* cls, const il_type* target, uint64_t at,
                                 uint64_t* out) {
  const il_class_type_supplement* s = supp_of(cls);
  if (!s) return false;
  const std::unordered_map<const void*, uint64_t>& offsets = nonvirtual_offsets(s);
  auto it = offsets.find(class_identity(target));
  if (it == offsets.end()) return false;
  *out = at + it->second;
  return true;
}

// A direct non-virtual base of the class being laid out, with the offsets
// of its own bases by class when every one of them is a single non-virtual
// subobject whose offset is known: the search of nonvirtual_subobject_offset
// through such a base finds that one subobject, so its answer is read here
// instead of walking the whole base list at each level (a chain of N
// classes took time of order N^4).
struct direct_base_view {
  il_base_class* rec;
  bool simple = false;
  pointer_map<uint64_t> offsets;
};

std::vector<direct_base_view> direct_nonvirtual_bases(const il_class_type_supplement* s) {
  std::vector<direct_base_view> out;
  for (il_base_class* b = s->base_classes; b; b = b->next) {
    if (!(b->base_flags & bcf_direct) || (b->base_flags & bcf_virtual)) continue;
    direct_base_view v;
    v.rec = b;
    const il_class_type_supplement* bs = supp_of(b->base);
    v.simple = bs != nullptr;
    if (bs) v.offsets.reserve(base_subobject_count(b->base));
    for (il_base_class* e = bs ? bs->base_classes : nullptr; e && v.simple; e = e->next) {
      // A repeated, virtual or unsettled base inside this one rules out the short cut, since its
      // record may not describe the subobject the ordered search would find. Such a view stays and
      // is answered by nonvirtual_subobject_offset.
      if ((e->base_flags & (bcf_virtual | bcf_ambiguous)) || !(e->base_flags & bcf_offset_known))
        v.simple = false;
      else if (const void* id = class_identity(e->base); !v.offsets.find(id))
        v.offsets[id] = e->base_offset;
    }
    if (!v.simple) v.offsets = {};
    out.push_back(std::move(v));
  }
  return out;
}

// nonvirtual_subobject_offset(st.cls, target, 0, out) through the views.
bool nonvirtual_base_offset(const std::vector<direct_base_view>& bases, const il_type* target, uint64_t* out) {
  const void* id = nullptr;
  for (const direct_base_view& v : bases) {
    const il_base_class* b = v.rec;
    if (classes_are_same(b->base, target)) {
      *out = b->base_offset;
      return true;
    }
    if (!v.simple) {
      if (nonvirtual_subobject_offset(b->base, target, b->base_offset, out)) return true;
      continue;
    }
    // The identity is worked out on first need, then reused for the remaining views.
    if (!id) id = class_identity(target);
    if (const uint64_t* offset = v.offsets.find(id)) {
      *out = b->base_offset + *offset;
      return true;
    }
  }
  return false;
}

// The offsets of the base records of the class that the placing of its
// direct and virtual bases decides.
void propagate_base_offsets(layout_state& st) {
  std::vector<direct_base_view> direct;
  bool direct_known = false;
  for (il_base_class* r = st.supp->base_classes; r; r = r->next) {
    if (r->base_flags & bcf_offset_known) continue;
    if (!direct_known) {
      direct = direct_nonvirtual_bases(st.supp);
      direct_known = true;
    }
    uint64_t at = 0;
    bool found = nonvirtual_base_offset(direct, r->base, &at);
    for (il_base_class* v = st.supp->base_classes; v && !found; v = v->next) {
      if (!(v->base_flags & bcf_virtual) || !(v->base_flags & bcf_offset_known) || v == r) continue;
      found = nonvirtual_subobject_offset(v->base, r->base, v->base_offset, &at);
    }
    if (found) {
      r->base_offset = at;
      r->base_flags |= bcf_offset_known;
    }
  }
  // A shared virtual-table pointer lies at the base's offset plus the pointer's offset inside that
  // base: a base at 16 with its pointer at 8 gives 24. This has to wait until now because the
  // lending base may be a virtual one, placed after the fields.
  if (vptr_base_of(st.supp) && !primary_base_of(st.supp)) {
    const il_class_type_supplement* bs = supp_of(vptr_base_of(st.supp)->base);
    st.supp->vptr_offset = vptr_base_of(st.supp)->base_offset + (bs ? bs->vptr_offset : 0);
  }
  if (il_base_class* p = primary_base_of(st.supp)) {
    const il_class_type_supplement* ps = supp_of(p->base);
    st.supp->vptr_offset = p->base_offset + (ps ? ps->vptr_offset : 0);
  }
}

// A virtual base that is the primary base of some other base subobject
// shares that subobject's address and virtual-table pointer: the first such
// subobject met in inheritance graph order (the class itself first) claims
// it. `root` is the virtual base whose non-virtual part holds the claiming
// subobject (null: the class itself), `at` its offset there.
struct primary_claim {
  il_base_class* vbase;
  il_base_class* root;
  uint64_t at;
};
// Like primary_claim but with class identities instead of base records, so that one cached answer
// serves each derived class, whose own records are looked up in layout_virtual_bases. A null root
// means the class the facts belong to.
struct relative_claim {
  const void* vbase;  // class identities
  const void* root;
  uint64_t at;
};

// The virtual bases of a class by class identity in inheritance graph order
// (depth first, left to right, each where first met), and the first claim
// of each virtual base that is some subobject's primary base. Kept per
// class: a derived class composes them from its direct bases' instead of
// walking every level of the hierarchy with each level's whole list of base
// subobjects (a chain of N classes took time of order N^3). The first claim
// over the whole graph is the first one among the direct bases' first
// claims, met in order, so the composition gives what the walk would.
struct virtual_base_facts {
  const il_base_class* head;
  std::vector<const void*> order;
  std::vector<relative_claim> claims;
};
std::unordered_map<const il_class_type_supplement*, virtual_base_facts> virtual_base_facts_cache;

// Needs the offsets of the direct non-virtual bases, which are built into the claims, so it may be
// called only after they are placed. The result is a reference into the cache.
const virtual_base_facts& virtual_base_facts_of(const il_type* cls) {
  check_nesting_depth("base class list");
  il_class_type_supplement* s = supp_of(cls);
  auto it = virtual_base_facts_cache.find(s);
  if (it != virtual_base_facts_cache.end() && it->second.head == s->base_classes) return it->second;
  virtual_base_facts f;
  f.head = s->base_classes;
  std::unordered_set<const void*> ordered, claimed, walked;
  auto order = [&](const void* id) {
    if (ordered.insert(id).second) f.order.push_back(id);
  };
  auto claim = [&](const relative_claim& c) {
    if (claimed.insert(c.vbase).second) f.claims.push_back(c);
  };
  // The class's own primary base claims first, at offset 0, so no subobject deeper in the graph
  // can take it over.
  if (il_base_class* p = primary_base_of(s); p && (p->base_flags & bcf_virtual))
    claim({class_identity(p->base), nullptr, 0});
  for (il_base_class* d = s->base_classes; d; d = d->next) {
    if (!(d->base_flags & bcf_direct)) continue;
    const il_type* base = base_class_type(d);
    const bool is_virtual = (d->base_flags & bcf_virtual) != 0;
    if (is_virtual) order(class_identity(base));
    // Only a class with virtual bases has a virtual primary base in it.
    if (!has_virtual_bases(base)) continue;
    const void* root = is_virtual ? class_identity(base) : nullptr;
    // A virtual base is one subobject however many paths lead to it, so its part of the graph is
    // walked once.
    if (is_virtual && !walked.insert(root).second) continue;
    const virtual_base_facts& bf = virtual_base_facts_of(base);
    for (const void* id : bf.order) order(id);
    for (const relative_claim& c : bf.claims)
      claim(c.root ? c : relative_claim{c.vbase, root, (is_virtual ? 0 : d->base_offset) + c.at});
  }
  return virtual_base_facts_cache[s] = std::move(f);
}

void layout_virtual_bases(layout_state& st) {
  if (!has_virtual_bases(st.cls)) return;
  finish_partial_byte(st);
  uint64_t size_wo;
  // Empty bases do not move the position, so data_end can lie at or beyond it. The size then has
  // to reach data_end + 1, except in the GNU layout with tail padding reuse, which records the
  // smaller size but still starts the virtual bases after that byte.
  if (st.offset > st.data_end) {
    size_wo = st.offset;
  } else if (layout_config.gnu_abi_layout && layout_config.reuse_tail_padding) {
    size_wo = st.offset;
    st.offset = st.data_end + 1;
  } else {
    size_wo = st.data_end + 1;
  }
  uint32_t align_wo = st.alignment;
  if (layout_config.gnu_abi_layout && layout_config.gnu_abi_version < 30400)
    align_for(st, st.alignment, padded_thing{});
  uint64_t rounded = round_up(size_wo, align_wo);
  // Without reuse of tail padding the non-virtual part is rounded up and virtual bases start after
  // it. With size 5 and alignment 4 that means offset 8 or later; with reuse, a base of alignment
  // 1 could start at 5.
  if (!layout_config.reuse_tail_padding) {
    if (rounded > TARG_MAX_CLASS_OBJECT_SIZE) {
      report_too_large(st);
    } else {
      size_wo = rounded;
      if (st.offset < size_wo) st.offset = size_wo;
    }
  } else if (layout_config.tail_padding_warnings && rounded != size_wo) {
    warning_at(1239, &st.cls->header.position);
  }
  // Stored before any virtual base is placed, as placing them moves st.offset and may raise
  // st.alignment.
  st.supp->size_without_virtual_bases = size_wo;
  st.supp->alignment_without_virtual_bases = align_wo;
  // In inheritance graph order, as the common C++ ABI places them: depth
  // first, left to right, each where it is first met.
  const virtual_base_facts& facts = virtual_base_facts_of(st.cls);
  std::unordered_map<const void*, il_base_class*> records;
  for (il_base_class* b = st.supp->base_classes; b; b = b->next)
    if (b->base_flags & bcf_virtual) records.emplace(class_identity(b->base), b);
  auto record = [&](const void* id) {
    auto it = records.find(id);
    return it == records.end() ? nullptr : it->second;
  };
  std::vector<primary_claim> claims;
  for (const relative_claim& c : facts.claims) {
    il_base_class* v = record(c.vbase);
    il_base_class* root = c.root ? record(c.root) : nullptr;
    // A virtual base that is this class's own primary base was placed by layout_class before the
    // fields, so it is passed over here and in the loop below.
    if (!v || (v->base_flags & bcf_offset_known) || (c.root && !root)) continue;
    claims.push_back({v, root, c.at});
  }
  // All claimed bases are marked before any base is placed; otherwise the next loop could give one
  // its own storage before its claim is seen.
  for (const primary_claim& c : claims) c.vbase->base_flags |= bcf_shares_vfi;
  for (const void* id : facts.order) {
    il_base_class* b = record(id);
    if (!b || (b->base_flags & (static_cast<uint8_t>(bcf_offset_known) | bcf_shares_vfi))) continue;
    layout_base(st, b);
  }
  // A claimed base's offset follows its claimer's, which may itself be a
  // claimed virtual base: settle them until none is left.
  for (bool progress = true; progress;) {
    progress = false;
    for (const primary_claim& c : claims) {
      if ((c.vbase->base_flags & bcf_offset_known) || (c.root && !(c.root->base_flags & bcf_offset_known)))
        continue;
      c.vbase->base_offset = (c.root ? c.root->base_offset : 0) + c.at;
      c.vbase->base_flags |= bcf_offset_known;
      progress = true;
    }
  }
}

// Extends the class over empty bases that stick out past the position, since place_empty_base does
// not advance it. With empty bases of size 1 at offsets 0 and 1 and no fields, the position goes
// from 0 to 2.
void advance_past_empty_bases(layout_state& st) {
  for (il_base_class* b = st.supp->base_classes; b; b = b->next) {
    if (!(b->base_flags & bcf_placed)) continue;
    const il_type* bt = base_class_type(b);
    if (!class_is_empty(bt)) continue;
    uint64_t end = b->base_offset + bt->size;
    if (end > st.offset || (end == st.offset && st.bit_offset)) {
      st.offset = end;
      st.bit_offset = 0;
    }
  }
}

void check_base_offsets(const layout_state& st, uint64_t size) {
  // A base starts inside the class, so a class within the limit needs no search. After a size
  // error the offsets mean little and a second error is held back. Otherwise the first base beyond
  // the limit is reported and the search ends.
  if (size <= TARG_MAX_BASE_CLASS_OFFSET || st.too_large) return;
  for (il_base_class* b = st.supp->base_classes; b; b = b->next) {
    if (b->base_offset <= TARG_MAX_BASE_CLASS_OFFSET) continue;
    const fe_symbol* base = base_class_type(b)->header.symbol;
    const fe_symbol* cls = st.cls->header.symbol;
    if (base && cls)
      diag_at_entity_entity(ds_error, 712, &st.cls->header.position, base, cls);
    else
      error_at(712, &st.cls->header.position);
    return;
  }
}

// Looks for a virtual base recorded beyond the end of the class. When the GNU bugs are emulated
// the offset stays and a warning tells of it; otherwise a different warning is given and the
// offset is set to the class size.
void check_gnu_virtual_base_gap(const layout_state& st, uint64_t size) {
  for (il_base_class* b = st.supp->base_classes; b; b = b->next) {
    if (!(b->base_flags & bcf_virtual) || b->base_offset <= size) continue;
    const fe_symbol* base = base_class_type(b)->header.symbol;
    const fe_symbol* cls = st.cls->header.symbol;
    if (layout_config.gnu_layout_bug_emulation) {
      if (base && cls) diag_at_entity_entity(ds_warning, 1298, &st.cls->header.position, base, cls);
    } else {
      if (base && cls) diag_at_entity_entity(ds_warning, 1297, &st.cls->header.position, base, cls);
      b->base_offset = size;
    }
  }
}

// Settles the class alignment against one requested for the type, passed as `q`. Raising it is
// accepted at once; lowering it depends on the language mode and on packing. For natural alignment
// 4 and a request of 2, an unpacked class in GNU mode gets a warning and keeps 4, while a packed
// one gets 2.
void apply_class_alignment_attribute(layout_state& st, bool has_own, uint32_t q) {
  if (!has_own) return;
  uint32_t natural = st.alignment;
  if (q >= natural) {
    st.alignment = q;
    return;
  }
  const il_attribute* attr = nullptr;
  // Finds the attribute that produced the request, by its value, so that a diagnostic points at it
  // instead of at the class.
  for (const il_attribute* a = st.cls->header.attributes; a; a = a->next) {
    uint64_t v = 0;
    if (a->attribute_kind == attr_kind_aligned && attribute_constant(a, &v) && v == q) {
      attr = a;
      break;
    }
  }
  const source_position* pos = attr ? &attr->position : &st.cls->header.position;
  if (attr && attr->byte == 1) {
    error_at(2036, pos);
    return;
  }
  if (!gnu_mode() && (!type_modes.microsoft_mode || !attr || is_managed_class_type(st.cls))) {
    st.alignment = q;
    return;
  }
  if (class_packed(st.cls)) {
    st.alignment = q;
    return;
  }
  warning_at(gnu_mode() ? 1174 : 2619, pos);
}

}  // namespace

// Entries are keyed by the address of a class supplement. One kept beyond the life of its class
// could match another class later created at that address, so both caches must be emptied between
// translation units.
void init_class_layout_for_tu() {
  nonvirtual_offsets_cache.clear();
  virtual_base_facts_cache.clear();
}

// --- Interface ------------------------------------------------------------------------------------

void cap_by_class_pack(const il_type* cls, uint32_t* alignment) {
  // A pack value of 0 means no limit. Unions escape the cap in GNU modes for ABI versions below
  // 30300 when bit-field containers follow the declared type.
  const il_type* c = skip_typerefs(cls);
  if (gnu_mode() && layout_config.gnu_abi_version < 30300 && TARG_BIT_FIELD_CONTAINER_SIZE < 0 &&
      c->kind == tk_union)
    return;
  uint32_t p = c->class_part.pack_value;
  if (p && p < *alignment) *alignment = p;
}

bool class_is_empty(const il_type* cls) {
  const il_type* c = skip_typerefs(cls);
  return c && is_class_type(c) && (c->class_part.class_flags[ccf_marks] & 0x40);
}

// The bytes a class claims for itself, without its virtual bases or tail padding where another
// object may be placed. A class that is POD for layout owns its full size, and so does one without
// a recorded smaller size. The result does not exceed the complete size.
uint64_t class_owned_size(const il_type* cls) {
  const il_type* c = skip_typerefs(cls);
  if (!c || !is_class_type(c)) return c ? c->size : 0;
  const il_class_type_supplement* s = supp_of(c);
  if (!s || !(s->layout_flags & clf_laid_out) || (s->layout_flags & clf_pod_for_layout) ||
      !s->size_without_virtual_bases)
    return c->size;
  return s->size_without_virtual_bases < c->size ? s->size_without_virtual_bases : c->size;
}

uint32_t field_alignment(const il_field* cf, const il_type* cls, bool exact) {
  // The cast is needed because apply_field_alignment_attributes may raise the field's stored
  // alignment attribute.
  auto* f = const_cast<il_field*>(cf);
  const il_type* c = skip_typerefs(cls);
  uint32_t a = type_alignment(f->type);
  uint32_t r = a;
  bool keep_class_pack_off = false;
  if (type_modes.gnu_cpp_mode && fe_settings.gnu_version >= 30400) {
    uint32_t p = c->class_part.pack_value;
    const il_type* ft = skip_typerefs(type_without_array_levels(f->type));
    const il_class_type_supplement* fs = supp_of(ft);
    // From GNU version 3.4 on, packing a class does not reduce the alignment of a member whose
    // class is named, not packed and not POD for layout, though a pack record attribute may still
    // cap it. With `exact` the warning is left out, so callers that merely ask for the alignment
    // stay silent.
    if (!field_packed(f) && p && p < a && class_packed(c) && ft && is_class_type(ft) &&
        ft->header.symbol && !class_packed(ft) && fs && !(fs->layout_flags & clf_pod_for_layout)) {
      uint64_t e = 0;
      if (attribute_constant(find_attribute(c->header.attributes, attr_kind_pack_record), &e))
        r = e < a ? static_cast<uint32_t>(e) : a;
      if (!exact) warning_at_type(2421, &f->header.position, f->type);
      keep_class_pack_off = true;
    }
  } else if (field_packed(f) && exact && fe_settings.gnu_version < 30400) {
    return 1;
  }
  if (apply_field_alignment_attributes(f, c, &r)) return r;
  // A zero-width bit field exists to force alignment, so under the GNU ABI layout it keeps its
  // type's full alignment in a struct and ignores the pack value.
  if (layout_config.gnu_abi_layout && is_bit_field(f) && f->bit_field_width == 0 &&
      c->kind != tk_union)
    return a;
  // In Microsoft mode an alignment declared on the type itself is stronger than the pack value, so
  // the cap is skipped.
  if (!(type_modes.microsoft_mode && type_has_own_alignment(f->type)) && !keep_class_pack_off)
    cap_by_class_pack(c, &r);
  return r;
}

void layout_class(il_type* t) {
  load_layout_settings();
  layout_state st;
  st.cls = t;
  st.supp = t->class_part.class_supplement;
  st.is_union = t->kind == tk_union;
  if (ms_struct_layout) st.supp->layout_flags |= clf_microsoft_bit_fields;
  if (reverse_bit_fields) st.supp->layout_flags |= clf_reversed_bit_fields;
  // A class that depends on template parameters has no final sizes, so nothing is placed and
  // clf_laid_out stays unset. It still loses its incomplete mark at the end.
  const bool dependent = (t->class_part.class_flags[ccf_dependent] & 0x80) ||
                         (st.supp->layout_flags & clf_template_pattern);
  if (!dependent) {
    const bool has_own = (t->type_flags & tf_own_alignment) != 0;
    const uint32_t own = t->alignment;
    // The requested alignment is saved in `own` and reset, so that the layout first finds the
    // natural one; apply_class_alignment_attribute then weighs the two.
    if (has_own) t->alignment = 1;
    st.alignment = TARG_MINIMUM_STRUCT_ALIGNMENT ? TARG_MINIMUM_STRUCT_ALIGNMENT : 1;
    // Has to come before any placement, because subobjects_conflict reads the flag this sets and
    // would otherwise let equal empty subobjects share an address.
    compute_empty_class_flag(t);
    const bool cpp = cplusplus();
    const bool vbases = cpp && has_virtual_bases(t);
    if (cpp) {
      // The primary base goes first because the class uses its virtual-table pointer as its own.
      // Without one, the class's own pointer takes that place, if it needs one.
      if (il_base_class* p = primary_base_of(st.supp)) {
        layout_base(st, p);
        update_data_end(st, p);
      } else {
        place_virtual_table_pointer(st);
      }
      for (il_base_class* b = st.supp->base_classes; b; b = b->next) {
        if (b == primary_base_of(st.supp) || !(b->base_flags & bcf_direct) ||
            (b->base_flags & bcf_virtual))
          continue;
        layout_base(st, b);
        update_data_end(st, b);
      }
    }
    layout_fields(st);
    if (cpp) {
      if (layout_config.gnu_abi_layout) advance_past_empty_bases(st);
      layout_virtual_bases(st);
    }
    // Comes after everything is placed, when the natural alignment is final, and before the end is
    // padded, so that the size becomes a multiple of the alignment finally chosen.
    apply_class_alignment_attribute(st, has_own, own);
    if (cpp) advance_past_empty_bases(st);
    const bool pod = (st.supp->layout_flags & clf_pod_for_layout) != 0;
    // With tail padding reuse the size for use as a base is taken before the end is padded. An int
    // followed by a char then gives 5 while the complete size is 8, and a derived class may put a
    // member at 5. POD classes are left for later, so that they record the padded size.
    if (layout_config.reuse_tail_padding) {
      finish_partial_byte(st);
      if (cpp && !vbases && !pod) {
        st.supp->size_without_virtual_bases = st.offset;
        st.supp->alignment_without_virtual_bases = st.alignment;
      }
    }
    align_for(st, st.alignment, padded_thing{});
    if (cpp) {
      // Needs the virtual bases in place, and must come before the offset checks, which look at
      // every base record of the class.
      propagate_base_offsets(st);
      check_base_offsets(st, st.offset);
      if (layout_config.gnu_abi_layout) check_gnu_virtual_base_gap(st, st.offset);
    }
    t->size = st.offset;
    t->alignment = st.alignment;
    if (has_own) t->type_flags |= tf_own_alignment;
    // C++ objects need distinct addresses, so an empty class gets size 1. GNU C keeps 0, as does
    // GNU C++ for the classes is_gnu_empty_class accepts. Microsoft C gives a struct whose first
    // member is not a bit field the size of an int.
    if (t->size == 0) {
      il_field* first = t->class_part.first_field;
      if (type_modes.microsoft_mode && !cpp && first && !is_bit_field(first) &&
          !is_error_type(first->type))
        t->size = TARG_SIZEOF_INT;
      else if (!type_modes.gnu_c_mode && !(type_modes.gnu_cpp_mode && is_gnu_empty_class(t)))
        t->size = 1;
    }
    if (cpp && !vbases && (!layout_config.reuse_tail_padding || pod)) {
      st.supp->size_without_virtual_bases = t->size;
      st.supp->alignment_without_virtual_bases = t->alignment;
    }
    // An empty class recorded 0 before its size was raised to 1, so the zero is replaced by the
    // final size. Classes with virtual bases got both values in layout_virtual_bases and are left
    // alone.
    if (!cpp || !vbases) {
      if (st.supp->size_without_virtual_bases == 0) st.supp->size_without_virtual_bases = t->size;
      if (st.supp->alignment_without_virtual_bases == 0)
        st.supp->alignment_without_virtual_bases = t->alignment;
    }
    st.supp->layout_flags |= clf_laid_out;
  }
  // Raises a size that the rules for empty classes set below the alignment: an empty class with
  // requested alignment 8 goes from 1 to 8. A size of 0 is kept in GNU modes.
  if ((t->size != 0 || !gnu_mode()) && t->size < t->alignment) t->size = t->alignment;
  t->type_flags &= static_cast<uint8_t>(~tf_incomplete);
}
