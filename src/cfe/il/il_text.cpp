/*
 * Writes entity names, constants, template arguments, initializers and simple expressions as text,
 * handing each piece to the callbacks of an il_display_control block. The flags of that block
 * choose the spelling, and its hooks, where set, take over the writing of names, qualifiers or
 * expressions. Names, arguments, constants and expressions call one another recursively, so a
 * function that changes a flag for a nested call puts it back afterwards. display_constant settles
 * the cast of most kinds of constant and then hands over to a helper per kind, with a paren_state
 * counting the parentheses still to close. output_text must be set before anything is written,
 * since put_text calls it without a test; display_into_string does this for a string. The template
 * parameter table at the end is state of its own, kept between calls and independent of any block.
 */
#include "cfe/il/il_text.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_envir.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/host_float.h"
#include "cfe/types/target_int.h"
#include "cfe/types/type_text.h"
#include "cfe/types/types.h"

namespace {

// The entity currently standing for each template parameter, by level.
std::vector<std::vector<void*>> template_param_table;

bool gnu_mode() { return type_modes.gnu_c_mode || type_modes.gnu_cpp_mode; }

// Parentheses owed by a constant's text.
struct paren_state {
  // True when the next cast or minus sign must be wrapped, either because the caller's context
  // asks for it or because a cast was already written in front.
  bool in_parentheses;
  // Closing parentheses still to be written; close_owed brings the count back to zero, so calling
  // it again writes nothing.
  int owed = 0;
};

// The first prefix in a free context goes out bare but sets the flag, so whatever follows it is
// wrapped. A short of -5 gives "(short)(-5)" when the flag starts false and "((short)(-5))" when
// it starts true.
void open_paren_if(paren_state& p, il_display_control* b) {
  if (p.in_parentheses) {
    put_text(b, "(");
    ++p.owed;
  } else {
    p.in_parentheses = true;
  }
}

void close_owed(paren_state& p, il_display_control* b) {
  for (; p.owed > 0; --p.owed) put_text(b, ")");
}

// Writes just the prefix "(type)". The operand comes next from the caller, and close_owed must
// follow that operand to close a parenthesis opened here.
void write_cast(il_type* type, paren_state& p, il_display_control* b) {
  open_paren_if(p, b);
  put_text(b, "(");
  display_type(type, b);
  put_text(b, ")");
}

// For a template or template parameter the entity pointer is itself taken as the header; the other
// kinds go through entity_header_of. The kind passed must therefore match the entity, as nothing
// here checks it.
il_entity_header* header_of(void* entity, il_entry_kind kind) {
  if (kind == iek_template_param || kind == iek_template)
    return static_cast<il_entity_header*>(entity);
  return entity_header_of(kind, entity);
}

bool is_class_kind(const il_type* t) {
  return t && (t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union);
}

il_template_arg* template_args_of_type(il_type* t) {
  // Only a class template's instances carry template arguments (the
  // template's own instances are known by their template).
  if (is_class_kind(t) && t->class_part.class_supplement &&
      ((t->class_part.class_flags[ccf_class] & ccf_class_template_instance) || t->class_part.class_supplement->template_ref))
    return t->class_part.class_supplement->template_args;
  if (t->kind == tk_typeref && t->typeref.typeref_supplement)
    return t->typeref.typeref_supplement->template_args;
  return nullptr;
}

// --- Constants -------------------------------------------------------------------------

const char* literal_prefix(int char_kind) {
  switch (char_kind) {
    case 1: return "L";
    case 2: return "u";
    case 3: return "U";
    default: return "";
  }
}

// Character size for the prefixed kinds; 3 and any other value take the char32_t size. Callers
// handle kind 0, the plain narrow string, themselves.
uint64_t wide_char_size(int char_kind) {
  switch (char_kind) {
    case 1: return targ_wchar_t_size;
    case 2: return targ_char16_t_size;
    default: return targ_char32_t_size;
  }
}

void display_string_constant(il_constant* c, il_display_control* b) {
  // The braced flag is ignored only when source_form and lowered_form are both set; with one or
  // neither of them the braces are written.
  bool braces = (c->flags2 & cf2_braced) && !(b->source_form && b->lowered_form);
  if (braces) put_text(b, "{");
  int kind = string_char_kind(c);
  const char* prefix = literal_prefix(kind);
  const auto* bytes = reinterpret_cast<const unsigned char*>(c->string.text);
  uint64_t length = c->string.length;
  uint64_t unit = kind ? wide_char_size(kind) : 1;
  // A target size of zero would otherwise divide by zero on the next line.
  if (unit == 0) unit = 1;
  uint64_t count = length / unit;
  // Outside source_form a string of more than 25 characters, terminator included, is shown as its
  // first 21 followed by "...". One of exactly 25 is still written in full.
  bool cut = !b->source_form && count > 25;
  // Splitting relies on adjacent string literals being joined again by the compiler that reads the
  // text, so it is done for source_form alone and can be turned off.
  bool may_split = b->source_form && !b->kr_spelling && !b->no_string_split;
  put_text(b, prefix);
  put_literal(b, "\"");
  int since_break = 0;
  // A null text pointer ends the loop at once and leaves an empty pair of quotes.
  for (uint64_t n = 0; n < count && bytes; ++n) {
    if (cut && n == 21) {
      put_literal(b, "...");
      break;
    }
    const unsigned char* at = bytes + n * unit;
    bool last = n + 1 == count;
    if (kind == 0) {
      // A zero in the last position is the terminator that the closing quote already implies.
      // Zeros before it are part of the value and are written as escapes.
      if (last && *at == 0) break;
      since_break += display_char_escape(*at, b);
    } else {
      uint64_t value = multichar_value(static_cast<int>(unit), at);
      if (last && value == 0) break;
      char buf[32];
      // Wide characters are written as hex escapes even when printable. A hex escape runs on over
      // any hex digits after it, but here the next character starts with a backslash, which ends
      // it.
      std::snprintf(buf, sizeof buf, "\\x%lx", static_cast<unsigned long>(value));
      put_literal(b, buf);
      since_break += static_cast<int>(std::strlen(buf));
    }
    // The limit counts characters written, not characters of the string: an octal escape adds 4,
    // so 32 of them reach 128. Each new piece repeats the prefix, and no break is made after the
    // last character.
    if (may_split && since_break >= 128 && n + 1 < count) {
      put_literal(b, "\"");
      put_text(b, " ");
      put_text(b, prefix);
      put_literal(b, "\"");
      since_break = 0;
    }
  }
  put_literal(b, "\"");
  if (braces) put_text(b, "}");
}

// A constant's own value counts as signed for a signed integer type, and
// for other types (pointers) when it is zero.
bool constant_value_signed(const il_constant* c) {
  const il_type* t = skip_typerefs(c->type);
  if (t && t->kind == tk_integer) return integer_kind_signed(t->integer.int_kind);
  return c->integer_value.bits == 0;
}

// Finds the enumerator whose bits equal the constant's; with duplicates the first in the list
// wins, and null means no match or not an enum. The enum_link of a scoped enum is a scope that
// holds the list, while that of an unscoped enum is the list itself, so the flag must be tested
// before the cast.
il_constant* enumerator_with_value(const il_type* enum_type, const il_constant* c) {
  const il_type* t = skip_typerefs(enum_type);
  if (!t || t->kind != tk_integer || !(t->integer.enum_flags & ief_is_enum)) return nullptr;
  il_constant* list = nullptr;
  if (t->integer.enum_flags & ief_scoped_enum) {
    auto* s = static_cast<il_scope*>(t->integer.enum_link);
    list = s ? s->constants : nullptr;
  } else {
    list = static_cast<il_constant*>(t->integer.enum_link);
  }
  for (il_constant* e = list; e; e = e->next)
    if (e->kind == ck_integer && e->integer_value.bits == c->integer_value.bits) return e;
  return nullptr;
}

// Tries the most telling spelling first: enumerator name, null pointer keyword, bool, character,
// and last a number with its cast and suffix. already_cast says that the caller has written a
// cast, which keeps a second one from being added here.
void display_integer_constant(il_constant* c, paren_state& p, bool already_cast,
                              il_display_control* b) {
  const il_type* t = skip_typerefs(c->type);
  bool is_signed = constant_value_signed(c);
  bool lowered = b->lowered_form;
  // In C++ the type alone decides. In C a constant marked as an enumerator counts too, whatever
  // its type is.
  bool enum_value = type_modes.cplusplus ? is_enum_type(c->type)
                                         : (c->flags3 & cf3_is_enumerator) || is_enum_type(c->type);
  if (enum_value && !(lowered && b->kr_spelling) && !b->enumerators_as_values) {
    // A constant's own name is used first. In lowered form that requires it to be an enumerator
    // itself, not just a named constant of enum type.
    if (c->header.name && (!lowered || (c->flags3 & cf3_is_enumerator))) {
      display_entity_name(c, iek_constant, b);
      return;
    }
    // An unnamed value of enum type, such as the result of a conversion, is matched back to an
    // enumerator. If none has the value, the code below writes it as a number with a cast to the
    // enum.
    if (type_modes.cplusplus)
      if (il_constant* e = enumerator_with_value(c->type, c)) {
        display_entity_name(e, iek_constant, b);
        return;
      }
  }
  // The keyword, bool and character spellings below are skipped in lowered form, which goes on to
  // the plain number.
  if (!lowered) {
    switch (c->flags2 & cf2_null_pointer_spelling_mask) {
      case 0x01: put_text(b, "__null"); return;
      case 0x02: put_text(b, "nullptr"); return;
      case 0x04: put_text(b, "__nullptr"); return;
      default: break;
    }
    if (type_modes.cplusplus && is_bool_type(c->type)) {
      put_text(b, c->integer_value.bits ? "true" : "false");
      return;
    }
    int char_kind = string_char_kind(c);
    if (type_modes.cplusplus && char_kind == 0 && is_narrow_char_type(c->type)) {
      integer_kind ik = t->integer.int_kind;
      // A quoted character stands for plain char, so signed char or unsigned char gets a cast when
      // it is not the kind plain char uses. With a signed plain char, an unsigned char 'a' becomes
      // "(unsigned char)'a'".
      if (!already_cast && (ik == ik_signed_char || ik == ik_unsigned_char) &&
          ik != plain_char_kind)
        write_cast(c->type, p, b);
      put_literal(b, "'");
      display_char_escape(static_cast<int>(c->integer_value.bits & 0xFF), b);
      put_literal(b, "'");
      close_owed(p, b);
      return;
    }
    if (char_kind != 0 && t && t->kind == tk_integer) {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%s'\\x%lx'", literal_prefix(char_kind),
                    static_cast<unsigned long>(c->integer_value.bits));
      put_literal(b, buf);
      return;
    }
  }
  integer_kind ik = t && t->kind == tk_integer ? t->integer.int_kind : ik_int;
  bool integer_type = t && t->kind == tk_integer;
  // The cast carries what the digits cannot: an enum type, a type ranked below int, for which no
  // suffix is written, or unsignedness under kr_spelling, where the U suffix is left out below.
  if (!already_cast && ((enum_value && !(lowered && b->kr_spelling)) ||
                        (integer_type && ik < ik_int && !b->no_small_int_casts) ||
                        (!is_signed && b->kr_spelling)))
    write_cast(c->type, p, b);
  bool negative = is_signed && target_integer_as_signed(c->integer_value) < 0;
  bool minus_one = false;
  // Works on a copy, because the smallest-value case below changes the number and the constant
  // itself must stay as it is.
  il_constant shown = *c;
  if (negative) {
    open_paren_if(p, b);
    // The smallest value of a type has no positive counterpart, so "-2147483648" would negate a
    // literal too large for a 32-bit int. One is added to the value and "-1" is written after it,
    // giving "-2147483647-1".
    if (b->source_form && integer_type) {
      int overflow = 0;
      target_integer_value v = c->integer_value;
      negate_target_integer(&v, &overflow);
      if (overflow || !value_within_kind_range(ik, v, 1)) {
        add_target_integers(&shown.integer_value, target_integer_from_signed(1), 1, &overflow);
        minus_one = true;
      }
    }
  }
  put_literal(b, b->source_form ? format_integer_constant_as_written(&shown)
                                : format_integer_constant(&shown));
  if (integer_type) {
    // U goes first and the length suffix after it, giving "UL" or "ULL". These must precede the
    // "-1" below, since they belong to the literal: "-9223372036854775807LL-1".
    if (!is_signed && !b->kr_spelling) put_literal(b, "U");
    if (ik == ik_long || ik == ik_unsigned_long) put_literal(b, "L");
    if (ik == ik_long_long || ik == ik_unsigned_long_long)
      put_literal(b, type_modes.microsoft_mode ? "i64" : "LL");
  }
  if (minus_one) put_literal(b, "-1");
  close_owed(p, b);
}

