// Option processing and language modes: a table of front-end option lines
// with the switch values or the command-line error each gives.
#include "cfe/driver/fe_option_proc.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_options.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_files.h"
#include "cfe/driver/lang_modes.h"
#include "cfe/types/target_desc.h"

namespace {

// Outcome of one option walk. end_run is set when the options alone complete the run, as --version
// does without a source file.
struct walk_result {
  bool ok = false;
  bool end_run = false;
  std::string error;  // "N text" when not ok
};

// Runs the option walk over a blank-separated option line.
walk_result walk(const std::string& line, int c99_in_cpp = 0) {
  // Option state lives in globals that outlast a walk, so they are put back to their starting
  // values before the line is read. Without this, a switch set by one table row would still show
  // in the next.
  reset_fe_argument_reading();
  init_fe_options_early();
  init_target_description();
  init_diagnostics_early();
  init_host_files_early();
  fe_pch_option_records.clear();
  std_explicitly_chosen = 0;
  // This setting decides whether --c99 with --c++ is a contradiction. At 0 the line is accepted
  // and gives dialect 2; at 1 it is refused with error 1041.
  fe_settings.c99_extensions_in_cpp = c99_in_cpp;
  std::istringstream in(line);
  // The line is split at blanks, so an option argument in the tables cannot contain one. An empty
  // line adds no arguments, which leads to error 595 for the missing source file.
  for (std::string a; in >> a;) add_fe_argument(a.c_str());
  walk_result r;
  r.ok = run_fe_options(&r.end_run);
  if (!r.ok) {
    const fe_cmd_error& e = pending_fe_cmd_error();
    // The text is added only when there is some: an unknown --instantiate mode gives "578 bogus",
    // while a missing source file gives plain "595". The table rows rely on this exact form.
    r.error = std::to_string(e.number);
    if (!e.text.empty()) r.error += " " + e.text;
  }
  return r;
}

// The value of a setting or of an option's switch, by name.
long value_of(const std::string& key) {
  // Short keys are tried first, then the named flags, then the option table, and the first match
  // wins. Most short keys read a field of fe_settings, but a few, such as ctx, elimit, threshold
  // and usk, read globals kept outside it.
  const front_end_settings& s = fe_settings;
  if (key == "dialect") return s.language_dialect;
  if (key == "std") return s.std_version;
  if (key == "strict") return s.strict_mode;
  if (key == "ms") return s.microsoft_mode;
  if (key == "msver") return s.microsoft_version;
  if (key == "gnu_c") return s.gnu_c_mode;
  if (key == "gnu_cpp") return s.gnu_cpp_mode;
  if (key == "clang_mode") return s.clang_mode;
  if (key == "cfront21") return s.cfront_2_1_mode;
  if (key == "cfront30") return s.cfront_3_0_mode;
  if (key == "svr4_mode") return s.svr4_mode;
  if (key == "ppo") return s.preprocess_only_mode;
  if (key == "ppout") return s.write_preprocessed_output;
  if (key == "lines") return s.pp_line_directives;
  if (key == "deps") return s.list_dependencies;
  if (key == "nocode") return s.no_code_generation;
  if (key == "inst") return s.instantiation_mode;
  if (key == "vtbl") return s.vtbl_mode;
  if (key == "ctx") return context_limit;
  if (key == "elimit") return error_limit;
  if (key == "threshold") return reporting_threshold;
  if (key == "strict_err") return strict_error_severity;
  if (key == "anach_sev") return anachronism_severity;
  if (key == "pending") return s.pending_instantiation_limit;
  if (key == "pack") return s.default_pack_alignment;
  if (key == "mmap") return s.pch_base_address;
  if (key == "cc") return s.default_calling_convention;
  if (key == "usk") return default_source_encoding;
  if (key == "c99inl") return s.c99_inlining;
  if (key == "gnu89inl") return s.gnu_c89_inlining;
  if (key == "relinc") return relative_includes_allowed;
  if (key == "bracket_start") return static_cast<long>(s.bracket_include_start);
  if (key == "restrict_q") return s.restrict_qualifier_enabled;
  if (key == "itn2") return s.implicit_typename_2;
  // The short key keeps this setting apart from the friend_injection switch found by name further
  // down. The two can differ: --g++ gives friend_injection=1 with fi2=0, while --gnu_version=30300
  // brings fi2=1.
  if (key == "fi2") return s.friend_injection_2;
  if (key == "oldpp") return s.old_preprocessing;
  if (key == "rtti_copy") return s.rtti_enabled;
  if (key == "ebn") return display_error_number;
  for (int i = 0; i < fe_named_flag_count; ++i)
    if (key == fe_named_flag_names[i]) return s.named_flags[i];
  // Several option names can share one number, for example an option and its "no_" form, and they
  // then read the same switch. The key therefore names a switch and not a direction: after
  // --no_rtti, rtti is 0.
  for (int i = 0; i < fe_option_table_size; ++i)
    if (key == fe_option_table[i].name) return s.sw[fe_option_table[i].id];
  // A misspelt key in a table fails the test here instead of passing unnoticed. The value returned
  // is one that no table row expects, so the comparison in expect_values fails as well.
  ADD_FAILURE() << "unknown key " << key;
  return -999;
}

// Checks "key=value ..." against the settings.
void expect_values(const std::string& line, const std::string& expected) {
  std::istringstream in(expected);
  for (std::string item; in >> item;) {
    // An item splits at its first equals sign, and the value is read as decimal. An address given
    // in hexadecimal on the option line must therefore be converted for the table: 0x30000000 is 3
    // * 268435456 = 805306368.
    const std::size_t eq = item.find('=');
    const std::string key = item.substr(0, eq);
    EXPECT_EQ(value_of(key), std::stol(item.substr(eq + 1))) << "options: " << line << "; " << key;
  }
}

// One table row: an option line and what the walk over it must give. An expectation that starts
// with "error " asks for a failed walk; anything else is a list of settings to compare after a
// successful one.
struct option_case {
  const char* line;
  const char* expected;  // "key=value ..." or "error N text"
};

void run_cases(const std::vector<option_case>& cases, int c99_in_cpp = 0) {
  for (const option_case& c : cases) {
    const walk_result r = walk(c.line, c99_in_cpp);
    const std::string expected = c.expected;
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    if (expected.rfind("error ", 0) == 0) {
      EXPECT_FALSE(r.ok) << c.line;
      // The whole text is compared, so a row must give the error's text too when there is one, as
      // in "error 578 bogus". Settings are not looked at after a failed walk.
      EXPECT_EQ("error " + r.error, expected) << c.line;
    } else {
      // An unexpected error leaves this function at once, so the remaining rows of the table are
      // not run. The settings of a walk that stopped halfway would say nothing about the option
      // under test.
      ASSERT_TRUE(r.ok) << c.line << ": error " << r.error;
      expect_values(c.line, expected);
    }
  }
}

// Rows often come in groups that mark both sides of a limit. Microsoft versions 700 and 2000 are
// accepted while 699 and 2001 are refused, and GNU version 30200 is accepted while 30199 is not.
// Some values are adjusted instead of refused: a context limit of 1 becomes 2 and 7 becomes 6, and
// a pending instantiation limit of 0 is stored as -1.
TEST(FeOptionProcessing, OptionEffects) {
  // Other rows show options acting on each other. -o is accepted with -E but gives error 598
  // alone. -M preprocesses without compiling, while -M2 lists dependencies and still compiles, so
  // ppo is 0. --no_microsoft after --microsoft_bugs takes the bug emulation away with the mode.
  run_cases({
      {"x.c", "dialect=0 std=199000 strict=0 ms=0 exceptions=0 rtti=0 old_for_init=1"},
      {"--c++ --c x.c", "dialect=0"},
      {"--old_c --c x.c", "dialect=1"},
      {"-p --instantiate used x.c", "inst=2"},
      {"-p --instantiate=bogus x.c", "error 578 bogus"},
      {"--context_limit=1 x.c", "ctx=2"},
      {"--context_limit=7 x.c", "ctx=6"},
      {"--error_limit=0 x.c", "error 580 0"},
      {"--error_limit=7 x.c", "elimit=7"},
      {"--microsoft_version=2001 x.c", "error 885 2001"},
      {"--microsoft_version=699 x.c", "error 885 699"},
      {"--microsoft_version=700 x.c", "msver=700 ms=0"},
      {"--microsoft_version=2000 x.c", "msver=2000"},
      {"--gnu_version=30199 x.c", "error 1373 30199"},
      {"--gnu_version=30200 x.c", "gnu_c=1"},
      {"--gnu_version=x x.c", "error 576 x"},
      {"-E x.c", "ppo=1 ppout=1 lines=1 nocode=1"},
      {"-P x.c", "ppo=1 ppout=1 lines=0"},
      {"-E --no_preproc_only x.c", "ppo=0 nocode=0"},
      {"-M x.c", "ppo=1 ppout=0 deps=1 threshold=5"},
      {"-M2 x.c", "ppo=0 deps=1"},
      {"--list_macros x.c", "ppo=1 ppout=0"},
      {"-E -o out.i x.c", "ppo=1"},
      {"-o out.s x.c", "error 598"},
      {"-w x.c", "threshold=5"},
      {"-r x.c", "threshold=3"},
      {"--strict_warnings x.c", "strict=1 strict_err=4 threshold=4"},
      {"--strict x.c", "strict=1 strict_err=6"},
      {"-a x.c", "strict=1 strict_err=4"},
      {"--pending_instantiations=0 -p x.c", "pending=-1"},
      {"--pack_alignment=8 x.c", "pack=8"},
      {"--pack_alignment=6 x.c", "error 662"},
      {"--pack_alignment=0 x.c", "error 662"},
      {"--mmap_address=0x30000000 x.c", "mmap=805306368"},
      {"--mmap_address=0x30000100 x.c", "error 2555 0x30000100"},
      {"--default_calling_convention=__stdcall x.c", "cc=3"},
      {"--default_calling_convention=<default> x.c", "error 1552 <default>"},
      {"--unicode_source_kind=UTF-16BE x.c", "usk=3"},
      {"--unicode_source_kind=UTF-16LE x.c", "usk=2"},
      {"--unicode_source_kind=latin1 x.c", "error 1828 latin1"},
      {"--set_flag=reuse_tail_padding x.c", "reuse_tail_padding=1"},
      {"--clear_flag=reuse_tail_padding x.c", "reuse_tail_padding=0"},
      {"--set_flag=emulate_unsafe_gnu_abi_bugs x.c", "emulate_gnu_abi_bugs=1"},
      {"--set_flag=no_such_flag x.c", "error 1171 no_such_flag"},
      {"-p --suppress_vtbl x.c", "vtbl=1"},
      {"-p --force_vtbl x.c", "vtbl=2"},
      {"--gcc89_inlining --gcc x.c", "c99inl=0 gnu89inl=1"},
      {"--microsoft x.c", "ms=1 microsoft_bugs=1 ebn=1"},
      {"--microsoft --no_microsoft_bugs x.c", "microsoft_bugs=0"},
      {"--microsoft_bugs --no_microsoft x.c", "ms=0 microsoft_bugs=0"},
      {"--microsoft_16 x.c", "ms=1 microsoft_16=1"},
      {"", "error 595"},
      {"x.c y.c", "error 597 : y.c"},
      {"--version", "dialect=0"},
  });
}

TEST(FeOptionProcessing, VersionAndDumpEndARunWithoutSource) {
  // Without a source file, --version succeeds and asks for the run to end, so the missing file is
  // not an error here. With a file named, the same option lets the compilation go on.
  walk_result r = walk("--version");
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.end_run);
  r = walk("--version foo.c");
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.end_run);
  EXPECT_STREQ(primary_input_name, "foo.c");
}

