/*
 * Writes a type as C or C++ source text, piece by piece, through the display control. A declarator
 * wraps around the name it declares, so the work is split in two. The prefix half recurses to the
 * innermost type and writes what stands left of the name on the way back; the suffix half walks
 * the same chain from the outside in and writes closing parentheses, parameter lists and bounds.
 * Both halves use one typedef walk to settle which typedef names stand and which are opened. The
 * prefix has to run first, and a parenthesis it opens is closed by the suffix, so a change to one
 * half needs its match in the other.
 */
#include "cfe/types/type_text.h"
#include "cfe/decl/entity_flags.h"

#include <cinttypes>
#include <cstdio>

#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_text.h"
#include "cfe/il/il_types.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/target_int.h"
#include "cfe/types/types.h"

namespace {

bool gnu_mode() { return type_modes.gnu_c_mode || type_modes.gnu_cpp_mode; }
bool c_mode() { return !type_modes.cplusplus; }

// Kept apart from the other qualifiers because display_type_prefix writes these two last, after
// the piece they qualify.
constexpr uint8_t near_far = tq_near | tq_far;

// What the typedef walk collects on its way down.
struct walk_state {
  // The union of the qualifiers on the layers passed through; the caller has to write them, since
  // those layers leave no text of their own.
  uint8_t qualifiers = 0;
  // Set while one const is still to be removed. The walk clears it at the first const it drops, so
  // a const further down survives.
  bool drop_const = false;
  const il_type* attribute_layer = nullptr;  // the layer that carries typedef attributes
};

// The special kind of a typeref layer (decltype, typeof, auto ...), none
// for a plain layer.
int special_kind(const il_type* t) {
  const il_typeref_supplement* s = t->typeref.typeref_supplement;
  // A missing supplement and a word_minus1 of zero or less both count as a plain layer.
  return s && s->word_minus1 > 0 ? s->word_minus1 : trs_none;
}

// Whether an unnamed special layer is written as itself instead of being followed to the type it
// refers to. The lowered form always follows it.
bool special_stands(const il_type* t, const il_display_control* b) {
  if (b->lowered_form) return false;
  switch (special_kind(t)) {
    case trs_underlying_type:
    case trs_bases:
    case trs_direct_bases:
    case trs_typeof_type:
      return b->source_form || (t->typeref.typedef_flags & tdf_keep_written_form);
    case trs_decltype:
    case trs_typeof_expression: {
      if (b->source_form) return true;
      // Outside the source form the resolved type is written, except when the operand still
      // depends on template parameters: then there is no resolved type to show and the written
      // form has to stand.
      const il_type* base = skip_typerefs(t->typeref.referenced_type);
      return base && base->kind == tk_template_param && base->template_param.param_kind == 2;
    }
    case trs_auto:
    case trs_decltype_auto:
      return b->show_placeholders;
    default:
      return false;
  }
}

bool member_of_template_instance(const il_type* t) {
  // An instance, or a class made with one; a class still dependent on
  // parameters is the template's own.
  for (const il_scope* s = t->header.parent_scope; s && s->kind == sck_class_struct_union && s->associated_entity;) {
    auto* cls = static_cast<const il_type*>(s->associated_entity);
    // Tested before the instance flag, so a class that is both dependent and an instance answers
    // false.
    if (!is_class_type(cls) || (cls->class_part.class_flags[ccf_dependent] & 0x80)) return false;
    if (cls->class_part.class_flags[ccf_class] & ccf_class_template_instance) return true;
    // A plain class nested in an instance is no instance itself, so the climb goes on outward
    // until an instance, a dependent class or a non-class scope ends it.
    s = cls->header.parent_scope;
  }
  return false;
}

bool named_layer_stands(const il_type* t, const walk_state& w, const il_display_control* b) {
  if (b->skip_generated_typedefs && (t->typeref.last_typeref_flags & tlf_0x80)) return false;
  // A const hidden under a typedef name can only be removed by opening the name: with const to be
  // dropped, a typedef of const int has to come out as int.
  if (w.drop_const && (get_type_qualifiers(t, 0) & tq_const)) return false;
  if (b->expand_typedefs) return false;
  if (b->expand_typedef_predicate && b->expand_typedef_predicate(t)) return false;
  if (b->expand_instance_typedefs && member_of_template_instance(t)) return false;
  return true;
}

// Follows typeref layers while they do not stand by themselves.
const il_type* typedef_walk(const il_type* t, walk_state& w, const il_display_control* b) {
  // Ends at the first layer that stands or at the first type that is no typeref; the answer is
  // null when the chain itself ends in null, so callers test for it.
  while (t && t->kind == tk_typeref) {
    if (!t->header.name) {
      if (special_stands(t, b)) return t;
      uint8_t q = t->typeref.qualifiers & tq_all;
      if (w.drop_const && (q & tq_const)) {
        q &= ~tq_const;
        w.drop_const = false;
      }
      w.qualifiers |= q;
      // A deeper layer overwrites a higher one, so the innermost unnamed layer with attributes is
      // the one reported.
      if (t->header.attributes || (t->type_flags_2 & 0x01)) w.attribute_layer = t;
    } else if (named_layer_stands(t, w, b)) {
      return t;
    } else {
      w.qualifiers |= t->typeref.qualifiers & tq_all;
      // While drop_const is set no const has been collected yet, so clearing the bit in the whole
      // set removes just the one this layer brought in.
      if (w.drop_const && (w.qualifiers & tq_const)) {
        w.qualifiers &= ~tq_const;
        w.drop_const = false;
      }
    }
    t = t->typeref.referenced_type;
  }
  return t;
}

// With a hook installed the hook decides what to write; without one, only may_alias has a spelling
// here and other attributes leave no text.
void typedef_attributes(const walk_state& w, il_display_control* b) {
  if (!w.attribute_layer) return;
  if (b->attribute_hook) {
    b->attribute_hook(w.attribute_layer->header.attributes, 17, 0, b);
  } else if (w.attribute_layer->type_flags_2 & 0x01) {
    put_text(b, " __attribute((__may_alias__))");
  }
}

// These two enclose their pointee in angle brackets, so they are written as specifiers: the prefix
// does not treat them as declarator stars and the suffix stops at them.
bool is_inner_pointer(const il_type* t) {
  return t->pointer.pointer_flags & (pf_interior_ptr | pf_pin_ptr);
}

// Bits 0 to 3 pick the names in table order and higher bits are ignored: 0x05 gives "__ptr32
// __sptr". The closing blank is written only if some name was, so callers need not test the bits
// first.
void pointer_modifiers(uint8_t bits, bool blank_after, il_display_control* b) {
  static const char* const names[] = {"__ptr32", "__ptr64", "__sptr", "__uptr"};
  bool any = false;
  for (int n = 0; n < 4; ++n) {
    if (!(bits & (1u << n))) continue;
    if (any) put_text(b, " ");
    put_text(b, names[n]);
    any = true;
  }
  if (any && blank_after) put_text(b, " ");
}

bool has_trailing_return(const il_type* routine) {
  const il_routine_type_supplement* s = routine->routine.routine_supplement;
  return s && (s->routine_type_flags & rtf_trailing_return);
}

void display_array_bound(const il_type* t, il_display_control* b) {
  char buf[32];
  put_text(b, "[");
  // The bound flags share their field with the qualifiers written inside the brackets, hence the
  // mask.
  display_type_qualifiers(t->array.bound_flags & tq_all, b, true);
  uint8_t af = t->array.array_flags;
  // The order of these tests matters: a variable length or an expression has to be caught before
  // the element count, which is the fallback for plain bounds.
  if (af & af_variable_length) {
    put_text(b, !(af & af_has_vla_dimension) || b->vla_star ? "*" : "<expr>");
  } else if (t->array.bound_flags & abf_expression_bound) {
    display_expression(t->array.bound_expression, b);
  } else if (t->array.bound_constant && !(t->array.bound_flags & abf_constant_bound) &&
             !b->lowered_form && b->expression_hook) {
    display_constant(t->array.bound_constant, false, b);
  } else if (t->array.bound_flags & abf_constant_bound) {
    // Another type's constant may be the bound; it is then shown through the reference, not
    // through element_count.
    display_constant(t->array.bound_constant_ref, false, b);
  } else if (t->array.element_count != 0 || (af & af_written_as_zero)) {
    std::snprintf(buf, sizeof buf, "%" PRIu64, t->array.element_count);
    put_literal(b, buf);
  }
  put_text(b, "]");
}

void display_tagged_type(const il_type* t, il_display_control* b) {
  if (b->entity_name_hook) {
    b->entity_name_hook(const_cast<il_type*>(t), iek_type, b);
    return;
  }
  // An enumeration is an integer type here, so its kind is ruled out before the closure flag is
  // read.
  const bool closure = t->kind != tk_integer && (t->type_flags_3 & ctf3_lambda_closure);
  // C needs the keyword in front of a tag, as in "struct S". C++ names the type alone and gets the
  // keyword only for an unnamed type that is not a lambda closure.
  if (!type_modes.cplusplus || (!t->header.name && !closure)) {
    put_text(b, t->kind == tk_integer ? "enum"
                : t->kind == tk_union ? "union"
                : t->kind == tk_class ? "class"
                                      : "struct");
    put_text(b, " ");
  }
  display_entity_name(const_cast<il_type*>(t), iek_type, b);
}

// A Microsoft sized integer's spelling.
const char* sized_integer_name(const il_type* t) {
  integer_kind ik = t->integer.int_kind;
  bool is_signed = integer_kind_signed(ik);
  // The size picks the name, not the kind, so two kinds of 4 bytes and equal signedness are both
  // spelled "__int32".
  switch (integer_kind_size_and_alignment(ik).size) {
    case 1: return is_signed ? "__int8" : "unsigned __int8";
    case 2: return is_signed ? "__int16" : "unsigned __int16";
    case 4: return is_signed ? "__int32" : "unsigned __int32";
    case 8: return is_signed ? "__int64" : "unsigned __int64";
    default: return "**BAD-SIZED-INT-KIND**";
  }
}

// Tries the spellings that belong to special types first and falls through to the plain integer
// kind. In the lowered form most of them are passed over, so a wchar_t there comes out as the
// integer kind that represents it.
void display_integer_specifier(const il_type* t, il_display_control* b) {
  uint8_t cf = t->integer.char_flags;
  bool lowered = b->lowered_form;
  if (t->integer.enum_flags & ief_is_enum) {
    if (!lowered) {
      display_tagged_type(t, b);
      return;
    }
    const il_integer_type_supplement* s = t->integer.integer_supplement;
    // For a scoped enumeration the link is a scope, which may exist without constants, so its list
    // has to be looked at; for other enumerations a link that is set is enough.
    bool has_enumerator = t->integer.enum_link != nullptr;
    if ((t->integer.enum_flags & ief_scoped_enum) && t->integer.enum_link)
      has_enumerator = static_cast<const il_scope*>(t->integer.enum_link)->constants != nullptr;
    // A lowered enumeration keeps its tag only if all of these hold; otherwise control drops out
    // of the branch to the integer spelling below.
    if (!b->kr_spelling && !(t->integer.enum_flags & 0x04) && s && (s->flags & 0x01) &&
        has_enumerator) {
      display_tagged_type(t, b);
      return;
    }
  } else if (!lowered && (cf & icf_wchar_t)) {
    put_text(b, type_modes.microsoft_mode && fe_settings.microsoft_version > 1299 ? "__wchar_t"
                                                                                 : "wchar_t");
    return;
  } else if (!lowered && (cf & icf_char16_t)) {
    put_text(b, "char16_t");
    return;
  } else if (!lowered && (cf & icf_char32_t)) {
    put_text(b, "char32_t");
    return;
  } else if ((cf & icf_bool) && (!lowered || b->c99_bool_spelling)) {
    put_text(b, b->c99_bool_spelling ? "_Bool" : "bool");
    return;
  }
  integer_kind ik = t->integer.int_kind;
  if ((t->integer.enum_flags & ief_signed_spelling) && !b->kr_spelling) put_text(b, "signed ");
  if (b->kr_spelling && ik == ik_signed_char) {
    put_text(b, "char");
  } else if (b->kr_spelling && ik == ik_unsigned_char && !integer_kind_signed(ik_char)) {
    put_text(b, "char");
  } else if (b->source_form && ik == ik_unsigned_int &&
             !(t->integer.enum_flags & ief_sized_spelling)) {
    put_text(b, "unsigned");
  } else if (type_modes.microsoft_mode && (t->integer.enum_flags & ief_sized_spelling)) {
    put_text(b, sized_integer_name(t));
  } else {
    put_text(b, integer_kind_name(ik));
  }
}

// Goes through the expression hook when there is one, so a caller that renders expressions its own
// way also governs the operands of decltype and typeof.
void display_expression_operand(il_expr_node* e, il_display_control* b) {
  if (b->expression_hook)
    b->expression_hook(e, 1, b);
  else
    display_expression(e, b);
}

void display_special_typeref(const il_type* t, il_display_control* b) {
  const il_typeref_supplement* s = t->typeref.typeref_supplement;
  int kind = special_kind(t);
  // The placeholders are left out because they have a fixed spelling and no entity for the hook to
  // name.
  if (b->source_form && b->entity_name_hook && kind != trs_auto && kind != trs_decltype_auto) {
    b->entity_name_hook(const_cast<il_type*>(t), iek_type, b);
    return;
  }
  switch (kind) {
    case trs_decltype:
      put_text(b, b->source_form && gnu_mode() ? "__decltype(" : "decltype(");
      if (s && s->expression) {
        // In C++ decltype(x) and decltype((x)) can be different types, so the extra parentheses
        // are part of the meaning; the flag marks an operand that goes without them.
        bool plain = t->typeref.extra_flag & 0x01;
        if (!plain) put_text(b, "(");
        display_expression_operand(s->expression, b);
        if (!plain) put_text(b, ")");
      } else {
        put_text(b, "<expr>");
      }
      put_text(b, ")");
      break;
    case trs_underlying_type:
    case trs_bases:
    case trs_direct_bases:
      put_text(b, kind == trs_underlying_type ? "__underlying_type("
                  : kind == trs_direct_bases  ? "__direct_bases("
                                              : "__bases(");
      display_type(s ? s->types[0] : nullptr, b);
      put_text(b, ")");
      break;
    case trs_typeof_type:
    case trs_typeof_expression:
      put_text(b, "__typeof__(");
      // A type operand is preferred to an expression, which lets both typeof kinds share this
      // case.
      if (s && s->types[0])
        display_type(s->types[0], b);
      else if (s && s->expression)
        display_expression_operand(s->expression, b);
      else
        put_text(b, "<expr>");
      put_text(b, ")");
      break;
    case trs_decltype_auto: put_text(b, "decltype(auto)"); break;
    case trs_auto: put_text(b, "auto"); break;
    // An ordinary typedef name that stands arrives here too, since its special kind is none.
    default: display_entity_name(const_cast<il_type*>(t), iek_type, b); break;
  }
}

void display_template_param_specifier(const il_type* t, il_display_control* b) {
  const il_template_param_type_supplement* s = t->template_param.param_supplement;
  if (is_auto_placeholder_type(t)) {
    put_text(b, s && s->depth == 1 ? "decltype(auto)" : "auto");
    return;
  }
  void* entity = const_cast<il_type*>(t);
  il_entry_kind kind = iek_type;
  // A parameter that stands for nothing else is looked up by depth and index, so that the
  // parameter's own entity supplies the name; if the lookup finds none, the type itself is named.
  if (s && !s->stands_for)
    if (void* e = template_param_entity_of(s->depth, s->index)) {
      entity = e;
      kind = iek_template_param;
    }
  auto* h = static_cast<il_entity_header*>(entity);
  if ((h->flags3 & 0x40) && !(h->flags3 & 0x80))
    display_simple_name(entity, kind, b);
  else
    display_entity_name(entity, kind, b);
}

}  // namespace

