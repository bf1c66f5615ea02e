// Macro expansion works on text: an invocation (the macro name and, for a
// function-like macro, its argument list) is replaced in the reading order
// by an inserted text holding the expansion, which the scanner then reads
// and rescans. Arguments are collected as text, macro-expanded by feeding
// them through the scanner again, and substituted into the replacement
// list. Marks in the texts tell the scanner where tokens end and which
// identifiers must not be expanded again.
#pragma once

#include <cstddef>
#include <string>

#include "cfe/diag/line_map.h"
#include "cfe/lex/tokens.h"

struct fe_symbol;
struct expansion_text;

// The scanner's call at a macro name (the current token). *rescan set: the
// expansion is in the reading order and the scan starts again; otherwise
// the answer is the kind of the current token (1: not expanded).
token_kind expand_macro(fe_symbol* macro, bool* rescan);

// Nesting of expansions (1 for the outermost invocation, 2 inside an
// argument being expanded, ...).
extern int expansion_depth;

// Appends the current token to an argument-style text: a token-boundary
// mark and a blank when white space preceded (not before the first token),
// a no-expansion mark when it is painted, then its spelling.
void append_token_to_text(std::string* text, bool first, const char* previous_end);
void append_token_to_text(expansion_text* text, bool first, const char* previous_end);
// Whether white space (or a comment) stands between the end of the
// previous token and the current one.
bool white_space_before_current_token(const char* previous_end);

// The argument texts of the function-like operator macros.
struct macro_argument_texts {
  std::string raw;
  std::string expanded;
};

// Stringizing of an argument text (charize: single quotes).
std::string stringize_argument(const std::string& raw, bool charize);

// Set-up.
void init_macro_expansion_for_tu();
