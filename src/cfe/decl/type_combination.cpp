// The end of a specifier scan: the type keywords combined into one type,
// the qualifiers applied to it, the attributes divided between type and
// declaration; and the checks of "_Thread_local", "constexpr" and
// "_Noreturn" that wait for the declarator.
#include "cfe/class/base_classes.h"
#include "cfe/class/decl_records.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_specifiers.h"
#include "cfe/decl/derived_declarators.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/ms_modifiers.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Reports the combination and hands back the error type, so a caller can end with a single return
// and the rest of the declaration still has a type to work with.
il_type* bad_combination(const source_position* position) {
  error_at(85, position);
  return get_error_type();
}

// Maps the written sign and length to an integer kind and reports separately whether "signed" was
// written, because the kind alone cannot tell "signed int" from "int". Lengths without a case of
// their own fall to the int pair.
integer_kind int_kind(const type_specifier_values* v, bool* explicitly_signed) {
  bool is_unsigned = v->sign == sign_unsigned;
  *explicitly_signed = v->sign == sign_signed;
  switch (v->length) {
    case len_short: return is_unsigned ? ik_unsigned_short : ik_short;
    case len_long: return is_unsigned ? ik_unsigned_long : ik_long;
    case len_long_long: return is_unsigned ? ik_unsigned_long_long : ik_long_long;
    case len_int16:
    case len_int32:
    case len_int64: {
      // The subtraction needs len_int8, len_int16, len_int32 and len_int64 to be consecutive, in
      // the column order of sized_integer_kinds. Row 1 holds the unsigned kinds: "unsigned
      // __int32" reads row 1, column 2.
      int index = v->length - len_int8;
      integer_kind k = static_cast<integer_kind>(sized_integer_kinds[is_unsigned ? 1 : 0][index]);
      *explicitly_signed = false;
      // An entry of ik_none means that the table has no kind for this width, and the result is
      // then plain int or unsigned int.
      return k == ik_none ? (is_unsigned ? ik_unsigned_int : ik_int) : k;
    }
    default: return is_unsigned ? ik_unsigned_int : ik_int;
  }
}

// Chooses between type nodes that share one integer kind. "signed int" and "int" are both ik_int,
// but the first comes from get_signed_integer_type and the second from get_integer_type. Signed
// char is left out because it already has a kind of its own.
il_type* integer_result(integer_kind k, bool explicitly_signed, bool sized) {
  if (sized && microsoft_mode() && microsoft_version() == 1200)
    return explicitly_signed ? get_signed_sized_integer_type(k) : get_sized_integer_type(k);
  if (explicitly_signed && k != ik_signed_char) return get_signed_integer_type(k);
  return get_integer_type(k);
}

