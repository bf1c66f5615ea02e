// Token caches: lists of saved tokens. A cache is read back either by
// pushing its tokens back in front of the input (they are consumed) or by
// replaying it (the cache stays whole). Caches are filled up to stop
// tokens, to a matching bracket, or with a function body.
#pragma once

#include <cstdint>

#include "cfe/lex/tokens.h"

struct token_capture;

struct pending_pragma;

// What a cached token carries besides its kind and position.
enum cached_payload_kind : std::uint8_t {
  cp_none = 0,
  cp_locator = 1,   // identifiers and the internal kinds 14, 17, 18
  cp_constant = 2,  // literals, "uuid", "false", "true"
  cp_pragmas = 3,   // a pragma in the token stream (kind 0)
  cp_raw_text = 4,  // any token cached in raw mode: its text
  cp_entity = 5,    // a token standing for a declared entity
  cp_asm_text = 6,  // "__asm"
  cp_scan_marker = 7,  // while first in the pushed-back list the scanner reads the source
};

struct cached_token {
  cached_token* next;
  source_position position;
  token_kind kind;
  // The kind the token had when it was cached: a scanned name rewrites the
  // kind of its last token in place (see undo_name_rewrites).
  token_kind read_kind;
  cached_payload_kind payload_kind;
  std::uint32_t serial;
  std::uint32_t capture_serial;
  cached_token* owner;
  fe_symbol* literal_operator;  // user-defined literals
  const char* suffix;
  // Written out from a pack expansion of an instance ("T..." as "T#0, T#1").
  bool from_pack_expansion;
  union {
    name_locator locator;
    il_constant* constant;
    pending_pragma* pragmas;
    struct {
      char* start;
      char* end;
    } text;
    struct {
      fe_symbol* symbol;
      cached_token* continuation;
    } entity;
    char* asm_text;
  } payload;
};

enum : std::uint8_t { tcf_owns_tokens = 0x01 };

struct token_cache {
  token_cache* link;
  cached_token* first;
  cached_token* last;
  std::uint8_t flags;
};

// A cache being replayed.
struct replay_record {
  replay_record* below;
  cached_token* saved_pushed_back;
  cached_token* next_token;
  token_cache* cache;
  token_cache adopted;  // tokens of the cache discarded while replayed
  int nesting;
  int mode;
  bool free_adopted;
  token_capture* capture_paused;  // the capture recording when it began
  std::uint32_t resume_serial;    // of the token current then
};
extern replay_record* replay_stack;

// Constant records of cached tokens (a free list of their own).
il_constant* alloc_cached_constant();
void free_cached_constant(il_constant* c);

// Cache records.
void init_token_cache(token_cache* cache, bool owns_tokens);
token_cache* alloc_token_cache();
void free_token_cache_record(token_cache* cache);
void cache_current_token(token_cache* cache);
void append_end_token_to_cache(token_cache* cache);
cached_token* alloc_cached_token(source_position position, std::uint32_t serial, token_kind kind);
void append_cached_token(token_cache* cache, cached_token* token);
void drop_last_cached_token(token_cache* cache);
void free_cached_tokens(cached_token* list);
void reset_cached_token_owners(token_cache* cache);
void make_cache_from_token_list(cached_token* list, token_cache* cache);
cached_token* copy_cached_token(const cached_token* token);
void copy_cached_token_range(const token_cache* source, std::uint32_t first_serial, std::uint32_t end_serial,
                             bool include_end, token_cache* destination);
// Gives tokens that a name scan rewrote in place after they were cached
// (the ">" of a template-id, the "*" of "C::*") back their own kinds, so
// that the cache reads as the source did.
void undo_name_rewrites(token_cache* cache);
// Whether the token was rewritten into a name after it was cached.
bool is_rewritten_name_token(const cached_token* token);
// The ")" that closes the "(" at t, or null (none before the end).
const cached_token* closing_parenthesis(const cached_token* t);
// The cv- and ref-qualifiers after a parameter list's ")" (const 1,
// volatile 2, "&" 4, "&&" 8), as a mask; 0 for a null ")".
int function_qualifiers(const cached_token* close);
void split_token_cache(token_cache* cache, std::uint32_t mark_serial, token_cache* destination, bool from_mark,
                       bool ignore_missing);
void discard_token_cache(token_cache* cache);
// Frees the cache's tokens and the cache record itself.
void release_token_cache(token_cache* cache);

// Reading back.
void rescan_token_cache_ext(bool drop_current, token_cache* cache);
void rescan_token_cache(token_cache* cache);
void rescan_current_token();
// Puts a copy of the current token in front of the pushed-back tokens; the
// current token stays, to be made another (a token that stands for the
// tokens read before it).
void push_back_current_token();
void split_shift_token();
void replay_token_cache_ext(token_cache* cache, int mode);
void replay_token_cache(token_cache* cache);
void enter_replay_level();
void end_replay_level();
void resume_replay_at(cached_token* saved);
void relex_token_cache(token_cache* cache);
void push_scan_marker();
void pop_scan_marker();
// Puts one token in front of the pushed-back tokens.
void push_back_token(cached_token* token);

// Taking the next token from the pushed-back list or the innermost
// replay; answers false when neither has one.
bool take_pushed_back_token();
bool take_replayed_token();
// Whether the first pushed-back token is the scan marker.
bool scan_marker_first();

// A stop table: one counter per token kind.
struct stop_table {
  std::uint8_t count[token_kind_count];
};

// Filling.
token_kind cache_tokens_until_base(token_cache* cache, const stop_table* stops, int mode);
token_kind cache_tokens_until(token_cache* cache, const stop_table* stops);
token_kind cache_tokens_until_scanned(token_cache* cache, const stop_table* stops);
int cache_balanced_tokens(token_cache* cache, unsigned flags);
void cache_tokens_to_matching_bracket(token_cache* cache, bool cache_it);
void cache_tokens_until_brace(token_cache* cache);
// Caches a function body (with constructor initializers and handlers);
// answers false when the body is incomplete. *end_serial is the serial
// of the last token cached.
bool cache_function_body(token_cache* cache, source_position* body_position, std::uint32_t* end_serial);

// The raw-text token skipped outside raw mode gives this message once.
extern bool raw_tokens_skipped_warning;

// C++11 attribute brackets "[[" are cached whole.
extern bool cpp11_attributes_enabled;

void init_token_caches_for_tu();