TEST(FeOptionProcessing, IncludeSearchList) {
  // Directories keep their command-line order. Because -I- is given, the source's own directory
  // src is not put on the list, which leaves two entries.
  ASSERT_TRUE(walk("-Ia -I- -Ib src/x.c").ok);
  const auto& list = fe_settings.include_list;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].directory, "a");
  EXPECT_EQ(list[1].directory, "b");
  // The start index counts the directories named before -I-. Here "a" comes before it, giving 1;
  // in the next walk nothing does, giving 0.
  EXPECT_EQ(fe_settings.bracket_include_start, 1u);
  EXPECT_FALSE(relative_includes_allowed);

  ASSERT_TRUE(walk("-I- -Ib x.c").ok);
  EXPECT_EQ(fe_settings.bracket_include_start, 0u);
  EXPECT_EQ(fe_settings.include_list.size(), 1u);

  // Without -I- the source's directory is searched first.
  ASSERT_TRUE(walk("-Ia --sys_include=s --iquote=q dir/sub/x.c").ok);
  // The source's directory takes index 0 and pushes the others back by one: "a" is at 1, the
  // system directory "s" at 2 and the quote-only directory "q" at 3.
  ASSERT_EQ(fe_settings.include_list.size(), 4u);
  EXPECT_EQ(fe_settings.include_list[0].directory, "dir/sub");
  EXPECT_TRUE(fe_settings.include_list[2].system);
  EXPECT_TRUE(fe_settings.include_list[3].quote_only);
  ASSERT_TRUE(walk("x.c").ok);
  // A source name without a directory part stands for the current directory.
  EXPECT_EQ(fe_settings.include_list[0].directory, ".");
}

