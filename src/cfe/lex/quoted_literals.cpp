// Character and string literals, header names, concatenation and suffixes.
#include "cfe/lex/quoted_literals.h"

#include <cstring>
#include <string>
#include <vector>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/lex/ident_chars.h"
#include "cfe/lex/lexer_hooks.h"
#include "cfe/lex/line_reader.h"
#include "cfe/lex/literals.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/utf_convert.h"

namespace {

const lexer_settings_record& L = lexer_settings;

// Sets the global error position as well as passing the position to diag_at. p must point into
// text that position_of_text_pointer can map back to a source place.
void message_at(int severity, int n, const char* p) {
  source_position pos;
  position_of_text_pointer(p, &pos);
  error_position = pos;
  diag_at(severity, n, &pos);
}

// Messages for malformed literals are kept for the caller in raw mode.
void literal_message(int severity, int n, const char* p) {
  // In raw mode nothing is issued. Only the first message number is kept, so a later one for the
  // same text does not replace it, and the position is dropped.
  if (scanner_modes.raw_mode) {
    if (!raw_mode_message) raw_mode_message = n;
    return;
  }
  message_at(severity, n, p);
}

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void nul_in_literal(const char* p, bool header) {
  // The setting picks the severity. Among the warnings, Microsoft mode takes precedence over the
  // header distinction, while the discretionary message is the same for literals and headers.
  if (L.nul_is_warning)
    message_at(ds_warning, fe_settings.microsoft_mode ? 1206 : header ? 1208 : 1207, p);
  else
    message_at(ds_discretionary, 863, p);
}

// Characters that may stand in a raw-string delimiter.
bool raw_delimiter_char(unsigned char c) {
  // Rejects controls, space, DEL and every byte from 128 up, which leaves visible ASCII less the
  // characters listed below.
  if (c <= ' ' || c >= 127) return false;
  return c != '(' && c != ')' && c != '\\' && c != '$' && c != '@' && c != '`';
}

// Reads the delimiter of a raw string at the cursor (after the quote);
// answers its length, or -1 when no '(' follows within 16 characters.
int read_raw_delimiter(const char** delimiter) {
  // The cursor is not moved, on success or failure. The caller skips the delimiter and its '('
  // itself, or goes on from the same place when the answer is -1.
  const char* p = scan_cursor;
  bool reported[256] = {};
  int n = 0;
  // With 16 delimiter characters the '(' stands at p[16] and is still accepted; a seventeenth
  // takes n to 17 and the check below fails. An empty delimiter gives length 0.
  while (n <= 16 && p[n] != '(') {
    auto c = static_cast<unsigned char>(p[n]);
    if (c == 0 || c == '"') break;
    // An unsuitable character gets one message per distinct value but still counts as part of the
    // delimiter, so scanning goes on with the text as written.
    if (!raw_delimiter_char(c) && !reported[c]) {
      reported[c] = true;
      message_at(scanner_modes.skipping_group ? ds_remark : ds_discretionary, 2609, p + n);
    }
    ++n;
  }
  if (n > 16 || p[n] != '(') {
    message_at(ds_error, 2610, scan_cursor);
    return -1;
  }
  *delimiter = p;
  return n;
}

// Continues a string literal on the next physical line: the line end
// becomes a backslash and the letter n.
bool continue_string_on_next_line() {
  char* p = scan_cursor;
  // A line end is a zero byte followed by mk_end_of_line. The other zero pairs, and text outside
  // the line buffer, cannot be continued.
  if (!in_line_buffer(p) || p[0] != 0 || static_cast<unsigned char>(p[1]) != mk_end_of_line) return false;
  // The replacement takes the same two bytes as the line end marker, so nothing has to be shifted,
  // and on failure the marker can be put back exactly. The cursor goes past it, so scanning
  // resumes with the first character of the new line.
  p[0] = '\\';
  p[1] = 'n';
  scan_cursor = p + 2;
  if (read_source_line(false, true)) {
    // Nothing follows: the line ends as it was.
    scan_cursor = p;
    p[0] = 0;
    p[1] = static_cast<char>(mk_end_of_line);
    return false;
  }
  return true;
}

}  // namespace

