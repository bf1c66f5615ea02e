/*
 * Builds, compares, hashes, copies and interns IL constants. The setters turn an existing record
 * into a given kind of constant through set_constant_kind, which resets the kind-specific words,
 * and then fill in value and type. Comparison recurses through constants, expressions and dynamic
 * initializations; intern_constant uses a hash to pick a bucket and then confirms a match by full
 * comparison. Which bucket array it uses depends on the current region and on whether the constant
 * mentions function-local IL. Interned records are chained through their next field, and the two
 * clear functions take those chains apart.
 */
#include "cfe/il/il_constants.h"

#include <cstring>

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_copy.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/packed_elements.h"
#include "cfe/types/types.h"

// When off, intern_constant gives string literals and addresses of string constants a fresh record
// instead of a shared one.
bool pool_string_literals;
bool enums_count_as_integral;
// Address of the table pointer that belongs to a function level, hence the three levels of
// indirection: the table is allocated through it on first use. When it is null, constants with
// local references are copied without being shared.
il_constant*** innermost_function_constant_table;

namespace {

// Buckets for constants that are not tied to one function. Their records are allocated in the
// file-scope region, so they do not depend on a function's region.
il_constant* constant_hash_table[constant_hash_bucket_count];

// Null counts as not local, so callers may pass a link that is not set.
bool local_entry(const void* e) { return e && !il_in_file_scope_region(e); }

// Structural sameness of the types constants carry. Basic and derived
// types are shared, so identity settles most cases; arrays (made afresh for
// each string literal) compare by bound and element.
bool types_same_or_equivalent(const il_type* a, const il_type* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  // Compared on the types as given, before skip_typerefs, so that const int and int are told
  // apart.
  if (get_type_qualifiers(a, 0) != get_type_qualifiers(b, 0)) return false;
  a = skip_typerefs(a);
  b = skip_typerefs(b);
  if (a == b) return true;
  if (a->kind != b->kind) return false;
  // Arrays and pointers are compared part by part, recursively; for other kinds, classes among
  // them, two distinct records count as different. Two char[4] types made for separate literals
  // thus match, while two structs with like members do not.
  switch (a->kind) {
    case tk_array:
      return a->array.bound_flags == b->array.bound_flags &&
             a->array.element_count == b->array.element_count &&
             types_same_or_equivalent(a->array.element_type, b->array.element_type);
    case tk_pointer:
      return a->pointer.pointer_flags == b->pointer.pointer_flags &&
             a->pointer.pointer_size_flags == b->pointer.pointer_size_flags &&
             types_same_or_equivalent(a->pointer.pointee, b->pointer.pointee);
    default:
      return false;
  }
}

// True for the same record or, in multi-unit mode, for records tied to one correspondence. A
// missing correspondence must not match, or two unrelated entities with null links would be taken
// for the same one.
bool entities_same(const void* a, const void* b) {
  if (a == b) return true;
  if (!a || !b || !type_modes.multi_unit) return false;
  auto* ha = static_cast<const il_entity_header*>(a);
  auto* hb = static_cast<const il_entity_header*>(b);
  return ha->correspondence && ha->correspondence == hb->correspondence;
}

// Goes one step further than entities_same: the correspondence records may differ as long as both
// lead to one canonical entity. With multi_unit off this comes down to pointer identity.
bool canonical_same(const void* a, const void* b) {
  if (a == b) return true;
  if (!a || !b || !type_modes.multi_unit) return false;
  auto* ha = static_cast<const il_entity_header*>(a);
  auto* hb = static_cast<const il_entity_header*>(b);
  return ha->correspondence && hb->correspondence && ha->correspondence->canonical &&
         ha->correspondence->canonical == hb->correspondence->canonical;
}

}  // namespace

// --- Construction ----------------------------------------------------------------------

il_constant* alloc_constant(constant_kind ck) {
  auto* c = static_cast<il_constant*>(alloc_local_il_entry(sizeof(il_constant)));
  init_constant(c, ck);
  return c;
}

// The switch covers the whole of alloc_constant, so what set_constant_kind allocates, such as the
// il_complex_value of a complex constant, lands in file scope as well. The previous region is put
// back before returning.
il_constant* alloc_constant_in_file_scope(constant_kind ck) {
  int saved;
  switch_to_file_scope_region(&saved);
  il_constant* c = alloc_constant(ck);
  restore_region(saved);
  return c;
}

void init_constant(il_constant* c, constant_kind ck) {
  // The header is copied whole from a template, so nothing in it needs a defined value beforehand.
  // That makes the function usable on a constant on the stack, as append_string_characters does.
  c->header = entity_header_template;
  c->next = nullptr;
  c->type = c->second_type = nullptr;
  c->origin_expression = nullptr;
  c->flags1 = c->flags2 = c->flags3 = c->flags4 = 0;
  c->word10 = 0;
  set_constant_kind(ck, c);
}

// Resets just the kind-specific part: type, next, origin_expression and the four flags bytes keep
// their values. A caller that reuses a constant has to deal with stale flags itself, and must read
// old kind-specific values before the call.
void set_constant_kind(constant_kind ck, il_constant* c) {
  c->kind = ck;
  c->ptr_to_member_flags = 0;
  std::memset(c->kind_words, 0, sizeof c->kind_words);
  switch (ck) {
    case ck_string:
      c->string.string_number = -1;
      break;
    case ck_complex:
      // The two parts sit in a separate record allocated in the current region, so a shallow copy
      // such as copy_constant makes shares that record with the original.
      c->complex_value =
          static_cast<il_complex_value*>(alloc_local_il_entry(sizeof(il_complex_value)));
      break;
    case ck_address:
      c->address.base_kind = abk_variable;
      break;
    default:
      break;
  }
}

void set_integer_constant_value(il_constant* c, target_integer_value v, integer_kind ik) {
  // The kind has to be chosen before the value is stored, because choosing it clears the
  // kind-specific words.
  set_constant_kind(ck_integer, c);
  c->type = get_integer_type(ik);
  c->integer_value = v;
}

// Takes the value as two 32-bit halves: low 5 and high 1 stand for 4294967296 + 5 = 4294967301.
void set_integer_constant(il_constant* c, uint32_t low, uint32_t high, integer_kind ik) {
  set_integer_constant_value(c, make_target_integer(low, high), ik);
}

void set_error_constant(il_constant* c) {
  set_constant_kind(ck_error, c);
  c->type = get_error_type();
}

il_constant* make_error_constant() {
  il_constant* c = alloc_constant(ck_error);
  c->type = get_error_type();
  return c;
}

// Wraps an error constant in a dik_constant initialization, so code that expects an initializer
// gets a complete record after an error.
il_dynamic_init* make_error_dynamic_init() {
  il_dynamic_init* d = make_dynamic_init(dik_constant);
  d->value = make_error_constant();
  return d;
}

