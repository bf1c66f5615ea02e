// The handlers of the attribute kinds: each checks what is particular to
// its attribute and records the effect on the entity. Alias targets are
// resolved when the file scope ends.
#include "cfe/decl/attribute_handlers.h"

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "cfe/class/member_functions.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/ms_modifiers.h"
#include "cfe/decl/vector_size.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/using_directives.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/target_int.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "cfe/types/class_layout.h"
#include "pwr/cfe/target_macros.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/pragma_pack.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup.h"
#include "cfe/lex/tokens.h"
#include "cfe/mangle/abi_tags.h"
#include "cfe/mangle/mangling.h"

namespace {

bool definition_context = false;

std::vector<alias_request> alias_requests;
std::unordered_map<std::string, std::pair<void*, attribute_target>> external_names;

const char* string_argument(il_attribute* a, int index) {
  il_attribute_arg* arg = a->arguments;
  for (int i = 0; arg && i < index; ++i) arg = arg->next;
  if (!arg || arg->arg_kind != aak_constant || !arg->value) return nullptr;
  il_constant* c = static_cast<il_constant*>(arg->value);
  if (c->kind != ck_string || !c->string.text) return nullptr;
  return c->string.text;
}

il_routine* as_routine(void* e, attribute_target t) { return t == atk_routine ? static_cast<il_routine*>(e) : nullptr; }
il_variable* as_variable(void* e, attribute_target t) {
  return t == atk_variable ? static_cast<il_variable*>(e) : nullptr;
}

// The function type an attribute of a function type modifies.
il_type* routine_type_for_attribute(il_attribute* a, void* entity, attribute_target target) {
  il_type* t = nullptr;
  switch (target) {
    case atk_routine: t = static_cast<il_routine*>(entity)->type; break;
    case atk_variable: t = static_cast<il_variable*>(entity)->type; break;
    case atk_field: t = static_cast<il_field*>(entity)->type; break;
    case atk_type: t = static_cast<il_type*>(entity); break;
    case atk_parameter: t = static_cast<il_param_type*>(entity)->type; break;
    default: break;
  }
  il_type* s = t ? skip_typerefs(t) : nullptr;
  if (s && s->kind == tk_pointer && s->pointer.pointee) s = skip_typerefs(s->pointer.pointee);
  if (s && s->kind == tk_routine) return s;
  if (target == atk_type)
    diag_at_inserts(ds_warning, 1156, &a->position, "st", a->names[0], t);
  else
    warning_at_str(2687, &a->position, a->names[0]);
  return nullptr;
}

std::uint8_t& routine_flag(void* e, int index) { return static_cast<il_routine*>(e)->routine_flags[index]; }

void mark_routine(void* e, attribute_target t, int index, std::uint8_t bit) {
  if (il_routine* r = as_routine(e, t)) r->routine_flags[index] |= bit;
}

// The alignment one operand asks for (0: none); false after an error.
bool alignment_operand(il_attribute* a, il_attribute_arg* arg, std::int64_t* value) {
  *value = 0;
  if (arg->arg_kind == aak_type) {
    il_type* t = static_cast<il_type*>(arg->value);
    if (!t || is_error_type(t)) return false;
    if (is_routine_type(t)) {
      error_at(169, &a->position);
      return false;
    }
    if (is_incomplete_type(t)) {
      error_at(70, &a->position);
      return false;
    }
    set_type_size_and_alignment(t);
    *value = type_alignment(t);
    return true;
  }
  if (!attribute_integer_operand(a, arg, 0, 0x7fffffff, value)) return false;
  if (*value & (*value - 1)) {
    error_at(1104, &arg->position);
    a->attribute_kind = ak_ignored;
    return false;
  }
  return true;
}

void handle_align(il_attribute* a, void* entity, attribute_target target) {
  std::int64_t value = 0;
  if (a->flags & atf_alignas_pack) {
    // Each element is checked as a lone operand; the largest counts.
    for (il_attribute_arg* arg = a->arguments; arg; arg = arg->next) {
      std::int64_t one = 0;
      if (!alignment_operand(a, arg, &one)) return;
      if (one > value) value = one;
    }
    if (value == 0) return;
  } else if (!a->arguments) {
    value = 16;  // the target's largest alignment (vector registers)
  } else if (!alignment_operand(a, a->arguments, &value) || value == 0) {
    return;
  }
  std::uint32_t alignment = static_cast<std::uint32_t>(value);
  bool standard = a->byte == as_standard || a->byte == as_alignas;
  switch (target) {
    case atk_field: {
      auto* f = static_cast<il_field*>(entity);
      if (standard && f->type && alignment < type_alignment(f->type)) {
        error_at(2036, &a->position);
        return;
      }
      if (!standard && !microsoft_mode()) {
        std::uint32_t pack = current_pack_alignment();
        if (pack && alignment > pack) alignment = pack;
      }
      if (alignment > f->alignment_attribute) f->alignment_attribute = alignment;
      return;
    }
    case atk_type: {
      auto* t = static_cast<il_type*>(entity);
      if (a->byte == as_declspec && is_enum_type(t)) {
        warning_at(1878, &a->position);
        return;
      }
      if (a->byte == as_declspec && t->kind == tk_typeref && type_alignment(t) > alignment) {
        warning_at(1300, &a->position);
        return;
      }
      set_type_alignment_attribute(&a->position, t, alignment);
      return;
    }
    case atk_routine: {
      auto* r = static_cast<il_routine*>(entity);
      // The routine's code starts at that alignment.
      if (alignment > r->code_alignment) r->code_alignment = alignment;
      il_type* rt = skip_typerefs(r->type);
      if (rt && rt->kind == tk_routine) rt->routine.routine_supplement->routine_type_flags_2 |= rtf2_aligned;
      return;
    }
    case atk_variable: {
      auto* v = static_cast<il_variable*>(entity);
      if (alignment > v->words18[0]) v->words18[0] = alignment;
      return;
    }
    default:
      return;
  }
}

void handle_section(il_attribute* a, void* entity, attribute_target target) {
  const char* name = string_argument(a, 0);
  if (!name || !attribute_text_is_safe(a, name)) return;
  const char* flags = string_argument(a, 1);
  if (flags && !attribute_text_is_safe(a, flags)) return;
  if (a->byte == as_declspec && target == atk_routine) {
    ignore_attribute(ds_error, a);
    return;
  }
  if (il_variable* v = as_variable(entity, target)) {
    if (v->text && std::strcmp(v->text, name) != 0 && a->byte == as_declspec) {
      discretionary_error_at(&a->position, 656);
      a->attribute_kind = ak_ignored;
      return;
    }
    v->text = const_cast<char*>(name);
  } else if (il_routine* r = as_routine(entity, target)) {
    il_routine_extra_info* x = r->extra_info ? r->extra_info : make_routine_extra_info(r);
    x->text2 = const_cast<char*>(name);
  }
}

// An ABI tag names the entity apart in the mangled names: each argument
// must spell an identifier, and a namespace's tags are those of the
// entities declared in it, for an inline namespace alone (a plain one is
// always part of their names already).
void handle_abi_tag(il_attribute* a, void* entity, attribute_target target) {
  if (target == atk_namespace && !namespace_is_inline(static_cast<il_namespace*>(entity))) {
    ignore_attribute(ds_warning, a);
    return;
  }
  for (int i = 0; a->attribute_kind == ak_abi_tag; ++i) {
    il_attribute_arg* arg = a->arguments;
    for (int k = 0; arg && k < i; ++k) arg = arg->next;
    if (!arg) return;
    const char* tag = string_argument(a, i);
    bool valid = tag && (std::isalpha(static_cast<unsigned char>(*tag)) || *tag == '_');
    for (const char* c = tag; valid && *c; ++c) valid = std::isalnum(static_cast<unsigned char>(*c)) || *c == '_';
    if (!valid) {
      error_at_str(1113, &a->position, a->names[0]);
      a->attribute_kind = ak_ignored;
    }
  }
}

}  // namespace

