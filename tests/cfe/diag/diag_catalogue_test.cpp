/*
 * Checks how message texts are parsed into segments, filled from the insert slots and rendered,
 * and how numbers, tags and texts map to one another. Parsing leaves its result in a global
 * segment list that rendering then walks, so the two must run in that order, with the slots set
 * beforehand. The slots are global as well, which is why the cases that fill them clear them
 * first.
 */
#include "cfe/diag/diag_catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cfe/diag/diag_tags.h"
#include "cfe/diag_fixture.h"

namespace {

class DiagCatalogue : public DiagTest {
 protected:
  // Runs the three steps in the order they depend on and copies the bytes out by length. The
  // output buffer is new for each call, so the reported count must equal its whole length. The own
  // position is that of the message itself, against which a %p insert is worded.
  std::string render(const char* text, const source_position* own = nullptr) {
    parse_message_text(text);
    render_message_inserts(own);
    fe_text_buffer* out = create_text_buffer(16);
    std::size_t count = 0;
    render_message_text(out, &count);
    EXPECT_EQ(count, out->length);
    return std::string(out->data, out->length);
  }
};

TEST_F(DiagCatalogue, RendersEveryInsertKind) {
  primary_file(20, "a.c");
  source_file_flags inc{};
  inc.included = true;
  il_source_file* a = source_file_list;
  new_source_file_record(a, 21, 1, const_cast<char*>("b.h"), const_cast<char*>("b.h"),
                         const_cast<char*>("b.h"), inc);
  source_position in_a = at(12, 3), in_b = at(23, 1), own = at(5, 1);

  // A digit from 1 to 3 after an insert picks the slot, and no digit means slot 1. In "%s4" the 4
  // is no slot number, so slot 1 is rendered and the 4 follows as text. A null string renders as
  // nothing but keeps its quotes under %sq, and an unknown insert such as %d stays as written.
  struct Case {
    const char* text;
    const char* s1;
    const char* s2;
    const char* s3;
    const source_position* p1;
    const char* expected;
  } cases[] = {
      {"plain text", nullptr, nullptr, nullptr, nullptr, "plain text\n"},
      {"right operand of \"%%\" is zero", nullptr, nullptr, nullptr, nullptr,
       "right operand of \"%\" is zero\n"},
      {"100%% sure, %s", "X", nullptr, nullptr, nullptr, "100% sure, X\n"},
      {"a %s b", "X", nullptr, nullptr, nullptr, "a X b\n"},
      {"a %sq b", "X", nullptr, nullptr, nullptr, "a \"X\" b\n"},
      {"%sq2 and %s3", "A", "B", "C", nullptr, "\"B\" and C\n"},
      {"[%s]", nullptr, nullptr, nullptr, nullptr, "[]\n"},
      {"[%sq]", nullptr, nullptr, nullptr, nullptr, "[\"\"]\n"},
      {"%s1x %s4", "X", nullptr, nullptr, nullptr, "Xx X4\n"},
      {"found %p", nullptr, nullptr, nullptr, &in_a, "found at line 12\n"},
      {"found %p", nullptr, nullptr, nullptr, &in_b, "found at line 3 of \"b.h\"\n"},
      {"[%t] [%t3]", nullptr, nullptr, nullptr, nullptr, "[] []\n"},
      {"a %[managed] class", nullptr, nullptr, nullptr, nullptr, "a C++/CX class\n"},
      {"%[gcnew] here", nullptr, nullptr, nullptr, nullptr, "ref new here\n"},
      {"take %d**%d", nullptr, nullptr, nullptr, nullptr, "take %d**%d\n"},
  };
  for (const Case& c : cases) {
    clear_diag_inserts();
    diag_inserts.strings[1] = c.s1;
    diag_inserts.strings[2] = c.s2;
    diag_inserts.strings[3] = c.s3;
    diag_inserts.positions[1] = c.p1;
    EXPECT_EQ(render(c.text, &own), c.expected) << c.text;
  }
}

TEST_F(DiagCatalogue, CliWordingFollowsTheMode) {
  cppcli_wording_mode = 1;
  EXPECT_EQ(render("a %[managed] class"), "a managed class\n");
  EXPECT_EQ(render("%[C++/CLI] array"), "C++/CLI array\n");
  cppcli_wording_mode = 0;
  EXPECT_EQ(render("%[C++/CLI] array"), "C++/CX mapping array\n");
  // The name comes with its length, which must count its characters exactly: 10 for "cli::array"
  // and 13 for "C++/CLI array".
  EXPECT_EQ(cli_wording("cli::array", 10)->cli_text, 2470);
  EXPECT_EQ(cli_wording("C++/CLI array", 13)->cx_text, 2473);
}

TEST_F(DiagCatalogue, EntityModifiersAreParsed) {
  // Letters after %n are modifiers and a digit picks the entity slot, so "fd2" is the full
  // declaration form of entity 2.
  parse_message_text("%nfd2 %na %ntT");
  message_segment* s = message_segment_list;
  ASSERT_EQ(s->kind, sgk_entity);
  EXPECT_TRUE(s->mod_full);
  EXPECT_TRUE(s->mod_declared);
  EXPECT_FALSE(s->mod_omit_kind);
  EXPECT_EQ(s->index, 2);
  s = s->next->next;  // past the literal blank
  ASSERT_EQ(s->kind, sgk_entity);
  EXPECT_TRUE(s->mod_args);
  EXPECT_TRUE(s->mod_omit_kind);  // "a" implies "o"
  s = s->next->next;
  EXPECT_TRUE(s->mod_template);
  EXPECT_TRUE(s->mod_full);  // "t" implies "f"
  EXPECT_TRUE(s->mod_tu);
  EXPECT_EQ(s->next->kind, sgk_end);
}

TEST_F(DiagCatalogue, SegmentsAreReusedAndLongQuotedTextsGrow) {
  // With its two quotes this insert is 302 characters, far more than the 16 that render starts its
  // buffer with, so nothing may be cut while it grows.
  std::string long_text(300, 'q');
  clear_diag_inserts();
  diag_inserts.strings[1] = long_text.c_str();
  EXPECT_EQ(render("<%sq>"), "<\"" + long_text + "\">\n");
  message_segment* first = message_segment_list;
  EXPECT_EQ(render("short"), "short\n");
  // The second message takes over the first node of the longer one, and its end segment must
  // follow at once, or leftovers of the earlier text would be rendered too.
  EXPECT_EQ(message_segment_list, first);
  EXPECT_EQ(message_segment_list->next->kind, sgk_end);
}

TEST_F(DiagCatalogue, TextsByNumber) {
  EXPECT_STREQ(message_text(0), "unknown error");
  EXPECT_STREQ(message_text(102), "%sq has already been declared in the current scope");
  EXPECT_STREQ(message_text(1523), "Error limit reached.");
  EXPECT_STREQ(message_text(1522), "");
  EXPECT_STREQ(message_text(1668), "Overflow. Can not take %d**%d");
  // A documented empty number, a message whose text is unknown (shown by
  // its tag) and numbers out of range.
  EXPECT_STREQ(message_text(1), "");
  EXPECT_STREQ(message_text(448), "cfront_multiple_nested_types");
  EXPECT_STREQ(message_text(-1), "");
  EXPECT_STREQ(message_text(2800), "");
  EXPECT_TRUE(message_has_insert(102));
  EXPECT_FALSE(message_has_insert(180));  // "%%" only
  EXPECT_FALSE(message_has_insert(162));
  // The flag picks the lower-case label. An internal error has no label of its own and shows as an
  // error.
  EXPECT_STREQ(severity_label(ds_warning, true), "warning");
  EXPECT_STREQ(severity_label(ds_remark, false), "Remark");
  EXPECT_STREQ(severity_label(ds_internal, false), "Error");
}

TEST_F(DiagCatalogue, TagTableIsSortedAndRoundTrips) {
  EXPECT_EQ(message_tag_count, 2482);
  // Strictly rising order also proves that no tag occurs twice.
  for (int i = 1; i < message_tag_count; ++i)
    ASSERT_LT(std::strcmp(message_tags[i - 1].tag, message_tags[i].tag), 0) << message_tags[i].tag;
  // Going from tag to number and back to the same tag shows that no two tags share a number
  // either.
  for (int i = 0; i < message_tag_count; ++i) {
    ASSERT_EQ(find_message_tag(message_tags[i].tag), message_tags[i].number);
    ASSERT_STREQ(message_tag_of(message_tags[i].number), message_tags[i].tag);
  }
  EXPECT_EQ(find_message_tag("unrecognized_pragma"), 162);
  EXPECT_EQ(find_message_tag("Unrecognized_pragma"), -1);  // exact and case-sensitive
  EXPECT_EQ(find_message_tag("3rd_arg_of_assume_aligned_must_be_integral"), 2553);
  EXPECT_EQ(find_message_tag("zero_length_string"), 25);
  EXPECT_EQ(find_message_tag(""), -1);
  // Number 1 is in range but has neither a text nor a tag, hence null here and not an empty
  // string.
  EXPECT_EQ(message_tag_of(1), nullptr);
}

}  // namespace
