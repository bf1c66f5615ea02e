// Token routines for the parsers.
#include "cfe/lex/token_routines.h"

#include <cstring>
#include <string>

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/names/identifiers.h"
#include "cfe/lex/line_reader.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_text.h"

// These heads of two linked stacks must unwind in step: begin_token_capture pushes a stop set
// together with its capture, and end_token_capture pops one of each. A stop set pushed inside a
// capture therefore has to be popped before that capture ends, or the wrong set goes.
stop_token_set* innermost_stop_set = nullptr;
token_capture* innermost_capture = nullptr;
int capture_suspended = 0;

extern bool after_vector_request;

namespace {

// Popped records wait here and are reused before fe_xmalloc is called, so a record taken from
// these lists still holds its old contents.
stop_token_set* free_stop_sets = nullptr;
token_capture* free_captures = nullptr;

}  // namespace

// --- Stop sets --------------------------------------------------------------------------------------

void push_stop_token_set() {
  stop_token_set* s = free_stop_sets;
  if (s)
    free_stop_sets = s->link;
  else
    s = static_cast<stop_token_set*>(fe_xmalloc(sizeof(stop_token_set)));
  // Clears the counters of a reused record. The new set inherits nothing from the enclosing one,
  // so outer stop tokens do not stop a skip until they are raised again here.
  std::memset(static_cast<void*>(s), 0, sizeof *s);
  s->link = innermost_stop_set;
  innermost_stop_set = s;
}

void pop_stop_token_set() {
  stop_token_set* s = innermost_stop_set;
  if (!s) return;
  innermost_stop_set = s->link;
  s->link = free_stop_sets;
  free_stop_sets = s;
}

// --- Captures ---------------------------------------------------------------------------------------

void capture_current_token() {
  token_capture* c = innermost_capture;
  if (!c) return;
  // Back at the token that was current when an ended replay began.
  while (c->resumes_pending > 0 && current_token.capture_serial == c->resume_serials[c->resumes_pending - 1]) {
    // Several replays may have begun at the same token, hence the loop: with resume serials 7, 7
    // pending, reaching serial 7 pops both and takes replays_within from 2 to 0. This comes before
    // the tests below so that the resumed token itself can be recorded.
    --c->resumes_pending;
    --c->replays_within;
  }
  if (c->nesting <= 0 || capture_suspended > 0 || c->replays_within > 0 || in_asm_block) return;
  // Tokens pushed back and read again arrive with their old capture serial. With last_serial 12, a
  // second delivery of 12 is ignored and 13 is appended, so each token is recorded once.
  if (current_token.capture_serial <= c->last_serial) return;
  // The pending pragmas stay with the scanner.
  pending_pragma* pragmas = pending_pragmas;
  pending_pragmas = nullptr;
  cache_current_token(&c->cache);
  pending_pragmas = pragmas;
  c->last_serial = current_token.capture_serial;
}

void set_current_token_kind(token_kind kind) {
  // The capture may already hold a copy of the current token, so the kind is changed in both. The
  // serial comparison keeps an earlier token from being altered when the current one was not
  // recorded.
  current_token.kind = kind;
  token_capture* c = innermost_capture;
  if (c && c->nesting > 0 && c->cache.last && c->cache.last->capture_serial == current_token.capture_serial)
    c->cache.last->kind = kind;
}

void begin_token_capture() {
  token_capture* c = free_captures;
  if (c)
    free_captures = c->link;
  else
    c = static_cast<token_capture*>(fe_xmalloc(sizeof(token_capture)));
  // A reused record is not cleared, so the fields are set one by one. resume_serials can stay as
  // it is, because only entries below resumes_pending are read.
  c->nesting = 0;
  c->last_serial = 0;
  c->replays_within = 0;
  c->resumes_pending = 0;
  c->saved_error_position = error_position;
  c->saved_no_if_exists = scanner_modes.no_if_exists;
  init_token_cache(&c->cache, false);
  scanner_modes.no_if_exists = false;
  c->link = innermost_capture;
  innermost_capture = c;
  push_stop_token_set();
  position_override_active = false;
}

void end_token_capture() {
  token_capture* c = innermost_capture;
  if (!c) return;
  innermost_capture = c->link;
  // A replay it outlives no longer names it (the record is reused).
  for (replay_record* r = replay_stack; r; r = r->below)
    if (r->capture_paused == c) r->capture_paused = nullptr;
  error_position = c->saved_error_position;
  scanner_modes.no_if_exists = c->saved_no_if_exists;
  discard_token_cache(&c->cache);
  c->link = free_captures;
  free_captures = c;
  pop_stop_token_set();
  position_override_active = false;
}

