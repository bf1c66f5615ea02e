// Front-end memory regions, tracked heap and text buffers.
#include "cfe/driver/mem_manage.h"

#include <sys/mman.h>

#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_entries.h"
#include "cfe/names/scope_stack.h"
#include "cfe/driver/out_of_memory.h"
#include "cfe/driver/trans_unit.h"
#include "com/driver/host_layer.h"

int region_count;
fe_region_block** region_block_lists;
il_scope** region_scopes;
int region_table_capacity;
int current_region;
int file_scope_region;
fe_region_block* region_free_list;
int heap_block_mode = 1;

heap_block_record* heap_list_a;
heap_block_record* heap_list_b;
fe_text_buffer* text_buffer_list;
name_text_buffer name_text;

mapped_block_entry* mapped_block_table;
std::size_t mapped_block_count;
std::size_t mapped_block_count_for_pch;
std::size_t mapped_total_bytes;
std::size_t mapped_file_size;
static std::size_t mapped_block_capacity;

namespace {

constexpr std::size_t kBlockHeader = (sizeof(fe_region_block) + 7) & ~std::size_t{7};
constexpr std::size_t kLargeBlock = 65536;
constexpr std::size_t kSmallBlock = 2048;
// A region that keeps filling large blocks gets ever larger ones, up to
// this size; blocks from kMappedBlock on come straight from mmap, aligned
// for huge pages (a big unit fills hundreds of megabytes of IL, and
// first-touch faults on small pages dominated its time).
constexpr std::size_t kMaxGrownBlock = std::size_t{4} << 20;
constexpr std::size_t kMappedBlock = std::size_t{1} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Whole heap blocks of freed regions, up to this many bytes, stay on the
// free list for the next region: each routine definition has a region of
// its own, and taking a fresh zero-filled block for each one cleared 64 KiB
// per routine however little of it the routine used.
constexpr std::size_t kKeptWholeBytes = std::size_t{4} << 20;
std::size_t kept_whole_bytes;
// A trimmed tail shorter than this is not worth keeping as a free piece.
constexpr std::size_t kMinPiece = 1144;
constexpr int kStaticHeapRecords = 1024;

heap_block_record static_heap_records[kStaticHeapRecords];
int static_heap_records_used;

// Set by the reset so that the per-unit set-up of the same unit keeps the
// file-scope region the reset started.
bool unit_began_with_reset;

std::size_t round8(std::size_t n) { return (n + 7) & ~std::size_t{7}; }

std::size_t extent(const fe_region_block* b) {
  return static_cast<std::size_t>(b->end - reinterpret_cast<const char*>(b));
}

bool is_whole(const fe_region_block* b) { return b->size != 0 && b->size == extent(b); }

void grow_region_tables(int region) {
  if (region < region_table_capacity) return;
  int new_cap = region + 500;
  region_block_lists = static_cast<fe_region_block**>(
      fe_xrealloc(region_block_lists, sizeof(fe_region_block*) * new_cap));
  region_scopes = static_cast<il_scope**>(fe_xrealloc(region_scopes, sizeof(il_scope*) * new_cap));
  for (int i = region_table_capacity; i < new_cap; ++i) {
    region_block_lists[i] = nullptr;
    region_scopes[i] = nullptr;
  }
  region_table_capacity = new_cap;
}

// Closes a block; a long enough unused tail is split off as a free piece.
void trim_block(fe_region_block* b) {
  if (static_cast<std::size_t>(b->end - b->free_ptr) >= kMinPiece) {
    auto* piece = reinterpret_cast<fe_region_block*>(b->free_ptr);
    piece->next = nullptr;
    piece->end = b->end;
    piece->size = 0;
    piece->data_start = b->free_ptr + kBlockHeader;
    piece->free_ptr = piece->data_start;
    piece->closed = 0;
    piece->mapped = 0;
    piece->kept = 0;
    // Never handed out: as zero as the block's own tail.
    piece->zeroed = b->zeroed;
    b->end = reinterpret_cast<char*>(piece);
    release_region_block(piece);
  }
  b->closed = 1;
}

// A fresh mapping aligned for huge pages, or null. Region chains run from
// mapped blocks to heap blocks: a leak checker looks inside it.
char* map_aligned_block(std::size_t total) { return static_cast<char*>(host_pages_map(total, kHugePage, true)); }

// The first touch of fresh memory (the fault and the kernel clearing the
// page) was most of the time of a big unit. A helper thread maps and
// touches the next large block while the compiler fills the current one;
// the pages it hands over are still all zero.
struct block_prefetch {
  std::mutex lock;
  std::condition_variable wake;
  std::size_t wanted = 0;  // size asked for; 0 when nothing is asked
  std::size_t busy = 0;    // size being prepared
  char* ready = nullptr;   // a prepared block of ready_size bytes
  std::size_t ready_size = 0;
  bool started = false;
  bool drop_busy = false;  // the block being prepared is no longer wanted
};

// Never destroyed: the helper thread waits on it until the process ends.
block_prefetch& prefetch_state() {
  static block_prefetch* state = new block_prefetch;
  return *state;
}

void touch_block(char* block, std::size_t total) {
  if (madvise(block, total, MADV_POPULATE_WRITE) == 0) return;
  for (std::size_t off = 0; off < total; off += 4096) reinterpret_cast<volatile char*>(block)[off] = 0;
}

void prefetch_loop() {
  block_prefetch& p = prefetch_state();
  std::unique_lock<std::mutex> guard(p.lock);
  for (;;) {
    p.wake.wait(guard, [&] { return p.wanted != 0; });
    std::size_t size = p.wanted;
    p.wanted = 0;
    p.busy = size;
    guard.unlock();
    char* block = map_aligned_block(size);
    if (block) touch_block(block, size);
    guard.lock();
    p.busy = 0;
    const bool drop = p.drop_busy;
    p.drop_busy = false;
    if (block && !p.ready && !drop) {
      p.ready = block;
      p.ready_size = size;
    } else if (block) {
      host_pages_unmap(block, size);
    }
    p.wake.notify_all();
  }
}

// The block a growing region takes after `total`.
std::size_t next_block_size(std::size_t total) { return total < kMaxGrownBlock / 2 ? total * 2 : kMaxGrownBlock; }

// The helper is asked for the next block only once the block just handed
// out is half full: asking as soon as a block was taken prepared one more
// block than the unit used whenever the unit ended in that block (each
// one up to kMaxGrownBlock bytes of pages touched for nothing, and a small
// unit that took a single large block paid for a second one).
std::uintptr_t ask_mark = UINTPTR_MAX;  // ask once an allocation lands in [ask_mark, ask_end)
std::uintptr_t ask_end;
std::size_t ask_size;

void arm_ask(char* block, std::size_t total) {
  ask_mark = reinterpret_cast<std::uintptr_t>(block) + total / 2;
  ask_end = reinterpret_cast<std::uintptr_t>(block) + total;
  ask_size = next_block_size(total);
}

void ask_for_next_block() {
  ask_mark = UINTPTR_MAX;
  block_prefetch& p = prefetch_state();
  std::lock_guard<std::mutex> guard(p.lock);
  if (!p.started) {
    p.started = true;
    std::thread(prefetch_loop).detach();
  }
  if (p.busy || p.ready) return;
  p.wanted = ask_size;
  p.wake.notify_all();
}

// A prepared block of this size when the helper has one (or is making
// one); the caller arms the request for the block after it.
char* take_prefetched_block(std::size_t total) {
  block_prefetch& p = prefetch_state();
  std::unique_lock<std::mutex> guard(p.lock);
  p.drop_busy = false;
  if (!p.ready && p.busy == total) p.wake.wait(guard, [&] { return p.busy == 0; });
  char* block = nullptr;
  if (p.ready && p.ready_size == total) {
    block = p.ready;
  } else if (p.ready) {
    host_pages_unmap(p.ready, p.ready_size);
  }
  p.ready = nullptr;
  // A block asked for that is still being made is wanted no more: the
  // request is armed again for the block taken now.
  p.wanted = 0;
  if (p.busy && p.busy != next_block_size(total)) p.drop_busy = true;
  return block;
}

}  // namespace