const char* integer_kind_name(int kind) {
  static const char* const names[] = {"char",          "signed char",    "unsigned char",
                                      "short",         "unsigned short", "int",
                                      "unsigned int",  "long",           "unsigned long",
                                      "long long",     "unsigned long long"};
  // Tested ahead of the range check, so this value gives "char" wherever it lies. Other values
  // outside the table give a marker text instead of reading past its end.
  if (kind == plain_char_kind) return "char";
  return kind >= 0 && kind < 11 ? names[kind] : "**BAD-INT-KIND**";
}

const char* float_kind_name(int kind) {
  static const char* const names[] = {"float", "double", "long double"};
  return kind >= 0 && kind < 3 ? names[kind] : "**BAD-FLOAT-KIND**";
}

const char* vector_kind_text(int kind) {
  // The order has to follow the numbering of the vector kinds, as the kind is used directly as the
  // index.
  static const char* const names[] = {
      "vector signed char",  "vector unsigned char",  "vector bool char",
      "vector signed short", "vector unsigned short", "vector bool short",
      "vector signed int",   "vector unsigned int",   "vector bool int",
      "vector float",        "vector pixel"};
  return kind >= 0 && kind < 11 ? names[kind] : "**BAD-VECTOR-KIND**";
}

const char* vecreg_kind_text(int kind) {
  switch (kind) {
    case vregk_signed_char: return "__vecreg signed char";
    case vregk_unsigned_char: return "__vecreg unsigned char";
    case vregk_signed_short: return "__vecreg signed short";
    case vregk_unsigned_short: return "__vecreg unsigned short";
    // The long kinds are spelled with int in vector register types.
    case vregk_signed_long: return "__vecreg signed int";
    case vregk_unsigned_long: return "__vecreg unsigned int";
    case vregk_float: return "__vecreg float";
    default: return "**BAD-VECREG-KIND**";
  }
}