TEST(FeOptionProcessing, MacrosAndPchRecords) {
  // Definitions and removals share one list in command-line order. The order has to survive,
  // because a -D and a -U of the same name give different results depending on which comes last.
  ASSERT_TRUE(walk("-DA=1 -UB --define_macro CC x.c").ok);
  ASSERT_EQ(fe_settings.macro_list.size(), 3u);
  EXPECT_EQ(fe_settings.macro_list[0].text, "A=1");
  EXPECT_TRUE(fe_settings.macro_list[1].undefine);
  EXPECT_EQ(fe_settings.macro_list[2].text, "CC");
  // Recorded options carry number, value and argument; "-w" is not recorded.
  ASSERT_EQ(fe_pch_option_records.size(), 3u);
  EXPECT_EQ(fe_pch_option_records[0].option, opt_define_macro);
  EXPECT_EQ(fe_pch_option_records[0].argument, "A=1");
  // The two kinds of preincluded file go into separate lists, each in its own order, even when the
  // options are mixed on the command line. Both the "=" form and the separate argument are
  // covered.
  ASSERT_TRUE(walk("--preinclude=p1.h --preinclude_macros m.h --preinclude p2.h x.c").ok);
  EXPECT_EQ(fe_settings.preinclude_files, (std::vector<std::string>{"p1.h", "p2.h"}));
  EXPECT_EQ(fe_settings.preinclude_macro_files, (std::vector<std::string>{"m.h"}));
  // Of the three options, -w leaves no record, so two remain. A "no_" form is recorded under the
  // number of the plain option with value 0, which is how --no_rtti appears as opt_rtti.
  ASSERT_TRUE(walk("-w --no_rtti -p x.c").ok);
  ASSERT_EQ(fe_pch_option_records.size(), 2u);
  EXPECT_EQ(fe_pch_option_records[0].option, opt_rtti);
  EXPECT_EQ(fe_pch_option_records[0].value, 0);
}