// Answers the kind of a real, imaginary or complex type; a missing type or any other kind counts
// as double.
int float_kind_of(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  return t && (t->kind == tk_float || t->kind == tk_imaginary || t->kind == tk_complex)
             ? t->floating.fkind
             : fk_double;
}

// Walks from the base's type through the offset, writing the designator
// path; answers the type reached and leaves the rest of the offset.
const il_type* display_address_designator(const il_type* type, uint64_t* offset,
                                          const il_type* target, il_display_control* b) {
  // For struct { int a; int b[4]; } with 4-byte ints, offset 12 and target int, the walk picks b
  // at offset 4, leaving 8, then index 8 / 4 = 2. It writes ".b[2]" and leaves offset 0.
  const il_type* t = skip_typerefs(type);
  const il_type* goal = skip_typerefs(target);
  // Each round steps into one member or element. The limit ends the walk even if the types do not
  // lead to a stop.
  for (int guard = 0; t && guard < 1000; ++guard) {
    // Without a target type the walk stops as soon as the offset is used up, so the outermost
    // object at that address is the one named.
    if (*offset == 0 && (t == goal || !goal)) return t;
    if (t->kind == tk_array) {
      const il_type* element = skip_typerefs(t->array.element_type);
      // Stops at the array itself, without writing "[0]", when its first element is the target.
      // The caller compares the type returned with the pointee and recognizes this case by it.
      if (*offset == 0 && element == goal) return t;
      // An element of unknown or zero size counts as one byte, which keeps the division defined.
      uint64_t size = element && element->size ? element->size : 1;
      uint64_t index = *offset / size;
      char buf[32];
      std::snprintf(buf, sizeof buf, "%" PRIu64, index);
      put_text(b, "[");
      put_literal(b, buf);
      put_text(b, "]");
      *offset -= index * size;
      t = element;
    } else if (t->kind == tk_struct || t->kind == tk_class) {
      const il_field* chosen = nullptr;
      for (const il_field* f = t->class_part.first_field; f; f = f->next) {
        const il_type* ft = skip_typerefs(f->type);
        uint64_t size = ft ? ft->size : 0;
        // A field of size zero is treated as one byte long so that it can be found at its own
        // offset. The loop does not stop at a match: if several fields cover the offset, the last
        // one is taken.
        if (*offset >= f->byte_offset && *offset < f->byte_offset + (size ? size : 1))
          chosen = f;
      }
      // The offset falls into no field, for instance into padding. It is left unchanged for the
      // caller to write as a number.
      if (!chosen) return t;
      // An unnamed field is stepped through silently, as the members of an anonymous struct or
      // union are named directly in the enclosing object. Lowered form stops here instead and
      // leaves the offset to the caller.
      if (chosen->header.name) {
        put_text(b, ".");
        put_text(b, chosen->header.name);
      } else if (b->lowered_form) {
        return t;
      }
      *offset -= chosen->byte_offset;
      // The offset is now relative to the chosen field, which is what the next round expects.
      t = skip_typerefs(chosen->type);
    } else if (t->kind == tk_union && *offset == 0) {
      // Union members share offset zero, so the offset cannot tell them apart; the first member
      // whose type is exactly the target is taken, and without one the walk ends at the union.
      const il_field* chosen = nullptr;
      for (const il_field* f = t->class_part.first_field; f && !chosen; f = f->next)
        if (skip_typerefs(f->type) == goal) chosen = f;
      if (!chosen) return t;
      if (chosen->header.name) {
        put_text(b, ".");
        put_text(b, chosen->header.name);
      }
      t = skip_typerefs(chosen->type);
    } else {
      return t;
    }
  }
  return t;
}

