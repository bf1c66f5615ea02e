// Type text: an IL type written as C or C++ declarator text through an
// il_display_control block, in two halves around a declarator name: the
// prefix (specifier, qualifiers, pointer and reference marks, the opening
// parentheses a pointer to a routine or array needs) and the suffix
// (closing parentheses, parameter lists, array bounds). Diagnostics use it
// for the %t insert and around routine names of the %n insert.
#pragma once

#include <cstdint>

struct il_type;
struct il_display_control;

// Options of the prefix and suffix.
enum : unsigned {
  tto_drop_const = 0x01,     // const of an array's element is shown on the array
  tto_no_specifier = 0x02,   // only the declarator marks
};

// A null type writes "<null-type>".
void display_type(const il_type* type, il_display_control* block);
// inside_declarator: a pointer mark or a name follows, so routine and array
// types need "("; space_after: a blank ends a specifier or qualifier list;
// extra_qualifiers: added to the outermost level.
void display_type_prefix(const il_type* type, bool inside_declarator, bool space_after,
                         uint8_t extra_qualifiers, unsigned options, il_display_control* block);
void display_type_suffix(il_display_control* block, const il_type* type, bool after_parenthesis,
                         unsigned options);
void display_routine_params(il_display_control* block, const il_type* routine_type);
void display_type_qualifiers(uint8_t bits, il_display_control* block, bool space_after);
void display_type_specifier(il_display_control* block, const il_type* type);
// The spelling of an integer kind; plain char's kind is "char".
const char* integer_kind_name(int kind);
const char* float_kind_name(int kind);
const char* vector_kind_text(int kind);
const char* vecreg_kind_text(int kind);
const char* calling_convention_name(int code);
