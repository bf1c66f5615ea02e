// Token routines for the parsers: requiring tokens with recovery, skipping
// with the "parsing restarts here" warning, peeking, captures, pragma token
// lists and texts scanned as tokens; and the token text writer.
#include <string>
#include <vector>

#include "cfe/driver/mem_manage.h"
#include "cfe/lex/token_text.h"
#include "cfe/lexer_fixture.h"

namespace {

class TokenRoutines : public LexerFixture {};

TEST_F(TokenRoutines, RequireTokenRecoversAtAStopToken) {
  open_source("a , b ) c\n");
  next_token();
  // Recovery skips only as far as a raised stop token. The current token is ",", so require_token
  // reports the missing ")", skips ", b", finds the ")" and consumes it, which leaves c current
  // and the answer true. Each raise needs its matching lower.
  raise_stop_token(tok_rparen);
  EXPECT_TRUE(require_token(tok_rparen, 18));
  lower_stop_token(tok_rparen);
  EXPECT_EQ(token_text(), "c");
  // output() hands out each text once, so the result is kept and searched twice: message 18 must
  // be there, and must not be there a second time.
  std::string out = output();
  std::size_t first = out.find(" 18:");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(out.find(" 18:", first + 1), std::string::npos);
  // Accepting leaves the token when it does not match.
  EXPECT_FALSE(accept_token(tok_semicolon));
  EXPECT_TRUE(accept_token(tok_identifier));
  EXPECT_EQ(current_token.kind, tok_end_of_source);
}

TEST_F(TokenRoutines, SkipWarnsOnlyAfterThreeOrMoreLines) {
  open_source("a\nb\nc ;\n");
  next_token();
  stop_table stops{};
  // A count other than zero makes that token kind a stop.
  stops.count[tok_semicolon] = 1;
  skip_tokens_until(&stops, false);
  EXPECT_EQ(current_token.kind, tok_semicolon);
  EXPECT_FALSE(reported(12));
  start_lexer();
  open_source("a\nb\nc\nd ;\n");
  next_token();
  skip_tokens_until(&stops, false);
  EXPECT_TRUE(reported(12));
  // Groups are skipped whole.
  start_lexer();
  open_source("f ( x ; y ) ;\n");
  next_token();
  skip_tokens_until(&stops, true);
  // Columns count from 1: the ";" inside the parentheses is at column 7 and the one after them at
  // 13. Stopping at 7 would mean that the group had been entered.
  EXPECT_EQ(current_token.position.column, 13);
}

TEST_F(TokenRoutines, PeekingDoesNotMove) {
  open_source("a b c\nd\n");
  next_token();
  std::uint32_t serial;
  identifier_entry* id;
  // The peek reads b ahead and gives its kind, serial and identifier while a stays current. The
  // serial must be the one b has when it becomes current later, so the token is kept and not
  // scanned a second time.
  EXPECT_EQ(peek_token_kind(&serial, &id), tok_identifier);
  EXPECT_EQ(id, intern_identifier("b", 1));
  EXPECT_EQ(token_text(), "a");
  token_kind second;
  EXPECT_EQ(peek_two_token_kinds(&second, tok_identifier), tok_identifier);
  EXPECT_EQ(second, tok_identifier);
  EXPECT_EQ(token_text(), "a");
  next_token();
  EXPECT_EQ(token_text(), "b");
  EXPECT_EQ(current_token.serial, serial);
  // Inside a directive the newline ends the look-ahead.
  scanner_modes.in_directive = true;
  next_token();  // c
  next_token();  // newline
  // Inside a directive the end of the line is a token of its own. Peeking from it answers
  // tok_newline again and does not go on to d, which belongs to the next line. The identifier
  // result may be left out by passing null.
  EXPECT_EQ(peek_token_kind(&serial, nullptr), tok_newline);
  scanner_modes.in_directive = false;
}

TEST_F(TokenRoutines, CaptureLevelsNeverTakeATokenTwice) {
  open_source("a b c d\n");
  next_token();
  begin_token_capture();
  enter_capture_level();
  enter_capture_level();
  next_token();
  leave_capture_level();
  std::uint32_t serial;
  // The peek reads c while one capture level is still open, and next_token then delivers it. A
  // capture that took tokens both when read ahead and when delivered would list c twice.
  peek_token_kind(&serial, nullptr);  // reads c ahead
  next_token();
  next_token();
  leave_capture_level();
  next_token();
  std::vector<std::string> captured;
  for (cached_token* t = innermost_capture->cache.first; t; t = t->next)
    captured.push_back(t->payload.locator.identifier->name);
  // a was already current when the capture began and is still part of it; the end-of-source token
  // reached by the last advance is not.
  EXPECT_EQ(captured, (std::vector<std::string>{"a", "b", "c", "d"}));
  end_token_capture();
}

TEST_F(TokenRoutines, PragmaTokenLists) {
  open_source("x y\n");
  next_token();
  token_cache list;
  init_token_cache(&list, false);
  for (const char* name : {"p", "q"}) {
    // The tokens are made by hand rather than scanned, so the payload kind has to be set to match
    // the payload member that is filled in.
    cached_token* t = alloc_cached_token(current_token.position, 1, tok_identifier);
    t->payload_kind = cp_locator;
    t->payload.locator.identifier = intern_identifier(name, 1);
    append_cached_token(&list, t);
  }
  append_end_token_to_cache(&list);
  begin_pragma_tokens(&list, false);
  EXPECT_EQ(token_text(), "p");
  // q is left over: extra text; the token current before the pragma
  // comes back.
  end_pragma_tokens(false);
  EXPECT_TRUE(reported(14));
  EXPECT_EQ(token_text(), "x");
  next_token();
  EXPECT_EQ(token_text(), "y");
  discard_token_cache(&list);
}

TEST_F(TokenRoutines, SourceTextBecomesTokensBeforeTheInput) {
  open_source("a b\n");
  next_token();
  source_position at{77, 5};
  // The text's tokens go in front of the current token: p becomes current at once, and a comes
  // back after q. That is why the loop below records a token before it advances.
  process_source_text("p + q", at);
  std::vector<std::string> texts;
  do {
    texts.push_back(token_text());
    // Only p, "+" and q come from the text and carry the given sequence number 77; a and b keep
    // their own source positions.
    if (texts.size() <= 3) {
      EXPECT_EQ(current_token.position.seq, 77u);
    }
  } while (next_token() != tok_end_of_source);
  EXPECT_EQ(texts, (std::vector<std::string>{"p", "+", "q", "a", "b"}));
}

class TokenText : public LexerFixture {
 protected:
  // Scans the source to its end into a cache and writes the cached tokens back as text. The start
  // position is taken while the first token is current, before the loop moves on. The result is
  // copied out of name_text, the shared buffer that the next call writes to again.
  std::string write_all(const char* source, int mode = 0, bool exact = false) {
    open_source(source);
    token_cache cache;
    init_token_cache(&cache, false);
    next_token();
    source_position start = current_token.position;
    while (current_token.kind != tok_end_of_source) {
      cache_current_token(&cache);
      next_token();
    }
    start_token_text(start, mode);
    set_exact_token_layout(exact);
    write_whole_token_list(&cache);
    discard_token_cache(&cache);
    return std::string(name_text.data, name_text.length);
  }
};

TEST_F(TokenText, SpacingOfTokens) {
  // By default the spacing follows from the tokens and not from the source: the blanks before ","
  // and ";" disappear, while f(x)+1 gains some. Only the exact layout brings back the empty line
  // and the indentation before b.
  EXPECT_EQ(write_all("a , b ;\n"), "a, b;");
  EXPECT_EQ(write_all("f(x)+1\n"), "f ( x ) + 1");
  EXPECT_EQ(write_all("a\n\n    b\n", 0, true), "a\n\n    b");
}

TEST_F(TokenText, LiteralsAreWrittenFromTheirValues) {
  // Values are written, not spellings: 0x10 becomes 16 and 'c' becomes its code 99. 3000000000 is
  // above 2147483647 and gets the suffix LL. The quote inside the string is escaped again, so the
  // literal does not end early.
  EXPECT_EQ(write_all("0x10 3000000000 1.5f \"a\\\"b\" 'c'\n"), "16 3000000000LL 1.5F \"a\\\"b\" 99");
}

TEST_F(TokenText, IdentifiersSpelledThroughTheIdentifierOperator) {
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.microsoft_mode = 1;
  });
  keyword("class", tok_class);
  keyword("__identifier", tok_ms_identifier);
  // Mode 0 writes the operator back around the name, since a bare "class" would scan as the
  // keyword again. Mode 1 writes just the name.
  EXPECT_EQ(write_all("__identifier(class) x\n"), "__identifier(class) x");
  EXPECT_EQ(write_all("__identifier(class) x\n", 1), "class x");
  output();
}

}  // namespace
