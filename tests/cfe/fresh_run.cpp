// Every test of this program starts with the controls, trace flags and
// diagnostic settings of a fresh run, so that no test depends on what an
// earlier one left behind.
#include <gtest/gtest.h>

#include "cfe/diag/diag_control.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"

namespace {

class FreshRun : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    init_ctrl_table("korvoyorcf");
    reset_trace_state();
    current_phase_name = "Just beginning";
    init_diagnostics_early();
    init_diagnostics_for_tu();
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRun);
  return true;
}();

}  // namespace