bool string_kind_mixing_allowed() {
  return L.c99 || L.cpp11 || L.gnu_mode || fe_settings.microsoft_mode;
}

// Answers the kind code when p starts with an encoding or raw prefix directly followed by a quote,
// else -1. An unprefixed literal also gives -1. For example, u8R" gives 2 + 8 + 16 = 26 and L'
// gives 5, while LR' gives -1 because a raw literal must be a string.
int literal_prefix_kind(const char* p) {
  const front_end_settings& S = fe_settings;
  const char* q = p;
  int code = lk_plain;
  if (L.unicode_literals) {
    if (q[0] == 'u' && q[1] == '8') {
      // When the language version lacks u8, the answer is -1 at once; no other prefix could match,
      // since the character after the u is an 8 and not a quote.
      bool allowed = L.cplusplus ? S.std_version >= 201103 : S.std_version >= 201112;
      if (!allowed) return -1;
      code = lk_utf8;
      q += 2;
    } else if (q[0] == 'u') {
      code = lk_utf16;
      ++q;
    } else if (q[0] == 'U') {
      code = lk_utf32;
      ++q;
    } else if (q[0] == 'L') {
      code = lk_wide;
      ++q;
    }
  } else if (q[0] == 'L') {
    code = lk_wide;
    ++q;
  }
  if (L.raw_strings && q[0] == 'R') {
    code |= lk_raw;
    ++q;
  }
  if (q == p) return -1;
  if (q[0] == '"') return code | lk_string;
  if (q[0] == '\'' && !(code & lk_raw) && (code & lk_encoding_mask) != lk_utf8) return code;
  return -1;
}

// Walks the body from the cursor to its closing delimiter without converting anything. Answers
// true if the text ended first. The cursor is then left on the zero byte; otherwise it is left on
// the closing quote, or on the ')' of a raw string, and the caller steps over it. *count receives
// the number of characters, or of UTF-8 bytes for some parts of u8 literals.
bool scan_quoted_literal_body(int* count, bool header, int kind_code, char quote, const char* delimiter,
                              int delimiter_length) {
  bool raw = (kind_code & lk_raw) != 0;
  bool utf8_count = (kind_code & lk_encoding_mask) == lk_utf8 && L.multibyte_chars;
  char* p = scan_cursor;
  int n = 0;
  for (;;) {
    auto c = static_cast<unsigned char>(*p);
    // A zero byte is an escape in the line buffer, and the byte after it tells its meaning. A real
    // NUL is part of the literal, a deleted mark takes no room in it, and any other code ends the
    // text.
    if (c == 0) {
      auto code = static_cast<unsigned char>(p[1]);
      if (code == mk_nul) {
        nul_in_literal(p, header);
        if (!fe_settings.microsoft_mode) ++n;
        p += 2;
        continue;
      }
      if (code == mk_deleted) {
        p += 2;
        continue;
      }
      scan_cursor = p;
      *count = n;
      return true;
    }
    if (raw) {
      // A ')' closes a raw string only when the same delimiter and a quote follow. With delimiter
      // ab, the text )a" is still body and )ab" is the end.
      if (c == ')' && std::strncmp(p + 1, delimiter, static_cast<std::size_t>(delimiter_length)) == 0 &&
          p[1 + delimiter_length] == '"') {
        scan_cursor = p;
        *count = n;
        return false;
      }
    } else if (c == static_cast<unsigned char>(quote)) {
      scan_cursor = p;
      *count = n;
      return false;
    }
    // Escapes are skipped whole so that an escaped quote does not end the literal. In raw strings
    // and header names a backslash is an ordinary character.
    if (c == '\\' && !raw && !header) {
      char e = p[1];
      if (e == 0) {
        // A backslash before the line end: the literal is unterminated.
        ++p;
        ++n;
        continue;
      }
      if (e == 'x') {
        p += 2;
        while (is_hex(*p)) ++p;
      } else if (e >= '0' && e <= '7') {
        p += 2;
        // At most three octal digits belong to one escape, the first of them already skipped:
        // \1234 is the escape \123 and then the character 4.
        for (int i = 0; i < 2 && *p >= '0' && *p <= '7'; ++i) ++p;
      } else if ((e == 'u' || e == 'U') && L.ucn_allowed) {
        const char* q = p;
        bool well_formed;
        std::uint32_t cp =
            scan_universal_character_name(&q, true, false, false, scanner_modes.raw_mode, &well_formed);
        p = const_cast<char*>(q);
        if (utf8_count) {
          char bytes[6];
          // The shared increment below adds the last one. A code point of two UTF-8 bytes, such as
          // U+00E9, adds 1 here and 1 there, 2 in all.
          n += encode_utf8(cp, bytes) - 1;
        }
      } else {
        p += 2;
      }
      ++n;
      continue;
    }
    if (c >= 0x80 && L.multibyte_chars) {
      std::uint32_t cp;
      int len = decode_source_char(p, 8, &cp);
      if (len > 1) {
        // The trailing bytes of a multibyte character share one source column, so each gets an
        // adjustment to keep later columns right. A sequence that decodes to length 1 or less
        // falls through and is taken as a single byte.
        for (int i = 1; i < len; ++i) add_column_adjustment(p + i);
        n += utf8_count ? len : 1;
        p += len;
        continue;
      }
    }
    ++p;
    ++n;
  }
}

