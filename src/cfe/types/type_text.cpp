#include "cfe/types/type_text.h"

#include <cinttypes>
#include <cstdio>

#include "cfe/il/il_types.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"

namespace {

void put(const type_text_sink& out, const char* text) { out.write(text, out.context); }

const char* float_kind_name(int fk) {
  static const char* const names[] = {"float", "double", "long double"};
  return fk >= 0 && fk < 3 ? names[fk] : "**BAD-FLOAT-KIND**";
}

const char* vector_kind_name(int vk) {
  static const char* const names[] = {
      "vector signed char",  "vector unsigned char", "vector bool char",
      "vector signed short", "vector unsigned short", "vector bool short",
      "vector signed int",   "vector unsigned int",  "vector bool int",
      "vector float",        "vector pixel"};
  return vk >= 0 && vk < 11 ? names[vk] : "**BAD-VECTOR-KIND**";
}

const char* vecreg_kind_name(int vk) {
  switch (vk) {
    case vregk_signed_char: return "__vecreg signed char";
    case vregk_unsigned_char: return "__vecreg unsigned char";
    case vregk_signed_short: return "__vecreg signed short";
    case vregk_unsigned_short: return "__vecreg unsigned short";
    case vregk_signed_long: return "__vecreg signed int";
    case vregk_unsigned_long: return "__vecreg unsigned int";
    case vregk_float: return "__vecreg float";
    default: return "**BAD-VECREG-KIND**";
  }
}

// Follows unnamed typeref layers, gathering their qualifiers; stops at a
// typedef name, which is written as such.
const il_type* walk_typerefs(const il_type* t, uint8_t* qualifiers) {
  while (t && t->kind == tk_typeref && !t->header.name) {
    *qualifiers |= t->typeref.qualifiers & tq_all;
    t = t->typeref.referenced_type;
  }
  return t;
}

void display_tagged_type(const il_type* t, const type_text_sink& out) {
  bool is_enum = t->kind == tk_integer;
  if (!type_modes.cplusplus || !t->header.name) {
    const char* key = is_enum ? "enum"
                      : t->kind == tk_union ? "union"
                      : t->kind == tk_class ? "class"
                                            : "struct";
    put(out, key);
    put(out, " ");
  }
  if (t->header.name)
    put(out, t->header.name);
  else
    put(out, "<unnamed>");
}

void display_type_specifier(const il_type* t, const type_text_sink& out) {
  switch (t->kind) {
    case tk_error: put(out, "<error-type>"); break;
    case tk_void: put(out, "void"); break;
    case tk_unknown: put(out, "<unknown-type>"); break;
    case tk_integer: {
      uint8_t cf = t->integer.char_flags;
      if (t->integer.enum_flags & ief_is_enum) {
        display_tagged_type(t, out);
      } else if (cf & icf_wchar_t) {
        put(out, "wchar_t");
      } else if (cf & icf_char16_t) {
        put(out, "char16_t");
      } else if (cf & icf_char32_t) {
        put(out, "char32_t");
      } else if (cf & icf_bool) {
        put(out, type_modes.cplusplus ? "bool" : "_Bool");
      } else {
        if (t->integer.enum_flags & ief_signed_spelling) put(out, "signed ");
        put(out, integer_kind_name(t->integer.int_kind));
      }
      break;
    }
    case tk_float: put(out, float_kind_name(t->floating.fkind)); break;
    case tk_imaginary:
      put(out, float_kind_name(t->floating.fkind));
      put(out, " _Imaginary");
      break;
    case tk_complex:
      put(out, float_kind_name(t->floating.fkind));
      put(out, type_modes.gnu_c_mode || type_modes.gnu_cpp_mode ? " __complex__" : " _Complex");
      break;
    case tk_pointer:  // interior_ptr and pin_ptr only
      put(out, t->pointer.pointer_flags & pf_interior_ptr ? "interior_ptr<" : "pin_ptr<");
      display_type(t->pointer.pointee, out);
      put(out, ">");
      break;
    case tk_class:
    case tk_struct:
    case tk_union:
      display_tagged_type(t, out);
      break;
    case tk_typeref:
      put(out, t->header.name ? t->header.name : "<unnamed>");
      break;
    case tk_template_param:
      put(out, t->header.name ? t->header.name : "auto");
      break;
    case tk_nullptr:
      put(out, t->type_flags & tf_incomplete ? "decltype(nullptr)" : "std::nullptr_t");
      break;
    case tk_vector: put(out, vector_kind_name(t->vector.vkind)); break;
    case tk_vecreg: put(out, vecreg_kind_name(t->vector.vkind)); break;
    default: break;
  }
}

void display_array_bound(const il_type* t, const type_text_sink& out) {
  put(out, "[");
  if (t->array.array_flags & af_variable_length) {
    put(out, "*");
  } else if (t->array.bound_flags & (abf_constant_bound | abf_expression_bound)) {
    put(out, "<expr>");
  } else if (t->array.element_count != 0 || (t->array.array_flags & af_written_as_zero)) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%" PRIu64, t->array.element_count);
    put(out, buf);
  }
  put(out, "]");
}

}  // namespace