// Code 0 has a text for callers that ask by number, but display_type_prefix skips a zero
// convention and so writes nothing for the default one.
const char* calling_convention_name(int code) {
  static const char* const names[] = {"<default>",  "__cdecl",    "__fastcall", "__stdcall",
                                      "__thiscall", "__vectorcall", "__clrcall", "unrecognized"};
  return code >= 0 && code < 8 ? names[code] : "unrecognized";
}

// The blank after the list is written only if some word was, so callers can ask for it without
// checking the bits. The K&R spelling writes no qualifiers at all, and the source form leaves
// restrict out.
void display_type_qualifiers(uint8_t bits, il_display_control* b, bool space_after) {
  if (b->kr_spelling) return;
  bool any = false;
  auto word = [&](const char* w) {
    if (any) put_text(b, " ");
    put_text(b, w);
    any = true;
  };
  if (bits & tq_const) word("const");
  if (bits & tq_volatile) word("volatile");
  if ((bits & tq_restrict) && !b->source_form) word(gnu_mode() ? "__restrict__" : "restrict");
  if (bits & tq_unaligned) word("__unaligned");
  if (bits & tq_near) word(type_modes.microsoft_mode ? "__near" : "near");
  if (bits & tq_far) word(type_modes.microsoft_mode ? "__far" : "far");
  if (any && space_after) put_text(b, " ");
}

