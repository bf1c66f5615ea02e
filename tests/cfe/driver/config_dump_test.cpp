// The configuration dump: header, one line per item in its kind's form, and
// agreement of the target items with the target description.
#include "cfe/driver/config_dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cfe/types/target_desc.h"

namespace {

// dump_configuration writes to a FILE, so the text goes through a temporary file that is rewound,
// read back and removed on closing. Each string keeps its newline. A line of 512 characters or
// more would be split in two and upset the line counts.
std::vector<std::string> dump_lines() {
  std::FILE* f = std::tmpfile();
  dump_configuration(f);
  std::rewind(f);
  std::vector<std::string> lines;
  char buf[512];
  while (std::fgets(buf, sizeof buf, f)) lines.emplace_back(buf);
  std::fclose(f);
  return lines;
}

TEST(ConfigDump, HeaderAndRows) {
  const std::vector<std::string> lines = dump_lines();
  // Three header lines, the last one blank, come before the 669 items.
  ASSERT_EQ(lines.size(), 3u + 669u);
  EXPECT_EQ(lines[0], "/* Configuration data for Wendo C/C++ Front End */\n");
  EXPECT_EQ(lines[1], "/* version 4.9, built on Jan 13 2015 at 22:09:15. */\n");
  EXPECT_EQ(lines[2], "\n");
  EXPECT_EQ(lines[3], "#define ABI_CHANGES_FOR_ARRAY_NEW_AND_DELETE 1\n");
  EXPECT_EQ(lines.back(), "#define WRITE_SIGNOFF_MESSAGE 0\n");
  int defines = 0, undefined = 0, comments = 0;
  std::map<std::string, std::string> by_name;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // rfind with start 0 can match only at the beginning, so this is a prefix test.
    if (l.rfind("#define ", 0) == 0) {
      ++defines;
      // Position 8 is the length of "#define ", where the name begins. For "#define
      // TARG_FLT_MIN_EXP -125" the next blank is at 24 and the line has 30 characters with its
      // newline, so the value gets 30 - 24 - 2 = 4 characters, "-125".
      const std::size_t sp = l.find(' ', 8);
      by_name[l.substr(8, sp - 8)] = l.substr(sp + 1, l.size() - sp - 2);
    } else if (l.find(" not defined */") != std::string::npos) {
      ++undefined;
      // An item that is not defined must be written as a comment, never as a directive.
      EXPECT_EQ(l.rfind("/*      ", 0), 0u) << l;
    } else {
      // What remains are items that have a value but are printed as comments; both are looked up
      // by their full text below.
      ++comments;
    }
  }
  // 560 defines, 107 undefined items and 2 comments add up to the 669 items, so a row that changes
  // its form moves two of these counts.
  EXPECT_EQ(defines, 489 + 71);
  EXPECT_EQ(undefined, 107);
  EXPECT_EQ(comments, 2);
  // Signed 64-bit values, text items exactly as stored, comment items.
  EXPECT_EQ(by_name["TARG_FLT_MIN_EXP"], "-125");
  // A name absent from the dump yields an empty string here, so the comparison fails and the test
  // goes on.
  EXPECT_EQ(by_name["TARG_BIT_FIELD_CONTAINER_SIZE"], "-1");
  EXPECT_EQ(by_name["FIXED_ADDRESS_FOR_MMAP"], "536870912");
  // The stored value includes its own quotes and escapes: in the dump it reads "\\tmp\\" with the
  // backslashes still doubled, ready to be compiled again.
  EXPECT_EQ(by_name["DEFAULT_TMPDIR"], "\"\\\\tmp\\\\\"");
  EXPECT_EQ(by_name["GCC_VERSION_STRING"], "\"\\\"QUARN %m %v mode\\\"\"");
  EXPECT_EQ(by_name["TARG_ALERT_CHAR"], "'\\007'");
  EXPECT_EQ(by_name["CLR_FALLBACK_VERSION"], "L\"v4.0.0\"");
  EXPECT_EQ(by_name["TARG_WCHAR_T_INT_KIND"], "((an_integer_kind)ik_unsigned_short)");
  EXPECT_EQ(by_name["PRINTF_FORMAT_FOR_HOST_LARGE_INTEGER"], "\"%I64d\"");
  bool alt = false, cr = false;
  for (const std::string& l : lines) {
    // Whole lines are compared, newline included, so the spacing inside the comment is checked
    // too.
    alt = alt || l == "/*      ALTERNATE_IL_FILE_FORMAT 0 */\n";
    cr = cr || l == "/*      IGNORE_CARRIAGE_RETURN_IN_SOURCE 1 */\n";
  }
  EXPECT_TRUE(alt);
  EXPECT_TRUE(cr);
}

