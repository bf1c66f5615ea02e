/*
 * Checks that Print_Phase_Time prints its prefix and returns true for the classes enabled in
 * progress_bits, and returns false for a class that is not.
 */
#include "cor/output/pu_backend.h"

#include <gtest/gtest.h>

#include <string>

#include "com/driver/command_line.h"
#include "com/driver/controls.h"

namespace {

TEST(PhaseTime, ProgressPrefixIndentsByClass) {
  uint32_t saved = progress_bits;
  const char* saved_name = program_name;
  // The directory part is dropped, so the prefix reads kc.
  program_name = "bin/kc";
  progress_bits = PROGRESS_PHASES | PROGRESS_FILES;
  testing::internal::CaptureStdout();
  bool phases = Print_Phase_Time(PROGRESS_PHASES);
  bool files = Print_Phase_Time(PROGRESS_FILES);
  bool actions = Print_Phase_Time(PROGRESS_ACTIONS);
  std::string out = testing::internal::GetCapturedStdout();
  // Both globals are restored before the checks.
  progress_bits = saved;
  program_name = saved_name;
  EXPECT_TRUE(phases);
  EXPECT_TRUE(files);
  EXPECT_FALSE(actions);
  // The program's own name, then two blanks per level.
  EXPECT_EQ(out, "kc:    kc:");
}

}  // namespace
