#include "cfe/types/type_sizes.h"

#include <algorithm>

#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_types.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"

namespace {

struct size_align {
  uint64_t size;
  uint32_t alignment;
};

size_align floating_layout(float_kind fk) {
  switch (fk) {
    case fk_float: return {TARG_SIZEOF_FLOAT, TARG_ALIGNOF_FLOAT};
    case fk_double: return {TARG_SIZEOF_DOUBLE, TARG_ALIGNOF_DOUBLE};
    case fk_long_double: return {TARG_SIZEOF_LONG_DOUBLE, TARG_ALIGNOF_LONG_DOUBLE};
  }
  return {0, 1};
}

bool is_class_kind(type_kind k) { return k == tk_class || k == tk_struct || k == tk_union; }

uint64_t maximum_object_size() {
  return largest_object_size ? largest_object_size : targ_largest_size_t_value;
}

// The ends of the array chain sized last: its innermost element and the
// largest alignment of the element types below its own. An array of that
// array takes them over instead of walking the chain again, which made many
// dimensions quadratic. Only a complete, sized array is taken over: the
// types below it then keep their alignments.
struct chain_ends {
  const il_type* array = nullptr;
  const il_type* element = nullptr;
  il_type* innermost = nullptr;
  uint32_t below = 0;
};
chain_ends last_chain;

uint32_t alignment_below(const il_type* t) {
  uint32_t best = 0;
  for (const il_type* a = skip_typerefs(t); a && a->kind == tk_array; a = skip_typerefs(a->array.element_type)) {
    uint32_t e = type_alignment(a->array.element_type);
    if (e > best) best = e;
  }
  return best;
}

// The innermost element of t and the largest alignment along its chain, as
// array_innermost_element_type and array_max_alignment give them.
il_type* chain_ends_of(il_type* t, uint32_t* alignment) {
  const il_type* e = skip_typerefs(t->array.element_type);
  const chain_ends& k = last_chain;
  il_type* innermost;
  uint32_t below;
  if (e && e == k.array && e->kind == tk_array && e->array.element_type == k.element && e->size != 0 &&
      !(e->type_flags & tf_incomplete)) {
    innermost = k.innermost;
    below = std::max(type_alignment(t->array.element_type), k.below);
  } else {
    innermost = array_innermost_element_type(t);
    below = alignment_below(t);
  }
  last_chain = {t, t->array.element_type, innermost, below};
  *alignment = std::max(type_alignment(t), below);
  return innermost;
}

}  // namespace

void forget_sized_array_chain() { last_chain = {}; }

uint64_t pointer_size_and_alignment_for(const il_type* pointee, uint32_t* alignment) {
  targ_size_and_alignment p =
      pointer_size_and_alignment(type_modes.microsoft_16 && pointee && type_is_far(pointee));
  if (alignment) *alignment = p.alignment;
  return p.size;
}

void set_type_size_and_alignment(il_type* t) {
  if (!t || t->size != 0) return;
  if ((type_modes.gnu_c_mode || type_modes.gnu_cpp_mode) && is_class_kind(t->kind)) return;
  size_align r{0, 1};
  switch (t->kind) {
    case tk_error:
    case tk_template_param:
    case tk_unknown:
      r = {1, 1};
      break;
    case tk_integer: {
      integer_kind_layout l = integer_kind_size_and_alignment(t->integer.int_kind);
      r = {l.size, l.alignment};
      break;
    }
    case tk_float:
    case tk_imaginary:
      r = floating_layout(t->floating.fkind);
      break;
    case tk_complex:
      r = floating_layout(t->floating.fkind);
      r.size *= 2;
      break;
    case tk_pointer:
      if (t->pointer.pointer_size_flags & psf_ptr32)
        r = {4, 4};
      else if (t->pointer.pointer_size_flags & psf_ptr64)
        r = {8, 8};
      else
        r.size = pointer_size_and_alignment_for(t->pointer.pointee, &r.alignment);
      break;
    case tk_ptr_to_member:
      r = is_routine_type(t->ptr_to_member.member_type)
              ? size_align{TARG_SIZEOF_PTR_TO_MEMBER_FUNCTION, TARG_ALIGNOF_PTR_TO_MEMBER_FUNCTION}
              : size_align{TARG_SIZEOF_PTR_TO_DATA_MEMBER, TARG_ALIGNOF_PTR_TO_DATA_MEMBER};
      break;
    case tk_nullptr:
      r.size = pointer_size_and_alignment_for(nullptr, &r.alignment);
      break;
    case tk_vector:
    case tk_vecreg:
      r = {16, 16};
      break;
    case tk_array:
      set_array_type_size(t, 0);
      return;
    case tk_typeref:
      // A typeref mirrors what it refers to; size questions skip typerefs
      // anyway, and an own alignment stays.
      if (il_type* ref = t->typeref.referenced_type) {
        set_type_size_and_alignment(ref);
        t->size = ref->size;
        if (!(t->type_flags & tf_own_alignment)) t->alignment = type_alignment(ref);
        t->type_flags = static_cast<uint8_t>((t->type_flags & ~tf_incomplete) |
                                             (skip_typerefs(ref)->type_flags & tf_incomplete));
      }
      return;
    default:
      break;
  }
  t->size = r.size;
  if (!(t->type_flags & tf_own_alignment)) t->alignment = r.alignment;
}

int set_array_type_size(il_type* t, int quiet) {
  uint32_t alignment = 0;
  il_type* innermost = skip_typerefs(chain_ends_of(t, &alignment));
  if (innermost && (innermost->type_flags & tf_incomplete) &&
      (is_class_kind(innermost->kind) || is_enum_type(innermost))) {
    // Completed again on the next call, once the element type is complete.
    t->type_flags |= tf_incomplete;
    t->size = 0;
    if (!(t->type_flags & tf_own_alignment)) t->alignment = 1;
    return 1;
  }
  uint64_t count = t->array.bound_flags < abf_constant_bound ? t->array.element_count : 1;
  il_type* element = skip_typerefs(t->array.element_type);
  if (element && element->kind == tk_array) set_type_size_and_alignment(element);
  bool incomplete = (element && (element->type_flags & tf_incomplete)) ||
                    (count == 0 && t->array.bound_flags < abf_constant_bound &&
                     !(t->array.array_flags & af_written_as_zero));
  if (incomplete)
    t->type_flags |= tf_incomplete;
  else
    t->type_flags &= static_cast<uint8_t>(~tf_incomplete);
  uint64_t element_size = element ? element->size : 0;
  const uint64_t limit = maximum_object_size();
  bool too_large = element_size != 0 && count > limit / element_size;
  // Arrays of zero-sized elements: the element count itself must stay
  // countable, or fills and element walks would wrap.
  if (element_size == 0 && count != 0) {
    int overflow = 0;
    uint64_t total = array_total_element_count(t, &overflow);
    too_large = overflow || total > limit;
  }
  if (too_large) {
    if (!quiet) error_here(96);
    set_type_kind_part(t, tk_error);
    t->type_flags &= static_cast<uint8_t>(~tf_incomplete);
    t->size = 0;
    set_type_size_and_alignment(t);
    return 0;
  }
  t->size = element_size * count;
  if (!(t->type_flags & tf_own_alignment)) t->alignment = alignment;
  return 1;
}
