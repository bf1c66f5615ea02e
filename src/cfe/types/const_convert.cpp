/*
 * Folds conversions of compile-time constants: convert_constant overwrites a constant with its
 * value in a target type, or reports through not_constant that the result can't be folded. It
 * chooses a route from the constant's kind and the two type kinds, and a per-kind converter fills
 * a scratch result and may leave one pending message. The converters do not issue messages
 * themselves; report_conversion_diagnostic afterwards decides from the caller's flags whether the
 * message is shown, stored or turned into "not a constant". Only then are the flags and the origin
 * expression settled and the scratch result copied over the input. Sizes, ranges and vector byte
 * order are those of the target, not the host.
 */
#include "cfe/types/const_convert.h"

#include <cstring>

#include "cfe/class/base_classes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/types/host_float.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_walk.h"
#include "cfe/types/types.h"

// When set, member pointer conversions across a virtual base skip errors 918 and 806 and are
// adjusted by base_offset like the others.
bool member_pointer_virtual_base_conversions = false;
// When set, an explicit cast to a variably modified type gives a non-constant result; implicit
// conversions are not affected.
bool vla_casts_not_constant = false;

bool base_is_virtual_or_inside_one(const il_base_class* b) { return base_reached_through_virtual(b); }

namespace {

bool cplusplus() { return type_modes.cplusplus; }

// Severity of the integer overflow message that set_checked_integer_value records.
int warning_or_strict() { return fe_settings.strict_mode ? strict_error_severity : ds_warning; }

// Width in bits. Integer types take their size from the target's kind table and other types from
// the type node, so typerefs have to be stripped first.
uint64_t width_of(const il_type* t) {
  const il_type* s = skip_typerefs(t);
  uint64_t size = s->kind == tk_integer ? targ_integer_kind_size(s->integer.int_kind) : s->size;
  return size * TARG_CHAR_BIT;
}

bool type_signed(const il_type* t) {
  const il_type* s = skip_typerefs(t);
  return s && s->kind == tk_integer && integer_kind_signed(s->integer.int_kind);
}

// The value cut to a width and extended as the signedness says.
uint64_t cut_to_width(uint64_t v, uint64_t bits, bool is_signed) {
  // A 64-bit shift by 64 is undefined, so full-width values leave here; a width of 0 has no sign
  // bit to look at.
  if (bits >= 64 || bits == 0) return v;
  uint64_t mask = (uint64_t{1} << bits) - 1;
  v &= mask;
  // With 8 bits, 0x180 is masked to 0x80; a signed type then fills the upper bits and gives -128,
  // an unsigned one keeps 128.
  if (is_signed && (v >> (bits - 1)) & 1) v |= ~mask;
  return v;
}

// The first message wins and later ones are dropped, so a converter must test for its preferred
// diagnostic first. Number 0 means that nothing is recorded.
void set_message(constant_message* m, int number, int severity, const il_type* t1 = nullptr,
                 const il_type* t2 = nullptr) {
  if (m->number) return;
  m->number = number;
  m->severity = severity;
  m->type1 = t1;
  m->type2 = t2;
}

// --- Per-kind conversions ---------------------------------------------------------------------

void convert_integer_constant(const il_constant* src, il_type* target, bool implicit,
                              il_constant* result, constant_message* msg) {
  const il_type* t = skip_typerefs(target);
  // The width of an incomplete type is not known. The result stays the error constant that
  // convert_constant initialised it to.
  if (t->type_flags & tf_incomplete) {
    set_message(msg, 70, ds_error);
    return;
  }
  // The difference of two addresses has no integer value to cut yet, so it is copied whole and
  // just gets the new type.
  if (src->kind == ck_address_difference) {
    copy_constant(result, src);
    result->type = target;
    return;
  }
  const bool is_signed = type_signed(target);
  uint64_t bits = width_of(target);
  uint64_t v = cut_to_width(src->integer_value.bits, bits, is_signed);
  set_constant_kind(ck_integer, result);
  result->type = target;
  result->integer_value.bits = v;
  // The bit-pattern flag travels with the value, because it silences message 68 here and has to do
  // so in a later conversion as well.
  result->flags1 = static_cast<uint8_t>(result->flags1 | (src->flags1 & cf1_bit_pattern));
  // Only implicit conversions that change the value are reported. An int 300 converted to an 8-bit
  // unsigned type becomes 44 and gives 69, as bits were lost. An int -1 becomes 255 and gives 68,
  // a change of sign, unless it was written as a bit pattern. A target that is not narrower can
  // give only 68.
  if (implicit && compare_integer_constants(result, src) != 0 && !is_pointer_type(src->type) &&
      !is_nullptr_type(src->type)) {
    uint64_t source_bits = width_of(src->type);
    bool narrower = bits < source_bits;
    bool survives = cut_to_width(src->integer_value.bits, bits - 1, true) == src->integer_value.bits ||
                    (!constant_is_signed(src) && (src->integer_value.bits >> (bits - 1)) == 0);
    if (narrower && !survives)
      set_message(msg, 69, ds_warning);
    else if (!(src->flags1 & cf1_bit_pattern))
      set_message(msg, 68, ds_warning);
  }
}

void convert_integer_to_floating_constant(const il_constant* src, il_type* target,
                                          il_constant* result, constant_message* msg) {
  const il_type* t = skip_typerefs(target);
  float_kind fk = t->floating.fkind;
  // An overflow is turned into error 221 at the end, after the result has been filled and typed.
  int overflow = 0;
  if (t->kind == tk_float) {
    set_constant_kind(ck_float, result);
    target_integer_to_float(src->integer_value, constant_is_signed(src), fk, &overflow,
                            &result->float_value);
  } else if (t->kind == tk_imaginary) {
    set_constant_kind(ck_imaginary, result);
    // An integer has no imaginary part, so its conversion to an imaginary type is 0 whatever its
    // value.
    result->float_value.value = 0;
  } else {
    set_constant_kind(ck_complex, result);
    // set_constant_kind has to run before this: complex_value is a pointer that this function does
    // not set itself.
    target_integer_to_float(src->integer_value, constant_is_signed(src), fk, &overflow,
                            &result->complex_value->real);
    result->complex_value->imaginary.value = 0;
  }
  result->type = target;
  if (overflow) set_message(msg, 221, ds_error);
}

// Works in two stages: the value is first truncated to 64 bits, then checked against the range of
// the target type. A bool target does not get here, as convert_constant handles it earlier.
void convert_floating_to_integer_constant(const il_constant* src, il_type* target, unsigned flags,
                                          il_constant* result, constant_message* msg) {
  const il_type* s = skip_typerefs(src->type);
  float_kind fk = s->floating.fkind;
  // An imaginary constant matches neither case below and keeps this 0, so it converts to integer
  // 0.
  floating_storage value{0};
  if (src->kind == ck_float)
    value = src->float_value;
  else if (src->kind == ck_complex)
    value = src->complex_value->real;
  const bool is_signed = type_signed(target);
  int out_of_range = 0, nan = 0;
  target_integer_value v{0};
  double d = load_floating_value(&value, fk);
  // Negative values take the signed route even for an unsigned target: -0.5 truncates to 0 and is
  // accepted, while -3.7 gives -3 and is marked out of range. Positive values for an unsigned
  // target need the unsigned route, since they may exceed the signed 64-bit maximum.
  if (is_signed || d < 0) {
    int64_t i = 0;
    floating_to_signed_integer(&value, fk, &i, &out_of_range, &nan);
    // A negative value whose truncation is 0 is 0 for an unsigned target.
    if (!is_signed && i < 0) out_of_range = 1;
    v.bits = static_cast<uint64_t>(i);
  } else {
    floating_to_unsigned_integer(&value, fk, &v.bits, &out_of_range, &nan);
  }
  // GNU C mode with gnu_version 30400 or higher clamps an out-of-range value to the target's
  // limits instead of cutting its bits.
  const bool saturate = type_modes.gnu_c_mode && fe_settings.gnu_version >= 30400;
  if (out_of_range && saturate) v = saturated_integer_for_floating(&value, fk, target);
  set_constant_kind(ck_integer, result);
  result->type = target;
  constant_message checked;
  // Catches what the 64-bit stage can't see: 300.0 fits 64 bits but not an 8-bit type. The type
  // must already be set, since the range comes from it. The message in checked serves as a flag
  // only; the user is told of 174.
  set_checked_integer_value(result, v, !out_of_range, saturate, &checked);
  if (out_of_range || checked.number) {
    // GNU C, and Microsoft mode outside C++, accept the value with a warning. Without
    // ccf_report_errors the severity stays an error even there, which makes
    // report_conversion_diagnostic declare the result not constant.
    bool warning = (flags & ccf_report_errors) &&
                   (type_modes.gnu_c_mode || (type_modes.microsoft_mode && !cplusplus()));
    set_message(msg, 174, warning ? ds_warning : ds_error);
  }
}

// Splits the source into a real and an imaginary part, then converts those the target has. A part
// the source lacks becomes 0 and a part the target lacks is dropped: complex 3+4i becomes 3 as a
// float and 4i as an imaginary, while a float 3 becomes 0 as an imaginary.
void convert_floating_constant_kind(const il_constant* src, il_type* target, il_constant* result,
                                    constant_message* msg) {
  const il_type* s = skip_typerefs(src->type);
  const il_type* t = skip_typerefs(target);
  float_kind from = s->floating.fkind, to = t->floating.fkind;
  int overflow = 0;
  floating_storage real{0}, imaginary{0};
  bool has_real = false, has_imaginary = false;
  if (src->kind == ck_float) {
    real = src->float_value;
    has_real = true;
  } else if (src->kind == ck_imaginary) {
    imaginary = src->float_value;
    has_imaginary = true;
  } else if (src->kind == ck_complex) {
    real = src->complex_value->real;
    imaginary = src->complex_value->imaginary;
    has_real = has_imaginary = true;
  }
  auto convert = [&](const floating_storage& in, floating_storage* out, bool present) {
    if (!present) {
      out->value = 0;
      return;
    }
    convert_floating_kind(&in, from, to, &overflow, out, nullptr);
  };
  if (t->kind == tk_float) {
    set_constant_kind(ck_float, result);
    convert(real, &result->float_value, has_real);
  } else if (t->kind == tk_imaginary) {
    set_constant_kind(ck_imaginary, result);
    convert(imaginary, &result->float_value, has_imaginary);
  } else {
    set_constant_kind(ck_complex, result);
    convert(real, &result->complex_value->real, has_real);
    convert(imaginary, &result->complex_value->imaginary, has_imaginary);
  }
  result->type = target;
  if (overflow) set_message(msg, 222, ds_error);
}

// Also used for nullptr sources. The result keeps the integer kind under a pointer type, which is
// the form pointer_constant_is_zero looks for.
void convert_integer_to_pointer_constant(const il_constant* src, il_type* target, bool implicit,
                                         il_constant* result, constant_message* msg) {
  // An implicit conversion is quiet for the value 0 alone. An address difference is warned about
  // without reading integer_value, which it does not hold.
  if (implicit && (src->kind == ck_address_difference || src->integer_value.bits != 0))
    set_message(msg, 153, ds_warning);
  copy_constant(result, src);
  // Pointers are unsigned, so the value is zero-extended from the pointer width: with 32-bit
  // pointers, -1 becomes 0xFFFFFFFF. An address difference keeps its own form.
  if (result->kind == ck_integer) result->integer_value.bits = cut_to_width(src->integer_value.bits, width_of(target), false);
  retype_constant_ex(result, target, implicit);
}

// The source value plays no part. Flag 0x02 tells a member function pointer from a data member
// pointer and is needed even for null, because later conversions read it.
void make_null_member_pointer_constant(il_type* target, il_constant* result) {
  set_constant_kind(ck_ptr_to_member, result);
  if (is_routine_type(ptr_to_member_member_type(target))) result->ptr_to_member_flags |= 0x02;
  result->type = target;
  result->flags1 |= cf1_type_converted;
}

// Whether the derivation from a record to its class passes a virtual base.
bool path_is_virtual(const il_base_class* b) { return b && (b->base_flags & bcf_virtual); }

// Answers false when the result can't be folded. After an error it answers true, leaving the
// recorded message to decide what becomes of the constant.
bool convert_pointer_to_base_constant(il_constant* result, const il_base_class* base,
                                      constant_message* msg) {
  if (base->base_flags & bcf_ambiguous) {
    set_message(msg, 287, ds_error, base->base);
    return true;
  }
  // Null stays null across a conversion to a base, virtual or not, so this test must come before
  // the offset is added.
  if (pointer_constant_is_zero(result)) return true;
  // Where a virtual base lies depends on the complete object, which is known at run time only.
  if (result->kind != ck_address || path_is_virtual(base)) return false;
  int overflow = 0;
  target_integer_value o{result->address.offset};
  // An address 16 bytes into an object, with the base at offset 8, becomes offset 24. The overflow
  // result is not used.
  add_target_integers(&o, target_integer_value{base->base_offset}, 0, &overflow);
  result->address.offset = o.bits;
  return true;
}

bool convert_pointer_to_derived_constant(il_constant* result, const il_base_class* base,
                                         const il_type* derived, constant_message* msg) {
  if (base->base_flags & bcf_ambiguous) {
    set_message(msg, 288, ds_error, derived, base->base);
    return true;
  }
  // Going down from a virtual base is an error and not merely non-constant, and it is tested
  // before null, so a null pointer is rejected too.
  if (path_is_virtual(base)) {
    set_message(msg, 289, ds_error, derived, base->base);
    return true;
  }
  if (pointer_constant_is_zero(result)) return true;
  if (result->kind != ck_address) return false;
  // The reverse of the step to a base: offset 24 with the base at 8 gives 16.
  result->address.offset -= base->base_offset;
  return true;
}

// Answers false when the result is not a constant.
bool convert_pointer_constant(const il_constant* src, il_type* target, bool implicit,
                              unsigned flags, il_constant* result, constant_message* msg) {
  const il_type* t = skip_typerefs(target);
  if (t->kind == tk_integer) {
    // A pointer constant of integer kind holds a plain number, so it is cut and checked like other
    // integers.
    if (src->kind == ck_integer) {
      convert_integer_constant(src, target, implicit, result, msg);
      return true;
    }
    copy_constant(result, src);
    retype_constant_ex(result, target, implicit);
    // An address is not known as a number here and can't be cut to fewer bytes. An 8-byte pointer
    // converted to a 4-byte integer is therefore an error; with enough room the address constant
    // simply takes the integer type.
    if (t->size < skip_typerefs(src->type)->size) set_message(msg, 69, ds_error);
    return true;
  }
  if (t->kind == tk_float || t->kind == tk_imaginary || t->kind == tk_complex) return false;
  // Under this flag a pointer that is not null is refused before a result is built.
  if ((flags & ccf_null_values_only) && !pointer_constant_is_zero(src)) return false;
  copy_constant(result, src);
  il_base_class* base = nullptr;
  int direction = 0;
  // Only C++ pointers to different but related classes need their offset adjusted; direction 1
  // means toward a base. Other pointer conversions just take the new type below.
  if (cplusplus() && is_pointer_type(src->type) && is_pointer_type(target) &&
      classes_related_by_pointers(src->type, &base, target, &direction) &&
      !classes_are_same(pointed_to_type(src->type), pointed_to_type(target))) {
    if (!(flags & ccf_allow_class_pointers)) return false;
    bool ok = direction == 1 ? convert_pointer_to_base_constant(result, base, msg)
                             : convert_pointer_to_derived_constant(result, base, pointed_to_type(target), msg);
    if (!ok) return false;
  }
  retype_constant_ex(result, target, implicit);
  return true;
}

// member is an untyped pointer, so flag 0x02 must be right before the cast to routine or field.
// Answers null for a null member pointer and for a member without a parent scope.
const il_type* member_class_of(const il_constant* c) {
  const il_entity_header* h = nullptr;
  if (!c->ptr_to_member.member) return nullptr;
  if (c->ptr_to_member_flags & 0x02)
    h = &static_cast<const il_routine*>(c->ptr_to_member.member)->header;
  else
    h = &static_cast<const il_field*>(c->ptr_to_member.member)->header;
  return h->parent_scope ? static_cast<const il_type*>(h->parent_scope->associated_entity) : nullptr;
}

// Rebases a member pointer on another class. Answers false when no base class entry describes the
// new position of a member function.
bool adjust_member_pointer_constant(il_constant* result, const il_base_class* base, bool toward_base,
                                    const il_type* new_class) {
  // A null member pointer has no offset to adjust and stays null.
  if (!result->ptr_to_member.member) return true;
  int64_t offset = static_cast<int64_t>(result->ptr_to_member.offset);
  // The offset is stored as a magnitude, with flag 0x01 for negative, so the sign is restored
  // before the arithmetic. With a base at 8, a field at 12 in the derived class is at 4 seen from
  // the base, and 4 in the base is 12 in the derived class.
  if (result->ptr_to_member_flags & 0x01) offset = -offset;
  offset += toward_base ? -static_cast<int64_t>(base->base_offset)
                        : static_cast<int64_t>(base->base_offset);
  const il_type* member_class = member_class_of(result);
  // The old sign has been used up above; the branches below set the flag again if the new offset
  // needs it.
  result->ptr_to_member_flags &= static_cast<uint8_t>(~0x01);
  if (!(result->ptr_to_member_flags & 0x02)) {
    // A data member's offset is the field's own plus the base adjustments: it
    // is the value whole and needs no path (matching it against a base's
    // offset lost every field not at offset 0).
    result->ptr_to_member.base_class_path = nullptr;
    // A derived member at offset 4, converted to a base at 8, gives -4 and is stored as 4 with
    // flag 0x01.
    if (offset < 0) result->ptr_to_member_flags |= 0x01;
    result->ptr_to_member.offset = static_cast<uint64_t>(offset < 0 ? -offset : offset);
    return true;
  }
  // A function that belongs to the new class itself needs no path to reach it.
  if (!member_class || classes_are_same(member_class, new_class)) {
    result->ptr_to_member.offset = static_cast<uint64_t>(offset);
    result->ptr_to_member.base_class_path = nullptr;
    return true;
  }
  const il_class_type_supplement* ns = skip_typerefs(new_class)->class_part.class_supplement;
  // The member comes from a base of the new class. The offset is matched as well as the class,
  // because the same class can be a base more than once. For a function of B, with B at 8 inside
  // the new class, 0 + 8 picks the entry at 8.
  for (il_base_class* b = ns ? ns->base_classes : nullptr; b; b = b->next)
    if (classes_are_same(b->base, member_class) && static_cast<int64_t>(b->base_offset) == offset) {
      result->ptr_to_member.base_class_path = b;
      result->ptr_to_member.offset = static_cast<uint64_t>(offset);
      return true;
    }
  const il_class_type_supplement* ms = skip_typerefs(member_class)->class_part.class_supplement;
  // The member comes from a class derived from the new one, so the entry is in the member class's
  // own list. With the new class at 8 inside it, the offset is -8, matches the entry at 8 and is
  // stored as 8 with flag 0x01.
  for (il_base_class* b = ms ? ms->base_classes : nullptr; b; b = b->next)
    if (classes_are_same(b->base, new_class) && static_cast<int64_t>(b->base_offset) == -offset) {
      result->ptr_to_member.base_class_path = b;
      result->ptr_to_member.offset = static_cast<uint64_t>(-offset);
      result->ptr_to_member_flags |= 0x01;
      return true;
    }
  return false;
}

bool convert_member_pointer_constant(const il_constant* src, il_type* target, bool implicit,
                                     unsigned flags, il_constant* result, constant_message* msg) {
  copy_constant(result, src);
  const bool null = src->kind == ck_ptr_to_member && !src->ptr_to_member.member;
  // A reinterpreting cast can't be expressed by adjusting an offset, so it folds just for null and
  // for constants reinterpreted before. The flag is set again so that later conversions still
  // know.
  if (flags & ccf_reinterpret) {
    if (!(null || (src->flags1 & cf1_reinterpreted))) return false;
    retype_constant_ex(result, target, implicit);
    result->flags1 |= cf1_reinterpreted;
    return true;
  }
  // The type of a reinterpreted constant need not match its member any more, so an ordinary
  // conversion can't adjust it.
  if (src->flags1 & cf1_reinterpreted) return false;
  const il_type* from = ptr_to_member_class_type(src->type);
  const il_type* to = ptr_to_member_class_type(target);
  // Looks for the target class among the bases of the source class first, then the other way
  // round. An ambiguous or virtual path records an error and leaves the offset alone. Classes that
  // are not related get no adjustment, just the new type.
  if (from && to && !classes_are_same(from, to) && !types_are_compatible(from, to, 1)) {
    if (il_base_class* b = find_base_class(from, to)) {
      if (b->base_flags & bcf_ambiguous) {
        set_message(msg, 287, ds_error, to);
      } else if (base_is_virtual_or_inside_one(b) && !member_pointer_virtual_base_conversions) {
        set_message(msg, 918, ds_error, from, to);
      } else if (src->kind == ck_ptr_to_member && !adjust_member_pointer_constant(result, b, true, to)) {
        return false;
      }
    } else if (il_base_class* d = find_base_class(to, from)) {
      if (d->base_flags & bcf_ambiguous) {
        set_message(msg, 288, ds_error, to, from);
      } else if (base_is_virtual_or_inside_one(d) && !member_pointer_virtual_base_conversions) {
        set_message(msg, 806, ds_error, to, from);
      } else if (src->kind == ck_ptr_to_member && !adjust_member_pointer_constant(result, d, false, to)) {
        return false;
      }
    }
    if (msg->number && msg->severity < ds_error && (flags & ccf_report_errors)) msg->severity = ds_error;
  }
  retype_constant_ex(result, target, implicit);
  return true;
}

// Element size in bytes. Kinds not listed count as 4 bytes; callers step through 16 bytes by this
// size, so a new kind must be given a size that divides 16.
int vector_element_size(const il_type* vector) {
  const il_type* v = skip_typerefs(vector);
  switch (v->vector.vkind) {
    case vk_signed_char:
    case vk_unsigned_char:
    case vk_boolean_char:
      return 1;
    case vk_signed_short:
    case vk_unsigned_short:
    case vk_boolean_short:
    case vk_pixel:
      return 2;
    default:
      return 4;
  }
}

// Vector values are kept in the target's byte order, so a vector
// reinterpreted as another vector keeps its 16 bytes.
bool convert_vector_constant(const il_constant* src, il_type* target, il_constant* result) {
  if (src->kind != ck_vector) return false;
  copy_constant(result, src);
  result->type = target;
  return true;
}

// Builds a 16-byte vector with the scalar in each element. Answers false if the scalar can't be
// converted to the element type as a constant or is neither integer nor float.
bool splat_scalar_to_vector_constant(const il_constant* src, il_type* target, il_constant* result,
                                     const source_position* position) {
  il_type* vector_type = skip_typerefs(target);
  // A vecreg type leads to its element type through the matching vector type; the result still
  // gets the target type as passed.
  if (vector_type->kind == tk_vecreg) vector_type = vecreg_to_vector_type(vector_type);
  if (!vector_type) return false;
  il_type* element = vector_element_type(vector_type);
  // The conversion works in place, so it is done on a copy and src stays as it was.
  il_constant scalar;
  init_constant(&scalar, ck_error);
  copy_constant(&scalar, src);
  if (!types_are_equivalent(scalar.type, element, 0)) {
    int not_constant = 0;
    constant_message ignored;
    // Without ccf_report_errors an error comes back as not_constant, and with a message to fill
    // nothing is issued, so a failed splat stays silent here.
    convert_constant(&scalar, element, 1, ccf_reporting_allowed, 0, &not_constant, &ignored, position);
    if (not_constant) return false;
  }
  uint8_t bytes[16] = {};
  if (scalar.kind == ck_float) {
    // memcpy reads the bits of the float without breaking aliasing rules. They are written high
    // byte first: 1.0 is 0x3F800000 and gives 3F 80 00 00 four times.
    float f = static_cast<float>(scalar.float_value.value);
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    for (int i = 0; i < 16; i += 4)
      for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(b >> (24 - 8 * k));
  } else if (scalar.kind == ck_integer) {
    int size = vector_element_size(vector_type);
    uint64_t v = scalar.integer_value.bits;
    // High byte first again: 0x1234 in 2-byte elements gives 12 34 eight times.
    for (int i = 0; i < 16; i += size)
      for (int k = 0; k < size; ++k) bytes[i + k] = static_cast<uint8_t>(v >> (8 * (size - 1 - k)));
  } else {
    return false;
  }
  set_constant_kind(ck_vector, result);
  std::memcpy(result->vector_bytes, bytes, 16);
  result->type = target;
  return true;
}

// Reads the first element back into a scalar, undoing the byte order used by the splat above, and
// lets that function convert and spread it.
bool splat_first_element_constant(const il_constant* src, il_type* target, il_constant* result,
                                   const source_position* position) {
  if (src->kind != ck_vector) return false;
  il_type* element = vector_element_type(src->type);
  int size = vector_element_size(src->type);
  il_constant scalar;
  init_constant(&scalar, ck_integer);
  if (is_float_type(element)) {
    uint32_t b = static_cast<uint32_t>(src->vector_bytes[0]) << 24 | src->vector_bytes[1] << 16 |
                 src->vector_bytes[2] << 8 | src->vector_bytes[3];
    float f;
    std::memcpy(&f, &b, sizeof f);
    set_constant_kind(ck_float, &scalar);
    scalar.float_value.value = f;
  } else {
    uint64_t v = 0;
    for (int k = 0; k < size; ++k) v = v << 8 | src->vector_bytes[k];
    // The sign has to be restored because the new element type may be wider: bytes FF FE are -2 as
    // a signed short and 65534 as an unsigned one.
    scalar.integer_value.bits = cut_to_width(v, static_cast<uint64_t>(size) * 8, type_signed(element));
  }
  scalar.type = element;
  return splat_scalar_to_vector_constant(&scalar, target, result, position);
}

bool is_variably_modified(const il_type* t) { return type_involves_vla(t); }

}  // namespace