void release_spare_block() {
  ask_mark = UINTPTR_MAX;
  block_prefetch& p = prefetch_state();
  std::lock_guard<std::mutex> guard(p.lock);
  p.wanted = 0;
  if (p.busy) p.drop_busy = true;
  // Its pages are touched already: given back, they serve the back end's
  // next request for pages.
  if (p.ready) host_pages_unmap(p.ready, p.ready_size);
  p.ready = nullptr;
}

namespace {

// Routine regions take 64 KiB blocks one after another. Past the first
// few, they are cut from a large mapped block that the helper thread
// prepared, instead of calloc clearing (and first touching) each one on
// the compiler's thread. Each cut block is page aligned, so it goes back
// as its own range of pages like any mapped block.
constexpr int kCallocBlocksBeforeSlabs = 16;
int calloc_blocks;
char* slab_next;
char* slab_end;

char* cut_from_slab(std::size_t total) {
  if (static_cast<std::size_t>(slab_end - slab_next) < total) {
    char* slab = take_prefetched_block(kMaxGrownBlock);
    if (!slab) slab = map_aligned_block(kMaxGrownBlock);
    if (!slab) return nullptr;
    arm_ask(slab, kMaxGrownBlock);
    slab_next = slab;
    slab_end = slab + kMaxGrownBlock;
  }
  char* block = slab_next;
  slab_next += total;
  return block;
}

// Whole blocks come zero-filled: from calloc, or fresh pages of mmap.
fe_region_block* obtain_block(std::size_t total) {
  fe_region_block* b;
  char* cut = nullptr;
  if (total == kLargeBlock && calloc_blocks >= kCallocBlocksBeforeSlabs) cut = cut_from_slab(total);
  if (cut) {
    b = reinterpret_cast<fe_region_block*>(cut);
    b->mapped = 1;
  } else if (total < kMappedBlock) {
    if (total == kLargeBlock) ++calloc_blocks;
    b = static_cast<fe_region_block*>(fe_xmalloc(total));
    b->mapped = 0;
  } else {
    char* block = take_prefetched_block(total);
    if (!block) block = map_aligned_block(total);
    if (!block) report_out_of_memory();
    arm_ask(block, total);
    b = reinterpret_cast<fe_region_block*>(block);
    b->mapped = 1;
  }
  b->size = total;
  b->data_start = reinterpret_cast<char*>(b) + kBlockHeader;
  b->end = reinterpret_cast<char*>(b) + total;
  b->zeroed = 1;
  b->kept = 0;
  return b;
}

void return_block(fe_region_block* b) {
  // Mapped pages go where the back end's next request for pages finds them
  // already touched.
  if (b->mapped)
    host_pages_unmap_part(b, b->size);
  else
    std::free(b);
}

void keep_or_return_block(fe_region_block* x) {
  if (x->mapped || kept_whole_bytes + x->size > kKeptWholeBytes) {
    return_block(x);
    return;
  }
  // Dirty unless never used: the next user clears what it takes.
  if (x->free_ptr != x->data_start) x->zeroed = 0;
  x->kept = 1;
  kept_whole_bytes += x->size;
  x->next = region_free_list;
  region_free_list = x;
}

void note_heap_block(void* address, std::size_t size, heap_block_record** list) {
  heap_block_record* r;
  if (static_heap_records_used < kStaticHeapRecords) {
    r = &static_heap_records[static_heap_records_used++];
  } else {
    r = static_cast<heap_block_record*>(fe_xmalloc(sizeof(heap_block_record)));
  }
  r->address = address;
  r->size = size;
  r->next = *list;
  *list = r;
}

heap_block_record* find_heap_block(void* address, heap_block_record* list) {
  for (; list; list = list->next)
    if (list->address == address) return list;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- regions

fe_region_block* alloc_region_block(int region, std::size_t request, int small) {
  std::size_t needed = request + kBlockHeader;
  std::size_t minimum = small ? kSmallBlock : kLargeBlock;
  grow_region_tables(region);
  // A region that outgrew a whole large block gets one twice as large, and
  // no free piece smaller than that: the pieces are the trimmed tails that
  // the next routine's region starts in. (When the file-scope region took
  // them, every routine definition began with a fresh zero-filled block,
  // and the big unit's pages were first touched by the compiler's own
  // thread instead of the helper's.)
  std::size_t wanted = needed;
  if (fe_region_block* last = region_block_lists[region];
      !small && last && last->size >= kLargeBlock && is_whole(last)) {
    minimum = last->size * 2 < kMaxGrownBlock ? last->size * 2 : kMaxGrownBlock;
    if (minimum > wanted) wanted = minimum;
  }
  fe_region_block* b = nullptr;
  for (fe_region_block** link = &region_free_list; *link; link = &(*link)->next) {
    fe_region_block* f = *link;
    std::size_t ext = extent(f);
    if (ext >= wanted && (!small || ext <= kSmallBlock)) {
      *link = f->next;
      b = f;
      if (b->kept) kept_whole_bytes -= b->size;
      b->kept = 0;
      break;
    }
  }
  if (!b) {
    b = obtain_block(round8(needed > minimum ? needed : minimum));
  } else if (b->free_ptr != b->data_start) {
    b->zeroed = 0;
  }
  b->free_ptr = b->data_start;
  b->closed = 0;
  b->next = region_block_lists[region];
  region_block_lists[region] = b;
  return b;
}

void* alloc_in_region(std::size_t size, int region) {
  size = round8(size);
  grow_region_tables(region);
  fe_region_block* b = region_block_lists[region];
  // An allocation never takes the last 8 bytes of a block.
  if (!b || static_cast<std::size_t>(b->end - b->free_ptr) < size + 8) {
    int closed = b ? b->closed : 0;
    if (b && !closed) trim_block(b);
    b = alloc_region_block(region, size + 8, closed);
  }
  char* p = b->free_ptr;
  b->free_ptr += size;
  if (!b->zeroed) std::memset(p, 0, size);
  if (std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p); at >= ask_mark && at < ask_end) ask_for_next_block();
  return p;
}

bool release_last_allocation(void* p, std::size_t size, int region) {
  if (region < 0 || region >= region_table_capacity) return false;
  fe_region_block* b = region_block_lists[region];
  char* at = static_cast<char*>(p);
  size = round8(size);
  if (!b || at < b->data_start || b->free_ptr != at + size) return false;
  b->free_ptr = at;
  // A zeroed block promises zeros from free_ptr on.
  if (b->zeroed) std::memset(at, 0, size);
  return true;
}

void* alloc_in_region_or_heap(std::size_t size, int region) {
  if (region == -1) return alloc_heap_tracked(size);
  return alloc_in_region(size, region);
}

void clear_region_entry(int region) {
  grow_region_tables(region);
  region_block_lists[region] = nullptr;
  if (region > region_count) region_count = region;
}

void start_region(int region) {
  clear_region_entry(region);
  alloc_region_block(region, 0, 0);
}

int new_region() {
  if (region_count == INT_MAX) catastrophe_here(144);
  int n = region_count + 1;
  start_region(n);
  return n;
}

void trim_region(int region) {
  if (region < region_table_capacity && region_block_lists[region]) trim_block(region_block_lists[region]);
}

void release_region_block(fe_region_block* x) {
  if (!heap_block_mode) {
    x->next = region_free_list;
    region_free_list = x;
    return;
  }
  if (is_whole(x)) {
    keep_or_return_block(x);
    return;
  }
  // Merge with neighbouring free pieces; a block that becomes whole again
  // goes back to the run-time library.
  fe_region_block** link = &region_free_list;
  while (*link) {
    fe_region_block* p = *link;
    bool merged = false;
    if (p->end == reinterpret_cast<char*>(x) && x->size == 0) {
      *link = p->next;
      p->end = x->end;
      x = p;
      merged = true;
    } else if (x->end == reinterpret_cast<char*>(p) && p->size == 0) {
      *link = p->next;
      x->end = p->end;
      merged = true;
    }
    if (merged) {
      // The merged span takes in a header, so it is no longer all zero.
      x->zeroed = 0;
      if (is_whole(x)) {
        keep_or_return_block(x);
        return;
      }
      continue;  // *link is now the block that followed p
    }
    link = &p->next;
  }
  x->next = region_free_list;
  region_free_list = x;
}

void free_region(int region) {
  if (region >= region_table_capacity) return;
  fe_region_block* b = region_block_lists[region];
  while (b) {
    fe_region_block* next = b->next;
    release_region_block(b);
    b = next;
  }
  region_block_lists[region] = nullptr;
  region_scopes[region] = nullptr;
}

void release_region_but_scope(int region) {
  if (region <= 0 || region >= region_table_capacity || region == file_scope_region) return;
  il_scope* scope = region_scopes[region];
  il_scope* kept = nullptr;
  if (scope) {
    // The copy lives with the unit's IL and keeps the entry's prefix (its
    // flags word) in front, as a region entry has it.
    char* copy = static_cast<char*>(alloc_in_region(local_prefix_size + sizeof(il_scope), file_scope_region));
    std::memcpy(copy, reinterpret_cast<char*>(scope) - local_prefix_size, local_prefix_size);
    kept = reinterpret_cast<il_scope*>(copy + local_prefix_size);
    *kept = il_scope{};
    kept->parent = scope->parent;
    kept->number = scope->number;
    kept->kind = scope->kind;
    kept->associated_entity = scope->associated_entity;
    kept->depth = scope->depth;
  }
  free_region(region);
  region_scopes[region] = kept;
}

il_scope* new_region_with_scope(scope_kind kind, std::int32_t number, void* entity) {
  int region = kind == sck_file ? file_scope_region : new_region();
  set_current_region(region);
  il_scope* scope = make_scope(kind, number, entity);
  grow_region_tables(region);
  region_scopes[region] = scope;
  return scope;
}

void set_current_region(int region) { current_region = region; }

void set_region_scope(int region, il_scope* scope) {
  grow_region_tables(region);
  region_scopes[region] = scope;
}

void switch_to_file_scope_region(int* saved) {
  if (current_region == file_scope_region) {
    *saved = 0;
    return;
  }
  *saved = current_region;
  current_region = file_scope_region;
}

void switch_to_scope_region(int depth, int* saved) {
  int region = scope_stack[depth].region;
  if (current_region == region) {
    *saved = 0;
    return;
  }
  *saved = current_region;
  current_region = region;
}

void restore_region(int saved) {
  if (saved != 0) current_region = saved;
}

// ---------------------------------------------------------------- heap

void* fe_xmalloc(std::size_t size) {
  void* p = std::calloc(1, size ? size : 1);
  if (!p) report_out_of_memory();
  return p;
}

void* fe_xmalloc_unzeroed(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) report_out_of_memory();
  return p;
}

