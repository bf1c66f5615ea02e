// Identifier characters, universal character names and canonical spellings.
#include "cfe/lex/ident_chars.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_envir.h"
#include "cfe/lex/line_reader.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/lex/tokens.h"
#include "cfe/lex/utf_convert.h"

// Indexed by the byte value. The entries are false until init_identifier_char_tables runs, and
// they depend on the dollar setting, so a change of that setting needs another run.
bool identifier_byte_class[256];

namespace {

struct ident_range {
  std::uint32_t first;
  std::uint32_t last;
  // Set for digit ranges, whose characters may continue an identifier but not start one.
  bool digit;
};
constexpr ident_range annex_d_ranges[] = {
#define IDENT_RANGE(first, last, digit) {first, last, digit != 0},
#include "cfe/lex/ident_ranges.def"
#undef IDENT_RANGE
};
constexpr std::size_t annex_d_count = sizeof annex_d_ranges / sizeof annex_d_ranges[0];
// Stops the build when the number of entries in the included table changes unexpectedly.
static_assert(annex_d_count == 249);

// Identifier code points below 256.
bool low_code_point_class[256];

// The binary search on the range ends picks a starting point only, because nested ranges keep the
// ends from being strictly ordered. The forward scan stops at the first range that starts after
// cp, and the backward scan may run to the start of the table before a miss is certain.
bool in_annex_d(std::uint32_t cp) {
  std::size_t lo = 0, hi = annex_d_count;
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (annex_d_ranges[mid].last < cp)
      lo = mid + 1;
    else
      hi = mid;
  }
  // Ranges may nest (a script's range holds its digits): look at the
  // neighbours that start at or before cp.
  for (std::size_t i = lo; i < annex_d_count && annex_d_ranges[i].first <= cp; ++i)
    if (cp <= annex_d_ranges[i].last) return true;
  for (std::size_t i = lo; i-- > 0;)
    if (annex_d_ranges[i].first <= cp && cp <= annex_d_ranges[i].last) return true;
  return false;
}

// Anything else, including a terminating null, gives -1, which ends the digit loop in
// scan_universal_character_name.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void ucn_message(int n, const char* at) {
  source_position pos;
  position_of_text_pointer(at, &pos);
  error_position = pos;
  diag_at(strict_error_severity, n, &pos);
}

// The checks of a code point named by a universal character name.
void check_ucn(std::uint32_t cp, const char* at, bool at_start, bool for_identifier) {
  const lexer_settings_record& L = lexer_settings;
  // 'A' (0x41) counts as basic, while '$', '@' and '`' do not, because is_nonstandard_char lists
  // them.
  bool basic = cp < 256 && !is_nonstandard_char(static_cast<unsigned char>(cp));
  auto identifier_checks = [&]() {
    if (!for_identifier) return;
    if (!is_identifier_code_point(cp, false))
      ucn_message(970, at);
    else if (at_start && !is_identifier_code_point(cp, true))
      ucn_message(1051, at);
  };
  if (L.cpp11 || L.unicode_literals) {
    if (cp >= 0xD800 && cp <= 0xDFFF) return ucn_message(1760, at);
    if (cp > 0x10FFFF) return ucn_message(2374, at);
    if (for_identifier && basic) return ucn_message(969, at);
    return identifier_checks();
  }
  if (L.cplusplus) {
    if (basic) return ucn_message(969, at);
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return ucn_message(968, at);
    return identifier_checks();
  }
  if (cp == '$' && for_identifier) {
    if (L.dollar_in_identifiers) return ucn_message(969, at);
    return identifier_checks();
  }
  // In C the limit is 0xA0 with three exceptions, and it holds for literals as well as
  // identifiers.
  if (cp < 0xA0 && cp != '@' && cp != '`' && cp != '$') return ucn_message(969, at);
  if (cp >= 0xD800 && cp <= 0xDFFF) return ucn_message(1760, at);
  if (cp > 0x10FFFF) return ucn_message(2374, at);
  identifier_checks();
}

}  // namespace

