// Literal values, string conversion and joining.
#include "cfe/lex/literals.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/lex/ident_chars.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/line_reader.h"
#include "cfe/lex/scanner.h"
#include "cfe/types/host_float.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/target_int.h"
#include "cfe/lex/tokens.h"
#include "cfe/lex/utf_convert.h"

namespace {

// Turns a pointer into the buffer or an inserted text into a source position, and also leaves that
// position in the global error_position before the message goes out.
void message_at(int severity, int n, const char* p) {
  source_position pos;
  position_of_text_pointer(p, &pos);
  error_position = pos;
  diag_at(severity, n, &pos);
}

// The comparison is unsigned, so a value with the top bit set never counts as fitting a signed
// kind.
bool fits(integer_kind kind, std::uint64_t v) { return v <= integer_limit_tables[kind].maximum.bits; }

unsigned kind_bits(integer_kind kind) {
  return static_cast<unsigned>(targ_integer_kind_size(kind) * static_cast<std::uint64_t>(TARG_CHAR_BIT));
}

// Flipping the sign bit and then subtracting it copies that bit upwards. With bits = 8, 0xFF
// becomes 0x7F, and minus 0x80 gives -1; 0x7F becomes 0xFF, and minus 0x80 gives 0x7F again.
// Widths 0 and 64 return early because the shifts would be out of range or have nothing to extend.
std::uint64_t sign_extend(std::uint64_t v, unsigned bits) {
  if (bits == 0 || bits >= 64) return v;
  std::uint64_t m = std::uint64_t{1} << (bits - 1);
  v &= (m << 1) - 1;
  return (v ^ m) - m;
}

// The answer 99 is above any base used here, so a test such as "less than 16" also ends a run of
// digits at a quote, a marker or a letter.
int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Only the first failure is kept; nothing is issued here, the number and place travel back to the
// caller in the status.
void fail(literal_status* st, int n, const char* at) {
  if (st->message == 0) {
    st->message = n;
    st->position = at;
  }
}

// Bits of the hexadecimal mantissa between the first and last non-zero
// digit (the precision a hexadecimal floating constant asks for).
void reader_message(literal_reader* r, int severity, int n, const char* p) {
  // The error is noted from the severity as passed in, before as_warnings lowers it and whether or
  // not quiet suppresses the message. A caller can therefore still see from had_error that the
  // literal is bad.
  if (severity >= ds_discretionary) r->had_error = true;
  if (r->as_warnings && severity > ds_warning) severity = ds_warning;
  if (!r->quiet) message_at(severity, n, p);
}

}  // namespace

// The answer indexes char_kind_element_sizes. Plain and UTF-8 literals share kind 0, and the mask
// drops the raw flag, so a raw literal is treated like its ordinary form.
int char_kind_of_encoding(int encoding) {
  switch (encoding & lk_encoding_mask) {
    case lk_wide: return 1;
    case lk_utf16: return 2;
    case lk_utf32: return 3;
    default: return 0;
  }
}

// Counts the letters before the opening quote: u8R gives 2 + 1 = 3, a lone L gives 1. The quote
// itself is not included, so callers add one more.
int literal_prefix_length(int kind_code) {
  int e = kind_code & lk_encoding_mask;
  int n = e == lk_plain ? 0 : e == lk_utf8 ? 2 : 1;
  if (kind_code & lk_raw) ++n;
  return n;
}

// --- Integer constants -----------------------------------------------------------------------

