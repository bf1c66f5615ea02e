#include "com/driver/memmgt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "com/driver/host_layer.h"
#include "com/driver/pages_vector.h"

namespace {

// Offset of p from the start of the pool's current block.
ptrdiff_t offset_in_block(const mem_pool& pool, const void* p) {
  return static_cast<const char*>(p) - pool.current_block;
}

class MemPoolTest : public ::testing::Test {
 protected:
  mem_pool pool{};
  void TearDown() override { mem_empty_pool(&pool); }
};

TEST_F(MemPoolTest, AlignsSmallRequestsToFourAndLargerOnesToEight) {
  struct Case {
    size_t size;
    ptrdiff_t expected_offset;  // after a first 4-byte request at offset 0
  } cases[] = {
      {0, 4},   // a 0-byte request returns the cursor without moving it
      {1, 4},   // 1..4 bytes: 4-byte aligned
      {4, 8},   // follows the 1-byte request (rounded to 4)
      {5, 16},  // cursor at 12: a 4-byte gap to the next 8-byte boundary
      {8, 24},  // cursor at 24 already 8-aligned
      {3, 32},
      {12, 40},  // cursor at 36: gap of 4
  };
  void* first = mem_alloc(4, &pool);
  ASSERT_EQ(offset_in_block(pool, first), 0);
  for (const Case& c : cases) {
    void* p = mem_alloc(c.size, &pool);
    EXPECT_EQ(offset_in_block(pool, p), c.expected_offset) << "size " << c.size;
  }
}

TEST_F(MemPoolTest, MemoryIsZeroFilledAndBlocksAreRetiredToTheMarkList) {
  char* a = static_cast<char*>(mem_alloc(100, &pool));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a[i], 0);
  char* first_block = pool.current_block;
  // 65420 bytes remain; a request that does not fit starts a new block and
  // the old one's tail is never used again.
  mem_alloc(65420 + 8, &pool);
  EXPECT_NE(pool.current_block, first_block);
  ASSERT_NE(pool.mark_list, nullptr);
  EXPECT_EQ(pool.mark_list->block, first_block);
  EXPECT_EQ(pool.mark_list->next, nullptr);
  void* small = mem_alloc(8, &pool);
  EXPECT_EQ(offset_in_block(pool, small), 65432);  // after the large request, in the new block
}

TEST_F(MemPoolTest, LargeRequestsGetABlockOfTheirOwn) {
  void* exact = mem_alloc(MEM_BLOCK_SIZE, &pool);
  EXPECT_EQ(offset_in_block(pool, exact), 0);
  EXPECT_EQ(pool.remaining, 0);
  void* big = mem_alloc(65521, &pool);
  EXPECT_EQ(offset_in_block(pool, big), 0);
  EXPECT_EQ(pool.remaining, 0);  // the block is exactly the rounded 65524 bytes
  EXPECT_GE(host_heap_size(pool.current_block), 65524u);
  char* after = pool.current_block;
  mem_alloc(1, &pool);
  EXPECT_NE(pool.current_block, after);
  EXPECT_EQ(pool.remaining, static_cast<ptrdiff_t>(MEM_BLOCK_SIZE) - 4);
}

// Released standard blocks serve the next pool that needs one (their
// fresh pages were the cost of a big routine): reused memory is handed out
// zero-filled again, and a large block stays a heap block of its own.
TEST_F(MemPoolTest, ReleasedStandardBlocksAreReusedZeroFilled) {
  char* a = static_cast<char*>(mem_alloc(4096, &pool));
  std::memset(a, 0x5a, 4096);
  char* standard = pool.current_block;
  void* big = mem_alloc(MEM_BLOCK_SIZE + 100, &pool);
  EXPECT_GE(host_heap_size(big), MEM_BLOCK_SIZE + 100);
  mem_empty_pool(&pool);
  mem_pool other{};
  char* again = static_cast<char*>(mem_alloc(4096, &other));
  EXPECT_EQ(other.current_block, standard);
  for (int i = 0; i < 4096; ++i) ASSERT_EQ(again[i], 0) << i;
  mem_empty_pool(&other);
}

