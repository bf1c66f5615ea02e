/*
 * Turns a scalar type into the 16-byte vector type of its element and stores it in the variable or
 * field, or returns it for a type target. The attribute's size and the element type pass a chain
 * of checks, each with its own message, before the element is mapped to a vector kind. A failed
 * check puts the error type in the same place the vector would have taken.
 */
#include "cfe/decl/vector_size.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"

namespace {

// The VMX element kind of a scalar type, or vk_unknown when VMX has none.
vector_kind element_kind(const il_type* s) {
  if (s->kind == tk_float) return s->floating.fkind == fk_float ? vk_float : vk_unknown;
  if (s->kind != tk_integer || is_bool_type(s)) return vk_unknown;
  const bool is_signed = is_signed_integer_type(s) != 0;
  // The element is chosen by size and signedness alone, so any 4-byte signed integer, int or long,
  // gives vk_signed_long.
  switch (s->size) {
    case 1: return is_signed ? vk_signed_char : vk_unsigned_char;
    case 2: return is_signed ? vk_signed_short : vk_unsigned_short;
    case 4: return is_signed ? vk_signed_long : vk_unsigned_long;
    default: return vk_unknown;
  }
  return vk_unknown;
}

}  // namespace

void* handle_vector_size(il_attribute* a, void* entity, attribute_target target) {
  il_type** slot = nullptr;
  switch (target) {
    case atk_type: break;
    case atk_variable: slot = &static_cast<il_variable*>(entity)->type; break;
    case atk_field: slot = &static_cast<il_field*>(entity)->type; break;
    default: return nullptr;
  }
  il_type* old = slot ? *slot : static_cast<il_type*>(entity);
  if (!old) return nullptr;
  // A dropped vector_size must never leave the scalar type in place: code
  // written for a vector would silently compute on one element.
  auto give = [&](il_type* t) -> void* {
    if (!slot) return t;
    *slot = t;
    return nullptr;
  };
  // Message 0 adds no message here. Marking the attribute ak_ignored keeps
  // report_unattached_attributes from reporting it again.
  auto fail = [&](int message) -> void* {
    if (message == 1102) error_at_type(message, &a->position, old);
    else if (message) error_at(message, &a->position);
    a->attribute_kind = ak_ignored;
    return give(get_error_type());
  };
  std::int64_t bytes = 0;
  if (!attribute_integer_argument(a, 1, 0x7fffffff, &bytes)) return fail(0);
  const il_type* s = skip_typerefs(old);
  if (!s || is_error_type(s)) return nullptr;
  if (is_enum_type(s)) return fail(2078);
  if (is_complex_type(s)) return fail(1848);
  if (s->kind != tk_integer && s->kind != tk_float) return fail(1839);
  const std::uint64_t element = s->size;
  // The order decides which message is given. For a 4-byte int, 24 is no power of two (1841), 2 is
  // no multiple of 4 (1842), 32 is too large (1840), and 8 passes all three but is not 16 (1102).
  if (bytes & (bytes - 1)) return fail(1841);
  if (element == 0 || static_cast<std::uint64_t>(bytes) % element != 0) return fail(1842);
  if (bytes > 16) return fail(1840);
  const vector_kind k = element_kind(s);
  if (bytes != 16 || k == vk_unknown) return fail(1102);
  il_type* result = get_vector_type(k);
  // The vector type is found by element kind alone, so qualifiers of the old type are put back
  // here.
  if (const std::uint8_t q = get_type_qualifiers(old, 1)) result = make_qualified_type(result, q);
  return give(result);
}