void* fe_xrealloc(void* ptr, std::size_t size) {
  if (!ptr) return fe_xmalloc(size);
  void* p = std::realloc(ptr, size ? size : 1);
  if (!p) report_out_of_memory();
  return p;
}

void fe_free(void* ptr) { std::free(ptr); }

void* alloc_heap_maybe_tracked(std::size_t size, int track) {
  void* p = fe_xmalloc(size);
  if (track) note_heap_block(p, size, &heap_list_a);
  return p;
}

void* alloc_heap_tracked(std::size_t size) { return alloc_heap_maybe_tracked(size, 1); }

void* alloc_heap_tracked_alt(std::size_t size) {
  void* p = fe_xmalloc(size);
  note_heap_block(p, size, &heap_list_b);
  return p;
}

void* realloc_heap_tracked(std::size_t new_size, void* ptr) {
  if (!ptr) return alloc_heap_tracked_alt(new_size);
  heap_block_record* r = find_heap_block(ptr, heap_list_b);
  // A pointer that was not obtained from list B would corrupt the heap.
  if (!r) assertion_failed("mem_manage", __LINE__);
  void* p = fe_xrealloc(ptr, new_size);
  r->address = p;
  r->size = new_size;
  return p;
}

void free_heap_tracked(void* ptr) {
  if (heap_block_record* r = find_heap_block(ptr, heap_list_a)) {
    r->address = nullptr;
    r->size = 0;
  }
  std::free(ptr);
}

