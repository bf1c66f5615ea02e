// The back end's store of names: short strings are interned so that equal
// short names share one copy, longer strings and byte blocks are appended to
// large chunks, formatted names are printed into memory of the right size.
// Everything lives in the file pool, until the end of the translation of
// the translation unit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "com/driver/errors.h"

// A copy of the string; strings shorter than 31 characters are interned.
const char* strpool_save(const char* text);
// The stored copy of an equal string, or a new one; size includes the NUL.
const char* strpool_intern(size_t size, const char* text);
// A copy of the bytes at the next 8-byte boundary of the current chunk.
void* strpool_copy_aligned(size_t size, const void* bytes);
// Makes a chunk with room for `size` bytes current (a spare one when large
// enough).
void strpool_new_chunk(size_t size);
// Sets every chunk aside for reuse; the current chunk becomes empty.
void strpool_recycle();

// Formatted text in a new file-pool block; null for a null format, and for
// the format "%s" exactly the first argument itself.
const char* strpool_printf(const char* format, ...) KORVO_PRINTF(1, 2);
// The same without the two shortcuts.
char* strpool_printf_file(const char* format, ...) KORVO_PRINTF(1, 2);
// Into `buffer` when the text fits, else into a new file-pool block.
char* strpool_printf_into(char* buffer, size_t size, const char* format, ...) KORVO_PRINTF(3, 4);
// Into `buffer` when the text fits, else into a new phase-pool block.
char* strpool_printf_phase(char* buffer, size_t size, const char* format, ...) KORVO_PRINTF(3, 4);
// Bytes the formatted text needs, with its NUL.
size_t printf_size_estimate(const char* format, va_list args);

// The part of `name` that the pattern's '%' item stands for (the pattern
// is prefix, '%', one character, suffix), or null when the name does not
// fit the pattern.
const char* match_percent_pattern(const char* name, const char* pattern);
// For "SF<digits>.<rest>" the rest; any other name unchanged.
const char* strip_sf_prefix(const char* name);

// 64-bit values given as two 32-bit words, printed into one of 8 rotating
// buffers (a result stays valid for the next 7 calls).
const char* u64_to_text(uint32_t low, uint32_t high);
const char* s64_to_text(uint32_t low, uint32_t high);
// "0x" + the high word without leading zeros (nothing when 0) + the low
// word as 8 hexadecimal digits.
const char* hex64_to_text(uint32_t low, uint32_t high);
// Prints the signed and hexadecimal texts (and the unsigned text first
// when the value is negative) on the standard output.
void print_int64(uint32_t low, uint32_t high);
void print_int64_at(const uint32_t* words);  // {low, high}
