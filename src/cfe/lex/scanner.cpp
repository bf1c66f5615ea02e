// The token scanner next_token.
#include "cfe/lex/scanner.h"

#include <cstring>
#include <string>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/pp/directives.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/lex/ident_chars.h"
#include "cfe/names/identifiers.h"
#include "cfe/pp/if_conditions.h"
#include "cfe/lex/lexer_hooks.h"
#include "cfe/lex/lexer_setup.h"
#include "cfe/lex/line_reader.h"
#include "cfe/lex/literals.h"
#include "cfe/pp/macro_expand.h"
#include "cfe/lex/quoted_literals.h"
#include "cfe/lex/source_files.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/whitespace_numbers.h"
#include "pwr/cfe/intrinsic_decls.h"

// Turns source text, macro expansion text and queued tokens into one stream in current_token.
// next_token first serves pushed-back and replayed tokens, then falls through to
// scan_source_token, which switches on the first character at scan_cursor and hands it to the
// identifier, number, literal, punctuator or '#' code. Names go through identifier_token_kind,
// where macros expand and keywords are chosen; a directive or an expansion makes the scan start
// again. scanner_modes steers nearly every choice, so callers that change a flag must restore it.
// init_multiword_keyword_table must have run before a two-word keyword is met.
scanner_mode_flags scanner_modes = [] {
  scanner_mode_flags m{};
  m.expand_macros = true;
  m.concatenate_strings = true;
  return m;
}();
cached_token* pushed_back_tokens = nullptr;
bool other_sources_active = false;
pending_pragma* pending_pragmas = nullptr;
bool after_vector = false;
// Number of the first message held back while scanning in raw mode, 0 when there is none. It is
// cleared at the start of each source scan, so a raw-mode caller has to read it before asking for
// another token.
int raw_mode_message = 0;
token_kind previous_token_kind = tok_error;
bool in_asm_block = false;
// Tells scan_source_token that identifier handling has already completed current_token, so
// finish_token must not run on it again. The scan clears it as soon as it has seen it.
bool special_form_finished = false;
// While set, the next source token leaves token_seen_on_line as it is, so a '#' after it can still
// count as the first token of its line.
bool token_from_earlier_line = false;
lexer_hook_table lexer_hooks = {};
multiword_keyword_text multiword_keyword_texts[18];

// Raised by a peek made on behalf of a "__vector".
bool after_vector_request = false;

namespace {

const lexer_settings_record& L = lexer_settings;

// Chooses between three sources for the position: the override, arithmetic on the line buffer, or
// the general lookup. The arithmetic holds only for text in the line buffer with no line
// annotations and no string source.
inline void set_position(const char* p) {
  if (position_override_active) {
    current_token.position = position_override;
    return;
  }
  if (!line_annotations && in_line_buffer(p) && !string_source_active) {
    // Columns count from 1: a character 4 bytes into the buffer with no adjustment gets column 5.
    // The column field has 16 bits, so larger values stay at 65535 instead of wrapping round.
    std::uint32_t column = static_cast<std::uint32_t>(p - line_buffer) + 1 - column_adjustment(p);
    current_token.position = {current_line_seq, static_cast<std::uint16_t>(column > 0xFFFF ? 0xFFFF : column)};
    return;
  }
  position_of_text_pointer(p, &current_token.position);
}

void scanner_message(int severity, int n, const char* p) {
  source_position pos;
  position_of_text_pointer(p, &pos);
  error_position = pos;
  diag_at(severity, n, &pos);
}

// One error token of one character (a whole multi-byte character).
token_kind error_token(char* p) {
  // A multi-byte character is taken whole, so its trailing bytes do not each produce another
  // error. A decoding result below 1 still counts as one byte, which keeps the cursor moving
  // forward.
  int n = 1;
  if (L.multibyte_chars && static_cast<unsigned char>(*p) >= 0x80) {
    std::uint32_t cp;
    n = decode_source_char(p, 8, &cp);
    if (n < 1) n = 1;
  }
  scan_cursor = p + n;
  current_token.text_end = p + n - 1;
  if (scanner_modes.raw_mode) {
    // Raw text may never be used as tokens, so the message is only noted here, and the first one
    // noted wins.
    if (!raw_mode_message) raw_mode_message = 7;
  } else {
    scanner_message(ds_error, 7, p);
  }
  return tok_error;
}

inline token_kind keyword_kind(const fe_symbol* s) {
  // A keyword binding has no object behind its data pointer: the pointer value itself holds the
  // token kind in its low 16 bits, plus flag bits. It must never be dereferenced.
  return static_cast<token_kind>(reinterpret_cast<std::uintptr_t>(s->data) & 0xFFFF);
}
inline bool keyword_in_directives(const fe_symbol* s) {
  return (reinterpret_cast<std::uintptr_t>(s->data) & keyword_in_directives_bit) != 0;
}
inline bool keyword_dropped(const fe_symbol* s) {
  return (reinterpret_cast<std::uintptr_t>(s->data) & keyword_dropped_bit) != 0;
}
inline void drop_keyword(fe_symbol* s) {
  // Marks the keyword for good, not for one token: identifier_token_kind tests this bit on later
  // uses too and then answers a plain identifier.
  s->data = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(s->data) | keyword_dropped_bit);
}

