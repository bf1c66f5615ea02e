/*
 * Exercises the string pool, whose saved, copied and formatted texts live in memory that
 * mem_release_all drops. Most tests compare returned addresses: an equal address means that an
 * existing string was handed back, a different one that a new copy was made. The rest check how
 * blocks are placed in chunks, the measuring formatters, the one-item pattern matcher and the
 * number-to-text helpers. A pointer from the pool must not outlive the test that got it, since the
 * fixture releases the memory after each one.
 */
#include "com/driver/string_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/driver/memmgt.h"

namespace {

class StringPoolTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends a test early, so names interned there cannot satisfy a lookup in
  // the next test.
  void TearDown() override { mem_release_all(); }
};

TEST_F(StringPoolTest, ShortStringsAreInternedLongOnesCopied) {
  const char* a = strpool_save("ten_chars_");
  // A separate buffer with the same characters proves that the lookup compares contents; two equal
  // literals could share one address anyway.
  std::string same = "ten_chars_";
  EXPECT_EQ(strpool_save(same.c_str()), a);
  EXPECT_NE(strpool_save("ten_chars!"), a);

  std::string forty(40, 'f');
  const char* b = strpool_save(forty.c_str());
  const char* c = strpool_save(forty.c_str());
  EXPECT_NE(b, c);
  EXPECT_STREQ(b, c);

  std::string thirty_one(31, 't');  // 32 bytes with the NUL: not interned
  EXPECT_NE(strpool_save(thirty_one.c_str()), strpool_save(thirty_one.c_str()));
  // 30 characters and the NUL make 31 bytes, the largest size that is still shared.
  std::string thirty(30, 't');
  EXPECT_EQ(strpool_save(thirty.c_str()), strpool_save(thirty.c_str()));
  EXPECT_EQ(strpool_save(nullptr), nullptr);
  // A prefix of an interned string is a different string.
  EXPECT_STREQ(strpool_save("ten_chars"), "ten_chars");
}

TEST_F(StringPoolTest, InternedStringsSurviveTheFilePoolOnlyUntilItIsReleased) {
  const char* a = strpool_save("name");
  EXPECT_EQ(strpool_save("name"), a);
  // From here on a points to released memory, so it is neither read nor compared: a new string
  // could even land on the same address.
  mem_release_all();
  // The pool forgot its interned names with the file pool.
  const char* b = strpool_save("name");
  EXPECT_STREQ(b, "name");
  EXPECT_EQ(strpool_save("name"), b);
}

// More names than the table's first size: each is still found after the
// table has grown, and the grown table is emptied with the file pool.
TEST_F(StringPoolTest, ManyNamesStayInternedAsTheTableGrows) {
  std::vector<const char*> first;
  // The temporary name dies at the end of the statement, so the stored pointers stay good only
  // because the pool keeps its own copy.
  for (int i = 0; i < 40000; ++i) first.push_back(strpool_save(("a" + std::to_string(i)).c_str()));
  for (int i = 0; i < 40000; ++i) {
    const std::string name = "a" + std::to_string(i);
    ASSERT_STREQ(first[i], name.c_str());
    ASSERT_EQ(strpool_save(name.c_str()), first[i]) << name;
  }
  mem_release_all();
  const char* again = strpool_save("a17");
  EXPECT_STREQ(again, "a17");
  EXPECT_EQ(strpool_save("a17"), again);
  EXPECT_NE(strpool_save("a18"), again);
}

TEST_F(StringPoolTest, LargeBlocksGetAChunkOfTheirOwn) {
  std::string block(9000, 'b');
  const char* first = static_cast<const char*>(strpool_copy_aligned(block.size(), block.data()));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 8, 0u);
  // The chunk has 9000 + 8176 data bytes: 8176 more fit after the block.
  std::string more(8176, 'm');
  // 9000 is a multiple of 8, so the next aligned block starts right behind it without padding, and
  // its 8176 bytes use up the chunk exactly.
  const char* second = static_cast<const char*>(strpool_copy_aligned(more.size(), more.data()));
  EXPECT_EQ(second, first + 9000);
  // Not even one byte is left, so this one must come from another chunk.
  const char* third = static_cast<const char*>(strpool_copy_aligned(1, "x"));
  EXPECT_NE(third, second + 8176);
  EXPECT_EQ(std::string(first, 9000), block);
}

TEST_F(StringPoolTest, RecycledChunksAreReused) {
  std::string big(9000, 'r');
  const char* first = strpool_save(big.c_str());
  strpool_recycle();
  const char* again = strpool_save(big.c_str());
  EXPECT_EQ(again, first);  // the spare chunk was large enough
}