void init_identifier_char_tables() {
  const lexer_settings_record& L = lexer_settings;
  for (int c = 0; c < 256; ++c) {
    // isalnum is consulted for ASCII only, since its answer for higher bytes would depend on the
    // host locale.
    bool id = c < 128 && (std::isalnum(c) || c == '_');
    if (c == '$' && L.dollar_in_identifiers) id = true;
    identifier_byte_class[c] = id;
  }
  for (int c = 0; c < 256; ++c) low_code_point_class[c] = c < 128 && identifier_byte_class[c];
  static const std::uint32_t latin1_ranges[][2] = {{0xA8, 0xA8}, {0xAA, 0xAA}, {0xAD, 0xAD}, {0xAF, 0xAF},
                                                   {0xB2, 0xB5}, {0xB7, 0xBA}, {0xBC, 0xBE}, {0xC0, 0xD6},
                                                   {0xD8, 0xF6}, {0xF8, 0xFF}};
  // This must follow the loop above, which clears the upper half. The gaps are deliberate values:
  // 0xD7 and 0xF7, the multiplication and division signs, stay false.
  for (const auto& r : latin1_ranges)
    for (std::uint32_t c = r[0]; c <= r[1]; ++c) low_code_point_class[c] = true;
}

bool is_extended_digit(std::uint32_t cp) {
  // A plain scan over all ranges, because a digit range may lie inside a larger one that a search
  // could stop at.
  for (const ident_range& r : annex_d_ranges)
    if (r.digit && cp >= r.first && cp <= r.last) return true;
  return false;
}

bool is_identifier_code_point(std::uint32_t cp, bool at_start) {
  if (cp < 256) {
    // Below 256 the table has no digit mark, so ASCII digits are excluded from the start position
    // by hand.
    if (at_start && cp >= '0' && cp <= '9') return false;
    return low_code_point_class[cp];
  }
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  if (!in_annex_d(cp)) return false;
  return !(at_start && is_extended_digit(cp));
}

bool is_nonstandard_char(unsigned char c) {
  // Tab, line feed, vertical tab and form feed (9 to 12) count as standard; carriage return (13)
  // does not.
  return c <= 8 || (c >= 13 && c <= 31) || c == '$' || c == '@' || c == '`' || c == 127 || c >= 128;
}

// Returns the number of bytes used, or 0 when the bytes form no character within the available
// length.
int decode_source_char(const char* p, std::size_t available, std::uint32_t* cp) {
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  if (*s < 0x80) {
    *cp = *s;
    return 1;
  }
  // Sources read through a decoder, and UTF-8 sources, are UTF-8 here.
  const unsigned char* q = s;
  std::uint32_t v;
  bool utf8_source = top_source_entry && top_source_entry->encoding != ENC_PLAIN;
  std::size_t n = 0;
  while (n < 4 && n < available && s[n]) ++n;
  if (n > 0) {
    // Decoding a zero-padded copy makes a sequence cut short by the end of the text meet a zero
    // byte instead of whatever follows it in memory.
    unsigned char tmp[5] = {};
    std::memcpy(tmp, s, n);
    q = tmp;
    if (decode_utf8_char(&q, &v) == 0) {
      *cp = v;
      return static_cast<int>(q - tmp);
    }
  }
  if (utf8_source) return 0;
  // Any other form by the source locale (the host's, or the one a
  // "#pragma setlocale" named).
  bool invalid = false;
  int r = decode_mbchar(&invalid, p, true, cp);
  // The cast turns a negative length into a huge one, so it is rejected together with characters
  // that run past the available bytes.
  if (invalid || *cp == 0 || static_cast<std::size_t>(r) > available) return 0;
  return r;
}