// A pool skips clearing only in a slot never handed out before: when its
// next block is a released one, that block is cleared again.
TEST_F(MemPoolTest, PoolMovingFromAFreshSlotToAReleasedOneClearsIt) {
  mem_pool dirty{};
  char* d = static_cast<char*>(mem_alloc(4096, &dirty));
  std::memset(d, 0x5a, 4096);
  char* released = dirty.current_block;
  mem_alloc(4096, &pool);  // a slot of its own, before the other is released
  ASSERT_NE(pool.current_block, released);
  mem_empty_pool(&dirty);
  mem_alloc(MEM_BLOCK_SIZE - 4096, &pool);  // does not fit: the next slot is the released one
  char* again = static_cast<char*>(mem_alloc(4096, &pool));
  EXPECT_EQ(pool.current_block, released);
  for (int i = 0; i < 4096; ++i) ASSERT_EQ(again[i], 0) << i;
}

std::vector<void*> released_blocks;
void note_release(void* block) { released_blocks.push_back(block); }

TEST(MemMark, ReleaseCallsEveryRoutineOnceNewestFirstAndEmptiesTheList) {
  released_blocks.clear();
  mem_mark_node* list = nullptr;
  void* a = host_heap_alloc(16);
  void* b = host_heap_alloc(16);
  void* c = host_heap_alloc(16);
  mem_mark(a, &list, note_release);
  mem_mark(b, &list, nullptr);
  mem_mark(c, &list, note_release);
  mem_release_marks(&list);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(released_blocks, (std::vector<void*>{c, a}));
  mem_release_marks(&list);  // an empty list stays empty
  EXPECT_EQ(released_blocks.size(), 2u);
}

TEST(MemPools, ReleasingAStaticPoolKeepsItsCurrentBlock) {
  mem_release_all();
  char* old_object = static_cast<char*>(mem_alloc_phase(MEM_BLOCK_SIZE - 64));
  char* current = static_cast<char*>(mem_alloc_phase(128));  // starts a second block
  std::strcpy(current, "still here");
  released_blocks.clear();
  void* extra = host_heap_alloc(32);
  mem_mark_phase_sched(extra, note_release);
  mem_release_phase();
  EXPECT_EQ(released_blocks, (std::vector<void*>{extra}));
  EXPECT_STREQ(current, "still here");
  char* next = static_cast<char*>(mem_alloc_phase(8));
  EXPECT_EQ(next, current + 128);  // allocation continues in the same block
  (void)old_object;
  mem_release_all();
}

TEST(MemPools, ReleaseAllEmptiesEveryPool) {
  released_blocks.clear();
  mem_alloc_file(10);
  mem_mark_file(host_heap_alloc(8), note_release);
  mem_alloc_local(10);
  mem_alloc_backend(10);
  mem_alloc_pu_const(10);
  mem_release_all();
  EXPECT_EQ(released_blocks.size(), 1u);
  // Every pool starts a fresh block: the first allocation is at its start.
  mem_pool pu{};
  mem_set_pu_pool(&pu);
  void* p = mem_alloc_pu(4);
  EXPECT_EQ(p, pu.current_block);
  mem_release_pu();
  EXPECT_EQ(pu.current_block, nullptr);
  EXPECT_EQ(pu.mark_list, nullptr);
  EXPECT_EQ(pu.remaining, 0);
  mem_set_pu_pool(nullptr);
}

int trim_calls = 0;
void count_trim(void*) { ++trim_calls; }