void set_string_constant(il_constant* c, const char* bytes, uint64_t length, int char_kind) {
  set_constant_kind(ck_string, c);
  // char_kind is cut to two bits, so 0 to 3 can be stored; the other bits of flags1 are kept.
  c->flags1 = static_cast<uint8_t>((c->flags1 & ~cf1_string_char_kind_mask) | (char_kind & 3));
  // One byte more than the text is allocated, but length does not count it. The copy goes by
  // length and not by a terminator, so the text may contain zero bytes.
  char* text = static_cast<char*>(alloc_local_il_entry(length + 1));
  std::memcpy(text, bytes, length);
  c->string.text = text;
  c->string.length = length;
  uint64_t char_size = skip_typerefs(get_char_type_of_kind(char_kind))->size;
  // length is in bytes while the array type wants elements: 12 bytes of a 4-byte character type
  // give 3. When the character type has no size, the byte count is used as it is, which avoids a
  // division by zero.
  c->type = make_string_array_type(char_kind, char_size ? length / char_size : length);
}

void set_routine_address_constant(il_routine* r, il_constant* c, bool mark) {
  set_constant_kind(ck_address, c);
  c->address.base_kind = abk_routine;
  c->address.base = r;
  c->type = make_pointer_type(r->type);
  // With mark false the routine is left unchanged, so an address can be built without recording
  // that it was taken.
  if (mark) r->routine_flags[0] |= rf0_address_taken;
}

void set_variable_address_constant(il_variable* v, il_constant* c, bool mark) {
  set_constant_kind(ck_address, c);
  c->address.base_kind = abk_variable;
  c->address.base = v;
  c->type = make_pointer_type(v->type);
  if (mark) mark_variable_address_taken(v);
}

void set_constant_address_constant(il_constant* addressed, il_constant* c) {
  set_constant_kind(ck_address, c);
  // Strings and other constants get different base kinds because they are treated apart later:
  // intern_constant recognizes the address of a string by abk_constant, and constants_equivalent
  // also compares word16 for the nonstring kind.
  c->address.base_kind = addressed->kind == ck_string ? abk_constant : abk_nonstring_constant;
  c->address.base = addressed;
  c->address.word16 = 0;
  c->type = make_pointer_type(addressed->type);
}

// For callers that know the operand is a string: its kind is not checked here.
// set_constant_address_constant would pick the same base kind for it after a test.
void set_string_address_constant(il_constant* string, il_constant* c) {
  set_constant_kind(ck_address, c);
  c->address.base_kind = abk_constant;
  c->address.base = string;
  c->type = make_pointer_type(string->type);
}

void set_label_address_constant(il_label* label, il_constant* c) {
  set_constant_kind(ck_address, c);
  c->address.base_kind = abk_label;
  c->address.base = label;
  // A label has no type to point to, so its address is typed as a pointer to void.
  c->type = make_pointer_type(get_void_type());
  label->header.flags1 |= 0x01;  // address taken
}

// The expression goes into origin_expression and address.base is not filled in, so readers of
// abk_expression have to look there. The constant takes the expression's own type, with no pointer
// added around it.
void set_expression_address_constant(il_constant* c, il_expr_node* expr) {
  set_constant_kind(ck_address, c);
  c->address.base_kind = abk_expression;
  c->type = expr->type;
  c->origin_expression = expr;
}

void mark_variable_address_taken(il_variable* v) {
  v->variable_flags[1] |= vf1_address_taken;
  // Either of the two tested flags is enough to add the extra mark; for other variables byte 1
  // alone records the address.
  if ((v->variable_flags[1] & vf1_ip_flag) || (v->variable_flags[3] & vf3_made_by_compiler))
    v->variable_flags[3] |= vf3_address_taken_extra;
}

// The result is an integer constant even for a pointer type. constant_is_zero accepts it as long
// as cf1_type_converted is clear, a flag this function does not reset.
void set_null_pointer_constant(il_constant* c, il_type* type) {
  set_integer_constant(c, 0, 0, ik_int);
  // The simple conversion of a zero: the value stays zero, the type changes.
  if (!is_integer_type(type) || skip_typerefs(type) != c->type) c->type = type;
}

// Turns c into the zero value of a type and returns 1. It returns 0 for a reference, for a type
// outside the scalar, error, aggregate and class groups, and for a class with a direct base that
// has no zero value. In that last case c has already become a partly filled aggregate, so callers
// must heed the result.
int set_zero_value_constant(il_type* type, il_constant* c) {
  if (is_reference_type(type)) return 0;
  // A floating zero is a floating constant: the static-data writer and the
  // folder read a floating type's value from float_value.
  if (skip_typerefs(type)->kind == tk_float) {
    set_constant_kind(ck_float, c);
    c->type = type;
    c->float_value = floating_storage{};
    return 1;
  }
  // Has to stay below the floating test, because set_null_pointer_constant would give a floating
  // type an integer constant.
  if (is_scalar_type(type)) {
    set_null_pointer_constant(c, type);
    return 1;
  }
  if (is_error_type(type)) {
    set_error_constant(c);
    return 1;
  }
  il_type* t = skip_typerefs(type);
  bool aggregate = is_aggregate_type(t) || is_class_type(t);
  if (!aggregate) return 0;
  set_constant_kind(ck_aggregate, c);
  c->type = type;
  int answer = 1;
  if (is_class_type(t)) {
    for (il_base_class* b = t->class_part.class_supplement->base_classes; b; b = b->next) {
      // An indirect base is left to the recursive call for the direct base through which it is
      // inherited.
      if (!(b->base_flags & bcf_direct)) continue;
      // ck_error is a mere starting kind that the recursive call replaces when it succeeds.
      il_constant* e = alloc_constant(ck_error);
      if (!set_zero_value_constant(b->base_type ? b->base_type : b->base, e)) {
        answer = 0;
        break;
      }
      e->flags4 |= cf4_zero_value_base;
      append_aggregate_element(c, e);
    }
  }
  bool has_fields = is_class_type(t) && t->class_part.first_field != nullptr;
  // Array elements and fields are not listed one by one; the two flags say that the aggregate is
  // incomplete and that the rest is to be filled with zeros. An int[1000] thus takes a single
  // record without elements. A class without fields gets neither flag here.
  if (is_array_type(t) || has_fields) c->flags3 |= cf3_aggregate_has_gaps | cf3_needs_zero_fill;
  return answer;
}

// --- Aggregates ------------------------------------------------------------------------------

void append_aggregate_element(il_constant* aggregate, il_constant* element) {
  // The element's next field is taken over for this list, so the element must not be linked
  // elsewhere. An interned constant, whose next belongs to a hash bucket, has to be copied first.
  element->next = nullptr;
  // Keeping the last element at hand makes appending independent of the list's length. A null
  // last_record means an empty aggregate, and the element then becomes the first one too.
  if (aggregate->aggregate.last_record)
    aggregate->aggregate.last_record->next = element;
  else
    aggregate->aggregate.first_record = element;
  aggregate->aggregate.last_record = element;
  // Gaps and designators are passed up one level per append, so a flag set on an element after it
  // has been appended does not reach the aggregate.
  if (element->flags3 & cf3_aggregate_has_gaps) aggregate->flags3 |= cf3_aggregate_has_gaps;
  if ((element->flags3 & cf3_has_designators) || element->kind == ck_designator)
    aggregate->flags3 |= cf3_has_designators;
}

