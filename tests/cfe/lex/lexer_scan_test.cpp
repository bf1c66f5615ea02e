// The token scanner over small sources: spellings to kinds, punctuators and
// digraphs, identifiers and keywords, comments, the '#' rule and the VMX
// context keywords.
#include <string>
#include <vector>

#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/literals.h"
#include "cfe/lex/quoted_literals.h"
#include "cfe/lexer_fixture.h"

namespace {

using Kinds = std::vector<token_kind>;

// Feeds short source texts to the scanner and compares the tokens that come back by kind,
// spelling, position and serial. A test sets the language modes and keywords, opens a source, then
// pulls tokens one at a time or all together, and looks in the captured output for messages.
// Scanner modes and the current token are shared globals, so a mode is switched on just before the
// tokens it is meant to affect. Later groups cover keywords that depend on context, macro
// expansion, the token name table and checks on pasted tokens.
class LexerScan : public LexerFixture {};

TEST_F(LexerScan, PunctuatorsByLongestMatch) {
  struct Case {
    const char* text;
    Kinds kinds;
  };
  const Case cases[] = {
      {"x+++y", {tok_identifier, tok_plus_plus, tok_plus, tok_identifier}},
      {"a<<=b>>=c", {tok_identifier, tok_shift_left_equal, tok_identifier, tok_shift_right_equal, tok_identifier}},
      {"... .. .", {tok_ellipsis, tok_dot, tok_dot, tok_dot}},
      {"a->b", {tok_identifier, tok_arrow, tok_identifier}},
      {"!= ! == = <= >= && & || | ^= ^ %= % /= /", {tok_exclaim_equal, tok_exclaim, tok_equal_equal, tok_equal,
        tok_less_equal, tok_greater_equal, tok_amp_amp, tok_amp, tok_bar_bar, tok_bar, tok_caret_equal, tok_caret,
        tok_percent_equal, tok_percent, tok_slash_equal, tok_slash}},
      {"( ) [ ] { } ; , ? : ~", {tok_lparen, tok_rparen, tok_lbracket, tok_rbracket, tok_lbrace, tok_rbrace,
        tok_semicolon, tok_comma, tok_question, tok_colon, tok_tilde}},
      // "::", ".*" and "->*" are C++ only.
      {"a::b .* ->*", {tok_identifier, tok_colon, tok_colon, tok_identifier, tok_dot, tok_star, tok_arrow, tok_star}},
  };
  for (const Case& c : cases) {
    // Restarts the lexer for each case so that nothing left from one text reaches the next.
    start_lexer();
    open_source(std::string(c.text) + "\n");
    EXPECT_EQ(scan_all(), c.kinds) << c.text;
  }
}

TEST_F(LexerScan, CppPunctuatorsAndDigraphs) {
  // Digraphs need the alternative-token option as well as the language mode, so both are set here.
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.std_version = 201103;
    s.sw[opt_alternative_tokens] = 1;
  });
  open_source("a::b .* ->* <% %> <: :> x\n");
  EXPECT_EQ(scan_all(), (Kinds{tok_identifier, tok_colon_colon, tok_identifier, tok_dot_star, tok_arrow_star,
                               tok_lbrace, tok_rbrace, tok_lbracket, tok_rbracket, tok_identifier}));
  // "<::" followed by a name in C++11 is "<" then "::".
  start_lexer();
  open_source("a<::b>\n");
  EXPECT_EQ(scan_all(), (Kinds{tok_identifier, tok_less, tok_colon_colon, tok_identifier, tok_greater}));
  // Splitting "<::" this way is the C++11 rule, so no message is expected, unlike the C++03 test
  // below.
  EXPECT_EQ(output(), "");
}

TEST_F(LexerScan, DigraphBeforeScopeInCpp03IsBracketWithWarning) {
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.std_version = 199711;
    s.sw[opt_alternative_tokens] = 1;
  });
  // Longest match takes "<:" as the digraph for "[", which leaves a single ":" in front of b.
  open_source("a<::b>\n");
  EXPECT_EQ(scan_all(), (Kinds{tok_identifier, tok_lbracket, tok_colon, tok_identifier, tok_greater}));
  EXPECT_NE(output().find("warning"), std::string::npos);
}