void end_token_capture_alt() { end_token_capture(); }

void enter_capture_level() {
  token_capture* c = innermost_capture;
  if (!c) return;
  // Only the step from 0 to 1 throws away the old recording; deeper levels keep appending to the
  // same cache.
  if (c->nesting == 0) {
    discard_token_cache(&c->cache);
    c->last_serial = 0;
    // Recording starts afresh: only replays still read keep it paused.
    c->resumes_pending = 0;
    c->replays_within = 0;
    for (replay_record* r = replay_stack; r; r = r->below)
      if (r->capture_paused == c) ++c->replays_within;
  }
  ++c->nesting;
  // The current token was delivered before the level was entered, so it is offered to the capture
  // here; otherwise the recording would begin one token late.
  capture_current_token();
}

void leave_capture_level() {
  // The recorded tokens survive the return to level 0. They are discarded on the next entry from
  // level 0 or when the capture ends.
  if (innermost_capture && innermost_capture->nesting > 0) --innermost_capture->nesting;
}

// --- Demanding and accepting ----------------------------------------------------------------------

void error_here_and_skip(int message) {
  error_position = current_token.position;
  error_at(message, &error_position);
  // The skip moves error_position on to the token where it stops, so on return it no longer names
  // the place of the message.
  skip_to_stop_token();
}

bool check_required_token(token_kind kind, int message) {
  if (current_token.kind == kind) return true;
  // While the wanted kind is raised, the skip also stops at it. The function can thus answer true
  // after an error was reported, with the wanted token current and not yet consumed.
  raise_stop_token(kind);
  error_here_and_skip(message);
  lower_stop_token(kind);
  return current_token.kind == kind;
}

bool require_token(token_kind kind, int message) {
  if (!check_required_token(kind, message)) return false;
  next_token();
  return true;
}

bool accept_token(token_kind kind) {
  if (current_token.kind == kind) {
    next_token();
    return true;
  }
  // On a miss nothing is consumed, but error_position now names the token that did not match.
  error_position = current_token.position;
  return false;
}

bool token_is_identifier(const char* text) {
  return current_token.kind == tok_identifier && current_token.locator.identifier &&
         std::strcmp(current_token.locator.identifier->name, text) == 0;
}

bool contextual_keyword(const char* text, token_kind kind) {
  // An identifier with this spelling is turned into the keyword in place, in the capture too. The
  // answer is also true if the token already had that kind, and the token is not consumed.
  if (token_is_identifier(text)) set_current_token_kind(kind);
  return current_token.kind == kind;
}

// --- Looking ahead ------------------------------------------------------------------------------------

token_kind peek_token_kind(std::uint32_t* serial, identifier_entry** identifier) {
  if (identifier) *identifier = nullptr;
  // A directive ends at its newline, so the peek does not read past it and gives the newline
  // itself as the answer.
  if (scanner_modes.in_directive && current_token.kind == tok_newline) {
    *serial = current_token.serial;
    return tok_newline;
  }
  // A token already waiting answers without reading.
  const cached_token* waiting = nullptr;
  // Pushed-back tokens come before replayed ones, so the replay is consulted only when that list
  // is empty. A scan marker at the front means the next token comes from the source, and neither
  // list can answer.
  if (pushed_back_tokens && pushed_back_tokens->payload_kind != cp_scan_marker) {
    waiting = pushed_back_tokens;
  } else if (!pushed_back_tokens && replay_stack) {
    waiting = replay_stack->next_token;
  }
  while (waiting && waiting->payload_kind == cp_pragmas) waiting = waiting->next;
  // An end marker or raw text outside raw mode is not settled as the next token here; such cases
  // go through next_token below.
  if (waiting && waiting->kind != tok_end_of_source &&
      !(waiting->payload_kind == cp_raw_text && !scanner_modes.raw_mode)) {
    *serial = waiting->serial;
    if (identifier && waiting->payload_kind == cp_locator) *identifier = waiting->payload.locator.identifier;
    return waiting->kind;
  }
  source_position saved_error = error_position;
  token_kind saved_previous = previous_token_kind;
  token_cache both;
  init_token_cache(&both, false);
  // With A current and B next, the cache receives A and B and is then pushed back. The current
  // token B is dropped at that point because the cache already holds it; otherwise it would be
  // read twice.
  cache_current_token(&both);
  next_token();
  token_kind k = current_token.kind;
  *serial = current_token.serial;
  if (identifier && k == tok_identifier) *identifier = current_token.locator.identifier;
  cache_current_token(&both);
  rescan_token_cache_ext(true, &both);
  previous_token_kind = saved_previous;
  error_position = saved_error;
  return k;
}