// Expects the cursor just after the closing quote. If an identifier starts there, it becomes the
// suffix and the token's end and the cursor move past it; otherwise the token and cursor stay
// unchanged.
bool scan_literal_suffix() {
  if (!L.user_defined_literals) return false;
  char* p = scan_cursor;
  int n;
  // The first character must be able to start an identifier, so a digit right after the quote is
  // no suffix. The loop below then admits characters that can only continue one.
  if (!is_identifier_char_at(&n, p, true)) return false;
  char* start = p;
  while (is_identifier_char_at(&n, p, false)) p += n;
  std::size_t length;
  const char* spelling = canonical_identifier_spelling(start, static_cast<std::size_t>(p - start), &length);
  current_token.literal_suffix = intern_literal_suffix(std::string(spelling, length).c_str());
  current_token.text_end = p - 1;
  scan_cursor = p;
  return true;
}

namespace {

// The literal operator of the current literal's suffix.
token_kind resolve_suffix(token_kind literal_kind) {
  bool takes_characters = false;
  // Without a hook the operator is null, but the token still becomes a user-defined literal.
  current_token.literal_operator =
      lexer_hooks.resolve_user_defined_literal
          ? lexer_hooks.resolve_user_defined_literal(current_token.literal_suffix, literal_kind, &takes_characters)
          : nullptr;
  return tok_user_defined_literal;
}

}  // namespace

// Finds the extent of the literal first and converts its value afterwards from the whole spelling.
// In raw mode the constant is not filled in, and failures come back as tok_error instead of an
// error constant.
token_kind scan_char_literal(int kind_code) {
  char* start = scan_cursor;
  scan_cursor = start + literal_prefix_length(kind_code) + 1;
  int count = 0;
  bool unterminated = scan_quoted_literal_body(&count, false, kind_code, '\'', nullptr, 0);
  il_constant* c = &current_token.constant;
  if (unterminated) {
    // text_end is the last character of the token, not one past it; the cursor stands on the zero
    // byte that ended the text.
    current_token.text_end = scan_cursor - 1;
    literal_message(ds_error, 8, start);
    if (scanner_modes.raw_mode) return tok_error;
    init_constant(c, ck_error);
    set_error_constant(c);
    return tok_char_constant;
  }
  current_token.text_end = scan_cursor;
  char* close = scan_cursor;
  ++scan_cursor;
  if (count == 0) {
    bool wide = (kind_code & lk_encoding_mask) == lk_wide;
    // An empty L'' in Microsoft mode only draws a warning and goes on to be converted. Other empty
    // character literals are errors, but the cursor is already past the closing quote, so lexing
    // resumes after them.
    if (wide && fe_settings.microsoft_mode) {
      if (!scanner_modes.raw_mode) message_at(ds_warning, 1568, start);
    } else {
      literal_message(ds_error, 25, start);
      if (scanner_modes.raw_mode) return tok_error;
      init_constant(c, ck_error);
      set_error_constant(c);
      return tok_char_constant;
    }
  }
  token_kind kind = tok_char_constant;
  int chars = 0;
  if (!scanner_modes.raw_mode) {
    literal_status st;
    char_literal_value(start, close, kind_code, c, &st, &chars);
  }
  if (scan_literal_suffix()) {
    if (scanner_modes.raw_mode) return tok_user_defined_literal;
    // A plain literal of several characters, such as 'ab'_x, cannot take a suffix. It stays an
    // ordinary character constant and no operator is looked up.
    if (chars > 1 && c->kind == ck_integer && (kind_code & lk_encoding_mask) == lk_plain) {
      message_at(ds_error, 2642, start);
      return kind;
    }
    kind = resolve_suffix(kind);
  }
  return kind;
}

