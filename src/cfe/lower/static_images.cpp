/*
 * Turns the constant value of a class object, or of an array of them, into an aggregate that can
 * be written as static data, with base members and virtual pointers in place. converted chooses by
 * type between a plain copy, image_of_array and image_of_class, which call back into it for
 * elements and members. place_class gathers pieces in an image_builder, recursing through the
 * bases; image_of_class then sorts and emits them. A failure at any depth sets failed, which
 * travels out to static_object_image and makes its result null. object_image_possible judges by
 * the type alone, before there is a value.
 */
#include "cfe/lower/static_images.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "cfe/class/base_classes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/lower/lower_init.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/types.h"

namespace {

// Classes nested deeper than this keep their stores.
constexpr int max_image_depth = 1000;

// A bit-field in a class at offset 16, with byte_offset 4 and bit_offset 3, has bit 16 * 8 + 4 * 8
// + 3 = 163 but offset 16: its field supplies the rest of the position.
struct piece {
  uint64_t bit;             // where it starts in the object, for the order
  uint64_t offset;          // a bit-field's class, else the value's own offset
  const il_field* bit_field;
  il_constant* value;
};

struct image_builder {
  std::vector<piece> pieces;
  // Once set it is not cleared; the pieces gathered so far are then abandoned.
  bool failed = false;
};

il_type* bare(const il_type* t) { return skip_typerefs(const_cast<il_type*>(t)); }

bool is_bit_field(const il_field* f) { return (f->field_flags[1] & ff1_bit_field) != 0; }

// An anonymous holder has no name either, but its members have values to place.
bool is_named_member(const il_field* f) {
  return !(f->flag_byte & ffb_unnamed) || (f->field_flags[1] & ff1_anonymous_holder);
}

bool reversed_bit_fields(const il_type* cls) {
  const il_class_type_supplement* s = cls->class_part.class_supplement;
  return s && (s->layout_flags & clf_reversed_bit_fields);
}

// The value as a constant of its own, of the type it is written as.
il_constant* leaf(const il_constant* value, il_type* type) {
  il_constant* copy = alloc_constant_in_file_scope(ck_error);
  copy_constant(copy, value);
  copy->type = type;
  return copy;
}

il_constant* converted(const il_constant* value, il_type* type, int depth, image_builder* b);

// A class's own members and its bases' at the offset of the class in the
// object; the complete object's virtual pointers besides.
void place_class(const il_type* cls, uint64_t offset, const il_constant* value, bool complete, int depth,
                 image_builder* b) {
  if (b->failed) return;
  il_type* t = bare(cls);
  if (depth > max_image_depth || !value || value->kind != ck_aggregate || reversed_bit_fields(t)) {
    b->failed = true;
    return;
  }
  const il_class_type_supplement* s = t->class_part.class_supplement;
  for (il_base_class* base = s ? s->base_classes : nullptr; base; base = base->next) {
    // Indirect bases are reached by recursing through the direct ones; taking them here as well
    // would place their members twice.
    if (!(base->base_flags & bcf_direct)) continue;
    const il_constant* part = (base->base_flags & bcf_virtual) ? nullptr : class_value_base_part(value, t, base);
    if (!part) {
      b->failed = true;
      return;
    }
    // Not complete: the virtual pointers inside a base are those the whole object's class gives
    // it, added once by the outermost call.
    place_class(base->base, offset + base->base_offset, part, false, depth + 1, b);
  }
  for (il_field* f = t->class_part.first_field; f && !b->failed; f = f->next) {
    if (!is_named_member(f)) continue;
    bool active = true;
    const il_constant* e = class_value_member(value, t, f, &active);
    // An inactive member is passed over before its missing value could count as a failure.
    if (!active) continue;
    if (is_bit_field(f)) {
      if (e) b->pieces.push_back({offset * 8 + f->byte_offset * 8 + f->bit_offset, offset, f, leaf(e, f->type)});
      continue;
    }
    // Nothing to write, so an empty class is skipped before the check for a missing value.
    if (bare(f->type)->size == 0) continue;
    // A member the value leaves out is zero: no form for a class with a
    // virtual pointer.
    il_constant* v = e ? converted(e, f->type, depth + 1, b) : nullptr;
    if (!v) {
      if (class_value_needs_stores(f->type)) b->failed = true;
      continue;
    }
    const uint64_t at = offset + f->byte_offset;
    b->pieces.push_back({at * 8, at, nullptr, v});
  }
  if (!complete || b->failed) return;
  std::vector<std::pair<uint64_t, il_constant*>> pointers;
  if (!virtual_pointer_values(t, &pointers)) {
    b->failed = true;
    return;
  }
  for (const auto& [at, address] : pointers) b->pieces.push_back({(offset + at) * 8, offset + at, nullptr, address});
}

il_constant* image_of_class(const il_constant* value, il_type* type, int depth, image_builder* outer) {
  // A builder of its own, so a member's image counts its offsets from 0 and its pieces stay out of
  // the enclosing object's; only the failure is handed on.
  image_builder b;
  place_class(type, 0, value, true, depth, &b);
  if (b.failed) {
    outer->failed = true;
    return nullptr;
  }
  // Pieces arrive as bases, members, then virtual pointers, so a pointer at offset 0 comes last
  // and has to be moved to the front.
  std::stable_sort(b.pieces.begin(), b.pieces.end(), [](const piece& x, const piece& y) { return x.bit < y.bit; });
  il_constant* image = alloc_constant_in_file_scope(ck_aggregate);
  image->type = type;
  image->flags4 |= cf4_object_image;
  for (const piece& p : b.pieces) {
    il_constant* at = alloc_constant_in_file_scope(ck_designator);
    // Null for an ordinary value, whose index is its own byte offset; for a bit-field the index is
    // the offset of its class.
    at->designator.designated_field = const_cast<il_field*>(p.bit_field);
    at->designator.index = p.offset;
    append_aggregate_element(image, at);
    append_aggregate_element(image, p.value);
  }
  return image;
}

// An array's elements as images, its runs and designators kept; every
// element must be there (a class with a virtual pointer has no zero).
il_constant* image_of_array(const il_constant* value, il_type* type, int depth, image_builder* b) {
  il_type* t = bare(type);
  if (value->kind != ck_aggregate) {
    b->failed = true;
    return nullptr;
  }
  il_type* element = t->array.element_type;
  il_constant* array = alloc_constant_in_file_scope(ck_aggregate);
  array->type = type;
  // Elements accounted for so far, a run counting as its length: a run of 3 and one single element
  // make 4, which must equal the array's element_count. A designator passes only if it names the
  // index already reached, and adds nothing.
  uint64_t covered = 0;
  for (const il_constant* e = aggregate_first_element(value); e && !b->failed; e = e->next) {
    if (e->kind == ck_designator) {
      // Elements named out of order might leave some out.
      if (e->designator.index != covered) b->failed = true;
      continue;
    }
    il_constant* v = nullptr;
    if (e->kind == ck_init_repeat) {
      il_constant* each = converted(e->init_repeat.repeated, element, depth + 1, b);
      if (!each) break;
      v = alloc_constant_in_file_scope(ck_error);
      copy_constant(v, e);
      v->init_repeat.repeated = each;
      covered += e->init_repeat.count;
    } else {
      v = converted(e, element, depth + 1, b);
      ++covered;
    }
    if (v) append_aggregate_element(array, v);
  }
  if (b->failed || covered != t->array.element_count) {
    b->failed = true;
    return nullptr;
  }
  return array;
}

// A null result without failed means there was no value; the caller decides whether zero will do.
il_constant* converted(const il_constant* value, il_type* type, int depth, image_builder* b) {
  if (!value || b->failed) return nullptr;
  if (!class_value_needs_stores(type)) return leaf(value, type);
  if (depth > max_image_depth) {
    b->failed = true;
    return nullptr;
  }
  il_type* t = bare(type);
  if (t->kind == tk_array) return image_of_array(value, type, depth, b);
  // A union's image holds its active member.
  return image_of_class(value, type, depth, b);
}

bool image_possible(const il_type* type, int depth);

// A class the image takes apart: its bases, at any depth, too.
bool parts_possible(const il_type* cls, int depth) {
  // Tested only for classes that are taken apart; a member class needing no stores is copied
  // whole, so its layout does not matter here.
  il_type* t = bare(cls);
  if (depth > max_image_depth || reversed_bit_fields(t) || class_has_virtual_bases(t)) return false;
  const il_class_type_supplement* s = t->class_part.class_supplement;
  for (const il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & bcf_direct) && !parts_possible(b->base, depth + 1)) return false;
  for (const il_field* f = t->class_part.first_field; f; f = f->next)
    if (!image_possible(f->type, depth + 1)) return false;
  return true;
}

// Strips every array dimension first, since the element class alone decides. Types that need no
// stores are always possible.
bool image_possible(const il_type* type, int depth) {
  il_type* t = bare(type);
  while (t && t->kind == tk_array) t = bare(t->array.element_type);
  if (!t || !is_class_type(t) || !class_value_needs_stores(t)) return true;
  return parts_possible(t, depth);
}

}  // namespace

// True does not promise an image: static_object_image can still return null for a particular
// value, such as one that leaves out a member needing stores.
bool object_image_possible(const il_type* type) { return image_possible(type, 0); }

il_constant* static_object_image(const il_constant* value, il_type* type) {
  image_builder b;
  il_constant* image = converted(value, type, 0, &b);
  return b.failed ? nullptr : image;
}
