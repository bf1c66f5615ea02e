// Data members and bit fields: the member's type checked against the class
// kind and the mode, the bit-field width and signedness, the field linked
// into its class and its name entered in the class scope.
#include "cfe/class/data_members.h"

#include "cfe/expr/initializer_elements.h"

#include <cstdio>

#include "cfe/class/anonymous_unions.h"
#include "cfe/class/implicit_members.h"
#include "cfe/types/type_walk.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/ms_attributes.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/template/class_templates.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/initializers.h"
#include "cfe/expr/braced_init.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/decl/enum_specifier.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/types/target_int.h"
#include "cfe/template/variable_templates.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/types/type_sizes.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/il/il_scope_lists.h"

namespace {

// Turns each data member declarator into IL and attaches it to the class being defined.
// declare_field_with_initializer reads a bit-field width if there is one, checks the type, enters
// the name, applies attributes and links the field; declare_static_data_member makes or reuses a
// variable and reads its initializer from the token stream. Both work through class_def_state,
// which carries the access in force, the last field and a flexible array waiting to see whether
// another member follows. A refused type becomes the error type and work goes on, so the member
// still exists and later checks can pass over it.
bool is_class_kind(const il_type* t) {
  return t && (t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union);
}

// The member's type against the class kind and the mode.
il_type* check_field_type(class_def_state* cs, il_type* type, const source_position* position, bool bit_field) {
  il_type* cls = cs->cls;
  // A flexible array member followed by another member.
  if (cs->flexible_array_field) {
    // The fault shows only when the next member arrives, so the error goes to the earlier field.
    // That field loses its type and its flag, and the pending pointer is cleared so that a third
    // member does not report it again.
    error_at(70, &cs->flexible_array_field->header.position);
    cs->flexible_array_field->type = get_error_type();
    cs->flexible_array_field->field_flags[1] &= static_cast<std::uint8_t>(~ff1_flexible_array);
    cs->flexible_array_field = nullptr;
    cs->has_flexible_array_member = false;
  }
  if (!type || is_error_type(type)) return get_error_type();
  il_type* s = skip_typerefs(type);
  if (fe_settings.sw[opt_vla] && array_type_is_variable_length(type, nullptr)) {
    error_at(1079, position);
    return get_error_type();
  }
  // Reached by a member declared through a typedef of a function type: the declarator looks like
  // an object but the type is a routine.
  if (s->kind == tk_routine) {
    error_at(169, position);
    return get_error_type();
  }
  if (is_incomplete_type_for_use(type)) {
    if (is_unknown_bound_array_type(type)) {
      // "int a[];" in a struct passes in C, Microsoft and GNU C++ modes; in a union only Microsoft
      // mode takes it. When it is not allowed, control falls to the general incomplete-type error
      // below.
      bool allowed = cls->kind != tk_union ? (c_mode() || microsoft_mode() || gnu_cpp_mode())
                                           : microsoft_mode();
      if (allowed) return type;  // a flexible array member
    }
    // A template parameter's type is not known until instantiation, so being incomplete is no
    // error for it here.
    if (!is_template_param_type(type)) {
      error_at(is_incomplete_nullptr_type(type) ? 2175 : 70, position);
      return get_error_type();
    }
    return type;
  }
  // Arrays are looked through, so an array of structs that end in a flexible array is treated like
  // a single such struct.
  il_type* element = skip_typerefs(array_innermost_element_type(type) ? array_innermost_element_type(type) : type);
  if (is_class_kind(element) && (element->type_flags_3 & ctf3_has_flexible_array)) {
    // Reported in C before C99 and in strict modes other than Microsoft and GNU, but not for a
    // union. Otherwise the enclosing class takes the flag itself, which lets the same test work at
    // the next level of nesting.
    bool report = (c_mode() && !c99_rules()) || (strict_mode() && !microsoft_mode() && !gnu_mode());
    if (report && cls->kind != tk_union) {
      error_at(1043, position);
      return get_error_type();
    }
    cls->type_flags_3 |= ctf3_has_flexible_array;
  }
  if (bit_field) {
    // Enumerations pass because they are tk_integer with ief_is_enum set. An array of int does
    // not: s is the member's own type, not its element.
    bool integral = s->kind == tk_integer || s->kind == tk_template_param;
    if (!integral) {
      error_at(107, position);
      return get_error_type();
    }
    if (c_mode() && strict_mode()) {
      // Strict C names int, unsigned int and, from C99, _Bool as bit-field types. Others,
      // enumerations included, get a diagnostic at the strict severity but keep their type.
      bool standard = s->integer.int_kind == ik_int || s->integer.int_kind == ik_unsigned_int ||
                      (c99_rules() && (s->integer.char_flags & icf_bool));
      if (!standard || (s->integer.enum_flags & ief_is_enum)) diag_at(strict_severity(), 231, position);
    }
  }
  return type;
}

// Whether a bit field of this type is signed.
bool bit_field_is_signed(il_type* declared, il_type* checking) {
  if (checking->kind != tk_integer) return true;
  if (checking->integer.enum_flags & ief_is_enum) return false;
  integer_kind k = static_cast<integer_kind>(checking->integer.int_kind);
  if (!integer_kind_is_signed[k] && k != ik_char) return false;
  if (checking->integer.enum_flags & ief_signed_spelling) return true;
  if (k == ik_signed_char && !old_c_mode()) return true;
  (void)declared;
  if (k == ik_char) return integer_kind_is_signed[ik_char] && !fe_settings.plain_bit_fields_unsigned;
  return cfront_mode() || !fe_settings.plain_bit_fields_unsigned;
}

// Warns when the width cannot hold every integer enumerator, and sets *is_signed when one of them
// is negative. With enumerators 0 to 5 in an unsigned field, high is 5, which takes 3 bits, so a
// width of 2 gives warning 230. An incomplete enumeration or one without enumerators is left
// alone.
void check_enum_bit_field_width(il_field* f, il_type* enum_type, std::uint32_t width, bool* is_signed) {
  if (is_incomplete_type(enum_type)) return;
  il_constant* e = first_enumerator(enum_type);
  if (!e) return;
  std::int64_t low = 0, high = 0;
  bool first = true;
  for (; e; e = e->next) {
    if (e->kind != ck_integer) continue;
    std::int64_t v = target_integer_as_signed(e->integer_value);
    bool unsigned_large = !constant_is_signed(e) && e->integer_value.sign_bit();
    // An unsigned enumerator with its top bit set would read as a negative int64 and wrongly make
    // the field signed, so it is clamped to the largest positive value.
    if (unsigned_large) v = INT64_MAX;
    // The first integer enumerator seeds both bounds. Starting from zero would put 0 into the
    // range of an enumeration such as {5, 6}.
    if (first || v < low) low = v;
    if (first || v > high) high = v;
    first = false;
  }
  if (low < 0) *is_signed = true;
  int bits = 0;
  if (*is_signed) {
    // The signed case needs room for both ends of the range, so the larger of the two counts is
    // used; a low bound that is not negative asks for just 1 bit.
    int need_low = low < 0 ? bits_needed_for_value(target_integer_from_signed(low), 1) : 1;
    int need_high = bits_needed_for_value(target_integer_from_signed(high), 1);
    bits = need_low > need_high ? need_low : need_high;
  } else {
    bits = bits_needed_for_value(target_integer_from_unsigned(static_cast<std::uint64_t>(high)), 0);
  }
  if (static_cast<std::uint32_t>(bits) > width) warning_at(230, &f->header.position);
}

// Fills in bit_field_width, the width in effect, and declared_width, the width as written. For a
// 32-bit int declared "x : 40" where that is only a warning, they become 32 and 40. It reads
// f->type, so the type checks must be finished before it is called.
void compute_bit_field_width(il_field* f, il_constant* width_constant, bool width_ok, bool unnamed) {
  il_type* declared = f->type;
  il_type* checking = skip_typerefs(declared);
  // The width given to a field whose type or width expression was already in error; the field is
  // marked erroneous, and no further message is issued for it here.
  std::uint32_t width = 8;
  f->field_flags[1] |= ff1_bit_field;
  if (!checking || is_error_type(declared) || !width_ok || !width_constant || width_constant->kind != ck_integer) {
    f->bit_field_width = width;
    f->declared_width = width;
    f->field_flags[1] |= ff1_erroneous;
    return;
  }
  f->constant_value = width_constant;
  // A type that is not an integer type, such as a template parameter, is measured as int, so the
  // limit below has a size to work from.
  if (checking->kind != tk_integer) checking = get_integer_type(ik_int);
  set_type_size_and_alignment(checking);
  std::uint64_t maximum = checking->size * 8;
  bool negative = constant_is_signed(width_constant) && width_constant->integer_value.sign_bit();
  std::uint64_t value = width_constant->integer_value.bits;
  const source_position* position = &f->header.position;
  // The sign is tested apart from the bits because value is unsigned: a width of -1 would
  // otherwise look like a huge positive one. The field falls back to the full size of its type.
  if (negative || value > 0xffffffffu) {
    error_at(106, position);
    width = static_cast<std::uint32_t>(maximum);
    f->field_flags[1] |= ff1_erroneous;
  } else if (value > maximum) {
    // Too wide for the type is an error in C, except for GNU C before 3.4, and a warning
    // elsewhere. Either way the width is cut to the type's size.
    if (c_mode() && !(gnu_c_mode() && gnu_version() < 30400)) {
      error_at(106, position);
      f->field_flags[1] |= ff1_erroneous;
    } else {
      char text[32];
      std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(maximum));
      warning_at_str(961, position, text);
      // With the bit-field flag cleared, the member carries on as an ordinary field of its
      // declared type.
      if (gnu_c_mode()) f->field_flags[1] &= static_cast<std::uint8_t>(~ff1_bit_field);
    }
    width = static_cast<std::uint32_t>(maximum);
  } else {
    width = static_cast<std::uint32_t>(value);
  }
  // Zero width belongs to unnamed bit fields. For a named one the cfront modes warn and keep 0;
  // the others report an error and use 1, so the field has at least one bit.
  if (width == 0 && !unnamed) {
    if (fe_settings.cfront_2_1_mode || fe_settings.cfront_3_0_mode) {
      warning_at(108, position);
    } else {
      error_at(108, position);
      width = 1;
      f->field_flags[1] |= ff1_erroneous;
    }
  }
  bool is_signed = bit_field_is_signed(declared, checking);
  // Runs after bit_field_is_signed and before the flag is stored, because a negative enumerator
  // can still change is_signed.
  if (checking->kind == tk_integer && (checking->integer.enum_flags & ief_is_enum))
    check_enum_bit_field_width(f, checking, width, &is_signed);
  // A signed field of one bit holds only 0 and -1, so storing 1 in it does not read back as 1.
  // Fields already in error and enumerations are left out.
  if (is_signed && !unnamed && width == 1 && !(f->field_flags[1] & ff1_erroneous) &&
      !(checking->integer.enum_flags & ief_is_enum))
    warning_at(109, position);
  if (is_signed) f->flag_byte |= ffb_signed_bit_field;
  f->bit_field_width = width;
  f->declared_width = static_cast<std::uint32_t>(value > 0xffffffffu ? maximum : value);
}