// Converts a string constant in place into an aggregate with one integer element per character;
// other kinds are left alone. Character kind, text and length are read before set_constant_kind,
// which clears the string part.
void append_string_characters(il_constant* c) {
  if (c->kind != ck_string) return;
  int char_kind = string_char_kind(c);
  il_type* char_type = get_char_type_of_kind(char_kind);
  uint64_t size = skip_typerefs(char_type)->size;
  // Keeps the loop below moving, since a step of 0 would not advance off.
  if (size == 0) size = 1;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(c->string.text);
  uint64_t length = c->string.length;
  il_type* type = c->type;
  set_constant_kind(ck_aggregate, c);
  c->type = type;
  il_constant work{};
  init_constant(&work, ck_integer);
  work.type = char_type;
  for (uint64_t off = 0; off < length; off += size) {
    // Wider characters are gathered here byte by byte: the two bytes 0x01 0x42 give 0x01 << 8 |
    // 0x42 = 0x142. The test off + i < length keeps a truncated last character from reading past
    // the text.
    uint64_t v = 0;
    if (char_kind == 0) {
      // Narrow characters are sign-extended, so the byte 0xE9 becomes -23 and not 233.
      v = static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(bytes[off])));
    } else {
      // Big-endian target: the first byte is the most significant.
      for (uint64_t i = 0; i < size && off + i < length; ++i) v = v << 8 | bytes[off + i];
    }
    work.integer_value = target_integer_from_unsigned(v);
    // work is filled again for the next character, so the list gets a copy of it.
    append_aggregate_element(c, make_il_copy_of_constant(&work));
  }
}

// --- Tests --------------------------------------------------------------------------------------

int constant_is_zero(const il_constant* c) {
  // A result of 0 does not prove that the value is nonzero: kinds without a case here, such as
  // aggregates and strings, give 0 without being examined.
  switch (c->kind) {
    case ck_integer:
      // An integer marked as converted is not reported as zero, even with all its bits clear.
      return !(c->flags1 & cf1_type_converted) && c->integer_value.bits == 0;
    case ck_float:
    case ck_imaginary:
      return c->float_value.value == 0.0;
    case ck_complex:
      return c->complex_value->real.value == 0.0 && c->complex_value->imaginary.value == 0.0;
    // Recognizes the distance from a label to itself, that is two label addresses with one base.
    // Other pairs of operands give 0.
    case ck_address_difference: {
      const il_constant* a = c->address_difference.minuend;
      const il_constant* b = c->address_difference.subtrahend;
      return a && b && a->kind == ck_address && b->kind == ck_address &&
             a->address.base_kind == abk_label && b->address.base_kind == abk_label &&
             a->address.base == b->address.base;
    }
    default:
      return 0;
  }
}

// Tests for the address of a whole variable, without an offset. On success the variable is stored
// through out, which may be null; on failure out is not written.
int constant_is_variable_address(const il_constant* c, il_variable** out, int allow_decay) {
  // Looks through template-parameter constants of form 4 as long as the type stays the same. A
  // change of type stops the walk, and the kind test below then rejects the constant.
  while (c->kind == ck_template_param && c->template_param.form == 4 &&
         c->template_param.operand &&
         static_cast<const il_constant*>(c->template_param.operand)->type == c->type)
    c = static_cast<const il_constant*>(c->template_param.operand);
  if (c->kind != ck_address || c->address.base_kind != abk_variable || c->address.offset != 0)
    return 0;
  auto* v = static_cast<il_variable*>(c->address.base);
  // An unconverted constant is accepted as it stands. After a conversion the pointed-to type has
  // to match the variable's type again, unless the array case below allows the difference.
  bool ok = !(c->flags1 & cf1_type_converted);
  if (!ok) {
    il_type* pointee = pointed_to_type(c->type);
    ok = pointee && types_same_or_equivalent(pointee, v->type);
    // Accepts a converted array address by innermost element type. For int a[2][3], a constant of
    // type int* matches because int equals int, and so does int (*)[3], whose pointee is stripped
    // down to int as well; a char* does not.
    if (!ok && allow_decay && is_pointer_type(c->type) && is_array_type(v->type)) {
      il_type* elem = skip_typerefs(array_innermost_element_type(v->type));
      il_type* target = is_array_type(pointee) ? array_innermost_element_type(pointee) : pointee;
      ok = types_same_or_equivalent(elem, target);
    }
  }
  if (ok && out) *out = v;
  return ok;
}

int is_plain_string_constant(const il_constant* c) {
  return c->kind == ck_string && string_char_kind(c) == 0;
}
int is_wide_string_constant(const il_constant* c) {
  return c->kind == ck_string && string_char_kind(c) == 1;
}
int constant_has_enum_type(const il_constant* c) {
  return c->kind == ck_integer && is_enum_type(c->type);
}

// Tells whether c leads to IL outside the file-scope region. copy_constant_to_il uses the answer
// to choose a deep copy, and intern_constant to choose the function's table. A nonzero
// local_string_link, a label address and an address difference count as local without a look at
// regions.
int constant_refers_to_local_entity(const il_constant* c) {
  switch (c->kind) {
    case ck_string:
      if (c->string.local_string_link) return 1;
      break;
    case ck_address:
      switch (c->address.base_kind) {
        case abk_variable:
        case abk_constant:
        case abk_nonstring_constant:
          // The region of the addressed record decides, so the address of a file-scope variable is
          // not local even when it is taken inside a function.
          if (local_entry(c->address.base)) return 1;
          break;
        case abk_label:
          return 1;
        default:
          break;
      }
      break;
    case ck_address_difference:
      return 1;
    case ck_dynamic_init: {
      const il_dynamic_init* d = c->dynamic_init;
      if (!d) break;
      // A constant initializer is examined in turn, while the expression and constructor cases
      // test where the first record was allocated and do not descend into it.
      switch (d->init_kind) {
        case dik_constant:
          if (d->value && constant_refers_to_local_entity(static_cast<il_constant*>(d->value)))
            return 1;
          break;
        case dik_expression:
        case dik_expression_4:
        case dik_bitwise_copy:
          if (local_entry(d->value)) return 1;
          break;
        case dik_constructor:
          if (local_entry(d->ctor_args)) return 1;
          break;
        default:
          break;
      }
      break;
    }
    case ck_aggregate:
      if (local_entry(aggregate_first_element(c))) return 1;
      break;
    case ck_init_repeat:
      if (c->init_repeat.repeated && constant_refers_to_local_entity(c->init_repeat.repeated))
        return 1;
      break;
    default:
      break;
  }
  // Reached when the cases above found nothing: a constant otherwise free of local IL still counts
  // as local if its origin expression is.
  return local_entry(c->origin_expression);
}

int constant_can_be_shared_across_units(const il_constant* c) {
  if (c->header.symbol) {
    // A constant with both symbol and name stands for a declared entity. Unless it is an
    // enumerator or a template-parameter constant, it is not shared.
    if (c->header.name && c->kind != ck_template_param) return (c->flags3 & cf3_is_enumerator) != 0;
    return 1;
  }
  // An origin expression or a source position ties the constant to one place in the source, which
  // a shared record could not represent for several uses.
  if (c->origin_expression || c->header.position.seq) return 0;
  switch (c->kind) {
    case ck_ptr_to_member:
      return c->ptr_to_member.qualifier == nullptr;
    case ck_template_param:
    case ck_aggregate:
      return 0;
    case ck_string:
      return pool_string_literals;
    default:
      return 1;
  }
}

