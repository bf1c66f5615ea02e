// Every test of this program starts with the controls, trace flags, step
// counter and phase name of a fresh run, so that no test depends on what
// an earlier one left behind.
#include <gtest/gtest.h>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"

namespace {

class FreshRun : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    init_ctrl_table("korvoyorcf");
    reset_trace_state();
    Start_Opt_Counter();
    current_phase_name = "Just beginning";
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRun);
  return true;
}();

}  // namespace
