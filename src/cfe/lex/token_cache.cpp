// Token caches: saving, replaying and pushing back tokens.
#include "cfe/lex/token_cache.h"

#include <cstring>

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/names/identifiers.h"
#include "cfe/lex/lexer_hooks.h"
#include "cfe/lex/line_reader.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"

replay_record* replay_stack = nullptr;
// Set when take_pushed_back_token drops raw text tokens outside raw mode. The warning waits for
// the next pushed-back token that is delivered, because its position is the one reported.
bool raw_tokens_skipped_warning = false;
// Makes cache_balanced_tokens treat "[[" as the start of an attribute and take it as one unit
// instead of counting two brackets.
bool cpp11_attributes_enabled = false;

namespace {

// Under the address sanitizer freed tokens go back to the heap instead of a
// free list, so that a lost or reused token is reported where it was made.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool recycle_tokens = false;
#else
constexpr bool recycle_tokens = true;
#endif

// Freed records are kept for reuse: tokens and constants are chained through next, caches through
// link and replays through below.
cached_token* free_tokens = nullptr;
il_constant* free_constants = nullptr;
token_cache* free_caches = nullptr;
replay_record* free_replays = nullptr;

// These kinds keep a name locator as payload. The test also serves is_rewritten_name_token, so a
// kind added here changes which rewrites undo_name_rewrites takes back.
bool carries_locator(token_kind k) {
  return k == tok_identifier || k == tok_ptr_to_member || k == tok_cli_typeid || k == tok_decltype_construct;
}
// These kinds keep their value in a separately allocated il_constant, which free_token returns
// together with the token.
bool carries_constant(token_kind k) {
  return k == tok_float_constant || k == tok_int_constant || k == tok_char_constant || k == tok_string_literal ||
         k == tok_user_defined_literal || k == tok_uuid || k == tok_false || k == tok_true ||
         k == tok_fixed_point_constant;
}

void free_token(cached_token* t) {
  if (t->payload_kind == cp_constant && t->payload.constant) free_cached_constant(t->payload.constant);
  if (t->payload_kind == cp_raw_text && t->payload.text.start) fe_free(t->payload.text.start);
  if (!recycle_tokens) {
    fe_free(t);
    return;
  }
  t->next = free_tokens;
  free_tokens = t;
}

// Recomputes the flag from its three sources. Code that removes something must call this, because
// another source may still be active; code that adds something can simply set the flag to true.
void update_other_sources() {
  other_sources_active = pushed_back_tokens || replay_stack || pending_pragmas;
}

// Makes a cached token current (its payload restores the token's data).
void make_current(const cached_token* t) {
  current_token.kind = t->kind;
  current_token.position = t->position;
  error_position = t->position;
  current_token.serial = t->serial;
  current_token.capture_serial = t->capture_serial;
  current_token.owner = t->owner;
  current_token.from_pack_expansion = t->from_pack_expansion;
  // Data of the previous token is cleared first, so that a payload kind which sets nothing below
  // leaves no stale text, suffix or locator behind.
  current_token.text_start = current_token.text_end = nullptr;
  current_token.text_length = 0;
  current_token.no_expand = current_token.no_expand_hard = false;
  current_token.literal_operator = t->literal_operator;
  current_token.literal_suffix = t->suffix;
  current_token.asm_text = nullptr;
  current_token.locator = empty_name_locator;
  current_token.locator.position = t->position;
  switch (t->payload_kind) {
    case cp_locator:
      current_token.locator = t->payload.locator;
      break;
    case cp_constant:
      // The constant is copied, not pointed to: a pushed-back token is freed right after it
      // becomes current, and its constant goes with it.
      copy_constant(&current_token.constant, t->payload.constant);
      break;
    case cp_raw_text:
      // The text is shared with the cached token. text.end is the last character, not one past it,
      // so "abc" has end - start = 2 and a length of 3.
      current_token.text_start = t->payload.text.start;
      current_token.text_end = t->payload.text.end;
      current_token.text_length = static_cast<std::uint32_t>(t->payload.text.end - t->payload.text.start + 1);
      break;
    case cp_asm_text:
      current_token.asm_text = t->payload.asm_text;
      break;
    default:
      break;
  }
  // A user-defined literal holds a constant as payload, so its locator is not stored and has to be
  // built again from the suffix.
  if (t->kind == tok_user_defined_literal && t->suffix && lexer_hooks.make_literal_operator_locator)
    lexer_hooks.make_literal_operator_locator(t->suffix, &current_token.locator);
}

// Pops the replays that have nothing left to deliver.
void pop_finished_replays() {
  while (replay_stack) {
    replay_record* r = replay_stack;
    // A level entered with enter_replay_level holds the replay open even when its tokens are used
    // up; end_replay_level tries the pop again.
    if (r->nesting > 0) return;
    cached_token* next = r->next_token;
    // In mode 0 the closing end token is delivered to the reader. In other modes a replay with
    // nothing but that token left counts as finished, so the reader passes straight on to the
    // tokens behind it.
    bool finished = !next || (r->mode != 0 && next->kind == tok_end_of_source && !next->next);
    if (!finished) return;
    replay_stack = r->below;
    // Tells the interrupted capture where its own tokens go on. It has room for four serials; with
    // four already waiting, the count of inner replays is lowered directly instead.
    if (token_capture* c = r->capture_paused) {
      if (c->resumes_pending < 4)
        c->resume_serials[c->resumes_pending++] = r->resume_serial;
      else if (c->replays_within > 0)
        --c->replays_within;
    }
    // The tokens pushed back when the replay started come back.
    if (r->saved_pushed_back) {
      // The saved list starts with what was current when the replay began. It goes in front of
      // tokens pushed back since: saved A B and pushed back C give A B C.
      cached_token* tail = r->saved_pushed_back;
      while (tail->next) tail = tail->next;
      tail->next = pushed_back_tokens;
      pushed_back_tokens = r->saved_pushed_back;
    }
    // The tokens are freed only if discard_token_cache handed them to this record; otherwise they
    // still belong to the replayed cache.
    if (r->free_adopted) free_cached_tokens(r->adopted.first);
    r->below = free_replays;
    free_replays = r;
  }
}

}  // namespace

