#include "cfe/driver/mem_manage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "cfe/diag/diag_control.h"
#include "cfe/il/il_code.h"
#include "cfe/names/scope_stack.h"
#include "cfe/driver/trans_unit.h"

namespace {

class MemManage : public ::testing::Test {
 protected:
  void SetUp() override {
    init_diagnostics_early();
    init_mem_manage_early();
    init_mem_manage_module();
    reset_mem_manage();
    init_mem_manage_for_tu();
  }
  static std::size_t room(int region) {
    fe_region_block* b = region_block_lists[region];
    return static_cast<std::size_t>(b->end - b->free_ptr);
  }
};

TEST_F(MemManage, ResetStartsRegionsZeroAndOneAndKeepsFileScopeRegion) {
  EXPECT_EQ(region_count, 1);
  EXPECT_EQ(file_scope_region, 1);
  ASSERT_NE(region_block_lists[0], nullptr);
  ASSERT_NE(region_block_lists[1], nullptr);
  // A unit that does not begin with a reset gets a new file-scope region.
  init_mem_manage_for_tu();
  EXPECT_EQ(file_scope_region, 2);
  EXPECT_EQ(region_count, 2);
  EXPECT_NE(region_block_lists[2], nullptr);
}

TEST_F(MemManage, SizesRoundToEightAndMemoryIsZeroFilled) {
  char* a = static_cast<char*>(alloc_in_region(0, 1));
  char* b = static_cast<char*>(alloc_in_region(1, 1));
  char* c = static_cast<char*>(alloc_in_region(13, 1));
  char* d = static_cast<char*>(alloc_in_region(8, 1));
  EXPECT_EQ(a, b);  // a request of 0 bytes advances nothing
  EXPECT_EQ(c - b, 8);
  EXPECT_EQ(d - c, 16);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c) % 8, 0u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(c[i], 0);
}

TEST_F(MemManage, LastEightBytesOfABlockAreNeverUsed) {
  fe_region_block* head = region_block_lists[1];
  alloc_in_region(room(1) - 24, 1);
  ASSERT_EQ(room(1), 24u);
  alloc_in_region(16, 1);  // exactly size + 8 free: fits
  EXPECT_EQ(region_block_lists[1], head);
  EXPECT_EQ(room(1), 8u);

  int r = new_region();
  head = region_block_lists[r];
  alloc_in_region(room(r) - 24, r);
  alloc_in_region(24, r);  // size + 8 would be 32 > 24: a new block
  EXPECT_NE(region_block_lists[r], head);
  EXPECT_EQ(region_block_lists[r]->next, head);
}

TEST_F(MemManage, LargeRequestGetsABlockOfItsOwnSize) {
  int r = new_region();
  char* p = static_cast<char*>(alloc_in_region(200000, r));
  fe_region_block* b = region_block_lists[r];
  EXPECT_GE(b->end - p, 200000 + 8);
  EXPECT_EQ(b->size % 8, 0u);
  EXPECT_GE(b->size, 200000u + 8);
}

TEST_F(MemManage, TrimmedRegionContinuesWithSmallBlocks) {
  int r = new_region();
  alloc_in_region(100, r);
  trim_region(r);
  fe_region_block* trimmed = region_block_lists[r];
  EXPECT_EQ(trimmed->closed, 1);
  // The long unused tail went to the free list as a piece.
  ASSERT_NE(region_free_list, nullptr);
  EXPECT_EQ(region_free_list->size, 0u);
  EXPECT_EQ(reinterpret_cast<char*>(region_free_list), trimmed->end);

  alloc_in_region(16, r);  // the trimmed block has no room left
  fe_region_block* small = region_block_lists[r];
  ASSERT_NE(small, trimmed);
  // The big free piece is too large for a small request: a fresh 2 KB block.
  EXPECT_EQ(small->size, 2048u);
  EXPECT_EQ(small->end - reinterpret_cast<char*>(small), 2048);
}

TEST_F(MemManage, StartRegionTakesFirstFreeBlockWhateverItsSize) {
  int r = new_region();
  alloc_in_region(100, r);
  trim_region(r);
  fe_region_block* piece = region_free_list;
  ASSERT_NE(piece, nullptr);
  int s = region_count + 1;
  start_region(s);
  EXPECT_EQ(region_block_lists[s], piece);
  EXPECT_EQ(region_free_list, nullptr);
}

