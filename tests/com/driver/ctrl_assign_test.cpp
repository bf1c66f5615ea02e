/*
 * Feeds assignment texts and mode flags to parse_ctrl_assignments, then reads the stored values
 * back through ctrl_num, value_of and ctrl_list_contains and the diagnostics through reports().
 * The control table, the recorded reports and flags such as in_routine are global, so each call in
 * a test builds on the ones before it. Loops over independent cases therefore call SetUp() again
 * at the top of each pass. The last tests use a temporary file to check how %file items turn lines
 * into list items.
 */
#include "com/driver/ctrl_assign.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "com/driver/errors.h"
#include "com/ctrl_test_support.h"

namespace {

using CtrlAssignTest = ControlsTest;

TEST_F(CtrlAssignTest, NumbersSumsAndIncrements) {
  struct Step {
    const char* text;
    int32_t xopt;
  } steps[] = {
      {"xopt=2+2", 4}, {"xopt+=1", 5}, {"xopt-=2", 3}, {"xopt=5-1-1", 3}, {"xopt", 4},  // bare 4
  };
  // There is no SetUp() in this loop, so each step starts from the value the previous one left:
  // 2+2 gives 4, += 1 gives 5, -= 2 gives 3. Terms are taken from left to right: 5-1-1 is (5-1)-1
  // = 3, where grouping from the right would give 5.
  for (const Step& s : steps) {
    EXPECT_EQ(parse_ctrl_assignments(s.text, 0), 0) << s.text;
    EXPECT_EQ(ctrl_num(CTRL_xopt), s.xopt) << s.text;
  }
  // Only the last step changes an explicit value by another explicit one.
  ASSERT_EQ(reports().size(), 1u);
  // The step xopt=5-1-1 stores 3 over 3 and += and -= are incremental, so none of them warns. The
  // single report comes from the bare name changing 3 to 4.
  EXPECT_EQ(reports()[0].number, 1809);
}

TEST_F(CtrlAssignTest, SeveralAssignmentsWithoutSeparators) {
  EXPECT_EQ(parse_ctrl_assignments("xopt=3,alias=2", 0), 0);
  EXPECT_EQ(ctrl_num(CTRL_xopt), 3);
  EXPECT_EQ(ctrl_num(CTRL_alias), 2);
  // A name may follow a value directly: in "space=1smallcode=0" the number ends at the first
  // letter, and a bracketed list ends at "]".
  EXPECT_EQ(parse_ctrl_assignments("space=1smallcode=0unrollvar=[16,0,0]mopt=3", 0), 0);
  EXPECT_EQ(value_of(CTRL_smallcode), "0");
  // value_of joins the items of a list with "+", whatever form they were written in.
  EXPECT_EQ(value_of(CTRL_unrollvar), "16+0+0");
  EXPECT_EQ(ctrl_num(CTRL_mopt), 3);
  EXPECT_TRUE(reports().empty());
}

TEST_F(CtrlAssignTest, NameListsAndPlusMinusItems) {
  EXPECT_EQ(parse_ctrl_assignments("c=cp+rtti-exceptions", 0), 0);
  EXPECT_EQ(value_of(CTRL_c), "cp+rtti-exceptions");
  // A "-" item stays in the list and shows in its text, but the lookup answers 0 for it.
  EXPECT_EQ(ctrl_list_contains(CTRL_c, "exceptions"), 0);
  EXPECT_EQ(parse_ctrl_assignments("c-=rtti", 0), 0);
  EXPECT_EQ(ctrl_list_contains(CTRL_c, "rtti"), 0);
  EXPECT_EQ(ctrl_list_contains(CTRL_c, "cp"), 1);
  // An incremental change does not edit the old items. It wraps them as a group and appends the
  // new one, so rtti now occurs twice, and the later "-rtti" must win over the earlier "+rtti" in
  // the lookup.
  EXPECT_EQ(value_of(CTRL_c), "(cp+rtti-exceptions)-rtti");
  EXPECT_EQ(parse_ctrl_assignments("inline=foo:1+bar", 0), 0);
  EXPECT_EQ(value_of(CTRL_inline), "foo:1+bar");
  // "%" keeps a separator inside a value; a single unchecked list takes
  // everything up to "," or ":".
  EXPECT_EQ(parse_ctrl_assignments("noinline=a%+b", 0), 0);
  EXPECT_EQ(value_of(CTRL_noinline), "a+b");
  // One item shows that the escaped "+" did not split the value; value_of alone could not tell
  // "a+b" from two items a and b.
  EXPECT_EQ(ctrl_items(CTRL_noinline)->next, nullptr);
  EXPECT_EQ(parse_ctrl_assignments("main=my-main+x=1", 0), 0);
  EXPECT_EQ(value_of(CTRL_main), "my-main+x=1");
  EXPECT_TRUE(reports().empty());
}

TEST_F(CtrlAssignTest, OptimisationGroupAndPresets) {
  EXPECT_EQ(parse_ctrl_assignments("O", 0), 0);  // default level 2
  EXPECT_EQ(ctrl_num(CTRL_xopt), 5);
  EXPECT_EQ(value_of(CTRL_unrollssa), "16+10+0");
  EXPECT_EQ(ctrl_num(CTRL_inlinesize), 256);
  // Values that come from the group are marked implicit, not explicit, which keeps them apart from
  // settings the user wrote for the control itself.
  EXPECT_TRUE(ctrl_table[CTRL_xopt].flags & CF_IMPLICIT);
  EXPECT_FALSE(ctrl_table[CTRL_xopt].flags & CF_EXPLICIT);
  EXPECT_TRUE(reports().empty());

  struct Case {
    const char* text;
    int32_t xopt, debugthis, space;
  } cases[] = {
      {"O0", 0, 0, 1}, {"O1", 0, 0, 1}, {"O3", 5, 0, 1}, {"O5", 5, 0, 1},
      {"Od", 2, 1, 1}, {"O=d", 2, 1, 1}, {"Os", 5, 0, 4}, {"O=s", 5, 0, 4},
  };
  for (const Case& c : cases) {
    // A fresh table for each case keeps one preset from showing through the next: Od turns
    // debugthis on, while the following Os case expects it to be 0.
    SetUp();
    EXPECT_EQ(parse_ctrl_assignments(c.text, 0), 0) << c.text;
    EXPECT_EQ(ctrl_num(CTRL_xopt), c.xopt) << c.text;
    EXPECT_EQ(ctrl_num(CTRL_debugthis), c.debugthis) << c.text;
    EXPECT_EQ(ctrl_num(CTRL_space), c.space) << c.text;
    EXPECT_TRUE(reports().empty()) << c.text;
  }
  SetUp();
  EXPECT_EQ(parse_ctrl_assignments("O3", 0), 0);
  EXPECT_EQ(value_of(CTRL_userange), "1+0+0");
  EXPECT_EQ(ctrl_num(CTRL_reorder), 2);
}

TEST_F(CtrlAssignTest, PresetOverridingAnExplicitSettingWarns) {
  parse_ctrl_assignments("xopt=3", 0);
  parse_ctrl_assignments("O2", 0);
  // The later preset still wins over the explicit 3; the warning only tells the user about it.
  EXPECT_EQ(ctrl_num(CTRL_xopt), 5);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].kind, 'W');
  EXPECT_EQ(reports()[0].number, 1809);
  // The recorded text holds the message arguments joined by "|", not the finished sentence.
  EXPECT_EQ(reports()[0].text, "xopt|an implicit specification.");
  // Two explicit settings of different values.
  recorded_reports().clear();
  parse_ctrl_assignments("alias=1", 0);
  parse_ctrl_assignments("alias=2", 0);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].text, "alias|another explicit specification.");
  // Low-priority ("-XY") and incremental settings do not warn.
  recorded_reports().clear();
  parse_ctrl_assignments("alias=3", CM_LOW);
  // xopt is 5 from the O2 above, so this gives 6, the top of its 0 .. 6 range, and no range error
  // can disturb the check for silence.
  parse_ctrl_assignments("xopt+=1", 0);
  EXPECT_TRUE(reports().empty());
}