il_constant* alloc_cached_constant() {
  il_constant* c = free_constants;
  if (c)
    free_constants = c->next;
  else
    c = static_cast<il_constant*>(fe_xmalloc(sizeof(il_constant)));
  // The clearing also wipes the free-list link, so a reused constant looks the same as a new one.
  std::memset(static_cast<void*>(c), 0, sizeof(il_constant));
  return c;
}

void free_cached_constant(il_constant* c) {
  c->next = free_constants;
  free_constants = c;
}

// Overwrites the fields without freeing anything, so a cache that still holds tokens must be
// discarded first.
void init_token_cache(token_cache* cache, bool owns_tokens) {
  cache->link = nullptr;
  cache->first = cache->last = nullptr;
  cache->flags = owns_tokens ? tcf_owns_tokens : 0;
}

token_cache* alloc_token_cache() {
  token_cache* c = free_caches;
  if (c)
    free_caches = c->link;
  else
    c = static_cast<token_cache*>(fe_xmalloc(sizeof(token_cache)));
  init_token_cache(c, false);
  return c;
}

// Recycles the record alone. Tokens still in it would be lost, which is why release_token_cache
// discards them before calling this.
void free_token_cache_record(token_cache* cache) {
  cache->link = free_caches;
  free_caches = cache;
}

cached_token* alloc_cached_token(source_position position, std::uint32_t serial, token_kind kind) {
  cached_token* t = free_tokens;
  if (t)
    free_tokens = t->next;
  else
    t = static_cast<cached_token*>(fe_xmalloc(sizeof(cached_token)));
  std::memset(static_cast<void*>(t), 0, sizeof(cached_token));
  t->position = position;
  t->serial = t->capture_serial = serial;
  // read_kind keeps the kind as first read. Later code may change kind, and undo_name_rewrites
  // compares the two to find the original again.
  t->kind = t->read_kind = kind;
  return t;
}

// Clears the token's link, so a caller that walks a list while appending its tokens elsewhere must
// fetch the next one beforehand.
void append_cached_token(token_cache* cache, cached_token* token) {
  token->next = nullptr;
  if (cache->last)
    cache->last->next = token;
  else
    cache->first = token;
  cache->last = token;
}

