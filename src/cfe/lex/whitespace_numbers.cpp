// White space, comments and numbers.
#include "cfe/lex/whitespace_numbers.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/lex/ident_chars.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/lexer_hooks.h"
#include "cfe/lex/line_reader.h"
#include "cfe/pp/pragmas.h"
#include "cfe/lex/literals.h"
#include "cfe/lex/quoted_literals.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/lex/tokens.h"

const char* line_comment_cut_in_text = nullptr;
bool expansion_state_marker_seen = false;
bool comment_texts_for_output = false;
bool quiet_comment_messages = false;

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

void message_at(int severity, int n, const char* p) {
  source_position pos;
  position_of_text_pointer(p, &pos);
  error_position = pos;
  diag_at(severity, n, &pos);
}

// Raw mode keeps the message for the caller instead of issuing it.
void number_message(int severity, int n, const char* p) {
  if (scanner_modes.raw_mode) {
    if (!raw_mode_message) raw_mode_message = n;
    return;
  }
  message_at(severity, n, p);
}

// Records a comment for the output writers: its own text when comments
// are kept, else one blank (nothing in traditional preprocessing).
void record_comment_text(char* start, char* end) {
  if (!comment_texts_for_output || !in_line_buffer(start) || start >= end) return;
  inserted_text* t;
  if (lexer_settings.keep_comments)
    t = new_inserted_text_copy(start, static_cast<std::uint32_t>(end - start), start, static_cast<std::size_t>(end - start));
  else if (lexer_settings.traditional_preprocessing)
    t = new_inserted_text_copy(start, static_cast<std::uint32_t>(end - start), "", 0);
  else
    t = new_inserted_text_copy(start, static_cast<std::uint32_t>(end - start), " ", 1);
  t->flags |= it_output_only;
}

// Lint comments right after "/*": ARGSUSED, VARARGS [n], NOTREACHED.
void check_lint_comment(const char* p, const char* comment_start) {
  if (scanner_modes.in_directive || scanner_modes.skipping_group) return;
  while (*p == ' ' || *p == '\t') ++p;
  static const struct {
    const char* word;
    int kind;
  } words[] = {{"ARGSUSED", 3}, {"VARARGS", 4}, {"NOTREACHED", 5}};
  for (const auto& w : words) {
    std::size_t n = std::strlen(w.word);
    if (std::strncmp(p, w.word, n) != 0) continue;
    const char* q = p + n;
    long count = 0;
    while (is_digit(*q)) {
      if (count <= 32767) count = count * 10 + (*q - '0');
      ++q;
    }
    if (std::isalpha(static_cast<unsigned char>(*q))) return;
    if (count > 32767) count = 0;
    source_position pos;
    position_of_text_pointer(comment_start, &pos);
    make_lint_pragma(w.kind, static_cast<int>(count), &pos);
    return;
  }
}

// Number of double quotes between the start of the line and p.
int quotes_before(const char* p) {
  int n = 0;
  const char* s = in_line_buffer(p) ? line_buffer : p;
  for (; s < p; ++s)
    if (*s == '"') ++n;
  return n;
}

// Skips a "/*" comment; the cursor is at the '/'.
void skip_block_comment() {
  char* start = scan_cursor;
  source_position start_pos;
  position_of_text_pointer(start, &start_pos);
  bool in_text = !in_line_buffer(start);
  check_lint_comment(start + 2, start);
  char* p = start + 2;
  char* record_start = start;
  for (;;) {
    auto c = static_cast<unsigned char>(*p);
    if (c == '*' && p[1] == '/') {
      p += 2;
      break;
    }
    if (c == 0) {
      auto code = static_cast<unsigned char>(p[1]);
      if (code == mk_end_of_line && !in_text && scanner_modes.in_directive) {
        // Inside a directive the comment's lines are joined to the line:
        // the directive keeps its text, and the comment stays one blank
        // between the tokens around it.
        p[0] = p[1] = ' ';
        scan_cursor = p + 2;
        if (read_source_line(false, true)) {
          p[0] = 0;
          p[1] = static_cast<char>(mk_end_of_line);
          scan_cursor = p;
          if (!quiet_comment_messages) {
            error_position = start_pos;
            error_at(6, &start_pos);
          }
          return;
        }
        p = scan_cursor;
        continue;
      }
      if (code == mk_end_of_line && !in_text) {
        scan_cursor = p;
        if (read_source_line(false, false)) {
          if (!quiet_comment_messages) {
            error_position = start_pos;
            error_at(6, &start_pos);
          }
          return;
        }
        p = scan_cursor;
        record_start = p;
        continue;
      }
      if (code == mk_end_of_text || code == mk_end_of_input || code == mk_end_of_line) {
        // The comment runs to the end of its text or of the input.
        if (!quiet_comment_messages) {
          error_position = start_pos;
          error_at(6, &start_pos);
        }
        scan_cursor = p;
        return;
      }
      p += 2;
      continue;
    }
    if (c == '/' && p[1] == '*' && !quiet_comment_messages && quotes_before(p) % 2 == 0)
      message_at(fe_settings.microsoft_mode ? ds_remark : ds_warning, 9, p);
    if (c >= 0x80 && lexer_settings.multibyte_chars && in_line_buffer(p)) {
      std::uint32_t cp;
      int n = decode_source_char(p, 8, &cp);
      if (n > 1) {
        for (int i = 1; i < n; ++i) add_column_adjustment(p + i);
        p += n;
        continue;
      }
    }
    ++p;
  }
  record_comment_text(record_start, p);
  scan_cursor = p;
}

