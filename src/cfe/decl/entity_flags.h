// The flag bits that declaration processing gives meaning to in the IL
// records' flag bytes, named once so that every reader (layout, the operand
// layer, the translator) tests the same bit.
#pragma once

#include <cstdint>

#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/types/class_layout.h"

// --- Routine types (il_routine_type_supplement) --------------------------------------
// routine_type_flags: the marks of a target builtin's type.
enum : std::uint8_t { rtf_builtin = 0x18 };
// routine_type_flags_2 (low byte)
enum : std::uint16_t {
  rtf2_noreturn = 0x0001,
  rtf2_explicit_convention = 0x0010,
  rtf2_const = 0x0020,             // GNU "const"
  rtf2_warn_unused_result = 0x0040,
  rtf2_aligned = 0x0080,
  rtf2_implicit = 0x0100,          // an implicit function declaration
};
// byte2 of the supplement: the format description of format attributes
// and pragmas: bits 0-1 the kind (1 printf, 2 scanf, 3 strftime).
enum : std::uint8_t {
  rtfmt_printf = 1,
  rtfmt_scanf = 2,
  rtfmt_strftime = 3,
  rtfmt_kind_mask = 0x03,
};
// The language linkage of a routine type: bits 0-1 of `byte` (2 "C++", 3 "C").
inline int routine_type_linkage(const il_routine_type_supplement* s) { return s->byte & 0x03; }
inline void set_routine_type_linkage(il_routine_type_supplement* s, int linkage) {
  s->byte = static_cast<std::uint8_t>((s->byte & ~0x03) | (linkage & 0x03));
}

// --- Parameters (il_param_type::param_flags) --------------------------------------------
enum : std::uint8_t {
  ptf0_has_default_arg = 0x02,
  ptf0_default_arg_deferred = 0x08,
  // One of the parameters a function parameter pack of an instance is
  // written out as: no parameter without a default after a default.
  ptf0_pack_element = 0x10,
  ptf0_is_pack = 0x20,
  ptf0_param_array = 0x40,
  ptf0_transparent = 0x80,  // a transparent-union parameter
};
// param_flags[1]: the cv-qualifiers of a qualified parameter type (6 bits).
enum : std::uint8_t {
  ptf2_nonnull = 0x01,  // param_flags[2]: marked by the "nonnull" attribute
};

// --- Variables (il_variable::variable_flags) ---------------------------------------------
// The priority of a static object's initialization ("init_priority"), in
// word7: 0 none, else the priority plus one (65536 the default one).
inline unsigned variable_init_priority(const il_variable* v) {
  return v->word7 ? static_cast<unsigned>(v->word7 - 1) : 0xffffu;
}
inline void set_variable_init_priority(il_variable* v, unsigned priority) { v->word7 = priority + 1u; }
enum : std::uint8_t {
  // variable_flags[2]
  vf2_explicitly_instantiated = 0x10,  // a static data member of an instance, "template T X<A>::m;"
  vf2_template_instance = 0x20,  // an instance of a variable template
  vf2_specialized = 0x40,  // a static data member of an instance, explicitly specialized
  vf2_instantiated_elsewhere = 0x80,  // "extern template": another unit defines it
  // variable_flags[4]
  vf4_extern_c = 0x40,  // declared first with "C" linkage: named as written
  // variable_flags[3]
  vf3_weakref = 0x80,  // a weak reference to another name (the weakref attribute)
  // variable_flags[6]
  vf6_thread_local = 0x01,
  vf6_constexpr = 0x02,
  vf6_defined = 0x04,             // this unit has a definition
  vf6_tentative = 0x08,           // a C tentative definition
  vf6_declared_elsewhere = 0x10,  // an external declaration record also names it
  vf6_anonymous_union_object = 0x20,
  vf6_paren_initializer = 0x40,
  vf6_needs_definition_in_tu = 0x80,
  // variable_flags[7]
  vf7_weak = 0x01,
  vf7_common = 0x02,
  vf7_nocommon = 0x04,
  vf7_used = 0x08,
  vf7_unused = 0x10,
  vf7_volatile = 0x20,
  vf7_initialized = 0x40,
  vf7_vla = 0x80,
};
// byte10: the register number of a register variable with an asm name
// (0: none); flag10 0x01: the register is not yet allocated.