// --- Shared services --------------------------------------------------------------------------

integer_type_facts integer_type_info(const il_constant* c) {
  // Types that are not integers, such as pointers, are treated as an unsigned kind of the same
  // size. A missing type or size 0 counts as pointer size, and a size without an integer kind
  // falls back to unsigned long long.
  const il_type* t = skip_typerefs(c->type);
  if (t && t->kind == tk_integer) {
    integer_kind k = t->integer.int_kind;
    return {k, integer_kind_signed(k), static_cast<unsigned>(targ_integer_kind_size(k) * TARG_CHAR_BIT)};
  }
  uint64_t size = t ? t->size : TARG_SIZEOF_POINTER;
  integer_kind k = targ_integer_kind_for_size(size ? size : TARG_SIZEOF_POINTER, false);
  if (k == ik_none) k = ik_unsigned_long_long;
  return {k, false, static_cast<unsigned>(targ_integer_kind_size(k) * TARG_CHAR_BIT)};
}

// The constant's type must be set before the call, since the range is taken from it. The value is
// stored even when it doesn't fit, then clamped or cut.
void set_checked_integer_value(il_constant* c, target_integer_value v, bool report_overflow,
                               bool saturate, constant_message* message) {
  if (c->kind != ck_integer) set_constant_kind(ck_integer, c);
  c->integer_value = v;
  integer_type_facts facts = integer_type_info(c);
  if (constants_within_kind_range(c, c, facts.kind)) return;
  if (report_overflow && message) set_message(message, 61, warning_or_strict());
  if (saturate) {
    // For 300 in a signed 8-bit type, saturation gives the maximum, 127; otherwise the bits are
    // cut below and give 44.
    bool negative = constant_is_signed(c) && v.sign_bit();
    c->integer_value = negative ? integer_limit_tables[facts.kind].minimum
                                : integer_limit_tables[facts.kind].maximum;
  } else {
    c->integer_value.bits = cut_to_width(v.bits, facts.bits, facts.is_signed);
  }
}