// --- Equality ---------------------------------------------------------------------------------

int constants_equivalent(const il_constant* a, const il_constant* b, unsigned flags) {
  // flags steer the comparison. 1 asks for canonical type identity and, for integers, for matching
  // bit-pattern flags; 2 refuses template-parameter constants of form 0; 8 accepts two of that
  // form without comparing operands, though 2 is tested first. The flags are handed on unchanged
  // to nested constants and expressions.
  if (a == b) return 1;
  if (!a || !b || a->kind != b->kind) return 0;
  // A typed and an untyped constant do not match; two untyped ones go on to the comparison of
  // values.
  if ((a->type == nullptr) != (b->type == nullptr)) return 0;
  if (a->type) {
    if (flags & 1) {
      if (!canonical_same(a->type, b->type) && a->kind != ck_string) return 0;
    } else if (!types_same_or_equivalent(a->type, b->type)) {
      return 0;
    }
  }
  switch (a->kind) {
    case ck_error:
      return 1;
    case ck_integer: {
      // Signedness goes along with each value because the same bits can denote different numbers:
      // all ones is -1 when signed and the type's largest value when unsigned.
      if (compare_target_integers(a->integer_value, constant_is_signed(a), b->integer_value,
                                  constant_is_signed(b)) != 0)
        return 0;
      // Interning replaces one record by the other, so two integers of equal value stay separate
      // when these flags differ.
      if (flags & 1)
        return (a->flags1 & cf1_bit_pattern) == (b->flags1 & cf1_bit_pattern) &&
               (a->flags2 & 7) == (b->flags2 & 7);
      return 1;
    }
    case ck_string:
      // Comparing the lengths first keeps memcmp within both texts, and going by length lets zero
      // bytes inside a string count.
      return a->string.length == b->string.length &&
             a->string.local_string_link == b->string.local_string_link &&
             std::memcmp(a->string.text, b->string.text, a->string.length) == 0;
    case ck_float:
    case ck_imaginary:
      return a->float_value.value == b->float_value.value;
    case ck_complex:
      return a->complex_value->real.value == b->complex_value->real.value &&
             a->complex_value->imaginary.value == b->complex_value->imaginary.value;
    case ck_address:
      if (a->address.base_kind != b->address.base_kind || a->address.offset != b->address.offset)
        return 0;
      switch (a->address.base_kind) {
        // Routines and variables can have corresponding records in several units, hence
        // entities_same. The label and constant bases below must be one record.
        case abk_routine:
        case abk_variable:
          return entities_same(a->address.base, b->address.base);
        case abk_constant:
        case abk_label:
          return a->address.base == b->address.base;
        case abk_nonstring_constant:
          return a->address.base == b->address.base && a->address.word16 == b->address.word16;
        case abk_typeid:
        case abk_cli_typeid:
          return types_same_or_equivalent(static_cast<const il_type*>(a->address.base),
                                          static_cast<const il_type*>(b->address.base));
        default:
          return 0;
      }
    case ck_ptr_to_member:
      return (a->ptr_to_member_flags & 2) == (b->ptr_to_member_flags & 2) &&
             entities_same(a->ptr_to_member.member, b->ptr_to_member.member);
    case ck_address_difference:
      return constants_equivalent(a->address_difference.minuend, b->address_difference.minuend,
                                  flags) &&
             constants_equivalent(a->address_difference.subtrahend,
                                  b->address_difference.subtrahend, flags);
    case ck_dynamic_init:
      return dynamic_inits_equivalent(a->dynamic_init, b->dynamic_init, flags);
    case ck_aggregate: {
      const il_constant* x = aggregate_first_element(a);
      const il_constant* y = aggregate_first_element(b);
      // Elements are matched in list order and both lists must end together, so {1, 2} does not
      // match {1, 2, 0}.
      for (; x && y; x = x->next, y = y->next)
        if (!constants_equivalent(x, y, flags)) return 0;
      return x == nullptr && y == nullptr;
    }
    case ck_init_repeat:
      return constants_equivalent(a->init_repeat.repeated, b->init_repeat.repeated, flags) &&
             a->init_repeat.count == b->init_repeat.count &&
             a->init_repeat.flags == b->init_repeat.flags;
    case ck_template_param:
      if (a->template_param.form != b->template_param.form) return 0;
      // The template module's records are the same only as one record.
      if (template_param_holds_record(a) || template_param_holds_record(b))
        return a->template_param.operand == b->template_param.operand &&
               a->template_param.word == b->template_param.word;
      switch (a->template_param.form) {
        case 0:
          if (flags & 2) return 0;
          if (flags & 8) return 1;
          // Once the first operands agree, a null second operand on either side is taken as a
          // match; it takes two non-null ones that differ to cause a mismatch.
          return a->template_param.operand == b->template_param.operand &&
                 (a->template_param.second_operand == b->template_param.second_operand ||
                  !a->template_param.second_operand || !b->template_param.second_operand);
        case 1:
          return expressions_equivalent(static_cast<il_expr_node*>(a->template_param.operand),
                                        static_cast<il_expr_node*>(b->template_param.operand),
                                        flags);
        case 4:
        case 5:
          return constants_equivalent(static_cast<il_constant*>(a->template_param.operand),
                                      static_cast<il_constant*>(b->template_param.operand), flags);
        case 12:
          return types_same_or_equivalent(static_cast<il_type*>(a->template_param.operand),
                                          static_cast<il_type*>(b->template_param.operand));
        default:
          // The remaining forms compare template entities; until templates
          // are recorded only identical operands match.
          return a->template_param.operand == b->template_param.operand &&
                 a->template_param.second_operand == b->template_param.second_operand;
      }
    case ck_designator:
      return a->designator.designated_field == b->designator.designated_field &&
             a->designator.index == b->designator.index;
    case ck_vector:
      return std::memcmp(a->vector_bytes, b->vector_bytes, sizeof a->vector_bytes) == 0;
    default:
      return 0;
  }
}

int constants_equal(const il_constant* a, const il_constant* b) {
  return constants_equivalent(a, b, 0);
}

// Flag 1 selects the stricter test, because a hit makes the caller use the interned record in
// place of its own.
int constant_equals_interned(const il_constant* interned, const il_constant* candidate) {
  return constants_equivalent(interned, candidate, 1);
}

// The loop stops at the end of the shorter list, and the final test then makes lists of different
// length unequal. Two empty lists are equal.
int expression_lists_equivalent(const il_expr_node* a, const il_expr_node* b, unsigned flags) {
  for (; a && b; a = a->next, b = b->next)
    if (!expressions_equivalent(a, b, flags)) return 0;
  return a == nullptr && b == nullptr;
}