TEST(FeOptionProcessing, PchMayNotReplaceTheSource) {
  // Writing the precompiled header to the name of the source would overwrite the source, so equal
  // names are refused before compilation. A different name, as in the last line of this test,
  // passes.
  const walk_result r = walk("--create_pch=x.c x.c");
  EXPECT_FALSE(r.ok);
  // This error carries a second message number for the kind of file in addition to its own, which
  // is why it is read from the pending error and not from r.error. The printed result is checked
  // in the death test below.
  EXPECT_EQ(pending_fe_cmd_error().file_kind_message, 1854);
  EXPECT_TRUE(walk("--create_pch=x.pch x.c").ok);
}

// An explicit contradiction is an error, while a mere default gives way. --strict with
// --anachronisms is refused, but --strict alone turns anachronisms off. In the same way
// --gen_move_operations switches rvalue references on by itself and fails only against a written
// --no_rvalue_refs. auto_type and auto_storage replace each other, so turning both off is refused.
TEST(FeLanguageModes, ContradictoryModes) {
  // Many rows check that an option fits its language or mode. --rtti and --exceptions are refused
  // in C, --designators is refused in C++, and --short_enums gives error 1178 until --gcc is
  // added. Adding a default to a mode can change which of these rows fail, so the rows need to be
  // read together with the defaults in the next test.
  run_cases({
      {"--strict --old_c x.c", "error 593"},
      {"-p --strict --anachronisms x.c", "error 602"},
      {"-p --strict x.c", "anachronisms=0 strict=1"},
      {"--c++14 --c x.c", "error 1041"},
      {"--c99 --c++ x.c", "dialect=2"},
      {"--rtti x.c", "error 692"},
      {"--exceptions x.c", "error 592"},
      {"--type_traits_helpers x.c", "error 1559"},
      {"--max_constexpr_call_count=3 x.c", "error 2589"},
      {"-p --designators x.c", "error 959"},
      {"-p --gcc89_inlining x.c", "error 2007"},
      {"-p --func_prototype_tags x.c", "error 2518"},
      {"-p --no_rvalue_refs --gen_move_operations x.c", "error 2484"},
      {"-p --gen_move_operations x.c", "rvalue_refs=1 gen_move_operations=1 rvalue_ctor_is_copy_ctor=0"},
      {"-p --rvalue_refs --gen_move_operations --rvalue_ctor_is_copy_ctor x.c", "error 2483"},
      {"-p --rvalue_refs --rvalue_ctor_is_copy_ctor x.c", "gen_move_operations=0 rvalue_ctor_is_copy_ctor=1"},
      {"-p --no_auto_type --no_auto_storage x.c", "error 1941"},
      {"-p --no_auto_type x.c", "auto_storage=1"},
      {"-p --auto_type x.c", "auto_type=1 auto_storage=0"},
      {"-p --dep_name --no_parse_templates x.c", "error 1040"},
      {"-p --dep_name x.c", "dep_name=1 parse_templates=1 arg_dep_lookup=1"},
      {"-p --long_lifetime_temps --lambdas x.c", "error 2063"},
      {"--strict --microsoft x.c", "error 650"},
      {"--svr4 --c99 x.c", "error 1041"},
      {"--svr4 -p x.c", "error 677"},
      {"--cfront_3.0 --microsoft x.c", "error 651"},
      {"--cfront_2.1 --strict x.c", "error 594"},
      {"--gcc --microsoft x.c", "error 1041"},
      {"-p --microsoft --unrestricted_unions x.c", "error 2604"},
      {"--import_dir=. x.c", "error 935"},
      {"--short_enums x.c", "error 1178"},
      {"--report_gnu_extensions x.c", "error 1702"},
      {"--nonstd_gnu_keywords x.c", "error 2055"},
      {"--gcc --short_enums x.c", "short_enums=1"},
      {"--gnu_version=40300 --c++ x.c", "gnu_cpp=1 gnu_c=0"},
      {"--clang x.c", "gnu_c=1 clang_mode=1"},
  });
  // With C99 extensions allowed in C++, --c99 --c++ contradicts itself.
  run_cases({{"--c99 --c++ x.c", "error 1041"}}, 1);
}

