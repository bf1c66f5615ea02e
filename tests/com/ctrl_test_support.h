// Shared fixture pieces for the controls tests: a fresh controls store and
// reporters that record instead of printing.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/ctrl_sets.h"
#include "com/driver/trace.h"

struct recorded_report {
  char kind;  // 'e' formatted error, 'E' numbered error, 'W' numbered warning
  int number;
  std::string text;  // formatted text, or the string arguments joined by '|'
};

inline std::vector<recorded_report>& recorded_reports() {
  static std::vector<recorded_report> reports;
  return reports;
}

// The string arguments that each numbered message of the store takes.
inline int numbered_arg_count(int number) {
  switch (number) {
    case 1794: return 3;
    case 1808: case 1809: return 2;
    case 1807: case 1662: case 1782: return 1;
    default: return 0;
  }
}

inline std::string join_string_args(int number, va_list ap) {
  std::string out;
  for (int i = 0; i < numbered_arg_count(number); ++i) {
    if (i) out += '|';
    out += va_arg(ap, const char*);
  }
  return out;
}

inline int record_error(const char* format, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  recorded_reports().push_back({'e', 0, buf});
  return 1;
}

inline int record_error_n(int number, ...) {
  va_list ap;
  va_start(ap, number);
  recorded_reports().push_back({'E', number, join_string_args(number, ap)});
  va_end(ap);
  return 1;
}

inline int record_warning_n(int number, ...) {
  va_list ap;
  va_start(ap, number);
  recorded_reports().push_back({'W', number, join_string_args(number, ap)});
  va_end(ap);
  return 1;
}

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_trace_state();
    init_ctrl_table("korvoyorcf");
    reset_ctrl_assign_state();
    reset_ctrl_sets();
    ctrl_reporters = ctrl_reporter_table{record_error, record_error_n, record_warning_n};
    recorded_reports().clear();
  }
  void TearDown() override { reset_ctrl_reporters(); }

  static std::string value_of(int id) {
    return render_ctrl_value(ctrl_table[id].cur, ctrl_table[id]);
  }
  static const std::vector<recorded_report>& reports() { return recorded_reports(); }
};