void retype_constant_ex(il_constant* c, il_type* type, bool implicit) {
  // Must run before the type is replaced, because it compares the old type with the new. An
  // implicit conversion to an equivalent type adds no cast node.
  if (c->origin_expression &&
      (!implicit || (c->type != type && !types_are_equivalent(c->type, type, 0)))) {
    il_expr_node* cast = make_cast_node(c->origin_expression, type);
    // An explicit conversion was written in the source, so its node must not count as
    // compiler-generated.
    if (!implicit) cast->operation.operation_flags &= static_cast<uint8_t>(~opf_compiler_generated);
    c->origin_expression = cast;
  }
  c->flags1 |= cf1_type_converted;
  c->type = type;
  if (!implicit) c->flags1 |= cf1_explicitly_converted;
  // The header may have come along from another constant through copy_constant, so it is put back
  // to the template.
  c->header = entity_header_template;
}

void retype_constant(il_constant* c, il_type* type) { retype_constant_ex(c, type, true); }

// Says whether the value is settled during compilation. The conversion to bool relies on it: an
// address counts as true only if the entity surely exists, and an extern or weakref one may turn
// out to be null.
int constant_is_compile_time_value(const il_constant* c) {
  switch (c->kind) {
    case ck_address:
      if (c->address.base_kind == abk_variable) {
        const auto* v = static_cast<const il_variable*>(c->address.base);
        // A weak reference is declared static but may name nothing.
        return v && v->sclass != sc_extern && !(v->variable_flags[0] & 0x01) && !(v->variable_flags[3] & vf3_weakref);
      }
      if (c->address.base_kind == abk_routine) {
        const auto* r = static_cast<const il_routine*>(c->address.base);
        return r && r->sclass != sc_extern && !(r->routine_flags[7] & 0x40) && !(r->routine_flags[16] & rf16_weakref);
      }
      return 1;
    case ck_address_difference: {
      const il_constant* a = c->address_difference.minuend;
      const il_constant* b = c->address_difference.subtrahend;
      // Label addresses with the same base differ by their offsets alone, which needs no knowledge
      // of the final layout.
      return a && b && a->kind == ck_address && b->kind == ck_address &&
             a->address.base_kind == abk_label && b->address.base_kind == abk_label &&
             a->address.base == b->address.base;
    }
    case ck_template_param:
      return 0;
    default:
      return 1;
  }
}