// Skips a "//" comment; the cursor is at the first '/'.
void skip_line_comment() {
  char* start = scan_cursor;
  if (!in_line_buffer(start)) {
    // A "//" out of a macro expansion comments out the rest of the source
    // line (Microsoft mode), the text after the invocation included; in a
    // text whose end ends the scan (an argument or an expansion read again
    // as a whole) it runs to the text's end, and the reader is told where.
    char* end = start;
    while (!(end[0] == 0 && static_cast<unsigned char>(end[1]) == mk_end_of_text)) ++end;
    inserted_text* t = find_inserted_text(end);
    if (t && (t->flags & it_ends_scan)) {
      line_comment_cut_in_text = start;
      scan_cursor = end;
      return;
    }
    scan_cursor = line_end - 4;
    return;
  }
  char* p = line_end - 4;
  // A NUL marker inside the comment is part of it; the line end is the
  // last marker pair but one.
  record_comment_text(start, p);
  scan_cursor = p;
}

bool comment_starts_here(const char* p) {
  if (p[0] != '/') return false;
  bool in_text = !in_line_buffer(p);
  if (p[1] == '*') return !in_text || (lexer_settings.traditional_preprocessing && !scanner_modes.comment_skipping_reader);
  if (p[1] == '/' && lexer_settings.line_comments) return !in_text || fe_settings.microsoft_mode;
  return false;
}

// Returns from the inserted text whose end marker is at the cursor;
// false when the text ends the scan.
bool leave_inserted_text() {
  inserted_text* t = find_inserted_text(scan_cursor);
  if (!t) {
    scan_cursor += 2;
    return true;
  }
  if (t->flags & it_ends_scan) return false;
  char* ip = t->insertion_point;
  if (!ip) {
    scan_cursor += 2;
    return true;
  }
  if (t->replaced_length == 0) {
    unlink_inserted_text(t);
    scan_cursor = ip;
  } else {
    scan_cursor = ip + t->replaced_length;
  }
  return true;
}

}  // namespace

// Enters the inserted text at the insertion mark under the cursor; false
// when the text ends the scan (the cursor is left in place).
bool enter_inserted_text() {
  inserted_text* t = find_text_buffer_record(scan_cursor);
  if (!t) {
    ++scan_cursor;  // a stray newline byte: white space
    return true;
  }
  if (t->flags & it_output_only) {
    scan_cursor += t->replaced_length ? t->replaced_length : 1;
    return true;
  }
  scan_cursor = t->text_start;
  return true;
}

int skip_white_space_and_comments() {
  int seen = 0;
  for (;;) {
    auto c = static_cast<unsigned char>(*scan_cursor);
    if (c == ' ' || c == '\t') {
      ++scan_cursor;
      seen |= ws_white_space;
      continue;
    }
    if (c > '/') return seen;
    switch (c) {
      case 0: {
        auto code = static_cast<unsigned char>(scan_cursor[1]);
        switch (code) {
          case mk_end_of_input:
            if (read_source_line(true, false)) return seen;
            seen |= ws_white_space;
            continue;
          case mk_end_of_text:
            if (!leave_inserted_text()) return seen;
            continue;
          case mk_end_of_line:
            if (scanner_modes.in_directive || scanner_modes.newline_tokens) return seen;
            scan_cursor += 2;
            seen |= ws_white_space;
            continue;
          case mk_deleted:
            scan_cursor += 2;
            continue;
          case mk_no_expand:
          case mk_no_expand_hard:
            return seen;
          case mk_nul:
            if (lexer_settings.nul_is_warning)
              message_at(ds_warning, 1206, scan_cursor);
            else
              message_at(ds_discretionary, 863, scan_cursor);
            scan_cursor += 2;
            seen |= ws_white_space;
            continue;
          case mk_expansion_state:
            expansion_state_marker_seen = true;
            scan_cursor += 2;
            continue;
          case mk_end_override:
            position_override_active = false;
            scan_cursor += 2;
            continue;
          default:
            return seen;
        }
      }
      case '\n':
        if (!enter_inserted_text()) return seen;
        continue;
      case '\r':
        message_at(fe_settings.strict_mode ? strict_discretionary_severity : ds_remark, 1396, scan_cursor);
        [[fallthrough]];
      case '\v':
      case '\f':
        ++scan_cursor;
        seen |= ws_white_space;
        continue;
      case '/':
        if (!comment_starts_here(scan_cursor)) return seen;
        if (scan_cursor[1] == '*')
          skip_block_comment();
        else
          skip_line_comment();
        seen |= ws_comment;
        continue;
      default:
        return seen;
    }
  }
}