token_kind peek_token_kind_after_vector() {
  after_vector_request = true;
  std::uint32_t serial;
  token_kind k = peek_token_kind(&serial, nullptr);
  after_vector_request = false;
  return k;
}

token_kind peek_two_token_kinds(token_kind* second, token_kind kind) {
  std::uint32_t serial;
  token_kind first = peek_token_kind(&serial, nullptr);
  *second = tok_error;
  // The second token is read only if the first has the wanted kind; otherwise *second stays
  // tok_error.
  if (first != kind) return first;
  // Read two ahead, then put everything back.
  source_position saved_error = error_position;
  token_kind saved_previous = previous_token_kind;
  token_cache all;
  init_token_cache(&all, false);
  cache_current_token(&all);
  next_token();
  cache_current_token(&all);
  next_token();
  *second = current_token.kind;
  cache_current_token(&all);
  rescan_token_cache_ext(true, &all);
  previous_token_kind = saved_previous;
  error_position = saved_error;
  return first;
}

// --- Recovering ---------------------------------------------------------------------------------------

void skip_balanced_tokens_ext(bool line_limit) {
  // The current token must be the opener; anything other than "[", "(" or "<" is treated as a
  // brace. On success the closer is left current, not consumed.
  token_kind opener = current_token.kind;
  token_kind closer = opener == tok_lbracket ? tok_rbracket
                      : opener == tok_lparen ? tok_rparen
                      : opener == tok_less   ? tok_greater
                                             : tok_rbrace;
  std::uint32_t start_line = current_token.position.seq;
  std::uint32_t limit = opener == tok_lbrace ? 20 : (opener == tok_lbracket && fe_settings.microsoft_mode) ? 10 : 2;
  int depth[3] = {0, 0, 0};  // ( [ {
  next_token();
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_end_of_source) return;
    if (scanner_modes.in_directive && k == tok_newline) return;
    if (line_limit && current_token.position.seq > start_line + limit) return;
    // A closer counts only outside all nested brackets, so in "( [ ) ]" the ")" does not end the
    // skip. Unmatched closers never take a depth below zero.
    bool outer = depth[0] == 0 && depth[1] == 0 && depth[2] == 0;
    if (outer && k == closer) return;
    // In C++11 ">>" can close two template lists, so it is split for this list to end at a single
    // ">".
    if (outer && opener == tok_less && k == tok_shift_right && lexer_settings.cpp11) {
      split_shift_token();
      return;
    }
    switch (k) {
      case tok_lparen: ++depth[0]; break;
      case tok_rparen: if (depth[0]) --depth[0]; break;
      case tok_lbracket: ++depth[1]; break;
      case tok_rbracket: if (depth[1]) --depth[1]; break;
      case tok_lbrace: ++depth[2]; break;
      case tok_rbrace: if (depth[2]) --depth[2]; break;
      default: break;
    }
    next_token();
  }
}

void skip_balanced_tokens() { skip_balanced_tokens_ext(true); }

void skip_tokens_until(const stop_table* stops, bool quiet) {
  std::uint32_t start_line = current_token.position.seq;
  for (;;) {
    token_kind k = current_token.kind;
    // The stop token stays current for the caller. This test precedes the bracket test, so an
    // opener that is itself a stop kind ends the skip instead of being jumped over.
    if (k == tok_end_of_source || k == tok_newline || stops->count[k]) break;
    // Bracketed groups are passed as a whole: when skipping to ";", those inside "for (a; b; c)"
    // do not count. A "<" is taken as a bracket only directly after "template", since elsewhere it
    // may be less-than.
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace ||
        (k == tok_less && lexer_settings.cplusplus && previous_token_kind == tok_template)) {
      skip_balanced_tokens_ext(!quiet);
      if (current_token.kind == tok_end_of_source) break;
      if (current_token.kind == tok_newline && scanner_modes.in_directive) break;
    }
    next_token();
  }
  error_position = current_token.position;
  if (!quiet && current_token.position.seq >= start_line + 3) warning_at(12, &current_token.position);
}