// The type from which the designator walk starts. Bases that are not a routine, variable or
// constant take it from the pointer's own type, unless the constant was converted: that type then
// says nothing about the object, and null makes the walk write nothing and keep the whole offset.
const il_type* address_base_type(const il_constant* c) {
  switch (c->address.base_kind) {
    case abk_routine: return static_cast<il_routine*>(c->address.base)->type;
    case abk_variable: return static_cast<il_variable*>(c->address.base)->type;
    case abk_constant:
    case abk_nonstring_constant: return static_cast<il_constant*>(c->address.base)->type;
    default: return (c->flags1 & cf1_type_converted) ? nullptr : pointed_to_type(c->type);
  }
}

// Writes the base alone; the "&", the member path and the remaining offset come from
// display_address_constant. Labels get their simple name, without a scope qualifier.
void display_address_base(il_constant* c, il_display_control* b) {
  void* base = c->address.base;
  switch (c->address.base_kind) {
    case abk_routine: display_entity_name(base, iek_routine, b); break;
    case abk_variable: display_entity_name(base, iek_variable, b); break;
    case abk_constant:
    case abk_nonstring_constant: display_constant(static_cast<il_constant*>(base), false, b); break;
    case abk_uuidof:
      put_text(b, "__uuidof(");
      if (base)
        display_type(static_cast<il_type*>(base), b);
      else
        put_literal(b, "0");
      put_text(b, ")");
      break;
    case abk_typeid:
      put_text(b, "typeid(");
      display_type(static_cast<il_type*>(base), b);
      put_text(b, ")");
      break;
    case abk_cli_typeid:
      display_type(static_cast<il_type*>(base), b);
      put_text(b, "::typeid");
      break;
    case abk_label:
      display_simple_name(base, iek_label, b);
      break;
    default:
      break;
  }
}

// Writes, in this order: cast, "&" or a describing phrase, base, member path, remaining offset,
// closing parentheses. The cast depends on the type the path ends at, so the path is walked twice,
// first silently and then for real. With reference_form the object itself is named, without "&".
void display_address_constant(il_constant* c, paren_state& p, bool reference_form,
                              il_display_control* b) {
  const il_type* base_type = address_base_type(c);
  const il_type* pointee = pointed_to_type(c->type);
  bool pointer_type = is_any_pointer_kind_type(c->type);
  // Find the designated object first (into a scratch block) to know its type.
  il_display_control probe = *b;
  // Both sinks must be replaced: with output_literal null, put_literal falls back to output_text,
  // which discards everything. The probe is a copy, so the caller's block is not touched.
  probe.output_text = [](const char*, il_display_control*) {};
  probe.output_literal = nullptr;
  uint64_t offset = c->address.offset;
  // After this call offset holds just the part that no member or element accounts for; the code
  // below tests and writes that remainder, not the constant's full offset.
  const il_type* designated = display_address_designator(base_type, &offset, pointee, &probe);
  bool same = skip_typerefs(pointee) == designated;
  if (!pointer_type) {
    // A type that is not a pointer kind is cast in any case. A pointer is cast when the object
    // reached is not of its pointee type, except for the address of a routine that was not
    // converted.
    write_cast(c->type, p, b);
  } else if (!same && !(c->address.base_kind == abk_routine && !(c->flags1 & cf1_type_converted))) {
    if ((c->flags1 & cf1_reinterpreted) && !b->lowered_form) {
      open_paren_if(p, b);
      put_text(b, "reinterpret_cast<");
      display_type(c->type, b);
      put_text(b, ">(");
      // Counts the parenthesis opened after "reinterpret_cast<T>", in addition to any outer one
      // that open_paren_if has counted.
      ++p.owed;
    } else {
      write_cast(c->type, p, b);
    }
  }
  uint64_t size = pointee && skip_typerefs(pointee) ? skip_typerefs(pointee)->size : 0;
  // A remainder that is a multiple of the pointee size is written in elements, matching pointer
  // arithmetic: 8 bytes past an int pointer with 4-byte ints become " + 2". Otherwise, say for 6
  // bytes, "(char *)" is written first and the number is in bytes.
  bool in_units = !reference_form && size && offset % size == 0;
  if (offset && !in_units) put_text(b, "(char *)");
  if (!reference_form) {
    if (!b->source_form && is_reference_type(c->type)) {
      put_text(b, is_rvalue_reference_type(c->type)     ? "rvalue reference to "
                  : is_tracking_reference_type(c->type) ? "tracking reference to "
                                                        : "reference to ");
    } else if (!b->source_form && is_handle_type(c->type)) {
      put_text(b, "handle to ");
    } else if (!(c->address.base_kind == abk_routine) &&
               !(designated && designated->kind == tk_array && skip_typerefs(pointee) ==
                                                                   skip_typerefs(designated->array.element_type))) {
      put_text(b, "&");
    }
  }
  display_address_base(c, b);
  // The second walk starts again from the full offset and writes the path. What it leaves in rest
  // is not needed, as offset already has the remainder from the first walk.
  uint64_t rest = c->address.offset;
  display_address_designator(base_type, &rest, pointee, b);
  if (offset) {
    int64_t shown = static_cast<int64_t>(in_units ? offset / size : offset);
    char buf[32];
    // A negative number brings its own minus sign, which then serves as the operator, so only a
    // space goes before it.
    std::snprintf(buf, sizeof buf, shown < 0 ? " %" PRId64 : " + %" PRId64, shown);
    put_literal(b, buf);
  }
  close_owed(p, b);
}

