// The back end's string pool.
#include "com/driver/string_pool.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "com/driver/memmgt.h"

namespace {
// Header of a chunk. The data bytes follow it directly in the same allocation, which is why the
// cursor starts at chunk + 1.
struct strpool_chunk {
  strpool_chunk* next;
  size_t size;  // data bytes after the header
};
struct intern_node {
  const char* text;
  intern_node* next;
  uint32_t hash;  // of text: chains are walked and the table grown without hashing texts again
};
}  // namespace

constexpr size_t CHUNK_DATA = 8176;
// The table starts at this many buckets and doubles when it holds as many
// strings: a fixed table made every string of a unit of many names (the
// parameters of a long list) walk a chain that grew with the unit.
constexpr size_t INTERN_BUCKETS = 16384;

static strpool_chunk* chunk_list = nullptr;
static strpool_chunk* spare_chunks = nullptr;
static char* pool_cursor = nullptr;
static size_t pool_remaining = 0;
static intern_node** intern_table = nullptr;
static size_t intern_buckets = 0;  // a power of two; 0 before the first string
static size_t intern_count = 0;
static bool pool_watched = false;

// The pool's chunks and nodes live in the file pool: when that pool is
// released, everything here must be forgotten with it.
static void forget_pool(void*) {
  chunk_list = nullptr;
  spare_chunks = nullptr;
  pool_cursor = nullptr;
  pool_remaining = 0;
  // The table keeps its size and only its buckets are emptied, because the nodes they point to go
  // away with the file pool.
  if (intern_table) std::memset(intern_table, 0, sizeof(intern_node*) * intern_buckets);
  intern_count = 0;
  pool_watched = false;
}

static void watch_file_pool() {
  // One registration serves until the file pool is released; forget_pool then clears the flag, and
  // the next user registers again.
  if (pool_watched) return;
  mem_mark_file(mem_heap_alloc(1), forget_pool);
  pool_watched = true;
}

// One-at-a-time hash with the characters taken as signed bytes.
static uint32_t hash_string(const char* text) {
  if (!text || !*text) return 0;
  uint32_t h = 0;
  // Signed bytes are sign-extended before the addition: the byte 0xE9 adds -23, not 233. Reading
  // them as unsigned would change the hash of every text with such bytes.
  for (const signed char* p = reinterpret_cast<const signed char*>(text); *p; ++p) {
    h += static_cast<uint32_t>(static_cast<int32_t>(*p));
    h *= 1025;
    h ^= h >> 6;
  }
  h *= 9;
  h ^= h >> 11;
  h *= 32769;
  return h;
}

void strpool_new_chunk(size_t size) {
  watch_file_pool();
  strpool_chunk* chunk = nullptr;
  // Only the first spare chunk is looked at. If it is not larger than the request, a new chunk is
  // allocated even when a later spare would do.
  if (spare_chunks && spare_chunks->size > size) {
    chunk = spare_chunks;
    spare_chunks = chunk->next;
  } else {
    // A large request gets CHUNK_DATA bytes on top, so small strings can still follow it: 10000
    // bytes ask for a chunk of 18176.
    size_t data = size >= CHUNK_DATA ? size + CHUNK_DATA : CHUNK_DATA;
    chunk = static_cast<strpool_chunk*>(mem_alloc_file(sizeof(strpool_chunk) + data));
    chunk->size = data;
  }
  chunk->next = chunk_list;
  chunk_list = chunk;
  pool_cursor = reinterpret_cast<char*>(chunk + 1);
  pool_remaining = chunk->size;
}

// Room for `size` bytes at the cursor, `align` bytes aligned.
static char* place(size_t size, size_t align) {
  // The gap brings the cursor up to the next multiple of align. With align 8, an address that
  // leaves remainder 5 gets a gap of 3, and one that leaves 0 gets (8 - 0) % 8 = 0.
  size_t gap = pool_cursor ? (align - reinterpret_cast<uintptr_t>(pool_cursor) % align) % align : 0;
  if (!pool_cursor || pool_remaining < gap + size) {
    // The unused tail of the old chunk is given up, as the cursor moves to the new one. The start
    // of a chunk is taken as aligned already.
    strpool_new_chunk(size);
    gap = 0;
  }
  char* at = pool_cursor + gap;
  pool_cursor = at + size;
  pool_remaining -= gap + size;
  return at;
}