TEST_F(MemManage, FreeRegionMergesPiecesAndReturnsWholeBlocks) {
  int r = new_region();
  alloc_in_region(100, r);
  trim_region(r);
  ASSERT_NE(region_free_list, nullptr);
  fe_region_block* block = region_block_lists[r];
  free_region(r);
  // The head part met its tail piece again; the whole block waits on the
  // free list for the next region, no piece of it is left.
  ASSERT_EQ(region_free_list, block);
  EXPECT_EQ(block->next, nullptr);
  EXPECT_EQ(static_cast<std::size_t>(block->end - reinterpret_cast<char*>(block)), block->size);
  EXPECT_EQ(region_block_lists[r], nullptr);
  EXPECT_EQ(region_scopes[r], nullptr);
}

TEST_F(MemManage, FreedRegionsPassTheirBlocksOnUpToALimit) {
  // One region after another (routine definitions): the second takes the
  // first one's dirty block and still hands out zeroed memory.
  int r = new_region();
  fe_region_block* block = region_block_lists[r];
  std::size_t n = room(r) - 8;
  std::memset(alloc_in_region(n, r), 0x5A, n);
  free_region(r);
  int s = new_region();
  ASSERT_EQ(region_block_lists[s], block);
  char* p = static_cast<char*>(alloc_in_region(n, s));
  EXPECT_EQ(std::count(p, p + n, 0), static_cast<std::ptrdiff_t>(n));
  free_region(s);

  // Many regions freed at once: only a bounded amount of memory is kept.
  std::vector<int> regions;
  for (int i = 0; i < 200; ++i) regions.push_back(new_region());
  for (int x : regions) free_region(x);
  std::size_t kept = 0;
  for (fe_region_block* b = region_free_list; b; b = b->next) kept += b->size;
  EXPECT_GT(kept, 0u);
  EXPECT_LE(kept, std::size_t{4} << 20);
}

TEST_F(MemManage, PiecesOfSeveralBlocksMergeInAnyOrder) {
  // Two trimmed blocks and a region that reuses one tail piece: freeing in
  // any order must leave no piece behind once every part is released.
  int a = new_region();
  alloc_in_region(64, a);
  trim_region(a);
  int b = new_region();
  alloc_in_region(64, b);
  trim_region(b);
  int c = region_count + 1;
  start_region(c);  // takes the newest piece (b's tail)
  alloc_in_region(32, c);
  free_region(a);
  free_region(c);
  free_region(b);
  // b and c were carved from a's tail: one whole block is left, kept for
  // reuse.
  int whole = 0;
  for (fe_region_block* f = region_free_list; f; f = f->next, ++whole)
    EXPECT_EQ(static_cast<std::size_t>(f->end - reinterpret_cast<char*>(f)), f->size);
  EXPECT_EQ(whole, 1);
}

TEST_F(MemManage, ReusedBlocksAndPiecesHandOutZeroedMemory) {
  // Fill a region's block with garbage, free it onto the free list and let
  // another region take the dirty block: what it hands out reads as zero.
  int r = new_region();
  std::size_t n = room(r) - 64;
  char* dirty = static_cast<char*>(alloc_in_region(n, r));
  std::memset(dirty, 0x5A, n);
  heap_block_mode = 0;  // keep the whole block on the free list
  free_region(r);
  heap_block_mode = 1;
  int s = new_region();
  ASSERT_EQ(region_block_lists[s]->data_start, dirty);
  char* p = static_cast<char*>(alloc_in_region(64, s));
  ASSERT_EQ(p, dirty);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0) << "byte " << i;

  // The dirty block's unused tail, trimmed off as a piece and taken by a
  // third region, is zeroed too.
  char* tail = region_block_lists[s]->free_ptr;
  trim_region(s);
  ASSERT_EQ(reinterpret_cast<char*>(region_free_list), tail);
  int t = region_count + 1;
  start_region(t);
  char* q = static_cast<char*>(alloc_in_region(1024, t));
  EXPECT_GT(q, tail);
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(q[i], 0) << "byte " << i;
}