void cache_current_token(token_cache* cache) {
  const scanner_mode_flags& M = scanner_modes;
  if (pending_pragmas && !M.raw_mode && !M.in_directive) {
    cached_token* p = alloc_cached_token(current_token.position, current_token.serial, tok_error);
    p->payload_kind = cp_pragmas;
    p->payload.pragmas = pending_pragmas;
    if ((cache->flags & tcf_owns_tokens) && lexer_hooks.clear_pragma_waiting_marks)
      lexer_hooks.clear_pragma_waiting_marks(pending_pragmas);
    pending_pragmas = nullptr;
    append_cached_token(cache, p);
  }
  cached_token* t = alloc_cached_token(current_token.position, current_token.serial, current_token.kind);
  t->capture_serial = current_token.capture_serial;
  // In an owning cache each token is its own owner; in others the owner seen by the scanner is
  // passed on, so a rescanned token still refers to the token it came from.
  t->owner = (cache->flags & tcf_owns_tokens) ? t : current_token.owner;
  t->from_pack_expansion = current_token.from_pack_expansion;
  token_kind k = current_token.kind;
  if (M.raw_mode) {
    t->payload_kind = cp_raw_text;
    if (current_token.text_start && current_token.text_end) {
      // Both ends are inclusive, hence the + 1. The extra byte allocated holds a terminating zero
      // that text.end does not cover.
      std::size_t n = static_cast<std::size_t>(current_token.text_end - current_token.text_start + 1);
      char* copy = static_cast<char*>(fe_xmalloc(n + 1));
      std::memcpy(copy, current_token.text_start, n);
      copy[n] = 0;
      t->payload.text.start = copy;
      t->payload.text.end = copy + n - 1;
    } else {
      // A raw token without source text, such as one whose text pointers were cleared by a replay,
      // gets its spelling from the identifier or from the table of token names.
      const char* name = k == tok_identifier && current_token.locator.identifier
                             ? current_token.locator.identifier->name
                             : token_names[k];
      std::size_t n = std::strlen(name);
      char* copy = static_cast<char*>(fe_xmalloc(n + 1));
      std::memcpy(copy, name, n + 1);
      t->payload.text.start = copy;
      t->payload.text.end = copy + (n ? n - 1 : 0);
    }
  } else if (carries_locator(k)) {
    t->payload_kind = cp_locator;
    t->payload.locator = current_token.locator;
  } else if (carries_constant(k)) {
    t->payload_kind = cp_constant;
    t->payload.constant = alloc_cached_constant();
    copy_constant(t->payload.constant, &current_token.constant);
    t->literal_operator = current_token.literal_operator;
    t->suffix = current_token.literal_suffix;
  } else if (k == tok_ms_asm) {
    t->payload_kind = cp_asm_text;
    t->payload.asm_text = current_token.asm_text;
  }
  append_cached_token(cache, t);
}

// The end token takes over the serial of the last token, or 0 in an empty cache, so serials in the
// cache do not jump at the end. Its position is that of the current token.
void append_end_token_to_cache(token_cache* cache) {
  std::uint32_t serial = cache->last ? cache->last->serial : 0;
  cached_token* t = alloc_cached_token(current_token.position, serial, tok_end_of_source);
  if (cache->last) t->capture_serial = cache->last->capture_serial;
  append_cached_token(cache, t);
}

void drop_last_cached_token(token_cache* cache) {
  if (!cache->first) return;
  if (cache->first == cache->last) {
    free_token(cache->first);
    cache->first = cache->last = nullptr;
    return;
  }
  // The list has no backward links, so finding the new last token means walking the whole cache.
  cached_token* t = cache->first;
  while (t->next != cache->last) t = t->next;
  free_token(cache->last);
  t->next = nullptr;
  cache->last = t;
}

void free_cached_tokens(cached_token* list) {
  while (list) {
    cached_token* next = list->next;
    free_token(list);
    list = next;
  }
}

void reset_cached_token_owners(token_cache* cache) {
  for (cached_token* t = cache->first; t; t = t->next) t->owner = t;
}

// Takes over the list itself without copying. An empty list works too: first and last are then
// null and the end token becomes the single entry.
void make_cache_from_token_list(cached_token* list, token_cache* cache) {
  cache->first = list;
  cache->last = nullptr;
  for (cached_token* t = list; t; t = t->next) cache->last = t;
  append_end_token_to_cache(cache);
}

// The plain copy still shares the pointers of the original, so constants and raw text are
// duplicated afterwards. Without that, freeing both tokens would release the same payload twice.
// The owner stays that of the original.
cached_token* copy_cached_token(const cached_token* token) {
  cached_token* t = alloc_cached_token(token->position, token->serial, token->kind);
  std::memcpy(static_cast<void*>(t), token, sizeof(cached_token));
  t->next = nullptr;
  if (token->payload_kind == cp_constant) {
    t->payload.constant = alloc_cached_constant();
    copy_constant(t->payload.constant, token->payload.constant);
  } else if (token->payload_kind == cp_raw_text && token->payload.text.start) {
    std::size_t n = static_cast<std::size_t>(token->payload.text.end - token->payload.text.start + 1);
    char* copy = static_cast<char*>(fe_xmalloc(n + 1));
    std::memcpy(copy, token->payload.text.start, n);
    copy[n] = 0;
    t->payload.text.start = copy;
    t->payload.text.end = copy + n - 1;
  } else if (token->payload_kind == cp_pragmas && lexer_hooks.copy_pragma_list) {
    t->payload.pragmas = lexer_hooks.copy_pragma_list(token->payload.pragmas);
  }
  return t;
}

// Copies from the token with first_serial up to, but not including, the first one whose serial
// reaches end_serial; include_end adds that one as well. If first_serial is not found, nothing is
// copied.
void copy_cached_token_range(const token_cache* source, std::uint32_t first_serial, std::uint32_t end_serial,
                             bool include_end, token_cache* destination) {
  const cached_token* t = source->first;
  while (t && t->serial != first_serial) t = t->next;
  cached_token* last_copy = nullptr;
  for (; t; t = t->next) {
    bool at_end = t->kind == tok_end_of_source || t->serial >= end_serial;
    if (at_end) {
      if (include_end) {
        last_copy = copy_cached_token(t);
        append_cached_token(destination, last_copy);
      }
      break;
    }
    last_copy = copy_cached_token(t);
    append_cached_token(destination, last_copy);
  }
  // The first half of a split ">>".
  if (last_copy && last_copy->kind == tok_shift_right && end_serial == last_copy->serial + 1)
    last_copy->kind = tok_greater;
}

