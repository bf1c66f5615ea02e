// Macro definitions: the record behind a macro symbol, the item format of
// replacement lists, #define and #undef, the redefinition rules, the makers
// that other modules use to define macros from strings, and the rendering
// of a definition back as text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cfe/diag/line_map.h"
#include "cfe/names/symbols.h"

struct fe_symbol;
struct identifier_entry;
struct il_macro;

// Bits of macro_definition::flags.
enum : std::uint8_t {
  mdf_object_like = 0x01,
  mdf_protected = 0x02,  // predefined: #undef and redefinition are restricted
  mdf_dynamic = 0x04,    // its value depends on the time of translation
  mdf_variadic = 0x08,
  mdf_system = 0x10,     // defined by the system set-up
  mdf_kept_bits = 0xE0,  // kept when a record is reused
};

struct macro_parameter {
  const char* name;
  macro_parameter* next;
  bool used_expanded;  // referred to in the expanded form (item 6)
};

// Kinds of the operator macros, which have no replacement list: their
// expansion is computed at each use.
enum operator_macro_kind : std::uint8_t {
  omk_none = 0,
  omk_line,
  omk_file,
  omk_base_file,
  omk_vexa_file,
  omk_vexa_base_file,
  omk_defined,
  omk_if_has_feature,  // the #if form of __has_feature
  omk_pragma,          // _Pragma
  omk_ms_pragma,       // __pragma
  omk_counter,
  omk_timestamp,
  omk_stdc,            // __STDC__ computed at each use
  omk_option,
  omk_has_include,
  omk_has_include_next,
  omk_clang_has_feature,
  omk_has_extension,
  omk_has_attribute,
  omk_has_builtin,
};

struct macro_definition {
  std::uint8_t flags;
  std::uint8_t operator_kind;  // operator_macro_kind
  std::uint16_t parameter_count;
  macro_parameter* parameters;
  // Items ended by one zero byte; null for the operator macros.
  const unsigned char* replacement;
  std::uint32_t replacement_size;  // bytes, the end byte included
  il_macro* il_entry;
};

// Item codes of a replacement list. Every item starts with the code and a
// 24-bit count, low byte first.
enum : std::uint8_t {
  rli_text = 1,         // count: payload bytes; the payload follows
  rli_paste = 2,        // "##"
  rli_param_raw = 3,    // count: parameter number (from 1)
  rli_stringize = 4,    // "#"
  rli_charize = 5,      // "#@"
  rli_param_expanded = 6,
  rli_ms_variadic = 7,
};
constexpr std::size_t rli_header_size = 4;
inline std::uint32_t rli_count(const unsigned char* item) {
  return item[1] | (static_cast<std::uint32_t>(item[2]) << 8) | (static_cast<std::uint32_t>(item[3]) << 16);
}

inline macro_definition* macro_of(const fe_symbol* s) { return static_cast<macro_definition*>(s->data); }

// The macro symbol bound to an identifier, or null.
fe_symbol* find_macro_symbol(const identifier_entry* id);

// #define: the current token is the directive name. Answers the macro
// symbol or null. Also parses command-line definitions (see
// command_line_definition_text).
fe_symbol* do_define_directive();
void do_undef_directive();

// A system macro from strings (value null: no replacement list, as the
// operator macros have). An existing different definition is catastrophic
// error 1352; an identical one is left alone.
fe_symbol* define_predefined_macro(const char* value, const char* name, bool is_protected, bool dynamic,
                                   bool function_like);
fe_symbol* define_macro_from_strings(bool dynamic, bool is_protected, const char* name, const char* value);

// Enters a macro symbol for the definition (in the file scope, or in no
// scope while none is open).
fe_symbol* enter_macro_symbol(identifier_entry* id, source_position position, macro_definition* def);
// Enters a macro symbol removed earlier again (pop_macro).
void reenter_macro_symbol(fe_symbol* s);

// A replacement list holding the text as one text run (permanent memory).
const unsigned char* make_text_replacement_list(const char* text, std::uint32_t* out_size);

// When the whole text is one identifier: *out is its macro symbol (or null)
// and the answer is true.
bool find_macro_by_text(const char* text, std::size_t length, fe_symbol** out);

// "#define name(params) replacement"; the text lives until the next call.
const char* render_macro_definition(const fe_symbol* macro);
// Every definition, one per line, on the preprocessed-output stream.
void list_all_macro_definitions();

// The IL entries of definitions and undefinitions (only when the IL asks
// for them).
void make_macro_il_entry(fe_symbol* macro, source_position position);
// An #undef (the directive's position; none for the command line).
void make_undef_il_entry(fe_symbol* macro, const source_position* position);

// Set while a command-line definition is parsed (its text), and while the
// predefined set-up runs.
extern const char* command_line_definition_text;
extern bool predefined_setup_running;

// Whether the name has a macro that counts for #ifdef and defined: the
// operator symbols of defined, the #if __has_feature, _Pragma, __pragma and
// __option do not count.
bool macro_counts_as_defined(const identifier_entry* id);
// The same for #ifdef, #ifndef and "defined": a defined name is marked as
// used there (a use record in the cross-reference listing).
bool macro_tested_as_defined(const identifier_entry* id, const source_position* pos);

// Whether a macro of that name is defined now (include guards).
bool guard_macro_is_defined(const char* name);

// Set-up.
void init_macro_definitions_for_tu();