// Compares two expression trees by structure; two null pointers are equal. Kinds without a case
// here, such as enk_throw and enk_condition, give 0 even when a and b are the same node, so 0
// means not shown to be equivalent rather than different.
int expressions_equivalent(const il_expr_node* a, const il_expr_node* b, unsigned flags) {
  if (!a || !b) return a == b;
  if (a->kind != b->kind || (a->expr_flags & 3) != (b->expr_flags & 3)) return 0;
  if ((a->bytes4[0] & 0x04) != (b->bytes4[0] & 0x04)) return 0;
  if ((a->position_flags & 0x20) != (b->position_flags & 0x20)) return 0;
  bool ok = false;
  switch (a->kind) {
    case enk_operation:
      // The mask 0x7E leaves bits 0x01 and 0x80 of operation_flags out of the comparison, and of
      // word just bit 0x08 counts.
      ok = a->operation.op == b->operation.op &&
           (a->operation.operation_flags & 0x7E) == (b->operation.operation_flags & 0x7E) &&
           (a->operation.word & 0x08) == (b->operation.word & 0x08) &&
           expression_lists_equivalent(a->operation.operands, b->operation.operands, flags);
      break;
    case enk_constant:
      ok = constants_equivalent(a->constant, b->constant, flags);
      break;
    case enk_variable:
      // Returns without the type comparison at the end: two nodes that name one canonical variable
      // match whatever their own types are.
      return canonical_same(a->variable, b->variable);
    case enk_field:
      ok = canonical_same(a->field, b->field);
      break;
    case enk_routine:
      ok = canonical_same(a->routine, b->routine);
      break;
    case enk_address_of_ellipsis:
      ok = true;
      break;
    case enk_temp_init:
    case enk_reuse_value:
      ok = dynamic_inits_equivalent(a->dynamic_init, b->dynamic_init, flags);
      break;
    case enk_lambda:
    case enk_param_ref:
      ok = a->kind_words[0] == b->kind_words[0] && a->kind_words[1] == b->kind_words[1];
      break;
    case enk_typeid:
      ok = types_same_or_equivalent(a->typeid_part.type, b->typeid_part.type) &&
           expressions_equivalent(a->typeid_part.expression, b->typeid_part.expression, flags);
      break;
    case enk_runtime_sizeof:
    case enk_alignof:
      // operand_kind must agree before operand is cast; the short circuit keeps a type from being
      // read as an expression.
      ok = a->size_query.operand_kind == b->size_query.operand_kind &&
           (a->size_query.operand_kind == 0
                ? expressions_equivalent(static_cast<il_expr_node*>(a->size_query.operand),
                                         static_cast<il_expr_node*>(b->size_query.operand), flags)
                : types_same_or_equivalent(static_cast<il_type*>(a->size_query.operand),
                                           static_cast<il_type*>(b->size_query.operand)));
      break;
    case enk_statement:
      ok = a->statement == b->statement;
      break;
    case enk_type_operand:
      ok = types_same_or_equivalent(a->type_operand.type, b->type_operand.type);
      break;
    case enk_builtin_operation:
      ok = a->builtin.code == b->builtin.code &&
           expression_lists_equivalent(a->builtin.operands, b->builtin.operands, flags);
      break;
    case enk_braced_init_list:
      ok = expression_lists_equivalent(a->braced_elements, b->braced_elements, flags);
      break;
    case enk_c11_generic:
      ok = expressions_equivalent(a->c11_generic.expression, b->c11_generic.expression, flags);
      break;
    case enk_object_lifetime:
      ok = expressions_equivalent(a->object_lifetime.expression, b->object_lifetime.expression,
                                  flags);
      break;
    default:
      return 0;
  }
  // Like structure is not enough: the nodes' own types must match too, which separates two similar
  // nodes that yield int and long.
  return ok && types_same_or_equivalent(a->type, b->type);
}

// Variable and routine have to match before the kind-specific part is looked at, null matching
// null. value is untyped, so each case casts it to the record that init_kind calls for.
int dynamic_inits_equivalent(const il_dynamic_init* a, const il_dynamic_init* b,
                             unsigned flags) {
  if (!a || !b) return a == b;
  if (a->init_kind != b->init_kind) return 0;
  if ((a->init_flags[0] & 0x11) != (b->init_flags[0] & 0x11)) return 0;
  if (!canonical_same(a->variable, b->variable) || !canonical_same(a->routine, b->routine))
    return 0;
  switch (a->init_kind) {
    case dik_none:
    case dik_value_init:
      return 1;
    case dik_constant:
    case dik_nonconstant_aggregate:
      return constants_equivalent(static_cast<il_constant*>(a->value),
                                  static_cast<il_constant*>(b->value), flags);
    case dik_expression:
    case dik_expression_4:
      return expressions_equivalent(static_cast<il_expr_node*>(a->value),
                                    static_cast<il_expr_node*>(b->value), flags);
    case dik_constructor:
      // For a constructor, value is compared as an entity and the arguments are compared in order
      // as a list.
      return canonical_same(a->value, b->value) && (a->ctor_flags & 4) == (b->ctor_flags & 4) &&
             expression_lists_equivalent(a->ctor_args, b->ctor_args, flags);
    default:
      return 0;
  }
}

// --- Hashing ---------------------------------------------------------------------------------

uint32_t hash_name(const char* text) {
  // Multiplies by 33 and adds the next character, wrapping at 32 bits: "ab" gives 97 * 33 + 98 =
  // 3299. A null text hashes to 0, like an empty one. The cast to signed char gives the same
  // result on hosts where plain char is unsigned.
  uint32_t h = 0;
  if (text)
    for (const char* p = text; *p; ++p) h = h * 33 + static_cast<uint32_t>(static_cast<signed char>(*p));
  return h;
}

uint32_t hash_entity_name(const il_entity_header* e) { return e ? hash_name(e->name) : 0; }

// Adds up one contribution per argument. Nontype values are shifted by position, 3 bits for the
// first and 6 for the second, so exchanging two of them tends to change the sum; type and template
// arguments add the same amount wherever they stand. The mask keeps the shift below 32: the
// eleventh argument gets 33 & 31 = 1.
uint32_t hash_template_args(const il_template_arg* list) {
  uint32_t h = 0;
  unsigned shift = 3;
  for (const il_template_arg* a = list; a; a = a->next, shift += 3) {
    switch (a->arg_kind) {
      case tak_type:
        h += hash_type(static_cast<const il_type*>(a->value)) + 37;
        break;
      case tak_nontype:
        h += (hash_constant(static_cast<const il_constant*>(a->value)) + 1) << (shift & 31);
        break;
      case tak_template:
        h += hash_entity_name(static_cast<const il_entity_header*>(a->value));
        break;
      default:
        break;
    }
  }
  return h;
}

// Hashes the class name, adds the template arguments of an instance and caches the result in the
// supplement. Later changes to the name or the arguments do not show in a cached hash. A class
// without a supplement is hashed anew on each call.
uint32_t hash_class_type(il_type* t) {
  il_class_type_supplement* s = t->class_part.class_supplement;
  if (s && s->cached_hash) return s->cached_hash;
  // The class's qualified display name; until the IL-to-text writer exists
  // the plain name with its enclosing scope's number stands in for it.
  uint32_t h = hash_name(t->header.name);
  if (s && (t->class_part.class_flags[ccf_class] & ccf_class_template_instance)) h += hash_template_args(s->template_args);
  // 0 in cached_hash means not computed yet, so a computed 0 is replaced by 1.
  if (h == 0) h = 1;
  if (s) s->cached_hash = h;
  return h;
}

