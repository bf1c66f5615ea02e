// Operator macros and dynamic macros.
#include "cfe/pp/operator_macros.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/pp/directives.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_files.h"
#include "cfe/names/identifiers.h"
#include "cfe/pp/include_directives.h"
#include "cfe/lex/keywords.h"
#include "cfe/lex/lexer_setup.h"
#include "cfe/lex/line_reader.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/pp/macro_expand.h"
#include "cfe/pp/pragmas.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/types/target_desc.h"
#include "cfe/lex/whitespace_numbers.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/controls.h"

// The value the next __COUNTER__ yields: it is printed before the increment, so the first use in a
// unit gives 0 and the second 1.
unsigned long counter_value = 0;

// Answers of the attribute and built-in function modules, when built.
bool (*gnu_attribute_available)(const char* name) = nullptr;
// While this hook is null, feature_test_text answers "0" for every built-in name; the attribute
// hook above works the same way.
bool (*builtin_function_declared)(const char* name) = nullptr;

namespace {

// Each value indexes feature_on. A new one needs an assignment in compute_feature_settings, since
// the per-unit reset leaves it false otherwise.
enum feature_setting : int {
  fs_none,
  fs_always,
  fs_cpp11,
  fs_cpp14,
  fs_unicode_characters,
  fs_deprecated_with_message,
  fs_access_control_sfinae,
  fs_alignas,
  fs_auto_type,
  fs_binary_literals,
  fs_constexpr,
  fs_decltype,
  fs_delegating_constructors,
  fs_exceptions,
  fs_implicit_moves,
  fs_lambdas,
  fs_noexcept,
  fs_nullptr,
  fs_raw_strings,
  fs_rtti,
  fs_rvalue_references,
  fs_static_assert,
  fs_thread_local,
  fs_unicode_literals,
  fs_unrestricted_unions,
  fs_user_literals,
  fs_variadic_templates,
  fs_count
};

// One row serves two uses: name answers feature tests, while macro and value give a predefined
// macro. Both depend on the same setting, so the two answers cannot disagree.
struct feature_row {
  const char* name;
  feature_setting setting;
  // A null macro or value makes the row a test-only name: define_feature_macros skips it.
  const char* macro;
  const char* value;
};
const feature_row feature_table[] = {
#define FEATURE(name, setting, macro, value) {name, setting, macro, value},
#include "cfe/pp/feature_table.def"
#undef FEATURE
};

// Consulted only after feature_table has no row for the name, and only when
// opt_type_traits_helpers is on.
const char* const type_trait_names[] = {
#define TYPE_TRAIT(name) name,
#include "cfe/pp/type_trait_names.def"
#undef TYPE_TRAIT
};

const char* const cpp11_feature_names[] = {
#define CPP11_FEATURE(name) name,
#include "cfe/pp/cpp11_feature_names.def"
#undef CPP11_FEATURE
};

// The settings behind the feature table, completed with the predefined
// macros of a unit.
bool feature_on[fs_count];

bool is_cpp() { return fe_settings.language_dialect == dialect_cpp; }

// Derives every entry from the settings, the keyword switches and the lexer settings, so those
// must have their final values first. define_feature_macros and feature_test_text read the result.
void compute_feature_settings() {
  const front_end_settings& S = fe_settings;
  const bool cpp = is_cpp();
  // The dialect test matters because C versions share the number range: C with std_version 201112
  // would pass the comparison alone.
  const bool cpp11 = cpp && S.std_version >= 201103;
  const keyword_switch_set& K = keyword_switches;
  auto sw = [&](fe_option_number n) { return S.sw[n] != 0; };
  feature_on[fs_none] = false;
  feature_on[fs_always] = true;
  feature_on[fs_cpp11] = cpp11;
  feature_on[fs_cpp14] = cpp && S.std_version >= 201402;
  feature_on[fs_unicode_characters] = cpp && char16_char32_keywords != 0;
  // Unlike the language features around it, this one is not tied to C++; the GNU version alone
  // decides.
  feature_on[fs_deprecated_with_message] = S.gnu_version >= 40500;
  // The option is a negative one: setting it turns the feature off, even in C++11.
  feature_on[fs_access_control_sfinae] = cpp11 && !sw(opt_cpp11_sfinae_ignore_access);
  feature_on[fs_alignas] = cpp && K.alignas_kw;
  feature_on[fs_auto_type] = cpp && sw(opt_auto_type);
  feature_on[fs_binary_literals] = cpp && lexer_settings.binary_constants;
  feature_on[fs_constexpr] = cpp && K.constexpr_kw;
  feature_on[fs_decltype] = cpp && K.decltype_kw && !K.decltype_underscore_only;
  feature_on[fs_delegating_constructors] = cpp && sw(opt_delegating_constructors);
  feature_on[fs_exceptions] = cpp && sw(opt_exceptions);
  feature_on[fs_implicit_moves] = cpp && sw(opt_gen_move_operations);
  feature_on[fs_lambdas] = cpp && sw(opt_lambdas);
  feature_on[fs_noexcept] = cpp && K.noexcept_kw;
  feature_on[fs_nullptr] = cpp && sw(opt_nullptr);
  feature_on[fs_raw_strings] = cpp && lexer_settings.raw_strings;
  feature_on[fs_rtti] = cpp && sw(opt_rtti);
  feature_on[fs_rvalue_references] = cpp && sw(opt_rvalue_refs);
  feature_on[fs_static_assert] = cpp && K.static_assert_kw;
  feature_on[fs_thread_local] = cpp && K.thread_local_kw;
  feature_on[fs_unicode_literals] = cpp && sw(opt_uliterals);
  feature_on[fs_unrestricted_unions] = cpp && sw(opt_unrestricted_unions);
  feature_on[fs_user_literals] = cpp && sw(opt_user_defined_literals);
  feature_on[fs_variadic_templates] = cpp && sw(opt_variadic_templates);
}

// The name is given by pointer and length and need not end in a null. Comparing lengths first
// rejects prefixes and keeps memcmp within the row's name.
const feature_row* find_feature(const char* name, std::size_t n) {
  // The table is sorted; it is small enough to search in order.
  for (const feature_row& r : feature_table)
    if (std::strlen(r.name) == n && std::memcmp(r.name, name, n) == 0) return &r;
  return nullptr;
}

// --- Texts of the operator macros ----------------------------------------------------------

std::string string_literal_of_name(const char* name) {
  std::string out = "\"";
  // The bytes are read as unsigned so that those from 0x80 up do not compare as below 0x20; they
  // are copied unchanged.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    unsigned char c = *p;
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7F) {
      // Three octal digits are written even for small values, so a digit that follows in the name
      // cannot join the escape: a tab before "1" becomes \0111, read as \011 and then 1. The
      // buffer holds the backslash, the digits and the terminating null.
      char buffer[8];
      unsigned mask = TARG_CHAR_BIT >= 8 ? (1u << TARG_CHAR_BIT) - 1 : 0xFFu;
      std::snprintf(buffer, sizeof buffer, "\\%03o", c & mask);
      out += buffer;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  out.push_back('"');
  return out;
}

// Uses the file that the position maps to; when that name is null or empty, the entry on top of
// the source stack stands in, and with no entry the result is an empty string.
const char* file_name_of_position(std::uint32_t seq) {
  const char* file = nullptr;
  const char* full = nullptr;
  std::uint32_t line = 0;
  int at_end = 0;
  position_file_and_line(seq, &file, &full, &line, &at_end);
  if (file && *file) return file;
  return top_source_entry ? top_source_entry->display_name : "";
}

const char* primary_file_name() {
  il_source_file* primary = primary_source_file_record();
  if (primary) return source_file_record_name(primary);
  return source_stack_entry_at(0) ? source_stack_entry_at(0)->display_name : "";
}

// Reads the next token from the source with macro expansion off.
token_kind next_raw_token() {
  // The earlier setting is put back rather than simply switched on, so a caller that already had
  // expansion off keeps it off. With expansion on, the operand of defined would be replaced before
  // it could be looked up.
  bool saved = scanner_modes.expand_macros;
  scanner_modes.expand_macros = false;
  token_kind k = scan_source_token();
  scanner_modes.expand_macros = saved;
  return k;
}

// defined and the #if form of __has_feature.
token_kind expand_if_operator(int kind, const char* name_start) {
  // Outside an #if expression the name is an ordinary identifier, and nothing has been read yet.
  if (!scanner_modes.in_if_expression) return tok_identifier;
  source_position op_position = current_token.position;
  // Kept so that the white space skipped below can be given back if no operand follows.
  char* before = scan_cursor;
  skip_white_space_and_comments();
  auto c = static_cast<unsigned char>(*scan_cursor);
  bool operand_follows = c == '(' || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$' ||
                         c >= 0x80 || (c == '\\' && (scan_cursor[1] == 'u' || scan_cursor[1] == 'U'));
  if (!operand_follows) {
    // Skipping may have moved the cursor from an inserted text to the line buffer or the reverse;
    // the old position is restored only when both lie on the same side.
    if (in_line_buffer(before) == in_line_buffer(scan_cursor)) scan_cursor = before;
    return tok_identifier;
  }
  // Every path from here on runs down to the restore below. An early return added in between would
  // leave raw mode set.
  bool saved_raw = scanner_modes.raw_mode;
  scanner_modes.raw_mode = true;
  next_raw_token();
  identifier_entry* operand = nullptr;
  source_position operand_position = null_source_position;
  bool result = false;
  // Set when the answer is already fixed, so that the lookup after the operand is skipped.
  bool decided = false;
  if (current_token.kind == tok_identifier) {
    operand = identifier_of_current_token();
    operand_position = current_token.position;
  } else if (current_token.kind == tok_lparen) {
    next_raw_token();
    if (current_token.kind == tok_identifier) {
      operand = identifier_of_current_token();
      operand_position = current_token.position;
      // In the parenthesized form __VA_ARGS__ counts as defined without any lookup.
      if (std::strcmp(operand->name, "__VA_ARGS__") == 0) {
        result = true;
        decided = true;
      }
      // text_end points at the last character of the token, not past it, hence the + 1. This is
      // where reading resumes if the token after the operand has no text of its own.
      char* operand_end = current_token.text_end + 1;
      next_raw_token();
      if (current_token.kind != tok_rparen) {
        // A line that ends before the ")" gets only a remark in this mode, and the directive is
        // not marked as failed. The operand is still evaluated in both cases.
        bool mild = fe_settings.microsoft_mode && fe_settings.microsoft_version <= 1300 &&
                    current_token.kind == tok_newline;
        diag_at(mild ? ds_remark : ds_error, 18, &current_token.position);
        if (!mild) directive_error_reported = true;
        // The token is read again.
        scan_cursor = current_token.text_start ? current_token.text_start : operand_end;
      } else if (kind == omk_defined && fe_settings.sw[opt_microsoft_bugs] && name_start &&
                 !in_line_buffer(name_start)) {
        // Here the spelling of defined itself lies outside the line buffer, as it does when it
        // comes from an expansion. The answer is then 0, whatever the operand.
        warning_at(2536, &op_position);
        result = false;
        decided = true;
      }
    } else {
      // No operand was found, so the result stays 0; the cursor goes back for the unexpected token
      // to be read again.
      error_at(40, &current_token.position);
      directive_error_reported = true;
      if (current_token.text_start) scan_cursor = current_token.text_start;
    }
  } else {
    error_at(40, &current_token.position);
    directive_error_reported = true;
  }
  scanner_modes.raw_mode = saved_raw;
  if (!decided && operand) {
    if (kind == omk_if_has_feature)
      result = has_cpp11_feature(operand->length, operand->name);
    else
      result = macro_tested_as_defined(operand, &operand_position);
  }
  make_if_constant(result ? 1 : 0);
  // The current token is by now the last one read for the operand, and make_if_constant does not
  // set a position; the constant takes that of the operator.
  current_token.position = op_position;
  return tok_int_constant;
}

// Reads "(", a name and ")" from the source and returns the setting of that name. Only a missing
// "(" ends it early; after other errors it reads on to the ")" so that the operand is consumed,
// and the value stays 0 for an unknown name.
int evaluate_option() {
  next_raw_token();
  if (current_token.kind != tok_lparen) {
    error_at(126, &current_token.position);
    return 0;
  }
  next_raw_token();
  // These option names may arrive as keyword tokens, whose kind the test below does not accept, so
  // they are recognized by spelling.
  static const char* const keyword_names[] = {"const", "signed", "volatile", "inline", "wchar_t", "bool"};
  bool acceptable = current_token.kind == tok_identifier || current_token.kind == tok_pp_number ||
                    current_token.kind == tok_int_constant;
  std::string name = current_token.text_start && current_token.text_end
                         ? std::string(current_token.text_start, current_token.text_end + 1)
                         : std::string();
  for (const char* k : keyword_names) acceptable |= name == k;
  if (!acceptable) error_at(1694, &current_token.position);
  int value = 0;
  int id = find_ctrl(name.c_str());
  const front_end_settings& S = fe_settings;
  const bool c_dialect = S.language_dialect != dialect_cpp;
  // The name is tried as a control first, then as a value of CTRL_c, then as a value of CTRL_std.
  // A hidden control is treated like an unknown name and falls through to the later tests. A list
  // control answers whether it has items, not a number.
  if (id && !(ctrl_table[id].flags & CF_HIDDEN)) {
    value = (ctrl_table[id].flags & CF_LIST) ? (ctrl_items(id) != nullptr) : ctrl_num(id);
  } else if (ctrl_name_allowed(ctrl_table[CTRL_c], name.c_str()) && ctrl_table[CTRL_c].allowed) {
    value = ctrl_list_contains(CTRL_c, name.c_str());
  } else if (ctrl_name_allowed(ctrl_table[CTRL_std], name.c_str()) && ctrl_table[CTRL_std].allowed) {
    // The answers come from the dialect and version in effect. C++ with std_version 201402 gives
    // cpp11 = 1 and cpp03 = 0, and both C names give 0. An allowed name other than these four
    // yields 0 without an error.
    if (name == "c99")
      value = c_dialect && S.std_version >= 199901;
    else if (name == "c89")
      value = c_dialect && S.std_version <= 199900;
    else if (name == "cpp11")
      value = !c_dialect && S.std_version >= 201103;
    else if (name == "cpp03")
      value = !c_dialect && !(S.std_version >= 201103);
  } else {
    error_at(1695, &current_token.position);
  }
  next_raw_token();
  if (current_token.kind != tok_rparen) error_at(18, &current_token.position);
  return value;
}

// Reads the parenthesized header name and reports whether the header can be found. A syntax error
// is diagnosed and answers false.
bool evaluate_has_include(bool include_next) {
  // The primary file was not itself found through an include search, so there is no place to
  // continue from; after the warning an ordinary search is made.
  if (include_next && at_primary_file()) {
    warning_at(2685, &current_token.position);
    include_next = false;
  }
  // A depth of at least 1 makes expand_operator_macro leave _Pragma and __pragma as identifiers
  // while the operand is read. The guard lowers it again on each of the returns below.
  ++expansion_depth;
  struct depth_guard {
    ~depth_guard() { --expansion_depth; }
  } guard;
  bool saved_raw = scanner_modes.raw_mode;
  scanner_modes.raw_mode = true;
  struct raw_guard {
    bool value;
    ~raw_guard() { scanner_modes.raw_mode = value; }
  } restore{saved_raw};
  next_raw_token();
  if (current_token.kind != tok_lparen) {
    error_at(126, &current_token.position);
    return false;
  }
  // The header name is read as a unit right after the "(", because ordinary scanning would split
  // <a/b.h> into several tokens.
  if (!read_header_name()) {
    error_at(13, &current_token.position);
    return false;
  }
  // The form comes from the spelling in the source; an alias replaces only the name, not the way
  // it is searched for.
  bool angle = header_name_is_angle_form();
  std::string name;
  if (const char* alias = find_include_alias()) {
    name = alias;
  } else {
    std::size_t length = 0;
    name = header_name_to_file_name(false, &length);
  }
  next_raw_token();
  if (current_token.kind != tok_rparen) {
    error_at(18, &current_token.position);
    return false;
  }
  // Only a warning: the search below still runs with include_next set.
  if (include_next && is_absolute_path(name.c_str())) warning_at(2686, &current_token.position);
  return header_exists(name.c_str(), angle, include_next);
}

// The identifier inside a clang feature test, or an empty string.
std::string feature_test_argument(const macro_argument_texts& arg, source_position position) {
  // The version decides whether a macro used as the argument is seen through: with X defined as
  // cxx_lambdas, versions above 30299 test cxx_lambdas and earlier ones test X.
  const std::string& text = fe_settings.clang_version > 30299 ? arg.expanded : arg.raw;
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A null byte starts a two-byte mark. This increment and the one of the loop skip both, so the
    // bytes 0, mark, 'a', 'b' leave "ab".
    if (text[i] == 0) {
      ++i;
      continue;
    }
    name.push_back(text[i]);
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  std::size_t first = name.find_first_not_of(" \t");
  name = first == std::string::npos ? std::string() : name.substr(first);
  // Blanks are trimmed only at the ends, so an argument of two words such as "a b" still fails on
  // the inner blank and is diagnosed.
  bool identifier = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) identifier &= c == '_' || c == '$' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                    (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
  if (!identifier) {
    diag_at(ds_discretionary, 2684, &position);
    return std::string();
  }
  // Strips the underscores of the reserved spelling: "__cold__" has 8 characters, and substr(2, 4)
  // gives "cold". The minimum of 5 ensures that at least one character remains; names longer than
  // 63 are kept as written.
  if (name.size() >= 5 && name.size() <= 63 && name.compare(0, 2, "__") == 0 &&
      name.compare(name.size() - 2, 2, "__") == 0)
    name = name.substr(2, name.size() - 4);
  return name;
}

}  // namespace

