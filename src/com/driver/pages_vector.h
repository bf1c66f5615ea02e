// Big blocks of their own pages, for the tables and work stacks that grow
// with a routine (an entry per instruction or tree node). From the heap,
// such a block took a fault and a cleared page for every 4 KiB it grew
// into, and a TLB miss on most look-ups; its own mapping gets huge pages.
// Blocks under MEM_PAGES_MIN come from the heap all the same. Running out
// of memory ends the run with "Out of memory in mem_pages_alloc".
#pragma once

#include <cstddef>
#include <vector>

constexpr size_t MEM_PAGES_MIN = size_t(1) << 20;
void* mem_pages_alloc(size_t size);
void mem_pages_free(void* block, size_t size);  // the size it was allocated with

// An allocator for std::vector and its kind over mem_pages_alloc.
template <class T>
struct mem_pages_allocator {
  using value_type = T;
  mem_pages_allocator() = default;
  template <class U>
  mem_pages_allocator(const mem_pages_allocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(mem_pages_alloc(n * sizeof(T))); }
  void deallocate(T* block, size_t n) { mem_pages_free(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const mem_pages_allocator<U>&) const { return true; }
};

template <class T>
using mem_pages_vector = std::vector<T, mem_pages_allocator<T>>;