TEST_F(CtrlAssignTest, ErrorsLeaveTheControlAndGoOn) {
  struct Case {
    const char* text;
    const char* report;
  } cases[] = {
      {"O=7", "Out of range value (7) of control-group O. Must be in 0 .. 5"},
      {"O=x", "Expecting integral values of group O"},
      {"Q=1", "Unrecognized control-group Q"},
      {"nosuch=1", "Unrecognized or unimplemented -X control or group name: nosuch"},
      {"xopt=abc", "Control xopt takes numeric values"},
      {"xopt=9", "Value (9) of control xopt out of range. Must be in 0 .. 6"},
      {"xopt=99999999999", "Value (99999999999) of control xopt out of range. Must be in 0 .. 6"},
      {"char=signed+unsigned", "Control char can only take single values"},
      {"unrollssa=[1,2]", "Control unrollssa takes a single integral value or a list of 3 values"},
      {"unrollssa=101", "Value (101) of control unrollssa out of range. Must be in 0 .. 100"},
      {"unrollssa=x", "Control unrollssa takes numeric values"},
      {"opt_enable=[1,,2]", "Control opt_enable does not support missing values"},
      {"std=c11", "Illegal value for control-variable std: c11"},
      {"std=c89+c99", "Control std can only take single values"},
      {"xopt=%nosuch", "Unrecognized control name nosuch"},
  };
  // Only the first report is compared, so a case may issue more than one. Kind 'e' marks a
  // free-form error, which is matched by its whole text.
  for (const Case& c : cases) {
    SetUp();
    parse_ctrl_assignments(c.text, 0);
    ASSERT_FALSE(reports().empty()) << c.text;
    EXPECT_EQ(reports()[0].kind, 'e') << c.text;
    EXPECT_EQ(reports()[0].text, c.report) << c.text;
    // These two checks run for every case, including those that name other controls: a refused
    // text must leave xopt at 0 and unrollssa without a list.
    EXPECT_EQ(ctrl_num(CTRL_xopt), 0) << c.text;
    EXPECT_EQ(ctrl_items(CTRL_unrollssa), nullptr) << c.text;
  }
  // A refused assignment does not stop the next one of the same text.
  SetUp();
  parse_ctrl_assignments("xopt=9,alias=2", 0);
  EXPECT_EQ(ctrl_num(CTRL_alias), 2);
}