bool is_literal_kind(token_kind k) {
  // Suffixed character literals and numbers can share the user-defined-literal kind, so the
  // constant decides whether the token may be joined with neighbouring strings.
  return k == tok_string_literal || (k == tok_user_defined_literal && current_token.constant.kind == ck_string);
}

// The integer type of "#if" arithmetic for an integer constant.
void to_if_expression_type() {
  if (current_token.kind != tok_int_constant && current_token.constant.kind != ck_integer) return;
  if (current_token.constant.kind != ck_integer) return;
  // Signedness picks the target type and the literal word carries extra marks such as
  // lw_from_identifier. Both are read before the constant is set again, and the word is put back
  // afterwards.
  bool is_signed = constant_is_signed(&current_token.constant);
  integer_kind k = is_signed ? targ_largest_int_kind : targ_largest_unsigned_kind;
  std::uint16_t word = literal_word(&current_token.constant);
  set_integer_constant_value(&current_token.constant, current_token.constant.integer_value, k);
  literal_word(&current_token.constant) = word;
}

// Multi-word keywords: the word after the first, on the same line.
token_kind try_multiword_keyword(token_kind first) {
  const front_end_settings& S = fe_settings;
  // Works on a local pointer and leaves scan_cursor alone until a pair is recognised, so a failed
  // try costs nothing and the first word is then handled as usual.
  char* p = scan_cursor;
  while (*p == ' ' || *p == '\t') ++p;
  char* word = p;
  while (is_identifier_byte(static_cast<unsigned char>(*p))) ++p;
  std::size_t n = static_cast<std::size_t>(p - word);
  // Compares whole words: the length must agree first, so after "for" the word "each" matches but
  // "each1", with length 5 against 4, does not.
  auto is = [&](const char* w) { return n == std::strlen(w) && std::strncmp(word, w, n) == 0; };
  token_kind result = tok_error;
  switch (first) {
    case tok_for:
      if (is("each") && (L.cli_mode || (S.microsoft_mode && S.microsoft_version >= 1400))) result = tok_for_each;
      break;
    case tok_enum:
      if (L.cli_mode || (S.microsoft_mode && S.microsoft_version >= 1700 && !L.cpp11)) {
        if (is("class")) result = tok_enum_class;
        if (is("struct")) result = tok_enum_struct;
      }
      break;
    case tok_ref:
      if (is("class")) result = tok_ref_class;
      if (is("struct")) result = tok_ref_struct;
      if (is("new") && L.cx_mode) result = tok_ref_new;
      break;
    case tok_value:
      if (is("class")) result = tok_value_class;
      if (is("struct")) result = tok_value_struct;
      break;
    case tok_interface:
      if (is("class")) result = tok_interface_class;
      if (is("struct")) result = tok_interface_struct;
      break;
    case tok_partial:
      // This form needs three words. Only when the third one fits does p move past it, so the text
      // replaced below covers all three.
      if (L.cx_mode && is("ref")) {
        char* q = p;
        while (*q == ' ' || *q == '\t') ++q;
        char* w2 = q;
        while (is_identifier_byte(static_cast<unsigned char>(*q))) ++q;
        std::size_t m = static_cast<std::size_t>(q - w2);
        if (m == 5 && std::strncmp(w2, "class", 5) == 0) result = tok_partial_ref_class;
        if (m == 6 && std::strncmp(w2, "struct", 6) == 0) result = tok_partial_ref_struct;
        if (result != tok_error) p = q;
      }
      break;
    default:
      break;
  }
  if (result == tok_error) return tok_error;
  // The pair is read as one text holding the keyword's spelling, with the
  // position of the first word.
  char* start = current_token.text_start;
  // The table is indexed by distance from tok_for_each, so the multi-word kinds must stay
  // contiguous and in the order in which init_multiword_keyword_table fills them.
  multiword_keyword_text& text = multiword_keyword_texts[result - tok_for_each];
  inserted_text* t = new_inserted_text(start, static_cast<std::uint32_t>(p - start), text.start, text.end);
  t->flags |= it_multiword_keyword;
  t->position = current_token.position;
  // From here on the token's text is the table's spelling, with text_end inclusive. The cursor
  // goes to the end marker stored behind that spelling, from where the scan finds its way back to
  // the source.
  current_token.text_start = text.start;
  current_token.text_end = text.end - 1;
  scan_cursor = text.end;
  // The pair is reported as tok_gcnew; identifier_token_kind maps that back to tok_ref_new when it
  // looks up the name.
  if (result == tok_ref_new) return tok_gcnew;
  return result;
}

