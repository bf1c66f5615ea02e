// Lexer set-up and the special token forms: Microsoft "__asm" blocks,
// "__if_exists", "__identifier", multi-word keywords, bare UUIDs, the
// byte-order mark and the linkage constants.
#include <string>
#include <vector>

#include "cfe/lexer_fixture.h"

namespace {

using Kinds = std::vector<token_kind>;

// Covers forms where the scanner reads more than one plain token at a time, and the settings it
// derives when it starts. The first group runs in Microsoft C++ mode with its keywords entered in
// advance; a test there opens a source, pulls tokens and inspects the text or constant attached to
// the current one. The second group checks the byte-order mark, a few helper functions and how the
// language modes turn into lexer settings.
class SpecialForms : public LexerFixture {
 protected:
  // The keywords entered here must outlast a later start_lexer or configure, since several tests
  // call one of these and still expect them.
  void SetUp() override {
    LexerFixture::SetUp();
    configure([](front_end_settings& s) {
      s.language_dialect = dialect_cpp;
      s.microsoft_mode = 1;
      s.microsoft_version = 1500;
    });
    keyword("__asm", tok_ms_asm);
    keyword("__if_exists", tok_if_exists);
    keyword("__if_not_exists", tok_if_not_exists);
    keyword("__identifier", tok_ms_identifier);
    keyword("int", tok_int);
    keyword("class", tok_class);
    keyword("for", tok_for);
  }
};

TEST_F(SpecialForms, AsmBlockToTheEndOfTheLine) {
  // Without braces the block ends with its line. The text attached to the token leaves out the
  // part from ";" on and the blank before it, and the position is that of __asm itself.
  open_source("__asm mov eax, 1 ; comment\nx\n");
  EXPECT_EQ(next_token(), tok_ms_asm);
  EXPECT_STREQ(current_token.asm_text, "mov eax, 1");
  EXPECT_EQ(current_token.position.column, 1);
  EXPECT_EQ(next_token(), tok_identifier);
  EXPECT_EQ(token_text(), "x");
}

TEST_F(SpecialForms, AsmBlockInBraces) {
  open_source("{ __asm { mov eax, 1\n add eax, 2 } } y\n");
  EXPECT_EQ(next_token(), tok_lbrace);
  EXPECT_EQ(next_token(), tok_ms_asm);
  // The line end is kept because it separates instructions, but blanks at the start of a line and
  // before the closing brace are dropped. The block's own brace is consumed, so the next "}" is
  // the outer one.
  EXPECT_STREQ(current_token.asm_text, "mov eax, 1\nadd eax, 2");
  EXPECT_EQ(next_token(), tok_rbrace);
  EXPECT_EQ(next_token(), tok_identifier);
  // A block ended by the enclosing brace leaves the brace.
  start_lexer();
  open_source("{ __asm nop }\n");
  next_token();
  EXPECT_EQ(next_token(), tok_ms_asm);
  EXPECT_STREQ(current_token.asm_text, "nop");
  EXPECT_EQ(next_token(), tok_rbrace);
}

TEST_F(SpecialForms, IfExistsKeepsOrDropsItsBlock) {
  // With no lookup finding the name, it counts as not existing: the whole block is skipped here,
  // and kept in the __if_not_exists case below. Neither the condition nor the braces come back as
  // tokens.
  open_source("__if_exists(undeclared_name) { int x; } y\n");
  std::vector<std::string> texts;
  EXPECT_EQ(scan_all(&texts), (Kinds{tok_identifier}));
  EXPECT_EQ(texts[0], "y");
  start_lexer();
  open_source("__if_not_exists(undeclared_name) { int x; } y\n");
  EXPECT_EQ(scan_all(), (Kinds{tok_int, tok_identifier, tok_semicolon, tok_identifier}));
  // With a lookup that finds the name.
  lexer_hooks.if_exists_lookup = [] { return 1; };
  // The lookup is installed before the restart and has to remain in force after it.
  start_lexer();
  open_source("__if_exists(known) { a } b\n");
  std::vector<std::string> t2;
  scan_all(&t2);
  EXPECT_EQ(t2, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(output(), "");
}

TEST_F(SpecialForms, IdentifierOperator) {
  // The operator yields an identifier even though class was entered as a keyword. The string
  // operand is reported but still gives a usable name, so scanning goes on to z.
  open_source("__identifier(class) __identifier(\"name\") z\n");
  EXPECT_EQ(next_token(), tok_identifier);
  EXPECT_STREQ(current_token.locator.identifier->name, "class");
  EXPECT_EQ(next_token(), tok_identifier);
  EXPECT_STREQ(current_token.locator.identifier->name, "name");
  EXPECT_TRUE(reported(1935));  // a string is not a keyword
  EXPECT_EQ(next_token(), tok_identifier);
  EXPECT_EQ(token_text(), "z");
}

TEST_F(SpecialForms, MultiWordKeywords) {
  configure([](front_end_settings& s) { s.microsoft_version = 1400; });
  open_source("for each (x) for (y)\n");
  EXPECT_EQ(next_token(), tok_for_each);
  EXPECT_EQ(token_text(), "for each");
  EXPECT_EQ(current_token.position.column, 1);
  EXPECT_EQ(next_token(), tok_lparen);
  // "for each" fills columns 1 to 8 as one token, which puts the parenthesis at column 10.
  EXPECT_EQ(current_token.position.column, 10);
  next_token();
  next_token();
  // Without "each" after it, for must keep its ordinary kind; the word behind it is looked at
  // before deciding.
  EXPECT_EQ(next_token(), tok_for);
}

TEST_F(SpecialForms, BareUuids) {
  open_source("12345678-1234-1234-1234-123456789abc {12345678-1234-1234-1234-123456789abc} 5\n");
  scanner_modes.uuid_mode = true;
  EXPECT_EQ(next_token(), tok_uuid);
  // The text has 36 characters and the length also counts the terminator; the braces in the second
  // form add two, giving 39.
  EXPECT_EQ(current_token.constant.string.length, 37u);
  EXPECT_EQ(next_token(), tok_uuid);
  EXPECT_EQ(current_token.constant.string.length, 39u);
  // UUID mode is still on here, yet a plain number that isn't a UUID is scanned as usual.
  EXPECT_EQ(next_token(), tok_int_constant);
  scanner_modes.uuid_mode = false;
  EXPECT_TRUE(is_uuid_text("12345678-1234-1234-1234-123456789abc", 36));
  EXPECT_FALSE(is_uuid_text("12345678-1234-1234-1234-123456789abc", 37));
  EXPECT_FALSE(is_uuid_text("1234567-81234-1234-1234-123456789abc", 0));
}

class LexerSetup : public LexerFixture {};

TEST_F(LexerSetup, ByteOrderMarkOfThePrimaryFile) {
  configure([](front_end_settings& s) { s.sw[opt_multibyte_chars] = 0; });
  // Detection is off only while the source is opened, and multi-byte support starts off too, so
  // the mark at the start of the text is what must switch it on.
  encoding_detection = false;
  open_source("\xEF\xBB\xBFx \xC3\xA9t\xC3\xA9\n");
  encoding_detection = true;
  std::vector<std::string> texts;
  EXPECT_EQ(scan_all(&texts), (Kinds{tok_identifier, tok_identifier}));
  EXPECT_TRUE(lexer_settings.multibyte_chars);
  // The token text keeps the UTF-8 bytes as written.
  EXPECT_EQ(texts[1], "\xC3\xA9t\xC3\xA9");
}

TEST_F(LexerSetup, LinkageConstantsAndHelpers) {
  ASSERT_NE(linkage_string_constants[2], nullptr);
  EXPECT_STREQ(linkage_string_constants[2]->string.text, "C++");
  EXPECT_STREQ(linkage_string_constants[3]->string.text, "C");
  // Underscores are accepted at both ends or at neither; a name with them only in front doesn't
  // match.
  EXPECT_TRUE(name_matches_underscored("__packed__", "packed"));
  EXPECT_TRUE(name_matches_underscored("packed", "packed"));
  EXPECT_FALSE(name_matches_underscored("__packed", "packed"));
  std::size_t capacity;
  char* scratch = scratch_text_buffer(&capacity);
  // This is 5 * 1024 * 1024 bytes, and the buffer is handed out holding an empty string.
  EXPECT_EQ(capacity, 5242880u);
  EXPECT_EQ(scratch[0], 0);
}

TEST_F(LexerSetup, SettingsFollowTheLanguageModes) {
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_c;
    s.std_version = 198912;
  });
  // The derived settings are checked before any source is opened, so configure alone must bring
  // them up to date.
  EXPECT_FALSE(lexer_settings.line_comments);
  EXPECT_FALSE(lexer_settings.ucn_allowed);
  open_source("a // b\n");
  // In C89 mode "//" starts no comment, so it is read as two slashes and b is still a token.
  EXPECT_EQ(scan_all(), (Kinds{tok_identifier, tok_slash, tok_slash, tok_identifier}));
  configure([](front_end_settings& s) {
    s.gnu_c_mode = 1;
    s.gnu_version = 40300;
  });
  EXPECT_TRUE(lexer_settings.line_comments);
  EXPECT_TRUE(lexer_settings.cr_ends_line);
  EXPECT_TRUE(lexer_settings.binary_constants);
}

}  // namespace