void skip_to_stop_token() {
  // Without a stop set the empty table leaves only a newline or the end of the source to stop the
  // skip.
  static const stop_table none{};
  skip_tokens_until(innermost_stop_set ? &innermost_stop_set->table : &none, false);
}

void skip_to_stop_token_quietly() {
  static const stop_table none{};
  skip_tokens_until(innermost_stop_set ? &innermost_stop_set->table : &none, true);
}

void skip_to_close_or_end() {
  stop_table stops{};
  stops.count[tok_rparen] = 1;
  stops.count[tok_rbrace] = 1;
  stops.count[tok_newline] = 1;
  stops.count[tok_end_of_source] = 1;
  skip_tokens_until(&stops, false);
}

// --- Pragma token lists -----------------------------------------------------------------------------

void begin_pragma_tokens(token_cache* tokens, bool raw) {
  begin_token_capture();
  if (raw) scanner_modes.raw_mode = true;
  replay_token_cache(tokens);
}

void end_pragma_tokens(bool quiet) {
  // Leftover tokens give one message, at the first of them, and are then read up to the end marker
  // so that none reach the parser.
  if (current_token.kind != tok_end_of_source) {
    if (!quiet) {
      error_position = current_token.position;
      error_at(14, &current_token.position);
    }
    while (current_token.kind != tok_end_of_source) next_token();
  }
  next_token();
  scanner_modes.raw_mode = false;
  end_token_capture();
}

// --- Texts as tokens --------------------------------------------------------------------------------

void process_source_text(const char* text, source_position position) {
  scanner_mode_flags saved_modes = scanner_modes;
  current_token_record saved_token = current_token;
  il_constant saved_constant;
  // The constant is copied separately from the token record, and on the way out it is put back
  // after the record assignment.
  copy_constant(&saved_constant, &current_token.constant);
  line_buffer_state saved_line;
  save_line_buffer(&saved_line);
  bool saved_string_source = string_source_active;
  source_position saved_string_position = string_source_position;
  string_source_active = true;
  string_source_position = position;
  // Makes the scanner read the line loaded next even if pushed-back tokens are waiting.
  push_scan_marker();
  load_line_buffer(text, std::strlen(text));
  scanner_modes.expand_macros = false;
  scanner_modes.newline_tokens = true;
  token_cache collected;
  init_token_cache(&collected, false);
  // The tokens are only being collected here; recording them now would put them in a capture
  // before the parser receives them.
  ++capture_suspended;
  for (;;) {
    token_kind k = scan_source_token();
    if (k == tok_end_of_source) break;
    // A newline token ends the text only when the bytes 0 and 1 follow at the cursor; other
    // newlines are cached like any token.
    if (k == tok_newline && scan_cursor[0] == 0 && static_cast<unsigned char>(scan_cursor[1]) == 1) break;
    current_token.position = position;
    cache_current_token(&collected);
  }
  --capture_suspended;
  pop_scan_marker();
  restore_line_buffer(&saved_line);
  string_source_active = saved_string_source;
  string_source_position = saved_string_position;
  scanner_modes = saved_modes;
  current_token = saved_token;
  copy_constant(&current_token.constant, &saved_constant);
  // The restored current token is kept behind the collected ones: text "a b" with X current reads
  // as a, b, X.
  rescan_token_cache_ext(false, &collected);
}

const char* placeholder_token_text() {
  // The buffer is shared by all calls, so a returned text written through it lasts only until the
  // next such call.
  static std::string text;
  token_kind k = current_token.kind;
  if (k == tok_error || k == tok_removed_expr || k == tok_removed_template_body) return "<placeholder error token>";
  if (k == tok_identifier && current_token.locator.identifier) return current_token.locator.identifier->name;
  token_cache one;
  init_token_cache(&one, false);
  pending_pragma* pragmas = pending_pragmas;
  pending_pragmas = nullptr;
  cache_current_token(&one);
  pending_pragmas = pragmas;
  start_token_text(current_token.position, 0);
  write_token_text(one.first);
  text = name_text.data ? std::string(name_text.data, name_text.length) : std::string();
  free_cached_tokens(one.first);
  return text.c_str();
}

void init_token_routines_for_tu() {
  while (innermost_capture) end_token_capture();
  while (innermost_stop_set) pop_stop_token_set();
  capture_suspended = 0;
  // Raising and lowering a stop token use the innermost set without a null test, so a set must
  // exist before any parsing.
  push_stop_token_set();
  begin_token_capture();
  innermost_capture->nesting = 0;
}