TEST_F(CtrlAssignTest, IllegalNameIsNumberedError) {
  parse_ctrl_assignments("c=cp+nosuch", 0);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].kind, 'E');
  EXPECT_EQ(reports()[0].number, 1808);
  EXPECT_EQ(reports()[0].text, "c|nosuch");
  // msvc_ext belongs to the default list of c. Finding it still there shows that the whole
  // assignment was refused, although cp in front of the bad name is valid.
  EXPECT_EQ(ctrl_list_contains(CTRL_c, "msvc_ext"), 1);  // unchanged
}

TEST_F(CtrlAssignTest, SyntaxErrors) {
  const char* texts[] = {"=3", "xopt=,", "xopt=[1", "xopt+5", "xopt=1:", "1xopt", "xopt=2 ", "xopt,,alias"};
  // A syntax error is the case where the parser returns 1; a refused value, by contrast, is only
  // reported. The report quotes the whole text, so the trailing blank of "xopt=2 " has to come
  // back too.
  for (const char* text : texts) {
    SetUp();
    EXPECT_EQ(parse_ctrl_assignments(text, 0), 1) << text;
    ASSERT_EQ(reports().size(), 1u) << text;
    EXPECT_EQ(reports()[0].text, std::string("Syntax error in control control_assignment ") + text);
  }
  // Assignments stored before the error stay.
  SetUp();
  // There is no rollback: xopt=3 is stored before the parser reaches the stray "=".
  EXPECT_EQ(parse_ctrl_assignments("xopt=3,=", 0), 1);
  EXPECT_EQ(ctrl_num(CTRL_xopt), 3);
}