TEST_F(LexerScan, IdentifiersKeywordsAndLocators) {
  keyword("int", tok_int);
  keyword("while", tok_while);
  // "whilex" begins with a keyword but must be read as one identifier, and the "$" on its own
  // gives an error token.
  open_source("int whilex while _a1 $\n");
  std::vector<std::string> texts;
  Kinds kinds = scan_all(&texts);
  EXPECT_EQ(kinds, (Kinds{tok_int, tok_identifier, tok_while, tok_identifier, tok_error}));
  EXPECT_EQ(texts[1], "whilex");
  // '$' is no identifier character without "dollar".
  EXPECT_NE(output().find("unrecognized token"), std::string::npos);
  configure([](front_end_settings& s) { s.sw[opt_dollar] = 1; });
  open_source("a$b\n");
  std::vector<std::string> t2;
  EXPECT_EQ(scan_all(&t2), (Kinds{tok_identifier}));
  EXPECT_EQ(t2[0], "a$b");
}

TEST_F(LexerScan, PositionsAndSerials) {
  // The first line puts ab at column 1 and cd at column 5, after two letters and two blanks. The
  // empty second line still counts, so ef is two lines further down, at column 3.
  open_source("ab  cd\n\n  ef\n");
  next_token();
  EXPECT_EQ(current_token.position.column, 1);
  std::uint32_t s1 = current_token.serial;
  std::uint32_t line1 = current_token.position.seq;
  next_token();
  EXPECT_EQ(current_token.position.column, 5);
  // Serials advance by two per token. The number in between is used when "::" is split into two
  // tokens, as ScopeTokensSplitInCpp shows.
  EXPECT_EQ(current_token.serial, s1 + 2);
  next_token();
  EXPECT_EQ(current_token.position.seq, line1 + 2);
  EXPECT_EQ(current_token.position.column, 3);
  // The end of source stays current with the position of the end of input.
  EXPECT_EQ(next_token(), tok_end_of_source);
  // Copied by value, since the next call writes current_token again; asking for more tokens at the
  // end must be harmless and keep the position.
  source_position end = current_token.position;
  EXPECT_EQ(next_token(), tok_end_of_source);
  EXPECT_EQ(compare_positions(current_token.position, end), 0);
}