// Scans an identifier whose first character is at p.
void scan_identifier_text(char* p) {
  bool special = false;
  for (;;) {
    auto c = static_cast<unsigned char>(*p);
    if (is_identifier_byte(c)) {
      ++p;
      continue;
    }
    int n;
    // Bytes that are not plain identifier characters are accepted only as a universal character
    // name, where allowed, or as a multi-byte character that is_identifier_char_at approves.
    // Anything else ends the name.
    if ((c == '\\' && L.ucn_allowed && (p[1] == 'u' || p[1] == 'U')) || c >= 0x80) {
      if (is_identifier_char_at(&n, p, false)) {
        // Each byte after the first gets a column adjustment, so a three-byte character registers
        // two and the columns after it count characters, not bytes.
        if (c >= 0x80)
          for (int i = 1; i < n; ++i) add_column_adjustment(p + i);
        special = true;
        p += n;
        continue;
      }
    }
    break;
  }
  current_token.text_end = p - 1;
  scan_cursor = p;
  // Only the position is known here. The name is filled in by identifier_token_kind, and stays
  // empty when that returns before interning the spelling.
  current_token.locator = empty_name_locator;
  current_token.locator.position = current_token.position;
  (void)special;
}

bool identifier_is_special(const char* start, const char* end) {
  // The end is inclusive, as text_end is. Names with a backslash or a byte from 0x80 up can be
  // spelled in more than one way, so they need the canonical spelling before they are interned.
  for (const char* p = start; p <= end; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80 || *p == '\\') return true;
  return false;
}

// Issues once the message of a keyword that is not implemented.
void unimplemented_keyword(fe_symbol* s) {
  // The message number lives in the symbol and is zeroed before the message is issued, so later
  // uses of the same keyword are silent.
  int n = static_cast<int>(s->extra);
  if (n == 0) return;
  s->extra = 0;
  diag_at_entity(fe_settings.strict_mode ? strict_error_severity : ds_remark, n, &current_token.position, s);
}

}  // namespace

// Needs text_start and text_end set by scan_identifier_text. It interns the name, tries multi-word
// keywords, then walks the bindings in order, and the first usable macro or keyword decides. When
// *restart comes back true, the answer means nothing and the caller must scan again from
// scan_cursor, which now leads into the expansion.
token_kind identifier_token_kind(bool* restart) {
  const front_end_settings& S = fe_settings;
  *restart = false;
  char* start = current_token.text_start;
  std::size_t length = static_cast<std::size_t>(current_token.text_end - start + 1);
  const scanner_mode_flags& M = scanner_modes;
  // Text that is only being collected needs neither macros nor keywords, so the name is not even
  // interned and the locator keeps its empty name.
  if ((M.raw_mode || M.in_directive) && !(M.expand_macros || M.collecting_pragma)) return tok_identifier;
  const char* spelling = start;
  if (identifier_is_special(start, current_token.text_end)) spelling = canonical_identifier_spelling(start, length, &length);
  if (L.variadic_macros && length == 11 && std::memcmp(spelling, "__VA_ARGS__", 11) == 0)
    scanner_message(ds_error, 971, start);
  identifier_entry* id = intern_identifier(spelling, length);
  current_token.locator.identifier = id;
  // Has to run before the binding chain is read below, so that a binding made by the declaration
  // is found for this very use.
  if ((id->flags & idf_declared_on_first_use) && !M.in_directive) declare_intrinsic_on_first_use(id);
  fe_symbol* chain = second_chain_switch ? id->member_binding : id->binding;
  // Multi-word keywords (C++/CLI, and Microsoft C++).
  if (chain && chain->kind == sk_keyword && (L.cli_mode || (S.microsoft_mode && L.cplusplus)) &&
      !M.raw_mode && !M.in_directive) {
    token_kind first = keyword_kind(chain);
    if (first == tok_for || first == tok_enum || first == tok_ref || first == tok_value || first == tok_interface ||
        first == tok_partial) {
      // Only a keyword at the head of the chain can start a pair; a macro bound in front of it
      // suppresses the attempt.
      token_kind multi = try_multiword_keyword(first);
      if (multi != tok_error) {
        const char* text = token_names[multi == tok_gcnew ? tok_ref_new : multi];
        identifier_entry* mid = intern_identifier(text, std::strlen(text));
        current_token.locator.identifier = mid;
        // The keyword bound to the joined name has the last word on the kind; the kind found from
        // the words is used only when no keyword is bound to it.
        fe_symbol* b = second_chain_switch ? mid->member_binding : mid->binding;
        if (b && b->kind == sk_keyword) return keyword_kind(b);
        return multi;
      }
    }
  }
  for (fe_symbol* s = chain; s; s = s->next_binding) {
    if (s->kind == sk_macro) {
      // Skips the macro but not the rest of the chain, so a keyword hidden behind a macro of the
      // same name is still found.
      if (current_token.no_expand || !M.expand_macros) continue;
      if (L.check_concatenations && !in_line_buffer(start)) check_paste_points(false);
      bool rescan = false;
      token_kind k = expand_macro(s, &rescan);
      if (rescan) {
        *restart = true;
        return tok_error;
      }
      // The macro was not expanded here, for example because the name is not a call of it, so the
      // next binding gets its turn.
      if (k == tok_identifier) continue;
      if (M.in_if_expression && k == tok_int_constant) to_if_expression_type();
      return k;
    }
    if (s->kind != sk_keyword || M.raw_mode || M.identifier_keyword_mode) continue;
    token_kind k = keyword_kind(s);
    if (M.in_directive && !keyword_in_directives(s) && !(M.collecting_pragma && M.pragma_keywords) &&
        !(M.in_if_expression && (k == tok_true || k == tok_false)))
      continue;
    if (keyword_dropped(s)) return tok_identifier;
    if (k == tok_unimplemented) {
      unimplemented_keyword(s);
      return tok_identifier;
    }
    if (k == tok_true || k == tok_false) {
      make_bool_constant(k);
      return k;
    }
    // Library headers may declare their own types with these names. After "struct", a name such as
    // "__is_void" (9 characters, so longer than the prefix) loses its keyword meaning from here on
    // and is declared like any other type.
    if (S.clang_mode && previous_token_kind == tok_struct && length > 5 && std::strncmp(spelling, "__is_", 5) == 0) {
      drop_keyword(s);
      warning_at_entity(s, 2709, &current_token.position);
      return tok_identifier;
    }
    // These words are keywords only as part of a pair, and pairs were taken above. Alone they can
    // name variables and types.
    if (L.cli_mode && (k == tok_ref || k == tok_value || k == tok_interface || (k == tok_partial && L.cx_mode)))
      return tok_identifier;
    if (S.microsoft_mode) {
      if (k == tok_ms_asm && !in_asm_block) return read_asm_block();
      if ((k == tok_if_exists || k == tok_if_not_exists) && !M.no_if_exists) return evaluate_if_exists(k);
      if (k == tok_ms_identifier) return read_identifier_operator();
    }
    return k;
  }
  // A name left over in an #if expression counts as 0, so "#if FOO" with FOO undefined tests
  // false. lw_from_identifier records that the zero came from a name and not from a written
  // number.
  if (M.in_if_expression) {
    il_constant* c = &current_token.constant;
    init_constant(c, ck_integer);
    set_integer_constant_value(c, target_integer_value{0}, ik_int);
    literal_word(c) = lw_from_identifier;
    to_if_expression_type();
    return tok_int_constant;
  }
  return tok_identifier;
}