// Writes the innermost part of a type, the one no declarator wraps. Routines, arrays, ordinary
// pointers and member pointers are taken apart by display_type_prefix and do not need a case.
void display_type_specifier(il_display_control* b, const il_type* t) {
  switch (t->kind) {
    case tk_error: put_text(b, "<error-type>"); break;
    case tk_void: put_text(b, "void"); break;
    case tk_unknown: put_text(b, "<unknown-type>"); break;
    case tk_integer: display_integer_specifier(t, b); break;
    case tk_float: put_text(b, float_kind_name(t->floating.fkind)); break;
    case tk_imaginary:
      put_text(b, float_kind_name(t->floating.fkind));
      put_text(b, " _Imaginary");
      break;
    case tk_complex:
      put_text(b, float_kind_name(t->floating.fkind));
      put_text(b, gnu_mode() ? " __complex__" : " _Complex");
      break;
    case tk_pointer:  // interior_ptr and pin_ptr only
      put_text(b, t->pointer.pointer_flags & pf_interior_ptr ? "interior_ptr<" : "pin_ptr<");
      display_type(t->pointer.pointee, b);
      put_text(b, ">");
      break;
    case tk_class:
    case tk_struct:
    case tk_union:
      display_tagged_type(t, b);
      break;
    case tk_typeref:
      display_special_typeref(t, b);
      break;
    case tk_template_param:
      display_template_param_specifier(t, b);
      break;
    case tk_nullptr:
      put_text(b, t->type_flags & tf_incomplete ? "decltype(nullptr)" : "std::nullptr_t");
      break;
    case tk_vector: put_text(b, vector_kind_text(t->vector.vkind)); break;
    case tk_vecreg: put_text(b, vecreg_kind_text(t->vector.vkind)); break;
    default: break;
  }
}