TEST_F(LexerScan, CommentsAndNestedCommentWarning) {
  open_source("a /* x /* y */ b // c\nd /* \" /* */ e\n/* \"\" /* */\n");
  EXPECT_EQ(scan_all(), (Kinds{tok_identifier, tok_identifier, tok_identifier, tok_identifier}));
  std::string out = output();
  // Once for the first comment and once for the third (an even number of
  // quotes before it on its line), not for the second.
  std::size_t first = out.find("nested comment");
  ASSERT_NE(first, std::string::npos);
  std::size_t second = out.find("nested comment", first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(out.find("nested comment", second + 1), std::string::npos);
}

TEST_F(LexerScan, UnclosedCommentAndMultiLineComment) {
  // The first comment runs over a line end and b is still found after it. The second never closes,
  // yet c, read before it, is returned and the problem is reported as a message.
  open_source("a /* one\ntwo */ b\nc /* never\n");
  std::vector<std::string> texts;
  EXPECT_EQ(scan_all(&texts), (Kinds{tok_identifier, tok_identifier, tok_identifier}));
  EXPECT_EQ(texts[1], "b");
  EXPECT_NE(output().find("comment unclosed at end of file"), std::string::npos);
}

TEST_F(LexerScan, LintCommentsBecomePendingPragmas) {
  // The word must match as a whole, so ARGSUSEDX is ignored, while blanks around VARARGS2 are
  // accepted.
  open_source("/*ARGSUSED*/ /* VARARGS2 */ /*ARGSUSEDX*/ /*NOTREACHED*/ x\n");
  scan_all();
  std::vector<int> seen;
  // Inserting at the front reverses the list, whose newest entry comes first, back into source
  // order. Each number is the kind times 100 plus the first value, so VARARGS2, with kind 4 and
  // value 2, gives 402.
  for (pending_pragma* p = pending_pragmas; p; p = p->next)
    seen.insert(seen.begin(), p->descriptor->kind * 100 + static_cast<int>(p->values[0]));
  EXPECT_EQ(seen, (std::vector<int>{300, 402, 500}));
}

TEST_F(LexerScan, HashRule) {
  // A '#' that begins a line starts a directive, which takes its whole
  // line; after another token on the line it is an error token.
  open_source("  # define X y\na # b\nX\n");
  std::vector<std::string> texts;
  Kinds kinds = scan_all(&texts);
  EXPECT_EQ(kinds, (Kinds{tok_identifier, tok_error, tok_identifier, tok_identifier}));
  // The last X is replaced by y, which shows that the directive took effect despite the blanks
  // before and after its "#".
  EXPECT_EQ(texts.back(), "y");
  EXPECT_NE(output().find("\"#\" not expected here"), std::string::npos);
}

TEST_F(LexerScan, DirectiveModeOperators) {
  open_source("a ## b # c\n");
  // In a directive "#" and "##" are tokens of their own, and the line end comes back as
  // tok_newline, which ends the loop below.
  scanner_modes.in_directive = true;
  Kinds kinds;
  while (next_token() != tok_newline) kinds.push_back(current_token.kind);
  EXPECT_EQ(kinds, (Kinds{tok_identifier, tok_hash_hash, tok_identifier, tok_hash, tok_identifier}));
}

TEST_F(LexerScan, VectorContextKeywords) {
  int saved = vector_keywords;
  // The value has to be in place while start_lexer runs and is put back straight after, so that
  // other tests don't inherit it.
  vector_keywords = 1;  // the target set-up's value with control altivec on
  start_lexer();
  vector_keywords = saved;
  keyword("unsigned", tok_unsigned);
  keyword("int", tok_int);
  keyword("__vector", tok_vector);
  // What follows decides: "vector" before unsigned or bool is the keyword, before "<" it is an
  // ordinary name. In the same way pixel and bool become keywords after the vector keyword.
  open_source("vector unsigned int; vector<int> v; __vector pixel p; vector bool x;\n");
  Kinds kinds = scan_all();
  EXPECT_EQ(kinds, (Kinds{tok_vector, tok_unsigned, tok_int, tok_semicolon, tok_identifier, tok_less, tok_int,
                          tok_greater, tok_identifier, tok_semicolon, tok_vector, tok_pixel, tok_identifier,
                          tok_semicolon, tok_vector, tok_bool, tok_identifier, tok_semicolon}));
}

TEST_F(LexerScan, UniversalCharacterNamesAndUtf8NameTheSameIdentifier) {
  configure([](front_end_settings& s) { s.sw[opt_multibyte_chars] = 1; });
  open_source("\\u00e9t\\u00E9 \xC3\xA9t\xC3\xA9 x\n");
  next_token();
  identifier_entry* a = current_token.locator.identifier;
  next_token();
  identifier_entry* b = current_token.locator.identifier;
  ASSERT_NE(a, nullptr);
  // Both spellings must lead to the same identifier entry, so comparing pointers is enough. The
  // stored name uses the escaped form with lower-case digits, whichever way the source wrote it.
  EXPECT_EQ(a, b);
  EXPECT_STREQ(a->name, "\\u00e9t\\u00e9");
  // A multi-byte character counts as one column.
  next_token();
  // The escaped name fills columns 1 to 13, the UTF-8 name 15 to 17, and x stands at 19. Counting
  // bytes would put it at 21.
  EXPECT_EQ(current_token.position.column, 19);
}

TEST_F(LexerScan, MacroNamesGoToTheExpander) {
  // M is defined before the source is opened and must still be known when the source is read, so M
  // and the plain N both yield "N".
  define_macro_from_strings(false, false, "M", "N");
  open_source("#define F(x) [x]\nM N F F(1)\n");
  std::vector<std::string> texts;
  scan_all(&texts);
  // A function-like macro without "(" stays an identifier.
  EXPECT_EQ(texts, (std::vector<std::string>{"N", "N", "F", "[", "1", "]"}));
}

TEST_F(LexerScan, IfExpressionMode) {
  keyword("true", tok_true);
  open_source("true undefined_name 1\n");
  scanner_modes.in_if_expression = true;
  EXPECT_EQ(next_token(), tok_true);
  // An undefined name in an #if expression becomes the integer constant 0. The flag checked below
  // keeps it distinguishable from a 0 that was written out.
  EXPECT_EQ(next_token(), tok_int_constant);
  EXPECT_EQ(current_token.constant.integer_value.bits, 0u);
  EXPECT_TRUE(literal_word(&current_token.constant) & lw_from_identifier);
  EXPECT_EQ(next_token(), tok_int_constant);
  // The widest signed kind of #if arithmetic.
  EXPECT_EQ(current_token.constant.type->integer.int_kind, ik_long_long);
  scanner_modes.in_if_expression = false;
}

TEST_F(LexerScan, RawModeKeepsMessagesForTheCaller) {
  // In raw mode the malformed number stays one preprocessing number, including the "+" after "e",
  // and the stray "@" and the unclosed quote become error tokens without any message.
  open_source("@ 1.2.3e+4xyz 'a\n");
  scanner_modes.raw_mode = true;
  std::vector<std::string> texts;
  Kinds kinds;
  while (next_token() != tok_end_of_source) {
    kinds.push_back(current_token.kind);
    texts.push_back(token_text());
  }
  scanner_modes.raw_mode = false;
  EXPECT_EQ(kinds, (Kinds{tok_error, tok_pp_number, tok_error}));
  EXPECT_EQ(texts[1], "1.2.3e+4xyz");
  EXPECT_EQ(output(), "");
}

TEST_F(LexerScan, NewlineTokensAndCarriageReturns) {
  // The carriage return and line feed together make one newline token, not two.
  open_source("a\r\nb\n");
  scanner_modes.newline_tokens = true;
  EXPECT_EQ(next_token(), tok_identifier);
  EXPECT_EQ(next_token(), tok_newline);
  EXPECT_EQ(next_token(), tok_identifier);
  EXPECT_EQ(next_token(), tok_newline);
  scanner_modes.newline_tokens = false;
  EXPECT_EQ(output(), "");
}

}  // namespace