// The names made from an earlier declaration carry its tags: a
// redeclaration may repeat them, or give none, but not give others (the
// first ones stay).
void check_redeclared_abi_tags(void* entity, attribute_target target, il_attribute* trailing, il_attribute* leading) {
  if (target != atk_routine && target != atk_variable) return;
  const il_entity_header& h =
      target == atk_routine ? static_cast<il_routine*>(entity)->header : static_cast<il_variable*>(entity)->header;
  const abi_tag_list before = declared_abi_tags(h.attributes);
  if (before.empty()) return;
  // Attached trailing first: the last of the leading ones counts.
  il_attribute* now = nullptr;
  for (il_attribute* list : {trailing, leading})
    for (il_attribute* a = list; a; a = a->next)
      if (a->attribute_kind == ak_abi_tag) now = a;
  if (!now || declared_abi_tags(now) == before) return;
  // g++ refuses a function's; a variable's it ignores, keeping the first.
  diag_at_str(target == atk_routine ? ds_error : ds_warning, 2001, &now->position, now->names[0]);
  now->attribute_kind = ak_ignored;
}

namespace {

void add_alias_request(il_attribute* a, void* entity, attribute_target target, int kind) {
  const char* name = string_argument(a, 0);
  if (!name || !attribute_text_is_safe(a, name)) return;
  alias_requests.push_back({entity, target, name, a->position, kind});
  if (il_routine* r = as_routine(entity, target)) r->routine_flags[15] |= rf15_has_alias_request;
}

void handle_alias(il_attribute* a, void* entity, attribute_target target) {
  if (il_routine* r = as_routine(entity, target)) {
    if (r->routine_flags[14] & rf14_ifunc) {
      error_at(2697, &a->position);
      return;
    }
    if (function_scope_depth >= 0 && gnu_version() >= 40000 && (r->header.flags2 & ehf2_is_local)) {
      warning_at_str(1763, &a->position, a->names[0]);
      return;
    }
    r->routine_flags[13] |= rf13_alias;
  } else if (il_variable* v = as_variable(entity, target)) {
    if (gnu_version() < 40200 && v->sclass == sc_static) {
      error_at_str(1422, &a->position, a->names[0]);
      return;
    }
  }
  add_alias_request(a, entity, target, ak_alias);
}

// The number of a routine type's parameters.
int parameter_count(const il_type* rt) {
  int n = 0;
  for (il_param_type* p = rt->routine.routine_supplement->first_param; p; p = p->next) ++n;
  return n;
}
il_param_type* parameter_at(const il_type* rt, int number) {
  il_param_type* p = rt->routine.routine_supplement->first_param;
  for (int i = 1; p && i < number; ++i) p = p->next;
  return p;
}
bool is_string_type(il_type* t) {
  il_type* s = skip_typerefs(t);
  if (!s || s->kind != tk_pointer || !s->pointer.pointee) return false;
  return is_char_or_wchar_t_type(s->pointer.pointee);
}

std::int64_t integer_argument_at(il_attribute* a, int index, bool* ok) {
  il_attribute_arg* arg = a->arguments;
  for (int i = 0; arg && i < index; ++i) arg = arg->next;
  *ok = false;
  if (!arg || arg->arg_kind != aak_constant || !arg->value) return 0;
  il_constant* c = static_cast<il_constant*>(arg->value);
  if (c->kind != ck_integer) {
    if (c->kind != ck_error) error_at(663, &arg->position);
    return 0;
  }
  *ok = true;
  return target_integer_as_signed(c->integer_value);
}

void handle_format(il_attribute* a, void* entity, attribute_target target) {
  il_attribute_arg* kind_arg = a->arguments;
  const char* kind_name = kind_arg ? static_cast<const char*>(kind_arg->value) : nullptr;
  int code = -1;
  if (kind_name) {
    std::string k = kind_name;
    if (k.size() > 4 && k.compare(0, 2, "__") == 0 && k.compare(k.size() - 2, 2, "__") == 0)
      k = k.substr(2, k.size() - 4);
    if (k == "printf") code = rtfmt_printf;
    else if (k == "scanf") code = rtfmt_scanf;
    else if (k == "strftime") code = rtfmt_strftime;
  }
  if (code < 0) {
    warning_at_str(1231, &a->position, kind_name ? kind_name : "");
    a->attribute_kind = ak_ignored;
    return;
  }
  bool ok1, ok2;
  std::int64_t format_index = integer_argument_at(a, 1, &ok1);
  std::int64_t first_arg = integer_argument_at(a, 2, &ok2);
  if (!ok1 || !ok2 || format_index < 0 || first_arg < 0 || format_index > 0x7fffffff || first_arg > 0x7fffffff) {
    a->attribute_kind = ak_ignored;
    return;
  }
  il_type* rt = routine_type_for_attribute(a, entity, target);
  if (!rt) return;
  il_routine_type_supplement* rs = rt->routine.routine_supplement;
  if (!(rs->routine_type_flags & rtf_prototyped)) return;
  int count = parameter_count(rt);
  // A non-static member function's indexes count the object as 1.
  const bool member = rs->this_class != nullptr;
  if (member) ++count;
  if (rs->routine_type_flags & rtf_has_ellipsis) {
    if (format_index > count) {
      error_at(1151, &a->position);
      a->attribute_kind = ak_ignored;
      return;
    }
    int own_index = static_cast<int>(format_index) - (member ? 1 : 0);
    il_param_type* p = own_index > 0 ? parameter_at(rt, own_index) : nullptr;
    if (!p || !is_string_type(p->type)) {
      error_at(1152, &a->position);
      a->attribute_kind = ak_ignored;
      return;
    }
    if (first_arg != 0 && first_arg != count + 1) {
      error_at(1150, &a->position);
      a->attribute_kind = ak_ignored;
      return;
    }
  } else if (first_arg != 0) {
    error_at(1149, &a->position);
    a->attribute_kind = ak_ignored;
    return;
  }
  rs->byte2 = static_cast<std::uint8_t>((rs->byte2 & ~rtfmt_kind_mask) | code);
  rs->words[0] = static_cast<std::uintptr_t>(format_index) | (static_cast<std::uintptr_t>(first_arg) << 16);
}

void handle_format_arg(il_attribute* a, void* entity, attribute_target target) {
  std::int64_t index = 0;
  if (!attribute_integer_argument(a, 1, 0x7fffffff, &index)) return;
  il_type* rt = routine_type_for_attribute(a, entity, target);
  if (!rt) return;
  if (index > parameter_count(rt)) {
    error_at(1151, &a->position);
    a->attribute_kind = ak_ignored;
    return;
  }
  if (!is_string_type(parameter_at(rt, static_cast<int>(index))->type)) {
    error_at(1152, &a->position);
    a->attribute_kind = ak_ignored;
    return;
  }
  if (!is_string_type(rt->routine.return_type)) {
    error_at(2258, &a->position);
    a->attribute_kind = ak_ignored;
  }
}

void* handle_mode(il_attribute* a, void* entity, attribute_target target) {
  const char* name = a->arguments ? static_cast<const char*>(a->arguments->value) : nullptr;
  std::string m = name ? name : "";
  if (m.size() > 4 && m.compare(0, 2, "__") == 0 && m.compare(m.size() - 2, 2, "__") == 0)
    m = m.substr(2, m.size() - 4);
  if (m == "byte") m = "QI";
  if (m == "word" || m == "unwind_word" || m == "libgcc_cmp_return" || m == "libgcc_shift_count" ||
      m == "pointer")
    m = "SI";
  il_type** slot = nullptr;
  switch (target) {
    case atk_type: break;
    case atk_variable: slot = &static_cast<il_variable*>(entity)->type; break;
    case atk_field: slot = &static_cast<il_field*>(entity)->type; break;
    case atk_routine: slot = &static_cast<il_routine*>(entity)->type; break;
    default: return nullptr;
  }
  il_type* old = slot ? *slot : static_cast<il_type*>(entity);
  if (!old) return nullptr;
  int context = a->word;
  auto fail = [&](int message) -> void* {
    error_at_str(message, &a->position, a->names[0]);
    a->attribute_kind = ak_ignored;
    if (context == 2 || context == 3) return nullptr;
    if (slot) *slot = get_error_type();
    return slot ? nullptr : get_error_type();
  };
  int bytes = 0;
  bool floating = false;
  if (m == "QI") bytes = 1;
  else if (m == "HI") bytes = 2;
  else if (m == "SI") bytes = 4;
  else if (m == "DI") bytes = 8;
  else if (m == "SF") { bytes = 4; floating = true; }
  else if (m == "DF") { bytes = 8; floating = true; }
  else if (m == "XF") { bytes = 12; floating = true; }
  else if (m == "TF") { bytes = 16; floating = true; }
  else if (m == "TI") {
    error_at_str(1798, &a->position, "TI");
    return nullptr;
  } else if (m == "VS" || m == "MF" || m == "V16SF" || m == "VI") {
    return nullptr;
  } else if (m == "VF" || m == "V4SF") {
    il_type* t = get_integer_type(ik_vectorfloat);
    if (slot) *slot = t;
    return slot ? nullptr : t;
  } else {
    return fail(1113);
  }
  std::uint8_t qualifiers = get_type_qualifiers(old, 1);
  il_type* s = skip_typerefs(old);
  il_type* result = nullptr;
  if (!floating) {
    if (!s || s->kind != tk_integer) {
      error_at_type(1102, &a->position, old);
      if (slot) *slot = get_error_type();
      return slot ? nullptr : get_error_type();
    }
    bool is_signed = is_signed_integer_type(s);
    integer_kind k = integer_kind_for_size(static_cast<unsigned>(bytes * 8), is_signed);
    if (k == ik_none) return fail(1103);
    result = get_integer_type(k);
  } else {
    if (!s || s->kind != tk_float) {
      error_at_type(1102, &a->position, old);
      if (slot) *slot = get_error_type();
      return slot ? nullptr : get_error_type();
    }
    if (bytes == 4) result = get_float_type(fk_float);
    else if (bytes == 8) result = get_float_type(fk_double);
    else return fail(1103);
  }
  if (qualifiers) result = make_qualified_type(result, qualifiers);
  if (slot) {
    *slot = result;
    return nullptr;
  }
  return result;
}

void handle_nonnull(il_attribute* a, void* entity, attribute_target target) {
  il_type* rt = routine_type_for_attribute(a, entity, target);
  if (!rt) return;
  if (!a->arguments) {
    bool any = false;
    for (il_param_type* p = rt->routine.routine_supplement->first_param; p; p = p->next)
      if (is_pointer_type(p->type)) {
        p->param_flags[2] |= ptf2_nonnull;
        any = true;
      }
    if (!any) warning_at(1720, &a->position);
    return;
  }
  int count = parameter_count(rt);
  // A non-static member function's indexes count the object as 1, which is
  // accepted and marks nothing.
  const bool member = rt->routine.routine_supplement->this_class != nullptr;
  if (member) ++count;
  for (il_attribute_arg* arg = a->arguments; arg; arg = arg->next) {
    il_constant* c = static_cast<il_constant*>(arg->value);
    if (!c || c->kind != ck_integer) continue;
    std::int64_t n = target_integer_as_signed(c->integer_value);
    if (n < 1 || n > 0x7ffffffe) {
      error_at_str(1113, &arg->position, a->names[0]);
      continue;
    }
    if (n > count) {
      error_at(1719, &arg->position);
      continue;
    }
    if (member && n == 1) continue;
    il_param_type* p = parameter_at(rt, static_cast<int>(member ? n - 1 : n));
    if (!is_pointer_type(p->type)) {
      error_at(1718, &arg->position);
      continue;
    }
    p->param_flags[2] |= ptf2_nonnull;
  }
}

// The size an allocation routine returns is the product of one or two of
// its arguments: each number must name a parameter (the object counted as
// 1 for a non-static member function).
void handle_alloc_size(il_attribute* a, void* entity, attribute_target target) {
  il_type* rt = routine_type_for_attribute(a, entity, target);
  if (!rt) return;
  int count = parameter_count(rt);
  if (rt->routine.routine_supplement->this_class) ++count;
  for (il_attribute_arg* arg = a->arguments; arg; arg = arg->next) {
    il_constant* c = arg->arg_kind == aak_constant ? static_cast<il_constant*>(arg->value) : nullptr;
    if (!c || c->kind != ck_integer) continue;
    std::int64_t n = target_integer_as_signed(c->integer_value);
    if (n < 1 || n > count) {
      error_at_str(1113, &arg->position, a->names[0]);
      a->attribute_kind = ak_ignored;
      return;
    }
  }
}

void handle_packed(il_attribute* a, void* entity, attribute_target target) {
  (void)a;
  if (target == atk_field) {
    static_cast<il_field*>(entity)->field_flags[1] |= ff1_packed;
    return;
  }
  if (target != atk_type) return;
  il_type* t = skip_typerefs(static_cast<il_type*>(entity));
  if (!t) return;
  if (t->kind == tk_integer && (t->integer.enum_flags & ief_is_enum)) {
    t->integer.extra_flags |= ief2_packed;
  } else if (t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union) {
    t->class_part.class_flags[ccf_class] |= 0x04;
    t->class_part.pack_value = 1;
  }
}

void handle_transparent_union(il_attribute* a, void* entity, attribute_target target) {
  il_type* t = nullptr;
  if (target == atk_parameter) t = static_cast<il_param_type*>(entity)->type;
  if (target == atk_type) t = static_cast<il_type*>(entity);
  il_type* s = t ? skip_typerefs(t) : nullptr;
  if (!s || s->kind != tk_union) {
    error_at_type(1121, &a->position, t);
    a->attribute_kind = ak_ignored;
    return;
  }
  if (target == atk_parameter) static_cast<il_param_type*>(entity)->param_flags[0] |= ptf0_transparent;
  if ((s->type_flags & tf_incomplete) && a->word != 2 && a->word != 3) {
    warning_at(1122, &a->position);
    return;
  }
  s->class_part.transparent_union = 1;
}

void handle_tls_model(il_attribute* a, void* entity, attribute_target target) {
  il_variable* v = as_variable(entity, target);
  if (!v || !(v->variable_flags[6] & vf6_thread_local)) {
    ignore_attribute(ds_warning, a);
    return;
  }
  const char* model = string_argument(a, 0);
  static const char* const models[] = {"global-dynamic", "local-dynamic", "initial-exec", "local-exec"};
  for (const char* m : models)
    if (model && std::strcmp(model, m) == 0) return;
  error_at(2023, &a->position);
  a->attribute_kind = ak_ignored;
}

// The optional priority (0 to 65535; 65535 without one); those below 101
// are the run-time library's own (warning 1234 or 1830, the value kept).
bool attribute_priority(il_attribute* a, bool init_priority, std::int64_t* priority) {
  *priority = 0xffff;
  if (!a->arguments) return true;
  if (!attribute_integer_argument(a, 0, 0xffff, priority)) return false;
  if (*priority < 101) warning_at(init_priority ? 1234 : 1830, &a->position);
  return true;
}

void handle_priority(il_attribute* a, void* entity, attribute_target target) {
  il_routine* r = as_routine(entity, target);
  if (!r) return;
  if (entity_is_class_member(&r->header) && r->sclass != sc_static) {
    warning_at_str(2015, &a->position, a->names[0]);
    return;
  }
  std::int64_t priority = 0xffff;
  if (!attribute_priority(a, false, &priority)) return;
  // The constructor's priority, then the destructor's.
  const bool constructor = a->attribute_kind == 22;
  r->routine_flags[13] |= constructor ? rf13_static_constructor : rf13_static_destructor;
  r->words10[constructor ? 0 : 1] = static_cast<std::uintptr_t>(priority);
  // Such a routine is called, by the start-up or exit code.
  if (r->header.symbol) mark_symbol_evaluated_use(r->header.symbol);
}

// The order of a class object's initialization among the program's: the
// unit's objects of one priority are initialized by one routine, run in
// the order of the priorities.
void handle_init_priority(il_attribute* a, void* entity, attribute_target target) {
  il_variable* v = as_variable(entity, target);
  if (!v) return;
  il_type* t = v->type ? skip_typerefs(v->type) : nullptr;
  while (t && t->kind == tk_array) t = skip_typerefs(array_element_type(t));
  if (!t || !is_class_type(t)) {
    error_at(1233, &a->position);
    a->attribute_kind = ak_ignored;
    return;
  }
  std::int64_t priority = 0xffff;
  if (!attribute_priority(a, true, &priority)) return;
  set_variable_init_priority(v, static_cast<unsigned>(priority));
}

// Whether the cleanup routine's one parameter takes the variable's
// address (the attribute is GNU C's): 0 it does, 1 only by a conversion
// that is diagnosed but made (another pointed-to type, qualifiers
// dropped), 2 it cannot (no pointer).
int cleanup_parameter_fit(const il_type* rt, const il_variable* v) {
  il_param_type* p = rt->routine.routine_supplement->first_param;
  il_type* target = p ? skip_typerefs(p->type) : nullptr;
  if (!target || !is_pointer_type(target)) return 2;
  il_type* to = pointed_to_type(target);
  const uint8_t missing = static_cast<uint8_t>(get_type_qualifiers(v->type, 0) & ~get_type_qualifiers(to, 0));
  const bool same = is_void_type(to) || types_are_compatible(to, v->type, tcf_error_matches | tcf_ignore_qualifiers);
  return same && !missing ? 0 : 1;
}

void handle_cleanup(il_attribute* a, void* entity, attribute_target target) {
  il_variable* v = as_variable(entity, target);
  if (!v || v->param_type) {
    if (target == atk_parameter || v) warning_at(1727, &a->position);
    return;
  }
  const char* name = a->arguments ? static_cast<const char*>(a->arguments->value) : nullptr;
  if (!name) return;
  name_locator locator = empty_name_locator;
  locator.identifier = intern_identifier(name, std::strlen(name));
  locator.position = a->arguments->position;
  fe_symbol* s = lookup_identifier(&locator, 0);
  if (!s || (s->kind != sk_routine && s->kind != sk_member_function)) {
    warning_at(1725, &a->position);
    return;
  }
  auto* r = static_cast<il_routine*>(s->data);
  il_type* rt = r ? skip_typerefs(r->type) : nullptr;
  const bool unprototyped = rt && rt->kind == tk_routine &&
                            !(rt->routine.routine_supplement->routine_type_flags & rtf_prototyped);
  int fit = unprototyped ? 0 : 2;
  if (!unprototyped && rt && rt->kind == tk_routine && parameter_count(rt) == 1) fit = cleanup_parameter_fit(rt, v);
  if (fit == 2) {
    error_at(1728, &a->position);
    return;
  }
  if (v->sclass == sc_extern || v->sclass == sc_static || v->sclass == sc_unspecified) {
    warning_at(1726, &a->position);
    return;
  }
  if (fit == 1) warning_at(1729, &a->position);
  // The block that declares the variable calls the routine with its
  // address wherever the variable's scope is left: a register variable's
  // address is taken as "&v" would take it.
  if (v->sclass == sc_register) warning_at(139, &a->position);
  mark_variable_address_taken(v);
  v->routine_ref = r;
  mark_symbol_evaluated_use(s);
  // That call uses the variable.
  if (v->header.symbol) v->header.symbol->flags1 |= sf1_referenced;
}

void handle_sentinel(il_attribute* a, void* entity, attribute_target target) {
  std::int64_t position = 0;
  if (a->arguments && !attribute_integer_argument(a, 0, 0x7ffffffe, &position)) return;
  il_type* rt = routine_type_for_attribute(a, entity, target);
  if (!rt) return;
  if (!(rt->routine.routine_supplement->routine_type_flags & rtf_has_ellipsis)) {
    error_at(1560, &a->position);
    a->attribute_kind = ak_ignored;
    return;
  }
  rt->routine.routine_supplement->words[1] = static_cast<std::uintptr_t>(position + 1);
}

void handle_thread(il_attribute* a, void* entity, attribute_target target) {
  il_variable* v = as_variable(entity, target);
  if (!v) return;
  if (v->sclass != sc_extern && v->sclass != sc_static && v->sclass != sc_unspecified) {
    error_at(1393, &a->position);
    return;
  }
  v->variable_flags[6] |= vf6_thread_local;
}

void handle_dll(il_attribute* a, void* entity, attribute_target target) {
  if (target != atk_type || !c_mode()) return;
  il_type* t = skip_typerefs(static_cast<il_type*>(entity));
  if (!t) return;
  if (t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union) {
    warning_at_str(1583, &a->position, a->names[0]);
    a->attribute_kind = ak_ignored;
  } else if (is_enum_type(t)) {
    warning_at(1878, &a->position);
    a->attribute_kind = ak_ignored;
  }
}

void mark_type_flag(void* entity, attribute_target target, std::uint8_t bit) {
  if (target == atk_type) static_cast<il_type*>(entity)->type_flags_2 |= bit;
}

// __declspec(property(get=g, put=p)) on a field: the accessor names go
// to the field's property record (looked up in the class at each use).
void handle_property(il_attribute* a, void* entity, attribute_target target) {
  if (target != atk_field) return;
  auto* f = static_cast<il_field*>(entity);
  bool failed = false;
  auto fail = [&](int message, const source_position* pos) {
    if (!failed) error_at(message, pos);
    failed = true;
  };
  const char* names[2] = {nullptr, nullptr};
  il_attribute_arg* arg = a->arguments;
  while (arg && !failed) {
    const char* word = arg->arg_kind == aak_token && arg->word == tok_identifier
                           ? static_cast<const char*>(arg->value) : nullptr;
    int slot = word && !std::strcmp(word, "get") ? 0 : word && !std::strcmp(word, "put") ? 1 : -1;
    if (slot < 0) {
      fail(907, &arg->position);
      break;
    }
    if (names[slot]) fail(908, &arg->position);
    const source_position* last = &arg->position;
    arg = arg->next;
    if (!arg || arg->word != tok_equal) {
      fail(704, arg ? &arg->position : last);
      break;
    }
    last = &arg->position;
    arg = arg->next;
    if (!arg || arg->word != tok_identifier || !arg->value) {
      fail(40, arg ? &arg->position : last);
      break;
    }
    if (!failed) names[slot] = static_cast<const char*>(arg->value);
    arg = arg->next;
    if (arg && arg->word != tok_comma) fail(18, &arg->position);
    else if (arg) arg = arg->next;
  }
  if (!a->arguments) fail(907, &a->position);
  if (failed) {
    // The member names no accessors: it is not made a field with storage.
    if (!f->property) f->type = get_error_type();
    return;
  }
  if (f->field_flags[1] & ff1_bit_field) {
    diag_at_str(ds_discretionary, 909, &a->position, a->names[0]);
    return;
  }
  if (!f->property) f->property = make_property(0);
  for (int i = 0; i < 2; ++i)
    if (names[i]) f->property->kind_words[i] = copy_string_to_il(names[i], true);
  f->property->backing_member = f;
}

}  // namespace

