// Controls to front-end options: the derived options in front of the
// command line, the language specifier of control c, the settings that
// follow the walk, and the smaller bridges.
#include "cfe/driver/ctrl_fe_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_option_proc.h"
#include "cfe/driver/fe_options.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_files.h"
#include "cfe/driver/lang_modes.h"
#include "cfe/types/target_desc.h"
#include "com/driver/command_line.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/ctrl_sets.h"

namespace {

// Puts the controls, the command line and the front-end settings back to their start values.
// Several tests call SetUp() again between cases, so it must not depend on being run only once per
// test.
class CtrlFeBridge : public testing::Test {
 protected:
  void SetUp() override {
    init_ctrl_table("korvoyorcf");
    reset_ctrl_assign_state();
    reset_ctrl_sets();
    reset_command_line_state();
    reset_fe_argument_reading();
    init_fe_options_early();
    init_target_description();
    init_diagnostics_early();
    init_host_files_early();
    reset_ctrl_fe_bridge();
    fe_pch_option_records.clear();
    std_explicitly_chosen = 0;
  }
  // The front-end vector as one blank-separated line.
  static std::string vector_text() {
    std::string out;
    // Arguments are numbered from 1, and the count itself is a valid index.
    for (int i = 1; i <= fe_argument_count(); ++i) {
      if (i > 1) out += ' ';
      out += fe_argument(i);
    }
    return out;
  }
  // A failed ASSERT leaves only this helper. The calling test is marked as failed but goes on.
  static void set(const char* assignments) { ASSERT_EQ(parse_ctrl_assignments(assignments, 0), 0); }
};

TEST_F(CtrlFeBridge, DerivedOptionsComeFirstInReverseStepOrder) {
  set("c=cp+exceptions+rtti,gnuversion=411");
  // Added before the derived options exist, yet it ends up behind them, so the user's own options
  // are processed last.
  add_fe_argument("--no_rtti");
  ASSERT_TRUE(prepare_fe_options_from_ctrls());
  // The version 411 is spread out as 4 * 10000 + 1 * 100 + 1 = 40101.
  EXPECT_EQ(vector_text(),
            "--exceptions --rtti --gnu_version=40101 -p --microsoft_version=1500 --no_rtti");
  EXPECT_EQ(source_language_code, 4);
  EXPECT_EQ(cp_or_arm_dialect, 1);
  EXPECT_EQ(fe_settings.microsoft_mode, 0);
  EXPECT_TRUE(fe_option_seen[opt_exceptions]);
  EXPECT_EQ(fe_settings.instantiation_mode, 6);
}

TEST_F(CtrlFeBridge, DefaultControlsSelectMicrosoftCpp) {
  // No control is set here, so the result shows what the control table's start values lead to.
  ASSERT_TRUE(prepare_fe_options_from_ctrls());
  EXPECT_EQ(vector_text(), "--exceptions --rtti -p --microsoft_version=1500");
  EXPECT_EQ(fe_settings.microsoft_mode, 1);
  EXPECT_EQ(fe_settings.sw[opt_base_assign_op_is_default], 0);
  EXPECT_EQ(fe_settings.default_calling_convention, 3);  // stdcall is 1 by default
}

TEST_F(CtrlFeBridge, LanguageSpecifiers) {
  // Plain "cfront" behaves like "cfront:3"; only "cfront:2" selects the 2.1 mode. The letter is
  // the language option expected in the vector.
  struct {
    const char* c;
    int code, dialect, cfront21, cfront30, strict;
    const char* letter;
  } cases[] = {
      {"c=cfront:2", 5, dialect_cpp, 1, 0, 0, "-p"},
      {"c=cfront", 5, dialect_cpp, 0, 1, 0, "-p"},
      {"c=cfront:3", 5, dialect_cpp, 0, 1, 0, "-p"},
      {"c=mixed+tolerant", 3, dialect_c, 0, 0, 0, "-m"},
      {"c=ansi", 3, dialect_c, 0, 0, 1, "-m"},
      {"c=knr+const", 2, dialect_knr_c, 0, 0, 0, "-K"},
      {"c=arm", 4, dialect_cpp, 0, 0, 1, "-p"},
  };
  for (const auto& c : cases) {
    // The cases share one fixture object, so the state of the previous case has to be cleared by
    // hand.
    SetUp();
    set(c.c);
    ASSERT_TRUE(prepare_fe_options_from_ctrls()) << c.c;
    EXPECT_EQ(source_language_code, c.code) << c.c;
    EXPECT_EQ(fe_settings.language_dialect, c.dialect) << c.c;
    EXPECT_EQ(fe_settings.cfront_2_1_mode, c.cfront21) << c.c;
    EXPECT_EQ(fe_settings.cfront_3_0_mode, c.cfront30) << c.c;
    EXPECT_EQ(fe_settings.strict_mode, c.strict) << c.c;
    const std::string v = vector_text();
    // Searched together with the option that follows it, so that a "-p" or "-m" inside another
    // argument cannot match.
    EXPECT_NE(v.find(std::string(c.letter) + " --microsoft_version"), std::string::npos) << v;
  }
  SetUp();
  set("c=knr+const+signed");
  ASSERT_TRUE(prepare_fe_options_from_ctrls());
  // The two extra words of the specifier turn on two of the three switches and leave the middle
  // one off.
  EXPECT_EQ(knr_keyword_switches[0], 1);
  EXPECT_EQ(knr_keyword_switches[1], 0);
  EXPECT_EQ(knr_keyword_switches[2], 1);
}

TEST_F(CtrlFeBridge, StandardCNeedsNoGnuVersionAndNoVectorKeywords) {
  set("c=ansi+c99+noknr,altivec=1");
  ASSERT_TRUE(prepare_fe_options_from_ctrls());
  // Compared with the default run, the options for exceptions and RTTI are gone, since the
  // language is C.
  EXPECT_EQ(vector_text(), "-m --microsoft_version=1500");
  EXPECT_EQ(vector_keywords, 0);
  // The control asked for it, but standard C overrules the request.
  EXPECT_EQ(altivec_enabled, 0);
  EXPECT_EQ(fe_settings.std_version, 199901);
  EXPECT_EQ(noknr_switch, 1);
  EXPECT_EQ(fe_settings.sw[opt_rtti], 0);
}

TEST_F(CtrlFeBridge, ControlCNeedsExactlyOneSpecifier) {
  set("c=ansi+knr");
  // A bad control makes the call return false and leaves the message pending for the caller. Two
  // specifiers are as wrong as none, and "bool" alone does not count as one.
  EXPECT_FALSE(prepare_fe_options_from_ctrls());
  EXPECT_EQ(pending_fe_cmd_error().number, 1617);
  EXPECT_EQ(pending_fe_cmd_error().text,
            "Too many values in control 'C'. Only one language specifier allowed.\n"
            "CONTROL c = ansi+knr");
  SetUp();
  set("c=bool");
  EXPECT_FALSE(prepare_fe_options_from_ctrls());
  EXPECT_EQ(pending_fe_cmd_error().text,
            "Illegal value of control 'C'. Need one language specifier.\nCONTROL c = bool");
}

TEST_F(CtrlFeBridge, PchNamesAndAtexit) {
  set("hdrstop=foo.h");
  ASSERT_TRUE(prepare_fe_options_from_ctrls());
  EXPECT_EQ(hdrstop_file_name, "foo.h");
  // The name is derived from the hdrstop file by replacing its extension.
  EXPECT_EQ(auto_pch_file_name, "foo.pch");
  EXPECT_EQ(use_cxa_atexit, 1);
  SetUp();
  set("mapaddr=0x30000000");
  ASSERT_TRUE(prepare_fe_options_from_ctrls());
  EXPECT_EQ(fe_settings.pch_base_address, 0x30000000u);
  SetUp();
  set("mapaddr=0x3000000g");
  // One bad digit at the end refuses the whole number instead of using the part before it.
  EXPECT_FALSE(prepare_fe_options_from_ctrls());
  EXPECT_EQ(pending_fe_cmd_error().number, 576);
  SetUp();
  set("pch=.,c=cp+revdtors");
  ASSERT_TRUE(prepare_fe_options_from_ctrls());
  EXPECT_EQ(auto_pch_file_name, "");
  // The word revdtors in control c switches this off, although it is on by default as seen above.
  EXPECT_EQ(use_cxa_atexit, 0);
  SetUp();
  set("pch=all.pch,c=cp+gnu_ext");
  ASSERT_TRUE(prepare_fe_options_from_ctrls());
  EXPECT_EQ(auto_pch_file_name, "all.pch");
  EXPECT_EQ(fe_settings.gnu_cpp_mode, 1);
  EXPECT_EQ(fe_argument(1), std::string("--type_traits_helpers"));
}

TEST_F(CtrlFeBridge, WholeWalkWithTargetKinds) {
  set("c=cp+exceptions,wchart=int,sizet=ulong,char=unsigned,diag=2,useatexit");
  add_fe_argument("x.c");
  map_ctrls_to_fe_options();
  EXPECT_EQ(fe_settings.language_dialect, dialect_cpp);
  EXPECT_EQ(fe_settings.sw[opt_exceptions], 1);
  // The control char=unsigned arrives as the signed-chars switch being off.
  EXPECT_EQ(fe_settings.sw[opt_signed_chars], 0);
  EXPECT_EQ(TARG_WCHAR_T_INT_KIND, ik_int);
  EXPECT_EQ(targ_wchar_t_size, 4u);
  EXPECT_EQ(TARG_SIZE_T_INT_KIND, ik_unsigned_long);
  EXPECT_EQ(reporting_threshold, 3);
  EXPECT_EQ(register_dtors_with_atexit, 1);
  // Asking for atexit registration replaces the __cxa_atexit way, so the two are not on together.
  EXPECT_EQ(use_cxa_atexit, 0);
  EXPECT_EQ(TARG_LITTLE_ENDIAN, 0);
  EXPECT_STREQ(primary_input_name, "x.c");
  // The 27 mirrored controls close the PCH records.
  ASSERT_GE(fe_pch_option_records.size(), 27u);
  const auto& last = fe_pch_option_records.back();
  EXPECT_EQ(last.option, opt_mirrored_controls);
  EXPECT_EQ(last.argument, "-Xzeroinit=" + std::to_string(ctrl_num(CTRL_zeroinit)));
  // Counted from the start of the mirrored block, the last 27 records, sizet has index 19. Adding
  // a control in front of it shifts this index.
  const auto& sizet = fe_pch_option_records[fe_pch_option_records.size() - 27 + 19];
  EXPECT_EQ(sizet.argument, "-Xsizet=ulong");
}

TEST_F(CtrlFeBridge, SignedSizeTIsRefused) {
  set("c=cp,sizet=int");
  add_fe_argument("x.c");
  // Capturing has to start before the walk, because the refusal is printed while the options are
  // mapped.
  testing::internal::CaptureStderr();
  map_ctrls_to_fe_options();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Invalid value 'int' of sizet. Must be an unsigned value."), std::string::npos)
      << err;
  // The refused value changes nothing: the kind stays unsigned int, and the walk itself goes on to
  // its end.
  EXPECT_EQ(TARG_SIZE_T_INT_KIND, ik_unsigned_int);
}

TEST_F(CtrlFeBridge, DiagMinSeverityAndInlineQueries) {
  // The lowest severity shown is 5 minus the diag level: errors only at 0, warnings from 1 and
  // remarks from 2.
  const int expected[] = {5, 4, 3};
  for (int d = 0; d <= 2; ++d) {
    SetUp();
    set(("diag=" + std::to_string(d)).c_str());
    EXPECT_EQ(diag_min_severity(), expected[d]);
  }
  set("inline=foo+bar:3,noinline=baz");
  // The first argument chooses the list, true for inline and false for noinline. The entry bar:3
  // carries a number and is not reported as a plain member.
  EXPECT_TRUE(routine_in_inline_ctrl(true, "foo"));
  EXPECT_FALSE(routine_in_inline_ctrl(true, "bar"));
  EXPECT_FALSE(routine_in_inline_ctrl(true, "baz"));
  EXPECT_TRUE(routine_in_inline_ctrl(false, "baz"));
}

TEST_F(CtrlFeBridge, SystemSubdirectories) {
  // /usr/inc is the only system directory at first. One subdirectory stands before it and one is
  // two levels down, so neither list order nor depth may matter.
  fe_settings.include_list = {
      {"/usr/inc/sub", false, false},
      {"/usr/inc", true, false},
      {"/usr/inc/sub/deeper", false, false},
      {"/other", false, false},
  };
  mark_system_subdirectories();
  EXPECT_TRUE(fe_settings.include_list[0].system);
  EXPECT_TRUE(fe_settings.include_list[2].system);
  EXPECT_FALSE(fe_settings.include_list[3].system);
}

TEST_F(CtrlFeBridge, RttiRemovedBeforeTheFirstDeclaration) {
  ASSERT_TRUE(prepare_fe_options_from_ctrls());
  // Shows that RTTI was on after the options were prepared, so the 0 found below comes from the
  // changed control.
  ASSERT_EQ(fe_settings.sw[opt_rtti], 1);
  set("c-=rtti");
  testing::internal::CaptureStderr();
  // Saving the controls already carries out one refresh and gives the warning.
  save_cmd_line_controls();
  refresh_eh_rtti_from_ctrls();  // a second refresh does not repeat the warning
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(fe_settings.sw[opt_rtti], 0);
  EXPECT_TRUE(rtti_explicitly_removed);
  EXPECT_TRUE(cmd_line_values_saved);
  const std::string text = "rtti disabled while exceptions enabled is invalid for submission";
  const std::size_t first = err.find(text);
  EXPECT_NE(first, std::string::npos) << err;
  // Searching on from first + 1 finds a second copy of the warning if there is one.
  EXPECT_EQ(err.find(text, first + 1), std::string::npos) << err;
}

}  // namespace