// Flag 0x02 tells whether the member is a routine or a field and must agree with the pointer,
// since the name is written according to it. A null member is written as "0". A cast appears only
// for a converted constant that is also null, negated or shown in source_form.
void display_ptr_to_member_constant(il_constant* c, paren_state& p, il_display_control* b) {
  bool negated = c->ptr_to_member_flags & 0x01;
  void* member = c->ptr_to_member.member;
  if ((c->flags1 & cf1_type_converted) && (b->source_form || negated || !member))
    write_cast(c->type, p, b);
  if (!member) {
    put_literal(b, "0");
    close_owed(p, b);
    return;
  }
  put_text(b, "&");
  il_entry_kind kind = (c->ptr_to_member_flags & 0x02) ? iek_routine : iek_field;
  // The hook may decline by answering false, and then the name is written here. naming_member is
  // set just for that name and restored, because nested output uses the same block.
  if (!(b->member_address_hook &&
        b->member_address_hook(c->ptr_to_member.qualifier, member, kind, b))) {
    bool saved = b->naming_member;
    b->naming_member = true;
    display_entity_name(member, kind, b);
    b->naming_member = saved;
  }
  close_owed(p, b);
}

// The form decides what operand and second_operand point to, so the casts in each case hold for
// that form alone. Parentheses are handled here directly and not through a paren_state, and forms
// that are already self-contained, such as "sizeof(...)", ignore in_parentheses.
void display_template_param_constant(il_constant* c, bool in_parentheses,
                                     il_display_control* b) {
  void* operand = c->template_param.operand;
  void* second = c->template_param.second_operand;
  auto paren_open = [&](bool when) {
    if (when) put_text(b, "(");
  };
  auto paren_close = [&](bool when) {
    if (when) put_text(b, ")");
  };
  switch (c->template_param.form) {
    case 0:
      // Without an operand the constant's own name is used.
      display_entity_name(operand ? operand : c, operand ? iek_template_param : iek_constant, b);
      break;
    case 1:
      if (b->expression_hook)
        b->expression_hook(static_cast<il_expr_node*>(operand), 0, b);
      else
        display_expression(static_cast<il_expr_node*>(operand), b);
      break;
    case 2: {
      il_entity_header* h = &c->header;
      if ((h->flags3 & 0x40) && !(h->flags3 & 0x80))
        display_simple_name(c, iek_constant, b);
      else
        display_entity_name(c, iek_constant, b);
      break;
    }
    case 3:
    case 11:
      paren_open(in_parentheses);
      put_text(b, "&");
      if (second) display_entity_name(second, iek_field, b);
      paren_close(in_parentheses);
      break;
    case 4: {
      bool open = in_parentheses && b->source_form;
      paren_open(open);
      auto* inner = static_cast<il_constant*>(operand);
      // A zero of pointer type gets its type written in front, as in "(T *)0"; a bare 0 would read
      // as an integer.
      if (inner && inner->kind == ck_integer && inner->integer_value.bits == 0 &&
          is_any_pointer_kind_type(c->type)) {
        put_text(b, "(");
        display_type(c->type, b);
        put_text(b, ")");
      }
      if (inner) display_constant(inner, false, b);
      paren_close(open);
      break;
    }
    case 5:
      paren_open(in_parentheses);
      put_text(b, "&");
      if (operand) display_constant(static_cast<il_constant*>(operand), false, b);
      paren_close(in_parentheses);
      break;
    case 6:
    case 7:
    case 10:
    case 13: {
      int form = c->template_param.form;
      // These forms differ in the keyword alone. The spelling for form 7 follows the language mode
      // first, and outside the Microsoft and GNU modes a flag in the constant chooses between
      // "alignof" and "__ALIGNOF__".
      put_text(b, form == 6    ? "sizeof("
                  : form == 10 ? "noexcept("
                  : form == 13 ? "vec_step("
                  : type_modes.microsoft_mode ? "__alignof("
                  : gnu_mode()                ? "__alignof__("
                  : (c->template_param.word16 & 0x01) ? "alignof("
                                                      : "__ALIGNOF__(");
      // second_operand, when present, is an expression and takes precedence; otherwise operand is
      // the type being measured.
      if (second)
        display_expression(static_cast<il_expr_node*>(second), b);
      else
        display_type(static_cast<il_type*>(operand), b);
      put_text(b, ")");
      break;
    }
    case 8:
    case 9:
      paren_open(in_parentheses);
      put_text(b, "&");
      put_text(b, c->template_param.form == 8 ? "__uuidof(" : "typeid(");
      display_type(static_cast<il_type*>(operand), b);
      put_text(b, ")");
      paren_close(in_parentheses);
      break;
    case 12:
      paren_open(in_parentheses);
      put_text(b, "~");
      display_type(static_cast<il_type*>(operand), b);
      paren_close(in_parentheses);
      break;
    default:
      put_text(b, "**BAD-TEMPLATE-PARAM-CONSTANT-KIND**");
      break;
  }
}

// Looks through the typeref layers one at a time and stops at the first type that is not a
// typeref, whose own flags are not examined.
bool type_has_marked_typeref_layer(const il_type* t) {
  for (; t && t->kind == tk_typeref; t = t->typeref.referenced_type)
    if (t->type_flags_2 & 0x08) return true;
  return false;
}

bool is_zero_integer(const il_constant* c) {
  return c->kind == ck_integer && c->integer_value.bits == 0;
}

}  // namespace

// --- The control block ---------------------------------------------------------------------

il_display_control* clear_il_display_control(il_display_control* block) {
  *block = il_display_control{};
  return block;
}

