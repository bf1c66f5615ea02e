/*
 * Feeds whole argument lists to the command-line walker and checks what they leave behind in
 * global state: output and side-file names, control values, trace flags and the list handed to the
 * front end. The fixture resets that state, builds an argv and calls walk_command_line; some tests
 * then run a follow-up step that fills in default names or clamps controls. Those steps work on
 * what the walk left, so they come after it. Bad combinations end the process and are checked as
 * death tests.
 */
#include "com/driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfe/driver/fe_options.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/ctrl_sets.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"

namespace {

class CommandLineTest : public ::testing::Test {
 protected:
  // The settings are process-wide. Tests that walk more than once call this again by hand, or the
  // first walk's names and controls would still be in force for the second.
  void SetUp() override {
    reset_command_line_state();
    reset_fe_argument_reading();
    reset_trace_state();
    reset_ctrl_assign_state();
    reset_ctrl_sets();
  }
  // Walks "korvoyorcf" followed by the arguments; answers the source.
  const char* walk(std::vector<std::string> args) {
    // Kept in members instead of locals, so any pointer the walk retains into the arguments stays
    // valid after it returns, until the next walk.
    storage = std::move(args);
    storage.insert(storage.begin(), "korvoyorcf");
    argv.clear();
    // The pointers are taken only once storage is complete, because inserting the program name can
    // move the strings.
    for (std::string& a : storage) argv.push_back(a.data());
    // The closing null is not part of the count passed below.
    argv.push_back(nullptr);
    return walk_command_line(static_cast<int>(storage.size()), argv.data());
  }
  static std::vector<std::string> fe_arguments() {
    std::vector<std::string> out;
    // Front-end arguments are numbered from 1, and the count is itself a valid index.
    for (int i = 1; i <= fe_argument_count(); ++i) out.push_back(fe_argument(i));
    return out;
  }
  std::vector<std::string> storage;
  std::vector<char*> argv;
};

TEST_F(CommandLineTest, ObjectOutputSelectsTheIntegratedAssembler) {
  struct Case {
    const char* name;
    // The suffix must end the name and have something before it: "a.obj" qualifies, while "x.objx"
    // and a bare ".o" do not.
    bool integrated;
  } cases[] = {{"a.o", true}, {".o", false}, {"a.obj", true}, {"x.objx", false}, {".obj", false}, {"a.s", false}};
  for (const Case& c : cases) {
    SetUp();
    walk({"-s", c.name, "a.c"});
    EXPECT_STREQ(output_name, c.name);
    EXPECT_EQ(use_integrated_assembler, c.integrated) << c.name;
  }
}

TEST_F(CommandLineTest, PipeNames) {
  walk({"-pipe", "p", "-pipe", "q", "a.c"});
  EXPECT_STREQ(output_name, "q");
  EXPECT_TRUE(output_is_pipe);
}

TEST_F(CommandLineTest, FatalCombinationsExitWithOne) {
  // Each statement runs in a child process, so what it changes is not seen by the next one. The
  // conflict between -s and -pipe is tried in both orders, since either flag may be the one that
  // detects it.
  EXPECT_EXIT(walk({"-pipe", "p", "-s", "f.s", "a.c"}), ::testing::ExitedWithCode(1),
              "Incompatible arguments -s and -pipe; use one or the other");
  EXPECT_EXIT(walk({"-s", "f.s", "-pipe", "p", "a.c"}), ::testing::ExitedWithCode(1),
              "Incompatible arguments -s and -pipe");
  EXPECT_EXIT(walk({"-Xexternalas", "-s", "a.o"}), ::testing::ExitedWithCode(1),
              "Incompatible arguments output .o file and Xexternalas; use .s file");
  EXPECT_EXIT(walk({"a.c", "-MO"}), ::testing::ExitedWithCode(1), "Missing argument after -MO");
  EXPECT_EXIT(walk({"a.c", "-pipe"}), ::testing::ExitedWithCode(1), "Missing argument after -pipe");
  EXPECT_EXIT(walk({"-uu"}), ::testing::ExitedWithCode(1), "Unknown flag: -uu");
  EXPECT_EXIT(walk({"-Vx"}), ::testing::ExitedWithCode(1), "Unknown flag: -Vx");
  EXPECT_EXIT(finish_command_line(nullptr), ::testing::ExitedWithCode(1), "No source specified.");
  // A trailing -S with no value ends in an internal error, unlike -MO and -pipe, which report the
  // missing argument and exit with 1.
  EXPECT_DEATH(walk({"a.c", "-S"}), "Internal Error");
}

TEST_F(CommandLineTest, FrontEndArgumentsAndSideFiles) {
  // Mixes flags the driver consumes with ones it passes on. "-Z--bar" arrives at the front end as
  // "--bar", "-M2" takes the next argument as the dependency file, and the last "-I", which has no
  // value after it, is still passed on alone.
  const char* source = walk({"-I", "dir", "-Jx", "-DX=1", "--foo", "-Z--bar", "-M0", "-M2", "deps.d", "-MO",
                             "my target", "-E", "a.c", "b.c", "-pp", "a.i", "-d", "a.dat", "-x", "a.xref", "-f",
                             "ignored", "-Stext", "-S", "more", "-cc", "-c", "-afoo", "", "-I"});
  EXPECT_STREQ(source, "a.c");
  // The front end keeps "-M" and notes the digit's dependency mode.
  const std::vector<std::string> expected = {"-I", "dir", "-Jx", "-DX=1", "--foo", "--bar", "-M",
                                             "-M", "-E", "b.c", "-I"};
  EXPECT_EQ(fe_arguments(), expected);
  EXPECT_EQ(extra_source_count, 2);
  EXPECT_STREQ(dependency_file_name, "deps.d");
  // The target contains a space, so the quotes become part of the stored text.
  EXPECT_STREQ(dependency_target, "\"my target\"");
  EXPECT_STREQ(preprocessed_output_name, "a.i");
  EXPECT_STREQ(data_stream_name, "a.dat");
  EXPECT_STREQ(xref_name, "a.xref");
  // Both spellings of -S are collected, with the text attached and as a separate argument. The
  // size is asserted because the next lines index the vector.
  ASSERT_EQ(driver_S_strings.size(), 2u);
  EXPECT_STREQ(driver_S_strings[0], "text");
  EXPECT_STREQ(driver_S_strings[1], "more");
  EXPECT_TRUE(cc_mode);
}

TEST_F(CommandLineTest, ControlsAndPresets) {
  // -O3 is a preset that sets several controls at once, here xopt to 5 and reorder to 2. The later
  // -Xalias=1 has no effect on the locked value, and -XY stores its value but marks the row as
  // implicit.
  walk({"-O3", "-XXalias=2", "-Xalias=1", "-XYinlinesize=8", "-K", "-w", "a.c"});
  EXPECT_EQ(ctrl_num(CTRL_xopt), 5);
  EXPECT_EQ(ctrl_num(CTRL_reorder), 2);
  EXPECT_EQ(ctrl_num(CTRL_alias), 2);  // locked by -XX
  EXPECT_EQ(ctrl_num(CTRL_inlinesize), 8);
  EXPECT_TRUE(ctrl_table[CTRL_inlinesize].flags & CF_IMPLICIT);
  EXPECT_EQ(ctrl_list_contains(CTRL_c, "knr"), 1);
  EXPECT_EQ(ctrl_num(CTRL_diag), 0);
}

TEST_F(CommandLineTest, DashGComesFirst) {
  // -g alone gives 2, as the next walk shows. Applied in the order written, it would overwrite the
  // 0; it is handled ahead of the others, so the explicit value stands.
  walk({"-Xg=0", "-g", "a.c"});
  EXPECT_EQ(ctrl_num(CTRL_g), 0);  // the explicit setting wins and does not warn
  SetUp();
  walk({"-g", "a.c"});
  EXPECT_EQ(ctrl_num(CTRL_g), 2);
  SetUp();
  int errors = be_error_count;
  testing::internal::CaptureStderr();
  // The obsolete flag is reported and counted as an error, but the walk goes on and g stays 0.
  walk({"-gdwarf", "a.c"});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Command line error: Obsolete flag -gdwarf"),
            std::string::npos);
  EXPECT_EQ(be_error_count, errors + 1);
  EXPECT_EQ(ctrl_num(CTRL_g), 0);
}

