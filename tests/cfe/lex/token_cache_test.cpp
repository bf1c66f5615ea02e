// Token caches: rescanning, replaying, discarding while replayed, balanced
// caching with ">>" splitting, raw tokens read back outside raw mode, and
// copies of cache ranges.
#include <string>
#include <vector>

#include "cfe/lexer_fixture.h"

namespace {

class TokenCaches : public LexerFixture {
 protected:
  // Collects the spelling of the current token and of those after it, up to the end of the source.
  // The current token is added before the first advance, so a caller must not step past it first;
  // the end-of-source token stops the loop and is not added.
  std::vector<std::string> rest() {
    std::vector<std::string> texts;
    do texts.push_back(token_text());
    while (next_token() != tok_end_of_source);
    return texts;
  }
  static std::string name() { return token_text(); }
};

TEST_F(TokenCaches, RescanPutsTheCacheBeforeTheCurrentToken) {
  open_source("a b c d\n");
  token_cache cache;
  init_token_cache(&cache, false);
  next_token();
  cache_current_token(&cache);
  next_token();
  cache_current_token(&cache);
  next_token();  // c is current
  // a and b are cached while c is current and not cached. Rescanning makes a current again and
  // puts c back behind b, so the four tokens come out in source order, with c neither lost nor
  // doubled.
  rescan_token_cache(&cache);
  EXPECT_EQ(rest(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(cache.first, nullptr);  // consumed
}

TEST_F(TokenCaches, ReplayDeliversTheCacheThenTheCurrentThenPushedBackTokens) {
  open_source("a b p q r\n");
  token_cache cache, pushed;
  init_token_cache(&cache, false);
  init_token_cache(&pushed, false);
  next_token();
  cache_current_token(&cache);
  next_token();
  cache_current_token(&cache);
  // This end token is delivered by the replay like any other token, between b and the interrupted
  // p. It shows up below as "<end>" although the source itself has not ended.
  append_end_token_to_cache(&cache);
  next_token();  // p
  cache_current_token(&pushed);
  next_token();  // q
  rescan_token_cache(&pushed);  // p current, q pushed back
  // Three places now hold tokens: the replayed cache, the interrupted current token p and the
  // pushed-back q. They must be emptied in that order, and only then is r read from the source.
  replay_token_cache(&cache);
  std::vector<std::string> texts;
  // The loop counts to six rather than stopping at tok_end_of_source, because the third token is
  // the cache's own end token and p, q and r still follow it.
  for (int i = 0; i < 6; ++i) {
    texts.push_back(current_token.kind == tok_end_of_source ? "<end>" : name());
    next_token();
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "<end>", "p", "q", "r"}));
  // The cache is still whole.
  ASSERT_NE(cache.first, nullptr);
  EXPECT_EQ(cache.first->payload.locator.identifier, intern_identifier("a", 1));
  // A replay, unlike the rescan above, leaves the tokens in the cache, so the cache still has to
  // be discarded by its owner.
  discard_token_cache(&cache);
}

TEST_F(TokenCaches, DiscardingACacheWhileItIsReplayed) {
  open_source("a b c x\n");
  token_cache* cache = alloc_token_cache();
  for (int i = 0; i < 3; ++i) {
    next_token();
    cache_current_token(cache);
  }
  next_token();  // x
  replay_token_cache(cache);
  EXPECT_EQ(name(), "a");
  // a is current here, while b and c are still to come from the replay. Discarding empties the
  // record at once and the record itself is freed next, yet b, c and then the interrupted x must
  // still arrive. The replay therefore may not read through the record once it has started.
  discard_token_cache(cache);
  EXPECT_EQ(cache->first, nullptr);
  free_token_cache_record(cache);
  next_token();
  EXPECT_EQ(name(), "b");
  next_token();
  EXPECT_EQ(name(), "c");
  next_token();
  EXPECT_EQ(name(), "x");
}

TEST_F(TokenCaches, SplittingShiftTokens) {
  open_source("a >> b\n");
  next_token();
  next_token();
  ASSERT_EQ(current_token.kind, tok_shift_right);
  std::uint32_t n = current_token.serial;
  // Splitting changes the current token in place: it becomes the first ">" and keeps serial n. The
  // second ">" becomes the next token with serial n + 1, and the two compare as being at the same
  // position.
  split_shift_token();
  EXPECT_EQ(current_token.kind, tok_greater);
  EXPECT_EQ(current_token.serial, n);
  source_position first = current_token.position;
  next_token();
  EXPECT_EQ(current_token.kind, tok_greater);
  EXPECT_EQ(current_token.serial, n + 1);
  EXPECT_EQ(compare_positions(current_token.position, first), 0);
  next_token();
  // The token after ">>" must leave room for both halves. With b at n + 1 it would share a serial
  // with the second ">", and ranges marked by serials could not tell the two apart.
  EXPECT_GE(current_token.serial, n + 2);
}

TEST_F(TokenCaches, BalancedCachingSplitsShiftInTemplateArguments) {
  // From C++11 on, ">>" can close two template argument lists, so its first half may match the "<"
  // of this source.
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.std_version = 201103;
  });
  open_source("< x >> y\n");
  next_token();
  token_cache cache;
  init_token_cache(&cache, false);
  // Starts with "<" current. The match is the first half of ">>", so the call answers 0 with that
  // ">" current and not cached, and the second ">" is the next token.
  EXPECT_EQ(cache_balanced_tokens(&cache, 0), 0);
  EXPECT_EQ(current_token.kind, tok_greater);
  next_token();
  EXPECT_EQ(current_token.kind, tok_greater);
  next_token();
  EXPECT_EQ(name(), "y");
  // The cache holds "<" and "x".
  int count = 0;
  for (cached_token* t = cache.first; t; t = t->next) ++count;
  EXPECT_EQ(count, 2);
  discard_token_cache(&cache);
}

