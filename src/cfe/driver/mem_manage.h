// Front-end memory: numbered bump regions, the tracked heap, growable text
// buffers and the shared name-text buffer.
//
// Region memory is never freed piece by piece, only a whole region at a time.
// Region 0 holds the permanent data of the whole compilation, the file-scope
// region holds a unit's IL, and each routine definition gets a region of its
// own so that its local IL can be thrown away in one go.
#pragma once

#include <cstddef>
#include <cstdint>

struct il_scope;
enum scope_kind : std::uint8_t;

// One block of region memory (or a piece split off one). The data follows
// the header.
struct fe_region_block {
  fe_region_block* next;  // region chain or free list
  char* data_start;       // first data byte, just after the header
  char* free_ptr;         // next free byte
  char* end;              // one past the last byte of the block or piece
  std::size_t size;       // bytes obtained for a whole block; 0 for a piece
  std::uint8_t closed;    // 1 once the block has been trimmed
  std::uint8_t zeroed;    // 1 while every byte from free_ptr to end is zero
  std::uint8_t mapped;    // 1 for a whole block obtained with mmap
  std::uint8_t kept;      // 1 while a whole block waits on the free list for reuse
};

// Region tables and the current regions.
extern int region_count;
extern fe_region_block** region_block_lists;
extern il_scope** region_scopes;
extern int region_table_capacity;
extern int current_region;
extern int file_scope_region;
extern fe_region_block* region_free_list;
extern int heap_block_mode;

// Allocation in regions. Memory is zero-filled, sizes rounded up to 8.
void* alloc_in_region(std::size_t size, int region);
void* alloc_in_region_or_heap(std::size_t size, int region);  // -1: tracked heap
// Gives back p (size bytes) when it is the region's last allocation, which
// nothing may point at any more; answers whether it did.
bool release_last_allocation(void* p, std::size_t size, int region);
int new_region();
void start_region(int region);
void clear_region_entry(int region);
fe_region_block* alloc_region_block(int region, std::size_t request, int small);
void trim_region(int region);
void free_region(int region);
// Frees a region's blocks once nothing reads its entries again; its scope
// stays the region's scope as a copy with empty lists (whether a routine
// has a body is asked of its region's scope to the end of the unit).
void release_region_but_scope(int region);
void release_region_block(fe_region_block* block);
// Gives back the block the helper thread prepared ahead, when the unit's
// IL is complete: the rest of the run would keep it (up to 4 MiB of
// touched pages) unused.
void release_spare_block();
// Makes a new region current (the file-scope region for sck_file), makes
// the scope of that kind, number and entity in it and records it as the
// region's scope.
il_scope* new_region_with_scope(scope_kind kind, std::int32_t number, void* entity);

// Switching the current region. A saved value of 0 means "nothing to
// restore" (region 0 is never current).
void set_current_region(int region);
// The scope a region's entries hang from (a routine body's function scope).
void set_region_scope(int region, il_scope* scope);
void switch_to_file_scope_region(int* saved);
// The same for the region of the scope-stack entry at a depth.
void switch_to_scope_region(int depth, int* saved);
void restore_region(int saved);

// Heap operations. Exhaustion is catastrophic error 4.
void* fe_xmalloc(std::size_t size);
// Not cleared: for blocks the caller fills completely.
void* fe_xmalloc_unzeroed(std::size_t size);
void* fe_xrealloc(void* ptr, std::size_t size);
void fe_free(void* ptr);
void* alloc_heap_maybe_tracked(std::size_t size, int track);
void* alloc_heap_tracked(std::size_t size);
void* alloc_heap_tracked_alt(std::size_t size);
void* realloc_heap_tracked(std::size_t new_size, void* ptr);
void free_heap_tracked(void* ptr);
void* realloc_heap_block(void* ptr, std::size_t size);

// Records of tracked heap blocks (list A: general, list B: grown tables).
struct heap_block_record {
  heap_block_record* next;
  void* address;
  std::size_t size;
};
extern heap_block_record* heap_list_a;
extern heap_block_record* heap_list_b;

// Growable byte buffers.
struct fe_text_buffer {
  fe_text_buffer* next;  // chain of every buffer
  std::size_t capacity;
  std::size_t length;
  std::size_t growth_step;
  char* data;
};
extern fe_text_buffer* text_buffer_list;

fe_text_buffer* create_text_buffer(std::size_t initial_capacity);
void clear_text_buffer(fe_text_buffer* buf);
void grow_text_buffer(std::size_t needed, fe_text_buffer* buf);
void set_text_buffer_end(const char* end, fe_text_buffer* buf);
std::size_t append_to_text_buffer(fe_text_buffer* buf, std::size_t count, const char* src);
void append_string_to_text_buffer(fe_text_buffer* buf, const char* text);
void drop_trailing_nul(fe_text_buffer* buf);

// The shared name-text buffer; its users reset the length themselves.
struct name_text_buffer {
  char* data;
  std::size_t capacity;
  std::size_t length;
};
extern name_text_buffer name_text;
void grow_name_text(std::size_t needed);
void append_to_name_text(const char* text);
void append_char_to_name_text(char c);

// Memory mapped for precompiled headers. Nothing maps blocks yet; the table
// is kept so that the end of the run can release whatever was recorded.
struct mapped_block_entry {
  void* address;
  std::size_t size;
};
extern mapped_block_entry* mapped_block_table;
extern std::size_t mapped_block_count;
extern std::size_t mapped_block_count_for_pch;
extern std::size_t mapped_total_bytes;
extern std::size_t mapped_file_size;
void note_mapped_pch_block(void* address, std::size_t size);
void unmap_pch_memory();

// Set-up entry points of the module (front-end init lists).
void init_mem_manage_early();
void init_mem_manage_module();
void reset_mem_manage();
void init_mem_manage_for_tu();