void make_template_param_constant(il_constant* c, il_expr_node* expression) {
  set_constant_kind(ck_template_param, c);
  c->template_param.form = 1;
  c->template_param.operand = expression;
  c->type = expression ? expression->type : get_error_type();
}

// Wraps a constant in a conversion whose outcome waits for template arguments. Repeated
// conversions nest, giving the chain of form 4 nodes that may_be_null_pointer_constant follows.
void make_dependent_constant(const il_constant* source, il_constant* result, il_type* type,
                             bool explicit_conversion) {
  il_constant copy;
  init_constant(&copy, ck_error);
  copy_constant(&copy, source);
  // The result keeps a pointer to its operand, so the operand is interned; a pointer to the local
  // copy would dangle after the return.
  il_constant* interned = intern_constant(&copy);
  set_constant_kind(ck_template_param, result);
  result->template_param.form = 4;
  result->template_param.operand = interned;
  result->type = type;
  if (explicit_conversion) result->flags1 |= cf1_explicitly_converted;
}

// The constant must be an integer or an address; a kind other than integer is read as an address.
void address_offset_as_integer_constant(il_constant* result, const il_constant* c) {
  if (c->kind == ck_integer) {
    copy_constant(result, c);
    return;
  }
  set_integer_constant_value(result, target_integer_value{c->address.offset}, TARG_PTRDIFF_T_INT_KIND);
}