void* realloc_heap_block(void* ptr, std::size_t size) {
  if (!ptr) return alloc_heap_maybe_tracked(size, 0);
  return fe_xrealloc(ptr, size);
}

// ---------------------------------------------------------------- text buffers

fe_text_buffer* create_text_buffer(std::size_t initial_capacity) {
  // Buffers live for the whole process (modules keep theirs from run to
  // run), chained on text_buffer_list.
  auto* buf = static_cast<fe_text_buffer*>(fe_xmalloc(sizeof(fe_text_buffer)));
  buf->capacity = initial_capacity;
  buf->growth_step = initial_capacity ? initial_capacity : 1;
  buf->length = 0;
  buf->data = static_cast<char*>(alloc_heap_maybe_tracked(initial_capacity, 0));
  buf->next = text_buffer_list;
  text_buffer_list = buf;
  return buf;
}

void clear_text_buffer(fe_text_buffer* buf) { buf->length = 0; }

void grow_text_buffer(std::size_t needed, fe_text_buffer* buf) {
  if (needed <= buf->capacity) return;
  std::size_t step = buf->growth_step;
  std::size_t cap = step * ((needed + step - 1) / step);
  buf->data = static_cast<char*>(fe_xrealloc(buf->data, cap));
  buf->capacity = cap;
  buf->growth_step = step * 2;
}

