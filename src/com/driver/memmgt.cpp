// Back-end memory: heap entry points, bump pools, mark lists, zero-filling
// reallocation and counted arrays.
#include "com/driver/memmgt.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "com/driver/errors.h"
#include "com/driver/host_layer.h"
#include "com/driver/pages_vector.h"

// Reports a failed allocation of `routine`; sets the site first.
[[noreturn]] static void out_of_memory(const char* routine, int line) {
  SET_ERROR_SITE("memmgt.cpp", line);
  Fatal_Error("Out of memory in %s", routine);
}

// ---------------------------------------------------------------------------
// Compiler heap.

void* mem_heap_alloc(size_t size) {
  void* block = host_heap_alloc(size);
  if (!block) out_of_memory("mem_heap_alloc", __LINE__);
  return block;
}

void* mem_heap_calloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) out_of_memory("mem_heap_calloc", __LINE__);
  void* block = host_heap_alloc(count * size);
  if (!block) out_of_memory("mem_heap_calloc", __LINE__);
  std::memset(block, 0, count * size);
  return block;
}

void* mem_heap_realloc(void* block, size_t size) {
  void* moved = host_heap_realloc(block, size);
  if (!moved) out_of_memory("mem_heap_realloc", __LINE__);
  return moved;
}

void mem_heap_free(void* block) { host_heap_free(block); }

// ---------------------------------------------------------------------------
// Big blocks of their own pages.

static constexpr size_t kHugePage = size_t(2) << 20;

static size_t pages_span(size_t size) { return (size + kHugePage - 1) & ~(kHugePage - 1); }

void* mem_pages_alloc(size_t size) {
  if (size < MEM_PAGES_MIN) return mem_heap_alloc(size ? size : 1);
  if (size > SIZE_MAX - kHugePage) out_of_memory("mem_pages_alloc", __LINE__);
  void* block = host_pages_map(pages_span(size), kHugePage, true);
  if (!block) out_of_memory("mem_pages_alloc", __LINE__);
  return block;
}

void mem_pages_free(void* block, size_t size) {
  if (size < MEM_PAGES_MIN) host_heap_free(block);
  else host_pages_unmap(block, pages_span(size));
}

// ---------------------------------------------------------------------------
// Pools.

static mem_pool phase_pool, local_pool, backend_pool, pu_const_pool, file_pool;
static mem_pool* current_pu_pool = nullptr;
// Counts the changes of the PU pool (another context made current, or a
// pool emptied): a pointer into the pool kept with the count it was taken
// at is still good while the count is the same.
static uint64_t pu_pool_generation = 1;

// Standard blocks are slots of page chunks, and a released one waits on a
// free list for the next pool that needs a block. The first touch of fresh
// memory (a fault and the kernel clearing the page) was the largest cost of
// a big routine; chunks after the first ask for huge pages (one fault per
// chunk), and reused slots fault no more. The first chunk keeps small runs
// small.
namespace {
constexpr size_t kChunkSize = size_t(2) << 20;
constexpr size_t kSlotSize = 65536;
static_assert(MEM_BLOCK_SIZE <= kSlotSize && kChunkSize % kSlotSize == 0);
std::vector<uintptr_t> chunks;  // chunk addresses, ascending
char* chunk_cursor;             // next unissued slot of the newest chunk
size_t chunk_slots_left;
void* free_slots;  // released slots, linked through their first word
}  // namespace

// `fresh` tells whether the slot was never handed out before: such a slot
// is as the kernel mapped it, all zero.
static void* take_standard_block(bool* fresh) {
  if (void* slot = free_slots) {
    free_slots = *static_cast<void**>(slot);
    *fresh = false;
    return slot;
  }
  if (!chunk_slots_left) {
    char* chunk = static_cast<char*>(host_pages_map(kChunkSize, kChunkSize, !chunks.empty()));
    if (!chunk) return nullptr;
    uintptr_t at = reinterpret_cast<uintptr_t>(chunk);
    chunks.insert(std::upper_bound(chunks.begin(), chunks.end(), at), at);
    chunk_cursor = chunk;
    chunk_slots_left = kChunkSize / kSlotSize;
  }
  void* slot = chunk_cursor;
  chunk_cursor += kSlotSize;
  --chunk_slots_left;
  *fresh = true;
  return slot;
}

// Frees a block a mark node or a pool owns: a chunk slot goes back to the
// free list, any other block to the heap.
static void free_block(void* block) {
  uintptr_t chunk = reinterpret_cast<uintptr_t>(block) & ~(uintptr_t)(kChunkSize - 1);
  if (block && std::binary_search(chunks.begin(), chunks.end(), chunk)) {
    *static_cast<void**>(block) = free_slots;
    free_slots = block;
    return;
  }
  host_heap_free(block);
}

