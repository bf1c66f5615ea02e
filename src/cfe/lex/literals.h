// Values of literals: integer and floating constants, character constants
// of every kind, and string literals converted into the target's element
// size and byte order, widened and joined.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cfe/il/il_constants.h"

// Literal kind codes (one byte): bits 0-2 the encoding, bit 3 raw, bit 4
// string (clear for a character literal).
enum : int {
  lk_plain = 1,
  lk_utf8 = 2,
  lk_utf16 = 3,
  lk_utf32 = 4,
  lk_wide = 5,
  lk_encoding_mask = 7,
  lk_raw = 8,
  lk_string = 16,
};
// The character kind (0 char, 1 wchar_t, 2 char16_t, 3 char32_t) of an
// encoding.
int char_kind_of_encoding(int encoding);
// Length of the prefix of a literal of that kind code (without the quote).
int literal_prefix_length(int kind_code);

// The lexer's word in a literal constant (the constant's spare word): the
// kind code of a string literal and three flags of integer constants.
enum : std::uint16_t {
  lw_kind_mask = 0x1F,
  lw_not_decimal = 0x100,    // not written in decimal
  lw_zero_digit = 0x200,     // spelled as the single digit 0
  lw_from_identifier = 0x400,  // an identifier in #if that became 0
};
inline std::uint16_t& literal_word(il_constant* c) { return c->word10; }

// The outcome of a conversion: a message for the caller to issue (0:
// none) at `position` (a pointer into the literal's text).
struct literal_status {
  int message;
  const char* position;
  bool warning_only;  // the message is a warning (too large values of some modes)
  bool too_large;     // error 23: the value is cut but usable
};

// The value and integer kind of the integer constant spelled [start, end]
// in the given base (10, 8, 16 or 2; the prefix is part of the text).
void integer_literal_value(const char* start, const char* end, int base, il_constant* result,
                           literal_status* status);
// The value and floating kind of the floating constant spelled [start, end].
void float_literal_value(const char* start, const char* end, bool hexadecimal, il_constant* result,
                         literal_status* status);

// Reading the characters of a character or string literal.
struct literal_reader {
  const char* cursor;
  const char* end;           // one past the last character of the body
  bool raw;                  // no escapes; trigraphs and splices undone
  bool utf8_output;          // code points are written as UTF-8
  bool split_surrogates;     // code points above the element's range make a UTF-16 pair
  bool quiet;                // no messages
  bool as_warnings;          // errors are reported as warnings (pragma arguments)
  bool had_error;            // an error was found (reported unless quiet)
  std::uint32_t pending[4];  // units still to deliver
  int pending_count;
  int pending_next;
  const void* next_annotation;  // the next line annotation inside the body
};
// Reads one character or escape; false at the end. *numeric_escape is set
// for an octal or hexadecimal escape.
bool next_literal_char(literal_reader* reader, std::uint32_t* value, std::uint64_t range_mask,
                       bool* numeric_escape);

// The value and type of the character constant spelled [start, end]
// (prefix and quotes included). Its messages are issued here; a failure
// leaves the error constant and the message number in the status.
void char_literal_value(const char* start, const char* end, int kind_code, il_constant* result,
                        literal_status* status, int* char_count);

// Writes an element of `size` chars: least significant first on a
// little-endian target, else most significant first.
void store_element(std::size_t size, std::uint64_t value, unsigned char* out);

// The string constant of the literal spelled [start, end] (prefix, quotes
// and raw delimiters included). Answers the message of a failure (0: fine).
int convert_string_literal(int kind_code, const char* start, const char* end, il_constant* result);
// A plain string constant as a wide one.
void widen_string_literal(il_constant* c, int char_kind);
// Joins adjacent string literals into the first; the kinds have been
// checked by the caller, mixed plain operands are widened.
void join_string_literal_constants(int result_kind_code, il_constant* const* operands, int count,
                                   il_constant* result);