TEST_F(MemManage, GrowingRegionGetsLargerBlocksThatStayZeroFilled) {
  int r = new_region();
  std::size_t first = region_block_lists[r]->size;
  std::size_t previous = first;
  // Past the largest size, several blocks in a row: large blocks are made
  // ahead by a helper thread and must arrive whole and untouched.
  for (int i = 0; i < 11; ++i) {
    std::size_t n = room(r) - 8;
    char* p = static_cast<char*>(alloc_in_region(n, r));
    ASSERT_EQ(std::count(p, p + n, 0), static_cast<std::ptrdiff_t>(n)) << "block " << i;
    std::memset(p, 0xA5, 64);
    alloc_in_region(64, r);  // needs a new block
    fe_region_block* b = region_block_lists[r];
    std::size_t size = b->size;
    EXPECT_GE(size, previous);
    EXPECT_LE(size, std::size_t{4} << 20);
    EXPECT_EQ(static_cast<std::size_t>(b->end - reinterpret_cast<char*>(b)), size);
    previous = size;
  }
  EXPECT_GT(previous, first);
  char* last = static_cast<char*>(alloc_in_region(room(r) - 8, r));
  for (std::size_t i = 0; i < room(r); i += 4096) EXPECT_EQ(last[i], 0);
  free_region(r);
  EXPECT_EQ(region_block_lists[r], nullptr);
}

TEST_F(MemManage, GrowingRegionLeavesFreePiecesToTheNextRegion) {
  // The file-scope region fills its whole first block while a routine's
  // trimmed tail waits on the free list: the file scope grows into a larger
  // block of its own, and the next routine's region starts in the tail.
  int routine = new_region();
  alloc_in_region(100, routine);
  trim_region(routine);
  fe_region_block* piece = region_free_list;
  ASSERT_NE(piece, nullptr);
  ASSERT_EQ(piece->size, 0u);
  fe_region_block* first = region_block_lists[1];
  ASSERT_EQ(first->size, static_cast<std::size_t>(first->end - reinterpret_cast<char*>(first)));
  alloc_in_region(room(1) - 8, 1);
  alloc_in_region(64, 1);
  fe_region_block* grown = region_block_lists[1];
  EXPECT_NE(grown, piece);
  EXPECT_EQ(grown->size, 2 * first->size);
  EXPECT_EQ(region_free_list, piece);
  int next = new_region();
  EXPECT_EQ(region_block_lists[next], piece);
}

TEST_F(MemManage, RoutineRegionsPastTheFirstFewCutBlocksFromMappedOnes) {
  // Regions that each fill a 64 KiB block and stay alive (routine bodies
  // kept for code generation): later blocks are page-aligned cuts of a
  // prepared mapping, zero-filled, and go back one by one.
  std::vector<int> regions;
  std::vector<fe_region_block*> blocks;
  for (int i = 0; i < 40; ++i) {
    int r = new_region();
    fe_region_block* b = region_block_lists[r];
    std::size_t n = room(r) - 8;
    char* p = static_cast<char*>(alloc_in_region(n, r));
    ASSERT_EQ(std::count(p, p + n, 0), static_cast<std::ptrdiff_t>(n)) << "region " << i;
    std::memset(p, 0x5A, n);
    regions.push_back(r);
    blocks.push_back(b);
  }
  int cut = 0;
  for (fe_region_block* b : blocks) {
    EXPECT_EQ(b->size, 65536u);
    if (!b->mapped) continue;
    ++cut;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 4096, 0u);
  }
  EXPECT_GE(cut, 20);
  EXPECT_FALSE(blocks.front()->mapped);
  for (int r : regions) free_region(r);
  // A fresh region after all that still reads zero.
  int r = new_region();
  char* p = static_cast<char*>(alloc_in_region(room(r) - 8, r));
  for (std::size_t i = 0; i < room(r); i += 512) EXPECT_EQ(p[i], 0);
}

TEST_F(MemManage, MappedModeKeepsEveryBlockOnTheFreeList) {
  heap_block_mode = 0;
  int r = new_region();
  fe_region_block* head = region_block_lists[r];
  free_region(r);
  EXPECT_EQ(region_free_list, head);
  heap_block_mode = 1;
  region_free_list = head->next;
  std::free(head);
}