void strpool_recycle() {
  while (chunk_list) {
    strpool_chunk* next = chunk_list->next;
    chunk_list->next = spare_chunks;
    spare_chunks = chunk_list;
    chunk_list = next;
  }
  // The null cursor makes the next place call fetch a chunk, from the spares if the first one is
  // large enough.
  pool_cursor = nullptr;
  pool_remaining = 0;
}

// The table itself is on the heap: it outlives the file pool its nodes
// are in, and is emptied when that pool goes.
static void grow_intern_table() {
  // Doubling keeps the size a power of two, which the mask (buckets - 1) depends on.
  const size_t buckets = intern_buckets ? intern_buckets * 2 : INTERN_BUCKETS;
  intern_node** table = static_cast<intern_node**>(mem_heap_calloc(buckets, sizeof(intern_node*)));
  for (size_t i = 0; i < intern_buckets; ++i) {
    for (intern_node *node = intern_table[i], *next; node; node = next) {
      next = node->next;
      // The stored hash picks the new bucket. Going from 16384 to 32768 buckets, hash 0x4001 moves
      // from bucket 1 to bucket 16385.
      intern_node** bucket = &table[node->hash & (buckets - 1)];
      node->next = *bucket;
      *bucket = node;
    }
  }
  if (intern_table) mem_heap_free(intern_table);
  intern_table = table;
  intern_buckets = buckets;
}

// size must be strlen(text) + 1: the hash reads text up to its NUL, while the comparison and the
// copy go by size.
const char* strpool_intern(size_t size, const char* text) {
  watch_file_pool();
  // This has to come before the bucket is looked up, since growing frees the old table. With both
  // counts at 0 it also makes the first table.
  if (intern_count >= intern_buckets) grow_intern_table();
  const uint32_t hash = hash_string(text);
  intern_node** bucket = &intern_table[hash & (intern_buckets - 1)];
  for (intern_node* node = *bucket; node; node = node->next)
    if (node->hash == hash && std::strncmp(node->text, text, size) == 0) return node->text;
  char* copy = place(size, 1);
  std::memcpy(copy, text, size - 1);
  copy[size - 1] = '\0';
  intern_node* node = static_cast<intern_node*>(mem_alloc_file(sizeof(intern_node)));
  node->text = copy;
  node->hash = hash;
  node->next = *bucket;
  *bucket = node;
  ++intern_count;
  return copy;
}

const char* strpool_save(const char* text) {
  if (!text) return nullptr;
  size_t size = std::strlen(text) + 1;
  // A text of 30 characters has size 31 and is interned; one of 31 characters is not. Longer texts
  // get a new copy on each call, so equal ones cannot be compared by pointer.
  if (size < 32) return strpool_intern(size, text);
  char* copy = place(size, 1);
  std::memcpy(copy, text, size);
  return copy;
}

void* strpool_copy_aligned(size_t size, const void* bytes) {
  char* copy = place(size, 8);
  std::memcpy(copy, bytes, size);
  return copy;
}

size_t printf_size_estimate(const char* format, va_list args) {
  va_list copy;
  // Measuring uses up a va_list, so it works on a copy and leaves args usable for the caller's
  // real print.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // A formatting error counts as an empty text, which needs one byte for its NUL.
  return n < 0 ? 1 : static_cast<size_t>(n) + 1;
}

static char* vprintf_file(const char* format, va_list args) {
  size_t size = printf_size_estimate(format, args);
  char* text = static_cast<char*>(mem_alloc_file(size));
  std::vsnprintf(text, size, format, args);
  return text;
}

const char* strpool_printf(const char* format, ...) {
  if (!format) return nullptr;
  va_list args;
  va_start(args, format);
  const char* text;
  // Here the caller's own pointer comes back without a copy, so the result lives only as long as
  // that string.
  if (std::strcmp(format, "%s") == 0)
    text = va_arg(args, const char*);
  else
    text = vprintf_file(format, args);
  va_end(args);
  return text;
}