const char* attribute_string_argument(il_attribute* a, int index) { return string_argument(a, index); }

bool attach_definition_context() { return definition_context; }
void set_attach_definition_context(bool definition) { definition_context = definition; }

std::uint32_t variable_explicit_alignment(const il_variable* v) { return static_cast<std::uint32_t>(v->words18[0]); }

void ignore_cleanup_on_parameter(il_attribute* list) {
  for (il_attribute* a = list; a; a = a->next)
    if (a->attribute_kind == ak_cleanup) {
      warning_at(1727, &a->position);
      a->attribute_kind = ak_ignored;
    }
}

void* run_attribute_handler(il_attribute* a, void* entity, attribute_target target) {
  switch (a->attribute_kind) {
    case ak_align: handle_align(a, entity, target); return nullptr;
    case 3: case 6: case 7: case 9:
      if (strict_mode()) warning_at(2639, &a->position);
      if (c_mode()) return nullptr;
      return nullptr;
    case ak_deprecated:
      if (target == atk_type) mark_type_flag(entity, target, tf2_deprecated);
      return nullptr;
    case ak_noreturn: {
      if (target != atk_routine) {
        if (a->byte != as_gnu) ignore_attribute(microsoft_mode() && microsoft_version() < 1400 ? ds_warning : ds_error, a);
        return nullptr;
      }
      il_type* rt = skip_typerefs(static_cast<il_routine*>(entity)->type);
      if (rt && rt->kind == tk_routine) rt->routine.routine_supplement->routine_type_flags_2 |= rtf2_noreturn;
      return nullptr;
    }
    case 10:
      // The code generator always makes a prologue and an epilogue: as the
      // GNU compiler of this target does, the attribute is ignored with a
      // warning rather than silently.
      ignore_attribute(ds_warning, a);
      return nullptr;
    case 11:
      if (target != atk_routine) {
        ignore_attribute(gnu_mode() ? ds_warning : ds_error, a);
        return nullptr;
      }
      // A body in a class (a lambda's too) is inline without "inline"
      // written: nothing to warn of.
      if (a->byte == as_gnu && (routine_flag(entity, 1) & rf1_inline) &&
          !(routine_flag(entity, 16) & rf16_defined_in_class))
        warning_at(1724, &a->position);
      routine_flag(entity, 13) |= rf13_noinline;
      return nullptr;
    case 12:
      if (target != atk_routine) {
        ignore_attribute(a->byte == as_gnu ? ds_warning : ds_error, a);
        return nullptr;
      }
      routine_flag(entity, 14) |= rf14_nothrow;
      return nullptr;
    case ak_section: handle_section(a, entity, target); return nullptr;
    case ak_alias: handle_alias(a, entity, target); return nullptr;
    case 15: handle_alloc_size(a, entity, target); return nullptr;
    case 16:
      if (target == atk_routine) {
        if ((routine_flag(entity, 1) & rf1_inline) || gnu_version() < 40700)
          routine_flag(entity, 13) |= rf13_always_inline;
        else {
          warning_at(2632, &a->position);
          a->attribute_kind = ak_ignored;
        }
      }
      return nullptr;
    case ak_cleanup: handle_cleanup(a, entity, target); return nullptr;
    case 19: mark_routine(entity, target, 14, rf14_cold); return nullptr;
    case 30: mark_routine(entity, target, 14, rf14_hot); return nullptr;
    case ak_common:
      if (il_variable* v = as_variable(entity, target)) v->variable_flags[7] |= vf7_common;
      return nullptr;
    case ak_nocommon:
      if (il_variable* v = as_variable(entity, target)) v->variable_flags[7] |= vf7_nocommon;
      return nullptr;
    case 21:
      if (target == atk_type) {
        ignore_attribute(ds_warning, a);
      } else if (il_type* rt = routine_type_for_attribute(a, entity, target)) {
        rt->routine.routine_supplement->routine_type_flags_2 |= rtf2_const;
      }
      return nullptr;
    case 22:
    case 23: handle_priority(a, entity, target); return nullptr;
    case ak_init_priority: handle_init_priority(a, entity, target); return nullptr;
    case ak_format: handle_format(a, entity, target); return nullptr;
    case 28: handle_format_arg(a, entity, target); return nullptr;
    case 29:
      if (target == atk_routine && (routine_flag(entity, 1) & rf1_inline)) {
        routine_flag(entity, 14) |= rf14_gnu_inline;
      } else {
        warning_at(2009, &a->position);
        a->attribute_kind = ak_ignored;
      }
      return nullptr;
    case ak_ifunc:
      if (il_routine* r = as_routine(entity, target)) {
        if (r->routine_flags[13] & rf13_alias) {
          error_at(2697, &a->position);
          return nullptr;
        }
        if (r->routine_flags[13] & rf13_weak) {
          error_at(2698, &a->position);
          return nullptr;
        }
        r->routine_flags[14] |= rf14_ifunc;
        add_alias_request(a, entity, target, ak_ifunc);
      }
      return nullptr;
    case 33: mark_routine(entity, target, 14, rf14_malloc); return nullptr;
    case 34:
      if (target == atk_type) {
        il_type* t = static_cast<il_type*>(entity);
        il_type* s = skip_typerefs(t);
        if (a->word != 2 && a->word != 3 && s && (s->kind == tk_class || s->kind == tk_struct ||
                                                   s->kind == tk_union || is_enum_type(s))) {
          ignore_attribute(ds_warning, a);
          return nullptr;
        }
        t->type_flags_2 |= tf2_may_alias;
      }
      return nullptr;
    case ak_mode: return handle_mode(a, entity, target);
    case ak_vector_size: return handle_vector_size(a, entity, target);
    case ak_abi_tag: handle_abi_tag(a, entity, target); return nullptr;
    case 36: mark_routine(entity, target, 15, rf15_no_instrument); return nullptr;
    case 39: handle_nonnull(a, entity, target); return nullptr;
    case ak_packed: handle_packed(a, entity, target); return nullptr;
    case 41: mark_routine(entity, target, 14, rf14_pure); return nullptr;
    case 42: handle_sentinel(a, entity, target); return nullptr;
    case 44:
      for (il_attribute_arg* arg = a->arguments; arg; arg = arg->next)
        if (arg->arg_kind == aak_token && arg->word == tok_string_literal && c_mode())
          report_target_attribute(&arg->position);
      return nullptr;
    case 45: handle_tls_model(a, entity, target); return nullptr;
    case ak_transparent_union: handle_transparent_union(a, entity, target); return nullptr;
    case ak_unused:
      if (il_variable* v = as_variable(entity, target)) v->variable_flags[7] |= vf7_unused;
      else if (target == atk_routine) routine_flag(entity, 13) |= rf13_unused;
      else mark_type_flag(entity, target, tf2_unused);
      return nullptr;
    case ak_used:
      // Used and referenced: kept in the object, and no "never referenced".
      if (il_variable* v = as_variable(entity, target)) {
        v->variable_flags[7] |= vf7_used;
        if (v->header.symbol) mark_symbol_evaluated_use(v->header.symbol);
      } else if (il_routine* r = as_routine(entity, target)) {
        r->routine_flags[13] |= rf13_used;
        if (r->header.symbol) mark_symbol_evaluated_use(r->header.symbol);
      }
      return nullptr;
    case ak_warn_unused_result:
      if (il_type* rt = routine_type_for_attribute(a, entity, target)) {
        if (is_void_type(rt->routine.return_type)) {
          warning_at(1750, &a->position);
          a->attribute_kind = ak_ignored;
        } else {
          rt->routine.routine_supplement->routine_type_flags_2 |= rtf2_warn_unused_result;
        }
      }
      return nullptr;
    case ak_weak:
      if (il_variable* v = as_variable(entity, target)) {
        v->variable_flags[7] |= vf7_weak;
      } else if (il_routine* r = as_routine(entity, target)) {
        if (r->routine_flags[14] & rf14_ifunc) {
          error_at(2698, &a->position);
          return nullptr;
        }
        r->routine_flags[13] |= rf13_weak;
        // A weak routine may be replaced at link time: it is not inlined.
        if ((r->routine_flags[1] & rf1_inline) && !(r->routine_flags[13] & rf13_alias)) {
          warning_at(1805, &a->position);
          r->routine_flags[1] &= static_cast<uint8_t>(~rf1_inline);
        }
      }
      return nullptr;
    case ak_weakref:
      if (il_variable* v = as_variable(entity, target)) {
        v->variable_flags[7] |= vf7_weak;
        v->variable_flags[3] |= vf3_weakref;
      } else if (il_routine* r = as_routine(entity, target)) {
        r->routine_flags[13] |= rf13_weak;
        r->routine_flags[16] |= rf16_weakref;
      }
      if (a->arguments) add_alias_request(a, entity, target, ak_weakref);
      return nullptr;
    case ak_dllexport:
    case ak_dllimport: handle_dll(a, entity, target); return nullptr;
    case ak_selectany: {
      // Each unit may define the variable: the linker keeps one (a weak
      // definition). Members and file-local variables cannot carry it.
      il_variable* v = as_variable(entity, target);
      bool in_class = scope_stack_depth >= 0 && scope_stack[scope_stack_depth].kind == sck_class_struct_union;
      if (!v || in_class || v->sclass == sc_static) {
        diag_at_str(ds_discretionary, 657, &a->position, a->names[0]);
        a->attribute_kind = ak_ignored;
      } else {
        v->variable_flags[7] |= vf7_weak;
      }
      return nullptr;
    }
    case ak_thread: handle_thread(a, entity, target); return nullptr;
    case ak_property: handle_property(a, entity, target); return nullptr;
    case 53:
    case 61:
    case 65:
      // appdomain, jitintrinsic and process belong to the managed mode,
      // which no option switches on.
      error_at_str(2219, &a->position, a->names[0]);
      a->attribute_kind = ak_ignored;
      return nullptr;
    case 67:
      if (il_routine* r = as_routine(entity, target)) {
        il_type* rt = skip_typerefs(r->type);
        if (rt && rt->kind == tk_routine && is_pointer_type(rt->routine.return_type)) {
          // The returned pointer aliases nothing else, as with GNU malloc.
          r->routine_flags[14] |= rf14_malloc;
        } else {
          error_at(1701, &a->position);
          a->attribute_kind = ak_ignored;
        }
      }
      return nullptr;
    case 68: mark_routine(entity, target, 15, rf15_safebuffers); return nullptr;
    case 80:
      if (il_variable* v = as_variable(entity, target)) {
        if (v->sclass == sc_static || v->sclass == sc_extern) error_at_str(1106, &a->position, "non-local var");
      }
      return nullptr;
    default:
      return nullptr;
  }
}