void integer_literal_value(const char* start, const char* end, int base, il_constant* result,
                           literal_status* st) {
  const front_end_settings& S = fe_settings;
  const lexer_settings_record& L = lexer_settings;
  *st = literal_status{};
  init_constant(result, ck_integer);
  // The end parameter points at the last character of the constant, not past it; stop is the
  // exclusive bound used from here on.
  const char* stop = end + 1;
  // 1. Size suffix (Microsoft mode).
  integer_kind sized = ik_none;
  bool has_size = false;
  if (S.microsoft_mode) {
    // Looks for the size suffix. For 10ui8 the loop stops at the i, reads bits = 8 and gets index
    // 0. A size other than 8, 16, 32 or 64, a size without a kind on the target, or characters
    // left after the digits make the constant an error.
    for (const char* q = start; q < stop; ++q) {
      if (*q != 'i' && *q != 'I') continue;
      int bits = 0, digits = 0;
      const char* d = q + 1;
      while (d < stop && digits < 3 && *d >= '0' && *d <= '9') bits = bits * 10 + (*d++ - '0'), ++digits;
      has_size = true;
      int index = bits == 8 ? 0 : bits == 16 ? 1 : bits == 32 ? 2 : bits == 64 ? 3 : -1;
      if (index >= 0) sized = sized_integer_kinds[0][index];
      if (index < 0 || sized == ik_none || d != stop) {
        fail(st, 888, q);
        set_error_constant(result);
        return;
      }
      // Cutting the constant at the i leaves 10u of 10ui8, so that the suffix loop below finds the
      // u and the digit loop does not meet the size.
      stop = q;
      break;
    }
  }
  // 2. Suffixes, from the end.
  bool has_u = false;
  int l_count = 0;
  char first_l = 0;
  const char* digits_end = stop;
  // Walks backwards over at most one u and two l characters. This cannot eat digits, since neither
  // letter is a hexadecimal digit.
  while (digits_end > start) {
    char c = digits_end[-1];
    if ((c == 'u' || c == 'U') && !has_u) {
      has_u = true;
    } else if ((c == 'l' || c == 'L') && l_count < 2) {
      if (l_count == 0) {
        first_l = c;
      } else if (c != first_l && S.strict_mode) {
        fail(st, 888, digits_end - 1);
        set_error_constant(result);
        return;
      }
      ++l_count;
    } else {
      break;
    }
    --digits_end;
  }
  bool has_l = l_count == 1, has_ll = l_count == 2;
  // The size suffix first chose a signed kind; with a u as well, the unsigned kind of the same
  // byte size replaces it (1, 2, 4, otherwise 8 bytes map to index 0 to 3).
  if (has_size && has_u) sized = sized_integer_kinds[1][targ_integer_kind_size(sized) == 1   ? 0
                                                        : targ_integer_kind_size(sized) == 2 ? 1
                                                        : targ_integer_kind_size(sized) == 4 ? 2
                                                                                              : 3];
  // 3. Digits.
  const char* p = start;
  // Passes over the two-character 0x or 0b prefix. An octal constant keeps its leading 0, which
  // adds nothing to the value.
  if (base == 16 || base == 2) p += 2;
  std::uint64_t value = 0;
  bool overflow = false;
  for (; p < digits_end; ++p) {
    int d = digit_value(*p);
    if (base == 8 && (d == 8 || d == 9)) {
      // K&R C lets 8 and 9 stand in octal constants with their full value: 018 gives 1 * 8 + 8 =
      // 16.
      if (!L.knr_c) {
        fail(st, 24, p);
        set_error_constant(result);
        return;
      }
    } else if (base == 2 && d > 1) {
      fail(st, 2583, p);
      set_error_constant(result);
      return;
    }
    // Unsigned 64-bit steps: a digit shifted or multiplied out of the top,
    // or a carry out of it, is an overflow.
    std::uint64_t scaled;
    if (base == 10 || base == 8) {
      overflow |= __builtin_mul_overflow(value, static_cast<std::uint64_t>(base), &scaled);
    } else {
      const unsigned shift = base == 16 ? 4 : 1;
      // Bits about to be shifted out are tested before the shift. For base 16, a value with
      // anything in its top four bits has no room for another digit. The flag is sticky, while the
      // value goes on modulo 2^64.
      overflow |= (value >> (64 - shift)) != 0;
      scaled = value << shift;
    }
    overflow |= __builtin_add_overflow(scaled, static_cast<std::uint64_t>(d), &value);
  }
  bool decimal = base == 10;
  // 4. The kind.
  integer_kind kind = ik_int;
  bool extend = false;
  // In these modes an unsuffixed decimal constant may not become unsigned long in the kind search
  // below.
  bool c99_kinds = L.c99 || L.cpp11;
  // In an #if expression the kind is one of the two long long kinds whatever the l suffixes say,
  // so this test has to come before the ordinary rules.
  if (scanner_modes.in_if_expression && (L.c99 || L.gnu_mode)) {
    if (overflow) {
      fail(st, 23, start);
      st->too_large = true;
      kind = ik_unsigned_long_long;
    } else if (has_u) {
      kind = ik_unsigned_long_long;
    } else if (fits(ik_long_long, value)) {
      kind = ik_long_long;
    } else {
      // Above the largest signed value: unsigned, as the standard has it.
      // A decimal one changes the sense of comparisons silently, so the
      // message is a warning here.
      kind = ik_unsigned_long_long;
      if (decimal) message_at(ds_warning, 1311, start);
    }
  } else if (L.knr_c && !has_u && !has_ll) {
    if (overflow) message_at(ds_warning, 23, start);
    if (!has_l && decimal && fits(ik_int, value)) {
      kind = ik_int;
    } else if (!has_l && !decimal && fits(ik_unsigned_int, value)) {
      // An octal or hexadecimal constant in the unsigned int range stays int and keeps its bit
      // pattern: with a 32-bit int, 0xFFFFFFFF becomes -1 when it is extended in step 5.
      kind = ik_int;
      extend = true;
    } else if (fits(ik_unsigned_long, value)) {
      kind = ik_long;
      extend = true;
    } else if (fits(ik_unsigned_long_long, value) && !overflow) {
      kind = ik_long_long;
      extend = true;
    } else {
      kind = ik_long_long;
      // An overflow was already warned about at the top of this branch, so it is not reported
      // twice.
      if (!overflow) message_at(ds_warning, 23, start);
    }
    // This has to look at the value before step 5 extends it, as afterwards the magnitude that did
    // not fit the signed kind is gone.
    if (extend && decimal && !fits(kind, value)) literal_word(result) |= lw_not_decimal;
  } else if (has_size) {
    kind = sized;
    std::uint64_t limit_bits = kind_bits(kind);
    bool out = overflow;
    // The limit is the unsigned maximum even for a signed kind. With 8-bit chars, 200i8 passes
    // without a warning and becomes -56, while 300i8 warns and is cut to 44. The width tests avoid
    // a shift by 64, which is undefined.
    if (!out && limit_bits < 64) {
      std::uint64_t max_unsigned = (std::uint64_t{1} << limit_bits) - 1;
      out = value > max_unsigned;
    }
    if (out) message_at(ds_warning, 23, start);
    if (limit_bits < 64) value &= (std::uint64_t{1} << limit_bits) - 1;
    extend = integer_kind_signed(kind);
  } else if (overflow) {
    fail(st, 23, start);
    st->too_large = true;
    kind = ik_unsigned_long;
  } else {
    bool found = false;
    // Takes the first allowed kind that holds the value, so the order of the calls below is the
    // ranking of the kinds. With a 32-bit int, 0x80000000 becomes unsigned int, but decimal
    // 2147483648 skips that kind and goes on to long or beyond.
    auto take = [&](integer_kind k, bool allowed) {
      if (!found && allowed && fits(k, value)) {
        kind = k;
        found = true;
      }
    };
    take(ik_int, !has_u && !has_l && !has_ll);
    take(ik_unsigned_int, !has_l && !has_ll && (!decimal || has_u));
    take(ik_long, !has_u && !has_ll);
    // Without the C99 or C++11 rules, an unsuffixed decimal constant too big for long may still
    // become unsigned long.
    take(ik_unsigned_long, !has_ll && !(decimal && !has_u && c99_kinds));
    // Setting found after the failure turns the remaining calls into no-ops, so the long long
    // kinds are not tried and no second message follows.
    if (!found && S.strict_mode && !L.long_long && !c99_kinds && !has_ll) {
      fail(st, 23, start);
      st->too_large = true;
      kind = ik_long_long;
      found = true;
    }
    take(ik_long_long, !has_u);
    // A decimal constant of #if above the largest signed value turns
    // comparisons around without a word: warned.
    if (!found && decimal && !has_u && !L.c99 && scanner_modes.in_if_expression &&
        fits(ik_unsigned_long_long, value))
      message_at(ds_warning, 1311, start);
    take(ik_unsigned_long_long, !(decimal && !has_u && L.c99));
    if (!found) {
      // C99 has no standard kind for an unsuffixed decimal constant above the long long range. It
      // is still given the unsigned kind, with a message, and only a value no kind accepts fails.
      if (decimal && !has_u && L.c99 && fits(ik_unsigned_long_long, value)) {
        kind = ik_unsigned_long_long;
        message_at(scanner_modes.in_if_expression ? ds_warning : ds_remark, 1311, start);
      } else {
        fail(st, 23, start);
        st->too_large = true;
        kind = ik_long_long;
      }
    }
  }
  // 5. The constant.
  if (extend) value = sign_extend(value, kind_bits(kind));
  set_integer_constant_value(result, target_integer_value{value}, kind);
  if (has_size && S.microsoft_mode && S.microsoft_version == 1200) result->type = get_sized_integer_type(kind);
  // 6. Flags.
  if (!decimal) literal_word(result) |= lw_not_decimal;
  // Since end is inclusive, equality means a single character: 0 itself is marked, but 00 and 0u
  // are not.
  if (end == start && *start == '0') literal_word(result) |= lw_zero_digit;
}