// Old C, GNU C++ and older GNU C let a sign or length modify a typedef of
// a basic type: the typedef is decomposed into the keywords it stands for.
bool typedef_modification(type_specifier_values* v, decl_parse_state* state) {
  // On success basic_kind, sign and length are rewritten in v, and the switch in
  // combine_type_specifiers treats them as if the keywords had been written. A false return leaves
  // v untouched; it is still bk_named with a sign or length, which that switch rejects.
  il_type* t = skip_typerefs(v->named_type);
  if (!t) return false;
  if (t->kind == tk_float) {
    if (v->length != len_long || v->sign != sign_none) return false;
    v->basic_kind = t->floating.fkind == fk_float ? bk_double : bk_double;
    // "long" on a float typedef means double, so the length is used up here. For a double typedef
    // len_long stays, and the bk_double case turns it into long double.
    if (t->floating.fkind == fk_float) v->length = len_none;
    return true;
  }
  // Enumerations and bool are also tk_integer, so the flags have to be tested before the kind:
  // neither may take a sign or length.
  if (t->kind != tk_integer || (t->integer.enum_flags & ief_is_enum) || (t->integer.char_flags & icf_bool))
    return false;
  integer_kind k = static_cast<integer_kind>(t->integer.int_kind);
  int sign = v->sign, length = v->length;
  switch (k) {
    case ik_char:
    case ik_signed_char:
    case ik_unsigned_char:
      // The character kinds accept a sign and no length. The written sign replaces the one in the
      // typedef, so "unsigned" on a signed char typedef gives unsigned char.
      if (length != len_none || sign == sign_none) return false;
      v->basic_kind = bk_char;
      return true;
    case ik_short:
      // A second "short" on a short typedef is accepted in GNU C++ alone. A sign may accompany it
      // in either case and is carried over unchanged.
      if (length == len_short && !gnu_cpp_mode()) return false;
      if (length != len_none && length != len_short) return false;
      v->basic_kind = bk_int;
      v->length = len_short;
      return true;
    case ik_int:
      // Sign and length both carry over as written: "unsigned long" on an int typedef becomes
      // unsigned long.
      v->basic_kind = bk_int;
      return true;
    case ik_unsigned_int:
      // The typedef already fixes the sign, so another one is refused, while a length may still be
      // added: "short" on an unsigned int typedef gives unsigned short.
      if (sign != sign_none) return false;
      v->basic_kind = bk_int;
      v->sign = sign_unsigned;
      return true;
    case ik_long:
      // Two longs add up: in GNU C "long" on a long typedef becomes long long. Without a written
      // length the typedef's own len_long is put in, so that "unsigned" on it gives unsigned long.
      if (length == len_long) {
        if (!gnu_c_mode()) return false;
        v->length = len_long_long;
      } else if (length != len_none) {
        return false;
      } else {
        v->length = len_long;
      }
      v->basic_kind = bk_int;
      return true;
    case ik_unsigned_long:
      if (!(gnu_c_mode() && length == len_long && sign == sign_unsigned)) {
        if (!(gnu_cpp_mode() && state->context_bit && sign == sign_none && length == len_none)) return false;
      }
      v->basic_kind = bk_int;
      v->sign = sign_unsigned;
      // Tests the copy of the length taken before the switch. In GNU C, "unsigned long" on an
      // unsigned long typedef therefore arrives with len_long and becomes unsigned long long.
      v->length = length == len_long ? len_long_long : len_long;
      return true;
    case ik_long_long:
      // There is no longer kind to move up to, so a written length is refused and just a sign can
      // modify this typedef.
      if (length != len_none) return false;
      v->basic_kind = bk_int;
      v->length = len_long_long;
      return true;
    default:
      return false;
  }
}

// Works in two steps: the element keywords select a family, then the sign selects a member of it.
// A kind still at -1 afterwards is a combination with no vector type, such as a double element.
il_type* combine_vector(type_specifier_values* v, const source_position* position) {
  int sign = v->sign;
  int basic = v->basic_kind;
  int length = v->length;
  // "vector bool" without an element keyword is read as "vector bool int". With "short" beside it,
  // the length test below still puts it in the short family.
  if (sign == sign_vector_bool && basic == bk_none) basic = bk_int;
  bool floating = basic == bk_float;
  if (sign == sign_none && !floating && length != len_pixel) sign = sign_signed;
  int family = -1;  // 0 char, 1 short, 2 long
  if (basic == bk_char && (length == len_none)) {
    family = 0;
  } else if ((basic == bk_none || basic == bk_int) && length == len_short) {
    family = 1;
  } else if ((basic == bk_int && (length == len_none || length == len_long)) ||
             (basic == bk_none && length == len_long)) {
    family = 2;
  }
  int kind = -1;
  if (family >= 0) {
    int offset = sign == sign_unsigned ? 1 : sign == sign_vector_bool ? 2 : 0;
    // The enumerators of vector_kind must run signed, unsigned, bool within char, short and long,
    // in that order. "vector unsigned short" is family 1 with offset 1, so 1 * 3 + 1 = 4; "vector
    // bool int" is 2 * 3 + 2 = 8. Reordering the enumeration would silently select other types.
    kind = family * 3 + offset;
  } else if (floating && sign == sign_none && length == len_none) {
    kind = vk_float;
  } else if (basic == bk_none && length == len_pixel && (sign == sign_none || sign == sign_signed) &&
             v->sign == sign_none) {
    kind = vk_pixel;
  }
  if (kind < 0) return bad_combination(position);
  if (v->vecreg) {
    // The boolean and pixel kinds have no vecreg counterpart. The kinds that remain are cast by
    // number, so vecreg_kind has to agree with vector_kind for them.
    if (kind == vk_boolean_char || kind == vk_boolean_short || kind == vk_boolean_long || kind == vk_pixel)
      return bad_combination(position);
    return get_vecreg_type(static_cast<vecreg_kind>(kind));
  }
  return get_vector_type(static_cast<vector_kind>(kind));
}

}  // namespace