void set_text_buffer_end(const char* end, fe_text_buffer* buf) {
  if (end < buf->data || end > buf->data + buf->capacity) assertion_failed("mem_manage", 1705);
  buf->length = static_cast<std::size_t>(end - buf->data);
}

std::size_t append_to_text_buffer(fe_text_buffer* buf, std::size_t count, const char* src) {
  if (buf->length + count > buf->capacity) grow_text_buffer(buf->length + count, buf);
  if (count) std::memcpy(buf->data + buf->length, src, count);
  buf->length += count;
  return count;
}

void append_string_to_text_buffer(fe_text_buffer* buf, const char* text) {
  append_to_text_buffer(buf, std::strlen(text), text);
}

void drop_trailing_nul(fe_text_buffer* buf) {
  if (buf->length > 0 && buf->data[buf->length - 1] == '\0') --buf->length;
}

void grow_name_text(std::size_t needed) {
  std::size_t cap = name_text.capacity + 2000;
  if (needed > cap) cap = needed;
  name_text.data = static_cast<char*>(realloc_heap_tracked(cap, name_text.data));
  name_text.capacity = cap;
}

void append_to_name_text(const char* text) {
  std::size_t n = std::strlen(text);
  if (name_text.length + n + 1 > name_text.capacity) grow_name_text(name_text.length + n + 1);
  std::memcpy(name_text.data + name_text.length, text, n + 1);
  name_text.length += n;
}