// --- Floating constants --------------------------------------------------------------------------

void float_literal_value(const char* start, const char* end, bool hexadecimal, il_constant* result,
                         literal_status* st) {
  const lexer_settings_record& L = lexer_settings;
  *st = literal_status{};
  init_constant(result, ck_float);
  const char* q = end + 1;
  bool imaginary = false;
  // Tried before and after the f or l suffix so that both orders work: 1.0fi loses i and then f,
  // 1.0if loses f and then i. The second try is skipped once an i or j was taken.
  auto take_imaginary = [&]() {
    if (L.gnu_mode && q > start && (q[-1] == 'i' || q[-1] == 'I' || q[-1] == 'j' || q[-1] == 'J')) {
      imaginary = true;
      --q;
    }
  };
  take_imaginary();
  float_kind fk = L.single_precision_constants ? fk_float : fk_double;
  // In a hexadecimal constant f is also a digit. It counts as a suffix only when a p exponent is
  // present: the last f of 0x1.8p0f is one, that of 0x1.f is not.
  if (q > start && (q[-1] == 'f' || q[-1] == 'F') && (!hexadecimal || std::memchr(start, 'p', q - start) ||
                                                     std::memchr(start, 'P', q - start))) {
    fk = fk_float;
    --q;
  } else if (q > start && (q[-1] == 'l' || q[-1] == 'L')) {
    fk = fk_long_double;
    --q;
  }
  if (!imaginary) take_imaginary();
  std::string text(start, q);
  // An exponent left without digits gets a 0 so that the conversion sees a complete number: 1e+ is
  // converted as 1e+0.
  if (!text.empty()) {
    char last = text.back();
    if (last == '+' || last == '-' || last == 'e' || last == 'E' || (hexadecimal && (last == 'p' || last == 'P')))
      text.push_back('0');
  }
  // Supplies the exponent a hexadecimal constant left out; p0 scales by one and leaves the value
  // unchanged.
  if (hexadecimal && text.find_first_of("pP") == std::string::npos) text += "p0";
  // Converted for the kind: a float rounds once from the text, and the
  // range rules of the language mode apply (GNU modes take an overflow as
  // infinity).
  floating_storage value{};
  int overflow = 0;
  int inexact = 0;
  if (hexadecimal)
    hex_float_literal_to_value(text.c_str(), fk, &inexact, &value, &overflow);
  else
    decimal_float_literal_to_value(text.c_str(), fk, &overflow, &value);
  if (overflow) {
    fail(st, 30, start);
    set_error_constant(result);
    return;
  }
  // Only the hexadecimal conversion is given this flag, so a decimal constant that had to be
  // rounded draws no message.
  if (inexact) message_at(ds_warning, 1060, start);
  double v = value.value;
  if (imaginary) {
    // An imaginary constant is stored as a complex value with real part 0; the constant holds a
    // pointer to a separately allocated entry.
    set_constant_kind(ck_complex, result);
    result->type = get_complex_type(fk);
    auto* cv = static_cast<il_complex_value*>(alloc_local_il_entry(sizeof(il_complex_value)));
    cv->real.value = 0.0;
    cv->imaginary.value = v;
    result->complex_value = cv;
    return;
  }
  result->type = get_float_type(fk);
  result->float_value.value = v;
}

