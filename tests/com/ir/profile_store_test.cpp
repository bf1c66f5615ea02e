#include "com/ir/profile_store.h"

#include <gtest/gtest.h>

// The store's answers: the entry count against the run's total and the
// `hotpoint`/`warmpoint` controls (defaults 10000 and 1000 millionths),
// the latest of the hot and cold marks, and lookups by link or readable
// name.
TEST(ProfileStore, TemperatureAndLookup) {
  PGO_Reset();
  EXPECT_FALSE(PGO_Data_Present());
  uint32_t hot_counts[] = {10001};
  uint32_t cool_counts[] = {10000};
  uint32_t warm_counts[] = {1001};
  uint32_t rest[] = {1000000 - 10001 - 10000 - 1001};
  PGO_Add_Pragma("just_hot", 0, hot_counts, false);
  PGO_Add_Pragma("just_below", 0, cool_counts, false);
  PGO_Add_Pragma("warm", 0, warm_counts, false);
  PGO_Add_Pragma("rest", 0, rest, false);
  EXPECT_TRUE(PGO_Is_Hot(PGO_Find_Routine("just_hot", nullptr)));
  EXPECT_FALSE(PGO_Is_Hot(PGO_Find_Routine("just_below", nullptr)));
  EXPECT_TRUE(PGO_Is_Warm(PGO_Find_Routine("just_below", nullptr)));
  EXPECT_TRUE(PGO_Is_Warm(PGO_Find_Routine("warm", nullptr)));

  // Marks: the later one wins; a hot-marked routine is never warm.
  PGO_Add_Pragma("warm", 0, nullptr, true);
  const PGO_Record *w = PGO_Find_Routine("warm", nullptr);
  EXPECT_TRUE(PGO_Is_Hot(w));
  EXPECT_FALSE(PGO_Is_Warm(w));
  EXPECT_EQ(w->counts.size(), 1u);  // the counts stay with the record
  PGO_Add_Pragma("warm", 0, nullptr, false);
  EXPECT_TRUE(w->cold);
  EXPECT_FALSE(w->hot);

  // A plain record answers a mangled routine through its readable name; a
  // mangled record only the same mangled text.
  PGO_Add_Pragma("f(int)", 0, nullptr, true);
  PGO_Add_Pragma("_Z1gi", 0, nullptr, true);
  EXPECT_NE(PGO_Find_Routine("_Z1fi", "f(int)"), nullptr);
  EXPECT_NE(PGO_Find_Routine("_Z1gi", "g(int)"), nullptr);
  EXPECT_EQ(PGO_Find_Routine("_Z1gl", "g(long)"), nullptr);
  EXPECT_EQ(PGO_Find_Routine("absent", "absent"), nullptr);
  PGO_Reset();
}
