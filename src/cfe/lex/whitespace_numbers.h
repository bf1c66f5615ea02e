// The scanner's sub-scanners for white space, comments, line ends, the ends
// of inserted texts and markers, and for numbers with their prefixes and
// suffixes.
#pragma once

#include "cfe/lex/tokens.h"

// Bits of the answer of skip_white_space_and_comments.
enum : int { ws_comment = 2, ws_white_space = 4 };

// Advances the scan cursor over white space, comments, line ends (reading
// the next line), ends of inserted texts and markers; stops at the first
// character of a token, at a line end when newline tokens are wanted, at
// the end of the input, at the end of a text that ends the scan, and
// before the no-expansion markers.
int skip_white_space_and_comments();

// Continues reading in the inserted text whose insertion mark is at the
// cursor; false when the text ends the scan.
bool enter_inserted_text();

// Where a "//" comment began that was cut at the end of a text that ends
// the scan (Microsoft mode); set by the scanner, cleared by its reader.
extern const char* line_comment_cut_in_text;
// The expander's flag raised by marker 7.
extern bool expansion_state_marker_seen;
// Comments are recorded as inserted texts for the output writers (set by
// the preprocessed-output and raw-listing writers while they write).
extern bool comment_texts_for_output;
// Messages 6 and 9 are not given (the precompiled-header code reads the
// primary file's initial directives).
extern bool quiet_comment_messages;

// Scans a number at the cursor (a digit, or '.' before a digit); sets the
// token's end and constant and answers its kind (2, 4, 7, or 11 in raw
// mode).
token_kind scan_number();

// A run of decimal digits (the line directive).
token_kind scan_digit_sequence();

// The constant of "true" (kind 227) or "false" (226).
void make_bool_constant(token_kind kind);
