/*
 * Checks the growable text buffer: how it grows, how formatted text is measured, how released
 * buffers are handed out again and how running out of memory ends the program. The stored length
 * counts the closing NUL, so it is one more than the visible text. The free list outlives a single
 * test, so a buffer from textbuf_acquire may carry a capacity grown elsewhere.
 */
#include "com/driver/text_buf.h"

#include <gtest/gtest.h>

#include <string>

#include "com/driver/host_layer.h"
#include "com/driver/memmgt.h"

namespace {

TEST(TextBuf, AppendGrowsByWholeIncrements) {
  // A fresh buffer: one taken from the free list keeps an earlier capacity.
  text_buf* b = textbuf_create();
  // textbuf_release leaves a buffer without this mark alone, so it is set by hand for the release
  // at the end to take effect.
  b->flags |= TEXTBUF_IN_USE;
  EXPECT_TRUE(textbuf_is_empty(b));
  std::string text(300, 'a');
  textbuf_append(b, text.c_str());
  EXPECT_EQ(b->capacity, 512u);
  EXPECT_EQ(b->length, 301u);
  EXPECT_EQ(textbuf_text(b), text);
  textbuf_append(b, nullptr);  // nothing
  textbuf_append(b, "bc");
  EXPECT_EQ(std::string(textbuf_text(b)), text + "bc");
  textbuf_release(b);
}

TEST(TextBuf, PrintfMeasuresLongTexts) {
  text_buf* b = textbuf_acquire();
  textbuf_set(b, "x=");
  std::string long_name(1000, 'n');
  // The result has 1012 characters: 2 already there, then 4 for "-17:", 1000 for the name and 6
  // for ":2.500".
  textbuf_printf(b, "%d:%s:%.3f", -17, long_name.c_str(), 2.5);
  EXPECT_EQ(std::string(textbuf_text(b)), "x=-17:" + long_name + ":2.500");
  EXPECT_EQ(b->length, std::string(textbuf_text(b)).size() + 1);
  EXPECT_LE(b->length, b->capacity);
  textbuf_release(b);
}

TEST(TextBuf, ReleasedBuffersAreReusedOnceAndKeepTheirCapacity) {
  text_buf* b = textbuf_acquire();
  textbuf_append(b, std::string(600, 'z').c_str());
  uint32_t grown = b->capacity;
  textbuf_release(b);
  textbuf_release(b);  // not in use any more: left alone, not listed twice
  text_buf* again = textbuf_acquire();
  EXPECT_EQ(again, b);
  EXPECT_TRUE(textbuf_is_empty(again));
  EXPECT_EQ(again->capacity, grown);
  // Had the second release listed b again, this call would hand it out while again still uses it.
  text_buf* other = textbuf_acquire();
  EXPECT_NE(other, b);  // the free list held it only once
  textbuf_release(other);
  textbuf_release(again);
}

TEST(TextBuf, SmallEdits) {
  text_buf* b = textbuf_acquire();
  textbuf_set(b, "");
  EXPECT_TRUE(textbuf_is_empty(b));
  // The null ends the argument list; without it the call would read past its arguments.
  textbuf_append_strings(b, "a", "b", "c", nullptr);
  EXPECT_STREQ(textbuf_text(b), "abc");
  textbuf_set(b, "no pair \"here\"");
  textbuf_escape_quote_pair(b);
  EXPECT_STREQ(textbuf_text(b), "no pair \"here\"");
  textbuf_set(b, "say \"\"hi\"\" end");
  textbuf_escape_quote_pair(b);
  EXPECT_STREQ(textbuf_text(b), "say \\\"\\\"hi\"\" end");  // only the first pair
  EXPECT_EQ(b->length, std::string(textbuf_text(b)).size() + 1);
  char* copy = textbuf_copy(b);
  EXPECT_STREQ(copy, textbuf_text(b));
  textbuf_release(b);
  mem_release_all();
}

TEST(TextBuf, GrowthFailureIsReported) {
  // The block runs in a child process, so neither the forced heap failure nor the exit reaches the
  // other tests.
  EXPECT_EXIT(
      {
        text_buf* b = textbuf_create();  // 256 bytes
        host_heap_fail_after(0);
        textbuf_append(b, std::string(1000, 'q').c_str());
      },
      ::testing::ExitedWithCode(4), "Fatal Error: Out of memory in textbuf_reserve\n");
}

}  // namespace
