/*
 * Checks the hash table's bucket sizes, its growth and its find-or-insert lookup, and the base-33
 * string hash. Integers cast to pointers serve as both keys and values, so no key storage is
 * needed. A lookup hands back the address of the entry's value, which the caller fills after an
 * insertion and reads in later lookups.
 */
#include "cfe/driver/fe_hash.h"

#include <cstring>

#include "cfe/il_fixture.h"

namespace {

using FeHash = IlFixture;

uint32_t int_hash(const void* key) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key)); }
int int_equal(const void* stored, const void* key) { return stored == key; }

TEST_F(FeHash, PrimesAndGrowth) {
  EXPECT_EQ(prime_at_least(1), 1u);
  EXPECT_EQ(prime_at_least(2), 5u);
  EXPECT_EQ(prime_at_least(100), 127u);
  EXPECT_EQ(prime_at_least(508), 701u);
  for (int region : {1, -1}) {
    fe_hash_table* t = create_hash_table(region, 100, int_hash, int_equal);
    EXPECT_EQ(t->bucket_count, 127u);
    // 127 entries fill 127 buckets without growth; the 128th brings 701, the size that
    // prime_at_least gives for 508, which is 4 * 127.
    for (uintptr_t k = 1; k <= 127; ++k) *hash_table_find(t, reinterpret_cast<void*>(k), true) = reinterpret_cast<void*>(k);
    EXPECT_EQ(t->bucket_count, 127u);
    *hash_table_find(t, reinterpret_cast<void*>(uintptr_t{128}), true) = reinterpret_cast<void*>(uintptr_t{128});
    EXPECT_EQ(t->bucket_count, 701u);
    EXPECT_EQ(t->entry_count, 128u);
    // Growth must keep all the earlier entries reachable with their values.
    for (uintptr_t k = 1; k <= 128; ++k) {
      void** v = hash_table_find(t, reinterpret_cast<void*>(k), false);
      ASSERT_NE(v, nullptr) << k;
      EXPECT_EQ(*v, reinterpret_cast<void*>(k));
    }
  }
}

TEST_F(FeHash, MissingKeyWithoutInsertLeavesTableAlone) {
  fe_hash_table* t = create_hash_table(1, 10, int_hash, int_equal);
  EXPECT_EQ(hash_table_find(t, reinterpret_cast<void*>(uintptr_t{7}), false), nullptr);
  EXPECT_EQ(t->entry_count, 0u);
  void** v = hash_table_find(t, reinterpret_cast<void*>(uintptr_t{7}), true);
  EXPECT_EQ(*v, nullptr);  // a new entry's value is for the caller to fill
  EXPECT_EQ(t->entry_count, 1u);
}

TEST_F(FeHash, StringHash33) {
  EXPECT_EQ(string_hash_33(""), 0u);
  EXPECT_EQ(string_hash_33("ab"), uint32_t('a') * 33 + 'b');
  EXPECT_EQ(string_hash_33("\xff"), 0xFFFFFFFFu);  // characters are signed
}

}  // namespace
