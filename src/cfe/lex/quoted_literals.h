// Character and string literals as the scanner meets them: where a literal
// starts and ends, which kind it has, raw strings, header names, the
// joining of adjacent string literals, user-defined-literal suffixes and
// the check of tokens made by "##".
#pragma once

#include <cstdint>

#include "cfe/lex/tokens.h"

// The literal kind code of a literal starting at p, or -1 when the text
// there is not a literal.
int literal_prefix_kind(const char* p);

// Scanners; the cursor is at the literal's first character (its prefix).
token_kind scan_char_literal(int kind_code);
token_kind scan_string_literal(int kind_code);
token_kind scan_header_name();

// Scans to the closing quote (exclusive); *count gets the number of
// characters. Answers true when the line ends first.
bool scan_quoted_literal_body(int* count, bool header, int kind_code, char quote, const char* delimiter,
                              int delimiter_length);

// With user-defined literals, takes an identifier directly after a
// literal as its suffix; answers whether there was one.
bool scan_literal_suffix();

// Joins the current string literal with the string literals that follow;
// answers 6, or 7 with a suffix.
token_kind concatenate_string_literals(bool from_operator);

// The "##" check of option "check_concatenations".
void check_paste_points(bool at_end);
// Paste records attached to texts since the expander last dropped them
// all; while there are none, no token needs the check.
extern std::size_t paste_records_attached;

// A place where "##" joined two tokens in an expansion text.
struct paste_record {
  paste_record* next;
  const char* place;  // first character after the join
  const char* pasted_text;
  fe_symbol* macro;
};

// The current string literal's constant for a pragma argument (null and
// error 1449 for a wide string).
il_constant* string_constant_of_token();

// Whether string literals of different character kinds may be joined
// without a diagnostic.
bool string_kind_mixing_allowed();