// Starts a new block of the pool for a request of `rounded` bytes that the
// current block cannot hold. Kept out of pool_take: with it inline, every
// allocation paid for the registers this path needs.
[[gnu::noinline]] static void pool_new_block(size_t rounded, mem_pool* pool) {
  if (pool->current_block) mem_mark(pool->current_block, &pool->mark_list, nullptr);
  pool->current_block = nullptr;
  pool->cursor = nullptr;
  pool->remaining = 0;
  size_t block_size = rounded <= MEM_BLOCK_SIZE ? MEM_BLOCK_SIZE : rounded;
  // Cleared piece by piece as it is handed out: most routines fill a
  // small part of a block, and clearing the whole of each new block cost
  // more than the allocations themselves.
  bool fresh = false;
  char* block = static_cast<char*>(block_size == MEM_BLOCK_SIZE ? take_standard_block(&fresh)
                                                                : host_heap_alloc(block_size));
  if (!block) out_of_memory("mem_alloc", 543);
  pool->fresh = fresh;
  pool->current_block = block;
  pool->cursor = block;
  pool->remaining = static_cast<ptrdiff_t>(block_size);
}

// `size` bytes of the pool, not cleared.
static inline void* pool_take(size_t size, mem_pool* pool) {
  // A request no heap could satisfy (it would also overflow the signed
  // arithmetic below) is out of memory at once.
  if (size > static_cast<size_t>(PTRDIFF_MAX) / 2) out_of_memory("mem_alloc", 543);
  size_t rounded = (size + 3) & ~static_cast<size_t>(3);
  uintptr_t cursor = reinterpret_cast<uintptr_t>(pool->cursor);
  ptrdiff_t gap = rounded <= 4 ? static_cast<ptrdiff_t>(cursor % 4) : static_cast<ptrdiff_t>(cursor % 8);
  if (gap + static_cast<ptrdiff_t>(rounded) > pool->remaining) {
    pool_new_block(rounded, pool);
    gap = 0;
  }
  char* result = pool->cursor + gap;
  pool->cursor = result + rounded;
  pool->remaining -= gap + static_cast<ptrdiff_t>(rounded);
  return result;
}

void* mem_alloc(size_t size, mem_pool* pool) {
  void* result = pool_take(size, pool);
  // A fresh slot is zero already, and clearing it would be its first touch:
  // a page fault and a kernel-cleared page written over once more.
  if (!pool->fresh) std::memset(result, 0, (size + 3) & ~static_cast<size_t>(3));
  return result;
}

mem_mark_node* mem_mark(void* block, mem_mark_node** list, mem_release_fn routine) {
  if (!block) out_of_memory("mem_mark", 463);
  mem_mark_node* node = static_cast<mem_mark_node*>(host_heap_alloc(sizeof(mem_mark_node)));
  if (!node) out_of_memory("mem_mark", 463);
  node->block = block;
  node->next = *list;
  node->release_routine = routine;
  *list = node;
  return node;
}

void mem_release_marks(mem_mark_node** list) {
  mem_mark_node* node = *list;
  *list = nullptr;
  while (node) {
    mem_mark_node* next = node->next;
    if (node->release_routine) node->release_routine(node->block);
    free_block(node->block);
    host_heap_free(node);
    node = next;
  }
}

void mem_empty_pool(mem_pool* pool) {
  ++pu_pool_generation;
  mem_release_marks(&pool->mark_list);
  free_block(pool->current_block);
  *pool = mem_pool{};
}

void* mem_alloc_phase(size_t size) { return mem_alloc(size, &phase_pool); }
void mem_release_phase() { mem_release_marks(&phase_pool.mark_list); }
mem_mark_node* mem_mark_phase_sched(void* block, mem_release_fn routine) {
  return mem_mark(block, &phase_pool.mark_list, routine);
}

void* mem_alloc_local(size_t size) { return mem_alloc(size, &local_pool); }
void mem_release_local() { mem_release_marks(&local_pool.mark_list); }
mem_mark_node* mem_mark_local(void* block, mem_release_fn routine) {
  return mem_mark(block, &local_pool.mark_list, routine);
}

void* mem_alloc_backend(size_t size) { return mem_alloc(size, &backend_pool); }
void mem_release_backend() { mem_release_marks(&backend_pool.mark_list); }
mem_mark_node* mem_mark_backend(void* block, mem_release_fn routine) {
  return mem_mark(block, &backend_pool.mark_list, routine);
}

uint64_t mem_pu_generation() { return pu_pool_generation; }

void mem_set_pu_pool(mem_pool* pool) {
  current_pu_pool = pool;
  ++pu_pool_generation;
}
mem_pool* mem_pu_pool() { return current_pu_pool; }

// The PU pool of the current program-unit context; allocating or marking
// without one is an internal error.
static mem_pool* required_pu_pool(int line) {
  if (!current_pu_pool) {
    SET_ERROR_SITE("memmgt.cpp", line);
    Internal_Error("PU pool used without a current program-unit context");
  }
  return current_pu_pool;
}