// --- Interface ---------------------------------------------------------------------------------

token_kind make_if_constant(long long value) {
  il_constant* c = &current_token.constant;
  init_constant(c, ck_integer);
  // C99 and later evaluate #if in the widest integer type of the target; the other dialects use
  // long here.
  bool intmax = fe_settings.language_dialect != dialect_cpp && fe_settings.std_version >= 199901;
  integer_kind kind = intmax ? static_cast<integer_kind>(targ_largest_int_kind) : static_cast<integer_kind>(ik_long);
  set_integer_constant_value(c, target_integer_value{static_cast<std::uint64_t>(value)}, kind);
  // The token keeps pointers to its text, so the strings must be static, and they must not be
  // written through those pointers. text_end is the last character, the 'L'. Any nonzero value is
  // spelled 1L, while the constant holds the value itself.
  static const char* const texts[2] = {"0L", "1L"};
  const char* text = value ? texts[1] : texts[0];
  current_token.text_start = const_cast<char*>(text);
  current_token.text_end = const_cast<char*>(text) + 1;
  current_token.kind = tok_int_constant;
  return tok_int_constant;
}

bool has_cpp11_feature(std::size_t length, const char* name) {
  std::string n(name, length);
  // This name is answered before the standard is checked, so it holds in every mode; the listed
  // names need the standard to be exactly "cpp11".
  if (n == "cxx_default_function_template_args") return true;
  if (!ctrl_std.cpp_std || std::strcmp(ctrl_std.cpp_std, "cpp11") != 0) return false;
  for (const char* f : cpp11_feature_names)
    if (n == f) return true;
  return false;
}

