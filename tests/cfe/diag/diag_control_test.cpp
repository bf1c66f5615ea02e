#include "cfe/diag/diag_control.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "cfe/diag/diag_tags.h"
#include "cfe/diag_fixture.h"

namespace {

// Builds the token form of a pragma from a compact spelling: numbers are
// integer constants, "#w" a preprocessing number w, "'s'" a string literal,
// words identifiers and anything else a punctuator. Tokens stand at
// consecutive columns of line `seq`.
class PragmaTokens {
 public:
  // The items are moved into the member first because the tokens point into those strings; the
  // loop has to read items_, as the argument is empty by then. A token's column is its index plus
  // one, so in "(", "disable", ":" the colon stands at column 3.
  PragmaTokens(std::uint32_t seq, std::vector<std::string> items) : items_(std::move(items)) {
    std::uint16_t col = 1;
    for (const std::string& s : items_) {
      diag_pragma_token t{};
      t.position = {seq, col++};
      t.text = s.c_str();
      // A lone "-" can't be given as an item, since it lands here and std::stoll throws when it
      // finds no digits.
      if (!s.empty() && (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-')) {
        t.kind = dtk_integer;
        t.value = std::stoll(s);
        // Any 18 digits fit a signed 64-bit value, so longer spellings are flagged as overflow.
        // The item must still fit a long long, as std::stoll throws on anything larger.
        t.overflow = s.size() > 18;
      } else if (s[0] == '#') {
        t.kind = dtk_pp_number;
        t.text = s.c_str() + 1;
      } else if (s[0] == '\'') {
        t.kind = dtk_string;
        t.text = s.c_str() + 1;
        // The length leaves out both quotes, but the text runs on to the closing one: "'a'" has
        // size 3, length 1 and the text a'. A reader has to go by the length and not by the
        // terminating null.
        t.length = static_cast<std::uint32_t>(s.size() - 2);
      } else if (std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_') {
        t.kind = dtk_identifier;
      } else {
        t.kind = dtk_punct;
      }
      tokens_.push_back(t);
    }
    diag_pragma_token end{};
    end.kind = dtk_end;
    end.text = "";
    // The end stands one column past the last item, so a missing token is reported there: after
    // four items that is column 5.
    end.position = {seq, col};
    tokens_.push_back(end);
  }
  // The pointer holds only as long as this object lives. The list ends with a dtk_end token, so a
  // reader needs no count.
  const diag_pragma_token* get() const { return tokens_.data(); }

 private:
  std::vector<std::string> items_;
  std::vector<diag_pragma_token> tokens_;
};

class DiagPragma : public DiagTest {
 protected:
  void SetUp() override {
    DiagTest::SetUp();
    primary_file(50, "a.c");
    // Puts the message number in the output, as in "warning 1236:", so the expected texts also pin
    // which message was issued.
    display_error_number = 1;
  }
  // Answers false when the list was read to its end, even with bad items in it, and true when it
  // broke off where a comma was expected. The tokens are gone after the call, so no setting may
  // depend on them.
  bool pragma(int id, std::vector<std::string> items, std::uint32_t seq = 1) {
    PragmaTokens t(seq, std::move(items));
    return diag_pragma(id, t.get());
  }
  void ms_warning(std::vector<std::string> items, std::uint32_t seq = 1) {
    PragmaTokens t(seq, std::move(items));
    ms_warning_pragma(t.get());
  }
  // The effective severity of message n issued as a warning (2: dropped).
  static int warning_severity(int n) {
    int s = ds_warning;
    effective_message_severity(n, &s);
    return s;
  }
};

TEST_F(DiagPragma, ListPragmasByNumberAndTag) {
  EXPECT_FALSE(pragma(dpk_suppress, {"177", ",", "178"}));
  EXPECT_EQ(warning_severity(177), 2);
  EXPECT_EQ(warning_severity(178), 2);
  // An "=" may stand before the list, and a tag serves as well as a number.
  EXPECT_FALSE(pragma(dpk_default, {"=", "declared_but_not_referenced"}));
  EXPECT_EQ(find_message_tag("declared_but_not_referenced"), 178);
  EXPECT_EQ(warning_severity(178), ds_warning);
  EXPECT_EQ(warning_severity(177), 2);
  EXPECT_FALSE(pragma(dpk_error, {"178"}));
  EXPECT_EQ(warning_severity(178), ds_discretionary);
  EXPECT_FALSE(pragma(dpk_remark, {"178"}));
  EXPECT_EQ(warning_severity(178), ds_remark);
  EXPECT_FALSE(pragma(dpk_warning, {"178"}));
  EXPECT_EQ(warning_severity(178), ds_warning);
  EXPECT_EQ(output(), "");
  // Settings from pragmas are not defaults.
  EXPECT_EQ(message_default_setting[178], 0);
}

TEST_F(DiagPragma, OncePragmaLetsTheFirstReportThrough) {
  pragma(dpk_once, {"178"});
  source_position p = at(3, 1);
  warning_at(178, &p);
  warning_at(178, &p);
  EXPECT_EQ(warning_count, 1);
}

TEST_F(DiagPragma, BadItemsAreWarnings) {
  // Printed columns are one less than token columns and so equal the item's index: 99999 is item
  // 0, the unknown tag item 2 and "+" item 4. A bad item does not stop the list.
  EXPECT_FALSE(pragma(dpk_suppress, {"99999", ",", "no_such_tag", ",", "+"}, 7));
  EXPECT_EQ(output(),
            "a.c(7,0): warning 1236: invalid error number\n\n"
            "a.c(7,2): warning 1237: invalid error tag\n\n"
            "a.c(7,4): warning 1238: expected an error number or error tag\n\n");
  // Items take effect one by one: 177 is already suppressed when the missing comma ends the list,
  // and 178 is left as it was.
  EXPECT_TRUE(pragma(dpk_suppress, {"177", "178"}, 8));
  EXPECT_EQ(output(), "a.c(8,1): warning 254: expected a \",\"\n\n");
  EXPECT_EQ(warning_severity(177), 2);
  EXPECT_EQ(warning_severity(178), ds_warning);  // not reached
  EXPECT_TRUE(pragma(dpk_push, {"x"}, 9));
  EXPECT_EQ(output(), "a.c(9,0): warning 254: expected a \",\"\n\n");
}

TEST_F(DiagPragma, PushAndPop) {
  pragma(dpk_suppress, {"177"});
  // Each push saves the settings as they stand, here with 177 dropped, and at the second push with
  // 177 and 178 as errors. The pops undo this in reverse, so the default given to 178 after the
  // second push is gone after the first pop.
  pragma(dpk_push, {});
  pragma(dpk_error, {"177", ",", "178"});
  pragma(dpk_push, {});
  pragma(dpk_default, {"178"});
  EXPECT_EQ(warning_severity(178), ds_warning);
  pragma(dpk_pop, {});
  EXPECT_EQ(warning_severity(177), ds_discretionary);
  EXPECT_EQ(warning_severity(178), ds_discretionary);
  pragma(dpk_pop, {});
  EXPECT_EQ(warning_severity(177), 2);
  EXPECT_EQ(warning_severity(178), ds_warning);
  EXPECT_EQ(output(), "");
  pragma(dpk_pop, {}, 12);
  // With nothing saved, the extra pop only warns and 177 stays dropped.
  EXPECT_EQ(output(), "a.c(12,0): warning 1775: Invalid diagpop pragma. Nothing to pop for \n\n");
  EXPECT_EQ(warning_severity(177), 2);
}

TEST_F(DiagPragma, MicrosoftWarningPragma) {
  // The number is a Microsoft warning number and not a message number; 4101 maps to message 178.
  ms_warning({"(", "disable", ":", "4101", ")"});
  EXPECT_EQ(warning_severity(178), 2);
  EXPECT_EQ(message_default_setting[178], 2);  // as default
  // "default" restores the default setting, which "disable" has just made.
  ms_warning({"(", "default", ":", "4101", ")"});
  EXPECT_EQ(warning_severity(178), 2);
  // "error" makes the mapped messages errors.
  ms_warning({"(", "error", ":", "4101", "4706", ")"});
  EXPECT_EQ(warning_severity(178), ds_error);
  EXPECT_EQ(warning_severity(188), ds_error);
  // Two Microsoft numbers have set three messages, so one of them can stand for several.
  EXPECT_EQ(warning_severity(1780), ds_error);
  // Levels 1-3 make warnings; an unknown warning number changes nothing.
  ms_warning({"(", "#3", ":", "4101", "9999", ";", "disable", ":", "e1234", ")"});
  EXPECT_EQ(warning_severity(178), ds_warning);
  // The "e" prefix gives a message by its own number, without the mapping. The ";" starts a second
  // clause, which takes effect although the first held an unknown number.
  EXPECT_EQ(warning_severity(1234), 2);
  EXPECT_EQ(output(), "");
}

TEST_F(DiagPragma, MicrosoftWarningOnceThenRemark) {
  ms_warning({"(", "once", ":", "4101", ")"});
  source_position p = at(5, 1);
  warning_at(178, &p);
  EXPECT_EQ(warning_count, 1);
  // Afterwards a remark, also by default: below the reporting threshold.
  EXPECT_EQ(warning_severity(178), ds_remark);
  EXPECT_EQ(message_default_setting[178], ds_remark);
  warning_at(178, &p);
  EXPECT_EQ(warning_count, 1);
}

TEST_F(DiagPragma, MicrosoftWarningSyntaxErrors) {
  ms_warning({"disable"}, 4);
  EXPECT_EQ(output(), "a.c(4,0): error 126: expected a \"(\"\n\n");
  ms_warning({"(", "bogus", ":", "4101", ")"}, 5);
  EXPECT_EQ(output(), "a.c(5,1): warning 1631: Syntax error in 'warning' pragma. Ignored.\n\n");
  ms_warning({"(", "disable", "4101", ")"}, 6);
  EXPECT_EQ(output(), "a.c(6,2): warning 1631: Syntax error in 'warning' pragma. Ignored.\n\n");
  ms_warning({"(", "disable", ":", "4101"}, 7);
  EXPECT_EQ(output(), "a.c(7,4): error 18: expected a \")\"\n\n");
  // The missing parenthesis is noticed only after the list was applied, so 178 is dropped in spite
  // of the error.
  EXPECT_EQ(warning_severity(178), 2);
  // "once" with a message number out of range is refused, not stored.
  ms_warning({"(", "once", ":", "e99999", ")"}, 8);
  EXPECT_EQ(output(), "a.c(8,3): warning 1631: Syntax error in 'warning' pragma. Ignored.\n\n");
  ms_warning({"(", "once", ":", "e2816", ")"}, 9);
  EXPECT_EQ(output(), "a.c(9,3): warning 1631: Syntax error in 'warning' pragma. Ignored.\n\n");
}

TEST_F(DiagPragma, MessagePragmaWritesItsStrings) {
  testing::internal::CaptureStdout();
  {
    PragmaTokens t(3, {"(", "'hello, '", ",", "'world'", ")"});
    message_pragma(t.get());
  }
  // The comma token only separates the two strings; the one in the output belongs to the first
  // string. The line goes to standard output with a newline added, not to the diagnostics.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello, world\n");
  EXPECT_EQ(output(), "");
  testing::internal::CaptureStdout();
  {
    PragmaTokens t(4, {"(", "'a'", "42", ")"});
    message_pragma(t.get());
  }
  // The string read before the bad token is still written, and the warning comes in addition.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "a\n");
  EXPECT_EQ(output(), "a.c(4,2): warning 1632: Syntax error in 'message' pragma. Ignored.\n\n");
  message_pragma_output_enabled = 0;
  testing::internal::CaptureStdout();
  {
    PragmaTokens t(5, {"(", "'quiet'", ")"});
    message_pragma(t.get());
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The switch is global and would silence later cases if left at 0.
  message_pragma_output_enabled = 1;
}

TEST_F(DiagPragma, RepeatTableAnswersOncePerPosition) {
  source_position p = at(9, 4);
  EXPECT_FALSE(message_seen_at_position(500, &p, ds_error));
  note_message_at_position(ds_error, &p, 500);
  EXPECT_TRUE(message_seen_at_position(500, &p, ds_error));
  source_position q = at(9, 5);
  EXPECT_FALSE(message_seen_at_position(500, &q, ds_error));
  // The severity is part of the key, so the same number at the same place counts as new when
  // issued as a warning.
  EXPECT_FALSE(message_seen_at_position(500, &p, ds_warning));
  // Line and column each go in plus one, 9 as 10 and 4 as 5, so a zero in either does not turn the
  // product into 0. Here 10 * 5 * 7 * 500 = 175000, and modulo 983 that is slot 26.
  EXPECT_EQ(position_message_hash(&p, ds_error, 500), (10u * 5u * 7u * 500u) % 983u);
  init_diagnostics_for_tu();  // the table is per unit
  EXPECT_FALSE(message_seen_at_position(500, &p, ds_error));
}

TEST_F(DiagPragma, UnusedWarningState) {
  EXPECT_EQ(unused_warnings_state(), 0);
  pragma(dpk_suppress, {"178"});
  // Dropping 178 brings the state to 2, and making 552 a remark adds 1, which gives 3.
  EXPECT_EQ(unused_warnings_state(), 2);
  pragma(dpk_remark, {"552"});
  EXPECT_EQ(unused_warnings_state(), 3);
  // A remark counts as suppressed here, although its setting is not 2.
  EXPECT_TRUE(message_is_suppressed(552));
  EXPECT_EQ(replace_message_severity(552, ds_warning), ds_remark);
  // The answer 0 stands for no replacement, as 553 has no setting of its own.
  EXPECT_EQ(replace_message_severity(553, ds_warning), 0);
  EXPECT_EQ(message_severity_setting[553], 0);
  EXPECT_TRUE(diag_severity_is_error(102, ds_error));
  EXPECT_FALSE(diag_severity_is_error(552, ds_warning));
}

}  // namespace