// --- Characters of literals ----------------------------------------------------------------------

bool next_literal_char(literal_reader* r, std::uint32_t* value, std::uint64_t range_mask, bool* numeric_escape) {
  // Delivers one element per call and answers false at the end. A source character that needs
  // several elements returns the first and leaves the rest in pending for the following calls, so
  // callers must loop until false.
  const front_end_settings& S = fe_settings;
  const lexer_settings_record& L = lexer_settings;
  *numeric_escape = false;
next_char:  // after a marker (a loop: a literal may hold any number of them)
  // Pending elements are handed out before the end test below; otherwise the tail of the literal's
  // last character would be lost.
  if (r->pending_next < r->pending_count) {
    *value = r->pending[r->pending_next++];
    return true;
  }
  r->pending_next = r->pending_count = 0;
  if (r->cursor >= r->end) return false;
  const char* p = r->cursor;
  // Trigraphs and splices inside a raw string are undone.
  if (r->raw && r->next_annotation) {
    // The annotations are in buffer order and the cursor only moves forward, so one pass over the
    // list is enough; those before the cursor are dropped.
    auto* a = static_cast<const line_annotation*>(r->next_annotation);
    while (a && a->address < p) a = a->next;
    r->next_annotation = a;
    if (a && a->address == p) {
      // The annotation is used up before returning. A splice leaves the cursor where it is, so it
      // would otherwise be found again on the next call without end.
      r->next_annotation = a->next;
      if (a->kind == la_trigraph) {
        // The buffer holds one replacement character for the three of the source: a ? is returned
        // now, then a second ? and the third character follow from pending.
        r->pending[0] = '?';
        r->pending[1] = a->value;
        r->pending_count = 2;
        r->cursor = p + 1;
        *value = '?';
        return true;
      }
      if (a->kind == la_splice) {
        // The removed splice had no character in the buffer, so the backslash and newline are
        // produced without moving the cursor, and the character at p is read afterwards.
        r->pending[0] = '\n';
        r->pending_count = 1;
        *value = '\\';
        return true;
      }
      if (a->kind == la_continuation) {
        r->cursor = p + 2;
        *value = '\n';
        return true;
      }
    }
  }
  auto c = static_cast<unsigned char>(*p);
  if (c == 0) {
    // A marker: only a NUL of the source carries a character.
    r->cursor = p + 2;
    if (static_cast<unsigned char>(p[1]) == mk_nul) {
      *value = 0;
      return true;
    }
    goto next_char;
  }
  std::uint32_t cp;
  // Raw literals skip this branch, so a backslash in them is an ordinary character.
  if (c == '\\' && !r->raw) {
    const char* q = p + 1;
    char e = *q++;
    bool unknown = false;
    switch (e) {
      case '\'': case '"': case '?': case '\\': cp = static_cast<unsigned char>(e); break;
      case 'a':
        if (S.strict_mode && !L.cplusplus) unknown = true;
        cp = unknown ? 'a' : 7;
        break;
      case 'b': cp = 8; break;
      case 'f': cp = 12; break;
      case 'n': cp = 10; break;
      case 'r': cp = 13; break;
      case 't': cp = 9; break;
      case 'v': cp = 11; break;
      case 'e': case 'E':
        if (L.gnu_mode || S.microsoft_mode) {
          cp = 27;
        } else {
          unknown = true;
          cp = static_cast<unsigned char>(e);
        }
        break;
      case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
        cp = static_cast<std::uint32_t>(e - '0');
        // At most three octal digits belong to the escape: \1234 gives octal 123, which is 83, and
        // the 4 is the next character.
        for (int i = 0; i < 2 && *q >= '0' && *q <= '7'; ++i) cp = cp * 8 + static_cast<std::uint32_t>(*q++ - '0');
        *numeric_escape = true;
        break;
      }
      case 'x': {
        cp = 0;
        int digits = 0;
        bool too_big = false;
        // A hexadecimal escape takes as many digits as follow. The top four bits are tested before
        // each shift, since they would be lost from the 32-bit value.
        while (digit_value(*q) < 16) {
          if (cp >> 28) too_big = true;
          cp = cp << 4 | static_cast<std::uint32_t>(digit_value(*q));
          ++q;
          ++digits;
        }
        if (digits == 0) reader_message(r, L.knr_c ? ds_warning : ds_error, 22, p);
        if (too_big) reader_message(r, ds_error, 27, p);
        *numeric_escape = true;
        break;
      }
      case 'u': case 'U':
        if (L.ucn_allowed) {
          const char* u = p;
          bool well_formed;
          // The scan may issue errors while still calling the name well formed; comparing
          // error_count before and after catches those too.
          int before = error_count;
          cp = scan_universal_character_name(&u, true, false, false, r->quiet, &well_formed);
          if (!well_formed || error_count != before) r->had_error = true;
          q = u;
          break;
        }
        [[fallthrough]];
      default:
        unknown = true;
        cp = static_cast<unsigned char>(e);
        if (e == 0) {  // a backslash before a marker: the backslash itself
          cp = '\\';
          // Going back to just after the backslash leaves the two-byte marker whole for the next
          // call; otherwise its code byte would be read as a character.
          q = p + 1;
        }
        break;
    }
    if (unknown) reader_message(r, ds_warning, 193, p);
    r->cursor = q;
    // Octal and hexadecimal escapes give an element value, not a code point, so they return before
    // any encoding: \xFF in a UTF-8 literal is the single byte 0xFF. A value beyond the element is
    // reported and cut to its low bits.
    if (*numeric_escape) {
      if (cp & ~range_mask) {
        reader_message(r, ds_error, 27, p);
        cp &= static_cast<std::uint32_t>(range_mask);
      }
      *value = cp;
      return true;
    }
  } else if (c >= 0x80 && !r->utf8_output) {
    // A multi-byte character of a wide literal: its code point.
    int n = decode_source_char(p, static_cast<std::size_t>(r->end - p), &cp);
    // A byte that does not decode becomes a ? and is passed over alone, so reading always
    // advances.
    if (n == 0) {
      reader_message(r, ds_error, 872, p);
      cp = '?';
      n = 1;
    }
    r->cursor = p + n;
  } else {
    // Plain and UTF-8 literals keep the source bytes.
    r->cursor = p + 1;
    *value = c;
    return true;
  }
  // A code point: UTF-8 bytes, a UTF-16 pair, or one element.
  if (r->utf8_output) {
    if (cp < 0x80) {
      *value = cp;
      return true;
    }
    char bytes[6];
    int n = encode_utf8(cp, bytes);
    for (int i = 0; i < n; ++i) r->pending[i] = static_cast<unsigned char>(bytes[i]);
    r->pending_count = n;
    // The first byte is returned by this very call, so the next call starts at the second.
    r->pending_next = 1;
    *value = r->pending[0];
    return true;
  }
  if (cp > range_mask) {
    // Splits a code point above 0xFFFF into a surrogate pair. For U+1F600 the remainder is 0xF600:
    // the high half 0xD800 + 0x3D = 0xD83D is returned, and 0xDC00 + 0x200 = 0xDE00 waits in
    // pending.
    if (r->split_surrogates && cp <= 0x10FFFF) {
      cp -= 0x10000;
      r->pending[0] = 0xDC00 + (cp & 0x3FF);
      r->pending_count = 1;
      *value = 0xD800 + (cp >> 10);
      return true;
    }
    reader_message(r, ds_error, 27, p);
    cp &= static_cast<std::uint32_t>(range_mask);
  }
  *value = cp;
  return true;
}