// Both kinds of slash separate, so "dir\sub/a.h" gives "a.h", and a path ending in a separator
// gives an empty string. The result points into the argument and lives only as long as it does.
const char* path_base_name(const char* path) {
  if (!path) return nullptr;
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

// These kinds are answered by feature_test_text from collected argument texts. They have no case
// in expand_operator_macro, which would return them as plain identifiers. The list must match the
// operators defined as function-like in define_operator_macros.
bool operator_takes_collected_argument(int kind) {
  return kind == omk_clang_has_feature || kind == omk_has_extension || kind == omk_has_attribute ||
         kind == omk_has_builtin;
}

// The returned value tells which output is set: or_text fills *text, or_kind fills *result_kind,
// and or_rescan fills neither. Operators with an operand read it from the source themselves, which
// replaces the current token.
operator_result expand_operator_macro(fe_symbol* macro, int kind, std::string* text, token_kind* result_kind) {
  const front_end_settings& S = fe_settings;
  const std::uint32_t seq = current_token.position.seq;
  char buffer[32];
  (void)macro;
  switch (kind) {
    case omk_line: {
      const char* file = nullptr;
      const char* full = nullptr;
      std::uint32_t line = 0;
      int at_end = 0;
      position_file_and_line(seq, &file, &full, &line, &at_end);
      std::snprintf(buffer, sizeof buffer, "%lu", static_cast<unsigned long>(line));
      *text = buffer;
      return or_text;
    }
    case omk_file:
      *text = string_literal_of_name(file_name_of_position(seq));
      return or_text;
    case omk_vexa_file:
      *text = string_literal_of_name(path_base_name(file_name_of_position(seq)));
      return or_text;
    case omk_base_file:
      *text = string_literal_of_name(primary_file_name());
      return or_text;
    case omk_vexa_base_file:
      *text = string_literal_of_name(path_base_name(primary_file_name()));
      return or_text;
    case omk_stdc: {
      // The answer is 1 only in strict mode and outside system headers.
      bool zero = position_in_system_header(seq) || !S.strict_mode;
      *text = zero ? "0" : "1";
      return or_text;
    }
    case omk_counter:
      std::snprintf(buffer, sizeof buffer, "%lu", counter_value++);
      *text = buffer;
      return or_text;
    case omk_timestamp: {
      std::string time;
      // The time is that of the file now being read, not of the primary file. When there is no
      // time, the quoted <unknown> keeps the result a string literal.
      const char* name = top_source_entry ? top_source_entry->full_name : nullptr;
      if (!name || !file_time_text(name, true, time) || time.empty()) time = "<unknown>";
      *text = "\"" + time + "\"";
      return or_text;
    }
    case omk_option: {
      // Not followed by "(" (on its line), the name is an ordinary
      // identifier: system headers use it as a parameter name.
      const char* p = scan_cursor;
      while (*p == ' ' || *p == '\t') ++p;
      // Only a local pointer has moved, so the scanner still sees the blanks when the name is
      // returned as an identifier.
      if (*p != '(') {
        *result_kind = tok_identifier;
        return or_kind;
      }
      std::snprintf(buffer, sizeof buffer, "%i", evaluate_option());
      *text = buffer;
      return or_text;
    }
    case omk_has_include:
    case omk_has_include_next:
      *text = evaluate_has_include(kind == omk_has_include_next) ? "1" : "0";
      return or_text;
    case omk_defined:
    case omk_if_has_feature:
      *result_kind = expand_if_operator(kind, current_token.text_start);
      return or_kind;
    case omk_pragma:
    case omk_ms_pragma: {
      // Inside an expansion the operator is left in place as an identifier instead of being
      // carried out while texts are still being built.
      if (expansion_depth >= 1) {
        *result_kind = tok_identifier;
        return or_kind;
      }
      bool ok = kind == omk_pragma ? do_pragma_operator() : do_ms_pragma_operator();
      if (!ok) {
        // End of source is kept as it is so that the caller can still see it; any other token
        // becomes an error token.
        if (current_token.kind != tok_end_of_source) current_token.kind = tok_error;
        *result_kind = current_token.kind;
        return or_kind;
      }
      return or_rescan;
    }
    default:
      *result_kind = tok_identifier;
      return or_kind;
  }
}

std::string feature_test_text(int kind, const macro_argument_texts* arguments, int count, source_position position) {
  // A wrong number of arguments answers "0" without a diagnostic; so does an argument that
  // feature_test_argument rejects, which has been diagnosed there.
  if (count != 1) return "0";
  std::string name = feature_test_argument(arguments[0], position);
  if (name.empty()) return "0";
  switch (kind) {
    case omk_clang_has_feature:
    case omk_has_extension: {
      // A row found here is final: when its setting is off the answer is "0", and the type trait
      // names are not tried. Both operators give the same answers.
      if (const feature_row* r = find_feature(name.data(), name.size())) return feature_on[r->setting] ? "1" : "0";
      if (fe_settings.sw[opt_type_traits_helpers])
        for (const char* t : type_trait_names)
          if (name == t) return "1";
      return "0";
    }
    case omk_has_attribute:
      if (!lexer_settings.gnu_mode || !gnu_attribute_available) return "0";
      return gnu_attribute_available(name.c_str()) ? "1" : "0";
    case omk_has_builtin:
      return builtin_function_declared && builtin_function_declared(name.c_str()) ? "1" : "0";
    default:
      return "0";
  }
}

// --- Definitions ------------------------------------------------------------------------------------

namespace {

// Registers the name as a predefined macro, then stores the kind by which its expansion is chosen.
// Without a definition for the symbol, no kind is stored.
void define_operator(const char* name, operator_macro_kind kind, bool dynamic = false, bool function_like = false) {
  fe_symbol* s = define_predefined_macro(nullptr, name, true, dynamic, function_like);
  if (macro_definition* d = macro_of(s)) d->operator_kind = kind;
}

// GNU mode enables the operator whatever the standard; otherwise it takes C++11 or C99.
bool pragma_operator_enabled() {
  const front_end_settings& S = fe_settings;
  if (lexer_settings.gnu_mode) return true;
  if (S.language_dialect == dialect_cpp) return S.std_version >= 201103;
  return S.language_dialect == dialect_c && S.std_version >= 199901;
}

}  // namespace

// Has to run after init_operator_macros_for_tu, which clears the table, and before
// define_feature_macros, which reads it.
void complete_feature_settings() { compute_feature_settings(); }

// Before the settings are computed every entry is false, and this would define nothing.
void define_feature_macros() {
  for (const feature_row& r : feature_table)
    if (r.macro && r.value && feature_on[r.setting]) define_macro_from_strings(false, true, r.macro, r.value);
}

void define_operator_macros() {
  const front_end_settings& S = fe_settings;
  define_operator("__LINE__", omk_line);
  define_operator("__FILE__", omk_file);
  define_operator("defined", omk_defined);
  // In clang mode this is a function-like macro whose argument is collected and which works
  // anywhere. Otherwise it is object-like, reads its own operand and acts only within #if.
  define_operator("__has_feature", S.clang_mode ? omk_clang_has_feature : omk_if_has_feature, false, S.clang_mode);
  define_operator("__BASE_FILE__", omk_base_file);
  define_operator("__VEXA_FILE__", omk_vexa_file);
  define_operator("__VEXA_BASE_FILE__", omk_vexa_base_file);
  if (pragma_operator_enabled()) define_operator("_Pragma", omk_pragma);
  if (S.microsoft_mode) define_operator("__pragma", omk_ms_pragma);
  if (S.microsoft_mode || lexer_settings.gnu_mode) {
    define_operator("__COUNTER__", omk_counter);
    define_operator("__TIMESTAMP__", omk_timestamp, true);
  }
  if (S.clang_mode) {
    define_operator("__has_extension", omk_has_extension, false, true);
    define_operator("__has_attribute", omk_has_attribute, false, true);
    define_operator("__has_builtin", omk_has_builtin, false, true);
    define_operator("__has_include_next", omk_has_include_next);
  }
  // Wider than the condition of __has_include_next above, which exists in clang mode only.
  if (S.clang_mode || S.language_dialect == dialect_cpp) define_operator("__has_include", omk_has_include);
  define_operator("__option", omk_option);
}

// Clears what one unit leaves behind, so that counter values and feature answers do not depend on
// units compiled before. Even fs_always is false until complete_feature_settings has run.
void init_operator_macros_for_tu() {
  counter_value = 0;
  for (bool& f : feature_on) f = false;
}