char* strpool_printf_file(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char* text = vprintf_file(format, args);
  va_end(args);
  return text;
}

char* strpool_printf_into(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  size_t needed = printf_size_estimate(format, args);
  // Callers must use the returned pointer, as the text may not be in buffer. A text that needs
  // exactly size bytes already goes to the file pool.
  char* text = needed < size ? buffer : static_cast<char*>(mem_alloc_file(needed));
  std::vsnprintf(text, needed, format, args);
  va_end(args);
  return text;
}

char* strpool_printf_phase(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  size_t needed = printf_size_estimate(format, args);
  char* text = needed <= size ? buffer : static_cast<char*>(mem_alloc_phase(needed));
  std::vsnprintf(text, needed, format, args);
  va_end(args);
  return text;
}

const char* match_percent_pattern(const char* name, const char* pattern) {
  // Shared by all calls: a result of up to 79 characters is overwritten by the next call that
  // copies one here. Longer results get their own file-pool block.
  static char pattern_buffer[80];
  const char* percent = std::strrchr(pattern, '%');
  if (!percent || !percent[1]) return nullptr;
  // For the name "libfoo.a" and the pattern "lib%s.a", prefix is 3 and the suffix is ".a". The
  // middle "foo.a" has 5 characters, and taking off 2 leaves "foo".
  size_t prefix = static_cast<size_t>(percent - pattern);
  const char* suffix = percent + 2;
  size_t suffix_length = std::strlen(suffix);
  if (prefix && std::strncmp(name, pattern, prefix) != 0) return nullptr;
  if (std::strlen(name) < prefix) return nullptr;
  const char* middle = name + prefix;
  // Without a suffix nothing has to be cut off, so the result points into name itself.
  if (suffix_length == 0) return middle;
  size_t rest = std::strlen(middle);
  if (rest < suffix_length || std::strcmp(middle + rest - suffix_length, suffix) != 0) return nullptr;
  size_t length = rest - suffix_length;
  char* out = length < sizeof pattern_buffer ? pattern_buffer : static_cast<char*>(mem_alloc_file(length + 1));
  std::memcpy(out, middle, length);
  out[length] = '\0';
  return out;
}

const char* strip_sf_prefix(const char* name) {
  // "SF12.x" gives "x", while "SF12x" comes back whole because no dot follows the digits.
  if (std::strncmp(name, "SF", 2) != 0) return name;
  const char* p = name + 2;
  while (*p >= '0' && *p <= '9') ++p;
  return *p == '.' ? p + 1 : name;
}

static char* next_int64_buffer() {
  static char buffers[8][40];
  static int next = 0;
  char* buffer = buffers[next];
  next = (next + 1) % 8;
  return buffer;
}

static uint64_t join_words(uint32_t low, uint32_t high) { return static_cast<uint64_t>(high) << 32 | low; }

const char* u64_to_text(uint32_t low, uint32_t high) {
  char* buffer = next_int64_buffer();
  std::snprintf(buffer, 40, "%llu", static_cast<unsigned long long>(join_words(low, high)));
  return buffer;
}

const char* s64_to_text(uint32_t low, uint32_t high) {
  char* buffer = next_int64_buffer();
  std::snprintf(buffer, 40, "%lld", static_cast<long long>(static_cast<int64_t>(join_words(low, high))));
  return buffer;
}

const char* hex64_to_text(uint32_t low, uint32_t high) {
  char* buffer = next_int64_buffer();
  // A precision of 0 prints nothing for a zero high word: low 5 and high 0 give "0x00000005", low
  // 5 and high 1 give "0x100000005".
  std::snprintf(buffer, 40, "0x%.0x%08x", high, low);
  return buffer;
}

void print_int64(uint32_t low, uint32_t high) {
  // The top bit of the high word is the sign of the 64-bit value. The texts can share one printf
  // because each conversion takes its own buffer.
  if (static_cast<int32_t>(high) >= 0)
    std::printf("%s %s\n", s64_to_text(low, high), hex64_to_text(low, high));
  else
    std::printf("%s %s %s\n", u64_to_text(low, high), s64_to_text(low, high), hex64_to_text(low, high));
}

void print_int64_at(const uint32_t* words) { print_int64(words[0], words[1]); }