token_kind scan_string_literal(int kind_code) {
  char* start = scan_cursor;
  scan_cursor = start + literal_prefix_length(kind_code) + 1;
  const char* delimiter = nullptr;
  int delimiter_length = 0;
  if (kind_code & lk_raw) {
    delimiter_length = read_raw_delimiter(&delimiter);
    if (delimiter_length < 0) {
      // Read as an ordinary string.
      kind_code &= ~lk_raw;
      delimiter_length = 0;
    } else {
      scan_cursor += delimiter_length + 1;
    }
  }
  // The literal may be continued on later lines: its start follows the
  // line buffer.
  relocatable_pointer start_node, delimiter_node;
  // Reading another line can move the buffer, so both pointers are registered while the loop runs
  // and must be used through these variables. They are popped in the reverse order of pushing.
  push_relocatable_pointer(&start_node, &start);
  char* delimiter_pointer = const_cast<char*>(delimiter);
  push_relocatable_pointer(&delimiter_node, &delimiter_pointer);
  int count = 0;
  bool unterminated;
  bool raw = (kind_code & lk_raw) != 0;
  // Raw strings can span lines in every mode. Other strings do so only for GNU versions before
  // 3.3, and not inside a macro definition.
  bool continues = raw || (L.gnu_mode && fe_settings.gnu_version < 30300 && !scanner_modes.reading_macro_definition);
  for (;;) {
    int part = 0;
    unterminated = scan_quoted_literal_body(&part, false, kind_code, '"', delimiter_pointer, delimiter_length);
    count += part;
    if (!unterminated || !continues || !continue_string_on_next_line()) break;
  }
  pop_relocatable_pointer(&delimiter_node);
  pop_relocatable_pointer(&start_node);
  // Taken again after the loop because the start may have been moved with the buffer.
  current_token.text_start = start;
  il_constant* c = &current_token.constant;
  if (unterminated) {
    current_token.text_end = scan_cursor - 1;
    literal_message(ds_error, raw ? 2611 : 8, start);
    if (scanner_modes.raw_mode) return tok_error;
    init_constant(c, ck_error);
    set_error_constant(c);
    // Concatenation reads the kind code from this word of the first literal even when its constant
    // is an error.
    literal_word(c) = static_cast<std::uintptr_t>(kind_code);
    return tok_string_literal;
  }
  // A raw string leaves the cursor on ')', so the delimiter and two more characters are skipped:
  // for )ab" that is 4. An ordinary string has only its quote to skip.
  scan_cursor += raw ? delimiter_length + 2 : 1;
  current_token.text_end = scan_cursor - 1;
  if (!scanner_modes.raw_mode) convert_string_literal(kind_code, start, current_token.text_end, c);
  token_kind kind = tok_string_literal;
  if (scan_literal_suffix()) kind = scanner_modes.raw_mode ? tok_user_defined_literal : resolve_suffix(kind);
  return kind;
}