std::uint64_t tokens_outside_directives = 0;
bool at_end_of_input = false;

void finish_token(token_kind kind) {
  current_token.kind = kind;
  if (current_token.text_start && current_token.text_end) {
    // text_end points at the last character, not past it, hence the 1: a token from offset 10 to
    // offset 11 has length 2. End-of-source tokens have null pointers and get length 0.
    current_token.text_length = static_cast<std::uint32_t>(current_token.text_end - current_token.text_start + 1);
    // Tokens that "##" made are checked at their end.
    if (L.check_concatenations && active_inserted_texts && !in_line_buffer(current_token.text_start))
      check_paste_points(true);
  } else {
    current_token.text_length = 0;
  }
  capture_current_token();
  if (!scanner_modes.in_directive) {
    file_token_seen = true;
    // Tokens of directives and of skipped groups are left out, so the count follows only the text
    // that is really compiled.
    if (!scanner_modes.skipping_group) ++tokens_outside_directives;
  }
}

namespace {

// The VMX context keywords.
void vector_context_keywords() {
  const identifier_entry* id = current_token.locator.identifier;
  if (!L.vector_keywords || scanner_modes.raw_mode || current_token.kind != tok_identifier || !id) return;
  auto is = [id](const char* word, std::uint32_t length) {
    return id->length == length && std::memcmp(id->name, word, length) == 0;
  };
  // After a vector keyword, "pixel" and, outside C++, "bool" name element types. Anywhere else
  // they are ordinary identifiers.
  if (after_vector) {
    if (is("pixel", 5)) {
      set_current_token_kind(tok_pixel);
    } else if (!L.cplusplus && is("bool", 4)) {
      set_current_token_kind(tok_bool);
    }
    return;
  }
  if (!is("vector", 6)) return;
  // "vector" becomes a keyword only if an element type follows: "vector float v" is a vector
  // declaration, while in "vector = 3" the name stays a variable.
  token_kind next = peek_token_kind_after_vector();
  switch (next) {
    case tok_char: case tok_float: case tok_int: case tok_short: case tok_signed: case tok_unsigned:
    case tok_bool: case tok_c_bool: case tok_pixel:
      set_current_token_kind(tok_vector);
      break;
    default:
      break;
  }
}

// Punctuators and the '#' rule; answers tok_last when the scan must go on
// (a directive was processed).
token_kind scan_punctuator(char* p) {
  const front_end_settings& S = fe_settings;
  auto two = [&](token_kind k) {
    scan_cursor = p + 2;
    return k;
  };
  auto three = [&](token_kind k) {
    scan_cursor = p + 3;
    return k;
  };
  // One character is taken by default, and two() and three() overwrite the cursor for longer
  // tokens. Longer spellings must be tested before their prefixes, or "<<=" would come out as "<<"
  // and "=".
  scan_cursor = p + 1;
  switch (*p) {
    case '!': return p[1] == '=' ? two(tok_exclaim_equal) : tok_exclaim;
    case '&':
      if (p[1] == '&') return two(tok_amp_amp);
      if (p[1] == '=') return two(tok_amp_equal);
      return tok_amp;
    case '(': return tok_lparen;
    case ')': return tok_rparen;
    case ',': return tok_comma;
    case ';': return tok_semicolon;
    case '?': return tok_question;
    case '[': return tok_lbracket;
    case ']': return tok_rbracket;
    case '{': return tok_lbrace;
    case '}': return tok_rbrace;
    case '~': return tok_tilde;
    case '*': return p[1] == '=' ? two(tok_star_equal) : tok_star;
    case '+':
      if (p[1] == '+') return two(tok_plus_plus);
      if (p[1] == '=') return two(tok_plus_equal);
      return tok_plus;
    case '-':
      if (p[1] == '-') return two(tok_minus_minus);
      if (p[1] == '>') return L.cplusplus && p[2] == '*' ? three(tok_arrow_star) : two(tok_arrow);
      if (p[1] == '=') return two(tok_minus_equal);
      return tok_minus;
    case '.':
      if (p[1] == '.' && p[2] == '.') return three(tok_ellipsis);
      if (p[1] == '*' && L.cplusplus) return two(tok_dot_star);
      return tok_dot;
    case ':':
      if (p[1] == ':' && L.cplusplus) return two(tok_colon_colon);
      if (p[1] == '>' && L.alternative_tokens) return two(tok_rbracket);
      return tok_colon;
    case '<':
      if (p[1] == '<') return p[2] == '=' ? three(tok_shift_left_equal) : two(tok_shift_left);
      if (p[1] == '=') return two(tok_less_equal);
      if (p[1] == '?' && S.gnu_cpp_mode) return two(tok_min_op);
      if (L.alternative_tokens && p[1] == '%') return two(tok_lbrace);
      if (L.alternative_tokens && p[1] == ':') {
        // Under the C++11 rule "<::" not followed by ':' or '>' is a lone '<', so "A<::B>" reads
        // as A, <, ::, B, >. The cursor is already past the '<'. Under older rules "<:" is taken
        // as '[' with a warning.
        if (L.cplusplus && p[2] == ':' && p[3] != ':' && p[3] != '>') {
          bool cpp11_rule = S.std_version > 201102 && (!L.gnu_mode || S.clang_mode || S.gnu_version >= 40800);
          if (cpp11_rule) return tok_less;
          scanner_message(ds_warning, 724, p);
        }
        return two(tok_lbracket);
      }
      return tok_less;
    case '=': return p[1] == '=' ? two(tok_equal_equal) : tok_equal;
    case '>':
      if (p[1] == '>') return p[2] == '=' ? three(tok_shift_right_equal) : two(tok_shift_right);
      if (p[1] == '=') return two(tok_greater_equal);
      if (p[1] == '?' && S.gnu_cpp_mode) return two(tok_max_op);
      return tok_greater;
    case '^': return p[1] == '=' ? two(tok_caret_equal) : tok_caret;
    case '|':
      if (p[1] == '|') return two(tok_bar_bar);
      if (p[1] == '=') return two(tok_bar_equal);
      return tok_bar;
    case '%':
      if (p[1] == '=') return two(tok_percent_equal);
      if (L.alternative_tokens && p[1] == '>') return two(tok_rbrace);
      return tok_percent;
    default:
      return tok_error;
  }
}

// The '#' rule. The cursor is after the '#' (or "%:"); p is its first
// character. Answers tok_last when a directive was processed.
token_kind hash_rule(char* p, int length) {
  const scanner_mode_flags& M = scanner_modes;
  const front_end_settings& S = fe_settings;
  char* after = p + length;
  // In an #if expression a '#' starts an assertion test (not while the
  // arguments of a macro are collected as raw text).
  if (M.in_if_expression && !M.raw_mode && !M.collecting_pragma) return evaluate_assertion_test();
  if (!M.in_directive || M.collecting_pragma) {
    // A '#' that a macro expansion produced never starts a directive.
    bool misplaced = token_seen_on_line || string_source_active || !in_line_buffer(p) ||
                     (L.traditional_preprocessing && p != line_buffer);
    if (misplaced) {
      if (M.raw_mode) {
        if (!raw_mode_message) raw_mode_message = 10;
      } else {
        scanner_message(ds_error, 10, p);
      }
      return tok_error;
    }
    // Hands the '#' to the code that skips the group, instead of running a directive that may
    // belong to the inactive text.
    if (M.skipping_group) return tok_hash;
    // The '#' is current while the directive is processed.
    token_seen_on_line = true;
    current_token.kind = tok_hash;
    current_token.text_end = scan_cursor - 1;
    current_token.text_length = static_cast<std::uint32_t>(length);
    process_directive();
    return tok_last;
  }
  // The paste operator exists only inside directives. For "%:%:" the length is 2, after points at
  // the second '%', and the cursor ends four characters past p.
  if ((after[0] == '#') || (after[0] == '%' && after[1] == ':' && L.alternative_tokens && length == 2)) {
    scan_cursor = after + (after[0] == '#' ? 1 : 2);
    return tok_hash_hash;
  }
  if (after[0] == '@' && S.microsoft_mode) {
    scan_cursor = after + 1;
    return tok_hash_at;
  }
  return tok_hash;
}

}  // namespace