bool is_identifier_char_at(int* length, const char* p, bool at_start) {
  const lexer_settings_record& L = lexer_settings;
  auto c = static_cast<unsigned char>(*p);
  *length = 1;
  if (c == '\\' && L.ucn_allowed && (p[1] == 'u' || p[1] == 'U')) {
    const char* q = p;
    bool well_formed;
    std::uint32_t cp = scan_universal_character_name(&q, false, at_start, true, true, &well_formed);
    if (!well_formed) return false;
    *length = static_cast<int>(q - p);
    return is_identifier_code_point(cp, at_start);
  }
  if (c < 128) return is_identifier_byte(c) && !(at_start && c >= '0' && c <= '9');
  if (top_source_entry && top_source_entry->encoding >= ENC_UTF16LE) {
    std::uint32_t cp;
    int n = decode_source_char(p, 4, &cp);
    if (n == 0) return false;
    *length = n;
    return is_identifier_code_point(cp, at_start);
  }
  if (L.multibyte_chars) {
    std::uint32_t cp;
    int n = decode_source_char(p, 8, &cp);
    if (n == 0) return false;
    *length = n;
    if (is_identifier_code_point(cp, at_start)) return true;
    // A character missing from the tables can still qualify as a letter, or after the start as a
    // digit, by the C library's locale.
    auto wc = static_cast<wint_t>(cp);
    return std::iswalpha(wc) || (!at_start && std::iswdigit(wc));
  }
  return is_identifier_byte(c);
}

// The cursor must be at the backslash. It is moved past the digits taken even when the name is
// malformed, so callers can copy or skip that part.
std::uint32_t scan_universal_character_name(const char** cursor, bool check, bool at_start, bool for_identifier,
                                            bool quiet, bool* well_formed) {
  const char* start = *cursor;
  const char* p = start + 1;  // at 'u' or 'U'
  int wanted = *p == 'U' ? 8 : 4;
  ++p;
  std::uint32_t cp = 0;
  int taken = 0;
  for (; taken < wanted; ++taken) {
    int h = hex_value(*p);
    if (h < 0) break;
    cp = cp << 4 | static_cast<std::uint32_t>(h);
    ++p;
  }
  *cursor = p;
  *well_formed = taken == wanted;
  if (!*well_formed) {
    // Malformed names are not reported in skipped groups or raw mode, but the caller still learns
    // of them through well_formed.
    if (!quiet && !scanner_modes.skipping_group && !scanner_modes.raw_mode) {
      source_position pos;
      position_of_text_pointer(start, &pos);
      error_position = pos;
      error_at(967, &pos);
    }
    return cp;
  }
  if (check && !quiet) check_ucn(cp, start, at_start, for_identifier);
  return cp;
}

const char* canonical_identifier_spelling(const char* text, std::size_t length, std::size_t* out_length) {
  // The buffer is shared by all calls, so the returned text is valid only until the next call.
  static std::string buffer;
  buffer.clear();
  const char* end = text + length;
  char form[16];
  for (const char* p = text; p < end;) {
    auto c = static_cast<unsigned char>(*p);
    std::uint32_t cp;
    if (c == '\\' && p + 1 < end && (p[1] == 'u' || p[1] == 'U')) {
      bool well_formed;
      const char* q = p;
      cp = scan_universal_character_name(&q, false, false, true, true, &well_formed);
      if (!well_formed) {
        // A malformed name is kept as written. The cursor has passed at least the backslash and
        // the letter, so the loop moves on.
        buffer.append(p, q);
        p = q;
        continue;
      }
      p = q;
    } else if (c >= 128) {
      int n = decode_source_char(p, static_cast<std::size_t>(end - p), &cp);
      if (n == 0) {
        source_position pos;
        position_of_text_pointer(p, &pos);
        error_position = pos;
        error_at(1879, &pos);
        buffer.push_back(static_cast<char>(c));
        ++p;
        continue;
      }
      p += n;
    } else {
      buffer.push_back(static_cast<char>(c));
      ++p;
      continue;
    }
    if (cp < 0x10000)
      std::snprintf(form, sizeof form, "\\u%04x", cp);
    else
      std::snprintf(form, sizeof form, "\\U%08x", cp);
    buffer += form;
  }
  *out_length = buffer.size();
  return buffer.c_str();
}