TEST_F(TokenCaches, BalancedCachingStops) {
  // An answer of 0 means that the matching closer was reached, 1 that caching stopped before it.
  // With flags 2 a ";" directly inside the parentheses stops it, but one inside braces does not,
  // as the fifth row shows. A "}" that closes nothing stops it under either flag value. In the
  // last row a ")" stands inside an open "[", and the answer is still 0.
  struct Case {
    const char* text;
    unsigned flags;
    int answer;
    token_kind current;
  } cases[] = {{"( a ; b )", 2, 1, tok_semicolon},
               {"( a ; b )", 0, 0, tok_rparen},
               {"( a } b", 0, 1, tok_rbrace},
               {"( a } b", 2, 1, tok_rbrace},
               {"{ a ; { } b }", 2, 0, tok_rbrace},
               {"( a ( b ) [ c ) ] )", 0, 0, tok_rparen}};
  for (const Case& c : cases) {
    // Each row needs a fresh lexer, since a row that stops early leaves tokens unread: after "( a
    // ; b )" with flags 2, the tokens "b ) z" are still to come.
    start_lexer();
    open_source(std::string(c.text) + " z\n");
    next_token();
    token_cache cache;
    init_token_cache(&cache, false);
    EXPECT_EQ(cache_balanced_tokens(&cache, c.flags), c.answer) << c.text;
    EXPECT_EQ(current_token.kind, c.current) << c.text;
    discard_token_cache(&cache);
  }
}

TEST_F(TokenCaches, RawTokensReadOutsideRawModeAreSkipped) {
  open_source("a b c\nd\ne\nf\n");
  token_cache cache;
  init_token_cache(&cache, false);
  scanner_modes.raw_mode = true;
  next_token();
  cache_current_token(&cache);
  next_token();
  cache_current_token(&cache);
  scanner_modes.raw_mode = false;
  next_token();  // c
  // a and b were read in raw mode and come back with raw mode off, so they are skipped. The skip
  // also takes c, although c was read outside raw mode, and ends at d, the first token of the next
  // line.
  rescan_token_cache_ext(true, &cache);
  EXPECT_EQ(name(), "d");
  EXPECT_TRUE(reported(12));
}

TEST_F(TokenCaches, CopyingARangeEndsInTheFirstHalfOfASplitShift) {
  open_source("a b >> c\n");
  token_cache cache;
  init_token_cache(&cache, false);
  std::uint32_t first = 0, shift = 0;
  while (next_token() != tok_end_of_source) {
    // Zero stands for "not seen yet", so this relies on the first token having a serial other than
    // 0.
    if (!first) first = current_token.serial;
    if (current_token.kind == tok_shift_right) shift = current_token.serial;
    cache_current_token(&cache);
  }
  token_cache copy;
  init_token_cache(&copy, false);
  // The end mark is exclusive. The ">>" has serial shift and its second half would have shift + 1,
  // so the range ends between the halves and the copy gets a, b and a single ">".
  copy_cached_token_range(&cache, first, shift + 1, false, &copy);
  std::vector<token_kind> kinds;
  for (cached_token* t = copy.first; t; t = t->next) kinds.push_back(t->kind);
  EXPECT_EQ(kinds, (std::vector<token_kind>{tok_identifier, tok_identifier, tok_greater}));
  // Splitting at a mark moves the tokens after it.
  token_cache tail;
  init_token_cache(&tail, false);
  // Only c lies behind the mark, so it heads the tail. The loop above cached no end token; the one
  // now last in the cache was put there afterwards and closes the part that stays.
  split_token_cache(&cache, shift, &tail, false, false);
  EXPECT_EQ(tail.first->kind, tok_identifier);
  EXPECT_EQ(cache.last->kind, tok_end_of_source);
  for (token_cache* c : {&cache, &copy, &tail}) discard_token_cache(c);
}

TEST_F(TokenCaches, FunctionBodies) {
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.std_version = 201103;
  });
  // Without these entries try and catch would scan as plain identifiers, and the second body would
  // not be recognized by its first token.
  keyword("try", tok_try);
  keyword("catch", tok_catch);
  open_source(": a(1), b{2} { f(); } try { g(); } catch (int) { h(); } next\n");
  next_token();
  token_cache cache;
  init_token_cache(&cache, false);
  std::uint32_t end_serial;
  // Starts at ":" and takes the constructor initializers together with the body. The braces of
  // b{2} must not pass for the body: caching would then stop at their "}", and the next token
  // would be "{" instead of try.
  EXPECT_TRUE(cache_function_body(&cache, nullptr, &end_serial));
  EXPECT_EQ(current_token.kind, tok_rbrace);
  next_token();
  ASSERT_EQ(current_token.kind, tok_try);
  token_cache body;
  init_token_cache(&body, false);
  EXPECT_TRUE(cache_function_body(&body, nullptr, &end_serial));
  next_token();
  EXPECT_EQ(name(), "next");
  int count = 0;
  for (cached_token* t = body.first; t; t = t->next) ++count;
  // The try block gives 7 tokens and the handler 10; the end token makes 18. The handler belongs
  // to the body, which is why "next" is the token that follows.
  EXPECT_EQ(count, 18);  // try { g ( ) ; } catch ( int ) { h ( ) ; } and the end token
  discard_token_cache(&cache);
  discard_token_cache(&body);
}

}  // namespace