void set_address_offset_from_integer(il_constant* address, const il_constant* integer) {
  int flag = 0;
  address->address.offset = constant_value_as_signed(integer, &flag).bits;
}

// Gives a key for telling whether two constants share a base. Plain integers have none, so they
// give null.
const void* address_constant_base(const il_constant* c, const void* default_base) {
  if (c->kind == ck_integer) return nullptr;
  if (c->kind != ck_address) return default_base;
  switch (c->address.base_kind) {
    case abk_uuidof:
    case abk_typeid:
    case abk_cli_typeid:
    case abk_expression:
      // These kinds have no shared entity to compare, so the constant's own address is the key and
      // two separate constants do not match.
      return c;
    default:
      // Relies on the order of the enumerators: a kind after abk_label gets the caller's default.
      if (c->address.base_kind > abk_label) return default_base;
      return c->address.base;
  }
}

// --- Null pointers ---------------------------------------------------------------------------

int pointer_constant_is_zero(const il_constant* c) {
  // An integer 0 fails this test until it has been converted to a pointer type.
  return c->kind == ck_integer && is_any_pointer_kind_type(c->type) && c->integer_value.bits == 0;
}

// Asks about the value, not how it was written, so it accepts more than is_null_pointer_constant.
// The conversion to bool uses it to choose between 0 and 1.
int constant_is_null_pointer_value(const il_constant* c) {
  if (constant_is_zero(c) || pointer_constant_is_zero(c)) return 1;
  // The bits are not looked at: nullptr_t has one value. convert_constant sets the flag when it
  // converts to that type.
  if (c->kind == ck_integer && (c->flags1 & cf1_type_converted) && is_nullptr_type(c->type)) return 1;
  return c->kind == ck_ptr_to_member && !c->ptr_to_member.member;
}