TEST_F(CtrlAssignTest, EmptyTextWarns) {
  // Empty text is no syntax error, so the result is 0 and only a warning is recorded.
  EXPECT_EQ(parse_ctrl_assignments("", 0), 0);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].kind, 'W');
  EXPECT_EQ(reports()[0].number, 1810);
}

TEST_F(CtrlAssignTest, NumberListsWithBrackets) {
  // Two commas make three items. The missing ones are kept as empty strings so that 5 stays in the
  // second position; opt_enable, in the error cases above, refuses such gaps.
  EXPECT_EQ(parse_ctrl_assignments("unrollssa=[,5,]", 0), 0);
  const ctrl_list_node* items = ctrl_items(CTRL_unrollssa);
  ASSERT_NE(items, nullptr);
  ASSERT_NE(items->next, nullptr);
  ASSERT_NE(items->next->next, nullptr);
  EXPECT_STREQ(items->text, "");
  EXPECT_STREQ(items->next->text, "5");
  EXPECT_STREQ(items->next->next->text, "");
  EXPECT_EQ(items->next->next->next, nullptr);
  // A control that takes three values also accepts a single one, which is stored as given and not
  // padded.
  EXPECT_EQ(parse_ctrl_assignments("unrollvar=7", 0), 0);
  EXPECT_EQ(value_of(CTRL_unrollvar), "7");
  EXPECT_EQ(parse_ctrl_assignments("opt_enable=[1,2,3,4]", 0), 0);
  EXPECT_EQ(value_of(CTRL_opt_enable), "1+2+3+4");
  EXPECT_TRUE(reports().empty());
}

TEST_F(CtrlAssignTest, StdKeepsItsTwoStandards) {
  parse_ctrl_assignments("std=c99", 0);
  parse_ctrl_assignments("std=cpp11", 0);  // other language: no warning
  EXPECT_TRUE(reports().empty());
  EXPECT_STREQ(ctrl_std.c_std, "c99");
  EXPECT_STREQ(ctrl_std.cpp_std, "cpp11");
  EXPECT_TRUE(ctrl_std.c_given);
  // The conflict is judged for each language: c89 meets the c99 set earlier and warns, while cpp11
  // is left out of it.
  parse_ctrl_assignments("std=c89", 0);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].number, 1809);
  EXPECT_EQ(reports()[0].text, "std for C|another explicit specification for C: c89");
  parse_ctrl_assignments("std=c89", 0);  // same value again
  EXPECT_EQ(reports().size(), 1u);
  // A bare "std" clears both standards and is reported, because explicit values are lost.
  parse_ctrl_assignments("std", 0);
  EXPECT_EQ(reports().back().text, "std|an empty explicit specification");
  EXPECT_EQ(ctrl_std.c_std, nullptr);
  EXPECT_EQ(ctrl_std.cpp_std, nullptr);
  parse_ctrl_assignments("std=c99", CM_PRAGMA);
  EXPECT_EQ(reports().back().number, 1794);
  EXPECT_EQ(ctrl_std.c_std, nullptr);
}

TEST_F(CtrlAssignTest, LockedControlKeepsItsValue) {
  // The value is stored first and the lock then holds for later calls, so xopt keeps 2 and the
  // attempt to set 3 is reported as 1807.
  parse_ctrl_assignments("xopt=2", CM_LOCK);
  EXPECT_TRUE(ctrl_table[CTRL_xopt].flags & CF_LOCKED);
  parse_ctrl_assignments("xopt=3", 0);
  EXPECT_EQ(ctrl_num(CTRL_xopt), 2);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].number, 1807);
  EXPECT_EQ(reports()[0].text, "xopt");
  parse_ctrl_assignments("xopt=2", 0);  // same value: nothing to refuse
  EXPECT_EQ(reports().size(), 1u);
  // The lock covers name lists as well: the list stays "knr" and is not replaced by "cp".
  parse_ctrl_assignments("c=knr", CM_LOCK);
  parse_ctrl_assignments("c=cp", 0);
  EXPECT_EQ(value_of(CTRL_c), "knr");
  EXPECT_EQ(reports().back().number, 1807);
}