// Order matters here. Vectors leave first, since their keywords combine by other rules; then a
// modified typedef is rewritten in v; and only then does the switch look at basic_kind. An invalid
// combination gives the error type after a message. Because v may be rewritten, it no longer
// describes the source text afterwards.
il_type* combine_type_specifiers(type_specifier_values* v, decl_parse_state* state,
                                 const source_position* position) {
  if (v->vector) return combine_vector(v, position);
  // A typedef name standing alone is not decomposed and keeps its named_type, so the type still
  // refers to the typedef. The rewrite is attempted just when a sign or length accompanies the
  // name.
  bool modifies = v->basic_kind == bk_named && (v->sign != sign_none || v->length != len_none) &&
                  (old_c_mode() || gnu_cpp_mode() || (gnu_c_mode() && gnu_version() < 30400));
  if (modifies && typedef_modification(v, state)) {
    if (gnu_mode() && report_gnu_extensions()) warning_at(1715, position);
  }
  switch (v->basic_kind) {
    // "unsigned" or "short" alone means int, so a missing basic keyword combines like a written
    // one. With no keywords at all the result is int as well.
    case bk_none:
    case bk_int: {
      bool explicitly_signed = false;
      integer_kind k = int_kind(v, &explicitly_signed);
      // The comparison relies on the sized lengths from len_int16 upwards being numbered after the
      // ordinary ones.
      return integer_result(k, explicitly_signed, v->length >= len_int16);
    }
    case bk_void:
      if (v->sign != sign_none || v->length != len_none) return bad_combination(position);
      return get_void_type();
    case bk_char:
      if (v->length != len_none && v->length != len_int8) return bad_combination(position);
      // "__int8" arrives as bk_char with len_int8. It takes its kind from column 0 of the table
      // and so never becomes plain char, whose kind is ik_char.
      if (v->length == len_int8) {
        integer_kind k = static_cast<integer_kind>(sized_integer_kinds[v->sign == sign_unsigned ? 1 : 0][0]);
        if (microsoft_mode() && microsoft_version() == 1200) return get_sized_integer_type(k);
        return get_integer_type(k);
      }
      // Plain, signed and unsigned char are three different types in C and C++, so the absence of
      // a sign has to be kept and must not be folded into one of the other two.
      if (v->sign == sign_signed) return get_integer_type(ik_signed_char);
      if (v->sign == sign_unsigned) return get_integer_type(ik_unsigned_char);
      return get_integer_type(ik_char);
    case bk_wchar_t:
    case bk_char16_t:
    case bk_char32_t:
    case bk_bool:
      if (v->sign != sign_none || v->length != len_none) return bad_combination(position);
      if (v->basic_kind == bk_wchar_t) return get_distinct_wchar_t_type();
      if (v->basic_kind == bk_char16_t) return get_char16_t_type();
      if (v->basic_kind == bk_char32_t) return get_char32_t_type();
      return get_bool_type();
    case bk_float:
    case bk_double: {
      if (v->sign != sign_none) return bad_combination(position);
      float_kind fk = fk_float;
      if (v->basic_kind == bk_double) {
        if (v->length == len_long)
          fk = fk_long_double;
        else if (v->length == len_none)
          fk = fk_double;
        else
          return bad_combination(position);
      } else if (v->length == len_long) {
        // "long float" is double in every mode; the mode decides just how loudly it is reported.
        // Old C accepts it silently, strict mode uses its own severity, GNU mode a discretionary
        // error, and the others a warning.
        fk = fk_double;
        if (!old_c_mode()) {
          if (strict_mode())
            diag_at(strict_severity(), 85, position);
          else if (gnu_mode())
            discretionary_error_at(position, 85);
          else
            warning_at(2411, position);
        }
      } else if (v->length != len_none) {
        return bad_combination(position);
      }
      // fk holds the precision of the parts, so "_Complex" with "long double" becomes the complex
      // type of fk_long_double. With neither marker the type is real.
      if (v->complex_kind == 1) return get_complex_type(fk);
      if (v->complex_kind == 2) return get_imaginary_type(fk);
      return get_float_type(fk);
    }
    case bk_named:
    case bk_class:
    case bk_enum:
    case bk_typename:
      if (v->sign != sign_none || v->length != len_none) return bad_combination(position);
      // Typedefs, classes and enumerations cannot be modified once they get here. A name that
      // produced no type yields the error type, so null does not reach the caller.
      return v->named_type ? v->named_type : get_error_type();
    case bk_auto:
      return state->placeholder_type ? state->placeholder_type : get_error_type();
    case bk_from_declarator:
      return get_unknown_type();
    case bk_error:
      return get_error_type();
    default:
      return bad_combination(position);
  }
}