token_kind scan_source_token() {
  const scanner_mode_flags& M = scanner_modes;
  // Serials advance by two so that one number stays free between tokens;
  // next_token_splitting_scope gives it to the second ':' of a split "::".
  token_serial_counter += 2;
  current_token.serial = current_token.capture_serial = token_serial_counter;
restart:
  // Everything a previous token or an abandoned identifier left behind is cleared here, so
  // restarts must come back to this label and not just continue the loop.
  raw_mode_message = 0;
  current_token.no_expand = current_token.no_expand_hard = false;
  current_token.literal_operator = nullptr;
  current_token.literal_suffix = nullptr;
  current_token.owner = nullptr;
  current_token.from_pack_expansion = false;
  current_token.asm_text = nullptr;
  for (;;) {
    char* p = scan_cursor;
    while (*p == ' ' || *p == '\t') ++p;
    scan_cursor = p;
    current_token.text_start = p;
    current_token.text_end = p;
    auto c = static_cast<unsigned char>(*p);
    token_kind kind = tok_error;
    switch (c) {
      case 0: {
        // A zero byte in the text introduces a two-byte marker, and the byte after it says which
        // one. That is why the cursor steps by 2 over markers.
        auto code = static_cast<unsigned char>(p[1]);
        switch (code) {
          case mk_end_of_input:
          case mk_end_of_text:
          case mk_end_override:
            skip_white_space_and_comments();
            // The end of an inserted text or an override is not the end of input. Only if the
            // cursor still stands at an end marker after the skipping does the scan give up;
            // otherwise it goes on with the enclosing text.
            if (scan_cursor[0] == 0 && (scan_cursor[1] == mk_end_of_input || scan_cursor[1] == mk_end_of_text)) {
              current_token.position = end_of_input_position();
              current_token.text_start = current_token.text_end = nullptr;
              finish_token(tok_end_of_source);
              at_end_of_input = true;
              return tok_end_of_source;
            }
            continue;
          case mk_end_of_line:
            if (M.in_directive || M.newline_tokens) {
              set_position(p);
              scan_cursor = p + 2;
              current_token.text_end = p + 1;
              finish_token(tok_newline);
              return tok_newline;
            }
            scan_cursor = p + 2;
            continue;
          case mk_deleted:
            scan_cursor = p + 2;
            continue;
          case mk_no_expand:
          case mk_no_expand_hard:
            // The flag outlives the continue, since the loop does not go back through restart, and
            // so applies to the identifier that follows the marker.
            current_token.no_expand = true;
            if (code == mk_no_expand_hard) current_token.no_expand_hard = true;
            scan_cursor = p + 2;
            continue;
          case mk_nul:
          case mk_expansion_state:
            skip_white_space_and_comments();
            continue;
          default:
            set_position(p);
            kind = error_token(p);
            // error_token steps over one character only; the marker's code byte has to go too, or
            // it would be scanned as text.
            scan_cursor = p + 2;
            break;
        }
        break;
      }
      case '\v': case '\f': case '\r': case '\n':
        skip_white_space_and_comments();
        continue;
      case '"':
        set_position(p);
        kind = M.quote_header_names ? scan_header_name() : scan_string_literal(lk_plain | lk_string);
        break;
      case '\'':
        set_position(p);
        kind = scan_char_literal(lk_plain);
        break;
      case 'L': case 'u': case 'U': case 'R': {
        set_position(p);
        // These letters may be a literal prefix or the start of a name. With the matching option
        // off, u, U and R are always treated as names; L is always tried as a prefix first.
        int code = (c == 'L' || ((c == 'u' || c == 'U') && L.unicode_literals) || (c == 'R' && L.raw_strings))
                       ? literal_prefix_kind(p)
                       : -1;
        if (code >= 0) {
          kind = (code & lk_string) ? scan_string_literal(code) : scan_char_literal(code);
          break;
        }
        scan_identifier_text(p);
        bool restart_scan;
        kind = identifier_token_kind(&restart_scan);
        if (restart_scan) goto restart;
        if (special_form_finished) {
          special_form_finished = false;
          return current_token.kind;
        }
        break;
      }
      case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
        set_position(p);
        if (M.uuid_mode && is_uuid_text(p, 0)) {
          kind = scan_uuid();
        } else if (M.digit_sequence_mode) {
          kind = scan_digit_sequence();
        } else {
          kind = scan_number();
          if (M.in_if_expression && kind == tok_int_constant) {
            current_token.kind = kind;
            to_if_expression_type();
          }
        }
        break;
      case '.':
        set_position(p);
        if (p[1] >= '0' && p[1] <= '9') {
          kind = scan_number();
        } else {
          kind = scan_punctuator(p);
          current_token.text_end = scan_cursor - 1;
        }
        break;
      case '/':
        if ((p[1] == '*' || (p[1] == '/' && L.line_comments))) {
          bool in_text = !in_line_buffer(p);
          bool comment = !in_text || (p[1] == '*' ? L.traditional_preprocessing && !M.comment_skipping_reader
                                                  : fe_settings.microsoft_mode);
          if (comment) {
            skip_white_space_and_comments();
            continue;
          }
        }
        set_position(p);
        if (p[1] == '=') {
          scan_cursor = p + 2;
          kind = tok_slash_equal;
        } else {
          scan_cursor = p + 1;
          kind = tok_slash;
        }
        current_token.text_end = scan_cursor - 1;
        break;
      case '#':
        set_position(p);
        scan_cursor = p + 1;
        kind = hash_rule(p, 1);
        current_token.text_end = scan_cursor - 1;
        if (kind == tok_last) {
          // The '#' used up the first serial, so the token after the directive gets a fresh one.
          token_serial_counter += 2;
          current_token.serial = current_token.capture_serial = token_serial_counter;
          goto restart;
        }
        break;
      case '%':
        set_position(p);
        if (p[1] == ':' && L.alternative_tokens) {
          if (L.cplusplus && p[2] == ':' && p[3] != ':') scanner_message(ds_warning, 725, p);
          scan_cursor = p + 2;
          kind = hash_rule(p, 2);
          current_token.text_end = scan_cursor - 1;
          if (kind == tok_last) {
            token_serial_counter += 2;
            current_token.serial = current_token.capture_serial = token_serial_counter;
            goto restart;
          }
          break;
        }
        kind = scan_punctuator(p);
        current_token.text_end = scan_cursor - 1;
        break;
      case '{':
        set_position(p);
        // The UUID's 36 characters fill p[1] to p[36], so the closing brace is at p[37]. The order
        // of the tests matters: p[37] is read only once the text before it has been accepted.
        if (M.uuid_mode && is_uuid_text(p + 1, 0) && p[37] == '}') {
          kind = scan_uuid();
          break;
        }
        kind = scan_punctuator(p);
        current_token.text_end = scan_cursor - 1;
        break;
      case '<':
        set_position(p);
        if (M.angle_header_names) {
          kind = scan_header_name();
          break;
        }
        kind = scan_punctuator(p);
        current_token.text_end = scan_cursor - 1;
        break;
      case '!': case '&': case '(': case ')': case ',': case ';': case '?': case '[': case ']': case '}':
      case '~': case '*': case '+': case '-': case ':': case '=': case '>': case '^': case '|':
        set_position(p);
        kind = scan_punctuator(p);
        current_token.text_end = scan_cursor - 1;
        break;
      case '$':
        set_position(p);
        if (!L.dollar_in_identifiers) {
          kind = error_token(p);
          break;
        }
        [[fallthrough]];
      default: {
        set_position(p);
        int n;
        // Digits are identifier bytes but cannot start a name; numbers have their own cases above.
        bool starts_identifier = is_identifier_byte(c) && !(c >= '0' && c <= '9');
        if (!starts_identifier && (c == '\\' || c >= 0x80 || c < 0x20 || c == '@' || c == '`' || c == 0x7F)) {
          starts_identifier = (c == '\\' ? L.ucn_allowed && (p[1] == 'u' || p[1] == 'U') : true) &&
                              is_identifier_char_at(&n, p, true);
        }
        if (!starts_identifier) {
          kind = error_token(p);
          break;
        }
        if (c >= 0x80)
          for (int i = 1; i < n; ++i) add_column_adjustment(p + i);
        scan_identifier_text(p);
        bool restart_scan;
        kind = identifier_token_kind(&restart_scan);
        if (restart_scan) goto restart;
        if (special_form_finished) {
          special_form_finished = false;
          return current_token.kind;
        }
        break;
      }
    }
    if (token_from_earlier_line)
      token_from_earlier_line = false;
    else
      token_seen_on_line = true;
    // String concatenation.
    if (scanner_modes.concatenate_strings && !M.raw_mode && (!M.in_directive || M.collecting_pragma) &&
        is_literal_kind(kind)) {
      // The joining code works on the current token, so the kind must be stored before the call.
      // finish_token is not called here on this path.
      current_token.kind = kind;
      return concatenate_string_literals(false);
    }
    finish_token(kind);
    if (kind == tok_identifier) vector_context_keywords();
    // Returns the stored kind and not the local one, because vector_context_keywords may just have
    // turned the identifier into a keyword.
    return current_token.kind;
  }
}