TEST_F(StringPoolTest, PrintfMeasuresEveryConversion) {
  const char* arg = "kept";
  // A bare "%s" gives back the argument itself, not a copy, so the result lives only as long as
  // the argument does.
  EXPECT_EQ(strpool_printf("%s", arg), arg);
  EXPECT_EQ(strpool_printf(nullptr), nullptr);
  // Conversions beyond %c %d %s are measured too.
  std::string expected = "x=3.14159265358979 y=ffffffffffffffff z=" + std::string(200, 'z');
  const char* text =
      strpool_printf("x=%.14f y=%llx z=%s", 3.14159265358979, 0xffffffffffffffffULL, std::string(200, 'z').c_str());
  EXPECT_EQ(text, expected);
  char small[8];
  // The returned address tells where the text went: the caller's buffer if it fits with its NUL,
  // pool memory otherwise. Callers must therefore use the result and not the buffer.
  EXPECT_EQ(strpool_printf_into(small, sizeof small, "%d", 42), small);
  EXPECT_STREQ(small, "42");
  char* spilled = strpool_printf_into(small, sizeof small, "%s", "longer than eight");
  EXPECT_NE(spilled, small);
  EXPECT_STREQ(spilled, "longer than eight");
  EXPECT_EQ(strpool_printf_phase(small, sizeof small, "%s", "1234567"), small);  // 8 bytes fit exactly
  // Eight characters need nine bytes with the NUL, one more than small holds.
  char* phase = strpool_printf_phase(small, sizeof small, "%s", "12345678");
  EXPECT_NE(phase, small);
  EXPECT_STREQ(phase, "12345678");
  EXPECT_STREQ(strpool_printf_file("%s", "copy"), "copy");
}

TEST_F(StringPoolTest, PercentPatternMatch) {
  struct Case {
    const char* name;
    const char* pattern;
    const char* expected;  // null: no match
  } cases[] = {
      {"foo_bar.c", "foo_%s.c", "bar"},
      {"foo_bar.c", "foo_%s", "bar.c"},
      {"foo_bar.c", "%s.c", "foo_bar"},
      {"foo_bar.c", "baz_%s.c", nullptr},
      {"foo_bar.h", "foo_%s.c", nullptr},
      {"foo_.c", "foo_%s.c", ""},
      {"a%b_x", "a%b_%s", "x"},  // the last '%' is the item
  };
  for (const Case& c : cases) {
    const char* got = match_percent_pattern(c.name, c.pattern);
    // Null means no match, while an empty string is a match with nothing between prefix and
    // suffix, as in "foo_.c" against "foo_%s.c".
    if (!c.expected)
      EXPECT_EQ(got, nullptr) << c.name << " " << c.pattern;
    else
      EXPECT_STREQ(got, c.expected) << c.name << " " << c.pattern;
  }
  std::string long_middle(100, 'm');
  std::string name = "p_" + long_middle + ".c";
  EXPECT_EQ(std::string(match_percent_pattern(name.c_str(), "p_%s.c")), long_middle);
}

TEST_F(StringPoolTest, SmallTextUtilities) {
  EXPECT_STREQ(strip_sf_prefix("SF12.name"), "name");
  EXPECT_STREQ(strip_sf_prefix("SF.name"), "name");
  EXPECT_STREQ(strip_sf_prefix("SFx.name"), "SFx.name");
  EXPECT_STREQ(strip_sf_prefix("plain"), "plain");

  // The low word comes first and the high word second, so (0, 1) is 2 to the power 32. Short
  // values are padded to eight digits.
  EXPECT_STREQ(hex64_to_text(0x12345678, 0), "0x12345678");
  EXPECT_STREQ(hex64_to_text(0, 1), "0x100000000");
  EXPECT_STREQ(hex64_to_text(0, 0), "0x00000000");
  EXPECT_STREQ(u64_to_text(0xffffffff, 0xffffffff), "18446744073709551615");
  EXPECT_STREQ(s64_to_text(0, 0x80000000), "-9223372036854775808");
  EXPECT_STREQ(s64_to_text(5, 0), "5");

  // Each result stays valid for the next 7 calls.
  const char* first = u64_to_text(1, 0);
  for (int i = 0; i < 7; ++i) u64_to_text(2, 0);
  EXPECT_STREQ(first, "1");

  ::testing::internal::CaptureStdout();
  // All ones prints as unsigned, signed and hexadecimal, while 7, which reads the same signed or
  // unsigned, prints its decimal form once.
  print_int64(7, 0);
  print_int64(0xffffffff, 0xffffffff);
  uint32_t words[2] = {0x10, 0};
  print_int64_at(words);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "7 0x00000007\n18446744073709551615 -1 0xffffffffffffffff\n16 0x00000010\n");
}

}  // namespace