// --- Character constants -------------------------------------------------------------------------

void char_literal_value(const char* start, const char* end, int kind_code, il_constant* result,
                        literal_status* st, int* char_count) {
  const front_end_settings& S = fe_settings;
  const lexer_settings_record& L = lexer_settings;
  *st = literal_status{};
  init_constant(result, ck_integer);
  int encoding = kind_code & lk_encoding_mask;
  int char_kind = char_kind_of_encoding(encoding);
  unsigned width = static_cast<unsigned>(TARG_CHAR_BIT);
  if (char_kind != 0) width = static_cast<unsigned>(char_kind_element_sizes[char_kind]) * width;
  // A 64-bit element needs its own case because shifting by the full width is undefined.
  std::uint64_t mask = width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
  literal_reader r{};
  r.cursor = start + literal_prefix_length(kind_code) + 1;
  r.end = end;  // the closing quote
  r.utf8_output = char_kind == 0;
  r.split_surrogates = width == 16;
  std::uint64_t value = 0;
  int count = 0;
  bool overflow = false;
  std::uint32_t c;
  bool numeric;
  // Earlier elements move up as new ones arrive, so with 8-bit chars 'ab' gives 0x6162. The count
  // is of elements, not characters: a plain character of two UTF-8 bytes counts as two.
  while (next_literal_char(&r, &c, mask, &numeric)) {
    int of = 0;
    target_integer_value v{value};
    shift_left_target_integer(&v, width, &of);
    overflow |= of != 0;
    value = v.bits | (c & mask);
    ++count;
  }
  *char_count = count;
  if (r.had_error) {
    // Already reported where it was found.
    st->message = 27;
    set_error_constant(result);
    return;
  }
  unsigned int_bits = kind_bits(ik_int);
  // How many elements an int can hold, for example 32 / 8 = 4.
  int fit = static_cast<int>(int_bits / width);
  if (count > 1) {
    // These encodings allow one element only, so a UTF-16 constant that needs a surrogate pair is
    // refused here too. A wide constant in C goes on with just a remark.
    if (encoding == lk_utf16 || encoding == lk_utf32 || (encoding == lk_wide && L.cplusplus)) {
      st->message = 26;
      message_at(ds_error, 26, start);
      set_error_constant(result);
      return;
    }
    message_at(ds_remark, 1437, start);
    if (count > fit || overflow) {
      if (L.gnu_mode || S.microsoft_mode) {
        message_at(ds_warning, 1753, start);
        // The last elements win: with a 32-bit int, 'abcde' loses the a and gives 0x62636465.
        value &= low_bits_mask(int_bits).bits;
      } else {
        st->message = 26;
        message_at(ds_error, 26, start);
        set_error_constant(result);
        return;
      }
    }
  }
  il_type* type;
  if (encoding == lk_wide) {
    type = get_wchar_t_type();
  } else if (encoding == lk_utf16) {
    type = get_char16_type_or_integer();
  } else if (encoding == lk_utf32) {
    type = get_char32_type_or_integer();
  } else if (L.cplusplus && count == 1) {
    type = get_integer_type(plain_char_kind);
    if (integer_kind_signed(plain_char_kind)) value = sign_extend(value, width);
  } else {
    // In C a single character has type int but the value of a plain char, so where char is signed
    // '\xFF' is -1. Several characters are extended from the width of int instead.
    if (count == 1 && integer_kind_signed(plain_char_kind)) value = sign_extend(value, width);
    else value = sign_extend(value, int_bits);
    type = get_integer_type(ik_int);
  }
  set_constant_kind(ck_integer, result);
  result->integer_value = target_integer_value{value};
  result->type = type;
}