TEST(MemPools, TrimLetsOwnersForgetAndKeepsTheCurrentBlockUsable) {
  mem_pool pu{};
  mem_set_pu_pool(&pu);
  trim_calls = 0;
  mem_mark_pu(host_heap_alloc(64), count_trim);
  char* p = static_cast<char*>(mem_alloc_pu(100));
  std::strcpy(p, "kept");
  ptrdiff_t before = pu.remaining;
  mem_trim_pu();
  EXPECT_EQ(trim_calls, 1);
  EXPECT_NE(pu.mark_list, nullptr);  // nothing was freed or unlinked
  // No allocator shrinks a block in place here: its tail stays in use.
  EXPECT_EQ(pu.remaining, before);
  EXPECT_STREQ(p, "kept");
  // With 1024 bytes or fewer left nothing changes.
  mem_alloc_pu(MEM_BLOCK_SIZE - 1000);
  ptrdiff_t left = pu.remaining;
  mem_trim_pu();
  EXPECT_EQ(pu.remaining, left);
  EXPECT_EQ(trim_calls, 2);
  mem_release_pu();
  EXPECT_EQ(trim_calls, 3);  // release runs the routine again
  mem_set_pu_pool(nullptr);
}

TEST(MemPools, PuPoolsWithoutAContext) {
  mem_release_all();
  mem_set_pu_pool(nullptr);
  mem_release_pu();  // nothing happens
  char* a = static_cast<char*>(mem_alloc_pu_const(8));
  mem_release_pu_const();  // does nothing without a context
  EXPECT_EQ(static_cast<char*>(mem_alloc_pu_const(8)), a + 8);
  mem_pool pu{};
  mem_set_pu_pool(&pu);
  mem_release_pu_const();  // with one, the pool is emptied
  mem_set_pu_pool(nullptr);
  EXPECT_EXIT(mem_alloc_pu(8), ::testing::ExitedWithCode(4), "Internal Error: memmgt\\.[0-9]+");
  mem_release_all();
}

TEST(ClearRealloc, ZeroFillsOnlyTheGrownPart) {
  char* block = static_cast<char*>(clear_realloc(8, nullptr, 0));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], 0);
  std::memset(block, 'x', 8);
  block = static_cast<char*>(clear_realloc(16, block, 8));
  EXPECT_EQ(std::string(block, 8), "xxxxxxxx");
  for (int i = 8; i < 16; ++i) EXPECT_EQ(block[i], 0);
  int* numbers = static_cast<int*>(clear_realloc_n(4, sizeof(int), nullptr, 0));
  numbers[0] = 7;
  numbers = static_cast<int*>(clear_realloc_n(8, sizeof(int), numbers, 4));
  EXPECT_EQ(numbers[0], 7);
  EXPECT_EQ(numbers[7], 0);
  mem_heap_free(block);
  mem_heap_free(numbers);
}