void register_external_name(void* entity, attribute_target target) {
  const char* name = nullptr;
  if (target == atk_routine) {
    auto* r = static_cast<il_routine*>(entity);
    name = r->header.external_name ? r->header.external_name : r->header.name;
  } else if (target == atk_variable) {
    auto* v = static_cast<il_variable*>(entity);
    name = v->header.external_name ? v->header.external_name : v->header.name;
  }
  if (name) external_names[name] = {entity, target};
}

namespace {

bool is_weak_reference(void* entity, attribute_target target) {
  if (il_routine* r = as_routine(entity, target)) return (r->routine_flags[16] & rf16_weakref) != 0;
  if (il_variable* v = as_variable(entity, target)) return (v->variable_flags[3] & vf3_weakref) != 0;
  return false;
}

// A weak reference is a declaration of its target's symbol under a name of
// this unit: every use of the entity uses that symbol, weak unless this unit
// defines the target or uses it by its own name (then the reference is an
// ordinary one). Declared here or not, the target is named by its symbol.
void resolve_weak_reference(const alias_request& r, void* found, attribute_target found_target, fe_symbol* named) {
  if ((found && found_target != r.target) || found == r.entity) {
    error_at(found == r.entity ? 1572 : 1167, &r.position);
    // No further message for the uses of a reference to nothing.
    if (il_routine* from = as_routine(r.entity, r.target)) from->sclass = sc_extern;
    return;
  }
  const char* name = r.name;
  bool strong = false;
  if (il_routine* to = as_routine(found, found_target)) {
    name = cpp_mode() ? mangle_routine_name(to) : to->header.external_name ? to->header.external_name : to->header.name;
    strong = (to->routine_flags[2] & rf2_defined) || (to->header.flags1 & ehf1_referenced);
  } else if (il_variable* to = as_variable(found, found_target)) {
    name = cpp_mode() ? mangle_variable_name(to) : to->header.external_name ? to->header.external_name : to->header.name;
    strong = (to->variable_flags[6] & vf6_defined) || (to->header.flags1 & ehf1_referenced);
  }
  if (!name) return;
  if (named) mark_symbol_evaluated_use(named);
  char* symbol = copy_string_to_il(name, true);
  if (il_routine* from = as_routine(r.entity, r.target)) {
    il_routine_extra_info* x = from->extra_info ? from->extra_info : make_routine_extra_info(from);
    x->text = symbol;
    from->header.external_name = symbol;
    from->sclass = sc_extern;
    from->routine_flags[13] &= static_cast<std::uint8_t>(~rf13_alias);
    if (strong) from->routine_flags[13] &= static_cast<std::uint8_t>(~rf13_weak);
  } else if (il_variable* from = as_variable(r.entity, r.target)) {
    from->header.external_name = symbol;
    from->sclass = sc_extern;
    from->variable_flags[6] &= static_cast<std::uint8_t>(~(vf6_defined | vf6_tentative | vf6_needs_definition_in_tu));
    if (strong) from->variable_flags[7] &= static_cast<std::uint8_t>(~vf7_weak);
  }
}

}  // namespace

