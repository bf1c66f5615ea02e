#include "cfe/driver/pointer_map.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keys as the compiler's are: aligned addresses of one array, whose low
// bits are all alike.
TEST(PointerMap, KeepsEveryKeyThroughGrowthAndClear) {
  std::vector<long> objects(5000);
  pointer_map<int> map;
  EXPECT_EQ(map.find(&objects[0]), nullptr);
  for (size_t i = 0; i < objects.size(); ++i) map[&objects[i]] = static_cast<int>(i) + 1;
  EXPECT_EQ(map.size(), objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    const int* v = map.find(&objects[i]);
    ASSERT_NE(v, nullptr) << i;
    EXPECT_EQ(*v, static_cast<int>(i) + 1);
  }
  long other = 0;
  EXPECT_EQ(map.find(&other), nullptr);
  // An existing key is found, not added again.
  map[&objects[7]] += 100;
  EXPECT_EQ(*map.find(&objects[7]), 108);
  EXPECT_EQ(map.size(), objects.size());

  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.find(&objects[7]), nullptr);
  EXPECT_EQ(map[&objects[7]], 0);  // made value-initialized
  EXPECT_EQ(map.size(), 1u);
}

TEST(PointerMap, ReservedRoomTakesTheKeysWithoutLosingValues) {
  std::vector<char> objects(300);
  pointer_map<std::vector<int>> map;
  map.reserve(3);
  map[&objects[0]].push_back(1);
  map.reserve(objects.size());
  for (size_t i = 1; i < objects.size(); ++i) map[&objects[i]].push_back(static_cast<int>(i));
  map.reserve(2);  // never shrinks
  for (size_t i = 0; i < objects.size(); ++i) {
    const std::vector<int>* v = map.find(&objects[i]);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->size(), 1u);
    EXPECT_EQ(v->front(), static_cast<int>(i) + (i == 0));
  }
}

// The stable form: a value taken by reference stays where it is while the
// table grows under it, and a null key is a key like any other.
TEST(StablePointerMap, ValuesStayPutThroughGrowth) {
  std::vector<long> objects(3000);
  stable_pointer_map<int> map;
  EXPECT_EQ(map.find(&objects[0]), nullptr);
  int& first = map[&objects[0]];
  first = 7;
  for (size_t i = 1; i < objects.size(); ++i) map[&objects[i]] = static_cast<int>(i);
  EXPECT_EQ(&map[&objects[0]], &first);
  EXPECT_EQ(first, 7);
  for (size_t i = 1; i < objects.size(); ++i) {
    const int* v = map.find(&objects[i]);
    ASSERT_NE(v, nullptr) << i;
    EXPECT_EQ(*v, static_cast<int>(i));
  }
  EXPECT_EQ(map.find(nullptr), nullptr);
  map[nullptr] = 5;
  EXPECT_EQ(*map.find(nullptr), 5);
  EXPECT_EQ(*map.find(&objects[0]), 7);
}

}  // namespace