// Returns the ")" that matches the first "(" from t on, or null if the end comes first. For
// "(a(b))" nesting runs 1, 2, 1, 0 and the last parenthesis is returned.
const cached_token* closing_parenthesis(const cached_token* t) {
  int nesting = 0;
  for (; t && t->kind != tok_end_of_source; t = t->next) {
    if (t->kind == tok_lparen) ++nesting;
    if (t->kind == tok_rparen && --nesting == 0) return t;
  }
  return nullptr;
}

// Collects the qualifiers right after the ")" as bits: const 1, volatile 2, "&" 4, "&&" 8. So ")
// const &" gives 5. The first other token ends the search, and a null close gives 0.
int function_qualifiers(const cached_token* close) {
  int mask = 0;
  for (const cached_token* t = close ? close->next : nullptr; t; t = t->next) {
    if (t->kind == tok_const) mask |= 1;
    else if (t->kind == tok_volatile) mask |= 2;
    else if (t->kind == tok_amp) mask |= 4;
    else if (t->kind == tok_amp_amp) mask |= 8;
    else break;
  }
  return mask;
}

// The payload is chosen by the kind at caching time. A name kind without a locator payload
// therefore shows that the kind was changed later, while a token cached as a name always has its
// locator.
bool is_rewritten_name_token(const cached_token* token) {
  return token->kind != token->read_kind && carries_locator(token->kind) && token->payload_kind != cp_locator;
}

void undo_name_rewrites(token_cache* cache) {
  for (cached_token* t = cache->first; t; t = t->next)
    // Only a ">" ends a template-id: a ">>" rewritten was split first.
    if (is_rewritten_name_token(t)) t->kind = t->read_kind == tok_shift_right ? tok_greater : t->read_kind;
}

// Moves the tokens behind mark_serial to the destination, together with the marked token if
// from_mark is set. The remaining cache gets a new end token. A missing mark moves nothing, and
// the cache is then still closed with an end token unless ignore_missing is set.
void split_token_cache(token_cache* cache, std::uint32_t mark_serial, token_cache* destination, bool from_mark,
                       bool ignore_missing) {
  cached_token* before = nullptr;
  cached_token* t = cache->first;
  while (t && t->serial != mark_serial) {
    before = t;
    t = t->next;
  }
  if (!t) {
    if (ignore_missing) return;
    append_end_token_to_cache(cache);
    return;
  }
  cached_token* moved;
  if (from_mark) {
    moved = t;
    if (before)
      before->next = nullptr;
    else
      cache->first = nullptr;
    cache->last = before;
  } else {
    moved = t->next;
    t->next = nullptr;
    cache->last = t;
  }
  for (cached_token* m = moved; m;) {
    // append_cached_token overwrites next, so it is read before the token moves.
    cached_token* next = m->next;
    append_cached_token(destination, m);
    m = next;
  }
  append_end_token_to_cache(cache);
}

// Empties the cache, even while it is being replayed. In that case its whole list passes to the
// replay record, whose next_token stays valid because the tokens do not move, and it is freed when
// the replay is popped.
void discard_token_cache(token_cache* cache) {
  for (replay_record* r = replay_stack; r; r = r->below) {
    if (r->cache != cache) continue;
    // The replay keeps the tokens it has still to deliver.
    if (r->free_adopted) free_cached_tokens(r->adopted.first);
    r->adopted = *cache;
    r->free_adopted = true;
    // The record now points at its own copy, so a later discard of the caller's cache, perhaps
    // refilled by then, no longer matches this replay.
    r->cache = &r->adopted;
    cache->first = cache->last = nullptr;
    return;
  }
  free_cached_tokens(cache->first);
  cache->first = cache->last = nullptr;
}

void release_token_cache(token_cache* cache) {
  discard_token_cache(cache);
  free_token_cache_record(cache);
}

// Takes over the token: it is freed when it is taken from the list, so it must not stay linked in
// a cache as well.
void push_back_token(cached_token* token) {
  token->next = pushed_back_tokens;
  pushed_back_tokens = token;
  other_sources_active = true;
}

// While a marker is first, take_pushed_back_token delivers nothing, which shields the tokens
// behind it until pop_scan_marker removes it.
bool scan_marker_first() { return pushed_back_tokens && pushed_back_tokens->payload_kind == cp_scan_marker; }