TEST_F(CtrlAssignTest, PushPopAndShow) {
  parse_ctrl_assignments("xopt=3", 0);
  // CM_PUSH saves the old value before the new one is stored. After this call and the next the
  // control holds 4 with 4 and 3 saved beneath it, which is the "4, 4, 3" printed below, current
  // value first.
  parse_ctrl_assignments("xopt=4", CM_PRAGMA | CM_PUSH);
  EXPECT_EQ(ctrl_num(CTRL_xopt), 4);
  parse_ctrl_assignments("xopt", CM_PRAGMA | CM_PUSH);  // push without a value keeps it
  EXPECT_EQ(ctrl_num(CTRL_xopt), 4);

  ::testing::internal::CaptureStdout();
  ctrl_show_position_text = "12";
  parse_ctrl_assignments("xopt", CM_PRAGMA | CM_SHOW);
  // With CM_SHOW the part after "=" is a question, not a value: the list printed is the same
  // before and after, followed by whether the name is in it.
  parse_ctrl_assignments("c=rtti", CM_PRAGMA | CM_SHOW);
  parse_ctrl_assignments("c=arm", CM_PRAGMA | CM_SHOW);
  std::string shown = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(shown,
            "CONTROL VALUE of xopt at 12 in Just beginning phase: 4, 4, 3\n"
            "CONTROL VALUE of c at 12 in Just beginning phase: "
            "cp+msvc_ext+bool+wchar_t+rtti+exceptions+array_nd+tmplname ; NAME rtti is in this control\n"
            "CONTROL VALUE of c at 12 in Just beginning phase: "
            "cp+msvc_ext+bool+wchar_t+rtti+exceptions+array_nd+tmplname ; NAME arm is not in this control\n");

  // The two pops undo the two pushes in reverse order, 4 and then 3. A third one finds nothing
  // saved, so it keeps the value and reports 1662.
  parse_ctrl_assignments("xopt", CM_PRAGMA | CM_POP);
  parse_ctrl_assignments("xopt", CM_PRAGMA | CM_POP);
  EXPECT_EQ(ctrl_num(CTRL_xopt), 3);
  EXPECT_TRUE(reports().empty());
  parse_ctrl_assignments("xopt", CM_PRAGMA | CM_POP);  // nothing left
  EXPECT_EQ(ctrl_num(CTRL_xopt), 3);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].number, 1662);
  EXPECT_EQ(reports()[0].text, "xopt");
  // Every change by a pragma is recorded for the pragma's position.
  EXPECT_FALSE(pending_pragma_changes.empty());
}

TEST_F(CtrlAssignTest, PushOfTheWholeGroup) {
  parse_ctrl_assignments("O", CM_PRAGMA | CM_PUSH);
  // A push of the group saves a value for its member controls; two of them are sampled here.
  // Unlike a plain "O", it does not apply the default level.
  EXPECT_NE(ctrl_table[CTRL_xopt].pushed, nullptr);
  EXPECT_NE(ctrl_table[CTRL_fusedmadd].pushed, nullptr);
  EXPECT_EQ(ctrl_num(CTRL_xopt), 0);  // pushed, not changed
  EXPECT_TRUE(reports().empty());
}