token_kind next_token() {
  at_end_of_input = false;
  // Both this and previous_token_kind look at the token about to be overwritten, so they must be
  // taken before anything is scanned.
  after_vector = after_vector_request || current_token.kind == tok_vector;
  after_vector_request = false;
  previous_token_kind = current_token.kind;
  if (other_sources_active && !scan_marker_first()) {
    if (pending_pragmas && !scanner_modes.raw_mode && !scanner_modes.in_directive && lexer_hooks.check_misplaced_pragma)
      lexer_hooks.check_misplaced_pragma();
    if (take_pushed_back_token() || take_replayed_token()) {
      // Queued tokens do not pass through finish_token, so __if_exists handling, capture and the
      // token counts are repeated here; a change to one path usually needs the same change in the
      // other.
      token_kind k = current_token.kind;
      if ((k == tok_if_exists || k == tok_if_not_exists) && !scanner_modes.no_if_exists && fe_settings.microsoft_mode)
        return evaluate_if_exists(k);
      if (k == tok_string_literal && lexer_hooks.pooled_string_literal) {
        if (il_constant* pooled = lexer_hooks.pooled_string_literal(&current_token.constant))
          copy_constant(&current_token.constant, pooled);
      }
      capture_current_token();
      if (!scanner_modes.in_directive) {
        file_token_seen = true;
        if (!scanner_modes.skipping_group) ++tokens_outside_directives;
      }
      return k;
    }
    if (!pushed_back_tokens && !replay_stack && !pending_pragmas) other_sources_active = false;
  }
  token_kind k = scan_source_token();
  // The warning waits for the first token outside raw mode, because only then is there a position
  // in normal text to attach it to.
  if (raw_tokens_skipped_warning && !scanner_modes.raw_mode) {
    // Raw tokens were skipped on the way back to the source.
    raw_tokens_skipped_warning = false;
    warning_at(12, &current_token.position);
  }
  return k;
}

