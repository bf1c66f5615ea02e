// Conversions between UTF-8, UTF-16 and UTF-32. Each converter takes a
// source range and a target range as in/out cursors; the cursors are left
// at the first unit not converted. Strict conversion stops at an illegal
// unit; lenient conversion writes U+FFFD for it and goes on.
#pragma once

#include <cstdint>

enum utf_result : int {
  utf_ok = 0,
  utf_source_exhausted = 1,  // the source ends in the middle of a sequence
  utf_target_full = 2,
  utf_illegal = 3,
};

utf_result utf32_to_utf16(const std::uint32_t** source, const std::uint32_t* source_end, std::uint16_t** target,
                          std::uint16_t* target_end, bool strict);
utf_result utf16_to_utf32(const std::uint16_t** source, const std::uint16_t* source_end, std::uint32_t** target,
                          std::uint32_t* target_end, bool strict);
utf_result utf16_to_utf8(const std::uint16_t** source, const std::uint16_t* source_end, unsigned char** target,
                         unsigned char* target_end, bool strict);
utf_result utf8_to_utf16(const unsigned char** source, const unsigned char* source_end, std::uint16_t** target,
                         std::uint16_t* target_end, bool strict);
utf_result utf8_to_utf32(const unsigned char** source, const unsigned char* source_end, std::uint32_t** target,
                         std::uint32_t* target_end, bool strict);
utf_result utf32_to_utf8(const std::uint32_t** source, const std::uint32_t* source_end, unsigned char** target,
                         unsigned char* target_end, bool strict);

// One character of NUL-terminated UTF-8 at *cursor: an illegal sequence
// gives U+FFFD, advances by one byte and answers 3; a value above
// U+10FFFF gives U+FFFD and 3 after the whole sequence; a surrogate gives
// U+FFFD with 0; otherwise the code point and 0.
int decode_utf8_char(const unsigned char** cursor, std::uint32_t* out);

// The UTF-8 form of a code point (1 to 4 bytes; values above U+10FFFF
// take the historical 5- and 6-byte forms); answers the length.
int encode_utf8(std::uint32_t cp, char* out);
