// Token routines for the parsers: demanding and accepting tokens, looking
// ahead, recovering from syntax errors by skipping to a stop token, and
// capturing the tokens consumed while parsing tentatively.
#pragma once

#include <cstdint>

#include "cfe/lex/token_cache.h"
#include "cfe/lex/tokens.h"

// Stop-token sets form a stack; a kind stops while its counter in the
// innermost set is non-zero.
struct stop_token_set {
  stop_token_set* link;
  stop_table table;
};
extern stop_token_set* innermost_stop_set;
void push_stop_token_set();
void pop_stop_token_set();
inline void raise_stop_token(token_kind kind) { ++innermost_stop_set->table.count[kind]; }
inline void lower_stop_token(token_kind kind) { --innermost_stop_set->table.count[kind]; }

// Token captures: while the innermost capture's nesting count is positive,
// every token delivered with a serial above the last captured one is
// appended to its cache.
struct token_capture {
  token_capture* link;
  int nesting;
  std::uint32_t last_serial;
  source_position saved_error_position;
  token_cache cache;
  bool saved_no_if_exists;
  // Replays begun while it records (a template's tokens read for an
  // instance, a default argument): their tokens are not the ones it
  // records, and would hide those after them (their serials are higher).
  int replays_within;
  // Of those, the ones ended: each records again from the token that was
  // current when it began, innermost last.
  std::uint32_t resume_serials[4];
  int resumes_pending;
};
extern token_capture* innermost_capture;
// Captures record nothing while this is positive.
extern int capture_suspended;
// Appends the current token to the innermost capture when it should.
void capture_current_token();

// Demanding and accepting.
bool require_token(token_kind kind, int message);
bool check_required_token(token_kind kind, int message);
bool accept_token(token_kind kind);
bool token_is_identifier(const char* text);
bool contextual_keyword(const char* text, token_kind kind);
void set_current_token_kind(token_kind kind);

// Looking ahead.
token_kind peek_token_kind(std::uint32_t* serial, identifier_entry** identifier);
token_kind peek_two_token_kinds(token_kind* second, token_kind kind);
// peek_token_kind on behalf of a "__vector" (context keywords count).
token_kind peek_token_kind_after_vector();

// Recovering.
void skip_tokens_until(const stop_table* stops, bool quiet);
void skip_to_stop_token();
void skip_to_stop_token_quietly();
void skip_to_close_or_end();
void skip_balanced_tokens_ext(bool line_limit);
void skip_balanced_tokens();
// error_here_and_skip of the diagnostics: the message at the current
// token, then a skip to the innermost stop set.
void error_here_and_skip(int message);

// Tentative parsing.
void begin_token_capture();
void end_token_capture();
void end_token_capture_alt();
void enter_capture_level();
void leave_capture_level();

// Pragma token lists. The pragma record is the preprocessor's; it gives
// its saved tokens and whether they are read in raw mode.
void begin_pragma_tokens(token_cache* tokens, bool raw);
void end_pragma_tokens(bool quiet);

// Scans a text as one line and puts its tokens in front of the input,
// followed by the token that was current; every token gets the position.
void process_source_text(const char* text, source_position position);

// A printable text for the current token.
const char* placeholder_token_text();

// Set-up per unit: empty stacks and the outermost capture.
void init_token_routines_for_tu();