bool take_pushed_back_token() {
  while (pushed_back_tokens && pushed_back_tokens->payload_kind == cp_pragmas) {
    cached_token* t = pushed_back_tokens;
    pushed_back_tokens = t->next;
    pending_pragmas = t->payload.pragmas;
    t->payload_kind = cp_none;
    free_token(t);
  }
  if (!scanner_modes.raw_mode) {
    while (pushed_back_tokens && pushed_back_tokens->payload_kind == cp_raw_text) {
      cached_token* t = pushed_back_tokens;
      pushed_back_tokens = t->next;
      free_token(t);
      raw_tokens_skipped_warning = true;
    }
  }
  cached_token* t = pushed_back_tokens;
  // The marker stays on the list, so the flag remains true here although no token was delivered.
  if (!t || t->payload_kind == cp_scan_marker) {
    update_other_sources();
    return false;
  }
  pushed_back_tokens = t->next;
  make_current(t);
  // The token is freed below, so an owner pointing at the token itself would dangle.
  if (current_token.owner == t) current_token.owner = nullptr;
  if (t->payload_kind == cp_raw_text) {
    // The current token's text must outlive the cached token.
    static char* current_raw_text = nullptr;
    fe_free(current_raw_text);
    current_raw_text = t->payload.text.start;
    // Detaches the text before free_token runs; the static pointer keeps it until the next raw
    // token is taken.
    t->payload.text.start = nullptr;
  }
  if (raw_tokens_skipped_warning) {
    raw_tokens_skipped_warning = false;
    warning_at(12, &current_token.position);
  }
  free_token(t);
  update_other_sources();
  return true;
}

bool take_replayed_token() {
  replay_record* r = replay_stack;
  if (!r) return false;
  cached_token* t = r->next_token;
  while (t && t->payload_kind == cp_pragmas) {
    if (lexer_hooks.copy_pragma_list) pending_pragmas = lexer_hooks.copy_pragma_list(t->payload.pragmas);
    t = t->next;
  }
  if (!t) {
    current_token.kind = tok_end_of_source;
    current_token.serial = current_token.capture_serial = 0;
    current_token.text_start = current_token.text_end = nullptr;
    current_token.text_length = 0;
    current_token.owner = nullptr;
    current_token.from_pack_expansion = false;
    r->next_token = nullptr;
  } else {
    make_current(t);
    r->next_token = t->next;
  }
  pop_finished_replays();
  update_other_sources();
  return true;
}

// Moves the cache's tokens in front of the pushed-back ones and reads the first. With cache A B,
// current token C and D pushed back, the list becomes A B C D, or A B D with drop_current. The
// cache is left empty because its tokens are freed as they are taken.
void rescan_token_cache_ext(bool drop_current, token_cache* cache) {
  if (!cache->first) {
    if (drop_current) next_token();
    return;
  }
  if (!drop_current) cache_current_token(cache);
  cache->last->next = pushed_back_tokens;
  pushed_back_tokens = cache->first;
  cache->first = cache->last = nullptr;
  other_sources_active = true;
  next_token();
}

void rescan_token_cache(token_cache* cache) { rescan_token_cache_ext(false, cache); }

// Leaves the current token as it is and reads nothing; the caller's next read meets the same token
// again.
void push_back_current_token() {
  token_cache local;
  init_token_cache(&local, false);
  cache_current_token(&local);
  local.last->next = pushed_back_tokens;
  pushed_back_tokens = local.first;
  other_sources_active = true;
}

// Pushes the current token and reads it again, so it goes once more through next_token. The token
// is already in the local cache, so drop_current avoids a second copy.
void rescan_current_token() {
  token_cache local;
  init_token_cache(&local, false);
  cache_current_token(&local);
  rescan_token_cache_ext(true, &local);
}

// Turns a current ">>" into two ">" tokens and makes the first current. With serial 7 the first
// half is cached as 7, the current token becomes 8, and the rescan pushes 7 and 8 back before
// reading.
void split_shift_token() {
  set_current_token_kind(tok_greater);
  token_cache local;
  init_token_cache(&local, false);
  cache_current_token(&local);
  current_token.serial += 1;
  current_token.capture_serial += 1;
  current_token.text_start = current_token.text_end = nullptr;
  rescan_token_cache_ext(false, &local);
}

