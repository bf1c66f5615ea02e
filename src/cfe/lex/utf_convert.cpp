// Conversions between UTF-8, UTF-16 and UTF-32.
#include "cfe/lex/utf_convert.h"

namespace {

constexpr std::uint32_t replacement_char = 0xFFFD;
constexpr std::uint32_t max_code_point = 0x10FFFF;

bool is_high_surrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool is_surrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Length of a UTF-8 sequence by its first byte (0: not a first byte).
int sequence_length(unsigned char b) {
  if (b < 0x80) return 1;
  if (b < 0xC2) return 0;
  if (b < 0xE0) return 2;
  if (b < 0xF0) return 3;
  if (b < 0xF5) return 4;
  return 0;
}

// Whether the n-byte sequence at s is well formed (no over-long forms, no
// surrogates, at most U+10FFFF), and its value.
bool valid_sequence(const unsigned char* s, int n, std::uint32_t* value) {
  std::uint32_t v = n == 1 ? s[0] : n == 2 ? s[0] & 0x1F : n == 3 ? s[0] & 0x0F : s[0] & 0x07;
  for (int i = 1; i < n; ++i) {
    if ((s[i] & 0xC0) != 0x80) return false;
    v = v << 6 | (s[i] & 0x3F);
  }
  static const std::uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < minimum[n] || v > max_code_point || is_surrogate(v)) return false;
  *value = v;
  return true;
}

// Reads one code point from UTF-8; answers the result of the step.
utf_result read_utf8(const unsigned char** source, const unsigned char* end, std::uint32_t* cp, bool strict) {
  const unsigned char* s = *source;
  int n = sequence_length(*s);
  if (n == 0) {
    if (strict) return utf_illegal;
    *cp = replacement_char;
    *source = s + 1;
    return utf_ok;
  }
  if (end - s < n) return utf_source_exhausted;
  if (!valid_sequence(s, n, cp)) {
    if (strict) return utf_illegal;
    *cp = replacement_char;
    *source = s + 1;
    return utf_ok;
  }
  *source = s + n;
  return utf_ok;
}

// Reads one code point from UTF-16.
utf_result read_utf16(const std::uint16_t** source, const std::uint16_t* end, std::uint32_t* cp, bool strict) {
  const std::uint16_t* s = *source;
  std::uint32_t c = *s;
  if (is_high_surrogate(c)) {
    if (s + 1 >= end) return utf_source_exhausted;
    std::uint32_t low = s[1];
    if (is_low_surrogate(low)) {
      *cp = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      *source = s + 2;
      return utf_ok;
    }
    if (strict) return utf_illegal;
  } else if (is_low_surrogate(c) && strict) {
    return utf_illegal;
  }
  *cp = c;  // an unpaired surrogate passes through leniently
  *source = s + 1;
  return utf_ok;
}

int utf8_length(std::uint32_t cp) {
  if (cp < 0x80) return 1;
  if (cp < 0x800) return 2;
  if (cp < 0x10000) return 3;
  if (cp < 0x200000) return 4;
  if (cp < 0x4000000) return 5;
  return 6;
}

template <typename Read, typename Src, typename Write, typename Dst>
utf_result convert(const Src** source, const Src* source_end, Dst** target, Dst* target_end, bool strict,
                   Read read, Write write) {
  while (*source < source_end) {
    const Src* before = *source;
    std::uint32_t cp;
    utf_result r = read(source, source_end, &cp, strict);
    if (r != utf_ok) return r;
    r = write(cp, target, target_end, strict);
    if (r != utf_ok) {
      *source = before;
      return r;
    }
  }
  return utf_ok;
}

utf_result write_utf16(std::uint32_t cp, std::uint16_t** target, std::uint16_t* end, bool strict) {
  if (cp > max_code_point) {
    if (strict) return utf_illegal;
    cp = replacement_char;
  }
  if (cp >= 0x10000) {
    if (end - *target < 2) return utf_target_full;
    cp -= 0x10000;
    *(*target)++ = static_cast<std::uint16_t>(0xD800 + (cp >> 10));
    *(*target)++ = static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF));
    return utf_ok;
  }
  if (*target >= end) return utf_target_full;
  *(*target)++ = static_cast<std::uint16_t>(cp);
  return utf_ok;
}

utf_result write_utf32(std::uint32_t cp, std::uint32_t** target, std::uint32_t* end, bool) {
  if (*target >= end) return utf_target_full;
  *(*target)++ = cp;
  return utf_ok;
}

utf_result write_utf8(std::uint32_t cp, unsigned char** target, unsigned char* end, bool strict) {
  if (cp > max_code_point || (strict && is_surrogate(cp))) {
    if (strict) return utf_illegal;
    cp = replacement_char;
  }
  int n = utf8_length(cp);
  if (end - *target < n) return utf_target_full;
  encode_utf8(cp, reinterpret_cast<char*>(*target));
  *target += n;
  return utf_ok;
}

}  // namespace

