// Type text: an IL type written as C or C++ declarator text, in two halves
// around a declarator name: the prefix (specifier, qualifiers, pointer and
// reference marks, opening parentheses) and the suffix (closing
// parentheses, parameter lists, array bounds). Diagnostics use it for the
// %t insert and around routine names of the %n insert.
#pragma once

#include <cstdint>

struct il_type;

// Where the text goes.
struct type_text_sink {
  void (*write)(const char* text, void* context);
  void* context;
};

void display_type(const il_type* type, const type_text_sink& out);
// inside_declarator: a declarator part follows, so routine and array types
// need "("; space_after: a blank ends a specifier or qualifier list.
void display_type_prefix(const il_type* type, bool inside_declarator, bool space_after,
                         uint8_t extra_qualifiers, const type_text_sink& out);
void display_type_suffix(const il_type* type, bool after_parenthesis, const type_text_sink& out);
void display_routine_params(const il_type* routine_type, const type_text_sink& out);
void display_type_qualifiers(uint8_t bits, bool space_after, const type_text_sink& out);
const char* integer_kind_name(int kind);
