// The assembly output channel: the file header, the file and FIFO
// channels end to end, and the failures that end the run.
#include "cor/output/asm_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "com/driver/controls.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/driver/version.h"
#include "cor/output/asm_options.h"

namespace {

// A file that cannot be opened reads as empty text, so a missing output shows up as a mismatch in
// the caller's comparison.
std::string read_file(const std::string& path) {
  std::string out;
  if (std::FILE* f = std::fopen(path.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

// Puts a backslash before each backslash and double quote, the form the version banner has to take
// inside the quoted .ident string.
std::string escaped(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '\\' || *p == '"') out += '\\';
    out += *p;
  }
  return out;
}

// A death test's child runs SetUp and ends inside the statement, without
// TearDown: its own directory goes when it exits.
void remove_at_exit(const std::string& d) {
  // Allocated once and never freed, so the string is still alive when the exit handler reads it.
  // The handler is registered on the first call only; later calls just replace the path.
  static std::string* pending = nullptr;
  if (!pending) {
    pending = new std::string;
    std::atexit([] {
      // With an error code remove_all does not throw, and a directory that TearDown has already
      // removed is no problem.
      std::error_code ec;
      if (!pending->empty()) std::filesystem::remove_all(*pending, ec);
    });
  }
  *pending = d;
}

class AsmOutput : public testing::Test {
 protected:
  void SetUp() override {
    init_ctrl_table("korvoyorcf");
    reset_ctrl_assign_state();
    reset_trace_state();
    reset_asm_output();
    asm_options_text = "none";
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // string literal.
    char dir_template[] = "/tmp/asm_output_testXXXXXX";
    dir = mkdtemp(dir_template);
    remove_at_exit(dir);
    primary_source_name = "dir/src/a.c";
  }
  void TearDown() override {
    reset_asm_output();
    std::string cmd = "rm -rf '" + dir + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string dir;
};

TEST_F(AsmOutput, FileHeaderAndText) {
  // Only -O2 and -Xunroll=2 reach the options text: the command name, -s with its separate
  // argument, -Idir and the source file are left out.
  const char* argv[] = {"korvoyorcf", "-O2", "-s", "out.s", "-Idir", "-Xunroll=2", "a.c"};
  asm_options_string(7, const_cast<char**>(argv));
  EXPECT_EQ(asm_options_text, "-O2 -Xunroll=2");
  const std::string path = dir + "/out.s";
  open_asm_output_as(asm_channel_kind::file, path.c_str());
  ASSERT_TRUE(asm_output_is_open());
  emit_asm_file_header();
  emit_asm_file_header();  // once per run
  print_asm("\t%s\t%d\n", "li", 3);
  EXPECT_EQ(asm_output_error(), 0);
  asm_output_exit_handler();
  asm_output_exit_handler();  // a second run finds the channel closed
  EXPECT_FALSE(asm_output_is_open());
  const std::string expected = std::string("\t#.file\t\"a.c\"\n") +
                               " #\tOptions: -O2 -Xunroll=2\n" +
                               " #\tSource File: dir/src/a.c\n" + "\t.ident\t\"" +
                               escaped(version_banner(0)) + "\"\n" + "\tli\t3\n";
  EXPECT_EQ(read_file(path), expected);
}

TEST_F(AsmOutput, NoIdentAndPlainSourceName) {
  // Without a directory in the name the header also drops its Source File line, since .file
  // already says the same; noident takes away the .ident line.
  primary_source_name = "a.c";
  ASSERT_EQ(parse_ctrl_assignments("noident", 0), 0);
  const std::string path = dir + "/out.s";
  open_asm_output_as(asm_channel_kind::file, path.c_str());
  emit_asm_file_header();
  asm_output_exit_handler();
  EXPECT_EQ(read_file(path), "\t#.file\t\"a.c\"\n #\tOptions: none\n");
}

TEST_F(AsmOutput, OptionsTextIsNoneWithoutOptions) {
  const char* one[] = {"korvoyorcf"};
  asm_options_string(1, const_cast<char**>(one));
  EXPECT_EQ(asm_options_text, "none");
  // The output name joined to -s and the separate argument of -d are both skipped, so data is not
  // mistaken for something to record.
  const char* files[] = {"korvoyorcf", "a.c", "-sout.s", "-d", "data"};
  asm_options_string(5, const_cast<char**>(files));
  EXPECT_EQ(asm_options_text, "none");
  // Here -g is the first option but not the first argument, and the text keeps a blank in front of
  // it.
  const char* later[] = {"korvoyorcf", "a.c", "-g"};
  asm_options_string(3, const_cast<char**>(later));
  EXPECT_EQ(asm_options_text, " -g");
}

TEST_F(AsmOutput, EscapedStringsAndWeakSymbols) {
  const std::string path = dir + "/out.s";
  open_asm_output_as(asm_channel_kind::file, path.c_str());
  EXPECT_EQ(write_asm_escaped_string("plain"), 0);
  print_asm("|");
  EXPECT_EQ(write_asm_escaped_string("a\"b\\c"), 0);
  print_asm("\n");
  // A weak symbol with a value gives .weak and an assignment, one with a null value .weak alone. A
  // global alias gives .globl and an assignment, a local one only the assignment.
  add_weak_symbol("foo", "bar");
  add_weak_symbol("baz", nullptr);
  add_alias_symbol("g", "f", symbol_binding::global);
  add_alias_symbol("s", "t", symbol_binding::local);
  emit_weak_symbols();
  emit_weak_symbols();  // the list was emptied
  asm_output_exit_handler();
  EXPECT_EQ(read_file(path), "plain|a\\\"b\\\\c\n\t.weak\tfoo\n\tfoo\t= bar\n\t.weak\tbaz\n"
                             "\t.globl\tg\n\tg\t= f\n\ts\t= t\n");
}

TEST_F(AsmOutput, PreprocessedHeader) {
  const char* argv[] = {"korvoyorcf", "-E"};
  asm_options_string(2, const_cast<char**>(argv));
  // The header goes to the stream passed in, so no assembly channel is opened here.
  std::FILE* f = std::tmpfile();
  emit_preprocessed_header(f);
  set_trace_flag(TRACE_DEBUG, 255);
  emit_preprocessed_header(f);  // switched off by debug flag 255
  std::rewind(f);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, f)) out += buf;
  std::fclose(f);
  EXPECT_EQ(out, std::string("/*\n * QUARN Preprocessed Output:\n * \"dir/src/a.c\"\n * \"") +
                     version_banner(0) + "\"\n * \"-E\"\n *\n */\n\n");
}

// Reads a FIFO to its end in a thread of its own, as the separate
// assembler would.
struct fifo_reader {
  std::string path;
  std::string text;
  mode_t fifo_mode = 0;
  mode_t dir_mode = 0;
  std::thread thread;