// Writes the text left of the name. inside_declarator tells that a star follows: parameter lists
// and bounds bind tighter than a star, so a routine or array then opens a parenthesis. For a
// pointer to an array of 3 int, the array level writes "int (", the pointer level adds "*", and
// the suffix completes it to "int (*)[3]".
void display_type_prefix(const il_type* type, bool inside_declarator, bool space_after,
                         uint8_t extra_qualifiers, unsigned options, il_display_control* b) {
  if (!type) {
    put_text(b, "<something>");
    return;
  }
  walk_state w;
  w.drop_const = options & tto_drop_const;
  const il_type* t = typedef_walk(type, w, b);
  if (!t) {
    put_text(b, "<something>");
    return;
  }
  uint8_t pending = w.qualifiers | (extra_qualifiers & tq_all);
  uint8_t last = pending & near_far;
  // near and far are taken out and written at the very end. A blank is then forced before them,
  // while the caller's own wish applies after them: a pointer to far int gives "int far *".
  pending &= ~near_far;
  bool caller_space = space_after;
  if (last) space_after = true;

  if (t->kind == tk_pointer && !is_inner_pointer(t)) {
    // The pointee comes first because its text stands further left. The options are not handed
    // down, so const is dropped at the top level only and not from the pointee.
    display_type_prefix(t->pointer.pointee, true, true, 0, 0, b);
    uint8_t f = t->pointer.pointer_flags;
    // In the lowered form a reference fails this test and the next one, and is written as a star
    // like a pointer.
    if ((f & pf_reference) && !b->lowered_form) {
      put_text(b, f & pf_rvalue ? "&&" : f & pf_handle ? "%" : "&");
    } else if ((f & pf_handle) && !(f & pf_reference)) {
      put_text(b, "^");
    } else {
      if (t->pointer.based_variable) {
        put_text(b, "__based(");
        display_entity_name(t->pointer.based_variable, iek_variable, b);
        put_text(b, ") ");
      }
      put_text(b, "*");
      // Pending qualifiers count as following text, so the modifiers are kept apart from them even
      // if the caller wants no blank.
      pointer_modifiers(t->pointer.pointer_size_flags, space_after || pending, b);
    }
    if (b->qualifiers_after && pending) put_text(b, " ");
    display_type_qualifiers(pending, b, space_after);
  } else if (t->kind == tk_ptr_to_member) {
    const il_type* member = t->ptr_to_member.member_type;
    display_type_prefix(member, true, true, 0, 0, b);
    // A parenthesis for pointers to data members. A routine member is left out because its own
    // level has already opened one. The condition is repeated in display_type_suffix, and the two
    // have to stay the same or the parentheses no longer balance.
    if (b->source_form && !is_routine_type(member) && !b->no_member_pointer_parens)
      put_text(b, "(");
    if (il_type* cls = t->ptr_to_member.member_class) {
      if (b->class_qualifier_hook) {
        b->class_qualifier_hook(cls, 0, b);
      } else {
        display_entity_name(cls, iek_type, b);
        put_text(b, "::");
      }
    }
    put_text(b, "*");
    pointer_modifiers(t->ptr_to_member.pointer_size_flags, space_after || pending, b);
    display_type_qualifiers(pending, b, space_after);
  } else if (t->kind == tk_routine) {
    bool lambda = false;
    // With a trailing return type "auto" takes the place on the left, and display_routine_params
    // writes the real type after the arrow.
    if ((has_trailing_return(t) || lambda) && !b->lowered_form) {
      if (!lambda && !(options & tto_no_specifier)) put_text(b, "auto ");
    } else {
      display_type_prefix(t->routine.return_type, false, true, 0, options & tto_no_specifier, b);
    }
    // The calling convention goes inside the parenthesis, before the star: a pointer to a
    // __stdcall routine taking and returning int reads "int (__stdcall *)(int)".
    if (inside_declarator) put_text(b, "(");
    display_type_qualifiers(pending, b, true);
    const il_routine_type_supplement* s = t->routine.routine_supplement;
    if (s && s->calling_convention) {
      put_text(b, calling_convention_name(s->calling_convention));
      put_text(b, " ");
    }
  } else if (t->kind == tk_array) {
    // Const on an array belongs to its elements, so a const that is still to be dropped is looked
    // for in the element type.
    display_type_prefix(t->array.element_type, false, true, 0,
                        (w.drop_const ? unsigned(tto_drop_const) : 0u) | (options & tto_no_specifier), b);
    if (inside_declarator) put_text(b, "(");
  } else if (!(options & tto_no_specifier)) {
    const bool fundamental = t->kind == tk_void || t->kind == tk_float || t->kind == tk_complex ||
                             t->kind == tk_imaginary ||
                             (t->kind == tk_integer && !(t->integer.enum_flags & ief_is_enum));
    // Only fundamental types take their qualifiers behind, as in "int const"; class, enumeration
    // and typedef names keep them in front.
    const bool after = b->qualifiers_after && fundamental;
    if (!after) display_type_qualifiers(pending, b, true);
    display_type_specifier(b, t);
    if (after && pending) {
      put_text(b, " ");
      display_type_qualifiers(pending, b, false);
    }
    typedef_attributes(w, b);
    if (space_after) put_text(b, " ");
  }
  if (last) display_type_qualifiers(last, b, caller_space);
}

