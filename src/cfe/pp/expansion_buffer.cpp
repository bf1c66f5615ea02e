// Growth of the macro expansion texts, with their size limit.
#include "cfe/pp/expansion_buffer.h"

#include <algorithm>
#include <cstring>

#include "cfe/diag/diag_entry.h"
#include "cfe/driver/mem_manage.h"

namespace {
// Up to this capacity a text at least doubles.
constexpr std::uint64_t doubling_limit = std::uint64_t(64) << 20;
}  // namespace

bool grown_text_capacity(std::size_t capacity, std::size_t used, std::size_t request, std::size_t* grown) {
  if (used > max_expansion_text_size || request > max_expansion_text_size - used) return false;
  // In 64 bits: every term stays below twice the largest text.
  const std::uint64_t needed = std::uint64_t(used) + request;
  const std::uint64_t old = std::min(capacity, max_expansion_text_size);
  const std::uint64_t step = old < doubling_limit ? old : old / 8;
  *grown = static_cast<std::size_t>(
      std::min<std::uint64_t>(std::max(needed + needed / 10, old + step), max_expansion_text_size));
  return true;
}

void grow_expansion_text(std::string* text, std::size_t request, const source_position* position) {
  std::size_t capacity = 0;
  if (!grown_text_capacity(text->capacity(), text->size(), request, &capacity)) catastrophe_at(1908, position);
  if (capacity <= text->capacity()) return;
  // reserve() would at least double the old capacity, past the largest
  // text near the limit: a fresh string takes exactly the capacity asked.
  std::string grown;
  grown.reserve(capacity);
  grown.append(*text);
  text->swap(grown);
}

expansion_text& expansion_text::operator=(expansion_text&& other) noexcept {
  if (this != &other) {
    fe_free(block);
    take(other);
  }
  return *this;
}

expansion_text::~expansion_text() { fe_free(block); }

void expansion_text::take(expansion_text& other) noexcept {
  block = other.block;
  used = other.used;
  room = other.room;
  other.block = nullptr;
  other.used = other.room = 0;
}

char* expansion_text::release() {
  if (!block) block = static_cast<char*>(fe_xmalloc_unzeroed(expansion_text_header + expansion_text_trailer));
  char* b = block;
  block = nullptr;
  used = room = 0;
  return b;
}

void expansion_text::adopt(char* taken_block, std::size_t taken_used, std::size_t taken_room) {
  fe_free(block);
  block = taken_block;
  used = taken_used;
  room = taken_room;
}

void grow_expansion_text(expansion_text* text, std::size_t request, const source_position* position) {
  std::size_t capacity = 0;
  if (!grown_text_capacity(text->room, text->used, request, &capacity)) catastrophe_at(1908, position);
  if (text->block && capacity <= text->room) return;
  const std::size_t bytes = expansion_text_header + capacity + expansion_text_trailer;
  text->block = static_cast<char*>(text->block ? fe_xrealloc(text->block, bytes) : fe_xmalloc_unzeroed(bytes));
  text->room = capacity;
}