// Clears the block first, so options must be set after this call, not before. Text is appended to
// whatever the string holds, and the block keeps the pointer, so the string must outlive its use.
il_display_control* display_into_string(il_display_control* block, std::string* out) {
  clear_il_display_control(block);
  block->output_text = [](const char* text, il_display_control* b) { static_cast<std::string*>(b->user_data)->append(text); };
  block->user_data = out;
  return block;
}

void put_text(il_display_control* b, const char* text) { b->output_text(text, b); }

// Literal text has an optional sink of its own, so that a caller can treat numbers and quoted text
// differently from the rest; without one, both go through output_text in order.
void put_literal(il_display_control* b, const char* text) {
  if (b->output_literal)
    b->output_literal(text, b);
  else
    b->output_text(text, b);
}

// --- Names -----------------------------------------------------------------------------------

void display_scope_qualifier(il_scope* s, il_display_control* b) {
  // Recursion writes the outermost scope first, so a class C in namespace b inside namespace a
  // yields "a::b::C::". Scope kinds without a case, and a null scope, write nothing and so end the
  // chain.
  if (!s) return;
  switch (s->kind) {
    case sck_namespace: {
      auto* ns = static_cast<il_namespace*>(s->associated_entity);
      if (!ns) return;
      il_scope* parent = ns->header.parent_scope;
      if (parent && parent->kind == sck_namespace) display_scope_qualifier(parent, b);
      display_simple_name(ns, iek_namespace, b);
      put_text(b, "::");
      break;
    }
    case sck_class_struct_union: {
      auto* cls = static_cast<il_type*>(s->associated_entity);
      if (!cls) return;
      // The hook replaces the whole qualifier, outer scopes and the final "::" included, because
      // the function returns right after it. The enum hook below works the same way.
      if (b->class_qualifier_hook) {
        b->class_qualifier_hook(cls, 0, b);
        return;
      }
      display_scope_qualifier(cls->header.parent_scope, b);
      display_simple_name(cls, iek_type, b);
      put_text(b, "::");
      break;
    }
    case sck_enum: {
      auto* e = static_cast<il_type*>(s->associated_entity);
      if (!e) return;
      if (b->enum_qualifier_hook) {
        b->enum_qualifier_hook(e, b);
        return;
      }
      display_scope_qualifier(e->header.parent_scope, b);
      display_simple_name(e, iek_type, b);
      put_text(b, "::");
      break;
    }
    default:
      break;
  }
}

void display_entity_name(void* entity, il_entry_kind kind, il_display_control* b) {
  // The hook takes over the entire name: neither the qualifier nor the simple name is written here
  // afterwards.
  if (b->entity_name_hook) {
    b->entity_name_hook(entity, kind, b);
    return;
  }
  il_entity_header* h = header_of(entity, kind);
  if (type_modes.cplusplus && h) display_scope_qualifier(h->parent_scope, b);
  if (kind == iek_routine) {
    auto* r = static_cast<il_routine*>(entity);
    // special_value is read as a property only for this range of special kinds. Such a routine is
    // prefixed with the property's backing member, and flag 0x08 tells whether that member is a
    // variable or a field.
    if (r->special_kind >= 12 && r->special_kind <= 16 && r->special_value.property_value) {
      il_property* p = r->special_value.property_value;
      if (p->backing_member) {
        display_simple_name(p->backing_member, p->flags & 0x08 ? iek_variable : iek_field, b);
        put_text(b, "::");
      }
    }
  }
  display_simple_name(entity, kind, b);
}

namespace {

bool is_closure_type(const il_type* t) {
  return t && t->kind != tk_integer && (t->type_flags_3 & ctf3_lambda_closure);
}

// "lambda []" and the call operator's parameters, " mutable" when it is
// not const, "->" and its return type.
void display_closure_name(const il_type* cls, il_display_control* b) {
  put_text(b, "lambda []");
  const il_class_type_supplement* s = cls->class_part.class_supplement;
  for (il_routine* r = s && s->member_scope ? s->member_scope->routines : nullptr; r; r = r->next) {
    // Passes over the other members until the call operator is met, and that first one completes
    // the name. A const operator taking int and char and returning bool gives "lambda [](int,
    // char)->bool".
    if (r->special_kind != sfk_operator || r->special_value.operator_kind != 41) continue;
    const il_type* rt = skip_typerefs(r->type);
    if (!rt || rt->kind != tk_routine) return;
    const il_routine_type_supplement* rs = rt->routine.routine_supplement;
    put_text(b, "(");
    for (const il_param_type* p = rs ? rs->first_param : nullptr; p; p = p->next) {
      if (p != rs->first_param) put_text(b, ", ");
      display_type(p->type, b);
    }
    put_text(b, ")");
    if (rs && !(rs->member_qualifiers & tq_const)) put_text(b, " mutable");
    put_text(b, "->");
    display_type(rt->routine.return_type, b);
    return;
  }
}

}  // namespace

void put_name_text(il_display_control* b, const char* name) {
  // Only the word operators: a user's identifier such as "operatorx"
  // prints as written.
  static const char* const words[] = {"new", "delete", "new[]", "delete[]"};
  // "operatornew" becomes "operator new" by writing the first 8 characters with a space and moving
  // the pointer past them. The rest must equal a listed word in full, so "operator+" is left
  // unchanged.
  if (std::strncmp(name, "operator", 8) == 0)
    for (const char* w : words)
      if (std::strcmp(name + 8, w) == 0) {
        put_text(b, "operator ");
        name += 8;
        break;
      }
  put_text(b, name);
}

// The name is looked for in this order: the entity's name, its external name, a description for a
// closure type, then "<unnamed>". Template arguments follow in C++ for a type, whichever of these
// was written.
void display_simple_name(void* entity, il_entry_kind kind, il_display_control* b) {
  il_entity_header* h = header_of(entity, kind);
  const char* name = h ? (h->name ? h->name : h->external_name) : nullptr;
  if (name) {
    // The cast is made for any kind of entity, but r is read only after kind has been tested for a
    // routine; keep that order in the conditions below.
    auto* r = static_cast<il_routine*>(entity);
    if (kind == iek_routine && r->special_kind == sfk_conversion) {
      put_text(b, "operator ");
      bool saved = b->show_placeholders;
      // A conversion function is named by its return type, which is written with placeholders
      // shown. The previous setting is restored, since this call may itself sit inside an
      // expression that turned them off.
      b->show_placeholders = true;
      il_type* rt = skip_typerefs(r->type);
      display_type(rt && rt->kind == tk_routine ? rt->routine.return_type : nullptr, b);
      b->show_placeholders = saved;
    } else {
      // A destructor is named for its class.
      if (kind == iek_routine && r->special_kind == sfk_destructor && name[0] != '~') put_text(b, "~");
      put_name_text(b, name);
    }
  } else if (kind == iek_type && is_closure_type(static_cast<il_type*>(entity))) {
    display_closure_name(static_cast<il_type*>(entity), b);
  } else {
    put_text(b, "<unnamed");
    put_text(b, ">");
  }
  if (type_modes.cplusplus && kind == iek_type && !b->no_class_template_args)
    if (il_template_arg* args = template_args_of_type(static_cast<il_type*>(entity)))
      display_template_arg_list(args, b);
}

