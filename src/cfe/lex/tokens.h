// Token kinds, the current token and the lexer settings. The lexer keeps
// exactly one token current; every parser reads `current_token` and calls
// next_token to advance.
#pragma once

#include <cstdint>

#include "cfe/il/il_constants.h"
#include "cfe/diag/line_map.h"
#include "cfe/names/name_locator.h"

struct cached_token;
struct fe_symbol;

enum token_kind : std::uint16_t {
#define TOKEN(code, name, text) name = code,
#include "cfe/lex/token_kinds.def"
#undef TOKEN
};
constexpr int token_kind_count = tok_last + 1;  // 304

// The spelling of each kind, as diagnostics quote it.
extern const char* const token_names[token_kind_count];

struct current_token_record {
  token_kind kind;
  source_position position;  // line sequence number and column of the first character
  std::uint32_t serial;
  // Tells token captures whether they hold this token already; equal to
  // `serial` except where a cache says otherwise.
  std::uint32_t capture_serial;
  // First and last character of the token's text in the current input;
  // both null for a token taken from a cache.
  char* text_start;
  char* text_end;
  std::uint32_t text_length;
  name_locator locator;       // identifiers and the internal kinds 14, 17, 18
  il_constant constant;       // literals, "uuid", "false", "true"
  fe_symbol* literal_operator;  // user-defined literals
  const char* literal_suffix;   // their suffix (canonical spelling)
  char* asm_text;             // "__asm" blocks
  bool no_expand;
  bool no_expand_hard;
  cached_token* owner;  // the cached token a replayed token came from
  bool from_pack_expansion;  // its cached token's mark
};
extern current_token_record current_token;

// Increased by 2 before every token scanned from the input; the odd
// numbers are left for tokens made by splitting another.
extern std::uint32_t token_serial_counter;

// Settings of the lexer, derived from the front-end settings for every unit
// (multibyte_chars is also switched on by a UTF-8 byte-order mark and by a
// source read through a decoder).
struct lexer_settings_record {
  bool cplusplus;
  bool knr_c;
  bool c99;                // C at level C99 or later
  bool cpp11;              // C++11 or later
  bool gnu_mode;           // gnu_c_mode or gnu_cpp_mode
  bool trigraphs;
  bool alternative_tokens;
  bool dollar_in_identifiers;
  bool multibyte_chars;
  bool keep_comments;
  bool check_concatenations;
  bool user_defined_literals;
  bool line_comments;
  bool cr_ends_line;
  bool nul_is_warning;
  bool ucn_allowed;
  bool raw_strings;
  bool unicode_literals;
  bool binary_constants;
  bool digit_separators;   // C++14: 1'000'000
  bool hex_floats;
  bool traditional_preprocessing;
  bool vector_keywords;
  bool variadic_macros;
  bool cli_mode;
  bool cx_mode;
  bool long_long;          // "long long" is part of the language mode
  bool tolerant_c;
  bool single_precision_constants;
};
extern lexer_settings_record lexer_settings;

// Derives lexer_settings from the front-end settings.
void set_lexer_settings();

// Whether the kind's spelling starts with an identifier character.
bool token_spelling_is_identifier_like(token_kind kind);

// A permanent copy of a literal suffix (one copy per spelling).
const char* intern_literal_suffix(const char* suffix);

// Clears the current token (kind 0, no text, no position).
void clear_current_token();