// Expects the current token to be the first one after ":". A lone literal followed by ";", ",",
// "}" or an attribute, as in "x : 3;", is copied directly; anything longer, such as "x : 3 + 1",
// goes through the full constant scan. The copy must come before next_token, which replaces
// current_token.
bool scan_bit_field_width(il_constant* out) {
  token_kind next = next_token_kind();
  if (current_token.kind == tok_int_constant &&
      (next == tok_semicolon || next == tok_comma || next == tok_attribute || next == tok_rbrace)) {
    copy_constant(out, &current_token.constant);
    next_token();
    return true;
  }
  return scan_file_scope_constant(out, nullptr, nullptr);
}

}  // namespace

bool check_union_member_class(const il_type* member_type, bool anonymous_struct, const source_position* position) {
  if (!member_type || fe_settings.sw[opt_unrestricted_unions]) return true;
  const il_type* element = array_innermost_element_type(const_cast<il_type*>(member_type));
  const il_type* cls = skip_typerefs(element ? element : member_type);
  // A dependent class cannot be judged before instantiation, and an erroneous one has had its
  // message; both are let through.
  if (!is_class_kind(cls) || is_error_type(cls) || is_dependent_type(cls)) return true;
  const class_special_info* info = class_special_members(cls);
  if (!info) return true;
  int message = anonymous_struct ? 1413 : 295;
  // Refused even when the diagnostic is only discretionary: the result does not depend on the
  // severity in force.
  if (!info->trivial_default_ctor || !info->trivial_destructor) {
    if (anonymous_struct)
      diag_at_type(ds_discretionary, message, position, cls);
    else
      diag_at_type(ds_error, message, position, cls);
    return false;
  }
  // Only an assignment operator that is user-declared and not trivial counts. Cfront mode warns
  // and accepts the member, so this is the one diagnostic here after which true is returned.
  if (info->user_copy_assignment && !info->trivial_copy_assignment) {
    diag_at_type(cfront_mode() ? ds_warning : (anonymous_struct ? ds_discretionary : ds_error), message, position, cls);
    return cfront_mode();
  }
  return true;
}

