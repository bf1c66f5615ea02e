// Back-end memory: the compiler heap, six bump-allocation pools released by
// lifetime, mark lists with release routines, zero-filling reallocation and
// counted arrays.
//
// Pool memory is handed out zero-filled and never freed singly; a module
// that keeps a pointer into a pool registers a release routine with a mark
// operation so that it is told when the block goes away. Running out of
// memory is never returned to a caller: it ends the run with
// "Out of memory in <routine>".
#pragma once

#include <cstddef>
#include <cstdint>

// Called with the block when the mark node that owns it is released (and,
// for the PU pool, when it is trimmed: it must tolerate being called twice).
typedef void (*mem_release_fn)(void* block);

struct mem_mark_node {
  void* block;               // memory the node owns; freed with the node
  mem_mark_node* next;
  mem_release_fn release_routine;  // or null
};

// An allocation pool. An empty pool has all fields zero; every block the
// pool took is either current_block or owned by a node of mark_list.
struct mem_pool {
  mem_mark_node* mark_list;  // newest first
  char* current_block;       // block being filled, or null
  char* cursor;              // next free byte of current_block
  ptrdiff_t remaining;       // free bytes left in current_block
  bool fresh;                // current_block came straight from a new mapping: still all zero
};

// Size of a standard pool block; larger requests get a block of their own.
constexpr size_t MEM_BLOCK_SIZE = 65520;

// ---------------------------------------------------------------------------
// Compiler heap (for objects freed one by one). A heap that cannot satisfy
// a request ends the run with "Out of memory in <routine>".

void* mem_heap_alloc(size_t size);                // not zeroed
void* mem_heap_calloc(size_t count, size_t size);  // zeroed
void* mem_heap_realloc(void* block, size_t size);  // null block: fresh allocation
void mem_heap_free(void* block);

// ---------------------------------------------------------------------------
// Pools.

// Zero-filled memory from the pool: the size is rounded up to 4; requests
// of more than 4 bytes are 8-byte aligned, smaller ones 4-byte aligned.
void* mem_alloc(size_t size, mem_pool* pool);
// Pushes a node owning `block` at the head of `list`; a null block is
// reported as "Out of memory in mem_mark" (callers pass allocation results
// straight in).
mem_mark_node* mem_mark(void* block, mem_mark_node** list, mem_release_fn routine);
// Calls each node's release routine, frees its block and the node; the list
// becomes empty.
void mem_release_marks(mem_mark_node** list);
// Releases the mark list and the current block: the pool becomes empty.
void mem_empty_pool(mem_pool* pool);

// Phase pool: released after each back-end phase of a program unit.
void* mem_alloc_phase(size_t size);
void mem_release_phase();
// Marks a block of the code generator's scheduler (its live-range table)
// with the routine that makes the scheduler forget it.
mem_mark_node* mem_mark_phase_sched(void* block, mem_release_fn routine);

// Local pool: released by Dealloc_Local_Mem and at the end of code
// generation of a program unit.
void* mem_alloc_local(size_t size);
void mem_release_local();
mem_mark_node* mem_mark_local(void* block, mem_release_fn routine);

// Back-end pool: released after the saved program units went through the
// back end.
void* mem_alloc_backend(size_t size);
void mem_release_backend();
mem_mark_node* mem_mark_backend(void* block, mem_release_fn routine);

// PU pool: the pool record belongs to the current program-unit context,
// which makes it known here with mem_set_pu_pool when the context becomes
// current (null when no context is current). Released at the end of each
// program unit. Allocating without a current context is an internal error.
void mem_set_pu_pool(mem_pool* pool);
mem_pool* mem_pu_pool();
// Changes whenever the PU pool does (made current, emptied).
uint64_t mem_pu_generation();
void* mem_alloc_pu(size_t size);
// The same memory, not cleared: for allocators that fill what they hand out
// themselves (the IR's instructions, chains, TNs and tree nodes).
void* mem_alloc_pu_uncleared(size_t size);
void mem_release_pu();
mem_mark_node* mem_mark_pu(void* block, mem_release_fn routine);
// Lets the owners of the PU pool's marked blocks forget them and gives back
// the unused tail of the PU pool's current block.
void mem_trim_pu();

// PU constant pool: released at the end of each program unit (only while a
// program-unit context is current).
void* mem_alloc_pu_const(size_t size);
void mem_release_pu_const();
mem_mark_node* mem_mark_pu_const(void* block, mem_release_fn routine);

// File pool: lives for the translation of a whole translation unit. A
// module that keeps state in the file pool may mark a block of its own with
// a routine that forgets that state when the pool goes away.
void* mem_alloc_file(size_t size);
void mem_release_file();
mem_mark_node* mem_mark_file(void* block, mem_release_fn routine = nullptr);

// Releases all six pools and leaves each of them empty.
void mem_release_all();

// ---------------------------------------------------------------------------
// Resizable memory.

// Reallocates the block on the compiler heap and zero-fills bytes
// [old_size, new_size) when the block grows.
void* clear_realloc(size_t new_size, void* block, size_t old_size);
void* clear_realloc_n(size_t new_count, size_t element_size, void* block, size_t old_count);

// Counted arrays: heap blocks whose capacity (element count) precedes the
// elements; the array is handled by the address of its first element.
//   array null:  a negative count gives null, else a new array of `count`
//                elements (not zeroed);
//   count < 0:   frees the array, answers null;
//   capacity >= count: the array unchanged;
//   discard:     a fresh block of `count` elements (contents not kept);
//   otherwise:   grown to exactly `count`, the new elements zero-filled.
void* mem_resize_array(int count, void* array, size_t element_size, int discard);
int mem_array_capacity(const void* array);