  // The thread captures this, so the object must stay where it is until join; destroying it with
  // the thread still joinable would terminate the program.
  explicit fifo_reader(std::string p) : path(std::move(p)) {
    thread = std::thread([this] {
      struct stat st;
      // Polls for about two seconds at least, because the reader is started before the writer has
      // created the FIFO.
      for (int i = 0; i < 2000 && stat(path.c_str(), &st) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // The modes are taken before the open: once the reader is connected the writer removes the
      // name, and stat would find nothing.
      fifo_mode = st.st_mode;
      const std::string dir = path.substr(0, path.rfind('/'));
      if (stat(dir.c_str(), &st) == 0) dir_mode = st.st_mode;
      // Opening for reading blocks until a writer opens the other end, and the read loop ends when
      // the last writer closes it.
      const int fd = ::open(path.c_str(), O_RDONLY);
      if (fd < 0) return;
      char buf[8192];
      ssize_t n;
      while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
      ::close(fd);
    });
  }
  // text and the modes are filled without a lock, so they may be read only after this returns.
  void join() { thread.join(); }
};

TEST_F(AsmOutput, FifoEndToEnd) {
  // The process id keeps test runs going on at the same time from sharing a FIFO.
  const std::string name = "asm-output-test-" + std::to_string(getpid());
  const std::string path = asm_pipe_path(name.c_str());
  ASSERT_FALSE(path.empty());
  // Has to start before the channel is opened, since the open waits for a reader.
  fifo_reader reader(path);
  open_asm_output_as(asm_channel_kind::pipe, name.c_str());
  // The reader has the FIFO open; its name is gone already.
  struct stat st;
  EXPECT_NE(stat(path.c_str(), &st), 0);
  emit_asm_file_header();
  // Enough lines to fill both halves of the buffer several times.
  std::string expected_body;
  // For i = 40 the line is addi 8,5,40, from 40 % 32 and 40 % 7; the running last number would
  // expose a lost or reordered line.
  for (int i = 0; i < 20000; ++i) {
    print_asm("\taddi\t%d,%d,%d\n", i % 32, i % 7, i);
    expected_body += "\taddi\t" + std::to_string(i % 32) + "," + std::to_string(i % 7) + "," +
                     std::to_string(i) + "\n";
  }
  // Closing the channel is what gives the reader its end of file; joining before it would wait
  // forever.
  asm_output_exit_handler();
  reader.join();
  EXPECT_TRUE(S_ISFIFO(reader.fifo_mode));
  EXPECT_EQ(reader.fifo_mode & 0777, 0600u);
  EXPECT_EQ(reader.dir_mode & 0777, 0700u);
  const std::string header_end = "\"\n";
  const std::size_t body = reader.text.find("\taddi\t");
  ASSERT_NE(body, std::string::npos);
  // The first header line is 14 characters long: tab, #.file, tab, the quoted a.c and the newline.
  EXPECT_EQ(reader.text.substr(0, 14), "\t#.file\t\"a.c\"\n");
  EXPECT_EQ(reader.text.substr(body), expected_body);
}

TEST_F(AsmOutput, FifoAtAPathTheUserChose) {
  // A name with a slash is used as the path itself, without going through asm_pipe_path.
  const std::string path = dir + "/asm.pipe";
  fifo_reader reader(path);
  open_asm_output_as(asm_channel_kind::pipe, path.c_str());
  print_asm("\tnop\n");
  asm_output_exit_handler();
  reader.join();
  EXPECT_EQ(reader.text, "\tnop\n");
  EXPECT_EQ(reader.fifo_mode & 0777, 0600u);
}

class AsmOutputDeathTest : public AsmOutput {
 protected:
  void SetUp() override {
    AsmOutput::SetUp();
    // This style runs the test binary again for each death statement instead of only forking,
    // which matters because these tests start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

TEST_F(AsmOutputDeathTest, PipeFailures) {
  // Nobody reads: the wait for the reader ends with the connect error.
  const std::string lonely = dir + "/lonely.pipe";
  EXPECT_EXIT(
      {
        asm_pipe_connect_timeout_ms = 50;
        open_asm_output_as(asm_channel_kind::pipe, lonely.c_str());
      },
      testing::ExitedWithCode(1), "Unable to connect to pipe client \\(code 110\\)");
  // Something other than a FIFO of ours at the path is neither followed
  // nor removed.
  const std::string taken = dir + "/taken";
  std::FILE* f = std::fopen(taken.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // The child makes a directory with a different random name, so the pattern fixes only the end of
  // the path. Code 17 is EEXIST, as 110 above is ETIMEDOUT.
  EXPECT_EXIT(open_asm_output_as(asm_channel_kind::pipe, taken.c_str()),
              testing::ExitedWithCode(1), "Unable to create pipe server .*taken \\(17\\)");
  struct stat st;
  ASSERT_EQ(stat(taken.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // A line longer than a buffer half cannot be sent.
  const std::string path = dir + "/big.pipe";
  // The reader is needed for the open to succeed, so that the failure comes from the
  // 40000-character write.
  EXPECT_DEATH(
      {
        fifo_reader reader(path);
        open_asm_output_as(asm_channel_kind::pipe, path.c_str());
        print_asm("%s", std::string(40000, 'x').c_str());
      },
      "The pipe buffers are too small for the output data");
}

TEST_F(AsmOutputDeathTest, ChannelFailures) {
  EXPECT_DEATH(print_asm("x"), "the assembly output channel is not open");
  const std::string missing = dir + "/no/such/dir/out.s";
  EXPECT_EXIT(open_asm_output_as(asm_channel_kind::file, missing.c_str()),
              testing::ExitedWithCode(exit_status_for_message(1032)),
              "Can't open file \\(.*/no/such/dir/out.s: No such file or directory\\)");
}

}  // namespace