il_field* declare_field_with_initializer(class_def_state* cs, name_locator* name, decl_parse_state* state, bool bit_field) {
  il_constant* width = nullptr;
  bool width_ok = false;
  if (bit_field) {
    // The current token is the ":" on entry. The width is read now because it comes next in the
    // token stream, but it is applied only after the field's type is settled.
    next_token();
    width = static_cast<il_constant*>(alloc_il_entry(sizeof(il_constant)));
    width_ok = scan_bit_field_width(width);
    // Attributes may follow the width, as in "int x : 3 __attribute__((packed))"; they join those
    // written after the declarator.
    if (current_token.kind == tok_attribute)
      append_attributes(&state->trailing_attributes, scan_gnu_attribute_list(10));
  }
  il_type* cls = cs->cls;
  bool unnamed = !name->identifier || (state->member_kind & mdk_unnamed_bit_field);
  bool anonymous = (state->member_kind & mdk_anonymous_member) != 0;
  // A non-static data member has no initializer to take an "auto" type
  // from (its initializer is read with the constructors).
  if (declares_auto_object(state) && !is_error_type(state->declared_type)) {
    error_at(placeholder_not_allowed_message(state), &state->auto_position);
    state->declared_type = get_error_type();
  }
  il_field* f = make_field();
  f->header.position = name->identifier ? name->position : state->start_position;
  // A name already in error gives the field the error type without a type check, which avoids a
  // second message for the same declarator.
  f->type = (name->state_flags & nls_in_error) ? get_error_type()
                                                : check_field_type(cs, state->declared_type, &f->header.position,
                                                                   bit_field);
  if (state->specifier_flags & dsf_mutable) {
    f->field_flags[0] |= ff0_is_mutable;
    // A const member cannot be changed through a const object as a mutable
    // one is; a reference has nothing of its own to change. An instance
    // takes its template's (a const argument type is not checked again).
    il_type* t = f->type && !is_error_type(f->type) ? f->type : nullptr;
    if (anonymous)
      error_at(999, &state->storage_class_position);
    else if (t && is_reference_type(t))
      diag_at(strict_or(ds_warning), 1587, &state->storage_class_position);
    else if (t && !class_instance_of(cs->cls) && (get_type_qualifiers(t, 0) & tq_const))
      error_at(721, &state->storage_class_position);
  }
  // A non-static member is part of its object: it cannot be thread-local.
  if (state->declaration_modifiers & dmod_thread) error_at(1393, &state->storage_class_position);
  f->header.flags1 = static_cast<std::uint8_t>((f->header.flags1 & ~ehf1_access_mask) | cs->current_access);
  // A member anonymous union or struct is judged by its own members.
  if (cpp_mode() && cls->kind == tk_union && !anonymous && !is_error_type(f->type) &&
      !check_union_member_class(f->type, false, &f->header.position))
    f->type = get_error_type();
  // An unnamed bit field does not count as a named member, yet no_member_yet is cleared for it as
  // well.
  if (!(state->member_kind & mdk_unnamed_bit_field)) cs->named_member_seen = true;
  cs->no_member_yet = false;
  // Must follow the union check above, which may still replace f->type with the error type.
  if (bit_field) compute_bit_field_width(f, width, width_ok, unnamed);
  fe_symbol* symbol = nullptr;
  // An anonymous union or struct still gets a symbol, without a name, because
  // promote_anonymous_field_members is given it at the end. An unnamed bit field or a name in
  // error leaves symbol null, and the code below has to allow for that.
  if (anonymous) {
    symbol = make_unnamed_symbol(sk_field, f->header.position);
    f->field_flags[1] |= ff1_anonymous_holder;
    f->flag_byte |= ffb_unnamed;
  } else if (unnamed) {
    f->flag_byte |= ffb_unnamed;
  } else if (!(name->state_flags & nls_in_error)) {
    symbol = declare_symbol(name->identifier, name->position, sk_field, scope_stack_depth, false);
  }
  if (symbol) {
    symbol->data = f;
    f->header.symbol = symbol;
    set_il_entity_name_from_symbol(&f->header, symbol);
    set_member_parent_class(symbol, &f->header, cls);
  } else {
    // With no symbol there is no call to set_member_parent_class, so the entry is marked as a
    // class member directly.
    f->header.flags2 |= ehf2_is_class_member;
  }
  if (state->ms_attribute_blocks) {
    if (symbol) apply_ms_attributes_to_symbol(state->ms_attribute_blocks, symbol);
    else apply_standalone_ms_attributes(state->ms_attribute_blocks);
    state->ms_attribute_blocks = nullptr;
  }
  if (unnamed || !symbol) {
    reject_pending_pragmas();
  } else {
    apply_pending_pragmas(nullptr, symbol);
  }
  if (state->asm_name) error_at(1230, &state->asm_name_position);
  // Both attribute lists are joined, trailing ones first, and then split: those that affect the
  // type are applied to f->type, the rest are attached to the field. This happens before the class
  // summary flags are computed, so they see the adjusted type.
  if (state->declaration_attributes || state->trailing_attributes) {
    il_attribute* list = nullptr;
    append_attributes(&list, state->trailing_attributes);
    append_attributes(&list, state->declaration_attributes);
    state->trailing_attributes = state->declaration_attributes = nullptr;
    il_attribute* type_attributes = nullptr;
    il_attribute* rest = nullptr;
    for (il_attribute* a = list; a;) {
      // The successor is saved and the link cut before the attribute is appended; otherwise it
      // would drag the rest of the old list into its new one.
      il_attribute* next = a->next;
      a->next = nullptr;
      append_attributes(is_type_attribute(a) ? &type_attributes : &rest, a);
      a = next;
    }
    if (type_attributes && f->type && !is_error_type(f->type)) f->type = apply_type_attributes(f->type, type_attributes);
    attach_attributes(f, rest, atk_field);
  }
  // A property has no storage: its uses call its accessors. It stays out
  // of the field list, so layout, initialization and copies pass it by.
  if (f->property) return f;
  // Linked after the last field.
  if (cs->last_field)
    cs->last_field->next = f;
  else
    cls->class_part.first_field = f;
  cs->last_field = f;
  cls->type_flags_3 |= ctf3_has_fields;
  // Remembered so that check_field_type can report it if another field follows. Union members are
  // left out, since they share their storage and none comes after another.
  if (is_unknown_bound_array_type(f->type) && cls->kind != tk_union) {
    f->field_flags[1] |= ff1_flexible_array;
    cs->flexible_array_field = f;
    cs->has_flexible_array_member = true;
  }
  // Summary flags of the class.
  il_type* element = f->type ? (array_innermost_element_type(f->type) ? array_innermost_element_type(f->type) : f->type)
                             : nullptr;
  std::uint8_t qualifiers = f->type ? get_type_qualifiers(f->type, 0) : 0;
  if (qualifiers & tq_const) cls->type_flags_3 |= ctf3_has_const_member;
  if (qualifiers & tq_volatile) cls->type_flags_3 |= ctf3_has_volatile_member;
  il_type* es = element ? skip_typerefs(element) : nullptr;
  // The flags spread upward through members and arrays of them: with "struct A { const int c; };"
  // and "struct B { A a[2]; };", B is marked as having a const member too.
  if (is_class_kind(es)) {
    if (es->type_flags_3 & ctf3_has_const_member) cls->type_flags_3 |= ctf3_has_const_member;
    if (es->type_flags_3 & ctf3_has_volatile_member) cls->type_flags_3 |= ctf3_has_volatile_member;
  }
  // Comes last, once the holder has its symbol, its parent class and its place in the field list.
  if (anonymous) promote_anonymous_field_members(f, symbol, cs);
  (void)width;
  return f;
}

