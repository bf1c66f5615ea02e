/*
 * Exercises the host layer through its public calls: checksums, text conversion, heap and page
 * allocation, report files, crash handling, version text, file names and numeric limits. Most
 * tests compare a returned value or buffer with a literal, while the report tests write into a
 * scratch directory and read the files back. Crash tests raise a signal in a child process and
 * judge it by exit status and stderr. Several calls work on process-wide state such as injected
 * allocation failures, trace flags and the environment, so a test that changes it puts it back
 * before the next one runs.
 */
#include "com/driver/host_layer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "cfe/diag/diag_control.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/ir/tcon_limits.h"
#include "com/driver/trace.h"
#include "com/driver/version.h"

namespace {

using ::testing::ExitedWithCode;

TEST(Crc32, MatchesTheStandardCheckValueAndChains) {
  EXPECT_EQ(crc32_string(0, "123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32_string(0, ""), 0u);
  // The first argument is the checksum so far, so feeding "12345" and then "6789" must give the
  // same value as the nine digits in one call.
  EXPECT_EQ(crc32_string(crc32_string(0, "12345"), "6789"), 0xCBF43926u);
}

TEST(Utf16, ConversionsRoundTripAndRejectInvalidInput) {
  char16_t* wide = nullptr;
  // The seven input bytes hold characters of one, two and four bytes; the last lies above U+FFFF
  // and becomes a surrogate pair, giving four UTF-16 units.
  ASSERT_EQ(utf8_to_utf16_alloc("a\xC3\xA9\xF0\x9F\x98\x80", &wide), 1);
  EXPECT_EQ(std::u16string(wide), u"a\u00e9\U0001F600");
  char* back = nullptr;
  ASSERT_EQ(utf16_to_utf8_alloc(wide, &back), 1);
  EXPECT_STREQ(back, "a\xC3\xA9\xF0\x9F\x98\x80");
  host_heap_free(wide);
  host_heap_free(back);

  ::testing::internal::CaptureStderr();
  // 0xC3 announces a two-byte character, but '(' is not a continuation byte.
  EXPECT_EQ(utf8_to_utf16_alloc("bad\xC3(", &wide), 0);
  EXPECT_EQ(utf8_to_utf16_alloc("\xC0\x80", &wide), 0);  // over-long form
  // 0xDC00 is the second half of a surrogate pair with no first half before it.
  const char16_t lone[] = {u'x', 0xDC00, 0};
  EXPECT_EQ(utf16_to_utf8_alloc(lone, &back), 0);
  EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
  // Both pointers still held the addresses freed above, so null here shows that a failed
  // conversion clears its output instead of leaving it alone.
  EXPECT_EQ(wide, nullptr);
  EXPECT_EQ(back, nullptr);
}

TEST(CommandLine, ArgumentsStayAsGiven) {
  char a0[] = "korvoyorcf", a1[] = "-tc259", a2[] = "x.c";
  char* args[] = {a0, a1, a2};
  char** argv = args;
  int argc = 3;
  // Cleared first so that the 1 checked below can only come from get_utf8_argv.
  wide_mode = 0;
  EXPECT_EQ(get_utf8_argv(&argc, &argv), 1);
  EXPECT_EQ(argc, 3);
  EXPECT_EQ(argv, args);
  EXPECT_EQ(wide_mode, 1);
  wide_mode = 0;
  EXPECT_STREQ(host_path_form("a/b/c"), "a/b/c");
}

TEST(HostHeap, ShrinkInPlaceLeavesTheBlockWholeAndInjectedFailures) {
  auto* block = static_cast<unsigned char*>(host_heap_alloc(65520));
  block[65519] = 0x5A;
  // With any allocator: the block neither moves nor loses its tail.
  EXPECT_FALSE(host_heap_shrink_in_place(block, 1000));
  EXPECT_GE(host_heap_size(block), 65520u);
  EXPECT_EQ(block[65519], 0x5A);
  host_heap_free(block);
  // The count is the number of allocations that still succeed: with 1, the first request is served
  // and the next ones return null until -1 ends the injection.
  host_heap_fail_after(1);
  void* first = host_heap_alloc(8);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(host_heap_alloc(8), nullptr);
  // A failed realloc leaves the old block allocated, which is why first is still freed at the end.
  EXPECT_EQ(host_heap_realloc(first, 16), nullptr);
  host_heap_fail_after(-1);
  void* second = host_heap_alloc(8);
  EXPECT_NE(second, nullptr);
  host_heap_free(second);
  host_heap_free(first);
}

// Pages given back and handed out again come cleared, aligned as asked
// and whole: a span cut into aligned pieces, the pieces disjoint, and the
// span's ends still there for later requests.
TEST(HostPages, GivenBackPagesComeBackClearedAlignedAndDisjoint) {
  constexpr size_t MiB = size_t(1) << 20;
  auto* big = static_cast<unsigned char*>(host_pages_map(9 * MiB, 2 * MiB, true));
  ASSERT_NE(big, nullptr);
  // Dirties the whole span, so that a page handed out again without clearing would show up as 0xA5
  // in the checks below.
  std::memset(big, 0xA5, 9 * MiB);
  host_pages_unmap(big, 9 * MiB);
  std::vector<unsigned char*> pieces;
  // Six pieces need 12 MiB, while at most four aligned ones fit in the 9 MiB span, so spare and
  // further pages both get used. The last argument alternates to cover both of its values.
  for (int i = 0; i < 6; ++i) {
    auto* p = static_cast<unsigned char*>(host_pages_map(2 * MiB, 2 * MiB, i % 2 == 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (2 * MiB), 0u);
    for (size_t at = 0; at < 2 * MiB; at += 4096) ASSERT_EQ(p[at] | p[at + 4095], 0) << i << " " << at;
    // Each piece gets its own stamp, from 1 to 6. If two overlapped, the later stamp would
    // overwrite the earlier one and the loop below would find the wrong number.
    std::memset(p, i + 1, 2 * MiB);
    pieces.push_back(p);
  }
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t at = 0; at < 2 * MiB; at += 4096) ASSERT_EQ(pieces[i][at], i + 1) << i << " " << at;
  // An odd size and a page alignment from what is left.
  auto* odd = static_cast<unsigned char*>(host_pages_map(3 * 4096, 4096, false));
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd[0] | odd[3 * 4096 - 1], 0);
  host_pages_unmap(odd, 3 * 4096);
  for (unsigned char* p : pieces) host_pages_unmap(p, 2 * MiB);
  // An injected failure refuses spare pages as well as fresh ones.
  host_heap_fail_after(0);
  EXPECT_EQ(host_pages_map(2 * MiB, 2 * MiB, true), nullptr);
  // The injection outlives the test body, so it must be ended here or later allocations in the
  // process would fail.
  host_heap_fail_after(-1);
}

// Runs in a scratch directory for the files the reports write.
class ReportFiles : public ::testing::Test {
 protected:
  std::string dir, old_cwd;
  void SetUp() override {
    char name[] = "/tmp/reportsXXXXXX";
    // mkdtemp replaces the X's in place, so the name has to be a writable array and not a literal.
    dir = mkdtemp(name);
    char cwd[4096];
    old_cwd = getcwd(cwd, sizeof cwd);
  }
  // Leaves the scratch directory before deleting it, so the process is not left in a removed
  // working directory. The variable and the trace flags are reset because a following crash test
  // would otherwise see them.
  void TearDown() override {
    EXPECT_EQ(chdir(old_cwd.c_str()), 0);
    std::string command = "rm -rf '" + dir + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    unsetenv(crash_report_dir_variable);
    reset_trace_state();
  }
  // A file that cannot be opened reads as an empty string, so a missing report fails the caller's
  // text checks.
  static std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(ReportFiles, FreeMemoryMap) {
  // The map is written under a fixed name in the working directory, so the test must move there
  // first.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  ASSERT_TRUE(dump_free_memory_map());
  std::string text = read(dir + "/free_mem.txt");
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(text.rfind("=== List of Free Memory Regions ===\n\nPage size: 0x", 0), 0u);
  EXPECT_NE(text.find("|   Start    |    End     |      Size     |\n"), std::string::npos);
  EXPECT_NE(text.find("\n| 0x"), std::string::npos);
  EXPECT_NE(text.find("\nLargest Region: 0x"), std::string::npos);
  EXPECT_NE(text.find("\nLargest Region Size: 0x"), std::string::npos);
}

TEST_F(ReportFiles, FreeMemoryMapThatCannotBeWritten) {
  ASSERT_EQ(chdir(dir.c_str()), 0);
  ASSERT_EQ(mkdir("free_mem.txt", 0700), 0);  // a directory of that name
  // This path must print an error, so the control table and then the diagnostics are set up before
  // the dump; the successful dump above runs without them.
  init_ctrl_table("korvoyorcf");
  init_diagnostics_early();
  init_diagnostics_module();
  reset_diagnostics();
  init_diagnostics_for_tu();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(dump_free_memory_map());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("error while writing free_mem.txt file"),
            std::string::npos);
}

TEST_F(ReportFiles, MemoryStatistics) {
  ::testing::internal::CaptureStdout();
  print_memory_stats();
  std::string text = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(text.rfind("\n=== QUARN MEMORY STATS ===\n(immediately before exit)\n\nWorking Set Size:      ", 0), 0u);
  EXPECT_NE(text.find("Peak Working Set Size: "), std::string::npos);
  EXPECT_NE(text.find("Peak Pagefile Usage:   "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 25), "========================\n");
}

const char crash_request[] = "Please submit a full bug report";

TEST_F(ReportFiles, CrashWithoutReportDirectory) {
  // EXPECT_EXIT runs the block in a child process, so the handler's exit does not end the test
  // run. The directory variable is not set here, which is what disables the dump.
  EXPECT_EXIT(
      {
        host_startup();
        raise(SIGSEGV);
      },
      ExitedWithCode(crash_exit_status), "^\nInternal Compiler Exception: Dump file disabled\\.\n\n\nPlease submit");
}

TEST_F(ReportFiles, CrashReportIsWrittenPrivately) {
  // Neither crash nor reports exists yet, so the handler has to create both levels.
  std::string reports = dir + "/crash/reports";
  setenv(crash_report_dir_variable, reports.c_str(), 1);
  EXPECT_EXIT(
      {
        host_startup();
        current_phase_name = "GRA";
        raise(SIGFPE);
      },
      ExitedWithCode(crash_exit_status), "Internal Compiler Exception: dump file written to .*/crash/reports/");
  struct stat st;
  ASSERT_EQ(stat(reports.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  DIR* d = opendir(reports.c_str());
  std::string file;
  // Skips "." and ".." and keeps the name of the report, which the test cannot know in advance.
  while (dirent* e = readdir(d))
    if (e->d_name[0] != '.') file = e->d_name;
  closedir(d);
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(stat((reports + "/" + file).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string text = read(reports + "/" + file);
  // The phase was set only in the child, so finding it in the file shows the handler recorded it
  // at the crash. No routine was set, hence the question marks.
  EXPECT_NE(text.find("signal: 8 (floating-point error)\n"), std::string::npos);
  EXPECT_NE(text.find("phase: GRA\n"), std::string::npos);
  EXPECT_NE(text.find("routine: ??\n"), std::string::npos);
  (void)crash_request;
}

TEST_F(ReportFiles, CrashReportRefusesADirectoryOthersCanEnter) {
  std::string open_dir = dir + "/shared";
  ASSERT_EQ(mkdir(open_dir.c_str(), 0755), 0);
  // mkdir's mode is cut down by the umask; chmod makes it exactly 0755, so the refusal does not
  // depend on the user's settings.
  ASSERT_EQ(chmod(open_dir.c_str(), 0755), 0);
  setenv(crash_report_dir_variable, open_dir.c_str(), 1);
  EXPECT_EXIT(
      {
        host_startup();
        raise(SIGBUS);
      },
      ExitedWithCode(crash_exit_status), "Internal Compiler Exception: cannot create dump file \\([0-9]+\\)\\.\n");
  EXPECT_EQ(rmdir(open_dir.c_str()), 0);  // nothing was written there
}

TEST_F(ReportFiles, DebugFlagSwitchesReportsOff) {
  setenv(crash_report_dir_variable, (dir + "/r").c_str(), 1);
  // The flag must win over a directory variable that is set, as it is here.
  set_trace_flag(TRACE_DEBUG, 261);
  EXPECT_EXIT(
      {
        host_startup();
        raise(SIGILL);
      },
      ExitedWithCode(crash_exit_status), "Dump file disabled");
}

TEST(Version, BannerAndRecord) {
  // Only the part after the last slash is shown as the program name; an empty path gives
  // 'Unknown'.
  EXPECT_EQ(make_version_banner("/opt/korvo/bin/korvoyorcf"),
            "Vexa korvoyorquarn - 'korvoyorcf' 470.1.12878.0 (rel,TR,3.15 @257372) WIN32");
  EXPECT_EQ(make_version_banner(""), "Vexa korvoyorquarn - 'Unknown' 470.1.12878.0 (rel,TR,3.15 @257372) WIN32");
  const char* banner = version_banner(0);
  EXPECT_EQ(version_banner(0), banner);  // built once
  EXPECT_NE(std::string(banner).find("'unit_com'"), std::string::npos);
  EXPECT_EQ(change_base_of("build #12345"), 12345);
  EXPECT_EQ(change_base_of("no number"), 0);
  version_record record;
  read_version_info(&record, 0);
  EXPECT_EQ(record.major, 470);
  EXPECT_EQ(record.build, 12878);
  EXPECT_NE(record.module_name.find("unit_com"), std::string::npos);
  // A marker value: with 1 as the second argument the call must leave module_name alone, whereas 0
  // filled it in above.
  record.module_name = "kept";
  read_version_info(&record, 1);
  EXPECT_EQ(record.module_name, "kept");
}

TEST(FileNames, SuffixesAndSlashes) {
  // The directory is dropped and the text after the last dot of the file name is replaced, so
  // "src/a.b.c" with "s" gives "a.b.s". A dot in a directory name does not count: "dir.d/file"
  // gets ".o" appended. Each result is a heap block the caller frees.
  struct Case {
    const char* name;
    const char* suffix;
    const char* expected;
  } cases[] = {
      {"src/a.b.c", "s", "a.b.s"},
      {"file", "o", "file.o"},
      {"d:\\x\\y.c", "s", "d:\\x\\y.s"},  // only '/' separates directories
      {"dir.d/file", "o", "file.o"},
  };
  for (const Case& c : cases) {
    char* name = Set_Suffix2(c.name, c.suffix);
    EXPECT_STREQ(name, c.expected);
    host_heap_free(name);
  }
  char* forward = path_to_forward_slashes("a\\b\\c");
  EXPECT_STREQ(forward, "a/b/c");
  host_heap_free(forward);
  EXPECT_FALSE(current_directory_text().empty());
}

TEST(TconLimits, NumericHelpers) {
  init_tcon_limits();
  EXPECT_EQ(tcon_limit_count, 10);
  EXPECT_EQ(tcon_two_pow_31, 2147483648.0);
  EXPECT_EQ(tcon_two_pow_64, 18446744073709551616.0);
  EXPECT_EQ(tcon_is_denormal(10, 4.9e-324), 1);
  EXPECT_EQ(tcon_is_denormal(10, 1.0), 0);
  // 1e-40 is an ordinary double, but type 9 is judged by the float range, where it lies below
  // 2^-126, about 1.18e-38.
  EXPECT_EQ(tcon_is_denormal(9, 1e-40), 1);
  EXPECT_EQ(tcon_is_denormal(9, 1.1754942e-38), 1);  // rounds to a normal float, still below 0x1p-126
  EXPECT_EQ(tcon_is_denormal(9, 1.0), 0);
  EXPECT_EQ(tcon_is_denormal(9, 0.0), 0);
  // With operation 0 the type sets the width: type 1 cuts 0x1ff to 0xff, type 2 cuts 0x12345 to
  // 0x2345. Otherwise the operation does: 29 and 55 sign-extend the low 16 and 8 bits, so 0x8000
  // becomes -32768, while 32 and 33 zero-extend the low 8 and 16.
  struct Fit {
    int type, value, operation, expected;
  } fits[] = {
      {1, 0x1ff, 0, 0xff},   {2, 0x12345, 0, 0x2345}, {3, 0x12345, 0, 0x12345},
      {3, 0x8000, 29, -32768}, {3, 0x1ff, 32, 0xff},  {3, 0x18000, 33, 0x8000},
      {3, 0x80, 55, -128},   {5, -1, 0, 0xff},
  };
  for (const Fit& f : fits) EXPECT_EQ(tcon_fit_to_size(f.type, f.value, f.operation), f.expected);
  // 65536 * 32767 is 2147418112 and fits a signed 32-bit value; one more makes 2^31, which does
  // not. The type 7 cases use the unsigned bound, where 65536 * 65536 is 2^32.
  EXPECT_EQ(tcon_multiply_fits(108, 3, 65536, 3, 32767), 1);
  EXPECT_EQ(tcon_multiply_fits(108, 3, 65536, 3, 32768), 0);
  EXPECT_EQ(tcon_multiply_fits(113, 7, 65536, 7, 65535), 1);
  EXPECT_EQ(tcon_multiply_fits(113, 7, 65536, 7, 65536), 0);
  EXPECT_EQ(tcon_multiply_fits(113, 8, 65536, 7, 65536), 1);  // 64-bit types are not checked
  // The same product of 2^32 is accepted here because the first argument is not one of those that
  // are checked.
  EXPECT_EQ(tcon_multiply_fits(1, 3, 65536, 3, 65536), 1);
}

}  // namespace
