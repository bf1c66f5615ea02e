// The header stop of a primary source: which directives form the prefix,
// where it ends, and what keeps a header file from being made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfe/pch/pch_files.h"

namespace {

struct stop_case {
  const char* name;
  const char* source;
  const char* hdrstop;  // the -Xhdrstop file, or ""
  bool found;
  // The directive texts of the prefix ("code:text"), last one the stop.
  std::vector<std::string> prefix;
  bool blocked;
};

std::vector<std::string> texts(const std::vector<pch_check_record>& list) {
  std::vector<std::string> out;
  for (const pch_check_record& r : list) out.push_back(std::to_string(r.value) + ":" + r.text);
  return out;
}

TEST(HeaderStop, Table) {
  const stop_case cases[] = {
      {"includes and definitions", "#include <a.h>\n#define X 1\n#include \"b.h\"\nint x;\n#include <c.h>\n", "", true,
       {"6:<a.h>", "7:X 1", "6:\"b.h\""}, false},
      {"no directive first", "int x;\n#include <a.h>\n", "", false, {}, false},
      {"only an undef: no candidate", "#undef X\nint x;\n", "", false, {}, false},
      // Comments, splices and blank lines are skipped; white space runs
      // become one blank outside literals; a comment inside a string stays.
      {"comments and splices",
       "/* head\n   comment */\n\n#define  F(a) \\\n   ((a) + 1) // tail\n#define S \"/* x  y */\"\nint y;\n", "", true,
       {"7:F(a) ((a) + 1)", "7:S \"/* x  y */\""}, false},
      {"CRLF lines and a byte-order mark", "\xEF\xBB\xBF#include <a.h>\r\n#define Y 2\r\nint y;\r\n", "", true,
       {"6:<a.h>", "7:Y 2"}, false},
      // A conditional group: its closing #endif is the last candidate; the
      // directives inside it are part of the prefix.
      {"closed conditional", "#ifndef G\n#define G\n#include <a.h>\n#endif\nint z;\n", "", true,
       {"2:G", "7:G", "6:<a.h>", "5:"}, false},
      {"open conditional", "#include <a.h>\n#ifdef G\n#include <b.h>\nint z;\n#endif\n", "", true, {"6:<a.h>"}, false},
      {"unbalanced endif", "#include <a.h>\n#endif\nint z;\n", "", false, {}, false},
      // "#pragma hdrstop" and the hdrstop file end the prefix where they
      // stand; #line, a line marker and "#pragma no_pch" block the file.
      {"pragma hdrstop", "#include <a.h>\n#pragma hdrstop\n#include <b.h>\nint z;\n", "", true,
       {"6:<a.h>", "11:hdrstop"}, false},
      {"hdrstop file", "#include <a.h>\n#include \"s.h\"\n#include <b.h>\nint z;\n", "s.h", true,
       {"6:<a.h>", "6:\"s.h\""}, false},
      {"line directive", "#line 10 \"x.c\"\n#include <a.h>\nint z;\n", "", true, {"9:10 \"x.c\"", "6:<a.h>"}, true},
      {"line marker", "# 1 \"x.c\"\n#include <a.h>\nint z;\n", "", true, {"13:1 \"x.c\"", "6:<a.h>"}, true},
      {"pragma no_pch", "#include <a.h>\n#pragma no_pch\nint z;\n", "", true, {"6:<a.h>", "11:no_pch"}, true},
      {"empty source", "", "", false, {}, false},
      {"unterminated comment", "#include <a.h>\n/* never closed\n", "", true, {"6:<a.h>"}, false},
  };
  for (const stop_case& c : cases) {
    std::vector<pch_check_record> list;
    bool blocked = false;
    bool found = find_header_stop(c.source, c.hdrstop, &list, &blocked);
    EXPECT_EQ(found, c.found) << c.name;
    if (!found) continue;
    EXPECT_EQ(texts(list), c.prefix) << c.name;
    EXPECT_EQ(blocked, c.blocked) << c.name;
  }
}

// The stop records its first line, and the stop directive its last one (a
// spliced directive ends on a later line).
TEST(HeaderStop, Lines) {
  std::vector<pch_check_record> list;
  bool blocked = false;
  ASSERT_TRUE(find_header_stop("\n#include <a.h>\n/* a\n b */ #define L \\\n 1\nint x;\n", "", &list, &blocked));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].position.seq, 2u);
  EXPECT_EQ(list[1].position.seq, 3u);
  EXPECT_EQ(list[1].matched, 5);
}

}  // namespace
