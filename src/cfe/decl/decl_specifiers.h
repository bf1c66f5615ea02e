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

// The working values of one scan, combined into a type.
struct type_specifier_values {
  int basic_kind;     // 0 none .. 16 error, see decl_specifiers.cpp
  int sign;           // 0 none, 1 signed, 2 unsigned, 3 vector bool
  int length;         // 0 none, 1 short, 2 long, 3 __pixel, 4 long long, 5-8 __int8..__int64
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
void mark_variable_thread_local(struct il_variable* v);