int is_null_pointer_constant(const il_constant* c) {
  if (!c || c->kind != ck_integer) return 0;
  if (is_nullptr_type(c->type)) return 1;
  // A 0 that passed through a pointer, as in (int)(char*)0, carries this flag and is refused. GNU
  // modes up to gnu_version 40499 still accept it with an integral type, and GNU C also with a
  // plain void pointer type.
  if (c->flags1 & cf1_not_integral_constant) {
    bool gnu = (type_modes.gnu_c_mode || type_modes.gnu_cpp_mode) && fe_settings.gnu_version <= 40499;
    if (!gnu) return 0;
    if (!is_integral_type(c->type) && !(type_modes.gnu_c_mode && is_pointer_to_unqualified_void_type(c->type)))
      return 0;
  }
  if (c->integer_value.bits != 0) return 0;
  return !is_enum_type(c->type) || type_modes.enums_count_as_integral;
}

// For a template-dependent constant the answer is "possibly", since the value is not known yet.
int may_be_null_pointer_constant(const il_constant* c) {
  if (!c) return 0;
  if (c->kind != ck_template_param) return is_null_pointer_constant(c);
  if (!is_integer_type(c->type) && !is_template_param_type(c->type)) return 0;
  const il_constant* inner = c;
  // Steps inward through nested dependent conversions and stops at the last template-parameter
  // constant. Only form 6 there rules out null.
  while (inner->kind == ck_template_param && inner->template_param.form == 4 && inner->template_param.operand) {
    const auto* next = static_cast<const il_constant*>(inner->template_param.operand);
    if (next->kind != ck_template_param) break;
    inner = next;
  }
  return inner->template_param.form != 6;
}