// --- Strings -----------------------------------------------------------------------------------------

void store_element(std::size_t size, std::uint64_t value, unsigned char* out) {
  // Writes the value in the target's byte order, not the host's: 0x1234 in two bytes is 34 12 on a
  // little-endian target and 12 34 otherwise.
  unsigned bits = static_cast<unsigned>(TARG_CHAR_BIT);
  std::uint64_t char_mask = (std::uint64_t{1} << bits) - 1;
  for (std::size_t i = 0; i < size; ++i) {
    unsigned char part = static_cast<unsigned char>((value >> (bits * i)) & char_mask);
    if (TARG_LITTLE_ENDIAN)
      out[i] = part;
    else
      out[size - 1 - i] = part;
  }
}

// Answers 0 or a message number. The result is a string constant even after an error, which the
// reader has by then reported.
int convert_string_literal(int kind_code, const char* start, const char* end, il_constant* result) {
  init_constant(result, ck_string);
  int encoding = kind_code & lk_encoding_mask;
  int char_kind = char_kind_of_encoding(encoding);
  std::size_t element = char_kind == 0 ? 1 : static_cast<std::size_t>(char_kind_element_sizes[char_kind]);
  unsigned width = static_cast<unsigned>(element) * static_cast<unsigned>(TARG_CHAR_BIT);
  std::uint64_t mask = width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
  const char* body = start + literal_prefix_length(kind_code) + 1;
  const char* body_end = end;  // the closing quote
  literal_reader r{};
  if (kind_code & lk_raw) {
    // Finds the delimiter between the quote and the parenthesis. In R"xy(abc)xy" it is 2 long, so
    // the body ends at end - 2 - 1, the closing parenthesis.
    const char* open = body;
    while (open < end && *open != '(') ++open;
    std::size_t delimiter = static_cast<std::size_t>(open - body);
    body = open + 1;
    body_end = end - delimiter - 1;
    // Keeps the range from running backwards, which would make the size passed to reserve below
    // wrap to a huge number.
    if (body_end < body) body_end = body;
    r.raw = true;
    // Annotations hold line buffer addresses, so they only apply to a literal that lies there and
    // not to one in an inserted text.
    if (in_line_buffer(start)) r.next_annotation = line_annotations;
  }
  r.cursor = body;
  r.end = body_end;
  r.utf8_output = char_kind == 0;
  r.split_surrogates = width == 16;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(body_end - body + 1) * element);
  std::uint32_t c;
  bool numeric;
  unsigned char unit[8];
  while (next_literal_char(&r, &c, mask, &numeric)) {
    store_element(element, c, unit);
    bytes.append(reinterpret_cast<char*>(unit), element);
  }
  // The terminating zero is a full element and is counted in the stored length; joining relies on
  // this when it strips terminators.
  store_element(element, 0, unit);
  bytes.append(reinterpret_cast<char*>(unit), element);
  set_string_constant(result, bytes.data(), bytes.size(), char_kind);
  literal_word(result) = static_cast<std::uint16_t>(kind_code | lk_string);
  return r.had_error ? 27 : 0;
}