// Qualifiers that cannot apply are collected in dropped and removed from
// state->specifier_qualifiers at the end, so later readers of the state see the same set that the
// type received. A null or error type is returned as it is, without a message.
il_type* apply_specifier_qualifiers(il_type* type, decl_parse_state* state) {
  std::uint32_t q = state->specifier_qualifiers & tq_all;
  if (!q || !type || is_error_type(type)) return type;
  std::uint32_t dropped = 0;
  if (is_routine_type(type)) {
    // In C++ qualifiers on a function type are discarded without a message, except restrict, which
    // goes on to its own check below. In C they are kept for now, and a qualifier that the type
    // already has is reported as a duplicate.
    if (cpp_mode()) {
      dropped |= q & ~static_cast<std::uint32_t>(tq_restrict);
      q &= tq_restrict;
    } else if (get_type_qualifiers(type, 0) & q) {
      diag_at(strict_mode() && !c99_rules() ? strict_severity() : ds_warning, 84, &state->qualifier_position);
    }
  }
  if (q & tq_restrict) {
    // A zero seq means that no separate position was recorded for restrict, so the message goes to
    // the general qualifier position.
    source_position where = state->restrict_position.seq ? state->restrict_position : state->qualifier_position;
    if (!check_restrict_qualifier(type, &where)) {
      q &= ~static_cast<std::uint32_t>(tq_restrict);
      dropped |= tq_restrict;
    }
  }
  if (q && is_routine_type(type)) {
    // Whatever is left on a function type is warned about and dropped. For a C "const F f" with F
    // a function typedef, q is still const here, becomes 0, and the type returns unchanged.
    warning_at(927, state->qualifier_position.seq ? &state->qualifier_position : &state->restrict_position);
    dropped |= q;
    q = 0;
  }
  if (dropped) state->specifier_qualifiers &= ~dropped;
  if (!q) return type;
  il_type* base = type;
  // The test looks through typedefs. While an enumeration is incomplete the qualified type is
  // built on int, so "const" on it yields const int and not a qualified enumeration.
  il_type* s = skip_typerefs(type);
  if (s && s->kind == tk_integer && (s->integer.enum_flags & ief_is_enum) && (s->type_flags & tf_incomplete))
    base = get_integer_type(ik_int);
  return make_qualified_type(base, static_cast<std::uint8_t>(q));
}