// --- Reporting ----------------------------------------------------------------------------------

bool report_conversion_diagnostic(const constant_message& m, unsigned flags,
                                  constant_message* out, const source_position* position,
                                  il_constant* result) {
  // Answers whether the converted value still counts as a constant.
  if (!m.number) return true;
  // When reporting is not allowed, a mere warning also makes the result non-constant.
  if (!(flags & ccf_reporting_allowed)) return false;
  // Diagnostic controls can raise a warning to an error, so the effective severity counts, not
  // just the recorded one.
  bool error = m.severity >= ds_error || diag_severity_is_error(m.number, m.severity);
  constant_message issued = m;
  bool constant = true;
  if (flags & ccf_report_errors) {
    if (error) {
      issued.severity = m.severity >= ds_error ? m.severity : ds_error;
      // The value is replaced by an error constant, yet the answer stays true: the caller sees a
      // reported error, not a non-constant expression.
      if (result) set_error_constant(result);
    }
  } else if (error) {
    // Without ccf_report_errors an error is softened to a warning and the caller is told that the
    // expression is not constant.
    issued.severity = ds_warning;
    constant = false;
  }
  // A caller that passes a message slot issues the diagnostic itself.
  if (out) {
    *out = issued;
  } else if (issued.type2) {
    diag_at_type_type(issued.severity, issued.number, position, issued.type1, issued.type2);
  } else if (issued.type1) {
    diag_at_type(issued.severity, issued.number, position, issued.type1);
  } else {
    diag_at(issued.severity, issued.number, position);
  }
  return constant;
}

// --- convert_constant --------------------------------------------------------------------------