TEST_F(MemManage, RegionSwitching) {
  set_current_region(file_scope_region);
  int saved = -1;
  switch_to_file_scope_region(&saved);
  EXPECT_EQ(saved, 0);
  restore_region(saved);
  EXPECT_EQ(current_region, file_scope_region);

  int r = new_region();
  static scope_stack_entry entries[2];
  entries[0].region = file_scope_region;
  entries[1].region = r;
  scope_stack = entries;
  switch_to_scope_region(0, &saved);
  EXPECT_EQ(saved, 0);
  switch_to_scope_region(1, &saved);
  EXPECT_EQ(saved, file_scope_region);
  EXPECT_EQ(current_region, r);
  restore_region(saved);
  EXPECT_EQ(current_region, file_scope_region);
  scope_stack = nullptr;

  set_current_region(r);
  switch_to_file_scope_region(&saved);
  EXPECT_EQ(saved, r);
  EXPECT_EQ(current_region, file_scope_region);
  restore_region(saved);
  EXPECT_EQ(current_region, r);
}

TEST_F(MemManage, ScopesGetRegionsOfTheirOwn) {
  il_scope* file = new_region_with_scope(sck_file, 0, nullptr);
  EXPECT_EQ(current_region, file_scope_region);
  EXPECT_EQ(region_scopes[file_scope_region], file);
  int before = region_count;
  il_scope* body = new_region_with_scope(sck_function, 7, nullptr);
  EXPECT_EQ(region_count, before + 1);
  EXPECT_EQ(current_region, region_count);
  EXPECT_EQ(region_scopes[current_region], body);
  EXPECT_EQ(body->number, 7);
  // The scope lives in its own region.
  fe_region_block* b = region_block_lists[current_region];
  EXPECT_GE(reinterpret_cast<char*>(body), b->data_start);
  EXPECT_LT(reinterpret_cast<char*>(body), b->free_ptr);
  int r = current_region;
  free_region(r);
  EXPECT_EQ(region_scopes[r], nullptr);
}

TEST(MemManagePerUnit, EachUnitKeepsItsRegions) {
  init_diagnostics_early();
  init_mem_manage_early();
  clear_tu_manager();
  reset_tu_chain();
  init_mem_manage_module();  // registers the regions as per-unit state
  reset_mem_manage();
  translation_unit* first = alloc_translation_unit();
  current_tu = primary_tu = first;
  init_mem_manage_for_tu();
  set_current_region(file_scope_region);
  void* in_first = alloc_in_region(32, current_region);
  int routine = new_region();
  set_current_region(routine);

  // A unit opened on demand gets a file-scope region of its own.
  translation_unit* second = alloc_translation_unit();
  switch_current_tu(second);
  init_mem_manage_for_tu();
  EXPECT_EQ(file_scope_region, routine + 1);
  set_current_region(file_scope_region);
  void* in_second = alloc_in_region(32, current_region);
  EXPECT_NE(region_block_lists[file_scope_region], region_block_lists[1]);

  switch_current_tu(first);
  EXPECT_EQ(file_scope_region, 1);
  EXPECT_EQ(current_region, routine);
  // Releasing the first unit's routine region leaves the other unit's
  // memory alone.
  free_region(routine);
  EXPECT_EQ(region_block_lists[routine], nullptr);
  std::memset(in_second, 0x5A, 32);
  std::memset(in_first, 0x5A, 32);
  switch_current_tu(second);
  EXPECT_EQ(file_scope_region, routine + 1);
  EXPECT_EQ(current_region, routine + 1);
  clear_tu_manager();
  reset_tu_chain();
}

TEST_F(MemManage, RegionTablesGrowBeyondTheirCapacity) {
  int cap = region_table_capacity;
  clear_region_entry(cap + 10);
  EXPECT_EQ(region_count, cap + 10);
  EXPECT_GE(region_table_capacity, cap + 10 + 500);
  EXPECT_EQ(region_block_lists[cap + 5], nullptr);
  void* p = alloc_in_region(8, cap + 10);  // an empty chain gets a block
  EXPECT_NE(p, nullptr);
}

TEST_F(MemManage, TextBufferGrowthDoublesTheStep) {
  fe_text_buffer* buf = create_text_buffer(100);
  EXPECT_EQ(text_buffer_list, buf);
  grow_text_buffer(150, buf);
  EXPECT_EQ(buf->capacity, 200u);
  EXPECT_EQ(buf->growth_step, 200u);
  grow_text_buffer(450, buf);
  EXPECT_EQ(buf->capacity, 600u);
  EXPECT_EQ(buf->growth_step, 400u);
  grow_text_buffer(10, buf);
  EXPECT_EQ(buf->capacity, 600u);
}