namespace {

class LexerKeywords : public LexerFixture {};

TEST_F(LexerKeywords, ClangDropsTypeTraitKeywordsAfterStruct) {
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.clang_mode = 1;
  });
  keyword("struct", tok_struct);
  keyword("__is_pod", tok_is_pod);
  // The first __is_pod is still the trait keyword. Its use after struct turns it into an
  // identifier, and it stays one for the last occurrence, which follows no struct. The change is
  // reported once, under number 2709.
  open_source("__is_pod struct __is_pod x; __is_pod\n");
  EXPECT_EQ(scan_all(), (std::vector<token_kind>{tok_is_pod, tok_struct, tok_identifier, tok_identifier,
                                                 tok_semicolon, tok_identifier}));
  std::string out = output();
  std::size_t first = out.find(" 2709:");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(out.find(" 2709:", first + 1), std::string::npos);
  EXPECT_NE(out.find("__is_pod"), std::string::npos);
}

TEST_F(LexerKeywords, ReservedWordsWarnOnceAndStayIdentifiers) {
  // Without this the message looked for below might not be written at all.
  show_remarks();
  fe_symbol* s = enter_keyword("__future", tok_unimplemented);
  // The number of the message to give for this word is held in extra; it shows up in the output as
  // 562, once for the two uses.
  s->extra = 562;
  open_source("__future __future\n");
  EXPECT_EQ(scan_all(), (std::vector<token_kind>{tok_identifier, tok_identifier}));
  std::string out = output();
  std::size_t first = out.find(" 562:");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(out.find(" 562:", first + 1), std::string::npos);
}

TEST_F(LexerKeywords, KeywordsInDirectivesOnlyWhenMarked) {
  keyword("int", tok_int);
  fe_symbol* d = enter_keyword("defined_kw", tok_sizeof);
  // The flag shares the data word with what enter_keyword stored there, so it is or-ed in rather
  // than assigned.
  d->data = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(d->data) | keyword_in_directives_bit);
  open_source("int defined_kw\n");
  // In a directive, int has no mark and comes back as an identifier, while the marked word keeps
  // its keyword kind.
  scanner_modes.in_directive = true;
  EXPECT_EQ(next_token(), tok_identifier);
  EXPECT_EQ(next_token(), tok_sizeof);
  scanner_modes.in_directive = false;
}

}  // namespace

namespace {

class LexerExpansion : public LexerFixture {};

// The contract with the macro expander: an inserted text read in place of
// the invocation, rescanned, with the invocation's position.
TEST_F(LexerExpansion, InsertedTextsAreReadInPlaceOfTheInvocation) {
  // The invocation M stands at column 4, so "1", "+" and "two" all report column 4, and b keeps
  // its own column 6.
  define_macro_from_strings(false, false, "M", "1 + two");
  open_source("a  M b\n");
  std::vector<std::string> texts;
  std::vector<std::uint16_t> columns;
  std::vector<std::uint32_t> serials;
  while (next_token() != tok_end_of_source) {
    texts.push_back(token_text());
    columns.push_back(current_token.position.column);
    serials.push_back(current_token.serial);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "1", "+", "two", "b"}));
  // Tokens of the text stand at the invocation; the one after it at its own
  // place.
  EXPECT_EQ(columns, (std::vector<std::uint16_t>{1, 4, 4, 4, 6}));
  // The step of two must hold across both edges of the inserted text, so serials still give the
  // order of tokens after expansion.
  for (std::size_t i = 1; i < serials.size(); ++i) EXPECT_EQ(serials[i], serials[i - 1] + 2);
}