void append_char_to_name_text(char c) {
  if (name_text.length + 1 > name_text.capacity) grow_name_text(name_text.length + 1);
  name_text.data[name_text.length++] = c;
}

// ---------------------------------------------------------------- mapped memory

void note_mapped_pch_block(void* address, std::size_t size) {
  if (mapped_block_count == mapped_block_capacity) {
    mapped_block_capacity += 500;
    mapped_block_table = static_cast<mapped_block_entry*>(
        fe_xrealloc(mapped_block_table, sizeof(mapped_block_entry) * mapped_block_capacity));
  }
  mapped_block_table[mapped_block_count++] = {address, size};
  mapped_block_count_for_pch = mapped_block_count;
  mapped_total_bytes += size;
}

void unmap_pch_memory() {
  for (std::size_t i = 0; i < mapped_block_count; ++i)
    munmap(mapped_block_table[i].address, mapped_block_table[i].size);
  mapped_block_count = 0;
  mapped_block_count_for_pch = 0;
  mapped_total_bytes = 0;
  mapped_file_size = 0;
}

// ---------------------------------------------------------------- set-up

namespace {

// What an earlier run of this process held in its regions and tracked
// heap stays allocated: modules keep records made there from run to run
// (only tests run several compilations in one process). It stays
// reachable here rather than lost when the tables start again.
// (A plain chain: it must outlive the static destructors that run before
// a leak checker looks.)
struct earlier_run_memory {
  earlier_run_memory* next;
  fe_region_block** block_lists;
  il_scope** scopes;
  fe_region_block* free_list;
  heap_block_record* heap_a;
  heap_block_record* heap_b;
};
earlier_run_memory* earlier_runs;

void keep_earlier_run_memory(bool with_heap_lists) {
  heap_block_record* a = with_heap_lists ? heap_list_a : nullptr;
  heap_block_record* b = with_heap_lists ? heap_list_b : nullptr;
  if (!region_block_lists && !region_free_list && !a && !b) return;
  earlier_runs = new earlier_run_memory{earlier_runs, region_block_lists, region_scopes, region_free_list, a, b};
  region_free_list = nullptr;
  kept_whole_bytes = 0;
  region_block_lists = nullptr;
  region_scopes = nullptr;
  region_table_capacity = 0;
}

}  // namespace

