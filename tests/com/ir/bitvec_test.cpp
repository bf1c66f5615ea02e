/*
 * Checks bit vectors against simple models, first with random operations mirrored in a
 * std::vector<bool>, then with small cases built by hand. Bits are numbered from the most
 * significant end of each 32-bit word, and a size that is no multiple of 32 leaves spare bits in
 * the last word that must not affect a result. The walking calls take only the vector and no
 * cursor, so a walk has to be started anew before each use.
 */
#include "com/ir/bitvec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "com/driver/trace.h"

namespace {

std::vector<int> set_bits(const std::vector<bool> &ref) {
  std::vector<int> v;
  for (size_t i = 0; i < ref.size(); ++i)
    if (ref[i]) v.push_back((int)i);
  return v;
}

// BV_Next_Set gives the first bit after the start and BV_Iter_Next the following ones. Only a
// negative result ends the walk, since 0 is a valid position.
std::vector<int> iterate(BV *bv) {
  std::vector<int> v;
  BV_Iter_Start(bv);
  for (int32_t i = BV_Next_Set(bv); i >= 0; i = BV_Iter_Next(bv)) v.push_back(i);
  return v;
}

TEST(BitVector, RandomisedOperationsMatchAReference) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 200; ++round) {
    // Sizes from 1 to 150 cover vectors of one to five words, mostly with a partly used last word.
    const int32_t n = 1 + (int32_t)(rng() % 150);
    BV a, b;
    BV_Init(n, &a, 0);
    BV_Init(n, &b, (rng() & 1) ? 0xffffffffu : 0);
    // The first word shows which fill b was given; it exists because n is at least 1.
    std::vector<bool> ra(n, false), rb(n, b.words[0] != 0);
    for (int k = 0; k < 3 * n; ++k) {
      int32_t i = (int32_t)(rng() % n);
      BV *v = (rng() & 1) ? &a : &b;
      std::vector<bool> &r = v == &a ? ra : rb;
      if (rng() % 3) {
        BV_Set(i, v);
        r[i] = true;
      } else {
        BV_Clear(i, v);
        r[i] = false;
      }
    }
    SCOPED_TRACE("n=" + std::to_string(n));
    EXPECT_EQ(iterate(&a), set_bits(ra));
    EXPECT_EQ(BV_Count(&b), (int32_t)set_bits(rb).size());
    EXPECT_EQ(BV_Is_Empty(&a), set_bits(ra).empty());
    EXPECT_EQ(BV_Equal(&a, &b), ra == rb);
    int first_common = -1;
    for (int32_t i = 0; i < n && first_common < 0; ++i)
      if (ra[i] && rb[i]) first_common = i;
    EXPECT_EQ(BV_First_Common(&a, &b), first_common);
    EXPECT_EQ(BV_Intersects(&a, &b), first_common >= 0);
    int32_t from = (int32_t)(rng() % n);
    int want_from = -1;
    for (int32_t i = from; i < n && want_from < 0; ++i)
      if (ra[i]) want_from = i;
    EXPECT_EQ(BV_Next_Set_From(&a, from), want_from);
    std::vector<int> back;
    // true starts from the end and false goes on below the last bit found, so the result is the
    // forward list reversed.
    for (int32_t i = BV_Prev_Set(&a, true); i >= 0; i = BV_Prev_Set(&a, false)) back.push_back(i);
    std::vector<int> fwd = set_bits(ra);
    EXPECT_EQ(std::vector<int>(fwd.rbegin(), fwd.rend()), back);
    // This overwrites a, so it comes after the checks that compare a with the unmerged ra.
    BV_Or(&a, &b);
    for (int32_t i = 0; i < n; ++i) ra[i] = ra[i] || rb[i];
    EXPECT_EQ(iterate(&a), set_bits(ra));
    BV_Release(&a);
    BV_Release(&b);
  }
}