token_kind scan_header_name() {
  char* start = scan_cursor;
  char close = *start == '<' ? '>' : '"';
  scan_cursor = start + 1;
  int count;
  // The header flag makes a backslash an ordinary character, so a path with backslashes is read as
  // written and cannot escape the closing character.
  bool unterminated = scan_quoted_literal_body(&count, true, lk_plain, close, nullptr, 0);
  if (unterminated) {
    current_token.text_end = scan_cursor - 1;
    message_at(ds_error, 8, start);
    return tok_error;
  }
  current_token.text_end = scan_cursor;
  ++scan_cursor;
  return tok_header_name;
}

// --- Concatenation -------------------------------------------------------------------------------

token_kind concatenate_string_literals(bool from_operator) {
  const front_end_settings& S = fe_settings;
  // The first literal, kept aside while the following ones are read.
  current_token_record first = current_token;
  il_constant first_constant;
  // next_token overwrites the current token, so the constant has to be copied out before the loop.
  copy_constant(&first_constant, &current_token.constant);
  first.text_start = first.text_end = nullptr;
  int kind_code = static_cast<int>(literal_word(&first_constant) & lw_kind_mask);
  int result_encoding = kind_code & lk_encoding_mask;
  std::vector<il_constant> literals(1, first_constant);
  const char* suffix = first.literal_suffix;
  bool suffix_error_given = false;
  bool error = first_constant.kind != ck_string;
  // Pragma tokens between the literals keep their place.
  token_cache between;
  init_token_cache(&between, false);
  ++capture_suspended;
  for (;;) {
    bool saved = scanner_modes.concatenate_strings;
    // Switched off around the call so that next_token returns each following literal by itself
    // instead of joining the rest of the run.
    scanner_modes.concatenate_strings = false;
    next_token();
    scanner_modes.concatenate_strings = saved;
    token_kind k = current_token.kind;
    if (from_operator) {
      if ((k == tok_FUNCTION || k == tok_PRETTY_FUNCTION || k == tok_FUNCDNAME || k == tok_func) &&
          (S.microsoft_mode || (S.gnu_c_mode && S.gnu_version < 30400)) && lexer_hooks.function_name_as_string) {
        lexer_hooks.function_name_as_string();
        k = current_token.kind;
      } else if (k == tok_LPREFIX && lexer_hooks.lprefix_string) {
        lexer_hooks.lprefix_string();
        k = current_token.kind;
      }
    }
    // Character literals with a suffix share the user-defined token kind; the string bit of the
    // kind code keeps them out of the run.
    bool is_string = k == tok_string_literal ||
                     (k == tok_user_defined_literal && (literal_word(&current_token.constant) & lk_string));
    if (!is_string) break;
    il_constant* c = &current_token.constant;
    if (c->kind != ck_string) error = true;
    int code = static_cast<int>(literal_word(c) & lw_kind_mask);
    int e = code & lk_encoding_mask;
    // Plain yields to any other encoding, in either order: "a" L"b" and L"a" "b" both become wide.
    // Two different encodings that are both not plain, such as u"a" U"b", are an error, after
    // which no more encodings are compared.
    if (e != result_encoding && !error) {
      bool plain_a = result_encoding == lk_plain, plain_b = e == lk_plain;
      bool utf8_a = result_encoding == lk_utf8, utf8_b = e == lk_utf8;
      if ((plain_a && utf8_b) || (utf8_a && plain_b)) {
        result_encoding = lk_utf8;
      } else if (plain_a || plain_b) {
        if (utf8_a || utf8_b) {
          message_at(ds_error, 1296, current_token.text_start ? current_token.text_start : scan_cursor);
          error = true;
        } else {
          if (!string_kind_mixing_allowed()) {
            error_position = current_token.position;
            diag_at(ds_discretionary, 1296, &current_token.position);
          }
          if (plain_a) result_encoding = e;
        }
      } else {
        error_position = current_token.position;
        error_at(1296, &current_token.position);
        error = true;
      }
    }
    const char* s = current_token.literal_suffix;
    // The first suffix found applies to the whole run, whichever literal carries it: "a" "b"_x is
    // "ab"_x. A different second suffix is reported once and the first one is kept.
    if (s && !suffix) {
      suffix = s;
    } else if (s && suffix && std::strcmp(s, suffix) != 0 && !suffix_error_given) {
      suffix_error_given = true;
      error_position = current_token.position;
      error_at_str(2643, &current_token.position, suffix);
    }
    literals.push_back(*c);
  }
  // The token after the literals comes back after the joined literal.
  cache_current_token(&between);
  --capture_suspended;
  il_constant joined;
  if (literals.size() > 1) {
    // Literals are read to the end of the run even after an error, so that a bad run yields one
    // error constant and no stray literals.
    if (error) {
      init_constant(&joined, ck_error);
      set_error_constant(&joined);
    } else {
      std::vector<il_constant*> operands;
      for (il_constant& c : literals) operands.push_back(&c);
      join_string_literal_constants(result_encoding | (kind_code & lk_raw), operands.data(),
                                    static_cast<int>(operands.size()), &joined);
    }
  } else {
    copy_constant(&joined, &first_constant);
  }
  // The joined literal goes in front of the token that ended the run.
  cached_token* literal = alloc_cached_token(first.position, first.serial, tok_string_literal);
  literal->capture_serial = first.capture_serial;
  literal->payload_kind = cp_constant;
  literal->payload.constant = alloc_cached_constant();
  copy_constant(literal->payload.constant, &joined);
  literal->suffix = suffix;
  token_kind result = tok_string_literal;
  if (suffix) {
    current_token.literal_suffix = suffix;
    bool takes_characters = false;
    // Looked up here rather than through resolve_suffix, because the operator belongs in the
    // cached literal; the current token is the one that ended the run.
    literal->literal_operator =
        lexer_hooks.resolve_user_defined_literal
            ? lexer_hooks.resolve_user_defined_literal(suffix, tok_string_literal, &takes_characters)
            : nullptr;
    literal->kind = result = tok_user_defined_literal;
  }
  // The cache already holds the ending token, so the literal is linked ahead of it and is the
  // first to be read again.
  literal->next = between.first;
  between.first = literal;
  rescan_token_cache_ext(true, &between);
  return result;
}

