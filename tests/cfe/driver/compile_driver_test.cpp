/*
 * Sets controls and trace flags, then checks the driver globals that copy_driver_settings derives
 * from them. The globals are copies, so the call has to be repeated after each change.
 */
#include "cfe/driver/compile_driver.h"

#include <gtest/gtest.h>

#include "com/driver/controls.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/trace.h"

namespace {

TEST(CompileDriverTest, SettingsDerivedFromControls) {
  struct Case {
    const char* assignment;
    // Seconds become milliseconds; 4294967 is the largest value whose product, 4294967000, still
    // fits 32 bits.
    uint32_t timeout_ms;
  } cases[] = {{"astimeout=300", 300000}, {"astimeout=0", 0}, {"astimeout=4294967", 4294967000u}};
  for (const Case& c : cases) {
    reset_trace_state();
    init_ctrl_table("korvoyorcf");
    parse_ctrl_assignments(c.assignment, 0);
    copy_driver_settings();
    EXPECT_EQ(asm_timeout_ms, c.timeout_ms) << c.assignment;
  }
  EXPECT_FALSE(use_full_include_paths);
  EXPECT_TRUE(instance_param_annotation);
  set_trace_flag(TRACE_DEBUG, 111);
  set_trace_flag(TRACE_DEBUG, 155);
  parse_ctrl_assignments("nosyswarn=0,newalign=8", 0);
  copy_driver_settings();
  EXPECT_TRUE(use_full_include_paths);
  EXPECT_FALSE(instance_param_annotation);
  EXPECT_EQ(nosyswarn_copy, 0);
  EXPECT_EQ(newalign_copy, 8);
  // Clears the trace flags again for later tests.
  reset_trace_state();
}

}  // namespace