TEST(BitVector, MostSignificantBitFirstAndPartialLastWord) {
  // 33 bits need a second word of which one bit is used, and bit 32 is its top bit.
  BV *v = BV_Create(33, 0);
  EXPECT_EQ(v->nwords, 2);
  BV_Set(32, v);
  EXPECT_EQ(v->words[1], 0x80000000u);
  BV_Free(v);
  // Bits past the end are not counted, whatever the words hold.
  v = BV_Create(40, 0xffffffffu);
  EXPECT_EQ(BV_Count(v), 40);
  // Eight bits of the last word are in use, the top ones, so the vector is full although the lower
  // 24 are zero.
  v->words[1] = 0xff000000u;
  EXPECT_TRUE(BV_Is_Full(v));
  BV_Free(v);
}

TEST(BitVector, SettingBitsDuringAnIteration) {
  BV *v = BV_Create(64, 0);
  BV_Set(3, v);
  BV_Iter_Start(v);
  ASSERT_EQ(BV_Next_Set(v), 3);
  BV_Set(5, v);  // after the cursor in its word: seen
  BV_Set(2, v);  // before the cursor: not seen
  EXPECT_EQ(BV_Iter_Next(v), 5);
  EXPECT_EQ(BV_Iter_Next(v), -1);
  BV_Free(v);
}

TEST(BitVector, PrevSetWalksBackward) {
  BV *v = BV_Create(64, 0);
  BV_Set(3, v);
  BV_Set(40, v);
  EXPECT_EQ(BV_Prev_Set(v, true), 40);
  EXPECT_EQ(BV_Prev_Set(v, false), 3);
  EXPECT_EQ(BV_Prev_Set(v, false), -1);
  BV_Free(v);
}

TEST(BitVector, ExtendingAssignmentClearsTheRest) {
  BV *src = BV_Create(10, 0xffffffffu);
  BV *dst = BV_Create(100, 0xffffffffu);
  // The 22 spare bits of the source word are ones too; copying the word whole would give 32 set
  // bits instead of 10.
  BV_Assign_Extend(src, dst);
  EXPECT_EQ(BV_Count(dst), 10);
  EXPECT_EQ(BV_Next_Set_From(dst, 10), -1);
  BV_Free(src);
  BV_Free(dst);
}

TEST(BitVector, ResizeKeepsBitsAndFillsNewOnes) {
  BV v;
  BV_Init(20, &v, 0);
  BV_Set(7, &v);
  // The fill must begin at bit 20, inside the first word, and not at the next word. Bits 20 to 69
  // are 50 new ones, and bit 7 makes 51.
  BV_Resize(70, &v, 0xffffffffu);
  EXPECT_TRUE(BV_Test(7, &v));
  EXPECT_FALSE(BV_Test(8, &v));
  EXPECT_TRUE(BV_Test(20, &v));
  EXPECT_TRUE(BV_Test(69, &v));
  EXPECT_EQ(BV_Count(&v), 1 + 50);
  BV_Release(&v);
  EXPECT_EQ(v.bits, -1);
}

std::string printed(const BV *v) {
  char *buf = nullptr;
  size_t len = 0;
  std::FILE *f = open_memstream(&buf, &len);
  std::FILE *saved = trace_file;
  trace_file = f;
  BV_Print(v, "v:");
  trace_file = saved;
  // buf and len are reliable only once the stream is closed, and the buffer then belongs to the
  // caller, who must free it.
  std::fclose(f);
  std::string s(buf, len);
  std::free(buf);
  return s;
}

TEST(BitVector, PrintListsBitsOrTheComplement) {
  BV *v = BV_Create(64, 0);
  BV_Set(1, v);
  BV_Set(4, v);
  EXPECT_EQ(printed(v), "v: {1,4}\n");
  for (int i = 0; i < 40; ++i) BV_Set(i, v);
  EXPECT_EQ(printed(v), "v: ~{40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63}\n");
  for (int i = 0; i < 64; ++i) BV_Clear(i, v);
  for (int i = 32; i < 64; ++i) BV_Set(i, v);
  // 33 of 64 bits are now set, one more than half, so the 31 missing ones make the shorter list
  // and are printed behind the tilde.
  BV_Set(0, v);
  EXPECT_EQ(printed(v), "v: ~{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31}\n");
  EXPECT_EQ(printed(nullptr), "v: NULL bitvector passed\n");
  BV_Free(v);
}

}  // namespace
