/*
 * Checks the contexts behind the globals Cur_CU and Cur_PU: their starting values, how the program
 * unit is emptied for reuse, and its release.
 */
#include "com/driver/context.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ContextTest, CompilationUnitStartsWithItsTableSizes) {
  ASSERT_TRUE(create_cu_context());
  ASSERT_NE(Cur_CU, nullptr);
  EXPECT_EQ(Cur_CU->mode, 0);
  EXPECT_EQ(Cur_CU->pus_translated, 0);
  EXPECT_EQ(Cur_CU->max_tns, 8192);
  EXPECT_EQ(Cur_CU->max_bbs, 1024);
  EXPECT_EQ(Cur_CU->max_ins, 4096);
  EXPECT_EQ(Cur_CU->coverage[2], 0);
}

TEST(ContextTest, ProgramUnitIsEmptiedForTheNextRoutine) {
  ASSERT_TRUE(create_pu_context());
  EXPECT_EQ(Cur_PU->creation_word, 256);
  // Any non-null pointer will do, since the test only checks that it is cleared.
  Cur_PU->pu_st = reinterpret_cast<ST*>(Cur_PU);
  Cur_PU->ra_level = 2;
  Cur_PU->creation_word = 0x3ff0;
  Cur_PU->heap_buffers[1] = std::malloc(64);
  InitCurPUContext();
  EXPECT_EQ(Cur_PU->pu_st, nullptr);
  EXPECT_EQ(Cur_PU->ra_level, 0);
  EXPECT_EQ(Cur_PU->heap_buffers[1], nullptr);
  EXPECT_EQ(Cur_PU->creation_word, 256);
  EXPECT_EQ(Cur_PU_Name(), nullptr);  // no routine
  release_pu_context();
  EXPECT_EQ(Cur_PU, nullptr);
  EXPECT_EQ(Cur_PU_Name(), nullptr);
}

TEST(ContextTest, ResetWithoutAContextIsAnInternalError) {
  // Makes sure Cur_PU is null whatever ran earlier, since the reset expects an existing context.
  release_pu_context();
  EXPECT_DEATH(InitCurPUContext(), "Internal Error: pu_context.108");
}

}  // namespace