void display_template_arg_list(il_template_arg* list, il_display_control* b) {
  il_template_arg* cursor = nullptr;
  il_template_arg* arg = template_arg_iter_begin(&cursor, list);
  // An empty list writes nothing at all, not even "<>".
  if (!arg) return;
  // The flag describes the argument being written, so a nested list starts with it clear and gives
  // the outer argument its value back at the end.
  bool saved = b->in_template_arg;
  b->in_template_arg = false;
  put_text(b, "<");
  // The inner spaces keep tokens apart in source text: "<" followed by "::" would start with the
  // digraph "<:", and two nested lists would close with ">>".
  if (b->source_form) put_text(b, " ");
  for (bool first = true; arg; arg = template_arg_iter_next(&cursor), first = false) {
    if (!first) put_text(b, ", ");
    display_template_arg(arg, b);
  }
  put_text(b, ">");
  if (b->source_form) put_text(b, " ");
  b->in_template_arg = saved;
}

void display_template_arg(il_template_arg* arg, il_display_control* b) {
  switch (arg->arg_kind) {
    case tak_type:
      display_type(static_cast<il_type*>(arg->value), b);
      break;
    case tak_nontype: {
      // Tells nested output that it stands inside a non-type argument. It is simply cleared at the
      // end of the case; the earlier value is restored by display_template_arg_list.
      b->in_template_arg = true;
      auto* c = static_cast<il_constant*>(arg->value);
      if (arg->flags & 0x01) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%" PRIu64, static_cast<uint64_t>(arg->word2));
        put_text(b, "array-bound=");
        put_literal(b, buf);
      } else if (!c) {
        put_text(b, "<expression>");
      } else {
        // Parentheses keep a ">" inside the value from closing the argument list. They are written
        // in source_form unless a predicate is set and answers false for this constant.
        bool parens = b->source_form && !(b->source_arg_predicate && !b->source_arg_predicate(c));
        if (parens) put_text(b, "(");
        if (is_reference_type(c->type)) {
          display_reference_arg(false, c, b);
        } else if (c->kind == ck_ptr_to_member && c->ptr_to_member.member) {
          // The converted flag is cleared in the constant itself, not in a copy, to suppress the
          // cast in front of "&C::m". It must be put back right after the call, because the
          // constant belongs to the argument.
          uint8_t saved = c->flags1;
          c->flags1 &= ~cf1_type_converted;
          display_constant(c, false, b);
          c->flags1 = saved;
        } else {
          display_constant(c, false, b);
        }
        if (parens) put_text(b, ")");
      }
      b->in_template_arg = false;
      break;
    }
    case tak_template: {
      auto* t = static_cast<il_template*>(arg->value);
      if (b->template_param_name_hook)
        b->template_param_name_hook(t, iek_template, b);
      else if (t)
        display_entity_name(t, iek_template, b);
      break;
    }
    default:
      break;
  }
  // Applies to an argument of any kind, after its text.
  if (arg->flags & 0x10) put_text(b, "...");
}

// --- Constants ---------------------------------------------------------------------------------

int display_char_escape(int ch, il_display_control* b) {
  char buf[8];
  // Drops the sign extension of a negative char: -1 becomes 255 and is written as "\377".
  ch &= 0xFF;
  if (ch == '\t' && b->raw_tab) {
    put_literal(b, "\t");
    return 1;
  }
  if (ch >= 0x20 && ch < 0x7F) {
    // A question mark is escaped in source_form so that two in a row cannot begin a trigraph. Both
    // kinds of quote are escaped, since the caller may be writing a string or a character
    // constant.
    if ((ch == '?' && b->source_form && !b->kr_spelling) || ch == '"' || ch == '\'' ||
        ch == '\\') {
      buf[0] = '\\';
      buf[1] = static_cast<char>(ch);
      buf[2] = 0;
      put_literal(b, buf);
      return 2;
    }
    buf[0] = static_cast<char>(ch);
    buf[1] = 0;
    put_literal(b, buf);
    return 1;
  }
  const char* escape = nullptr;
  switch (ch) {
    // Without the "\a" spelling the bell character falls through to the octal form, "\007".
    case 7: escape = b->lowered_form || b->kr_spelling ? nullptr : "\\a"; break;
    case 8: escape = "\\b"; break;
    case 9: escape = "\\t"; break;
    case 10: escape = "\\n"; break;
    case 11: escape = "\\v"; break;
    case 12: escape = "\\f"; break;
    case 13: escape = "\\r"; break;
    default: break;
  }
  if (escape) {
    put_literal(b, escape);
    return 2;
  }
  unsigned mask = TARG_CHAR_BIT >= 8 && TARG_CHAR_BIT < 32 ? (1u << TARG_CHAR_BIT) - 1 : 0xFFu;
  // Three digits are written even for small values. An octal escape takes at most three, so a
  // digit that follows in the string is not drawn into it.
  std::snprintf(buf, sizeof buf, "\\%03o", static_cast<unsigned>(ch) & mask);
  put_literal(b, buf);
  return 4;
}

void display_float_value(double value, il_display_control* b, int kind) {
  // Under kr_spelling no suffix is written, and a float value is marked by a "(float)" cast
  // instead.
  const char* suffix = b->kr_spelling       ? ""
                       : kind == fk_float       ? "F"
                       : kind == fk_long_double ? "L"
                                                : "";
  if (b->kr_spelling && kind == fk_float) put_text(b, "(float)");
  // Infinities and NaN have no literal, so source text gets a division that yields them: a float
  // infinity is "(1.0F/0.0F)" and a NaN "(0.0F/0.0F)". Other forms leave these values to
  // format_floating_value.
  if (b->source_form && (std::isnan(value) || std::isinf(value))) {
    const char* dividend = std::isnan(value) ? "0.0" : value > 0 ? "1.0" : "-1.0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%s%s/0.0%s)", dividend, suffix, suffix);
    put_literal(b, buf);
    return;
  }
  floating_storage storage{value};
  int nan = 0, positive = 0, negative = 0;
  put_literal(b, format_floating_value(&storage, static_cast<float_kind>(kind), &nan, &positive,
                                       &negative));
  put_literal(b, suffix);
}