void make_bool_constant(token_kind kind) {
  il_constant* c = &current_token.constant;
  init_constant(c, ck_integer);
  c->integer_value = target_integer_value{kind == tok_true ? 1u : 0u};
  c->type = get_bool_type();
}

token_kind scan_digit_sequence() {
  char* p = scan_cursor;
  while (is_digit(*p)) ++p;
  current_token.text_end = p - 1;
  scan_cursor = p;
  return tok_digit_sequence;
}

token_kind scan_number() {
  const front_end_settings& S = fe_settings;
  const lexer_settings_record& L = lexer_settings;
  char* start = scan_cursor;
  char* p = start;
  bool is_float = false;
  bool hex = false;
  int base = 10;
  bool complex_integer = false;
  const char* complex_at = nullptr;
  auto gnu_imaginary = [&](char c) { return L.gnu_mode && (c == 'i' || c == 'I' || c == 'j' || c == 'J'); };
  // A digit separator stands only between two digits of the sequence; it
  // is dropped before the value is worked out.
  bool separated = false;
  auto skip_digits = [&](char* q, bool (*digit)(char)) {
    for (;;) {
      if (digit(*q)) {
        ++q;
      } else if (L.digit_separators && *q == '\'' && digit(q[1]) && q > start && digit(q[-1])) {
        separated = true;
        ++q;
      } else {
        return q;
      }
    }
  };
  auto dec = [](char c) { return is_digit(c); };
  auto hexd = [](char c) { return is_hex_digit(c); };
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    hex = true;
    p += 2;
    char* digits = p;
    p = skip_digits(p, hexd);
    bool before = p > digits;
    bool after = false;
    if (L.hex_floats && *p == '.') {
      is_float = true;
      ++p;
      char* frac = p;
      p = skip_digits(p, hexd);
      after = p > frac;
      if (!before && !after) number_message(ds_error, 167, start);
    }
    if (L.hex_floats && (*p == 'p' || *p == 'P')) {
      is_float = true;
    } else if (is_float) {
      number_message(ds_error, 167, p);
    }
    if (!before && !after && !is_float) number_message(L.knr_c ? ds_warning : ds_error, 22, start);
  } else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B') && L.binary_constants) {
    base = 2;
    p += 2;
    char* digits = p;
    p = skip_digits(p, dec);
    if (p == digits) number_message(ds_error, 2583, start);
  } else if (p[0] == '0' && gnu_imaginary(p[1]) && !is_identifier_byte(static_cast<unsigned char>(p[2]))) {
    complex_integer = true;
    complex_at = p;
    ++p;
    is_float = true;
  } else {
    p = skip_digits(p, dec);
    if (*p == '.') {
      is_float = true;
      ++p;
      // An old Microsoft compatibility: a second '.' right after the first digit.
      if (S.microsoft_mode && S.microsoft_version < 1201 && start[0] == '.' && *p == '.') {
        number_message(ds_warning, 19, p);
        ++p;
      }
      p = skip_digits(p, dec);
    }
    if (*p == 'e' || *p == 'E') is_float = true;
    if (!is_float && start[0] == '0') base = 8;
    if (!is_float && gnu_imaginary(*p) && !is_identifier_byte(static_cast<unsigned char>(p[1]))) {
      complex_integer = true;
      complex_at = start;
      is_float = true;
    }
  }
  // Exponent.
  if (is_float && ((!hex && (*p == 'e' || *p == 'E')) || (hex && (*p == 'p' || *p == 'P')))) {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    if (!is_digit(*p)) {
      bool soft = L.knr_c || L.tolerant_c;
      number_message(soft ? ds_warning : ds_error, 167, p);
    }
    p = skip_digits(p, dec);
  }
  // Suffixes.
  if (is_float) {
    if (gnu_imaginary(*p)) ++p;
    if (*p == 'f' || *p == 'F' || *p == 'l' || *p == 'L') ++p;
    if (gnu_imaginary(*p) && !gnu_imaginary(p[-1])) ++p;
  } else {
    bool u = false;
    int l = 0;
    char* ll_at = nullptr;
    for (;;) {
      if ((*p == 'u' || *p == 'U') && !u) {
        u = true;
        ++p;
      } else if ((*p == 'l' || *p == 'L') && l < 2) {
        if (++l == 2) ll_at = p - 1;
        ++p;
      } else {
        break;
      }
    }
    if (ll_at && S.strict_mode && !L.long_long && !S.sw[opt_long_long])
      number_message(strict_discretionary_severity, 452, ll_at);
    if (S.microsoft_mode && l == 0 && (*p == 'i' || *p == 'I') && is_digit(p[1])) {
      ++p;
      p = skip_digits(p, dec);
    }
  }
  char* number_end = p;
  // What follows as a preprocessing number would continue.
  char* q = p;
  for (;;) {
    if ((*q == '+' || *q == '-') && q > start &&
        (q[-1] == 'e' || q[-1] == 'E' || (L.hex_floats && (q[-1] == 'p' || q[-1] == 'P')))) {
      ++q;
      continue;
    }
    if (*q == '.' || is_digit(*q)) {
      ++q;
      continue;
    }
    if (L.digit_separators && *q == '\'' && is_identifier_byte(static_cast<unsigned char>(q[1]))) {
      ++q;
      continue;
    }
    int n;
    if (L.knr_c ? is_identifier_byte(static_cast<unsigned char>(*q))
                : (static_cast<unsigned char>(*q) != 0 && is_identifier_char_at(&n, q, false))) {
      if (L.knr_c) n = 1;
      q += n;
      continue;
    }
    break;
  }
  if (scanner_modes.raw_mode) {
    current_token.text_end = q - 1;
    scan_cursor = q;
    return tok_pp_number;
  }
  // Extra text: a literal suffix or an error.
  bool has_suffix = false;
  char* suffix_start = number_end;
  int first_length;
  if (q > number_end) {
    if (L.user_defined_literals && is_identifier_char_at(&first_length, number_end, true)) {
      has_suffix = true;
      for (char* s = number_end; s < q;) {
        int n;
        if (!is_identifier_char_at(&n, s, false)) {
          message_at(ds_error, 2641, s);
          break;
        }
        s += n;
      }
    } else {
      message_at(ds_error, 19, number_end);
    }
  }
  current_token.text_end = q - 1;
  scan_cursor = q;
  // Conversion.
  literal_status st;
  if (complex_integer) message_at(ds_discretionary, 1456, complex_at);
  // With separators the value is read from a copy without them (a message
  // then points at the corresponding character of the source).
  std::string digits;
  std::vector<const char*> source_of;
  const char* value_start = start;
  const char* value_end = number_end - 1;
  if (separated) {
    for (const char* c = start; c < number_end; ++c) {
      if (*c == '\'') continue;
      digits += *c;
      source_of.push_back(c);
    }
    value_start = digits.data();
    value_end = value_start + digits.size() - 1;
  }
  if (is_float) {
    float_literal_value(value_start, value_end, hex, &current_token.constant, &st);
  } else {
    integer_literal_value(value_start, value_end, base, &current_token.constant, &st);
  }
  if (separated && st.message && st.position >= value_start && st.position <= value_end)
    st.position = source_of[static_cast<std::size_t>(st.position - value_start)];
  token_kind kind = is_float ? tok_float_constant : tok_int_constant;
  if (has_suffix && (st.message == 0 || st.message == 23 || st.message == 30)) {
    std::size_t length;
    const char* spelling = canonical_identifier_spelling(suffix_start, static_cast<std::size_t>(q - suffix_start), &length);
    std::string suffix(spelling, length);
    bool takes_characters = false;
    fe_symbol* op = lexer_hooks.resolve_user_defined_literal
                        ? lexer_hooks.resolve_user_defined_literal(suffix.c_str(), kind, &takes_characters)
                        : nullptr;
    current_token.literal_operator = op;
    current_token.literal_suffix = intern_literal_suffix(suffix.c_str());
    if (takes_characters) st.message = 0;
    kind = tok_user_defined_literal;
  }
  if (st.message) message_at(st.warning_only ? ds_warning : ds_error, st.message, st.position);
  return kind;
}