// Turns each byte of a one-byte string into one wider element, the terminator included. The
// constant is changed in place, so a caller that must keep the narrow form passes a copy.
void widen_string_literal(il_constant* c, int char_kind) {
  if (c->kind != ck_string) return;
  std::size_t element = static_cast<std::size_t>(char_kind_element_sizes[char_kind]);
  std::string bytes;
  unsigned char unit[8];
  for (std::uint64_t i = 0; i < c->string.length; ++i) {
    // The cast keeps bytes from 0x80 up from being sign-extended into the wider element.
    store_element(element, static_cast<unsigned char>(c->string.text[i]), unit);
    bytes.append(reinterpret_cast<char*>(unit), element);
  }
  // The literal word is put back after the new text is set, so the constant still records the
  // encoding it was written with.
  std::uint16_t word = literal_word(c);
  set_string_constant(c, bytes.data(), bytes.size(), char_kind);
  literal_word(c) = word;
}

void join_string_literal_constants(int result_kind_code, il_constant* const* operands, int count,
                                   il_constant* result) {
  // The result's encoding is decided by the caller; operands are only checked against it. A
  // non-string operand makes the whole result an error constant.
  int result_encoding = result_kind_code & lk_encoding_mask;
  int char_kind = char_kind_of_encoding(result_encoding);
  std::size_t element = char_kind == 0 ? 1 : static_cast<std::size_t>(char_kind_element_sizes[char_kind]);
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    il_constant* c = operands[i];
    if (c->kind != ck_string) {
      init_constant(result, ck_error);
      set_error_constant(result);
      return;
    }
    int encoding = static_cast<int>(literal_word(c) & lk_encoding_mask);
    il_constant widened;
    const il_constant* source = c;
    if (char_kind_of_encoding(encoding) != char_kind) {
      // Only a plain string can be widened to the result's kind; a mix such as UTF-16 with UTF-32
      // gives an error constant. Plain and UTF-8 share a kind, so they join without reaching this
      // test.
      if (encoding != lk_plain && encoding != 0) {
        init_constant(result, ck_error);
        set_error_constant(result);
        return;
      }
      // The copy is widened so that the operand itself keeps its narrow text.
      widened = *c;
      widen_string_literal(&widened, char_kind);
      source = &widened;
    }
    std::uint64_t n = source->string.length;
    // Lengths are in bytes and include the terminator, which only the last operand keeps: "ab" and
    // "c" contribute 2 + 2 bytes, giving abc and one zero.
    if (i + 1 < count && n >= element) n -= element;
    bytes.append(source->string.text, n);
  }
  init_constant(result, ck_string);
  set_string_constant(result, bytes.data(), bytes.size(), char_kind);
  literal_word(result) = static_cast<std::uint16_t>(result_kind_code | lk_string);
}