// Works in three steps: show the original expression if there is one and a hook can write it,
// write a cast where the conversion flags ask for one, then write the value by kind.
// in_parentheses means that text starting with a cast or minus sign must be wrapped.
void display_constant(il_constant* c, bool in_parentheses, il_display_control* b) {
  if (!c) {
    put_text(b, "<error-constant>");
    return;
  }
  // Enumerators are excluded so that they keep their name, and lowered form so that it shows the
  // value.
  if (c->origin_expression && !(c->flags3 & cf3_is_enumerator) && !b->lowered_form &&
      b->expression_hook) {
    b->expression_hook(c->origin_expression, 0, b);
    return;
  }
  paren_state p{in_parentheses};
  bool cast = false;
  // Addresses and pointers to members choose their own casts in their helpers, because the choice
  // depends on the object or member designated. Handling them here as well would write the cast
  // twice.
  if (c->kind != ck_address && c->kind != ck_ptr_to_member) {
    bool lowered = b->lowered_form;
    if ((c->flags1 & cf1_reinterpreted) && !lowered) {
      open_paren_if(p, b);
      put_text(b, "reinterpret_cast<");
      display_type(c->type, b);
      put_text(b, ">(");
      ++p.owed;
      cast = true;
    } else if (((c->flags1 & cf1_explicitly_converted) || (c->flags2 & cf2_braced)) &&
               !(b->source_form && c->kind == ck_string && lowered)) {
      write_cast(c->type, p, b);
      cast = true;
    } else if (c->flags1 & cf1_type_converted) {
      // Outside lowered form an implicit conversion is shown only for a zero of pointer type, as
      // in "(char *)0"; other converted values appear without a cast.
      if (!lowered) {
        if (is_zero_integer(c) && is_any_pointer_kind_type(c->type)) {
          write_cast(c->type, p, b);
          cast = true;
        }
      } else if (!type_has_marked_typeref_layer(c->type)) {
        // In C with variable length arrays enabled, a pointer to such an array is cast to "void *"
        // in source text rather than to its own type, and a zero gets no cast at all.
        if (b->source_form && !type_modes.cplusplus && fe_settings.sw[opt_vla] &&
            array_type_is_variable_length(pointed_to_type(c->type), nullptr)) {
          if (!is_zero_integer(c)) {
            open_paren_if(p, b);
            put_text(b, "(void *)");
            cast = true;
          }
        } else {
          write_cast(c->type, p, b);
          cast = true;
        }
      }
    }
  }
  switch (c->kind) {
    case ck_error: put_text(b, "<error-constant>"); break;
    case ck_integer:
      // Returns instead of breaking because the helper closes the parentheses it was handed; the
      // address and pointer to member cases do the same.
      display_integer_constant(c, p, cast, b);
      return;
    case ck_string: display_string_constant(c, b); break;
    case ck_float:
    case ck_imaginary: {
      put_text(b, "(");
      display_float_value(c->float_value.value, b, float_kind_of(c->type));
      if (c->kind == ck_imaginary) put_text(b, "*__I__");
      // The caller may want to add to the text inside the parenthesis. It then finds
      // float_cast_open set and has to write the closing one itself.
      if (b->caller_closes_float_cast)
        b->float_cast_open = true;
      else
        put_text(b, ")");
      break;
    }
    case ck_complex: {
      int kind = float_kind_of(c->type);
      put_text(b, "(");
      // A constant without a stored complex value is shown as zero in both parts.
      display_float_value(c->complex_value ? c->complex_value->real.value : 0, b, kind);
      put_text(b, " + ");
      display_float_value(c->complex_value ? c->complex_value->imaginary.value : 0, b, kind);
      put_text(b, "*__I__");
      put_text(b, ")");
      break;
    }
    case ck_address:
      display_address_constant(c, p, false, b);
      return;
    case ck_ptr_to_member:
      display_ptr_to_member_constant(c, p, b);
      return;
    case ck_address_difference:
      if (in_parentheses) put_text(b, "(");
      display_constant(c->address_difference.minuend, false, b);
      put_text(b, " - ");
      display_constant(c->address_difference.subtrahend, false, b);
      if (in_parentheses) put_text(b, ")");
      break;
    case ck_dynamic_init: {
      il_dynamic_init* d = c->dynamic_init;
      if (b->source_form && d && d->init_kind == dik_expression) {
        display_expression(static_cast<il_expr_node*>(d->value), b);
      } else {
        put_text(b, "dynamic-init: ");
        display_dynamic_init(d, b);
      }
      break;
    }
    case ck_aggregate:
      put_text(b, "{");
      for (il_constant* e = c->aggregate.first_record; e; e = e->next) {
        // A run stands for count elements in one list entry. The scratch constant x is prepared
        // once and refilled for each index, and the separators are written here, including the one
        // before the next entry, hence the continue.
        if (e->kind == ck_packed_run) {
          // Read in place: a display never expands a run.
          il_constant x;
          start_packed_element(e, &x);
          for (uint32_t i = 0; i < e->packed_run.count; ++i) {
            set_packed_element(e, i, &x);
            display_constant(&x, false, b);
            if (i + 1 < e->packed_run.count || e->next) put_text(b, ", ");
          }
          continue;
        }
        display_constant(e, false, b);
        // No comma follows a designator: it ends in " = " and belongs to the value after it, as in
        // "{.x = 1, .y = 2}".
        if (e->next && e->kind != ck_designator) put_text(b, ", ");
      }
      put_text(b, "}");
      break;
    case ck_init_repeat: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%" PRIu64, c->init_repeat.count);
      put_text(b, "<");
      put_literal(b, buf);
      put_text(b, " repetitions of ");
      display_constant(c->init_repeat.repeated, false, b);
      put_text(b, ">");
      break;
    }
    case ck_template_param:
      display_template_param_constant(c, in_parentheses, b);
      break;
    case ck_designator:
      if (c->designator.designated_field) {
        put_text(b, ".");
        display_simple_name(c->designator.designated_field, iek_field, b);
        put_text(b, " = ");
      } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%" PRIu64, c->designator.index);
        put_text(b, "[");
        put_literal(b, buf);
        put_text(b, "] = ");
      }
      break;
    case ck_vector: {
      const il_type* t = skip_typerefs(c->type);
      // A type that is not a vector falls back to vk_unknown, so the bytes are still written in
      // hex.
      int vk = t && t->kind == tk_vector ? int(t->vector.vkind) : int(vk_unknown);
      put_literal(b, vector_bytes_as_hex(vk, c->vector_bytes));
      break;
    }
    default:
      break;
  }
  close_owed(p, b);
}

// An argument bound to a reference names the object and not its address, so address constants go
// to display_address_constant in reference form. The exception is a converted address of a
// constant at offset zero, which takes the ordinary path.
void display_reference_arg(bool in_parentheses, il_constant* c, il_display_control* b) {
  if (c->kind == ck_address) {
    if ((c->flags1 & cf1_type_converted) && c->address.base_kind == abk_constant &&
        c->address.offset == 0) {
      display_constant(c, in_parentheses, b);
      return;
    }
    paren_state p{in_parentheses};
    display_address_constant(c, p, true, b);
    return;
  }
  // Goes straight to the parameter's name, past the casts and the original expression that
  // display_constant would consider first.
  if (c->kind == ck_template_param && c->template_param.form == 0) {
    display_template_param_constant(c, in_parentheses, b);
    return;
  }
  display_constant(c, in_parentheses, b);
}

