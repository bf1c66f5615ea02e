// The line reader, include files, line markers and the dependency file.
#include <gtest/gtest.h>

#include "assembler/asm_host.h"
#include "assembler/asm_options.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include "tests/assembler/asm_test_util.h"

namespace {

using asmtest::Assemble;
using asmtest::Bytes;
using asmtest::Hex;

// Each case assembles a text into .data and checks the bytes; the message
// texts name the lines that errors were reported on.
struct ReaderCase {
  const char* name;
  const char* text;
  const char* bytes;
};

const ReaderCase kReaderCases[] = {
    {"no final newline", "\t.data\n\t.byte 1\n\t.byte 2", "01 02"},
    {"separators", "\t.data\n\t.byte 1; .byte 2 ;.byte 3\n", "01 02 03"},
    {"separator in string", "\t.data\n\t.ascii \"a;b\"\n", "61 3b 62"},
    {"separator in comment", "\t.data\n\t.byte 1 # ; .byte 2\n\t.byte 3 // ; .byte 4\n", "01 03"},
    {"hash comment line", "\t.data\n# .byte 9\n\t.byte 1\n", "01"},
    {"block comment inline", "\t.data\n\t.byte /* 7, */ 1, /* x */2\n", "01 02"},
    {"block comment lines", "\t.data\n/* .byte 1\n.byte 2\n*/ .byte 3\n", "03"},
    {"blanks folded", "\t.data\n  \t .byte\t\t1 ,  2\n", "01 02"},
    {"continuation", "\t.data\n\t.byte 1, \\\n\t  2\n", "01 02"},
    {"crlf", "\t.data\r\n\t.byte 1\r\n\r\n\t.byte 2\r\n", "01 02"},
    {"backslash kept in file mode", "\t.data\n\t.ascii \"a\\\\b\"\n", "61 5c 62"},
    {"quote pair in string", "\t.data\n\t.ascii \"a\\\"b\"\n", "61 22 62"},
};

TEST(LineReaderTest, Statements) {
  for (const ReaderCase& c : kReaderCases) {
    SCOPED_TRACE(c.name);
    asmtest::Result r = Assemble(c.text);
    ASSERT_EQ(r.status, 0) << r.messages;
    EXPECT_TRUE(asmtest::Holds(".data", c.bytes));
  }
}

TEST(LineReaderTest, LineNumbersInMessages) {
  asmtest::Result r = Assemble(
      "/* a comment\n"
      "   over three\n"
      "   lines */\n"
      "\t.bogus1\n"
      "\t.byte 1, \\\n"
      "\t2\n"
      "\t.bogus2\n"
      "# 42 \"other.c\"\n"
      "\t.bogus3\n"
      "# 7\n"
      "\t.bogus4\n"
      "  # 50 \"indented.c\"\n"
      "\t.bogus5 ; .bogus6\n");
  EXPECT_EQ(r.status, 3);
  std::string in = asmtest::ScratchDir() + "/input.s";
  // The statement is quoted as the reader normalised it (one leading blank).
  EXPECT_NE(r.messages.find(in + "(4) : error: Unrecognised opcode \".bogus1\", \" .bogus1\""),
            std::string::npos) << r.messages;
  EXPECT_NE(r.messages.find(in + "(7) : error: Unrecognised opcode \".bogus2\""), std::string::npos);
  EXPECT_NE(r.messages.find("other.c(42) : error: Unrecognised opcode \".bogus3\""), std::string::npos);
  // A '#' with a number but no name, or after blanks, is a comment.
  EXPECT_NE(r.messages.find("other.c(44) : error: Unrecognised opcode \".bogus4\""), std::string::npos);
  EXPECT_NE(r.messages.find("other.c(46) : error: Unrecognised opcode \".bogus5\""), std::string::npos);
  EXPECT_NE(r.messages.find("other.c(46) : error: Unrecognised opcode \".bogus6\""), std::string::npos);
}

TEST(LineReaderTest, IncludeFilesAndDependencies) {
  std::string dir = asmtest::ScratchDir() + "/inc dir";
  mkdir(dir.c_str(), 0755);
  asmtest::WriteFile("inc dir/a.inc", "\t.byte 2\n\t.include \"b.inc\"\n\t.byte 4");
  asmtest::WriteFile("inc dir/b.inc", "\t.byte 3\n");
  std::string dep = asmtest::ScratchDir() + "/out.d";
  asmtest::Result r = Assemble("\t.data\n\t.byte 1\n\t.include \"a.inc\"\n\t.byte 5\n\t.bogus\n",
                               {"-I", dir, "-MD", dep});
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(asmtest::Holds(".data", "01 02 03 04 05"));
  // Back in the including file, its own line numbers count again.
  EXPECT_NE(r.messages.find("input.s(5) : error"), std::string::npos) << r.messages;
  // A failed run leaves no dependency file; a good one writes it.
  EXPECT_NE(access(dep.c_str(), F_OK), 0);
  r = Assemble("\t.data\n\t.byte 1\n\t.include \"a.inc\"\n\t.byte 5\n", {"-I", dir, "-MD", dep});
  EXPECT_EQ(r.status, 0) << r.messages;
  std::string d = asmtest::ReadFile(dep);
  // The target, the two includes on the first line, a continuation, the
  // input name; names with a blank are quoted.
  std::string target = asmtest::ScratchDir() + "/input.o";
  EXPECT_EQ(d, target + ": \"" + dir + "/a.inc\" \"" + dir + "/b.inc\" \\\n " +
                   asmtest::ScratchDir() + "/input.s\n");
}

TEST(LineReaderTest, MissingIncludeAndUnterminatedEnd) {
  asmtest::Result r = Assemble("\t.include \"no-such-file.inc\"\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.messages.find("Could not open file no-such-file.inc"), std::string::npos);
  r = Assemble("\t.include no-quotes\n");
  EXPECT_NE(r.messages.find("Include file name must be a quoted string"), std::string::npos);
  r = Assemble("\t.include \"open\n");
  EXPECT_NE(r.messages.find("Missing closing quote"), std::string::npos);
}

TEST(LineReaderTest, EndDirectiveStopsReading) {
  asmtest::Result r = Assemble("\t.data\n\t.byte 1\n\t.end\n\t.bogus\n\t.byte 2\n");
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_TRUE(asmtest::Holds(".data", "01"));
}

TEST(LineReaderTest, LongStatementsGrowTheBuffer) {
  std::string text = "\t.data\n\t.byte 0";
  for (int i = 1; i < 5000; ++i) text += ", " + std::to_string(i & 0x7F);
  text += "\n\t.ascii \"" + std::string(10000, 'z') + "\"\n";
  asmtest::Result r = Assemble(text);
  ASSERT_EQ(r.status, 0) << r.messages.substr(0, 200);
  std::vector<uint8_t> b = Bytes(".data");
  ASSERT_EQ(b.size(), 15000u);
  EXPECT_EQ(b[4999], 4999 & 0x7F);
  EXPECT_EQ(b[14999], 'z');
}

TEST(LineReaderTest, PipeModeRefusesContinuationsAndMarkers) {
  // A FIFO fed by a writer process stands for the compiler's pipe.
  std::string fifo = asmtest::ScratchDir() + "/pipe";
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string text =
      "\t.data\n\t.byte 1\n\t.byte 2, \\\n3\n# 5 \"x.c\"\n\t.byte 4\n\t.rept 2\n\t.byte 5\n";
  pid_t pid = fork();
  if (pid == 0) {
    FILE* f = std::fopen(fifo.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    _exit(0);
  }
  asmtest::Result r = asmtest::RunArgs({"daroduvuza", "-pipe-input", "-o",
                                        asmtest::ScratchDir() + "/pipe.o", fifo});
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.messages.find("(3) : error: Line continuations are not supported in pipe mode"),
            std::string::npos) << r.messages;
  EXPECT_NE(r.messages.find("Setting the line number is not supported in pipe mode"), std::string::npos);
  EXPECT_NE(r.messages.find("Line 7 contains a directive that is unsupported in pipe mode"),
            std::string::npos);
  EXPECT_TRUE(asmtest::Holds(".data", "01 04"));
}

TEST(LineReaderTest, PipeInputAssembles) {
  std::string fifo = asmtest::ScratchDir() + "/pipe2";
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  pid_t pid = fork();
  if (pid == 0) {
    FILE* f = std::fopen(fifo.c_str(), "w");
    for (int i = 0; i < 20000; ++i) std::fprintf(f, "\t.data\nl%d:\t.long %d\n", i, i);
    std::fputs("\t.byte 7", f);   // the last line has no line end
    std::fclose(f);
    _exit(0);
  }
  asmtest::Result r = asmtest::RunArgs({"daroduvuza", "-pipe-input", "-o",
                                        asmtest::ScratchDir() + "/pipe2.o", fifo});
  waitpid(pid, nullptr, 0);
  ASSERT_EQ(r.status, 0) << r.messages;
  std::vector<uint8_t> b = Bytes(".data");
  ASSERT_EQ(b.size(), 80004u);   // padded to the alignment of .data
  EXPECT_EQ(b[4 * 12345 + 3], 12345 & 0xFF);
  EXPECT_EQ(b[80000], 7);
}

TEST(LineReaderTest, PipeThatNeverOpensFails) {
  daro::HostSetPipeWaitLimit(50);
  asmtest::Result r = asmtest::RunArgs({"daroduvuza", "-pipe-input", "-o",
                                        asmtest::ScratchDir() + "/never.o",
                                        asmtest::ScratchDir() + "/no-such-pipe"});
  daro::HostSetPipeWaitLimit(60000);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.messages.find("Unable to open pipe '"), std::string::npos) << r.messages;
}

}  // namespace