// The dumped target items are the target description's start values.
TEST(ConfigDump, TargetItemsMatchTheDescription) {
  // Must come before the expected table, which reads the target description's values when it is
  // built.
  init_target_description();
  std::map<std::string, long long> values;
  for (const std::string& l : dump_lines()) {
    char name[128];
    long long v;
    // Only rows with a name and a number after it give 2 conversions; text items and comments are
    // skipped. The width 127 leaves room for the terminating null in name.
    if (std::sscanf(l.c_str(), "#define %127s %lld", name, &v) == 2) values[name] = v;
  }
  // The names are strings and the values come from the description itself, so an item changed on
  // one side only is caught.
  const std::pair<const char*, long long> expected[] = {
      {"TARG_SIZEOF_SHORT", TARG_SIZEOF_SHORT}, {"TARG_ALIGNOF_SHORT", TARG_ALIGNOF_SHORT},
      {"TARG_SIZEOF_INT", TARG_SIZEOF_INT}, {"TARG_ALIGNOF_INT", TARG_ALIGNOF_INT},
      {"TARG_SIZEOF_LONG", TARG_SIZEOF_LONG}, {"TARG_ALIGNOF_LONG", TARG_ALIGNOF_LONG},
      {"TARG_SIZEOF_LONG_LONG", TARG_SIZEOF_LONG_LONG},
      {"TARG_ALIGNOF_LONG_LONG", TARG_ALIGNOF_LONG_LONG},
      {"TARG_SIZEOF_FLOAT", TARG_SIZEOF_FLOAT}, {"TARG_ALIGNOF_FLOAT", TARG_ALIGNOF_FLOAT},
      {"TARG_SIZEOF_DOUBLE", TARG_SIZEOF_DOUBLE}, {"TARG_ALIGNOF_DOUBLE", TARG_ALIGNOF_DOUBLE},
      {"TARG_SIZEOF_LONG_DOUBLE", TARG_SIZEOF_LONG_DOUBLE},
      {"TARG_ALIGNOF_LONG_DOUBLE", TARG_ALIGNOF_LONG_DOUBLE},
      {"TARG_SIZEOF_POINTER", TARG_SIZEOF_POINTER}, {"TARG_ALIGNOF_POINTER", TARG_ALIGNOF_POINTER},
      {"TARG_SIZEOF_NEAR_POINTER", TARG_SIZEOF_NEAR_POINTER},
      {"TARG_SIZEOF_FAR_POINTER", TARG_SIZEOF_FAR_POINTER},
      {"TARG_SIZEOF_PTR_TO_DATA_MEMBER", TARG_SIZEOF_PTR_TO_DATA_MEMBER},
      {"TARG_SIZEOF_PTR_TO_MEMBER_FUNCTION", TARG_SIZEOF_PTR_TO_MEMBER_FUNCTION},
      {"TARG_ALIGNOF_PTR_TO_MEMBER_FUNCTION", TARG_ALIGNOF_PTR_TO_MEMBER_FUNCTION},
      {"TARG_SIZEOF_PTR_TO_VIRTUAL_BASE_CLASS", TARG_SIZEOF_PTR_TO_VIRTUAL_BASE_CLASS},
      {"TARG_SIZEOF_VIRTUAL_FUNCTION_INFO", TARG_SIZEOF_VIRTUAL_FUNCTION_INFO},
      {"TARG_MINIMUM_PACK_ALIGNMENT", TARG_MINIMUM_PACK_ALIGNMENT},
      {"TARG_CHAR_BIT", TARG_CHAR_BIT},
      {"TARG_HAS_SIGNED_CHARS", targ_has_signed_chars()},
      {"TARG_LITTLE_ENDIAN", TARG_LITTLE_ENDIAN},
      {"TARG_FLT_MANT_DIG", TARG_FLT_MANT_DIG}, {"TARG_FLT_MIN_EXP", TARG_FLT_MIN_EXP},
      {"TARG_FLT_MAX_EXP", TARG_FLT_MAX_EXP}, {"TARG_DBL_MANT_DIG", TARG_DBL_MANT_DIG},
      {"TARG_DBL_MIN_EXP", TARG_DBL_MIN_EXP}, {"TARG_DBL_MAX_EXP", TARG_DBL_MAX_EXP},
      {"TARG_LDBL_MANT_DIG", TARG_LDBL_MANT_DIG}, {"TARG_LDBL_MIN_EXP", TARG_LDBL_MIN_EXP},
      {"TARG_LDBL_MAX_EXP", TARG_LDBL_MAX_EXP},
      {"TARG_MAX_CLASS_OBJECT_SIZE", largest_object_size},
      {"TARG_MAX_BASE_CLASS_OFFSET", largest_base_class_offset},
  };
  for (const auto& [name, value] : expected) {
    // Checked first because the subscript below would insert 0 for a missing name, which could
    // pass for a real zero.
    ASSERT_TRUE(values.count(name)) << name;
    EXPECT_EQ(values[name], value) << name;
  }
}

}  // namespace