void* mem_alloc_pu(size_t size) { return mem_alloc(size, required_pu_pool(__LINE__)); }
void* mem_alloc_pu_uncleared(size_t size) { return pool_take(size, required_pu_pool(__LINE__)); }

void mem_release_pu() {
  if (current_pu_pool) mem_empty_pool(current_pu_pool);
}

mem_mark_node* mem_mark_pu(void* block, mem_release_fn routine) {
  return mem_mark(block, &required_pu_pool(__LINE__)->mark_list, routine);
}

void mem_trim_pu() {
  mem_pool* pool = current_pu_pool;
  if (!pool) return;
  for (mem_mark_node* node = pool->mark_list; node; node = node->next)
    if (node->release_routine) node->release_routine(node->block);
  if (pool->current_block && pool->remaining > 1024) {
    size_t used = MEM_BLOCK_SIZE - static_cast<size_t>(pool->remaining);
    if (host_heap_shrink_in_place(pool->current_block, used)) pool->remaining = 0;
  }
}

void* mem_alloc_pu_const(size_t size) { return mem_alloc(size, &pu_const_pool); }

void mem_release_pu_const() {
  if (current_pu_pool) mem_empty_pool(&pu_const_pool);
}

mem_mark_node* mem_mark_pu_const(void* block, mem_release_fn routine) {
  return mem_mark(block, &pu_const_pool.mark_list, routine);
}

void* mem_alloc_file(size_t size) { return mem_alloc(size, &file_pool); }
void mem_release_file() { mem_release_marks(&file_pool.mark_list); }
mem_mark_node* mem_mark_file(void* block, mem_release_fn routine) {
  return mem_mark(block, &file_pool.mark_list, routine);
}

void mem_release_all() {
  mem_release_pu();
  mem_empty_pool(&phase_pool);
  mem_empty_pool(&local_pool);
  mem_empty_pool(&backend_pool);
  mem_empty_pool(&pu_const_pool);
  mem_empty_pool(&file_pool);
}

// ---------------------------------------------------------------------------
// Resizable memory.

void* clear_realloc(size_t new_size, void* block, size_t old_size) {
  void* moved = host_heap_realloc(block, new_size);
  if (!moved) out_of_memory("clear_realloc", 845);
  if (new_size > old_size) std::memset(static_cast<char*>(moved) + old_size, 0, new_size - old_size);
  return moved;
}

void* clear_realloc_n(size_t new_count, size_t element_size, void* block, size_t old_count) {
  if (element_size != 0 && new_count > SIZE_MAX / element_size) out_of_memory("clear_realloc", 845);
  return clear_realloc(new_count * element_size, block, old_count * element_size);
}

// The capacity sits in a header in front of the elements; the header is as
// large as the strictest alignment so that the elements stay aligned.
namespace {
union counted_array_header {
  int32_t capacity;
  std::max_align_t align;
};
}  // namespace

static counted_array_header* header_of(const void* array) {
  return reinterpret_cast<counted_array_header*>(const_cast<char*>(static_cast<const char*>(array)) -
                                                 sizeof(counted_array_header));
}

static size_t counted_array_bytes(int count, size_t element_size, int line) {
  size_t n = static_cast<size_t>(count);
  if (element_size != 0 && n > (SIZE_MAX - sizeof(counted_array_header)) / element_size) {
    SET_ERROR_SITE("memmgt.cpp", line);
    Internal_Error("out of memory");
  }
  return n * element_size + sizeof(counted_array_header);
}

// A fresh counted array of `count` elements (not zeroed).
static void* new_counted_array(int count, size_t element_size) {
  void* block = host_heap_alloc(counted_array_bytes(count, element_size, 943));
  if (!block) out_of_memory("mem_resize_array", __LINE__);
  counted_array_header* header = static_cast<counted_array_header*>(block);
  header->capacity = count;
  return header + 1;
}

void* mem_resize_array(int count, void* array, size_t element_size, int discard) {
  if (!array) return count < 0 ? nullptr : new_counted_array(count, element_size);
  counted_array_header* header = header_of(array);
  if (count < 0) {
    host_heap_free(header);
    return nullptr;
  }
  if (header->capacity >= count) return array;
  if (discard) {
    host_heap_free(header);
    return new_counted_array(count, element_size);
  }
  int old_capacity = header->capacity;
  void* moved = host_heap_realloc(header, counted_array_bytes(count, element_size, 943));
  if (!moved) {
    SET_ERROR_SITE("memmgt.cpp", 943);
    Internal_Error("out of memory");
  }
  header = static_cast<counted_array_header*>(moved);
  header->capacity = count;
  char* elements = reinterpret_cast<char*>(header + 1);
  std::memset(elements + static_cast<size_t>(old_capacity) * element_size, 0,
              static_cast<size_t>(count - old_capacity) * element_size);
  return elements;
}

int mem_array_capacity(const void* array) { return array ? header_of(array)->capacity : 0; }
