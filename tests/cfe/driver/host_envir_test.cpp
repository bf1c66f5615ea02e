/*
 * Checks the driver's host layer from UTF-8 and UTF-16 conversion through unique name prefixes,
 * environment lookups and timing output to process exit. Much of the tested code works on globals
 * such as primary_input_name, include_dir_stack and ctrl_table, so the tests set what they need
 * first and several reset it afterwards for their successors. The exit tests run the terminating
 * call in a child process, which leaves the test program alive to check status, stderr and
 * leftover files.
 */
#include "cfe/driver/host_envir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "cfe/driver/ctrl_to_fe.h"
#include "cfe/driver/host_files.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/trans_unit.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/host_layer.h"

namespace {

using ::testing::ExitedWithCode;
using ::testing::KilledBySignal;

TEST(Multibyte, Utf8Lengths) {
  struct Case {
    const char* bytes;
    int length;
    bool invalid;
  } cases[] = {
      {"A", 1, false},
      {"\xC3\xA9", 2, false},
      {"\xE2\x82\xAC", 3, false},
      {"\xF0\x9F\x98\x80", 4, false},
      {"\xC3\x28", 1, true},          // lead byte without continuation
      {"\x80\x80\x41", 2, true},      // stray continuation bytes
      {"\xE2\x82", 2, true},          // cut short: the lead and what follows
      {"\xF8\x80\x80\x80\x80", 5, true},
  };
  for (const Case& c : cases) {
    // Starting from the opposite of the expected value proves that the call writes the flag in
    // both outcomes, not just on error.
    bool invalid = !c.invalid;
    EXPECT_EQ(mbchar_length(c.bytes, &invalid, false), c.length) << c.bytes;
    EXPECT_EQ(invalid, c.invalid) << c.bytes;
  }
  bool invalid;
  uint32_t code;
  EXPECT_EQ(decode_mbchar(&invalid, "\xE2\x82\xAC", false, &code), 3);
  EXPECT_EQ(code, 0x20ACu);
  // On a bad sequence the length covers the lead byte alone, so a caller can resume at the '('
  // (0x28), and the code is set to 0.
  EXPECT_EQ(decode_mbchar(&invalid, "\xC3\x28", false, &code), 1);
  EXPECT_TRUE(invalid);
  EXPECT_EQ(code, 0u);
}

TEST(Multibyte, Encoders) {
  // Four bytes hold the longest sequence with no room for a NUL, so the strings below are built
  // with explicit lengths.
  char out[4];
  EXPECT_EQ(utf8_encode(0x41, out), 1);
  EXPECT_EQ(utf8_encode(0xE9, out), 2);
  EXPECT_EQ(std::string(out, 2), "\xC3\xA9");
  EXPECT_EQ(utf8_encode(0x20AC, out), 3);
  EXPECT_EQ(utf8_encode(0x1F600, out), 4);
  EXPECT_EQ(std::string(out, 4), "\xF0\x9F\x98\x80");
  char16_t units[2];
  EXPECT_EQ(utf32_to_utf16(0x41, units), 1);
  // 0x1F600 - 0x10000 = 0xF600; its upper ten bits 0x3D give 0xD83D and its lower ten bits 0x200
  // give 0xDE00.
  EXPECT_EQ(utf32_to_utf16(0x1F600, units), 2);
  EXPECT_EQ(units[0], 0xD83D);
  EXPECT_EQ(units[1], 0xDE00);
  // The last code point is 0x10FFFF, so this value has no encoding and yields zero units.
  EXPECT_EQ(utf32_to_utf16(0x110000, units), 0);
  const unsigned char ab[] = {'a', 'b'};
  // The first character lands in the higher byte: 0x61 << 8 | 0x62.
  EXPECT_EQ(multichar_value(2, ab), 0x6162u);
  bool non_ascii = true;
  EXPECT_EQ(std::u16string(utf8_to_wide_name("ab", &non_ascii)), u"ab");
  EXPECT_FALSE(non_ascii);
  EXPECT_EQ(std::u16string(utf8_to_wide_name("\xC3\xA9", &non_ascii)), u"\u00e9");
  EXPECT_TRUE(non_ascii);
  EXPECT_STREQ(host_text_to_utf8("plain"), "plain");
}

TEST(PrintableText, Escapes) {
  struct Case {
    const char* text;
    bool quotes, controls;
    const char* expected;
  } cases[] = {
      {"a\"b\\c", true, false, "a\\\"b\\\\c"},
      {"a\"b\\c", false, false, "a\"b\\c"},
      {"line\nnext\ttab\x7f", false, true, "line\\nnext\\011tab\\177"},
      {"caf\xC3\xA9", true, true, "caf\xC3\xA9"},  // multibyte characters stay whole
      {"bad\xC3(", false, true, "bad\\303("},
  };
  for (const Case& c : cases) {
    // The "<" already in the string shows that text is appended, not assigned; the result counts
    // just the added bytes, hence size - 1 below.
    std::string out = "<";
    size_t n = printable_text(c.text, out, c.quotes, c.controls);
    EXPECT_EQ(out, std::string("<") + c.expected) << c.text;
    EXPECT_EQ(n, out.size() - 1);
  }
  EXPECT_STREQ(printable_host_string("x\ny"), "x\ny");
}

TEST(UniqueNames, PrefixForms) {
  primary_input_name = "src/t.c";
  init_host_envir_for_tu();
  // The prefix is built from the length of the base name "t.c" (3), the name with '.' turned into
  // '_', and the given text; the directory plays no part.
  EXPECT_STREQ(make_unique_name_prefix("abc"), "_3_t_c_abc");
  EXPECT_STREQ(make_unique_name_prefix("other"), "_3_t_c_abc");  // made once per unit
  // The prefix is cached, so it has to be dropped here before a different text can take effect.
  init_host_envir_for_tu();
  char expected[64];
  std::snprintf(expected, sizeof expected, "_3_t_c_%08lx",
                static_cast<unsigned long>(crc32_string(0, "a_long_text")));
  EXPECT_STREQ(make_unique_name_prefix("a_long_text"), expected);
  // Without a text: the file's time (here it has none) and the directory,
  // too long together, become their CRC.
  init_host_envir_for_tu();
  const char* prefix = make_unique_name_prefix(nullptr);
  EXPECT_EQ(std::string(prefix).substr(0, 7), "_3_t_c_");
  // Seven characters of "_3_t_c_" plus eight hex digits of the CRC.
  EXPECT_EQ(std::strlen(prefix), 15u);
  set_unique_name_prefix("given");
  EXPECT_STREQ(get_unique_name_prefix(), "given");
  char id[] = "a.b-c9";
  make_identifier_chars(id);
  EXPECT_STREQ(id, "a_b_c9");
  init_host_envir_for_tu();
  primary_input_name = nullptr;
}

TEST(UniqueNames, EachUnitKeepsItsOwnPrefixAndIncludeStack) {
  init_mem_manage_early();
  clear_tu_manager();
  reset_tu_chain();
  init_host_files_early();
  init_host_envir_module();
  primary_input_name = "one.c";
  translation_unit* first = alloc_translation_unit();
  // The first unit is assigned directly because no earlier unit's state has to be saved; later
  // changes go through switch_current_tu.
  current_tu = first;
  init_host_envir_for_tu();
  EXPECT_STREQ(make_unique_name_prefix("x"), "_5_one_c_x");
  dir_list_push(&include_dir_stack, "inc1/");

  translation_unit* second = alloc_translation_unit();
  switch_current_tu(second);
  init_host_files_early();  // a new unit starts with an empty stack
  init_host_envir_for_tu();
  primary_input_name = "second.c";
  EXPECT_STREQ(make_unique_name_prefix("y"), "_8_second_c_y");
  EXPECT_EQ(include_dir_stack.head, nullptr);

  // Switching back must bring back both the cached prefix and the include stack, although the
  // second unit has reinitialized the same globals.
  switch_current_tu(first);
  EXPECT_STREQ(get_unique_name_prefix(), "_5_one_c_x");
  ASSERT_NE(include_dir_stack.head, nullptr);
  EXPECT_STREQ(include_dir_stack.head->name, "inc1/");
  switch_current_tu(second);
  EXPECT_STREQ(get_unique_name_prefix(), "_8_second_c_y");

  clear_tu_manager();
  reset_tu_chain();
  init_host_files_early();
  init_host_envir_for_tu();
  primary_input_name = nullptr;
}

TEST(Environment, LibpathAndLocaleName) {
  init_host_files_early();
  // The list starts with the current directory; the empty entry between two semicolons is kept,
  // while the final semicolon adds none.
  setenv("LIBPATH", "a;;b;", 1);
  build_libpath_list();
  std::vector<std::string> names;
  for (dir_list_node* n = libpath_list.head; n; n = n->next) names.push_back(n->name);
  EXPECT_EQ(names, (std::vector<std::string>{cwd_name, "a", "", "b"}));
  unsetenv("LIBPATH");
  init_host_files_early();

  setenv("WENDO_DEFAULT_SYSTEM_LOCALE", "English_USA.1252", 1);
  EXPECT_EQ(default_system_locale_name(), "English_USA.1252");
  unsetenv("WENDO_DEFAULT_SYSTEM_LOCALE");
  EXPECT_FALSE(set_locale_by_name("C"));
  // A true result means failure: "C" gives false above, an unknown locale gives true.
  EXPECT_TRUE(set_locale_by_name("no_such_locale.XYZ"));
  EXPECT_EQ(compare_bytes(3, "abc", "abd"), 'c' - 'd');
  EXPECT_EQ(compare_bytes(2, "abc", "abd"), 0);
}

TEST(Timing, TotalTimeLine) {
  run_time_stamp start, end;
  start.cpu_ms = 1000;
  start.wall_seconds = 10;
  end.cpu_ms = 3500;
  end.wall_seconds = 14.25;
  ::testing::internal::CaptureStderr();
  // The end stamp goes first. CPU time is (3500 - 1000) ms = 2.50 s, elapsed time 14.25 - 10 =
  // 4.25 s.
  print_total_time(&end, &start);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Total compilation time               2.50 (CPU)       4.25 (elapsed)\n");
}

class ExitTest : public ::testing::Test {
 protected:
  // The exit status depends on these globals, so each test starts with no errors, warnings or
  // remarks recorded; the table must exist before a test writes CTRL_quit.
  void SetUp() override {
    init_ctrl_table("korvoyorcf");
    be_error_level = 0;
    be_error_count = 0;
    warning_printed = false;
    remark_printed = false;
    diag_suppressed_by_limit = false;
  }
};

TEST_F(ExitTest, StatusByFinalSeverity) {
  struct Case {
    int severity;
    int be_level, quit;
    bool warning, remark;
    int status;
    const char* message;
  } cases[] = {
      {2, 0, 0, false, false, 0, "^$"},
      {2, 3, 0, false, false, 1, "^$"},  // the back end reported errors
      {3, 0, 0, false, true, 0, "^$"},
      {3, 0, 2, false, true, 1, "^$"},
      {3, 0, 1, false, true, 0, "^$"},
      {4, 0, 0, true, false, 0, "^$"},
      {4, 0, 1, true, false, 1, "^$"},
      {6, 0, 0, false, false, 2, "^$"},
      {7, 0, 0, false, false, 4, "^Compilation terminated\\.\n$"},
      {8, 0, 0, false, false, 4, "^Compilation terminated\\.\n$"},
  };
  // A quit value of 1 turns a warning into status 1, but a remark needs 2. The child's changes
  // never reach this process, so each case sets all four inputs itself.
  for (const Case& c : cases) {
    be_error_level = c.be_level;
    ctrl_table[CTRL_quit].cur.num = c.quit;
    warning_printed = c.warning;
    remark_printed = c.remark;
    EXPECT_EXIT(exit_compilation(c.severity), ExitedWithCode(c.status), c.message) << "severity " << c.severity;
  }
}

TEST_F(ExitTest, InternalSeveritiesAbort) {
  EXPECT_EXIT(exit_compilation(9), KilledBySignal(SIGABRT), "^Compilation aborted\\.\n$");
  // Severities 5 and 12 abort without a message, unlike 9.
  EXPECT_EXIT(exit_compilation(5), KilledBySignal(SIGABRT), "^$");
  EXPECT_EXIT(exit_compilation(12), KilledBySignal(SIGABRT), "^$");
}

TEST_F(ExitTest, DroppedDiagnosticsAreNoted) {
  diag_suppressed_by_limit = true;
  EXPECT_EXIT(flush_and_exit_compilation(7), ExitedWithCode(4),
              "^Warning: Some diagnostics were suppressed due to use of Xdiaglimit\nCompilation terminated\\.\n$");
}

TEST_F(ExitTest, InterruptEndsTheRunAndRemovesTemporaryFiles) {
  // mkdtemp overwrites the X's in place, so this has to be a writable array.
  char dir[] = "/tmp/interruptXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  setenv("TMP", dir, 1);
  reset_temp_directory();
  for (int sig : {SIGINT, SIGTERM}) {
    EXPECT_EXIT(
        {
          install_terminating_handlers();
          make_temp_file_name(true);
          raise(sig);
        },
        ExitedWithCode(4), "^\nCompilation terminated\\.\n$");
  }
  DIR* d = opendir(dir);
  int entries = 0;
  while (dirent* e = readdir(d))
    if (e->d_name[0] != '.') ++entries;
  closedir(d);
  EXPECT_EQ(entries, 0);
  rmdir(dir);
  unsetenv("TMP");
  reset_temp_directory();
}

}  // namespace