TEST(CountedArray, ResizeRules) {
  EXPECT_EQ(mem_resize_array(-1, nullptr, 4, 0), nullptr);
  int* a = static_cast<int*>(mem_resize_array(3, nullptr, sizeof(int), 0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(mem_array_capacity(a), 3);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % alignof(std::max_align_t), 0u);
  a[0] = 1, a[1] = 2, a[2] = 3;
  EXPECT_EQ(mem_resize_array(2, a, sizeof(int), 0), a);  // large enough: unchanged
  EXPECT_EQ(mem_resize_array(3, a, sizeof(int), 0), a);
  a = static_cast<int*>(mem_resize_array(6, a, sizeof(int), 0));
  EXPECT_EQ(mem_array_capacity(a), 6);  // exactly the count asked for
  EXPECT_EQ(a[2], 3);
  EXPECT_EQ(a[3], 0);
  EXPECT_EQ(a[5], 0);
  a = static_cast<int*>(mem_resize_array(10, a, sizeof(int), 1));
  EXPECT_EQ(mem_array_capacity(a), 10);
  EXPECT_EQ(mem_resize_array(-1, a, sizeof(int), 0), nullptr);
}

// Out of memory never reaches the callers: each path names its routine.
TEST(OutOfMemory, EveryAllocatorReportsItsRoutine) {
  using ::testing::ExitedWithCode;
  EXPECT_EXIT(
      {
        // Released blocks and the rest of the current chunk serve first.
        host_heap_fail_after(0);
        for (int i = 0; i < 100000; ++i) {
          mem_pool pool{};
          mem_alloc(8, &pool);
        }
      },
      ExitedWithCode(4), "Fatal Error: Out of memory in mem_alloc\n");
  EXPECT_EXIT(
      {
        mem_pool pool{};
        host_heap_fail_after(0);
        mem_alloc(MEM_BLOCK_SIZE + 1, &pool);
      },
      ExitedWithCode(4), "Fatal Error: Out of memory in mem_alloc\n");
  EXPECT_EXIT(
      {
        mem_pool pool{};
        mem_alloc(8, &pool);
        host_heap_fail_after(0);
        mem_alloc(MEM_BLOCK_SIZE, &pool);  // retiring the block needs a mark node
      },
      ExitedWithCode(4), "Out of memory in mem_mark\n");
  EXPECT_EXIT(
      {
        mem_pool pool{};
        mem_alloc(SIZE_MAX - 2, &pool);  // rounding must not wrap to a tiny block
      },
      ExitedWithCode(4), "Out of memory in mem_alloc\n");
  EXPECT_EXIT(
      {
        mem_mark_node* list = nullptr;
        mem_mark(nullptr, &list, nullptr);
      },
      ExitedWithCode(4), "Out of memory in mem_mark\n");
  EXPECT_EXIT(
      {
        host_heap_fail_after(0);
        clear_realloc(64, nullptr, 0);
      },
      ExitedWithCode(4), "Out of memory in clear_realloc\n");
  EXPECT_EXIT(
      {
        host_heap_fail_after(0);
        mem_heap_calloc(4, 4);
      },
      ExitedWithCode(4), "Out of memory in mem_heap_calloc\n");
  EXPECT_EXIT(
      {
        host_heap_fail_after(0);
        mem_resize_array(4, nullptr, 4, 0);
      },
      ExitedWithCode(4), "Out of memory in mem_resize_array\n");
  EXPECT_EXIT(
      {
        void* a = mem_resize_array(4, nullptr, 4, 0);
        host_heap_fail_after(0);
        mem_resize_array(8, a, 4, 0);
      },
      ExitedWithCode(4), "Internal Error: memmgt\\.943");
}

}  // namespace

namespace {

// A table that outgrows the heap threshold moves onto its own pages and
// keeps every entry through each regrowth, and its pages are aligned for
// huge pages.
TEST(MemPagesVector, KeepsEntriesAcrossTheHeapThresholdAndRegrowth) {
  mem_pages_vector<uint64_t> table;
  const size_t count = 3 * MEM_PAGES_MIN / sizeof(uint64_t) + 7;
  for (size_t i = 0; i < count; ++i) table.push_back(i * 0x9E3779B97F4A7C15ull);
  ASSERT_GE(table.capacity() * sizeof(uint64_t), MEM_PAGES_MIN);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(table.data()) % (size_t(2) << 20), 0u);
  for (size_t i = 0; i < count; ++i) ASSERT_EQ(table[i], i * 0x9E3779B97F4A7C15ull) << i;
  // Shrinking back under the threshold returns to the heap with the entries.
  mem_pages_vector<uint64_t>(table.begin(), table.begin() + 10).swap(table);
  EXPECT_LT(table.capacity() * sizeof(uint64_t), MEM_PAGES_MIN);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(table[i], i * 0x9E3779B97F4A7C15ull);
}

// Blocks of their own pages come cleared and writable to their last byte.
TEST(MemPagesVector, BigBlockIsClearedToItsEnd) {
  const size_t size = MEM_PAGES_MIN + 12345;
  auto* block = static_cast<unsigned char*>(mem_pages_alloc(size));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[0], 0);
  EXPECT_EQ(block[size - 1], 0);
  block[size - 1] = 0xA5;
  EXPECT_EQ(block[size - 1], 0xA5);
  mem_pages_free(block, size);
}

}  // namespace