TEST_F(LexerExpansion, ScopeTokensSplitInCpp) {
  configure([](front_end_settings& s) { s.language_dialect = dialect_cpp; });
  open_source("a::b\n");
  // Carries the state of a half-read "::" from one call to the next, so the same variable has to
  // be passed each time, starting at 0.
  int split = 0;
  next_token_splitting_scope(&split);
  EXPECT_EQ(next_token_splitting_scope(&split), tok_colon);
  std::uint32_t serial = current_token.serial;
  EXPECT_EQ(current_token.position.column, 2);
  EXPECT_EQ(next_token_splitting_scope(&split), tok_colon);
  // The second colon takes the serial just after the first, inside the usual gap of two, so later
  // tokens need no renumbering.
  EXPECT_EQ(current_token.serial, serial + 1);
  EXPECT_EQ(current_token.position.column, 3);
  EXPECT_EQ(next_token_splitting_scope(&split), tok_identifier);
}

}  // namespace

namespace {

TEST(TokenKinds, SpellingsOfTheTable) {
  // The names are looked up by token kind, so a kind added without its name would shift the
  // entries behind it. The samples are spread over the table to catch that, and the count changes
  // with any addition.
  EXPECT_EQ(token_kind_count, 304);
  EXPECT_STREQ(token_names[tok_error], "error");
  EXPECT_STREQ(token_names[tok_shift_right_equal], ">>=");
  EXPECT_STREQ(token_names[tok_for_each], "for each");
  EXPECT_STREQ(token_names[tok_partial_ref_struct], "partial ref struct");
  EXPECT_STREQ(token_names[tok_builtin_complex], "__builtin_complex");
  EXPECT_STREQ(token_names[tok_is_assignable], "__is_assignable");
  EXPECT_STREQ(token_names[tok_last], "last");
  EXPECT_TRUE(token_spelling_is_identifier_like(tok_while));
  EXPECT_TRUE(token_spelling_is_identifier_like(tok_u_try));
  EXPECT_FALSE(token_spelling_is_identifier_like(tok_hash_at));
  // The kind for identifiers in general answers false, although its members are identifiers; the
  // question is about the spelling in the table.
  EXPECT_FALSE(token_spelling_is_identifier_like(tok_identifier));
}

}  // namespace

namespace {

class PasteChecks : public LexerFixture {};

TEST_F(PasteChecks, TokensMadeByPastingAreChecked) {
  configure([](front_end_settings& s) { s.sw[opt_check_concatenations] = 1; });
  struct Case {
    const char* invocation;
    std::vector<std::string> texts;
    bool reported;
  };
  // Only the tokens next to "##" are joined: "a" and "b c" give "ab" and "c", and "1" with "2.5e"
  // gives the single number "12.5e".
  const Case cases[] = {
      {"P(+, =)", {"x", "+=", "y"}, false},
      {"P(a, b c)", {"x", "ab", "c", "y"}, false},
      // An empty operand joins nothing.
      {"P(, c)", {"x", "c", "y"}, false},
      {"P(1, 2.5e)", {"x", "12.5e", "y"}, false},
      // The pieces stay two tokens.
      {"P(+, -)", {"x", "+", "-", "y"}, true},
      // The join lies inside a token that ends before the pasted piece.
      {"P(+, +=)", {"x", "++", "=", "y"}, true},
  };
  for (const Case& c : cases) {
    start_lexer();
    // The x and y around the paste show that its neighbours are left alone and that scanning
    // carries on after a failed join.
    open_source(std::string("#define P(a, b) x a ## b y\n") + c.invocation + "\n");
    std::vector<std::string> texts;
    scan_all(&texts);
    EXPECT_EQ(texts, c.texts) << c.invocation;
    EXPECT_EQ(reported(1764), c.reported) << c.invocation;
  }
}

}  // namespace