// Typerefs are skipped first, so a typedef of int hashes as int does. Different types may collide,
// which costs a comparison in the bucket but does not by itself make them match.
uint32_t hash_type(const il_type* t) {
  t = skip_typerefs(t);
  if (!t) return 0;
  switch (t->kind) {
    case tk_integer:
      return t->integer.int_kind + 53u;
    case tk_float:
    case tk_imaginary:
    case tk_complex:
      return t->floating.fkind + 87u;
    case tk_pointer: {
      // Builds on the pointee's hash: for a pointer to an integer type with none of the tested
      // flag bits set, the result is int_kind + 53 + 107.
      uint32_t h = hash_type(t->pointer.pointee);
      if (t->pointer.pointer_flags & pf_pin_ptr) h += 13;
      if (t->pointer.pointer_flags & pf_interior_ptr) h += 7;
      return h + (t->pointer.pointer_flags & 7) + 107;
    }
    case tk_routine: {
      // The parts are summed, so the order of parameters has no effect: routines taking (int,
      // char) and (char, int) hash alike and are left to the comparison to tell apart.
      uint32_t h = hash_type(t->routine.return_type);
      const il_routine_type_supplement* s = t->routine.routine_supplement;
      for (const il_param_type* p = s ? s->first_param : nullptr; p; p = p->next)
        h += hash_type(p->type);
      if (s && s->this_class) h += hash_type(s->this_class);
      return h;
    }
    case tk_array: {
      uint32_t h = hash_type(t->array.element_type) + 307;
      if (t->array.bound_flags < abf_constant_bound)
        h += static_cast<uint32_t>(t->array.element_count);
      return h;
    }
    case tk_class:
    case tk_struct:
    case tk_union:
      // The const is cast away because hash_class_type stores its result in the class supplement.
      return hash_class_type(const_cast<il_type*>(t));
    case tk_ptr_to_member:
      return hash_type(t->ptr_to_member.member_type) + hash_type(t->ptr_to_member.member_class);
    case tk_template_param: {
      // Parameters are spread by source position and enclosing scope and, for param_kind 0, by
      // depth and index as well: depth 1 and index 2 add 256 + 2 = 258.
      uint32_t h = (t->template_param.param_flags & 1) + t->template_param.param_kind + 499 +
                   t->header.position.seq + t->header.position.column;
      if (t->header.parent_scope) h += static_cast<uint32_t>(t->header.parent_scope->number);
      const il_template_param_type_supplement* s = t->template_param.param_supplement;
      if (t->template_param.param_kind == 0 && s)
        h += 256u * static_cast<uint32_t>(s->depth) + static_cast<uint32_t>(s->index);
      return h;
    }
    case tk_vector:
      return t->vector.vkind + 91u;
    case tk_vecreg:
      return t->vector.vkind + 97u;
    default:
      return t->kind;
  }
}

// Entities are hashed by name and not by address, because corresponding records of different units
// have different addresses and would otherwise land in different buckets. Kinds without a case of
// their own, aggregates among them, get one hash per kind and leave the distinction to the
// comparison.
uint32_t hash_constant(const il_constant* c) {
  uint32_t h;
  switch (c->kind) {
    case ck_integer:
      h = c->integer_value.low();
      break;
    case ck_string: {
      h = 100 + static_cast<uint32_t>(c->string.local_string_link);
      // Goes by length, so bytes after an embedded zero take part too.
      for (uint64_t i = 0; i < c->string.length; ++i)
        h = h * 33 + static_cast<uint32_t>(static_cast<signed char>(c->string.text[i]));
      break;
    }
    case ck_float:
    case ck_imaginary: {
      uint64_t bits;
      std::memcpy(&bits, &c->float_value.value, sizeof bits);
      h = static_cast<uint32_t>(bits ^ (bits >> 32)) + 500;
      break;
    }
    case ck_complex: {
      uint64_t r, i;
      std::memcpy(&r, &c->complex_value->real.value, sizeof r);
      std::memcpy(&i, &c->complex_value->imaginary.value, sizeof i);
      h = static_cast<uint32_t>(i ^ (i >> 32)) + static_cast<uint32_t>(r ^ (r >> 32)) + 250;
      break;
    }
    case ck_address: {
      const void* base = c->address.base;
      switch (c->address.base_kind) {
        case abk_routine:
        case abk_variable:
        case abk_label:
          h = hash_entity_name(static_cast<const il_entity_header*>(base));
          break;
        case abk_constant: {
          auto* k = static_cast<const il_constant*>(base);
          // A named constant is hashed by its name, an unnamed one by its value, and a missing
          // base gives 0.
          h = k && k->header.name ? hash_entity_name(&k->header) : k ? hash_constant(k) : 0;
          break;
        }
        case abk_nonstring_constant:
          h = base ? hash_constant(static_cast<const il_constant*>(base)) : 0;
          break;
        case abk_uuidof:
          h = 231;
          break;
        case abk_typeid:
        case abk_cli_typeid:
          h = 233 + (base ? hash_type(static_cast<const il_type*>(base)) : 0);
          break;
        case abk_expression:
          h = c->header.position.seq + c->header.position.column + 235;
          break;
        default:
          h = 0;
          break;
      }
      // Adding the offset tends to put addresses of different elements of one array into different
      // buckets. The cast uses its low 32 bits.
      h += static_cast<uint32_t>(c->address.offset) + 1000;
      break;
    }
    case ck_ptr_to_member:
      h = hash_entity_name(static_cast<const il_entity_header*>(c->ptr_to_member.member)) + 250;
      break;
    case ck_address_difference:
      // The factor 3 makes the order count. With operand hashes 5 and 7, the minuend being 5, the
      // result is 3 * 7 + 5 + 511 = 537; exchanged, it is 3 * 5 + 7 + 511 = 533.
      h = 3 * hash_constant(c->address_difference.subtrahend) +
          hash_constant(c->address_difference.minuend) + 511;
      break;
    case ck_template_param:
      h = 499;
      if (c->template_param.form == 0)
        h += c->header.position.seq + c->header.position.column +
             static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c->template_param.operand)) +
             static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c->template_param.second_operand));
      break;
    case ck_vector:
      h = 900;
      for (uint8_t b : c->vector_bytes) h = h * 33 + static_cast<uint32_t>(static_cast<signed char>(b));
      break;
    default:
      h = c->kind + 200u;
      break;
  }
  // The type is mixed in for these kinds, so that 1 as int and 1 as long tend to part at the
  // bucket already.
  if (c->kind == ck_integer || c->kind == ck_address || c->kind == ck_ptr_to_member ||
      c->kind == ck_template_param)
    h += hash_type(c->type);
  return h;
}

// --- Interning ---------------------------------------------------------------------------------