// Starts delivering the cache's tokens without consuming them. The cache must stay alive until the
// replay is popped or be given up through discard_token_cache. An empty cache starts no replay and
// leaves the current token alone.
void replay_token_cache_ext(token_cache* cache, int mode) {
  if (!cache->first) return;
  token_cache saved;
  init_token_cache(&saved, false);
  cache_current_token(&saved);
  // The current token comes back after the replay as it was scanned: a
  // name keeps its identifier also when the replay reads raw tokens (a
  // pragma's), where a raw copy would keep only its text.
  cached_token* kept = saved.last;
  if (kept->payload_kind == cp_raw_text && current_token.kind == tok_identifier && current_token.locator.identifier) {
    if (kept->payload.text.start) fe_free(kept->payload.text.start);
    kept->payload_kind = cp_locator;
    kept->payload.locator = current_token.locator;
  }
  saved.last->next = pushed_back_tokens;
  // The pushed-back list must be empty during the replay, or older tokens would mix with the
  // replayed ones. pop_finished_replays puts them back.
  pushed_back_tokens = nullptr;
  replay_record* r = free_replays;
  if (r)
    free_replays = r->below;
  else
    r = static_cast<replay_record*>(fe_xmalloc(sizeof(replay_record)));
  *r = replay_record{};
  r->saved_pushed_back = saved.first;
  r->next_token = cache->first;
  r->cache = cache;
  r->mode = mode;
  init_token_cache(&r->adopted, false);
  // An active capture is interrupted by the replay. The serial of the current token is noted so
  // that the capture can tell where its own tokens resume.
  if (innermost_capture && innermost_capture->nesting > 0) {
    r->capture_paused = innermost_capture;
    r->resume_serial = current_token.capture_serial;
    ++innermost_capture->replays_within;
  }
  r->below = replay_stack;
  replay_stack = r;
  other_sources_active = true;
  next_token();
}

void replay_token_cache(token_cache* cache) { replay_token_cache_ext(cache, 0); }

void enter_replay_level() {
  if (replay_stack) ++replay_stack->nesting;
}

void end_replay_level() {
  if (!replay_stack) return;
  // The pop is tried even at nesting 0, since the replay may have run out while it was held open.
  if (replay_stack->nesting > 0) --replay_stack->nesting;
  pop_finished_replays();
  update_other_sources();
}

// Moves the innermost replay back or forward to a token of its cache. Pushed-back tokens are freed
// because they belong to the place being left; those saved in the replay record are untouched.
void resume_replay_at(cached_token* saved) {
  free_cached_tokens(pushed_back_tokens);
  pushed_back_tokens = nullptr;
  if (replay_stack) replay_stack->next_token = saved;
  other_sources_active = true;
  next_token();
}

// Runs the tokens through next_token once more and puts the newly read ones in front of the input.
// The cache has to end with an end token, because that is what stops the loop before the tokens
// that follow the replay.
void relex_token_cache(token_cache* cache) {
  token_cache fresh;
  init_token_cache(&fresh, false);
  bool saved = scanner_modes.no_if_exists;
  scanner_modes.no_if_exists = true;
  replay_token_cache(cache);
  while (current_token.kind != tok_end_of_source) {
    cache_current_token(&fresh);
    next_token();
  }
  scanner_modes.no_if_exists = saved;
  // Steps off the end token to the one that was current before the replay; the rescan then places
  // it behind the fresh tokens.
  next_token();
  if (fresh.first) rescan_token_cache_ext(false, &fresh);
}

void push_scan_marker() {
  cached_token* t = alloc_cached_token(current_token.position, 0, tok_error);
  t->payload_kind = cp_scan_marker;
  push_back_token(t);
}

void pop_scan_marker() {
  if (!scan_marker_first()) return;
  cached_token* t = pushed_back_tokens;
  pushed_back_tokens = t->next;
  free_token(t);
  update_other_sources();
}

// --- Filling caches ------------------------------------------------------------------------------

namespace {

bool is_cast_keyword(token_kind k) {
  return k == tok_const_cast || k == tok_dynamic_cast || k == tok_reinterpret_cast || k == tok_static_cast;
}

}  // namespace

// Collects tokens up to the first stop token outside any group; that token stays current, is not
// cached, and its kind is returned. Mode 0 caches each token as it is read. Mode 1 lets the
// scanner resolve names on the way and takes the tokens from a capture afterwards.
token_kind cache_tokens_until_base(token_cache* cache, const stop_table* stops, int mode) {
  bool saved = scanner_modes.no_if_exists;
  scanner_modes.no_if_exists = true;
  std::uint32_t start_serial = current_token.serial;
  if (mode == 1) enter_capture_level();
  token_kind before = tok_error;
  token_kind after_template = tok_error;
  bool after_template_next = false;
  while (current_token.kind != tok_end_of_source && !stops->count[current_token.kind]) {
    token_kind k = current_token.kind;
    if (mode == 1 && k == tok_identifier && lexer_hooks.scan_qualified_name) lexer_hooks.scan_qualified_name();
    // The hook may have changed the current token, so its kind is read again.
    k = current_token.kind;
    bool group = k == tok_lparen || k == tok_lbrace || (k == tok_lbracket);
    // A "<" opens a group after a cast keyword when ">" is a stop, or after the name that follows
    // "template". In "static_cast<T>(x)" the ">" is thus passed over as a closer and does not end
    // the scan.
    if (k == tok_less && mode == 1 &&
        ((is_cast_keyword(before) && stops->count[tok_greater]) || (after_template_next && before == after_template)))
      group = true;
    if (group) {
      // The closer is left current, so it is cached or stepped over below like an ordinary token
      // and its kind becomes the new before.
      cache_balanced_tokens(mode == 0 ? cache : nullptr, mode == 1 ? 1u : 0u);
      if (current_token.kind == tok_end_of_source) break;
    }
    // A group's closer is cached with it.
    if (mode == 0) cache_current_token(cache);
    if (k == tok_template) {
      after_template_next = true;
    } else if (before == tok_template) {
      after_template = k;
    }
    before = current_token.kind;
    next_token();
  }
  error_position = current_token.position;
  if (mode == 1) {
    if (innermost_capture) {
      token_cache& captured = innermost_capture->cache;
      // The range ends at the stop token's serial, which leaves the stop token out. The copy must
      // be made before leave_capture_level, as the captured tokens belong to that level.
      copy_cached_token_range(&captured, start_serial, current_token.serial, false, cache);
      if (current_token.kind == tok_end_of_source) append_end_token_to_cache(cache);
    }
    leave_capture_level();
  }
  scanner_modes.no_if_exists = saved;
  return current_token.kind;
}