token_kind next_token_unprocessed() {
  // Saves the old value instead of clearing the flag afterwards, so calls made while __if_exists
  // handling is already off leave it off.
  bool saved = scanner_modes.no_if_exists;
  scanner_modes.no_if_exists = true;
  token_kind k = next_token();
  scanner_modes.no_if_exists = saved;
  return k;
}

token_kind next_token_splitting_scope(int* split_state) {
  if (!lexer_settings.cplusplus) return next_token();
  // The caller keeps *split_state between calls and starts it at 0. For "::" the first call
  // answers ':' and sets it to 1; the second answers the other ':' one column further without
  // scanning, and resets it to 0.
  if (*split_state == 1) {
    // The second ':' of a split "::".
    *split_state = 0;
    current_token.kind = tok_colon;
    current_token.position.column = static_cast<std::uint16_t>(current_token.position.column + 1);
    current_token.serial += 1;
    current_token.capture_serial += 1;
    if (current_token.text_start) current_token.text_start += 1;
    current_token.text_length = 1;
    return tok_colon;
  }
  token_kind k = next_token();
  if (k == tok_colon_colon) {
    *split_state = 1;
    current_token.kind = tok_colon;
    current_token.text_length = 1;
    if (current_token.text_start) current_token.text_end = current_token.text_start;
    return tok_colon;
  }
  return k;
}

