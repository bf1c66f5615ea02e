// Shared basic and derived types. Types are compared by identity wherever
// possible, so each basic type is made once per unit and each derived type
// (pointer, reference, qualified type, pointer to member, C++/CLI handle
// kinds) once per base type, found again through the base's derivation
// list.
#pragma once

#include <cstdint>
#include <vector>

#include "cfe/il/il_types.h"

enum derivation_code : uint8_t {
  dc_qualified = 0,
  dc_rvalue_reference = 1,
  dc_lvalue_reference = 2,
  dc_ptr_to_member = 3,
  dc_qualified_array_origin = 4,
  dc_handle = 5,
  dc_tracking_reference = 6,
  dc_interior_ptr = 7,
  dc_pin_ptr = 8,
  dc_platform_box = 9,
  dc_pointer = 11,
};

struct il_based_type_list_member {
  il_based_type_list_member* next;
  il_type* derived;
  derivation_code code;
  uint8_t unshared;  // dropped when the unit that made it ends
};

// A unit's list of base types whose derivation lists hold unshared members.
struct il_derivation_base_record {
  il_derivation_base_record* next;
  il_type* base;
};

// --- Basic types -------------------------------------------------------------
il_type* get_integer_type(integer_kind ik);
il_type* get_sized_integer_type(integer_kind ik);
il_type* get_signed_integer_type(integer_kind ik);
il_type* get_signed_sized_integer_type(integer_kind ik);
il_type* get_opposite_signedness_integer_type(integer_kind ik);
il_type* get_distinct_wchar_t_type();
il_type* get_char16_t_type();
il_type* get_char32_t_type();
il_type* get_bool_type();
il_type* get_wchar_t_type();
il_type* get_char16_type_or_integer();
il_type* get_char32_type_or_integer();
il_type* get_char_type_of_kind(int char_kind);
il_type* get_nullptr_type();
il_type* get_decltype_nullptr_type();
il_type* get_float_type(float_kind fk);
il_type* get_complex_type(float_kind fk);
il_type* get_imaginary_type(float_kind fk);
int complex_type_exists(float_kind fk);
int imaginary_type_exists(float_kind fk);
il_type* get_vector_type(vector_kind vk);
il_type* get_vecreg_type(vecreg_kind vk);
il_type* get_error_type();
il_type* get_unknown_type();
il_type* get_void_type();
il_type* make_string_array_type(int char_kind, uint64_t count);
il_type* make_char_array_type(uint64_t count);
// Every cache slot, in one fixed order (a precompiled header's restored
// prefix sets the slots of the basic types it made).
void basic_type_cache_slots(std::vector<il_type**>* out);
// Empties every cache (a new unit starts).
void clear_basic_type_caches();
// After the units of a run are matched: every cache points at the primary
// unit's basic type of its slot.
void rebuild_basic_type_caches();
// The run's registry of the primary unit's basic types starts empty.
void forget_primary_basic_types();

// --- Derived types -----------------------------------------------------------
il_type* find_derived_type(derivation_code code, il_type* base, uint8_t qualifiers,
                           uint8_t byte, int flag, const il_type* cls);
void record_derived_type(derivation_code code, il_type* base, il_type* derived);
il_type* make_pointer_type(il_type* pointee, uint8_t pointer_size_flags = 0);
il_type* make_reference_type(il_type* t);
il_type* make_rvalue_reference_type(il_type* t);
il_type* make_handle_type(il_type* t);
il_type* make_tracking_reference_type(il_type* t);
il_type* make_interior_ptr_type(il_type* t);
il_type* make_pin_ptr_type(il_type* t);
il_type* make_ptr_to_member_type(il_type* member_type, il_type* cls, uint8_t byte = 0);
// A pointer to member function: the routine type (copied when another
// class owns it) names the class as its this-class.
il_type* make_ptr_to_member_function_type(il_type* cls, il_type* routine_type);
il_type* make_qualified_type(il_type* t, uint8_t qualifiers);
il_type* requalify_type(const il_type* qualifier_source, il_type* t);
il_type* make_pointer_like_type(il_type* t, const il_type* of);
il_type* make_reference_like_type(il_type* t, const il_type* of);
// A reference declarator applied to a type that already is a reference:
// an rvalue reference stays one only when both are rvalue references.
il_type* collapse_reference_type(il_type* reference, bool rvalue_declarator);

// Per unit: the base types whose derivation lists hold unshared members.
extern il_derivation_base_record* unshared_derivation_bases;
void note_unshared_derivation(translation_unit* unit, il_type* base);
void purge_unshared_derivations();
// Registers the caches and the list above as per-unit state.
void register_shared_type_state();
// Derivations made while templates are being recorded stay per unit.
extern bool template_il_mode;

// --- Routine types -----------------------------------------------------------
il_type* make_routine_type(il_type* return_type, il_type* p1 = nullptr, il_type* p2 = nullptr,
                           il_type* p3 = nullptr, il_type* p4 = nullptr, il_type* p5 = nullptr,
                           bool flag_a = false, bool has_ellipsis = false);
il_param_type* make_param_type_at(il_type* type, source_position position);
void append_param_type(il_type* routine_type, il_param_type* param);
il_type* set_routine_type_this_class(il_type* routine_type, il_type* cls);
// A routine type that involves a C++/CLI generic parameter must use
// __clrcall: error 2427 for an ellipsis, warning 2426 for an explicit
// calling convention; either way the convention becomes __clrcall.
void check_generic_routine_type(il_type* routine_type, const source_position* position);