token_kind cache_tokens_until(token_cache* cache, const stop_table* stops) {
  return cache_tokens_until_base(cache, stops, 0);
}

token_kind cache_tokens_until_scanned(token_cache* cache, const stop_table* stops) {
  return cache_tokens_until_base(cache, stops, 1);
}

// Reads from an opener to its closer, which is left current and uncached. Returns 0 there or at
// the end of input, so callers check for the end themselves, and 1 when it gives up at an
// unmatched "}" or, with flag 2, at a ";". Flag 1 or a null cache means nothing is stored.
int cache_balanced_tokens(token_cache* cache, unsigned flags) {
  token_kind opener = current_token.kind;
  token_kind closer = opener == tok_lbracket ? tok_rbracket
                      : opener == tok_lparen ? tok_rparen
                      : opener == tok_less   ? tok_greater
                                             : tok_rbrace;
  bool collected = (flags & 1) != 0 || !cache;
  bool brace_group = opener == tok_lbrace;
  int parens = 0, brackets = 0, braces = 0;
  if (brace_group) braces = 0;
  if (!collected) cache_current_token(cache);
  next_token();
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_end_of_source) return 0;
    if (brace_group) {
      // Inside braces other brackets are ignored. For "{a{b}c}" the count goes to 1 and back to 0,
      // and the next "}" is the closer.
      if (k == tok_lbrace) {
        ++braces;
      } else if (k == tok_rbrace) {
        if (braces == 0) return 0;
        --braces;
      }
    } else {
      // A closer counts only outside nested groups: in "(a(b)c)" the first ")" lowers parens from
      // 1 to 0 and the second ends the group.
      bool outer = parens == 0 && brackets == 0 && braces == 0;
      if (outer && k == closer) return 0;
      // In C++11 a ">>" can close two template argument lists. After the split the first ">" is
      // current as the closer and the second is read next.
      if (outer && opener == tok_less && k == tok_shift_right && lexer_settings.cpp11) {
        split_shift_token();
        return 0;
      }
      // A "}" with no "{" inside the group belongs to an enclosing block, so a missing closer does
      // not swallow the code after that block.
      if (k == tok_rbrace && braces == 0) return 1;
      if ((flags & 2) && k == tok_semicolon) return 1;
      if (k == tok_lbracket && cpp11_attributes_enabled) {
        std::uint32_t serial;
        // Peeking tells an attribute from a subscript. The attribute is stored whole and its
        // parentheses and braces are not counted; its last "]" is still current afterwards and is
        // cached here.
        if (peek_token_kind(&serial, nullptr) == tok_lbracket) {
          cache_tokens_to_matching_bracket(cache, !collected);
          if (current_token.kind == tok_end_of_source) return 0;
          if (!collected) cache_current_token(cache);
          next_token();
          continue;
        }
      }
      switch (k) {
        case tok_lparen: ++parens; break;
        case tok_rparen: if (parens) --parens; break;
        case tok_lbracket: ++brackets; break;
        case tok_rbracket: if (brackets) --brackets; break;
        case tok_lbrace: ++braces; break;
        case tok_rbrace: if (braces) --braces; break;
        default: break;
      }
      if (opener == tok_less && (flags & 1) && k == tok_identifier && lexer_hooks.scan_qualified_name)
        lexer_hooks.scan_qualified_name();
    }
    if (!collected) cache_current_token(cache);
    next_token();
  }
}

// Counts square brackets alone: "[[a[0]]]" runs 1, 2, 3, 2, 1, 0. With cache_it false the tokens
// are read past without being stored.
void cache_tokens_to_matching_bracket(token_cache* cache, bool cache_it) {
  // At the first of "[[": up to the matching "]]".
  int depth = 0;
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_end_of_source) return;
    if (k == tok_lbracket) ++depth;
    if (k == tok_rbracket) {
      --depth;
      if (depth == 0) return;  // the second ']' of "]]" is left current
    }
    if (cache_it && cache) cache_current_token(cache);
    next_token();
  }
}

