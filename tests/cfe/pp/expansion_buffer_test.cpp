// The size limit of the macro expansion texts: growth up to 4 GiB - 1
// bytes, a request past it refused (catastrophe 1908), and no wrap of the
// sum for huge requests. Reaching the limit through the compiler takes
// gigabytes; the arithmetic is checked here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "cfe/diag/line_map.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/pp/expansion_buffer.h"

namespace {

constexpr std::size_t kMax = max_expansion_text_size;

std::size_t grown(std::size_t capacity, std::size_t used, std::size_t request) {
  std::size_t result = 0;
  EXPECT_TRUE(grown_text_capacity(capacity, used, request, &result)) << capacity << " " << used << " " << request;
  return result;
}

TEST(ExpansionBuffer, LargestTextIsFourGiBLessOne) { EXPECT_EQ(kMax, std::size_t(0xFFFFFFFFu)); }

TEST(ExpansionBuffer, GrowsToTheNeedPlusATenthAndAtLeastDoubles) {
  struct {
    std::size_t capacity, used, request, expected;
  } cases[] = {
      {0, 0, 0, 0},
      {15, 10, 10, 30},       // doubling wins over 20 + 2
      {100, 100, 1000, 1210},  // the need and a tenth wins over 200
      {1000, 1000, 1, 2000},
  };
  for (const auto& c : cases) EXPECT_EQ(grown(c.capacity, c.used, c.request), c.expected) << c.capacity << " " << c.request;
}

TEST(ExpansionBuffer, LargeTextsGrowByAnEighth) {
  // Past 64 MiB a text no longer doubles: a gigabyte text would take
  // another gigabyte it may never use.
  constexpr std::size_t MiB = std::size_t(1) << 20;
  EXPECT_EQ(grown(32 * MiB, 32 * MiB, 1), 64 * MiB);
  EXPECT_EQ(grown(1024 * MiB, 1024 * MiB, 1), 1152 * MiB);
  // The need and a tenth still wins over the eighth.
  EXPECT_EQ(grown(1024 * MiB, 1024 * MiB, 1024 * MiB), 2048 * MiB + 2048 * MiB / 10);
}

TEST(ExpansionBuffer, GrowthStopsAtTheLargestText) {
  // The eighth or the tenth would pass it: the capacity is the limit itself.
  EXPECT_EQ(grown(std::size_t(3900) << 20, std::size_t(3900) << 20, 1), kMax);
  EXPECT_EQ(grown(0, 0, std::size_t(4000) << 20), kMax);
  // A request that fills the text exactly is still granted.
  EXPECT_EQ(grown(kMax - 1, kMax - 1, 1), kMax);
  EXPECT_EQ(grown(1024, 0, kMax), kMax);
  EXPECT_EQ(grown(kMax, kMax, 0), kMax);
  // A container that rounded its capacity past the limit is not grown past it.
  EXPECT_EQ(grown(std::size_t(6) << 30, std::size_t(3) << 30, 10), kMax);
}

TEST(ExpansionBuffer, RequestsPastTheLargestTextAreRefused) {
  struct {
    std::size_t used, request;
  } cases[] = {
      {kMax, 1},
      {1, kMax},
      {0, kMax + 1},
      {std::size_t(2) << 30, std::size_t(2) << 30},  // exactly 4 GiB
      {10, SIZE_MAX},                                 // the sum would wrap
      {SIZE_MAX, 10},
      {kMax + 1, 0},
  };
  for (const auto& c : cases) {
    std::size_t result = 12345;
    EXPECT_FALSE(grown_text_capacity(kMax, c.used, c.request, &result)) << c.used << " " << c.request;
    EXPECT_EQ(result, 12345u);
  }
}

TEST(ExpansionBuffer, ReserveKeepsTextAndGrowsWhenFull) {
  std::string text = "abc";
  source_position where{};
  reserve_expansion_text(&text, 1000, &where);
  EXPECT_EQ(text, "abc");
  EXPECT_GE(text.capacity(), 1003u);
  // Exactly the capacity asked, not the container's own doubling.
  EXPECT_LT(text.capacity(), 2000u);
}

TEST(ExpansionBuffer, ExpansionTextKeepsItsBytesAndRoomForHeaderAndEndMark) {
  expansion_text text;
  source_position where{};
  std::string expected;
  // Grown many times over: each growth keeps what was written.
  for (int i = 0; i < 5000; ++i) {
    const std::string piece = std::to_string(i) + " ";
    reserve_expansion_text(&text, piece.size(), &where);
    std::memcpy(text.data() + text.used, piece.data(), piece.size());
    text.used += piece.size();
    expected += piece;
    ASSERT_GE(text.room, text.used);
  }
  EXPECT_EQ(text.str(), expected);
  // The block keeps the header in front and room for the end mark.
  const std::size_t n = text.size();
  char* block = text.release();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(std::string(block + expansion_text_header, n), expected);
  block[expansion_text_header + n] = 0;
  block[expansion_text_header + n + 1] = 1;
  fe_free(block);
  // An empty text still hands over a block for the header and the mark.
  expansion_text empty;
  char* small = empty.release();
  ASSERT_NE(small, nullptr);
  fe_free(small);
}

TEST(ExpansionBuffer, OverflowingExpansionTextIsCatastrophe1908) {
  expansion_text text;
  source_position where{};
  reserve_expansion_text(&text, 3, &where);
  text.used = 3;
  EXPECT_EXIT(reserve_expansion_text(&text, kMax - 2, &where), ::testing::ExitedWithCode(4),
              "an internal buffer would be too large");
}

TEST(ExpansionBuffer, OverflowingRequestIsCatastrophe1908) {
  std::string text = "abc";
  source_position where{};
  EXPECT_EXIT(reserve_expansion_text(&text, kMax - 2, &where), ::testing::ExitedWithCode(4),
              "an internal buffer would be too large");
}

}  // namespace