std::size_t alias_request_count() { return alias_requests.size(); }
const alias_request& alias_request_at(std::size_t i) { return alias_requests[i]; }
void add_restored_alias_request(const alias_request& r) { alias_requests.push_back(r); }

void resolve_alias_requests() {
  for (alias_request& r : alias_requests) {
    const bool weakref = r.kind == ak_weakref || is_weak_reference(r.entity, r.target);
    // An aliasing entity cannot have a definition (a weak reference's
    // "static int v;" is no tentative definition).
    if (r.target == atk_routine) {
      auto* routine = static_cast<il_routine*>(r.entity);
      if (routine->routine_flags[2] & rf2_defined) {
        error_at(1168, &r.position);
        continue;
      }
    } else if (r.target == atk_variable) {
      auto* v = static_cast<il_variable*>(r.entity);
      if (weakref ? v->init_kind != 0
                  : (v->variable_flags[6] & vf6_defined) && !(v->sclass == sc_extern && !v->init_kind)) {
        error_at(1168, &r.position);
        continue;
      }
    }
    void* found = nullptr;
    attribute_target found_target = atk_none;
    name_locator locator = empty_name_locator;
    locator.identifier = intern_identifier(r.name, std::strlen(r.name));
    locator.position = r.position;
    fe_symbol* named = lookup_identifier(&locator, 0);
    if (fe_symbol* s = named) {
      if (s->kind == sk_routine || s->kind == sk_member_function) {
        found = s->data;
        found_target = atk_routine;
      } else if (s->kind == sk_variable || s->kind == sk_static_data_member) {
        found = s->data;
        found_target = atk_variable;
      }
    }
    if (!found) {
      auto it = external_names.find(r.name);
      if (it != external_names.end()) {
        found = it->second.first;
        found_target = it->second.second;
      }
    }
    if (weakref) {
      resolve_weak_reference(r, found, found_target, named);
      continue;
    }
    if (!found) {
      bool weak = r.target == atk_routine ? (static_cast<il_routine*>(r.entity)->routine_flags[13] & rf13_weak)
                                          : (static_cast<il_variable*>(r.entity)->variable_flags[7] & vf7_weak);
      if (!weak) diag_at_str(gnu_version() >= 40000 ? ds_discretionary : ds_warning, 1166, &r.position, r.name);
      continue;
    }
    if (found_target != r.target) {
      error_at(1167, &r.position);
      continue;
    }
    if (r.target == atk_routine) {
      auto* from = static_cast<il_routine*>(r.entity);
      auto* to = static_cast<il_routine*>(found);
      // A cycle of aliases.
      il_routine* walk = to;
      bool cycle = false;
      for (int guard = 0; walk && guard < 1000; ++guard) {
        if (walk == from) {
          cycle = true;
          break;
        }
        walk = walk->routine_refs[0];
      }
      if (cycle) {
        error_at(1572, &r.position);
        continue;
      }
      from->routine_refs[0] = to;
      to->header.flags1 |= ehf1_referenced;
      // The alias's target or the ifunc's resolver is used by the name.
      if (named) mark_symbol_evaluated_use(named);
    } else {
      auto* from = static_cast<il_variable*>(r.entity);
      from->variable_ref = static_cast<il_variable*>(found);
      static_cast<il_variable*>(found)->header.flags1 |= ehf1_referenced;
      if (named) mark_symbol_evaluated_use(named);
    }
  }
  alias_requests.clear();
}

void init_attribute_handlers_for_tu() {
  alias_requests.clear();
  external_names.clear();
  definition_context = false;
}
