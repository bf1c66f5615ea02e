// Declaration specifiers: the scan of a specifier sequence at the current
// token into the declaration state (types, storage class, function
// specifiers, qualifiers, attributes), the combination of the type
// keywords into one type, and the checks that wait for the declarator.
#pragma once

#include <cstdint>

#include "cfe/decl/decl_state.h"

struct source_range;
struct il_type;

// Scans the sequence; answers the specified type (also left in the state).
// The storage record, when given, receives the storage-class position in
// its third slot.
il_type* scan_decl_specifiers(std::uint32_t options, decl_parse_state* state, source_range* storage);
// The nonstandard specifiers after a comma between two declarators.
void scan_secondary_decl_specifiers(std::uint32_t options, decl_parse_state* state, source_range* storage);

// Whether a token can start a declarator (identifier, "(", "*", calling
// conventions, "__based", "__near", "__far"; in C++ also "&", "&&", "^",
// "%", "operator" and a member-pointer start).
bool token_can_start_declarator();

// Values of the working fields below, shared by the scan and the
// combination.
enum {
  bk_none = 0,
  bk_void = 1,
  bk_char = 2,
  bk_wchar_t = 3,
  bk_char16_t = 4,
  bk_char32_t = 5,
  bk_bool = 6,
  bk_int = 7,
  bk_float = 8,
  bk_double = 9,
  bk_named = 10,
  bk_class = 11,
  bk_enum = 12,
  bk_typename = 13,
  bk_auto = 14,
  bk_from_declarator = 15,
  bk_error = 16,
};
enum { sign_none = 0, sign_signed = 1, sign_unsigned = 2, sign_vector_bool = 3 };
enum {
  len_none = 0,
  len_short = 1,
  len_long = 2,
  len_pixel = 3,
  len_long_long = 4,
  len_int8 = 5,
  len_int16 = 6,
  len_int32 = 7,
  len_int64 = 8,
};

// The working values of one scan, combined into a type.
struct type_specifier_values {
  int basic_kind;     // bk_*
  int sign;           // sign_*
  int length;         // len_*
  bool vector;        // __vector or __vecreg
  bool vecreg;
  int complex_kind;   // 0 none, 1 _Complex, 2 _Imaginary
  il_type* named_type;
};
il_type* combine_type_specifiers(type_specifier_values* v, decl_parse_state* state,
                                 const source_position* position);
// Applies the scan's qualifier bits to the specified type.
il_type* apply_specifier_qualifiers(il_type* type, decl_parse_state* state);
// Divides the attributes met among the specifiers between type and
// declaration.
void split_specifier_attributes(decl_parse_state* state);

// The deferred checks queued by the scan.
void check_c11_thread_local(deferred_decl_action* action, decl_parse_state* state);
void check_constexpr_declaration(deferred_decl_action* action, decl_parse_state* state);
void check_noreturn_declaration(deferred_decl_action* action, decl_parse_state* state);

// Storage classes recorded on the IL entities by the deferred checks.
bool variable_is_thread_local(const struct il_variable* v);
// Whether the declaration being read makes its variable thread-local:
// "thread_local", "_Thread_local", "__thread" or a "thread" declspec (the
// latter applied only after the declaration is entered).
bool declaration_is_thread_local(const struct decl_parse_state* state);
void mark_variable_thread_local(struct il_variable* v);