int encode_utf8(std::uint32_t cp, char* out) {
  int n = utf8_length(cp);
  static const unsigned char first_mark[7] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
  for (int i = n - 1; i > 0; --i) {
    out[i] = static_cast<char>(0x80 | (cp & 0x3F));
    cp >>= 6;
  }
  out[0] = static_cast<char>(n == 1 ? cp : (first_mark[n] | cp));
  return n;
}

utf_result utf32_to_utf16(const std::uint32_t** source, const std::uint32_t* source_end, std::uint16_t** target,
                          std::uint16_t* target_end, bool strict) {
  utf_result result = utf_ok;
  while (*source < source_end) {
    std::uint32_t cp = **source;
    if (is_surrogate(cp)) {
      if (strict) return utf_illegal;
      cp = replacement_char;
    }
    if (cp > max_code_point) {
      // Strict: marked and skipped without output.
      if (strict) {
        result = utf_illegal;
        ++*source;
        continue;
      }
      cp = replacement_char;
    }
    utf_result w = write_utf16(cp, target, target_end, strict);
    if (w == utf_target_full) return utf_target_full;
    ++*source;
  }
  return result;
}

utf_result utf16_to_utf32(const std::uint16_t** source, const std::uint16_t* source_end, std::uint32_t** target,
                          std::uint32_t* target_end, bool strict) {
  return convert(source, source_end, target, target_end, strict, read_utf16, write_utf32);
}

utf_result utf16_to_utf8(const std::uint16_t** source, const std::uint16_t* source_end, unsigned char** target,
                         unsigned char* target_end, bool strict) {
  // Unpaired surrogates pass through leniently as their own values.
  while (*source < source_end) {
    const std::uint16_t* before = *source;
    std::uint32_t cp;
    utf_result r = read_utf16(source, source_end, &cp, strict);
    if (r != utf_ok) return r;
    int n = utf8_length(cp);
    if (target_end - *target < n) {
      *source = before;
      return utf_target_full;
    }
    encode_utf8(cp, reinterpret_cast<char*>(*target));
    *target += n;
  }
  return utf_ok;
}

utf_result utf8_to_utf16(const unsigned char** source, const unsigned char* source_end, std::uint16_t** target,
                         std::uint16_t* target_end, bool strict) {
  return convert(source, source_end, target, target_end, strict, read_utf8, write_utf16);
}

utf_result utf8_to_utf32(const unsigned char** source, const unsigned char* source_end, std::uint32_t** target,
                         std::uint32_t* target_end, bool strict) {
  return convert(source, source_end, target, target_end, strict, read_utf8, write_utf32);
}

utf_result utf32_to_utf8(const std::uint32_t** source, const std::uint32_t* source_end, unsigned char** target,
                         unsigned char* target_end, bool strict) {
  auto read = [](const std::uint32_t** s, const std::uint32_t*, std::uint32_t* cp, bool) {
    *cp = *(*s)++;
    return utf_ok;
  };
  while (*source < source_end) {
    const std::uint32_t* before = *source;
    std::uint32_t cp;
    read(source, source_end, &cp, strict);
    utf_result w = write_utf8(cp, target, target_end, strict);
    if (w == utf_target_full) {
      *source = before;
      return w;
    }
    if (w == utf_illegal) {
      *source = before;
      return w;
    }
  }
  return utf_ok;
}

int decode_utf8_char(const unsigned char** cursor, std::uint32_t* out) {
  const unsigned char* s = *cursor;
  int n = sequence_length(*s);
  // Values above U+10FFFF in the old 4-byte range are read whole.
  if (n == 0 && *s >= 0xF5 && *s < 0xF8) n = 4;
  if (n == 0) {
    *out = replacement_char;
    *cursor = s + 1;
    return 3;
  }
  std::uint32_t v = n == 1 ? s[0] : n == 2 ? s[0] & 0x1F : n == 3 ? s[0] & 0x0F : s[0] & 0x07;
  for (int i = 1; i < n; ++i) {
    if ((s[i] & 0xC0) != 0x80) {
      *out = replacement_char;
      *cursor = s + 1;
      return 3;
    }
    v = v << 6 | (s[i] & 0x3F);
  }
  static const std::uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < minimum[n]) {
    *out = replacement_char;
    *cursor = s + 1;
    return 3;
  }
  *cursor = s + n;
  if (v > max_code_point) {
    *out = replacement_char;
    return 3;
  }
  if (is_surrogate(v)) {
    *out = replacement_char;
    return 0;
  }
  *out = v;
  return 0;
}