TEST_F(MemManage, TextBufferAppendEndAndTrailingNul) {
  fe_text_buffer* buf = create_text_buffer(4);
  EXPECT_EQ(append_to_text_buffer(buf, 6, "hello"), 6u);  // with its NUL
  EXPECT_EQ(buf->length, 6u);
  EXPECT_STREQ(buf->data, "hello");
  drop_trailing_nul(buf);
  EXPECT_EQ(buf->length, 5u);
  drop_trailing_nul(buf);
  EXPECT_EQ(buf->length, 5u);
  set_text_buffer_end(buf->data + 2, buf);
  EXPECT_EQ(buf->length, 2u);
  set_text_buffer_end(buf->data + buf->capacity, buf);
  EXPECT_EQ(buf->length, buf->capacity);
  clear_text_buffer(buf);
  EXPECT_EQ(buf->length, 0u);
}

TEST_F(MemManage, TextBufferEndOutsideIsAnAssertion) {
  fe_text_buffer* buf = create_text_buffer(8);
  EXPECT_DEATH(set_text_buffer_end(buf->data + 9, buf),
               "assertion failed at: \"mem_manage\", line 1705");
  EXPECT_DEATH(set_text_buffer_end(buf->data - 1, buf), "line 1705");
}

TEST_F(MemManage, NameTextAppends) {
  name_text.length = 0;
  append_to_name_text("abc");
  append_char_to_name_text('-');
  append_to_name_text("de");
  EXPECT_EQ(name_text.length, 6u);
  EXPECT_EQ(std::string(name_text.data, name_text.length), "abc-de");
  EXPECT_GE(name_text.capacity, 2000u);
  std::string big(5000, 'x');
  append_to_name_text(big.c_str());
  EXPECT_EQ(name_text.length, 5006u);
  EXPECT_EQ(name_text.data[5006], '\0');
}

TEST_F(MemManage, TrackedHeapRecordsFollowTheirBlocks) {
  void* p = alloc_heap_tracked(16);
  ASSERT_NE(heap_list_a, nullptr);
  EXPECT_EQ(heap_list_a->address, p);
  free_heap_tracked(p);
  EXPECT_EQ(heap_list_a->address, nullptr);
  EXPECT_EQ(heap_list_a->size, 0u);

  char* q = static_cast<char*>(realloc_heap_tracked(10, nullptr));
  EXPECT_EQ(heap_list_b->address, q);
  std::memcpy(q, "123456789", 10);
  char* q2 = static_cast<char*>(realloc_heap_tracked(100000, q));
  EXPECT_EQ(heap_list_b->address, q2);
  EXPECT_EQ(heap_list_b->size, 100000u);
  EXPECT_STREQ(q2, "123456789");
}

TEST_F(MemManage, ReallocOfAnUntrackedPointerIsAnInternalError) {
  void* p = fe_xmalloc(8);
  EXPECT_DEATH(realloc_heap_tracked(16, p), "assertion failed at: \"mem_manage\"");
  fe_free(p);
}

TEST_F(MemManage, AllocInRegionOrHeap) {
  void* p = alloc_in_region_or_heap(24, -1);
  EXPECT_EQ(heap_list_a->address, p);
  char* q = static_cast<char*>(alloc_in_region_or_heap(24, 0));
  EXPECT_EQ(region_block_lists[0]->free_ptr, q + 24);
}

TEST_F(MemManage, OutOfMemoryIsCatastrophe4) {
  EXPECT_EXIT(fe_xmalloc(SIZE_MAX / 2), ::testing::ExitedWithCode(4), "out of memory");
}

TEST_F(MemManage, TooManyRegionsIsCatastrophe144) {
  region_count = INT_MAX;
  EXPECT_EXIT(new_region(), ::testing::ExitedWithCode(4),
              "program too large or complicated to compile");
  region_count = 1;
}

TEST_F(MemManage, UnmapWithNothingMappedClearsTheCounts) {
  note_mapped_pch_block(nullptr, 0);
  EXPECT_EQ(mapped_block_count, 1u);
  EXPECT_EQ(mapped_block_count_for_pch, 1u);
  mapped_block_count = 0;  // nothing real to unmap
  unmap_pch_memory();
  EXPECT_EQ(mapped_block_count_for_pch, 0u);
  EXPECT_EQ(mapped_total_bytes, 0u);
}

}  // namespace
