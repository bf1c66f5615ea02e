// Which characters may appear in identifiers: bytes, universal character
// names and multi-byte characters, and the canonical spelling that gives
// one identifier one spelling however its characters were written.
#pragma once

#include <cstddef>
#include <cstdint>

// Identifier bytes by value (letters, digits, '_', '$' with "dollar";
// with multi-byte characters no byte of 128 or above).
extern bool identifier_byte_class[256];
inline bool is_identifier_byte(unsigned char c) { return identifier_byte_class[c]; }

// Fixes the byte classes for the current settings.
void init_identifier_char_tables();

// A code point that may stand in an identifier (or begin one).
bool is_identifier_code_point(std::uint32_t cp, bool at_start);
// A code point of an Annex D digit range.
bool is_extended_digit(std::uint32_t cp);
bool is_nonstandard_char(unsigned char c);

// Whether the character at p (a byte, a multi-byte character or a
// universal character name) may stand in an identifier, or begin one;
// *length is its length in bytes.
bool is_identifier_char_at(int* length, const char* p, bool at_start);

// Reads "\u" and four or "\U" and eight hexadecimal digits at *cursor and
// answers the code point; *cursor is left after the digits taken. With
// `check` the code point is validated with messages. *well_formed is
// false when fewer digits were found (error 967 unless quiet).
std::uint32_t scan_universal_character_name(const char** cursor, bool check, bool at_start,
                                            bool for_identifier, bool quiet, bool* well_formed);

// Decodes the multi-byte character at p (at most `available` bytes);
// answers its length (0 when it cannot be decoded).
int decode_source_char(const char* p, std::size_t available, std::uint32_t* cp);

// The identifier's spelling with every universal character name and
// multi-byte character written "\u" + 4 or "\U" + 8 lower-case
// hexadecimal digits. The result lives until the next call.
const char* canonical_identifier_spelling(const char* text, std::size_t length, std::size_t* out_length);