TEST_F(CommandLineTest, RttiRemovedExplicitly) {
  walk({"-Xc-=rtti", "a.c"});
  EXPECT_TRUE(rtti_explicitly_removed);
  SetUp();
  // The later += cancels the removal, so only the final state counts.
  walk({"-Xc-=rtti", "-Xc+=rtti", "a.c"});
  EXPECT_FALSE(rtti_explicitly_removed);
}

TEST_F(CommandLineTest, TraceFlagsAndVersion) {
  testing::internal::CaptureStderr();
  walk({"-tt5,0x10", "-V", "a.c"});
  // The comparison is exact, so setting trace flags must print nothing of its own.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Vexa compiler: C/C++ Compiler version 4.112 Vexa 470.1.00 Jan 13 2015\n");
  EXPECT_EQ(Query_Trace_Flag(5, 0x10), 0x10u);
}

TEST_F(CommandLineTest, DefaultNamesGoToTheCurrentDirectory) {
  // The directory is dropped and the suffix replaced; a source without a suffix, as below, simply
  // gains one.
  set_default_output_names("src/a.c");
  EXPECT_STREQ(output_name, "a.s");
  EXPECT_STREQ(xref_name, "a.X");
  // The data stream is a scratch file in the temporary directory, not a
  // name in the working directory.
  EXPECT_EQ(data_stream_name, nullptr);
  SetUp();
  set_default_output_names("a");
  EXPECT_STREQ(output_name, "a.s");
  SetUp();
  walk({"-s", "out.s", "a.c"});
  set_default_output_names("a.c");
  EXPECT_STREQ(output_name, "out.s");
}