void convert_constant(il_constant* c, il_type* target, int implicit, unsigned flags,
                      int keep_expression, int* not_constant, constant_message* out_message,
                      const source_position* position) {
  if (not_constant) *not_constant = 0;
  if (out_message) *out_message = constant_message{};
  // The converters read c while they write the result, so the result is built apart and copied
  // back at the end.
  il_constant result;
  init_constant(&result, ck_error);
  // A value that has stopped being an integral constant does not become one again through a
  // further conversion, so the result starts with this flag.
  result.flags1 = c->flags1 & cf1_not_integral_constant;
  if (is_enum_type(c->type)) result.flags2 |= cf2_from_enumeration;
  const il_type* s = skip_typerefs(c->type);
  const il_type* t = skip_typerefs(target);
  constant_message msg;
  bool converted = true;  // false: the result is not a constant
  bool filled = true;
  const bool dependent = cplusplus() && (c->kind == ck_template_param ||
                                         (type_modes.multi_unit && is_dependent_type(target)));
  if (c->kind == ck_error || !t || t->kind == tk_error || !s) {
    set_error_constant(&result);
  } else if (s == t || types_are_equivalent(c->type, target, 0)) {
    // Equal types normally need a plain copy, but an explicit cast of a dependent constant is
    // wrapped so that the cast is remembered.
    if (implicit || !dependent) {
      copy_constant(&result, c);
      result.type = target;
    } else {
      make_dependent_constant(c, &result, target, true);
    }
  } else if (dependent) {
    make_dependent_constant(c, &result, target, !implicit);
  } else if (is_bool_type(t)) {
    // Bool asks whether the value is null or zero and does not cut bits: 256 gives 1, where a cut
    // to 8 bits would give 0. This branch must therefore stay ahead of the integer conversion.
    if (constant_is_compile_time_value(c)) {
      set_constant_kind(ck_integer, &result);
      result.type = target;
      result.integer_value.bits = constant_is_null_pointer_value(c) ? 0 : 1;
    } else {
      converted = false;
    }
  } else if (t->kind == tk_nullptr) {
    set_constant_kind(ck_integer, &result);
    result.type = target;
    result.flags1 |= cf1_type_converted;
  } else if (!implicit && vla_casts_not_constant && is_variably_modified(target)) {
    converted = false;
  } else if (c->kind == ck_address) {
    // Chosen by the constant's kind, not its type: an address cast to an integer type is still an
    // address and must not reach the integer converters.
    converted = convert_pointer_constant(c, target, implicit, flags, &result, &msg);
  } else {
    // A braced complex value converts as its parts.
    il_constant parts;
    const il_constant* value = s->kind == tk_complex ? complex_value_of(c, &parts) : c;
    switch (s->kind) {
      case tk_integer:
        switch (t->kind) {
          case tk_integer: convert_integer_constant(c, target, implicit, &result, &msg); break;
          case tk_float:
          case tk_imaginary:
          case tk_complex: convert_integer_to_floating_constant(c, target, &result, &msg); break;
          case tk_pointer: convert_integer_to_pointer_constant(c, target, implicit, &result, &msg); break;
          case tk_ptr_to_member: make_null_member_pointer_constant(target, &result); break;
          case tk_vector:
          case tk_vecreg: converted = splat_scalar_to_vector_constant(c, target, &result, position); break;
          default: filled = false; break;
        }
        break;
      case tk_float:
      case tk_imaginary:
      case tk_complex:
        switch (t->kind) {
          case tk_integer: convert_floating_to_integer_constant(value, target, flags, &result, &msg); break;
          case tk_float:
          case tk_imaginary:
          case tk_complex: convert_floating_constant_kind(value, target, &result, &msg); break;
          case tk_vector:
          case tk_vecreg:
            // Only a real floating value can be spread over a vector; complex and imaginary
            // sources are not constant here.
            converted = s->kind == tk_float && splat_scalar_to_vector_constant(c, target, &result, position);
            break;
          default: filled = false; break;
        }
        break;
      case tk_pointer:
        converted = convert_pointer_constant(c, target, implicit, flags, &result, &msg);
        break;
      case tk_class:
      case tk_struct:
      case tk_union:
        copy_constant(&result, c);
        result.type = target;
        break;
      case tk_ptr_to_member:
        converted = convert_member_pointer_constant(c, target, implicit, flags, &result, &msg);
        break;
      case tk_nullptr:
        if (t->kind == tk_pointer) {
          convert_integer_to_pointer_constant(c, target, implicit, &result, &msg);
        } else if (t->kind == tk_ptr_to_member) {
          make_null_member_pointer_constant(target, &result);
        } else if (t->kind == tk_integer) {
          convert_integer_constant(c, target, implicit, &result, &msg);
        } else {
          filled = false;
        }
        break;
      case tk_vector:
      case tk_vecreg:
        if (t->kind == tk_vector)
          converted = convert_vector_constant(c, target, &result);
        else if (t->kind == tk_vecreg)
          converted = splat_first_element_constant(c, target, &result, position);
        else
          filled = false;
        break;
      default:
        filled = false;
        break;
    }
  }
  // A pair of types without a rule gives a non-constant result and no message.
  if (!filled) converted = false;
  if (converted) {
    // The result remains an integral constant only if an arithmetic value went to an integer type.
    // C makes one exception: an integer cast to plain void*, as in (void*)0, can still be a null
    // pointer constant, while (char*)0 is marked.
    bool mark = !is_integer_type(t) || !is_arithmetic_type(s);
    if (!cplusplus() && is_integer_type(s) && is_pointer_to_unqualified_void_type(t)) mark = false;
    if (mark) result.flags1 |= cf1_not_integral_constant;
  }
  // Has to come before not_constant is set and the result copied back, since it can change both.
  if (msg.number && !report_conversion_diagnostic(msg, flags, out_message, position, &result))
    converted = false;
  if (!converted && not_constant) *not_constant = 1;
  if (keep_expression && c->origin_expression && converted && msg.severity < ds_error &&
      result.kind != ck_error) {
    // An implicit conversion that changes nothing keeps the original expression; otherwise a cast
    // node is put around it.
    if (implicit && (c->type == target || types_are_equivalent(c->type, target, 0))) {
      result.origin_expression = c->origin_expression;
    } else {
      il_expr_node* cast = make_cast_node(c->origin_expression, result.type);
      if (!implicit) cast->operation.operation_flags &= static_cast<uint8_t>(~opf_compiler_generated);
      if (flags & ccf_cast_flag) cast->operation.operation_flags |= 0x04;
      result.origin_expression = cast;
    }
  } else if (result.kind != ck_error || !keep_expression) {
    result.origin_expression = nullptr;
  }
  // The constant may be an element of a linked list, such as an aggregate's parts, so its link is
  // kept while the rest is overwritten.
  il_constant* keep_next = c->next;
  copy_constant(c, &result);
  c->next = keep_next;
}

void convert_constant_simple(il_constant* c, il_type* target, int implicit, int keep_expression,
                             int* not_constant, const source_position* position) {
  // Passes the full flag set and no message slot, so diagnostics are issued directly at the
  // position.
  convert_constant(c, target, implicit, ccf_all, keep_expression, not_constant, nullptr, position);
}

// The answer is either c itself or out, so out must live as long as the returned pointer is used.
const il_constant* complex_value_of(const il_constant* c, il_constant* out) {
  if (!c || c->kind != ck_aggregate || !c->type) return c;
  const il_type* t = skip_typerefs(c->type);
  const il_constant* re = aggregate_first_element(c);
  const il_constant* im = re ? re->next : nullptr;
  // Unless there are two floating elements under a complex type, the constant is handed back
  // unchanged.
  if (!t || t->kind != tk_complex || !re || !im || re->kind != ck_float || im->kind != ck_float) return c;
  // The parts were converted to the complex type's part type.
  il_type* type = c->type;
  init_constant(out, ck_complex);
  out->type = type;
  out->complex_value->real = re->float_value;
  out->complex_value->imaginary = im->float_value;
  return out;
}