TEST_F(CtrlAssignTest, PragmaScopeRules) {
  parse_ctrl_assignments("g=1", CM_PRAGMA);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].text, "Compilation|g|");
  EXPECT_EQ(ctrl_num(CTRL_g), 0);
  parse_ctrl_assignments("cf=2", CM_PRAGMA);  // file scope before the first declaration
  EXPECT_EQ(ctrl_num(CTRL_cf), 2);
  EXPECT_TRUE(ctrl_table[CTRL_cf].flags & CF_BY_PRAGMA);
  // Setting this flag by hand moves the test past the point where file-scope controls may change,
  // so cf=0 is refused and cf keeps 2.
  cmd_line_values_saved = true;
  parse_ctrl_assignments("cf=0", CM_PRAGMA);
  EXPECT_EQ(reports().back().text, "File|cf| here");
  EXPECT_EQ(ctrl_num(CTRL_cf), 2);
  in_routine = true;
  parse_ctrl_assignments("xopt=2", CM_PRAGMA);
  // Inside a routine the assignment still takes effect; 1782 is reported in addition to the
  // change.
  EXPECT_EQ(ctrl_num(CTRL_xopt), 2);
  EXPECT_EQ(reports().back().number, 1782);
  EXPECT_EQ(reports().back().text, "ROUTINE scope control xopt");
}

TEST_F(CtrlAssignTest, RttiRemovedByPragmaWhileExceptionsOn) {
  parse_ctrl_assignments("c-=rtti", CM_PRAGMA);
  // exceptions is in the default list of c, so removing rtti conflicts with it and brings report
  // 1776 besides setting the flag.
  EXPECT_TRUE(rtti_disabled_by_ctrl);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].number, 1776);
  parse_ctrl_assignments("c=cp-rtti", CM_PRAGMA);  // once per run
  EXPECT_EQ(reports().size(), 1u);
  parse_ctrl_assignments("c+=rtti", CM_PRAGMA);
  EXPECT_FALSE(rtti_disabled_by_ctrl);
}

// Gives each test its own temporary file, created in SetUp and removed in TearDown; write() may be
// called again to replace the contents.
class ControlFileTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // mkstemp writes the chosen name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char name[] = "/tmp/ctrlfileXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // Only the name is needed, since write() opens the file again by path; leaving the descriptor
    // open would leak one per test.
    close(fd);
    path = name;
  }
  void TearDown() override {
    std::remove(path.c_str());
    ControlsTest::TearDown();
  }
  void write(const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "w");
    // A failed ASSERT returns from this helper only, so the calling test would go on.
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  std::string path;
};

TEST_F(ControlFileTest, LinesBecomeAGroupOfItems) {
  std::string long_name(2000, 'x');
  // Covers four line forms at once: a "#" line that yields no item, a CRLF ending whose "\r" must
  // be dropped, a line of 2000 characters and a last line without a newline.
  write("# routines never inlined\nalpha\r\n" + long_name + "\nomega");
  EXPECT_EQ(parse_ctrl_assignments(("noinline=%file:" + path).c_str(), 0), 0);
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(value_of(CTRL_noinline), "(alpha+" + long_name + "+omega)");
  EXPECT_EQ(ctrl_list_contains(CTRL_noinline, "omega"), 1);  // the last line keeps every character
  EXPECT_EQ(ctrl_list_contains(CTRL_noinline, long_name.c_str()), 1);
}

TEST_F(ControlFileTest, MissingFileAndPragmas) {
  write("alpha\n");
  ::testing::internal::CaptureStderr();
  parse_ctrl_assignments("noinline=%file:/nonexistent/ctrl-file", 0);
  std::string err = ::testing::internal::GetCapturedStderr();
  // A file that cannot be opened is reported on stderr, hence the capture instead of a look at
  // reports().
  EXPECT_NE(err.find("Command line error: Could not open file '/nonexistent/ctrl-file'"), std::string::npos);
  // From a pragma the file is never read.
  ::testing::internal::CaptureStderr();
  parse_ctrl_assignments(("noinline=%file:" + path).c_str(), CM_PRAGMA, ctrl_origin::pragma);
  err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ctrl_list_contains(CTRL_noinline, "alpha"), 0);
  EXPECT_NE(err.find("%file items are not read in control pragmas"), std::string::npos) << err;
}

}  // namespace
