// The integrated-assembler channel: the compiler thread writes assembly text
// through print_asm into the line ring while the assembler thread reads it;
// the object equals the one the stand-alone assembler makes from the same
// text. Also the stop and time-out paths, and what becomes of text when the
// assembler has gone.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "assembler/cia_ring.h"
#include "cfe/driver/compile_driver.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "cor/output/asm_output.h"

namespace {

std::string read_file(const std::string& path) {
  std::string out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A program of many lines: enough to go round the ring twice, with a macro,
// a loop, branches back and forth, data in two sections and a line far
// longer than a slot's first buffer.
std::vector<std::string> program() {
  std::vector<std::string> lines = {
      "\t.file\t\"ring.c\"\n",
      "\t.macro\tpair a, b\n\t.long\t\\a, \\b\n\t.endm\n",
      "\t.text\n",
      "\t.globl\tentry\n",
      "entry:\n",
  };
  for (int i = 0; i < 15000; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "..L.%d:\taddi\t%%r3,%%r3,%d\n", i, i % 30000);
    lines.push_back(line);
    if (i % 1000 == 999) {
      std::snprintf(line, sizeof line, "\tbne\t%%cr0,..L.%d\n\tb\t..L.%d\n", i - 500, i - 900);
      lines.push_back(line);
    }
  }
  lines.push_back("\t.rept\t3\n\tnop\n\t.endr\n");
  lines.push_back("\tblr\n\t.data\n");
  for (int i = 0; i < 50; ++i) lines.push_back("\tpair\t" + std::to_string(i) + ", entry\n");
  lines.push_back("\t.ascii\t\"" + std::string(5000, 'q') + "\"\n");
  return lines;
}

class CiaRing : public testing::Test {
 protected:
  void SetUp() override {
    init_ctrl_table("korvoyorcf");
    reset_ctrl_assign_state();
    reset_trace_state();
    reset_asm_output();
    CiaReset();
    char dir_template[] = "/tmp/cia_ring_testXXXXXX";
    dir = mkdtemp(dir_template);
    object = dir + "/ring.o";
    asm_timeout_ms = 300000;
  }
  void TearDown() override {
    CiaAbort();
    CiaReset();
    reset_asm_output();
    std::string cmd = "rm -rf '" + dir + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  // The object the stand-alone assembler daroduvuza (built next to the
  // test programs) makes from a text.
  std::string standalone_object(const std::string& text) {
    const std::string src = dir + "/ring.s";
    const std::string obj = dir + "/standalone.o";
    if (std::FILE* f = std::fopen(src.c_str(), "wb")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    EXPECT_GT(n, 0);
    std::string tool(self, n > 0 ? std::size_t(n) : 0);
    tool = tool.substr(0, tool.rfind('/')) + "/../daroduvuza";
    std::string cmd = "'" + tool + "' -o '" + obj + "' '" + src + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return read_file(obj);
  }

  std::string dir;
  std::string object;
};

TEST_F(CiaRing, ObjectEqualsTheStandaloneAssemblers) {
  // The file header as the compiler writes it comes first.
  primary_source_name = "ring.c";
  const std::string header_file = dir + "/header.s";
  open_asm_output_as(asm_channel_kind::file, header_file.c_str());
  emit_asm_file_header();
  asm_output_exit_handler();
  reset_asm_output();
  std::vector<std::string> lines = {read_file(header_file)};
  ASSERT_NE(lines[0].find(".ident"), std::string::npos);
  for (const std::string& line : program()) lines.push_back(line);

  open_asm_output_as(asm_channel_kind::integrated_assembler, object.c_str());
  std::string text;
  for (const std::string& line : lines) {
    // Each text is handed over in pieces: a slot is complete only at a
    // text that ends with a newline.
    std::size_t half = line.size() / 2;
    print_asm("%s", line.substr(0, half).c_str());
    print_asm("%s", "");
    print_asm("%s", line.substr(half).c_str());
    text += line;
  }
  asm_output_exit_handler();
  EXPECT_FALSE(CiaThreadIsRunning());
  const std::string ours = read_file(object);
  ASSERT_FALSE(ours.empty());
  EXPECT_TRUE(ours == standalone_object(text));
}

TEST_F(CiaRing, LoopsAndMacrosAcrossSlots) {
  // A loop reads its body again after the ring has reused the body's
  // slots, and a macro's body outlives the slots it was read from.
  std::vector<std::string> lines = {"\t.file\t\"loops.c\"\n", "\t.data\n", "\t.macro\tm a\n",
                                    "\t.byte\t\\a\n",           "\t.endm\n", "\t.rept\t3\n"};
  for (int i = 0; i < 20000; ++i) lines.push_back("\t.byte\t" + std::to_string(i % 200) + "\n");
  for (const char* l : {"\t.irp\tx, 4, 5\n", "\t.rept\t2\n", "\tm\t\\x\n", "\t.endr\n", "\t.endr\n",
                        "\t.endr\n", "\tm\t9\n", "\t.rept 2\n\t.byte 7\n\t.endr\n"})
    lines.push_back(l);
  open_asm_output_as(asm_channel_kind::integrated_assembler, object.c_str());
  std::string text;
  for (const std::string& line : lines) {
    print_asm("%s", line.c_str());
    text += line;
  }
  asm_output_exit_handler();
  const std::string ours = read_file(object);
  ASSERT_FALSE(ours.empty());
  EXPECT_TRUE(ours == standalone_object(text));
}

TEST_F(CiaRing, TheAssemblerIsWokenPerBatchNotPerLine) {
  // It reads faster than the compiler writes, so a wake per line would put
  // it to sleep and wake it for every line.
  open_asm_output_as(asm_channel_kind::integrated_assembler, object.c_str());
  const uint64_t before = CiaWakeCount();
  std::string text = "\t.text\n";
  print_asm("%s", text.c_str());
  for (int i = 0; i < 20000; ++i) {
    print_asm("\taddi\t%%r3,%%r3,%d\n", i % 100);
    text += "\taddi\t%r3,%r3," + std::to_string(i % 100) + "\n";
  }
  asm_output_exit_handler();
  EXPECT_LT(CiaWakeCount() - before, 20000u / 64);
  // Every line still arrives, the last ones below a batch included.
  EXPECT_EQ(read_file(object), standalone_object(text));
}

TEST_F(CiaRing, LastLineWithoutNewline) {
  open_asm_output_as(asm_channel_kind::integrated_assembler, object.c_str());
  print_asm("\t.data\n");
  print_asm("\t.byte 7");
  asm_output_exit_handler();
  EXPECT_EQ(read_file(object), standalone_object("\t.data\n\t.byte 7\n"));
}

TEST_F(CiaRing, StopEndsTheThreadWithoutAnObject) {
  open_asm_output_as(asm_channel_kind::integrated_assembler, object.c_str());
  for (int i = 0; i < 100; ++i) print_asm("\tnop\n");
  CiaAbort();
  EXPECT_TRUE(CiaStopRequested());
  EXPECT_EQ(CiaWaitForAssembler(), 0);   // a stop ends with 0
  EXPECT_FALSE(exists(object));
  // The exit handler finds the stop and does not wait for more input.
  asm_output_exit_handler();
  EXPECT_FALSE(asm_output_is_open());
}

TEST_F(CiaRing, TimeOut) {
  // Without the end of input the assembler waits for more lines, and the
  // compiler gives up after the limit.
  asm_timeout_ms = 1000;
  open_asm_output_as(asm_channel_kind::integrated_assembler, object.c_str());
  print_asm("\tnop\n");
  testing::internal::CaptureStderr();
  auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(CiaWaitForAssembler(), 1);
  auto waited = std::chrono::steady_clock::now() - begin;
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_GE(waited, std::chrono::milliseconds(1000));
  EXPECT_EQ(err,
            "Internal Error. Timed out waiting for assembler.\nUse -Xastimeout=<n seconds> to change "
            "timeout value (default 300 sec, currently 1 sec).\n");
  EXPECT_TRUE(CiaThreadIsRunning());   // the thread is not killed
  CiaAbort();
  EXPECT_EQ(CiaWaitForAssembler(), 0);
}

int write_line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = CiaWriteLine(format, args);
  va_end(args);
  return n;
}

TEST_F(CiaRing, WritesAfterTheAssemblerHasGone) {
  open_asm_output_as(asm_channel_kind::integrated_assembler, object.c_str());
  print_asm("\t.abort\n");   // the assembler ends at once with errors
  while (CiaThreadIsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(CiaDrainRing(), 0);
  // The ring fills, and every later line is dropped at once.
  int accepted = 0;
  for (int i = 0; i < kCiaRingSlots + 100; ++i)
    if (write_line("\tnop\n") > 0) ++accepted;
  EXPECT_EQ(accepted, kCiaRingSlots - 1);
  EXPECT_EQ(CiaWaitForAssembler(), 3);
  EXPECT_FALSE(exists(object));
}

using CiaRingDeathTest = CiaRing;

// The death tests fork before the assembler thread starts: the statement
// starts it in the child.
TEST_F(CiaRingDeathTest, AssemblerErrorsEndTheCompilation) {
  EXPECT_EXIT(
      {
        open_asm_output_as(asm_channel_kind::integrated_assembler, object.c_str());
        print_asm("\tadd 3,4,32\n");
        asm_output_exit_handler();
      },
      testing::ExitedWithCode(exit_status_for_message(1048)), "Integrated Assembler Errors");
}

TEST_F(CiaRingDeathTest, AnExitBeforeTheDriversFinishStopsTheAssembler) {
  // A run ended by an error leaves no object made from part of its text.
  EXPECT_EXIT(
      {
        open_asm_output_as(asm_channel_kind::integrated_assembler, object.c_str());
        print_asm("\t.data\n\t.byte 1\n");
        std::exit(4);
      },
      testing::ExitedWithCode(4), "");
  EXPECT_FALSE(exists(object));
}

}  // namespace