void split_specifier_attributes(decl_parse_state* state) {
  // Both lists are split by relinking their nodes, so no attribute is copied and each node ends up
  // in one list. Attributes already marked ak_ignored stay on the side where they were written.
  if (!state->specifier_attributes && !state->declaration_attributes) return;
  // Severity for a standard attribute that follows the specifiers but does not belong to a type: a
  // warning in GNU C++, an error otherwise.
  int cpp11_severity = gnu_cpp_mode() ? ds_warning : ds_error;
  // Non-type attributes of the specifiers move to the declaration.
  il_attribute* keep = nullptr;
  il_attribute** keep_tail = &keep;
  il_attribute** declaration_end = &state->declaration_attributes;
  for (il_attribute* a = state->specifier_attributes; a;) {
    // The successor is saved before the link is cleared, since the node may be appended to the
    // other list, where its next pointer gets a new meaning.
    il_attribute* next = a->next;
    a->next = nullptr;
    if (a->attribute_kind != ak_ignored && !is_type_attribute(a)) {
      if (a->byte == as_standard) {
        diag_at_str(cpp11_severity, 1990, &a->position, a->names[0]);
        // The attribute still moves to the declaration, but marked ignored, so the tests on
        // attribute_kind further down pass over it.
        a->attribute_kind = ak_ignored;
      }
      declaration_end = append_after(declaration_end, a);
    } else {
      *keep_tail = a;
      keep_tail = &a->next;
    }
    a = next;
  }
  // Type attributes written before the declaration move to the type.
  il_attribute* decl_keep = nullptr;
  il_attribute** decl_tail = &decl_keep;
  // This walk also meets the nodes that the first loop appended. They are not type attributes, so
  // they stay. keep_tail continues from the first loop, which places the moved attributes behind
  // those written with the specifiers.
  for (il_attribute* a = state->declaration_attributes; a;) {
    il_attribute* next = a->next;
    a->next = nullptr;
    if (a->attribute_kind != ak_ignored && is_type_attribute(a)) {
      // A standard attribute in front of a declaration belongs to what is declared, so it may not
      // move to the type as the other syntaxes may. It is reported, marked ignored and left in
      // place.
      if (a->byte == as_standard) {
        diag_at_str(ds_error, 1990, &a->position, a->names[0]);
        a->attribute_kind = ak_ignored;
        *decl_tail = a;
        decl_tail = &a->next;
      } else {
        *keep_tail = a;
        keep_tail = &a->next;
      }
    } else {
      *decl_tail = a;
      decl_tail = &a->next;
    }
    a = next;
  }
  // The new heads are stored once both walks are over. The type attributes can then be applied
  // below from one complete list.
  state->specifier_attributes = keep;
  state->declaration_attributes = decl_keep;
  if (state->specifier_attributes && state->type_slot && !is_error_type(state->type_slot))
    state->type_slot = apply_type_attributes(state->type_slot, state->specifier_attributes);
  // The declaration's own attributes: properties and DLL interfaces.
  for (il_attribute* a = state->declaration_attributes; a; a = a->next) {
    if (a->attribute_kind != ak_property) continue;
    // A property is accepted only when the innermost scope is a class, struct or union. The depth
    // is tested first because a negative one means there is no entry to index.
    bool in_class = scope_stack_depth >= 0 && scope_stack[scope_stack_depth].kind == sck_class_struct_union;
    if (!in_class) {
      error_at_str(2003, &a->position, a->names[0]);
      a->attribute_kind = ak_ignored;
    }
  }
  // The modifiers are passed by address, so this call has to precede the dllimport test that reads
  // them. An imported declaration with no written storage class then counts as extern.
  check_dll_attributes(state->declaration_attributes, &state->declaration_modifiers);
  if (state->storage_class_written == sc_unspecified && !state->context_bit &&
      (state->declaration_modifiers & dmod_dllimport))
    state->storage_class_written = sc_extern;
}

// --- Deferred checks ---------------------------------------------------------------------

bool variable_is_thread_local(const il_variable* v) { return v->variable_flags[6] & vf6_thread_local; }
// Thread storage can be requested by a modifier, by a specifier flag or by an attribute. All three
// attribute lists are searched, because one written after the declarator is in
// trailing_attributes.
bool declaration_is_thread_local(const decl_parse_state* state) {
  if ((state->declaration_modifiers & dmod_thread) || (state->specifier_flags & dsf_c11_thread_local)) return true;
  for (const il_attribute* list : {state->declaration_attributes, state->specifier_attributes,
                                   state->trailing_attributes})
    for (const il_attribute* a = list; a; a = a->next)
      if (a->attribute_kind == ak_thread) return true;
  return false;
}
void mark_variable_thread_local(il_variable* v) { v->variable_flags[6] |= vf6_thread_local; }

// Each test returns after its message, so a declaration gets at most one error here and the
// variable is marked only when every test has passed. Without an entity there is nothing to check.
void check_c11_thread_local(deferred_decl_action* action, decl_parse_state* state) {
  fe_symbol* s = state->entity;
  if (!s) return;
  const source_position* pos = &action->position;
  if (s->kind != sk_variable && s->kind != sk_static_data_member) {
    error_at(2660, pos);
    return;
  }
  if (state->declaration_modifiers & dmod_thread) {
    error_at(1394, pos);
    return;
  }
  storage_class sc = state->sclass;
  // sc_auto passes this test although C forbids it in a block; the test further down reports that
  // case with its own message. Other classes, such as register, stop here.
  if (sc != sc_extern && sc != sc_static && sc != sc_unspecified && sc != sc_auto) {
    error_at(1393, pos);
    return;
  }
  // True when the declaration's scope is nested within a function and is neither the file nor a
  // namespace. The depths are tested before scope_stack is indexed.
  bool block = scope_stack_depth >= 0 && function_scope_depth >= 0 && declaration_scope_depth > 0 &&
               scope_stack[declaration_scope_depth].kind != sck_file &&
               scope_stack[declaration_scope_depth].kind != sck_namespace;
  // Looks at the storage class as written, not at the one worked out in sclass. In a C block
  // "_Thread_local int x;" is an error, while "static _Thread_local int x;" is accepted.
  if (c_mode() && block && state->storage_class_written != sc_extern && state->storage_class_written != sc_static) {
    error_at(2705, pos);
    return;
  }
  if (auto* v = static_cast<il_variable*>(s->data)) mark_variable_thread_local(v);
}

