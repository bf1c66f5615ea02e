#include "com/ir/be_list.h"
#include "com/driver/context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sys/wait.h>
#include <vector>

namespace {

// Lists take their link blocks from the current routine.
class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Cur_PU) create_pu_context();
  }
};
using BeList = RoutineTest;
using AryList = RoutineTest;
using SparseArray = RoutineTest;

std::vector<LIST_VAL> values(const LIST &l) {
  std::vector<LIST_VAL> v;
  for (LIST_LINK *p = l.first; p != List_End(); p = p->next) v.push_back(p->value);
  return v;
}

TEST_F(BeList, RandomisedOperationsMatchAReference) {
  std::mt19937 rng(99);
  LIST l;
  list_init(&l);
  std::vector<LIST_VAL> ref;
  for (int k = 0; k < 5000; ++k) {
    LIST_VAL v = (LIST_VAL)(rng() % 64) - 32;
    switch (rng() % 6) {
      case 0:
        list_push(&l, v);
        ref.insert(ref.begin(), v);
        break;
      case 1:
        list_append(&l, v);
        ref.push_back(v);
        break;
      case 2: {
        bool added = list_add_unique(&l, v);
        bool present = std::find(ref.begin(), ref.end(), v) != ref.end();
        EXPECT_EQ(added, !present);
        if (!present) ref.push_back(v);
        break;
      }
      case 3: {
        bool removed = list_remove(&l, v);
        auto it = std::find(ref.begin(), ref.end(), v);
        EXPECT_EQ(removed, it != ref.end());
        if (it != ref.end()) ref.erase(it);
        break;
      }
      case 4:
        EXPECT_EQ(list_member(&l, v) != 0, std::find(ref.begin(), ref.end(), v) != ref.end());
        break;
      default:
        if (rng() % 20 == 0) {
          list_clear(&l);
          ref.clear();
        }
        break;
    }
    ASSERT_EQ(l.length, (int32_t)ref.size());
    if (k % 97 == 0) ASSERT_EQ(values(l), ref) << "step " << k;
  }
  EXPECT_EQ(values(l), ref);
  list_clear(&l);
  list_release_blocks();
}

TEST_F(BeList, SortedUniqueInsertion) {
  LIST l;
  list_init(&l);
  for (LIST_VAL v : {5, -3, 9, 5, 0, -3, 12}) list_insert_sorted_unique(v, &l);
  EXPECT_EQ(values(l), (std::vector<LIST_VAL>{-3, 0, 5, 9, 12}));
  EXPECT_EQ(list_insert_sorted_unique(9, &l), 0);
  list_clear(&l);
}

TEST_F(BeList, CursorFollowsEditsOfAnIteration) {
  LIST l;
  list_init(&l);
  list_append(&l, 1);
  EXPECT_EQ(l.cursor, nullptr);  // appending to an empty list leaves the cursor
  list_append(&l, 2);
  list_start(&l);
  LIST_VAL v;
  ASSERT_TRUE(list_next(&l, &v));
  ASSERT_TRUE(list_next(&l, &v));
  EXPECT_FALSE(list_next(&l, &v));
  // A finished iteration sees a value appended afterwards.
  list_append(&l, 3);
  ASSERT_TRUE(list_next(&l, &v));
  EXPECT_EQ(v, 3);
  // Removing the value under the cursor moves the cursor on.
  list_start(&l);
  list_remove(&l, 1);
  ASSERT_TRUE(list_next(&l, &v));
  EXPECT_EQ(v, 2);
  // No link lies before a cursor that is the first link.
  list_start(&l);
  EXPECT_EQ(list_remove_before_cursor(&l), 0);
  list_next(&l, &v);
  EXPECT_EQ(list_remove_before_cursor(&l), 1);
  EXPECT_EQ(values(l), (std::vector<LIST_VAL>{3}));
  // Removing the last link by the cursor, then appending: the append
  // lands after the new last link, not after the released one.
  list_append(&l, 5);
  list_start(&l);
  while (list_next(&l, &v)) {
  }
  EXPECT_EQ(list_remove_before_cursor(&l), 1);
  list_append(&l, 6);
  EXPECT_EQ(values(l), (std::vector<LIST_VAL>{3, 6}));
  EXPECT_EQ(l.length, 2);
  list_clear(&l);
}

// A switch of 100000 cases gives a block that many successors: lists go
// past 16-bit lengths; only a length that would overflow is refused.
TEST_F(BeList, LongListsAndTheLengthLimit) {
  LIST l;
  list_init(&l);
  for (int i = 0; i < 100000; ++i) list_append(&l, i);
  EXPECT_EQ(l.length, 100000);
  EXPECT_TRUE(list_member(&l, 99999));
  std::vector<LIST_VAL> v = values(l);
  ASSERT_EQ(v.size(), 100000u);
  EXPECT_EQ(v[65529], 65529);
  EXPECT_EQ(v.back(), 99999);
  list_clear(&l);
  EXPECT_EXIT(
      {
        LIST full;
        list_init(&full);
        list_push(&full, 1);
        full.length = LIST_MAX_LENGTH;
        list_push(&full, 2);
      },
      [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }, "Internal Error: be_list");
}

TEST_F(AryList, GrowOnlyAndMembership) {
  ARY_LIST a;
  ARY_Init_List(3, &a);
  list_append(&a.lists[2], 7);
  ARY_Change_Size(2, &a);
  EXPECT_EQ(a.count, 3);
  ARY_Change_Size(10, &a);
  EXPECT_EQ(a.count, 10);
  EXPECT_TRUE(ARY_Is_Member(2, &a, 7));
  EXPECT_FALSE(ARY_Is_Member(9, &a, 7));
  ARY_Free_List(&a);
}

TEST_F(SparseArray, ResetTouchesWrittenEntriesOrAll) {
  for (int written : {2, 30}) {
    SA sa;
    SA_Init(-1, 100, &sa);
    for (int i = 0; i < written; ++i) SA_Set(&sa, i * 3, i);
    // An unmarked entry changed behind the array's back shows which way
    // the reset went: only a full refill restores it.
    sa.values[99] = 42;
    SA_Reset(&sa);
    for (int i = 0; i < 99; ++i) EXPECT_EQ(sa.values[i], -1);
    EXPECT_EQ(sa.values[99], written == 2 ? 42 : -1);
    EXPECT_TRUE(BV_Is_Empty(&sa.present));
    SA_Free(&sa);
  }
}

TEST_F(SparseArray, GrowAndReplace) {
  SA sa;
  SA_Init(0, 4, &sa);
  SA_Set(&sa, 1, 5);
  SA_Grow(&sa, 40);
  EXPECT_EQ(sa.count, 40);
  EXPECT_EQ(sa.values[39], 0);
  SA_Set(&sa, 39, 5);
  SA_Replace_Value(&sa, 5, 8);
  EXPECT_EQ(sa.values[1], 8);
  EXPECT_EQ(sa.values[39], 8);
  SA_Free(&sa);
}

}  // namespace