// Switches that the command line leaves open are filled in from the chosen dialect, and written
// options win over those defaults. --c99 turns on both vla and restrict; with --no_vla added, vla
// is 0 and restrict stays 1. Some defaults follow other switches: --c++11 --no_exceptions clears
// implicit_noexcept as well.
TEST(FeLanguageModes, DialectDefaults) {
  // Compiler versions move the defaults too. Microsoft 1300 still has old_for_init=1 and 1310 has
  // 0, and version 1600 brings lambdas and rvalue references. For GNU C, --gcc --c99 uses C99
  // inlining, but with version 40200 it goes back to the GNU C89 rules. --g++ has lambdas=0 until
  // version 40800 is given.
  run_cases({
      // C, C99, C11.
      {"x.c", "vla=0 long_long=0 func_prototype_tags=1 auto_storage=1 bool=0 nullptr=0"},
      {"--c99 x.c", "std=199901 vla=1 restrict=1 designators=1 compound_literals=1 "
                    "variadic_macros=1 long_long=1 c99inl=1 thread_local_storage=0"},
      {"--c99 --no_vla x.c", "vla=0 restrict=1"},
      {"--c11 x.c", "std=201112 thread_local_storage=1 uliterals=1"},
      {"--old_c x.c", "dialect=1 alternative_tokens=0 oldpp=1 no_token_separators_in_pp_output=1"},
      // C++ and C++11.
      {"-p x.c", "std=199711 rtti=1 bool=1 variadic_templates=0 lambdas=0 rvalue_refs=0 "
                 "long_preserving_rules=0 variadic_macros=1 auto_storage=1 rtti_copy=1"},
      {"--c++11 x.c", "std=201103 lambdas=1 rvalue_refs=1 nullptr=1 auto_type=1 "
                      "auto_storage=0 friend_injection=0 fi2=0 long_long=1 variadic_templates=1 "
                      "gen_move_operations=1 rvalue_ctor_is_copy_ctor=0 delegating_constructors=1 "
                      "c++11_sfinae=1 c++11_sfinae_ignore_access=0 thread_local_storage=1 "
                      "user_defined_literals=1 exceptions=1 implicit_noexcept=1"},
      {"--c++11 --no_exceptions x.c", "exceptions=0 implicit_noexcept=0"},
      {"--c++11 --no_lambdas x.c", "lambdas=0 rvalue_refs=1"},
      {"--c++14 x.c", "std=201400 lambdas=1"},
      {"--c++03 x.c", "std=199711 auto_storage=1 long_long=0 delegating_constructors=0"},
      // Strict C++ and strict C.
      {"-p --strict --no_rtti x.c", "rtti=0 alternative_tokens=1 trigraphs=1 dollar=0 "
                                    "old_for_init=0 deprecated_string_conv=1 check_concatenations=1"},
      {"--strict x.c", "alternative_tokens=1 vla=0 restrict=0 variadic_macros=0"},
      {"-p --strict --ignore_std x.c", "error 1423"},
      {"-p --strict --long_preserving_rules x.c", "error 816"},
      // cfront.
      {"--cfront_2.1 x.c", "dialect=2 anachronisms=1 nonconst_ref_anachronism=1 bool=0 "
                           "special_subscript_cost=0 long_lifetime_temps=1 parse_templates=0 "
                           "anach_sev=4"},
      {"--cfront_3.0 x.c", "special_subscript_cost=1 old_for_init=1 for_init_diff_warning=0"},
      // Microsoft.
      {"-p --microsoft x.c", "exceptions=1 dollar=1 trigraphs=1 type_traits_helpers=1 "
                             "variadic_macros=1 nonstd_anonymous_unions=1 "
                             "stack_referenced_include_directories=1 old_for_init=0 "
                             "dep_name=0 parse_templates=0 const_string_literals=1 "
                             "restrict_q=1 lambdas=0 itn2=1"},
      {"-p --microsoft --microsoft_version=1310 x.c", "old_for_init=0 guiding_decls=0"},
      {"-p --microsoft --microsoft_version=1300 x.c", "old_for_init=1 guiding_decls=1 "
                                                      "late_tiebreaker=1"},
      {"-p --microsoft --microsoft_version=1600 x.c", "lambdas=1 rvalue_refs=1 auto_type=1 "
                                                      "auto_storage=0 nullptr=1 trigraphs=0 "
                                                      "c++11_sfinae=1 c++11_sfinae_ignore_access=1"},
      {"-p --microsoft --microsoft_version=1800 x.c", "variadic_templates=1 delegating_constructors=1"},
      {"--microsoft --microsoft_version=1800 x.c", "designators=1 compound_literals=1 "
                                                   "func_prototype_tags=0"},
      // GNU C and GNU C++.
      {"--gcc x.c", "gnu_c=1 vla=1 designators=1 dollar=1 long_long=1 nonstd_gnu_keywords=1 "
                    "thread_local_storage=1 gnu89inl=1 clang_mode=0"},
      {"--gcc --c99 x.c", "c99inl=1 gnu89inl=0"},
      {"--gcc --c99 --gnu_version=40200 x.c", "c99inl=0 gnu89inl=1"},
      {"--gnu_version=30200 --gcc x.c", "thread_local_storage=0"},
      {"--g++ x.c", "gnu_cpp=1 dialect=2 dep_name=1 parse_templates=1 vla=1 "
                    "type_traits_helpers=1 c++11_sfinae=1 variadic_templates=1 "
                    "defer_parse_function_templates=1 delegating_constructors=1 lambdas=0 "
                    "rvalue_refs=0 user_defined_literals=0 friend_injection=1 fi2=0"},
      {"--g++ --gnu_version=40800 x.c", "rvalue_refs=1 lambdas=1"},
      {"--g++ --gnu_version=30300 x.c", "dep_name=0 c++11_sfinae=0 type_traits_helpers=0 "
                                        "nonstd_default_arg_deduction=1 fi2=1"},
      {"--g++ --c++11 x.c", "user_defined_literals=1 gen_move_operations=1"},
  });
}

}  // namespace