// --- Routines (il_routine::routine_flags) ------------------------------------------------
enum : std::uint8_t {
  // routine_flags[12]
  rf12_constexpr = 0x01,  // the constant evaluator reads it (cfe/types/const_eval.h)
  rf12_implicitly_declared = 0x02,
  rf12_inline_only = 0x04,    // GNU "extern inline": no out-of-line body
  rf12_is_main = 0x08,
  rf12_deleted = 0x10,
  rf12_defaulted = 0x20,
  rf12_asm_function = 0x40,
  rf12_predeclared = 0x80,
  // routine_flags[13]
  rf13_noinline = 0x01,
  rf13_always_inline = 0x02,
  rf13_weak = 0x04,
  rf13_alias = 0x08,
  rf13_used = 0x10,
  rf13_unused = 0x20,
  rf13_static_constructor = 0x40,
  rf13_static_destructor = 0x80,
  // routine_flags[14]
  rf14_naked = 0x01,
  rf14_nothrow = 0x02,
  rf14_malloc = 0x04,
  rf14_pure = 0x08,
  rf14_cold = 0x10,
  rf14_hot = 0x20,
  rf14_ifunc = 0x40,
  rf14_gnu_inline = 0x80,
  // routine_flags[15]
  rf15_declared_before_call = 0x01,
  rf15_called_before_inline = 0x02,
  rf15_has_alias_request = 0x04,
  rf15_no_instrument = 0x08,
  rf15_declared_in_block = 0x10,
  // C: a file-scope declaration without "inline" or with "extern" makes the
  // unit's definition an external one (C99 rules).
  rf15_external_declaration = 0x20,
  // C: the definition was written "extern inline" (GNU rules: for inlining only).
  rf15_extern_inline_definition = 0x40,
  // __declspec(safebuffers): no stack protector for the routine.
  rf15_safebuffers = 0x80,
  // routine_flags[16] (its other bits: class/member_functions.h)
  rf16_weakref = 0x80,  // a weak reference to another name (the weakref attribute)
};

// --- Fields (il_field) -------------------------------------------------------------------
// field_flags[1]: the layout's bits (packed, laid out, bit field, anonymous
// holder: cfe/types/class_layout.h) and these of the class code.
enum : std::uint8_t {
  ff1_has_initializer = 0x10,
  ff1_flexible_array = 0x20,
  ff1_erroneous = 0x80,
};
// flag_byte (its low three bits belong to the IL).
enum : std::uint8_t {
  ffb_signed_bit_field = 0x08,
  ffb_unnamed = 0x10,
};

// --- Constants made by initializers (il_constant::flags4) ------------------------------
enum : std::uint8_t {
  cf4_implicit = 0x01,           // an element the list left out
  cf4_compound_literal = 0x02,   // the value of a compound literal
  cf4_parenthesized = 0x04,      // from a parenthesized initializer
  cf4_vector_element = 0x08,
  cf4_from_pack_expansion = 0x10,
};
// il_constant::init_repeat.flags
enum : std::uint8_t { crf_value_has_designators = 0x01 };

// --- Dynamic initializations (il_dynamic_init::init_flags[0]) ----------------------------
// (0x01, 0x04 and 0x10 belong to the IL's lifetimes.)
enum : std::uint8_t {
  dif0_from_braces = 0x02,
  dif0_value_unused = 0x08,
  dif0_compound_literal = 0x20,
  dif0_conditional = 0x40,
};

// --- Types -------------------------------------------------------------------------------
// type_flags_2
enum : std::uint8_t {
  tf2_may_alias = 0x01,
  tf2_unused = 0x02,
  tf2_deprecated = 0x04,
  tf2_w64 = 0x08,
};
// type_flags_3 of class types (what the class code records).
enum : std::uint32_t {
  ctf3_has_flexible_array = 0x0001,
  ctf3_has_const_member = 0x0002,
  ctf3_has_volatile_member = 0x0004,
  ctf3_empty_gnu_struct = 0x0008,
  ctf3_anonymous = 0x0010,      // an anonymous union or struct member's class
  ctf3_has_fields = 0x0020,
  ctf3_local_class = 0x0040,
  ctf3_unresolved = 0x0080,     // made by __unresolved_type
  ctf3_final = 0x0100,
  ctf3_abstract_modifier = 0x0200,
  ctf3_sealed = 0x0400,
  ctf3_lambda_closure = 0x0800,  // the closure class of a lambda
  ctf3_lowered_complex = 0x1000,  // the structure form of a complex type
};
// Integer (enum) types: ief_0x20 marks an enum whose underlying kind is
// fixed by an explicit base; extra_flags of the integer part:
enum : std::uint8_t {
  ief2_packed = 0x01,
  ief2_unsigned_compatible = 0x02,
  ief2_has_body = 0x04,
  ief2_opaque = 0x08,
  // The fixed underlying type is bool, or a character type of its own
  // (wchar_t, char16_t, char32_t): the kind alone does not say so.
  ief2_bool_base = 0x10,
  ief2_char_base = 0x20,
};

// --- Labels, scopes ----------------------------------------------------------------------
enum : std::uintptr_t { lblf_local = 0x2 };