const char* current_token_text() {
  // The result points into this static buffer, so it is valid only until the next call; callers
  // that keep it must copy it.
  static std::string text;
  if (current_token.text_start && current_token.text_end)
    text.assign(current_token.text_start, current_token.text_end + 1);
  else if (current_token.kind == tok_identifier && current_token.locator.identifier)
    text = current_token.locator.identifier->name;
  else
    text = token_names[current_token.kind];
  return text.c_str();
}

void init_multiword_keyword_table() {
  static char block[256];
  char* w = block;
  for (int k = tok_for_each; k <= tok_enum_first_word; ++k) {
    // Each spelling is stored with a zero byte and mk_end_of_text behind it, so the scanner meets
    // a proper text end there. An 8-character spelling takes 10 bytes, and all of them together
    // must fit the block.
    const char* text = token_names[k];
    std::size_t n = std::strlen(text);
    std::memcpy(w, text, n);
    multiword_keyword_texts[k - tok_for_each] = {w, w + n};
    w[n] = 0;
    w[n + 1] = static_cast<char>(mk_end_of_text);
    w += n + 2;
  }
}

void init_scanner_for_tu() {
  // Resets every mode flag and then turns on the same two as the static initialiser, so each
  // translation unit starts alike whatever state the last one stopped in. The two places must
  // agree.
  scanner_modes = scanner_mode_flags{};
  scanner_modes.expand_macros = true;
  scanner_modes.concatenate_strings = true;
  pushed_back_tokens = nullptr;
  other_sources_active = false;
  pending_pragmas = nullptr;
  after_vector = after_vector_request = false;
  raw_mode_message = 0;
  previous_token_kind = tok_error;
  in_asm_block = false;
}