// A destructor cannot be constexpr, nor a constructor of a class with
// virtual bases. In a class template's pattern the bases may still depend
// on its parameters, and an instance's constructor that breaks the rule
// just is not constexpr.
static void check_constexpr_member_function(il_routine* r, const source_position* pos) {
  // A definition's check runs again at the end of its declaration.
  if (!r || !routine_is_constexpr(r)) return;
  if (r->special_kind == sfk_destructor) {
    error_at(2554, pos);
    // Clearing the flag makes the repeated check return at its first test, so the error is given
    // once and later code sees an ordinary destructor.
    r->routine_flags[routine_constexpr_byte] &= static_cast<uint8_t>(~routine_constexpr_flag);
    return;
  }
  if (r->special_kind != sfk_constructor) return;
  il_type* cls = member_function_class(r);
  if (!cls || !class_has_virtual_bases(cls)) return;
  if (!(cls->class_part.class_flags[ccf_class] & ccf_class_template_instance)) error_at(2562, pos);
  r->routine_flags[routine_constexpr_byte] &= static_cast<uint8_t>(~routine_constexpr_flag);
}

// The rule depends on what the declarator turned out to declare: variables need a literal type,
// member functions have their own check, and other functions and templates pass. Any other kind of
// entity is an error.
void check_constexpr_declaration(deferred_decl_action* action, decl_parse_state* state) {
  fe_symbol* s = state->entity;
  if (!s) return;
  const source_position* pos = &action->position;
  if (s->kind == sk_variable || s->kind == sk_static_data_member) {
    auto* v = static_cast<il_variable*>(s->data);
    il_type* t = v ? v->type : nullptr;
    // Some types are let through: an error type has been reported already, references are allowed,
    // a dependent type cannot be judged yet, and an array without a bound may still get one from
    // its initializer.
    if (t && !is_error_type(t) && !is_reference_type(t) && !is_literal_or_dependent_type(t) &&
        !is_unknown_bound_array_type(t)) {
      error_at(2561, pos);
      // The variable stays declared but loses constexpr, so later uses do not expect a constant
      // value from it.
      if (v) v->variable_flags[6] &= static_cast<std::uint8_t>(~vf6_constexpr);
    }
    return;
  }
  if (s->kind == sk_member_function) {
    check_constexpr_member_function(static_cast<il_routine*>(s->data), pos);
    return;
  }
  // A variable template's instances are checked as they are defined.
  if (s->kind == sk_routine || s->kind == sk_function_template || s->kind == sk_variable_template) return;
  error_at(2545, pos);
}

void check_noreturn_declaration(deferred_decl_action* action, decl_parse_state* state) {
  // Its position leaves the list.
  for (position_list_node** link = &state->noreturn_positions; *link; link = &(*link)->next) {
    // link points at the pointer that leads to the node, so removing the first node needs no
    // special case. This happens before the entity is examined, and the position therefore leaves
    // the list even when the checks below fail.
    if (compare_positions((*link)->position, action->position) == 0) {
      *link = (*link)->next;
      break;
    }
  }
  fe_symbol* s = state->entity;
  if (!s) return;
  if (s->kind != sk_routine && s->kind != sk_member_function) {
    error_at(2689, &action->position);
    return;
  }
  auto* r = static_cast<il_routine*>(s->data);
  if (!r || !r->type) return;
  il_type* t = skip_typerefs(r->type);
  // The property is recorded in the function type, not in the routine entry. Typedefs are skipped
  // first because the supplement belongs to the underlying routine type.
  if (t && t->kind == tk_routine) t->routine.routine_supplement->routine_type_flags_2 |= rtf2_noreturn;
}
