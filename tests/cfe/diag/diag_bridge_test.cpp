/*
 * Checks the path by which a message number and a severity become one labelled text that is handed
 * back to the caller instead of being printed. The severity goes in through a pointer and comes
 * back as settled, while the same call moves the warning and error counts. A null result tells the
 * caller to report nothing, so the cases set the severity afresh before each call.
 */
#include "cfe/diag/diag_bridge.h"

#include <gtest/gtest.h>

#include "cfe/diag_fixture.h"

namespace {

using DiagBridge = DiagTest;

TEST_F(DiagBridge, LabelledTextFollowsTheFrontEndSettings) {
  int s = ds_warning;
  const char* text = diag_bridge_message(1668, &s);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "warning 1668: Overflow. Can not take %d**%d");
  EXPECT_EQ(s, ds_warning);
  EXPECT_EQ(warning_count, 1);
  EXPECT_EQ(output(), "");  // the bridge prints nothing itself

  s = ds_error;
  const char* again = diag_bridge_message(1820, &s);
  EXPECT_EQ(again, text);  // one buffer serves every message
  EXPECT_EQ(error_count, 1);

  process_diag_option(2, "1668");
  s = ds_warning;
  EXPECT_EQ(diag_bridge_message(1668, &s), nullptr);
  EXPECT_EQ(s, 2);
  // Unlike front-end messages, a setting replaces any severity here.
  s = ds_error;
  EXPECT_EQ(diag_bridge_message(1668, &s), nullptr);
  s = ds_warning;
  EXPECT_EQ(diag_bridge_message(0, &s), nullptr);
}

TEST_F(DiagBridge, WarningsBecomeErrorsUnderQuit) {
  set_warnings_as_errors();
  int s = ds_warning;
  EXPECT_STREQ(diag_bridge_message(1668, &s), "error 1668: Overflow. Can not take %d**%d");
  EXPECT_EQ(s, ds_error);
  EXPECT_EQ(error_count, 1);
  EXPECT_EQ(upgraded_error_count, 1);
  // The settled severity keeps the value from before the upgrade; s and the counts show the error.
  EXPECT_EQ(settled_diag_severity(), ds_warning);
}

TEST_F(DiagBridge, OnceLimitAndThreshold) {
  process_diag_option(1, "1668");
  int s = ds_warning;
  EXPECT_NE(diag_bridge_message(1668, &s), nullptr);
  s = ds_warning;
  EXPECT_EQ(diag_bridge_message(1668, &s), nullptr);

  // With a limit of one, the first 1820 is still returned and the second gets null and raises the
  // flag.
  ctrl_table[CTRL_diaglimit].cur.num = 1;
  s = ds_error;
  EXPECT_NE(diag_bridge_message(1820, &s), nullptr);
  s = ds_error;
  EXPECT_EQ(diag_bridge_message(1820, &s), nullptr);
  EXPECT_TRUE(diag_suppressed_by_limit);

  s = ds_remark;
  EXPECT_EQ(diag_bridge_message(1814, &s), nullptr);  // below the threshold
  EXPECT_FALSE(diag_message_enabled(ds_remark, 1814));
  EXPECT_TRUE(diag_message_enabled(ds_warning, 1814));
}

}  // namespace
