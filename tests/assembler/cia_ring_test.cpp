// The assembler thread reading the compiler's line ring: hostile input
// meets the same limits there as in the stand-alone assembler, and a loop
// whose body runs on past the end of a macro reads that text again after
// the ring has reused its slots.
#include <cstdarg>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assembler/asm_extensions.h"
#include "assembler/asm_msg.h"
#include "assembler/cia_ring.h"
#include "tests/assembler/asm_test_util.h"

namespace {

int WriteLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = CiaWriteLine(format, args);
  va_end(args);
  return n;
}

struct RingRun {
  int status = -1;
  std::string messages;
};

// Hands the lines to an assembler thread, as the compiler does, and waits
// for its exit code. The assembler's sections stay for inspection.
// Each line written whole with CiaWriteLine, unless `write` writes it.
RingRun AssembleThroughRing(const std::vector<std::string>& lines,
                            void (*write)(const std::string& line) = nullptr) {
  static std::string object;
  object = asmtest::ScratchDir() + "/ring.o";
  static CiaThreadParam param;
  param = CiaThreadParam{object.c_str(), nullptr};
  RingRun run;
  FILE* capture = std::tmpfile();
  daro::AsmSetMessageCapture(capture);
  EXPECT_EQ(CiaAllocRing(), 1);
  EXPECT_EQ(CiaStartThread(&param), 1);
  for (const std::string& line : lines) {
    if (write) write(line);
    else WriteLine("%s\n", line.c_str());
  }
  CiaEndInput();
  run.status = CiaWaitForAssembler();
  CiaReset();
  daro::AsmSetMessageCapture(nullptr);
  run.messages = asmtest::TakeCapture(capture);
  daro::AsmRemoveExtensions();   // the thread installed them for its run
  return run;
}

TEST(CiaRingTest, LoopRunsOnPastAMacroAfterTheRingWrapped) {
  // The loop opens inside the expansion; its body goes on with the lines
  // after the call, more of them than the ring has slots, so the second
  // pass must read kept copies rather than the reused slots.
  std::vector<std::string> lines = {"\t.data", "\t.macro opens", "\t.rept 2", "\t.byte 1", "\t.endm",
                                    "\topens"};
  const int kAfter = kCiaRingSlots + 700;
  for (int i = 0; i < kAfter; ++i) lines.push_back("\t.byte " + std::to_string(2 + i % 100));
  lines.push_back("\t.endr");
  lines.push_back("\t.byte 255");
  RingRun r = AssembleThroughRing(lines);
  ASSERT_EQ(r.status, 0) << r.messages;
  std::vector<uint8_t> pass = {1};
  for (int i = 0; i < kAfter; ++i) pass.push_back(uint8_t(2 + i % 100));
  std::vector<uint8_t> want = pass;
  want.insert(want.end(), pass.begin(), pass.end());
  want.push_back(255);
  std::vector<uint8_t> got = asmtest::Bytes(".data");
  got.resize(want.size());
  EXPECT_TRUE(got == want);
}

TEST(CiaRingTest, PlainTextJoinsFormattedTextIntoLines) {
  // Lines made of a formatted start and plain pieces, some longer than a
  // slot (the slot grows), reach the assembler as whole lines.
  std::vector<std::string> lines = {"\t.data"};
  std::vector<uint8_t> want;
  for (int i = 0; i < 40; ++i) {
    std::string line = "\t.byte " + std::to_string(i);
    want.push_back(uint8_t(i));
    for (int k = 0; k < (i % 3 == 0 ? 600 : 3); ++k) {
      line += "," + std::to_string((i + k) % 250);
      want.push_back(uint8_t((i + k) % 250));
    }
    lines.push_back(line);
  }
  RingRun r = AssembleThroughRing(lines, [](const std::string& line) {
    // The first five bytes formatted, the rest as plain text in two parts.
    WriteLine("%.5s", line.c_str());
    const std::string rest = line.substr(5) + "\n";
    const size_t half = rest.size() / 2;
    EXPECT_EQ(CiaWriteText(rest.data(), half), int(half));
    EXPECT_EQ(CiaWriteText(rest.data() + half, rest.size() - half), int(rest.size() - half));
  });
  ASSERT_EQ(r.status, 0) << r.messages;
  std::vector<uint8_t> got = asmtest::Bytes(".data");
  got.resize(want.size());
  EXPECT_TRUE(got == want);
}

TEST(CiaRingTest, NestingLimitsHoldOnTheAssemblerThread) {
  std::vector<std::string> lines = {
      "\t.data",
      "\t.long " + std::string(37500, '(') + "1" + std::string(37500, ')'),
      "\t.long " + std::string(132000, '-') + "1",
      "\t.long " + std::string(2000, '(') + "7" + std::string(2000, ')'),
      "\t.macro again",
      "\tagain",
      "\t.endm",
      "\tagain",
  };
  RingRun r = AssembleThroughRing(lines);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.messages.find("<compiler>(2) : error: Expression too complex"), std::string::npos)
      << r.messages.substr(0, 300);
  EXPECT_NE(r.messages.find("<compiler>(3) : error: Expression too complex"), std::string::npos);
  EXPECT_NE(r.messages.find("Macro calls nested too deeply (more than 100000 levels)"), std::string::npos);
  EXPECT_TRUE(asmtest::Holds(".data", "00 00 00 07"));
}

}  // namespace