const char* integer_kind_name(int kind) {
  static const char* const names[] = {"char",          "signed char",    "unsigned char",
                                      "short",         "unsigned short", "int",
                                      "unsigned int",  "long",           "unsigned long",
                                      "long long",     "unsigned long long"};
  if (kind == plain_char_kind) return "char";
  return kind >= 0 && kind < 11 ? names[kind] : "**BAD-INT-KIND**";
}

void display_type_qualifiers(uint8_t bits, bool space_after, const type_text_sink& out) {
  bool any = false;
  auto word = [&](const char* w) {
    if (any) put(out, " ");
    put(out, w);
    any = true;
  };
  bool gnu = type_modes.gnu_c_mode || type_modes.gnu_cpp_mode;
  if (bits & tq_const) word("const");
  if (bits & tq_volatile) word("volatile");
  if (bits & tq_restrict) word(gnu ? "__restrict__" : "restrict");
  if (bits & tq_unaligned) word("__unaligned");
  if (bits & tq_near) word(type_modes.microsoft_mode ? "__near" : "near");
  if (bits & tq_far) word(type_modes.microsoft_mode ? "__far" : "far");
  if (any && space_after) put(out, " ");
}

void display_type_prefix(const il_type* type, bool inside_declarator, bool space_after,
                         uint8_t extra_qualifiers, const type_text_sink& out) {
  if (!type) {
    put(out, "<something>");
    return;
  }
  uint8_t q = extra_qualifiers;
  const il_type* t = walk_typerefs(type, &q);
  if (t->kind == tk_pointer && !(t->pointer.pointer_flags & (pf_interior_ptr | pf_pin_ptr))) {
    display_type_prefix(t->pointer.pointee, true, true, 0, out);
    uint8_t f = t->pointer.pointer_flags;
    if (f & pf_reference)
      put(out, f & pf_rvalue ? "&&" : f & pf_handle ? "%" : "&");
    else if (f & pf_handle)
      put(out, "^");
    else
      put(out, "*");
    display_type_qualifiers(q, space_after, out);
    return;
  }
  if (t->kind == tk_ptr_to_member) {
    display_type_prefix(t->ptr_to_member.member_type, true, true, 0, out);
    const il_type* cls = t->ptr_to_member.member_class;
    put(out, cls && cls->header.name ? cls->header.name : "<unnamed>");
    put(out, "::*");
    display_type_qualifiers(q, space_after, out);
    return;
  }
  if (t->kind == tk_routine) {
    display_type_prefix(t->routine.return_type, false, true, 0, out);
    if (inside_declarator) put(out, "(");
    display_type_qualifiers(q, true, out);
    return;
  }
  if (t->kind == tk_array) {
    // The element takes the array's qualifiers.
    display_type_prefix(t->array.element_type, false, true, q, out);
    if (inside_declarator) put(out, "(");
    return;
  }
  display_type_qualifiers(q, true, out);
  display_type_specifier(t, out);
  if (space_after) put(out, " ");
}

void display_type_suffix(const il_type* type, bool after_parenthesis, const type_text_sink& out) {
  bool pending = after_parenthesis;
  const il_type* t = type;
  while (t) {
    uint8_t ignored = 0;
    t = walk_typerefs(t, &ignored);
    if (!t) break;
    if (t->kind == tk_pointer) {
      if (t->pointer.pointer_flags & (pf_interior_ptr | pf_pin_ptr)) break;
      t = t->pointer.pointee;
      pending = true;
    } else if (t->kind == tk_ptr_to_member) {
      t = t->ptr_to_member.member_type;
      pending = true;
    } else if (t->kind == tk_routine) {
      if (pending) put(out, ")");
      display_routine_params(t, out);
      t = t->routine.return_type;
      pending = false;
    } else if (t->kind == tk_array) {
      if (pending) put(out, ")");
      display_array_bound(t, out);
      t = t->array.element_type;
      pending = false;
    } else {
      break;
    }
  }
}

void display_routine_params(const il_type* routine_type, const type_text_sink& out) {
  put(out, "(");
  const il_routine_type_supplement* s = routine_type->routine.routine_supplement;
  bool any = false;
  for (const il_param_type* p = s ? s->first_param : nullptr; p; p = p->next) {
    if (any) put(out, ", ");
    display_type(p->type, out);
    any = true;
  }
  if (s && (s->routine_type_flags & rtf_has_ellipsis))
    put(out, any ? ", ..." : "...");
  else if (!any && !type_modes.cplusplus)
    put(out, "void");
  put(out, ")");
  if (s && s->member_qualifiers) {
    put(out, " ");
    display_type_qualifiers(s->member_qualifiers, false, out);
  }
}

void display_type(const il_type* type, const type_text_sink& out) {
  if (!type) {
    put(out, "<null-type>");
    return;
  }
  display_type_prefix(type, false, false, 0, out);
  display_type_suffix(type, false, out);
}