TEST_F(CommandLineTest, DashCWritesTheObjectThroughTheIntegratedAssembler) {
  walk({"-c", "src/x.c"});
  // The .o name is derived from the source in this step, not in the walk, which only notes -c.
  set_default_output_names("src/x.c");
  EXPECT_STREQ(output_name, "x.o");
  EXPECT_TRUE(use_integrated_assembler);
  // A named output wins; "-cc" is another flag.
  SetUp();
  walk({"-c", "-s", "y.s", "x.c"});
  set_default_output_names("x.c");
  EXPECT_STREQ(output_name, "y.s");
  EXPECT_FALSE(use_integrated_assembler);
  SetUp();
  walk({"-cc", "x.c"});
  set_default_output_names("x.c");
  EXPECT_STREQ(output_name, "x.s");
}

TEST_F(CommandLineTest, ClampAndQuote) {
  // Each value is above its limit: reg goes from 3 to 2, callmod from 2 to 1 and alias from 5 to
  // 3. The second walk shows that a value within range is left alone.
  walk({"-Xreg=3,callmod=2,alias=5", "a.c"});
  clamp_driver_controls();
  EXPECT_EQ(ctrl_num(CTRL_reg), 2);
  EXPECT_EQ(ctrl_num(CTRL_callmod), 1);
  EXPECT_EQ(ctrl_num(CTRL_alias), 3);
  SetUp();
  walk({"-Xreg=1", "a.c"});
  clamp_driver_controls();
  EXPECT_EQ(ctrl_num(CTRL_reg), 1);
  EXPECT_STREQ(quote_if_spaces("plain"), "plain");
  EXPECT_STREQ(quote_if_spaces("a b"), "\"a b\"");
}

}  // namespace