// Writes the text right of the name, following the chain outward to inward without recursion.
// pending means that the level above was a pointer, so a parenthesis is open and has to be closed
// before a bound or parameter list. Pass after_parenthesis as true if the caller's prefix has
// already opened one.
void display_type_suffix(il_display_control* b, const il_type* type, bool after_parenthesis,
                         unsigned options) {
  bool pending = after_parenthesis;
  bool drop_const = options & tto_drop_const;
  const il_type* t = type;
  walk_state w;
  while (t) {
    w = walk_state{};
    w.drop_const = drop_const;
    t = typedef_walk(t, w, b);
    // A typeref that stands hides the whole type beneath it, so nothing more may be written.
    if (!t || t->kind == tk_typeref) break;
    if (t->kind == tk_pointer) {
      if (is_inner_pointer(t)) break;
      t = t->pointer.pointee;
      pending = true;
    } else if (t->kind == tk_ptr_to_member) {
      if (b->source_form && !is_routine_type(t->ptr_to_member.member_type) &&
          !b->no_member_pointer_parens)
        put_text(b, ")");
      t = t->ptr_to_member.member_type;
      pending = true;
    } else if (t->kind == tk_routine) {
      if (pending) put_text(b, ")");
      display_routine_params(b, t);
      typedef_attributes(w, b);
      // The return type has already been written whole behind the arrow; going on would write its
      // suffix a second time.
      if (has_trailing_return(t) && !b->lowered_form) break;
      t = t->routine.return_type;
      pending = false;
    } else if (t->kind == tk_array) {
      if (pending) put_text(b, ")");
      display_array_bound(t, b);
      typedef_attributes(w, b);
      drop_const = w.drop_const;
      t = t->array.element_type;
      // Nothing is open between two array levels, so an array of arrays gives "[2][3]" without
      // parentheses.
      pending = false;
    } else {
      break;
    }
  }
}

