// The token scanner: next_token takes the next token from the first source
// that has one (tokens pushed back by the parser, a token cache being
// replayed, or the source text), scans source text by its first character,
// looks identifiers up (a macro is expanded, a keyword becomes its kind),
// starts preprocessing directives and recognises the context keywords.
#pragma once

#include <cstdint>

#include "cfe/lex/tokens.h"

struct pending_pragma;
struct cached_token;

// Modes that callers set around their calls and restore afterwards.
struct scanner_mode_flags {
  bool in_directive;         // a line end is a newline token; "#", "##" are operators
  bool newline_tokens;       // a line end is a newline token
  bool raw_mode;             // no lookup, no keywords, no messages for malformed tokens
  bool expand_macros;        // macro names are expanded (normally on)
  bool collecting_pragma;    // the tokens of a pragma are read
  bool pragma_keywords;      // keywords count while collecting a pragma
  bool in_if_expression;     // "#if": true/false keywords, other names are 0
  bool digit_sequence_mode;  // a run of decimal digits is one token of kind 12
  bool angle_header_names;   // "<...>" is a header name
  bool quote_header_names;   // "\"...\"" is a header name
  bool uuid_mode;            // a bare UUID is one token of kind 160
  bool concatenate_strings;  // adjacent string literals are joined (normally on)
  bool no_if_exists;         // "__if_exists" stays a plain token
  bool identifier_keyword_mode;  // keywords are not recognised ("__identifier")
  bool skipping_group;       // a false conditional group is skipped
  bool reading_macro_definition;  // a #define is read (no string continuation)
  bool comment_skipping_reader;   // comments in expansions are skipped token by token
};
extern scanner_mode_flags scanner_modes;

// Scanner state.
extern cached_token* pushed_back_tokens;
extern bool other_sources_active;
extern pending_pragma* pending_pragmas;
// Tokens scanned outside directives since the run began (a precompiled
// header's prefix that made none left only preprocessor state).
extern std::uint64_t tokens_outside_directives;
// The current token is the end of the unit's text as the scanner read it
// (not the end of replayed or pushed-back tokens).
extern bool at_end_of_input;
extern bool after_vector;
// Message number that raw mode kept for a malformed token (0: none).
extern int raw_mode_message;
// The previous token's kind (for "struct __is_pod" in clang mode).
extern token_kind previous_token_kind;
// An "__asm" block is being read.
extern bool in_asm_block;
// Set by the macro expander when the token it leaves current was read on
// an earlier line than the current one (a function-like macro name whose
// "(" was looked for on the following lines): the current line has not
// yet given a token, so a '#' that begins it still starts a directive.
extern bool token_from_earlier_line;
// Set by a special token form ("__asm", "__if_exists", "__identifier")
// that left a finished token current.
extern bool special_form_finished;

// Keyword symbols carry the token kind in the low 16 bits of their data
// word; bit 16 says that the keyword counts inside preprocessing
// directives and bit 17 that it was dropped (an identifier from then on).
// A keyword of kind 19 ("unimplemented") keeps the number of its message
// in `extra` until the message has been given once.
constexpr std::uintptr_t keyword_in_directives_bit = std::uintptr_t{1} << 16;
constexpr std::uintptr_t keyword_dropped_bit = std::uintptr_t{1} << 17;

// Advances; answers the new kind (also in current_token).
token_kind next_token();
// next_token with no_if_exists set for the one call.
token_kind next_token_unprocessed();
// In C++ answers "::" as two ":" tokens; *split_state keeps the split
// between the calls (0 to start).
token_kind next_token_splitting_scope(int* split_state);

// Scans one token from the source text (no pushed-back tokens, no
// replays); used by next_token and by readers that need raw text tokens.
token_kind scan_source_token();

// Part of the finishing steps shared with the cache readers: the token's
// kind, flags and capture.
void finish_token(token_kind kind);

// Resolves the binding chain of an identifier just scanned (lookup,
// keywords, macros); answers the kind.
token_kind identifier_token_kind(bool* restart);

// Spelling of a multi-word keyword (kinds 166-183) as an inserted text.
struct multiword_keyword_text {
  char* start;
  char* end;
};
extern multiword_keyword_text multiword_keyword_texts[18];
void init_multiword_keyword_table();

// The token text as a NUL-terminated string in a scratch buffer.
const char* current_token_text();

// Set-up.
void init_scanner_for_tu();