// Kinds that cannot be spelled as a value are shown by a phrase in angle brackets. A null
// initializer reads the same as one of kind dik_none.
void display_dynamic_init(il_dynamic_init* d, il_display_control* b) {
  if (!d) {
    put_text(b, "<no-init>");
    return;
  }
  switch (d->init_kind) {
    case dik_none: put_text(b, "<no-init>"); break;
    case dik_value_init: put_text(b, "<zero-init>"); break;
    case dik_constant:
    case dik_nonconstant_aggregate:
      display_constant(static_cast<il_constant*>(d->value), true, b);
      break;
    case dik_expression: display_expression(static_cast<il_expr_node*>(d->value), b); break;
    case dik_expression_4:
      put_text(b, "call returning class: ");
      display_expression(static_cast<il_expr_node*>(d->value), b);
      break;
    case dik_constructor: put_text(b, "<constructor-call>"); break;
    case dik_bitwise_copy:
      if (!d->value) {
        put_text(b, "<bitwise-copy>");
      } else {
        put_text(b, "bitwise copy of: ");
        display_expression(static_cast<il_expr_node*>(d->value), b);
      }
      break;
    default:
      break;
  }
}

// --- Expressions ---------------------------------------------------------------------------

void display_expression(il_expr_node* e, il_display_control* b) {
  // Gives a short rendering, not full source: names, constants and a few special shapes are
  // spelled out, and the rest becomes "<expression>". Placeholders are off meanwhile, and the
  // saved value must be restored on both ways out.
  bool saved_placeholders = b->show_placeholders;
  b->show_placeholders = false;
  if (b->expression_hook) {
    b->expression_hook(e, 0, b);
    b->show_placeholders = saved_placeholders;
    return;
  }
  // Transparent operations are followed iteratively.
  for (int guard = 0; e && guard < 100000; ++guard) {
    if (e->kind != enk_operation) break;
    int op = e->operation.op;
    // Casts are skipped only when compiler generated; an explicit cast ends the walk and is shown
    // as "<expression>". An operation without operands leaves e null, which is reported below.
    bool transparent = op == eok_array_to_pointer || op == eok_lvadj || op == eok_crvadj ||
                       op == eok_unbox_lvalue ||
                       (is_cast_node(e) && (e->operation.operation_flags & opf_compiler_generated));
    if (!transparent) break;
    e = e->operation.operands;
  }
  if (!e) {
    put_text(b, "<NULL expression>");
  } else {
    switch (e->kind) {
      case enk_error: put_text(b, "<error>"); break;
      case enk_operation: {
        il_expr_node* first = e->operation.operands;
        if (e->operation.op == eok_parens) {
          put_text(b, "(");
          display_expression(first, b);
          // Recognizes "&" applied to an lvalue made from a template parameter constant of form 3
          // or 11, a pointer to member in disguise, and writes the member's name. The tests run
          // from the outside in, so that no pointer or kind is used before it has been checked.
          put_text(b, ")");
        } else if (e->operation.op == eok_address_of && first && first->kind == enk_operation &&
                   first->operation.op == eok_lvalue && first->operation.operands &&
                   first->operation.operands->kind == enk_constant &&
                   first->operation.operands->constant->kind == ck_template_param &&
                   (first->operation.operands->constant->template_param.form == 3 ||
                    first->operation.operands->constant->template_param.form == 11)) {
          il_constant* c = first->operation.operands->constant;
          put_text(b, "&");
          if (c->template_param.second_operand)
            display_entity_name(c->template_param.second_operand, iek_field, b);
        } else {
          put_text(b, "<expression>");
        }
        break;
      }
      // Asks for parentheses, since the constant may stand next to an operator: -5 is written as
      // "(-5)".
      case enk_constant: display_constant(e->constant, true, b); break;
      case enk_variable: display_entity_name(e->variable, iek_variable, b); break;
      case enk_field: display_entity_name(e->field, iek_field, b); break;
      case enk_routine: display_entity_name(e->routine, iek_routine, b); break;
      case enk_temp_init: {
        il_dynamic_init* d = e->dynamic_init;
        const il_type* t = e->type;
        bool named = t && (t->header.name || (t->kind == tk_typeref && t->header.name));
        // A temporary that is default or zero initialized reads as "T()" if its type has a name.
        // Any other initializer could carry arguments that this would hide, so it stays a
        // placeholder.
        if (named && d && (d->init_kind == dik_none || d->init_kind == dik_value_init)) {
          display_type(t, b);
          put_text(b, "()");
        } else {
          put_text(b, "<expression>");
        }
        break;
      }
      case enk_type_operand:
        if (e->type_operand.type)
          display_type(e->type_operand.type, b);
        else
          put_text(b, "<default>");
        break;
      case enk_param_ref: {
        uintptr_t number = e->param_ref[0];
        uintptr_t levels = e->param_ref[1];
        char buf[32];
        // Parameter numbers start at 1; zero stands for "this" and is written without a level.
        if (number == 0) {
          put_text(b, "this");
          break;
        }
        put_text(b, "<parameter #");
        std::snprintf(buf, sizeof buf, "%" PRIuPTR, number);
        put_literal(b, buf);
        if (levels == 1) {
          put_text(b, " (one level up)");
        } else if (levels > 1) {
          put_text(b, " (");
          std::snprintf(buf, sizeof buf, "%" PRIuPTR, levels - 1);
          put_literal(b, buf);
          put_text(b, " levels up)");
        }
        put_text(b, ">");
        break;
      }
      case enk_braced_init_list: put_text(b, "{ ... }"); break;
      default: put_text(b, "<expression>"); break;
    }
  }
  b->show_placeholders = saved_placeholders;
}

// --- Template parameter table ---------------------------------------------------------------

void* template_param_entity_of(int level, int position) {
  // Levels count from 1 and positions from 0. Anything outside the table answers null, the same as
  // a slot that was never set or has been reset.
  if (level <= 0 || level > static_cast<int>(template_param_table.size()) || position < 0)
    return nullptr;
  const std::vector<void*>& row = template_param_table[level - 1];
  return position < static_cast<int>(row.size()) ? row[position] : nullptr;
}

void set_template_param_entity(int level, int position, void* entity) {
  if (level <= 0 || position < 0) return;
  // The table grows to the highest level and position seen and does not shrink here; slots created
  // on the way are null. A level below 1 or a negative position is ignored.
  if (static_cast<int>(template_param_table.size()) < level) template_param_table.resize(level);
  // The reference is taken after the outer resize, which may move the rows and would leave an
  // earlier reference dangling.
  std::vector<void*>& row = template_param_table[level - 1];
  if (static_cast<int>(row.size()) <= position) row.resize(position + 1);
  row[position] = entity;
}

// Drops the rows themselves, whereas reset_il_display keeps their sizes and only clears the
// entities.
void init_il_display() { template_param_table.clear(); }

// Afterwards lookups answer null until the entities are set again, and the rows can be refilled up
// to their old sizes without growing.
void reset_il_display() {
  for (std::vector<void*>& row : template_param_table)
    for (void*& entity : row) entity = nullptr;
}