void declare_static_data_member(class_def_state* cs, name_locator* name, decl_parse_state* state) {
  il_type* cls = cs->cls;
  source_position position = name->identifier ? name->position : state->start_position;
  il_type* type = state->declared_type ? state->declared_type : get_error_type();
  if (state->specifier_flags & dsf_mutable) error_at(721, &state->specifier_position);
  // Only void and function types are refused. Another incomplete type may stand here, because this
  // is a declaration and the object is defined outside the class.
  if (is_void_type(type) && !is_error_type(type)) {
    error_at(70, &position);
    type = get_error_type();
  } else if (skip_typerefs(type)->kind == tk_routine) {
    error_at(169, &position);
    type = get_error_type();
  }
  bool constexpr_member = (state->specifier_flags & dsf_constexpr) != 0;
  // constexpr makes the member const, so this must happen before the variable is created and
  // before is_const is computed from the type below.
  if (constexpr_member && !is_error_type(type)) type = make_qualified_type(type, tq_const);
  // A local class may not have static data members. The variable and its symbol are still made,
  // with the error type, so that later uses of the name find something.
  if (in_local_class) {
    error_at(819, &position);
    type = get_error_type();
  }
  // An instance of the class's static data member template reads the
  // template's declaration as its own.
  fe_symbol* instance = take_variable_instance_being_defined(name);
  // An instance already has its variable and symbol, so both are reused and the naming steps below
  // are skipped. A new variable starts as sc_extern because this only declares it.
  il_variable* v = instance ? static_cast<il_variable*>(instance->data) : make_variable_of_type(sc_extern, type, scope_stack_depth);
  v->type = type;
  v->header.position = position;
  v->header.flags1 = static_cast<std::uint8_t>((v->header.flags1 & ~ehf1_access_mask) | cs->current_access);
  if (constexpr_member) v->variable_flags[6] |= vf6_constexpr;
  // "static thread_local": one object per thread.
  if (state->declaration_modifiers & dmod_thread) v->variable_flags[6] |= vf6_thread_local;
  fe_symbol* symbol = instance;
  if (symbol) {
  } else if (name->identifier && !(name->state_flags & nls_in_error)) {
    symbol = declare_symbol(name->identifier, position, sk_static_data_member, scope_stack_depth, false);
  } else {
    symbol = make_unnamed_symbol(sk_static_data_member, position);
  }
  if (!instance) {
    symbol->data = v;
    v->header.symbol = symbol;
    if (symbol->identifier) set_il_entity_name_from_symbol(&v->header, symbol);
    set_member_parent_class(symbol, &v->header, cls);
  }
  state->entity = symbol;
  apply_declaration_attributes(state, false);
  cs->no_member_yet = false;
  cs->named_member_seen = true;
  apply_pending_pragmas(nullptr, symbol);
  bool initializer = current_token.kind == tok_equal || current_token.kind == tok_lbrace;
  if (!initializer) {
    // Without an initializer a constexpr member has no value and an auto member has nothing to
    // deduce from. Other members are complete at this point.
    if (constexpr_member) {
      error_at(2588, &position);
    } else if (declares_auto_object(state) && !is_error_type(type)) {
      error_at((state->type_flags & dtf_decltype_auto) ? 2703 : 1608, &position);
      v->type = get_error_type();
    }
    return;
  }
  bool braced = current_token.kind == tok_lbrace;
  source_position equal = current_token.position;
  // "static const auto m = 1;": the initializer, read once here in a
  // constant context, gives the type; its constant is taken from that
  // reading below.
  expr_list_element* prescanned = nullptr;
  if (declares_auto_object(state) && !is_error_type(type)) {
    if (!braced) next_token();
    // "static constexpr auto m{1};", "= {1, 2}": std::initializer_list of
    // the elements' type, as for any auto object; the list stays to
    // initialize the member below.
    const bool list = current_token.kind == tok_lbrace;
    // Deduction starts from the type with constexpr's const already added, and the deduced type is
    // read back from the same field.
    state->declared_type = type;
    expr_context ctx;
    push_expr_context(&ctx, eck_constant_expression);
    scan_auto_initializer(state, list, true);
    pop_expr_context();
    type = state->declared_type;
    v->type = type;
    // The braced list is still unread, so it is scanned and dropped here to let parsing continue
    // after it.
    if (list && is_error_type(type)) {
      free_expr_list(scan_braced_init_list(false, nullptr));
      return;
    }
    // The expression is taken out of the state; from here on prescanned being set means that the
    // "=" and the value have already been consumed, and no branch below may read them again.
    prescanned = state->prescanned_initializer;
    state->prescanned_initializer = nullptr;
    if (!prescanned && !list) return;
    if (list && !braced) {
      // The "=" is behind: the list initializes as a braced one.
      braced = true;
      equal = current_token.position;
    }
  }
  il_type* s = skip_typerefs(type);
  bool is_const = (get_type_qualifiers(type, 0) & tq_const) != 0;
  bool integral = s && s->kind == tk_integer;
  bool aggregate = s && (s->kind == tk_array || is_class_type(s));
  // "static constexpr const int& r = g;": bound as a declaration's
  // reference is (a reference is not itself const).
  bool reference = s && is_reference_type(s);
  // A complex constant is initialized as a declaration's (a pair of
  // parts; "= 1.0" makes the real part).
  bool complex = s && s->kind == tk_complex;
  if (prescanned && (aggregate || complex) && constexpr_member && !is_error_type(type)) {
    // "static constexpr auto p = P{1, 2};": the expression the deduction
    // read initializes the member as a declaration's would.
    state->init_position = equal;
    state->direct_braced_initializer = false;
    state->declared_type = type;
    state->prescanned_initializer = prescanned;
    // The type is deduced already: not read a second time.
    const auto flags = state->type_flags;
    state->type_flags &= ~dtf_placeholder_declared;
    bool incomplete = false;
    scan_declaration_initializer(state, &state->init_position, 0, false, &incomplete);
    state->type_flags = flags;
    v->variable_flags[7] |= vf7_initialized;
    return;
  }
  // Chooses the full declaration initializer. "static constexpr int a[] = {1, 2};" and "static
  // const int n{3};" come here; "static const int n = 3;" does not, as it has neither braces nor
  // constexpr, and is handled as a plain constant below.
  if (!is_error_type(type) && (braced || (constexpr_member && (aggregate || reference || complex))) &&
      (constexpr_member || (is_const && integral))) {
    // Arrays, classes and braces: the initialization of a declaration,
    // whose constant the member keeps (constexpr asks for one).
    state->init_position = equal;
    state->direct_braced_initializer = braced;
    // The walk completes an unknown bound from this type: keep constexpr's const.
    state->declared_type = type;
    if (!braced) next_token();
    bool incomplete = false;
    scan_declaration_initializer(state, &state->init_position, 0, false, &incomplete);
    v->variable_flags[7] |= vf7_initialized;
    return;
  }
  // Braces on a member that may not be initialized here: 1606 if it is const, 1607 if not. The
  // list is still consumed so that the next token is the one after it.
  if (braced) {
    error_at_type(is_const ? 1606 : 1607, &equal, type);
    free_expr_list(scan_braced_init_list(false, nullptr));
    return;
  }
  if (!prescanned) next_token();
  // An erroneous type also takes this path, so its initializer is read without a further complaint
  // about the type.
  if (is_error_type(type) || (is_const && (integral || constexpr_member))) {
    // A constexpr member of floating or pointer type takes its constant
    // converted to its type; arrays and classes need braces.
    bool scalar = s && (s->kind == tk_float || s->kind == tk_pointer || is_enum_type(s) ||
                        is_ptr_to_member_type(s) || is_std_nullptr_t_type(s));
    if (!integral && !scalar && !is_error_type(type))
      subsystem_not_available("constexpr static data members of this type");
    auto* value = static_cast<il_constant*>(alloc_il_entry(sizeof(il_constant)));
    bool scanned = false;
    if (prescanned) {
      // Converted in a constant context, as a written type's initializer
      // is: "= \"ab\"" then decays to the literal's address constant.
      operand o = *element_operand(prescanned);
      expr_context ctx;
      push_expr_context(&ctx, eck_constant_expression);
      if (o.kind != ok_error) {
        apply_operand_conversions(&o, 0);
        convert_operand_to_type(&o, type, nullptr, nullptr, false, 0, 145);
      }
      get_operand_constant(&o, value);
      pop_expr_context();
      scanned = value->kind != ck_error;
    } else if (scalar || ((gnu_cpp_mode() || microsoft_mode()) && !is_error_type(type))) {
      // In GNU and Microsoft modes an integral member's value is converted
      // to its type too: "static const int m = 2.5;" holds 2.
      check_initializer_value_type(type, symbol, value);
      scanned = value->kind != ck_error;
    } else {
      // Outside GNU and Microsoft modes an integral member takes this scan. An erroneous type is
      // passed as null, so the value is still read.
      scanned = scan_initializer_constant(value, is_error_type(type) ? nullptr : type);
    }
    if (scanned && !is_error_type(type)) {
      // The constant is attached only when it was read successfully; otherwise the member stays
      // without a value.
      v->init_kind = 1;
      v->init_value = value;
    }
    return;
  }
  // For example "static int n = 3;" gives 1607 and "static const double d = 1.0;" gives 1606.
  // Unless deduction has already read it, the expression is then scanned and thrown away to keep
  // the token stream in step.
  error_at_type(is_const ? 1606 : 1607, &equal, type);
  if (prescanned) return;
  il_constant ignored{};
  scan_file_scope_constant(&ignored, nullptr, nullptr);
}