void copy_constant(il_constant* to, const il_constant* from) {
  *to = *from;
  // next belongs to the list or bucket the source stands in; carried over, it would tie the copy
  // to the rest of that list.
  to->next = nullptr;
}

// Strips what ties a copied constant to the declaration it came from. For template-parameter
// constants of forms 0, 2, 3 and 12 the work stops early: they lose symbol, qualifier and two
// flags but keep correspondence, parent scope and names.
void reset_constant_links(il_constant* c) {
  c->header.symbol = nullptr;
  c->header.qualifier = nullptr;
  c->header.flags1 &= static_cast<uint8_t>(~ehf1_needed);
  c->flags3 &= static_cast<uint8_t>(~cf3_is_enumerator);
  if (c->kind == ck_template_param) {
    uint8_t form = c->template_param.form;
    if (form == 0 || form == 2 || form == 3 || form == 12) return;
  }
  c->header.correspondence = nullptr;
  c->header.parent_scope = nullptr;
  c->header.external_name = nullptr;
  c->header.flags1 &= static_cast<uint8_t>(~ehf1_access_mask);
  c->header.flags2 &= static_cast<uint8_t>(~(ehf2_is_class_member | ehf2_is_local |
                                             ehf2_in_orphaned_list));
  if (c->origin_expression) c->header.name = nullptr;
}

// Cuts links from a file-scope constant into function-local IL, whose region need not last as
// long. local_string_link is cleared for strings without a test; pointers are cleared when their
// target lies outside the file-scope region.
void clear_local_links(il_constant* c) {
  if (local_entry(c->origin_expression)) c->origin_expression = nullptr;
  if (c->kind == ck_string) c->string.local_string_link = 0;
  if (c->kind == ck_template_param) {
    uint8_t form = c->template_param.form;
    // operand and second_operand are untyped and their use follows form, so the tests name the
    // forms in which one of them is checked for a local pointer.
    if (form == 1 && local_entry(c->template_param.operand)) c->template_param.operand = nullptr;
    if (((form >= 6 && form <= 10) || form == 13) && local_entry(c->template_param.second_operand))
      c->template_param.second_operand = nullptr;
  }
}

// Copies c into the current region. With file scope current and local IL mentioned in c, the copy
// is deep; otherwise the record alone is copied and shares what it points to. no_deep forces the
// shallow route, and clear_local_links then cuts the local pointers it covers.
il_constant* copy_constant_to_il(bool keep_lowered, const il_constant* c, bool no_deep) {
  if (!no_deep && current_region == file_scope_region && constant_refers_to_local_entity(c)) {
    // What a file-scope constant mentions must be file-scope IL too.
    il_constant* deep = copy_constant_ex(const_cast<il_constant*>(c), nullptr,
                                         keep_lowered ? 0u : unsigned{cpf_keep_lowered_flag_off}, nullptr);
    reset_constant_links(deep);
    clear_local_links(deep);
    return deep;
  }
  il_constant* copy = static_cast<il_constant*>(alloc_local_il_entry(sizeof(il_constant)));
  copy_constant(copy, c);
  if (keep_lowered && (il_entry_flags(c) & ilf_lowered)) il_entry_flags(copy) |= ilf_lowered;
  reset_constant_links(copy);
  if (il_in_file_scope_region(copy)) clear_local_links(copy);
  return copy;
}

il_constant* make_il_copy_of_constant(const il_constant* c) {
  return copy_constant_to_il(false, c, false);
}

// Returns the shared record equal to c, adding one if there is none. Outside multi-unit mode, or
// for a constant that cannot be shared, the result is a plain copy. A returned record must not be
// changed or put in a list, since other users may hold it and its next field can belong to a
// bucket.
il_constant* intern_constant(il_constant* c) {
  // Done before the sharing test, which turns down a constant without a symbol that has an origin
  // expression. The caller's own record is changed here, not a copy.
  if (c->kind == ck_string && c->string.local_string_link) c->origin_expression = nullptr;
  if (!type_modes.multi_unit || !constant_can_be_shared_across_units(c))
    return make_il_copy_of_constant(c);
  // What gets this far with a symbol and a name is an enumerator or a template-parameter constant;
  // its own record already represents it and is returned as it is.
  if (c->header.symbol && c->header.name) return c;
  il_constant** bucket = nullptr;
  bool in_function = false;
  uint32_t h = hash_constant(c);
  // Local references lead to the function's table while a function region is current. With file
  // scope current, even such a constant goes to the global table, and its local links are cleared
  // in the copy.
  if (current_region != file_scope_region && constant_refers_to_local_entity(c)) {
    in_function = true;
    if (innermost_function_constant_table) {
      // A reference to the level's own pointer, so the array allocated on first use is remembered
      // there for later calls.
      il_constant**& table = *innermost_function_constant_table;
      if (!table)
        table = static_cast<il_constant**>(
            alloc_in_region((function_constant_bucket_count + 1) * sizeof(il_constant*), 0));
      // Buckets start at index 1, which is why the array has one slot more than the bucket count.
      // With a count of 10, a hash of 23 would go to slot 1 + 3 = 4. clear_function_constant_table
      // loops over the same range.
      bucket = &table[1 + h % function_constant_bucket_count];
    }
  } else {
    bucket = &constant_hash_table[h % constant_hash_bucket_count];
  }
  bool is_string_like = c->kind == ck_string ||
                        (c->kind == ck_address && c->address.base_kind == abk_constant &&
                         c->address.base &&
                         static_cast<il_constant*>(c->address.base)->kind == ck_string);
  // Without a bucket both the search and the insertion are skipped, so each use of a literal gets
  // its own record.
  if (!pool_string_literals && is_string_like) bucket = nullptr;
  if (bucket) {
    il_constant* prev = nullptr;
    // A hit is moved to the front of its chain, which shortens repeated lookups. prev is null when
    // the hit already stands first, and no link changes then.
    for (il_constant* e = *bucket; e; prev = e, e = e->next) {
      if (!constant_equals_interned(e, c)) continue;
      if (prev) {
        prev->next = e->next;
        e->next = *bucket;
        *bucket = e;
      }
      return e;
    }
  }
  il_constant* copy;
  if (in_function) {
    copy = static_cast<il_constant*>(alloc_local_il_entry(sizeof(il_constant)));
    copy_constant(copy, c);
  } else {
    // The record goes to file scope even while a function region is current, because the global
    // table is not tied to that function. The old region is put back right after the allocation.
    int saved;
    switch_to_file_scope_region(&saved);
    copy = static_cast<il_constant*>(alloc_local_il_entry(sizeof(il_constant)));
    restore_region(saved);
    copy_constant(copy, c);
    // Works on the copy, so c keeps its own links. The function branch above skips this, as local
    // references stay usable within the function's table.
    clear_local_links(copy);
  }
  if (bucket) {
    // copy_constant has left next null, so the field is free to carry the chain.
    copy->next = *bucket;
    *bucket = copy;
  }
  return copy;
}

