// Source line reading: line ends, splices, trigraphs, NUL characters, the
// end of a file, long lines, positions, and all of these across the
// boundary of the reader's file buffer.
#include <string>
#include <vector>

#include "cfe/lexer_fixture.h"

namespace {

using Kinds = std::vector<token_kind>;

class LineReader : public LexerFixture {
 protected:
  std::vector<std::string> texts_of(const std::string& source) {
    open_source(source);
    std::vector<std::string> texts;
    scan_all(&texts);
    return texts;
  }
};

TEST_F(LineReader, SpliceJoinsLinesAndKeepsPositions) {
  open_source("ab\\   \ncd x\\\ny\n");
  next_token();
  EXPECT_EQ(token_text(), "abcd");
  std::uint32_t first = current_token.position.seq;
  EXPECT_NE(output().find(" 1411:"), std::string::npos);  // blanks before the line end
  next_token();
  EXPECT_EQ(token_text(), "xy");
  EXPECT_EQ(current_token.position.seq, first + 1);
  EXPECT_EQ(current_token.position.column, 4);
  // A token right after a splice starts its physical line at column 1.
  start_lexer();
  open_source("a \\\nb\n");
  next_token();
  std::uint32_t a_line = current_token.position.seq;
  next_token();
  EXPECT_EQ(current_token.position.seq, a_line + 1);
  EXPECT_EQ(current_token.position.column, 1);
}

TEST_F(LineReader, LineEnds) {
  EXPECT_EQ(texts_of("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(output(), "");
  // A lone carriage return is white space (with a remark) unless it ends
  // lines, as in GNU mode, where CR LF still counts as one line end.
  start_lexer();
  show_remarks();
  EXPECT_EQ(texts_of("a\rb\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(reported(1396));
  configure([](front_end_settings& s) { s.gnu_c_mode = 1; });
  open_source("a\rb\r\nc\n");
  next_token();
  std::uint32_t line = current_token.position.seq;
  next_token();
  EXPECT_EQ(current_token.position.seq, line + 1);
  next_token();
  EXPECT_EQ(current_token.position.seq, line + 2);
  // A last line without a line end is read whole.
  start_lexer();
  EXPECT_EQ(texts_of("a\nlast"), (std::vector<std::string>{"a", "last"}));
}

TEST_F(LineReader, CtrlZEndsTheFile) {
  EXPECT_EQ(texts_of("a b\x1A c d\n"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(LineReader, Trigraphs) {
  configure([](front_end_settings& s) { s.sw[opt_trigraphs] = 1; });
  open_source("?\?( ?\?) ?\?< ?\?> ?\?' ?\?! ?\?- x?\?/\ny ??\?=\n");
  std::vector<std::string> texts;
  Kinds kinds = scan_all(&texts);
  EXPECT_EQ(kinds, (Kinds{tok_lbracket, tok_rbracket, tok_lbrace, tok_rbrace, tok_caret, tok_bar, tok_tilde,
                          tok_identifier, tok_question, tok_error}));
  EXPECT_EQ(texts[7], "xy");  // a trigraph backslash before the line end splices
  EXPECT_EQ(texts[9], "#");   // three question marks and '=' are '?' and '#'

  // Columns count the source characters.
  start_lexer();
  open_source("a ?\?=x\n");
  next_token();
  next_token();
  next_token();
  EXPECT_EQ(current_token.position.column, 6);
}

TEST_F(LineReader, DisabledTrigraphsWarnOncePerUnit) {
  configure([](front_end_settings& s) { s.sw[opt_trigraphs] = 0; });
  open_source("a ?\?= b\nc ?\?( d\n");
  std::vector<std::string> texts;
  scan_all(&texts);
  std::string out = output();
  std::size_t first = out.find(" 1421:");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(out.find(" 1421:", first + 1), std::string::npos);
  EXPECT_EQ(texts[1], "?");
}

TEST_F(LineReader, NulCharacters) {
  EXPECT_EQ(texts_of(std::string("a\0b\n", 4)), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(reported(863));
  configure([](front_end_settings& s) { s.gnu_c_mode = 1; });
  EXPECT_EQ(texts_of(std::string("a\0b\n", 4)), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(reported(1206));
}

TEST_F(LineReader, BackslashAtTheEndOfTheFile) {
  texts_of("a\\\n");
  EXPECT_NE(output().find("error 2:"), std::string::npos);
  configure([](front_end_settings& s) { s.gnu_c_mode = 1; });
  texts_of("a\\");
  EXPECT_NE(output().find("warning 2:"), std::string::npos);
}

TEST_F(LineReader, LongLinesGrowTheBuffer) {
  std::string name(5000, 'x');
  std::vector<std::string> texts = texts_of("a " + name + " b\n");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], name);
  EXPECT_GE(line_buffer_size, 6000u);
  // The token after the long one has the right column.
  start_lexer();
  open_source(name + " z\n");
  next_token();
  next_token();
  EXPECT_EQ(current_token.position.column, 5002);
}

TEST_F(LineReader, SplicesAndTrigraphsAcrossTheFileBuffer) {
  configure([](front_end_settings& s) { s.sw[opt_trigraphs] = 1; });
  // Pad so that the interesting characters straddle the reader's buffer.
  for (std::size_t offset : {source_read_buffer_size - 1, source_read_buffer_size - 2,
                             source_read_buffer_size - 3}) {
    std::string pad;
    while (pad.size() + 8 < offset) pad += "pad_var\n";
    pad += std::string(offset - pad.size(), ' ');
    start_lexer();
    // Raw mode: the '#' after other tokens draws no message.
    scanner_modes.raw_mode = true;
    std::vector<std::string> texts = texts_of(pad + "p ?\?=q\\\r\nr ?\?/\ns\n");
    scanner_modes.raw_mode = false;
    std::size_t n = texts.size();
    ASSERT_GE(n, 3u) << offset;
    EXPECT_EQ(texts[n - 3], "#") << offset;
    EXPECT_EQ(texts[n - 2], "qr") << offset;
    EXPECT_EQ(texts[n - 1], "s") << offset;
    EXPECT_EQ(output(), "") << offset;
  }
}

TEST_F(LineReader, PositionsMapToFileAndLine) {
  open_source("first\n\nthird\n");
  next_token();
  next_token();
  const char* name;
  const char* full;
  std::uint32_t line;
  int at_end;
  position_file_and_line(current_token.position.seq, &name, &full, &line, &at_end);
  EXPECT_EQ(line, 3u);
  EXPECT_EQ(std::string(name), primary_path_);
}

}  // namespace

namespace {

class LineReaderGrowth : public LexerFixture {};

TEST_F(LineReaderGrowth, LineEndsAndSplicesOfLinesThatGrowTheBuffer) {
  // The buffer moves while these lines are read.
  std::string a(4000, 'a'), b(7000, 'b');
  open_source(a + "\r\n" + b + " \\\r\nc\r\n");
  std::vector<std::string> texts;
  scan_all(&texts);
  // The blank before the backslash ends b; the splice brings c onto its
  // line.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], a);
  EXPECT_EQ(texts[1], b);
  EXPECT_EQ(texts[2], "c");
  EXPECT_EQ(output(), "");
}

}  // namespace
