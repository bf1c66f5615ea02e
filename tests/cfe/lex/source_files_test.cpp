// The include stack: includes found in the search directories, files
// entered and left in order, the bound on open streams with reading
// resumed at the saved offsets, the recursion limit, once-only files,
// include_next, header suffixes and missing files.
#include <string>
#include <vector>

#include "cfe/lexer_fixture.h"

namespace {

class IncludeStack : public LexerFixture {
 protected:
  // The order of dirs is the search order. The list is replaced before the lexer restarts, and an
  // empty dirs leaves no directory to search.
  void use_directories(const std::vector<std::string>& dirs) {
    fe_settings.include_list.clear();
    for (const std::string& d : dirs) fe_settings.include_list.push_back({path(d), false, false});
    start_lexer();
  }
  // Despite the name, the text of whatever tokens the scan yields is returned; the tests simply
  // use sources made of identifiers and include directives.
  std::vector<std::string> identifiers(const std::string& source) {
    open_source(source);
    std::vector<std::string> texts;
    scan_all(&texts);
    return texts;
  }
};

TEST_F(IncludeStack, IncludedTokensComeBetweenTheIncludersTokens) {
  write_file("inc/a.h", "in_a\n#include \"b.h\"\nafter_b\n");
  write_file("inc/b.h", "in_b\n");
  use_directories({"inc"});
  EXPECT_EQ(identifiers("before\n#include <a.h>\nafter\n"),
            (std::vector<std::string>{"before", "in_a", "in_b", "after_b", "after"}));
  // The included file's lines map back to it.
  start_lexer();
  open_source("#include <a.h>\n");
  next_token();
  const char* name;
  const char* full;
  std::uint32_t line;
  int at_end;
  position_file_and_line(current_token.position.seq, &name, &full, &line, &at_end);
  EXPECT_EQ(std::string(name), path("inc") + "/a.h");
  EXPECT_EQ(line, 1u);
  next_token();  // in_b
  next_token();  // after_b
  position_file_and_line(current_token.position.seq, &name, &full, &line, &at_end);
  EXPECT_EQ(std::string(name), path("inc") + "/a.h");
  EXPECT_EQ(line, 3u);
}

TEST_F(IncludeStack, StreamsOfOuterFilesAreClosedAndReopened) {
  // Twelve nested includes, each with a token before and after.
  for (int i = 1; i <= 12; ++i) {
    // File i includes file i + 1 between its two tokens, and file 12 includes nothing. The before
    // tokens thus come in rising order and the after tokens in falling order. A file reopened at a
    // wrong offset would lose or repeat its after token.
    std::string body = "before_" + std::to_string(i) + "\n";
    if (i < 12) body += "#include \"f" + std::to_string(i + 1) + ".h\"\n";
    body += "after_" + std::to_string(i) + "\n";
    write_file("f" + std::to_string(i) + ".h", body);
  }
  use_directories({"."});
  open_source("#include \"f1.h\"\nend\n");
  std::vector<std::string> expected;
  for (int i = 1; i <= 12; ++i) expected.push_back("before_" + std::to_string(i));
  for (int i = 12; i >= 1; --i) expected.push_back("after_" + std::to_string(i));
  expected.push_back("end");
  std::vector<std::string> seen;
  int most_open = 0;
  // The loop is written out, without scan_all, because the stack has to be examined between
  // tokens.
  for (;;) {
    if (next_token() == tok_end_of_source) break;
    seen.push_back(token_text());
    int open = 0;
    for (int i = 0; i <= source_stack_top; ++i)
      if (source_stack_entry_at(i)->stream) ++open;
    if (open > most_open) most_open = open;
    // Entry 0 is the primary source, so twelve nested includes make 13 entries. Entries 0 to 7 and
    // entry 12 hold streams, 8 + 1 = 9, which is the bound checked below; entries 8 to 11 are
    // closed.
    if (source_stack_top == 12) {
      // The outermost eight and the top file keep their streams.
      for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(source_stack_entry_at(i)->stream != nullptr, i < 8 || i == 12) << i;
    }
  }
  EXPECT_EQ(seen, expected);
  EXPECT_LE(most_open, 9);
  EXPECT_EQ(output(), "");
}

TEST_F(IncludeStack, OnceOnlyFilesAreFoundButNotEntered) {
  write_file("o.h", "once\n");
  use_directories({"."});
  // The first scan creates the file's record, which is looked up by the directory and name joined
  // with a slash. The flag is then set by hand.
  open_source("#include \"o.h\"\n");
  scan_all();
  file_info_record* info = find_file_info((path(".") + "/o.h").c_str(), false, false);
  ASSERT_NE(info, nullptr);
  info->flags |= fi_once;
  int skipped = 0;
  // A missing optional file also returns false, so skipped is what tells a file that was found but
  // not entered.
  EXPECT_FALSE(open_include_file(false, true, "o.h", true, false, false, false, false, &skipped));
  EXPECT_EQ(skipped, 1);
}

TEST_F(IncludeStack, GuardedFilesAreSkippedWhileTheirMacroIsDefined) {
  write_file("g.h", "guarded\n");
  use_directories({"."});
  open_source("#include \"g.h\"\n");
  scan_all();
  file_info_record* info = find_file_info((path(".") + "/g.h").c_str(), false, false);
  ASSERT_NE(info, nullptr);
  // A file with nothing but its tokens is not guarded.
  EXPECT_FALSE(info->flags & fi_guarded);
  info->flags |= fi_guarded | fi_ifndef_guard;
  info->guard_macro = "G_H";
  int skipped = 0;
  // The guard is set by hand above. The file is opened once with G_H undefined and must be
  // entered; only then is the macro defined. Resetting the stack before and after removes what
  // earlier steps left open.
  reset_source_stack();
  EXPECT_TRUE(open_include_file(false, true, "g.h", true, false, false, false, false, &skipped));
  reset_source_stack();
  define_macro_from_strings(false, false, "G_H", nullptr);
  EXPECT_FALSE(open_include_file(false, true, "g.h", true, false, false, false, false, &skipped));
  EXPECT_EQ(skipped, 1);
}

// The first directory has no x.h, so the match is not at the start of the list. A search starting
// over from the top would find d2/x.h again, and one that skipped too far would give "four".
TEST_F(IncludeStack, IncludeNextSearchesFromTheFollowingDirectory) {
  write_file("d1/y.h", "unused\n");
  write_file("d2/x.h", "two\n#include_next <x.h>\n");
  write_file("d3/x.h", "three\n");
  write_file("d4/x.h", "four\n");
  // x.h is found in the second directory; its include_next goes on from
  // the third.
  use_directories({"d1", "d2", "d3", "d4"});
  EXPECT_EQ(identifiers("#include <x.h>\n"), (std::vector<std::string>{"two", "three"}));
}

TEST_F(IncludeStack, HeaderSuffixesAreTriedInEachDirectory) {
  write_file("d1/other.h", "x\n");
  write_file("d2/name.h", "with_suffix\n");
  write_file("d2/name", "without\n");
  fe_settings.include_suffixes = "h";
  fe_option_seen[opt_incl_suffixes] = 1;
  use_directories({"d1", "d2"});
  EXPECT_EQ(identifiers("#include <name>\n"), (std::vector<std::string>{"with_suffix"}));
  // The suffix list still holds "h"; clearing the seen flag alone is enough to turn suffixes off.
  fe_option_seen[opt_incl_suffixes] = 0;
  start_lexer();
  EXPECT_EQ(identifiers("#include <name>\n"), (std::vector<std::string>{"without"}));
}

TEST_F(IncludeStack, RecursionBeyondTenCopiesEndsTheCompilation) {
  write_file("self.h", "#include \"self.h\"\n");
  use_directories({"."});
  // EXPECT_EXIT runs the block in a child process and matches the text on its stderr, so
  // diagnostics are sent there. The parent's stream and include stack stay as they were.
  EXPECT_EXIT(
      {
        diag_stream = stderr;
        open_source("#include \"self.h\"\n");
        scan_all();
      },
      ::testing::ExitedWithCode(4), "includes itself");
  // Ten copies may be open.
  write_file("ten.h", "#include \"ten.h\"\n");
  open_source("x\n");
  // The file is opened directly and never scanned, so its own include has no effect. With the
  // primary source at 0, ten copies fill entries 1 to 10.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(open_include_file(false, true, "ten.h", true, false, false, false, false, nullptr));
  }
  EXPECT_EQ(source_stack_top, 10);
}

TEST_F(IncludeStack, MissingFiles) {
  use_directories({"."});
  EXPECT_EXIT(
      {
        diag_stream = stderr;
        open_source("#include \"missing.h\"\n");
        scan_all();
      },
      ::testing::ExitedWithCode(4), "cannot open source file");
  // An optional request is a discretionary error and the run goes on.
  open_source("x\n");
  // The last true before the pointer makes the request optional; without it the same miss would
  // end the run with code 4.
  EXPECT_FALSE(open_include_file(false, true, "missing.h", true, false, false, false, true, nullptr));
  EXPECT_TRUE(reported(1852));
  // No directories at all.
  use_directories({});
  EXPECT_EXIT(
      {
        diag_stream = stderr;
        open_include_file(true, true, "any.h", true, false, false, false, false, nullptr);
      },
      ::testing::ExitedWithCode(4), "no directories in search list");
}

}  // namespace
