// Conversion tests and promotions: whether a value of one type converts
// implicitly to another and how (the conversion_info record the caller
// ranks by), the integral and default argument promotions, narrowing in
// braced initialization, the checks of explicit casts between pointers and
// integers, and the strict-aliasing test of pointer casts. No test issues
// a diagnostic: messages travel in the record or through out-parameters.
#pragma once

#include <cstdint>

struct il_type;
struct il_expr_node;
struct il_constant;
struct il_base_class;

struct conversion_info {
  il_base_class* base;          // derived-to-base (or handle, member-pointer) base record
  uint8_t member_pointer_direction;  // 1: base's member to derived's member
  uint8_t qualification_added;
  uint8_t pointer_to_void_or_null;
  uint8_t not_identity;
  uint8_t promotion;
  uint8_t enum_to_underlying;   // a promotion of an enumeration to its fixed underlying type
  uint8_t boolean;
  uint8_t boxing;
  uint8_t exception_spec_dropped;
  uint8_t deprecated_string;
  int message;                  // for the caller to issue; 0 for none
  uint8_t message_is_informative;
  uint8_t cli_array_handle;
  uint8_t real_to_complex;
  const il_constant* enumerator_check_constant;  // message 1787 later
  const il_type* enumerator_check_type;
  uint8_t string_to_handle;
};

void clear_conversion_info(conversion_info* info);

il_type* integral_promotion_type(il_type* t);
il_type* default_argument_promoted_type(il_type* t);

// The implicit standard conversion. The operand is the source expression
// (null for a type-only test), the constant its value when it is one; the
// context message is the caller's message for an incompatible operand (168
// argument, 1029 simple argument, 515 assignment, 172 cast).
int standard_conversion_possible(il_type* source, const il_expr_node* operand,
                                 const il_constant* constant, il_type* target, int context_message,
                                 int strict, conversion_info* info);
int pointer_conversion_possible(conversion_info* info, il_type* source, const il_expr_node* operand,
                                const il_constant* constant, il_type* target, int no_qualifier_check,
                                int strict, int context_message);
int member_pointer_conversion_possible(il_type* source, const il_expr_node* operand,
                                       const il_constant* constant, il_type* target, int reversed,
                                       conversion_info* info);
int handle_conversion_possible(il_type* source, il_type* target, int top_only, conversion_info* info);
int boxing_conversion_possible(il_type* source, il_type* target, conversion_info* info);

// C++: the qualification conversion through several pointer levels.
// Answers the result; *added when a level adds qualifiers; *message the
// Microsoft dropped-qualifier message.
int qualification_levels_compatible(il_type* target, il_type* source, int* added, bool report,
                                    int* message);
// C: const need not be added at every level.
int is_qualification_conversion(il_type* target, il_type* source, int lenient, int* added);

int routine_types_match(bool reversed, il_type* a, il_type* b, bool cli);
int exception_specs_allow(il_type* target, il_type* source);
int routine_type_is_nothrow(const il_type* t);
// Whether the routine is declared to throw nothing ("noexcept", "throw()"),
// exceptions enabled or not (a nothrow allocation function's null result).
int routine_type_declared_nothrow(const il_type* t);

// Narrowing in braced initialization: 0 or the message (2520, 2521, 2523).
int check_narrowing_conversion(const il_constant* constant, il_type* source, il_type* target,
                               int* message);

// The conversions a cast may perform: 1 when valid; *message and
// *is_warning say what the caller reports.
int cast_conversion_possible(il_type* source, const il_expr_node* operand, il_type* target,
                             int context_message, int* message, int* informative);
int inverse_standard_conversion_possible(il_type* target, il_type* source, conversion_info* info);
int pointer_integer_cast_check(il_type* target, il_type* source, int* message, int* is_warning);
int explicit_conversion_possible(il_type* source, const il_expr_node* operand, il_type* target,
                                 int* message, int* is_warning, bool address);
int cast_violates_strict_aliasing(il_type* a, il_type* b);

int vector_types_compatible(il_type* a, il_type* b, bool lenient, il_type** dominant);
int constant_not_an_enumerator(const il_type* enumeration, const il_constant* constant);

// Settings of the conversion tests beyond the language modes.
struct conversion_settings {
  bool lossy_conversion_warnings;
  bool scalar_to_vector;          // scalars convert to vectors
  bool w64_portability;           // Microsoft __w64 checks
  bool driver_c_language;         // the driver's C language setting
};
extern conversion_settings conversion_config;