// --- Paste checks --------------------------------------------------------------------------------

std::size_t paste_records_attached = 0;

// Checks the ## joins that touch the current token, which must lie in inserted text. Joins beyond
// the token's end are kept for later tokens; the others are unlinked whether or not they are
// reported, so each is reported at most once.
void check_paste_points(bool at_end) {
  if (paste_records_attached == 0) return;
  const char* start = current_token.text_start;
  const char* end = current_token.text_end;
  if (!start || !end || in_line_buffer(start)) return;
  inserted_text* t = find_inserted_text(start);
  if (!t) return;
  paste_record** link = &t->pastes;
  while (*link) {
    paste_record* r = *link;
    if (r->place > end) {
      link = &r->next;
      continue;
    }
    // The pieces did not join (a token starts at the join), or the token
    // that holds the join ends before the pasted piece does.
    const char* pasted_end = r->place + (r->pasted_text && *r->pasted_text ? std::strlen(r->pasted_text) - 1 : 0);
    bool bad = r->place == start || (at_end && r->place > start && r->place <= end && end < pasted_end);
    if (bad && r->place >= start) {
      int severity = fe_settings.strict_mode ? strict_discretionary_severity : ds_warning;
      error_position = current_token.position;
      diag_at_str_entity(severity, 1764, &current_token.position, r->pasted_text, r->macro);
    }
    *link = r->next;
  }
}

// Answers null without a message for other tokens, including strings with a suffix, and with error
// 1449 for strings whose elements are not char. An error constant is passed through, so callers
// must check its kind. The pointer refers into the current token and its contents change when the
// next token is read.
il_constant* string_constant_of_token() {
  if (current_token.kind != tok_string_literal) return nullptr;
  il_constant* c = &current_token.constant;
  if (c->kind == ck_string && string_char_kind(c) != 0) {
    error_position = current_token.position;
    error_at(1449, &current_token.position);
    return nullptr;
  }
  return c;
}