void display_routine_params(il_display_control* b, const il_type* routine_type) {
  if (b->routine_params_hook) {
    b->routine_params_hook(routine_type, b);
    return;
  }
  // A routine type can come in under a typedef; the supplement is only found on the routine type
  // itself.
  const il_type* rt = skip_typerefs(routine_type);
  const il_routine_type_supplement* s = rt ? rt->routine.routine_supplement : nullptr;
  put_text(b, "(");
  bool prototyped = s && (s->routine_type_flags & rtf_prototyped) &&
                    !(s->routine_type_flags & rtf_no_param_list);
  // In C and in the source form a routine without a prototype gets bare "()", even if parameter
  // types are known; other C++ text lists them regardless.
  if (prototyped || !(c_mode() || b->source_form)) {
    bool any = false;
    for (const il_param_type* p = s ? s->first_param : nullptr; p; p = p->next) {
      if (any) put_text(b, ", ");
      display_type(p->type, b);
      any = true;
    }
    // An ellipsis takes a comma only after a parameter. An empty list becomes "(void)" in C, where
    // "()" would mean a routine without a prototype.
    if (s && (s->routine_type_flags & rtf_has_ellipsis))
      put_text(b, any ? ", ..." : "...");
    else if (!any && c_mode())
      put_text(b, "void");
  }
  put_text(b, ")");
  if (s && s->this_class && s->member_qualifiers) {
    put_text(b, " ");
    display_type_qualifiers(s->member_qualifiers, b, false);
  }
  // The two top bits hold the reference qualifier: 0x80 alone gives "&&" and the other nonzero
  // values give "&".
  if (s && (s->byte & 0xC0)) put_text(b, (s->byte & 0xC0) == 0x80 ? " &&" : " &");
  if (s && has_trailing_return(rt) && !b->lowered_form) {
    put_text(b, "->");
    display_type(rt->routine.return_type, b);
  }
}

// Writes a type with no declared name, as in a cast or a parameter list: the two halves follow
// each other directly, with no blank and no open parenthesis left between them. To declare a name,
// call the halves separately and write the name in between.
void display_type(const il_type* type, il_display_control* b) {
  if (!type) {
    put_text(b, "<null-type>");
    return;
  }
  display_type_prefix(type, false, false, 0, 0, b);
  display_type_suffix(b, type, false, 0);
}