// Takes the chains apart without freeing the records, so constants already used in the IL stay
// usable, and their next field no longer leads to unrelated neighbours from a bucket.
void clear_constant_hash_table() {
  for (il_constant*& head : constant_hash_table) {
    for (il_constant* e = head; e;) {
      // Read before the field is nulled, or the walk would end at the first record.
      il_constant* next = e->next;
      e->next = nullptr;
      e = next;
    }
    head = nullptr;
  }
}

// Takes the address of the level's table pointer and nulls that pointer at the end, so a later
// intern at this level allocates a new table. A null argument, or a level that has no table yet,
// is ignored.
void clear_function_constant_table(il_constant*** level_table) {
  if (!level_table || !*level_table) return;
  il_constant** table = *level_table;
  for (int i = 1; i <= function_constant_bucket_count; ++i) {
    for (il_constant* e = table[i]; e;) {
      il_constant* next = e->next;
      e->next = nullptr;
      e = next;
    }
    table[i] = nullptr;
  }
  *level_table = nullptr;
}

// --- Deep copies and retargeting ----------------------------------------------------------------

il_constant* copy_constant_flags(il_constant* to, unsigned flags, il_constant* c) {
  // One context covers just this copy and is released afterwards, so two successive calls share no
  // copying state.
  copy_context context{};
  il_constant* copy = copy_constant_ex(c, to, flags, &context);
  copy_context_free(&context);
  return copy;
}

il_constant* duplicate_constant(il_constant* c) { return copy_constant_flags(nullptr, 0, c); }

// True means that the region current at the call is used, whichever it is; false forces file
// scope. In the second case a constant with local references is copied deep, since
// copy_constant_to_il goes by current_region.
il_constant* make_il_copy_in_region(const il_constant* c, bool in_scope_region) {
  const int saved = current_region;
  if (!in_scope_region) current_region = file_scope_region;
  il_constant* copy = make_il_copy_of_constant(c);
  current_region = saved;
  return copy;
}

// Does nothing for an unnamed constant or one that already has an origin, so a second call has no
// further effect. Once the origin is set, a constant without a symbol is no longer accepted by
// constant_can_be_shared_across_units.
void set_constant_self_origin(il_constant* c) {
  if (!c->header.name || c->origin_expression) return;
  c->origin_expression = make_interned_constant_node(c);
}

// Points an existing address constant at another variable and marks that variable's address as
// taken. c must already be an address constant, since its offset is read first: an address 8 bytes
// into one variable becomes an address 8 bytes into the other.
void retarget_variable_address_constant(il_constant* c, il_variable* v) {
  il_constant* keep_next = c->next;
  const uint64_t keep_offset = c->address.offset;
  const bool converted = (c->flags1 & cf1_type_converted) != 0;
  il_type* type_before = c->type;
  set_variable_address_constant(v, c, true);
  c->next = keep_next;
  c->address.offset = keep_offset;
  // A converted constant keeps its former type; an unconverted one takes the pointer type built
  // from the new variable.
  if (converted) {
    c->type = type_before;
    c->flags1 |= cf1_type_converted;
  }
}

namespace {

// Gives null for an entity without a parent scope or in a scope of another kind. The kind test is
// also what justifies the cast, since associated_entity is untyped.
il_type* class_of_member(const il_entity_header* h) {
  const il_scope* s = h->parent_scope;
  return s && s->kind == sck_class_struct_union ? static_cast<il_type*>(s->associated_entity) : nullptr;
}

}  // namespace

void set_member_function_pointer_constant(il_constant* c, il_routine* r) {
  set_constant_kind(ck_ptr_to_member, c);
  // Bit 0x02 sets a member function apart from a data member in constants_equivalent. It has to
  // follow set_constant_kind, which zeroes these flags.
  c->ptr_to_member_flags |= 0x02;
  c->ptr_to_member.member = r;
  il_type* cls = class_of_member(&r->header);
  // Without an enclosing class no pointer-to-member type can be formed; the constant then gets the
  // error type but still names the member.
  c->type = cls ? make_ptr_to_member_type(r->type, cls) : get_error_type();
}

void set_data_member_pointer_constant(il_constant* c, il_field* f) {
  set_constant_kind(ck_ptr_to_member, c);
  c->ptr_to_member.member = f;
  // Copied at the time of the call, so a field offset that is assigned later does not reach this
  // constant.
  c->ptr_to_member.offset = f->byte_offset;
  il_type* cls = class_of_member(&f->header);
  c->type = cls ? make_ptr_to_member_type(f->type, cls) : get_error_type();
}

// These three start out null. Until they are set, the two functions below use the error type in
// their place.
il_type* predeclared_guid_type;
il_type* predeclared_type_info_class;
il_type* predeclared_cli_type_class;

void set_uuidof_constant(il_type* type, il_constant* c) {
  set_constant_kind(ck_address, c);
  c->address.base_kind = abk_uuidof;
  c->address.base = type;
  il_type* guid = predeclared_guid_type ? predeclared_guid_type : get_error_type();
  c->type = make_pointer_type(make_qualified_type(guid, tq_const));
}

void set_typeid_constant(il_type* type, bool cli, il_constant* c) {
  set_constant_kind(ck_address, c);
  c->address.base_kind = cli ? abk_cli_typeid : abk_typeid;
  c->address.base = type;
  // The cli form is a handle to the predeclared class, the other a pointer to a const-qualified
  // one. A missing class makes the cli constant itself error-typed, whereas the other form becomes
  // a pointer to the const-qualified error type.
  if (cli)
    c->type = predeclared_cli_type_class ? make_handle_type(predeclared_cli_type_class) : get_error_type();
  else
    c->type = make_pointer_type(make_qualified_type(
        predeclared_type_info_class ? predeclared_type_info_class : get_error_type(), tq_const));
}

// Finds the entity header through the cast that base_kind calls for, then decides by the entity's
// declaration state or, for a class member, by its class. A missing base gives 0, and so does a
// constant that is not an address.
int address_constant_has_base(const il_constant* c) {
  if (c->kind != ck_address) return 0;
  const il_entity_header* h = nullptr;
  switch (c->address.base_kind) {
    case abk_cli_typeid:
    case abk_expression:
      return 1;
    case abk_routine: h = c->address.base ? &static_cast<const il_routine*>(c->address.base)->header : nullptr; break;
    case abk_variable: h = c->address.base ? &static_cast<const il_variable*>(c->address.base)->header : nullptr; break;
    case abk_constant:
    case abk_nonstring_constant:
      h = c->address.base ? &static_cast<const il_constant*>(c->address.base)->header : nullptr;
      break;
    case abk_label: h = c->address.base ? &static_cast<const il_label*>(c->address.base)->header : nullptr; break;
    case abk_uuidof: h = c->address.base ? &static_cast<const il_type*>(c->address.base)->header : nullptr; break;
    default:
      return 0;
  }
  if (!h) return 0;
  if (entity_is_class_member(h)) {
    const il_type* cls = class_of_member(h);
    // A member qualifies when its class is marked ehf2_is_local; for other classes, or when no
    // class is found, the answer is 0.
    return cls && (cls->header.flags2 & ehf2_is_local) ? 1 : 0;
  }
  return entity_decl_state(h) <= 1 ? 1 : 0;
}