void init_mem_manage_early() {
  keep_earlier_run_memory(true);
  calloc_blocks = 0;
  std::free(mapped_block_table);
  mapped_block_table = nullptr;
  mapped_block_capacity = 0;
  mapped_block_count = 0;
  mapped_block_count_for_pch = 0;
  mapped_total_bytes = 0;
  mapped_file_size = 0;
  heap_list_a = nullptr;
  heap_list_b = nullptr;
  region_block_lists = nullptr;
  region_scopes = nullptr;
  region_table_capacity = 0;
  region_count = 0;
  unit_began_with_reset = false;
}

void init_mem_manage_module() {
  // Precompiled headers are not supported yet, so blocks always come from
  // the heap.
  mapped_block_count = 0;
  mapped_block_count_for_pch = 0;
  mapped_total_bytes = 0;
  mapped_file_size = 0;
  heap_block_mode = 1;
  // The current and the file-scope region belong to the unit.
  register_tu_variable(sizeof file_scope_region, &file_scope_region, TU_SLOT_NONE);
  register_tu_variable(sizeof current_region, &current_region, TU_SLOT_NONE);
  // The tables start again; what the early set-up allocated stays in use.
  keep_earlier_run_memory(false);
}

void reset_mem_manage() {
  region_count = 0;
  file_scope_region = 1;
  start_region(0);
  start_region(1);
  unit_began_with_reset = true;
}

void init_mem_manage_for_tu() {
  if (unit_began_with_reset) {
    unit_began_with_reset = false;
    return;
  }
  file_scope_region = region_count + 1;
  start_region(file_scope_region);
}
