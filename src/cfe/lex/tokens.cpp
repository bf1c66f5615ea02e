// Token kinds, the current token and the lexer settings.
#include "cfe/lex/tokens.h"

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_set>

#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/driver/fe_settings.h"
#include "com/driver/controls.h"

const char* const token_names[token_kind_count] = {
#define TOKEN(code, name, text) text,
#include "cfe/lex/token_kinds.def"
#undef TOKEN
};

const name_locator empty_name_locator = {};

current_token_record current_token;
std::uint32_t token_serial_counter;
lexer_settings_record lexer_settings;

void set_lexer_settings() {
  const front_end_settings& S = fe_settings;
  lexer_settings_record& L = lexer_settings;
  L = lexer_settings_record{};
  L.cplusplus = S.language_dialect == dialect_cpp;
  L.knr_c = S.language_dialect == dialect_knr_c;
  L.c99 = !L.cplusplus && S.std_version > 199900;
  L.cpp11 = L.cplusplus && S.std_version > 201102;
  L.gnu_mode = S.gnu_c_mode || S.gnu_cpp_mode;
  L.trigraphs = S.sw[opt_trigraphs] != 0;
  L.alternative_tokens = S.sw[opt_alternative_tokens] != 0;
  L.dollar_in_identifiers = S.sw[opt_dollar] != 0;
  L.multibyte_chars = S.sw[opt_multibyte_chars] != 0;
  L.keep_comments = S.keep_comments != 0;
  L.check_concatenations = S.sw[opt_check_concatenations] != 0;
  L.user_defined_literals = S.sw[opt_user_defined_literals] != 0;
  L.line_comments = L.cplusplus || L.c99 || L.gnu_mode || S.microsoft_mode;
  L.cr_ends_line = L.gnu_mode;
  L.nul_is_warning = L.gnu_mode;
  L.ucn_allowed = L.cplusplus || L.c99;
  L.unicode_literals = S.sw[opt_uliterals] != 0;
  L.raw_strings = L.cpp11;
  L.binary_constants = (L.gnu_mode && S.gnu_version > 40299) || S.clang_mode ||
                       (L.cplusplus && S.std_version >= 201400);
  L.digit_separators = L.cplusplus && S.std_version >= 201400;
  L.hex_floats = L.c99 || L.gnu_mode;
  L.traditional_preprocessing = L.knr_c || S.sw[opt_old_style_preprocessing] != 0;
  // Taken from control "altivec" by the target set-up and cleared by the
  // controls bridge for standard C.
  L.vector_keywords = vector_keywords != 0;
  L.variadic_macros = S.sw[opt_variadic_macros] != 0;
  L.cli_mode = S.cppcli_enabled || S.cppcx_enabled;
  L.cx_mode = S.cppcx_enabled != 0;
  L.long_long = S.sw[opt_long_long] != 0;
  L.single_precision_constants = single_precision_constants != 0;
}

bool token_spelling_is_identifier_like(token_kind kind) {
  if (kind < tok_lbracket || kind >= tok_last) return false;
  unsigned char c = static_cast<unsigned char>(token_names[kind][0]);
  return std::isalpha(c) || c == '_';
}

const char* intern_literal_suffix(const char* suffix) {
  static std::unordered_set<std::string> suffixes;
  return suffixes.insert(suffix).first->c_str();
}

void clear_current_token() {
  current_token.kind = tok_error;
  current_token.position = null_source_position;
  current_token.text_start = current_token.text_end = nullptr;
  current_token.text_length = 0;
  current_token.locator = empty_name_locator;
  current_token.literal_operator = nullptr;
  current_token.literal_suffix = nullptr;
  current_token.asm_text = nullptr;
  current_token.no_expand = current_token.no_expand_hard = false;
  current_token.owner = nullptr;
  current_token.from_pack_expansion = false;
}