namespace {

// The run itself: a bad option prints its numbered command-line error and
// ends the compilation with status 4.
void process_line(const std::string& line) {
  // The same preparation as in walk, so that the options are read from a known state. The
  // difference lies in the call that follows, which handles errors itself instead of returning
  // them.
  reset_fe_argument_reading();
  init_fe_options_early();
  init_target_description();
  init_diagnostics_early();
  init_host_files_early();
  std::istringstream in(line);
  for (std::string a; in >> a;) add_fe_argument(a.c_str());
  process_fe_options();
  // Reached when the options were accepted. A status of 0 thus tells an accepted line from a
  // refused one, which ends with 4 inside process_fe_options.
  std::exit(0);
}

// Each check runs in a child process, so neither the exit nor the changed globals touch the test
// program. The last argument is a regular expression searched for in what the child writes to
// standard error.
TEST(FeOptionProcessingDeathTest, ErrorsArePrintedAndEndTheRun) {
  EXPECT_EXIT(process_line("--bogus x.c"), testing::ExitedWithCode(4), "invalid option: --bogus");
  // The pattern names the first two candidates and may match just the start of the list, since
  // further options also begin with "no_r". The " *" accepts any indentation.
  EXPECT_EXIT(process_line("--no_r x.c"), testing::ExitedWithCode(4),
              "more than one command line option matches the abbreviation \"--no_r\":\n"
              " *--no_restrict\n *--no_rtti\n");
  // The list of conventions may go on after __cdecl, because the pattern need not cover the whole
  // output.
  EXPECT_EXIT(process_line("--default_calling_convention=x x.c"), testing::ExitedWithCode(4),
              "unrecognized calling convention x, must be one of:\n *__cdecl\n");
  EXPECT_EXIT(process_line("--strict --old_c x.c"), testing::ExitedWithCode(4),
              "strict mode is incompatible with K&R mode");
  EXPECT_EXIT(process_line("--create_pch=x.c x.c"), testing::ExitedWithCode(4),
              "cannot open precompiled header file \"x.c\": invalid file name");
  // Plus signs and parentheses have a meaning in regular expressions and are escaped to match
  // literally.
  EXPECT_EXIT(process_line("--version"), testing::ExitedWithCode(0),
              "Wendo C/C\\+\\+ Front End, version 4.9 \\(Jan 13 2015 22:09:15\\)");
}

}  // namespace