// Stops at the "}" of the enclosing block and leaves it current and uncached. Nested brace groups
// are taken whole, so their "}" does not end the scan.
void cache_tokens_until_brace(token_cache* cache) {
  while (current_token.kind != tok_end_of_source && current_token.kind != tok_rbrace) {
    if (current_token.kind == tok_lbrace) {
      cache_balanced_tokens(cache, 0);
      if (current_token.kind == tok_end_of_source) return;
    }
    cache_current_token(cache);
    next_token();
  }
}

// Caches a function body starting at "=", "try", ":" or "{" and closes the cache with an end
// token. On success the last token of the body is both cached and current. False means the tokens
// did not form a complete body; what was read stays in the cache.
bool cache_function_body(token_cache* cache, source_position* body_position, std::uint32_t* end_serial) {
  bool saved = scanner_modes.no_if_exists;
  scanner_modes.no_if_exists = true;
  bool complete = false;
  // At "{": caches up to the matching "}", which is left current.
  auto cache_body = [&]() {
    if (body_position) *body_position = current_token.position;
    cache_balanced_tokens(cache, 0);
    // An input that ends early leaves the end token current instead of "}".
    if (current_token.kind != tok_rbrace) return false;
    cache_current_token(cache);
    return true;
  };
  if (current_token.kind == tok_equal) {
    // "= default;" and "= delete;"
    cache_current_token(cache);
    next_token();
    if (current_token.kind == tok_default || current_token.kind == tok_delete) {
      cache_current_token(cache);
      next_token();
      if (current_token.kind == tok_semicolon) {
        cache_current_token(cache);
        complete = true;
      }
    }
  } else {
    bool has_try = current_token.kind == tok_try;
    if (has_try) {
      cache_current_token(cache);
      next_token();
    }
    if (current_token.kind == tok_colon) {
      // Constructor initializers, up to the body's "{".
      for (;;) {
        token_kind k = current_token.kind;
        if (k == tok_end_of_source || k == tok_semicolon) break;
        if (k == tok_lparen || k == tok_lbracket) {
          cache_balanced_tokens(cache, 0);
          if (current_token.kind == tok_end_of_source) break;
        } else if (k == tok_lbrace) {
          // A member's braced initializer is followed by "," or by the
          // body; the body's "{" is followed by neither.
          source_position position = current_token.position;
          cache_balanced_tokens(cache, 0);
          if (current_token.kind != tok_rbrace) break;
          cache_current_token(cache);
          std::uint32_t serial;
          token_kind after = peek_token_kind(&serial, nullptr);
          if (after == tok_comma || after == tok_lbrace) {
            next_token();
            continue;
          }
          if (body_position) *body_position = position;
          complete = true;
          break;
        }
        cache_current_token(cache);
        next_token();
      }
    }
    if (!complete && current_token.kind == tok_lbrace) complete = cache_body();
    if (complete && has_try) {
      std::uint32_t serial;
      // Handlers are looked for by peeking, so when no "catch" follows, the "}" just cached stays
      // current.
      while (peek_token_kind(&serial, nullptr) == tok_catch) {
        next_token();
        while (current_token.kind != tok_lbrace && current_token.kind != tok_end_of_source) {
          // The handler's declaration is taken as a balanced group, so a brace inside its
          // parentheses is not mistaken for the start of the handler's block.
          if (current_token.kind == tok_lparen) {
            cache_balanced_tokens(cache, 0);
            if (current_token.kind == tok_end_of_source) break;
          }
          cache_current_token(cache);
          next_token();
        }
        if (current_token.kind != tok_lbrace || !cache_body()) {
          complete = false;
          break;
        }
      }
      identifier_entry* id = nullptr;
      // In C++/CLI mode "finally" arrives as an ordinary identifier, so it is recognized by its
      // spelling.
      if (complete && lexer_settings.cli_mode && peek_token_kind(&serial, &id) == tok_identifier && id &&
          std::strcmp(id->name, "finally") == 0) {
        next_token();
        cache_current_token(cache);
        next_token();
        complete = current_token.kind == tok_lbrace && cache_body();
      }
    }
  }
  // Taken before the end token is added, though that token would carry the same serial; an empty
  // cache gives 0.
  if (end_serial) *end_serial = cache->last ? cache->last->serial : 0;
  append_end_token_to_cache(cache);
  scanner_modes.no_if_exists = saved;
  return complete;
}

// Drops input left over from the previous unit. Replayed tokens are freed only where the record
// adopted them, as the others belong to their caches. The free lists are kept, so their records
// serve the next unit.
void init_token_caches_for_tu() {
  free_cached_tokens(pushed_back_tokens);
  pushed_back_tokens = nullptr;
  while (replay_stack) {
    replay_record* r = replay_stack;
    replay_stack = r->below;
    free_cached_tokens(r->saved_pushed_back);
    if (r->free_adopted) free_cached_tokens(r->adopted.first);
    fe_free(r);
  }
  raw_tokens_skipped_warning = false;
}
