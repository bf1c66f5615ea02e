// Growth of the macro expansion texts, with their size limit.
#include "cfe/pp/expansion_buffer.h"

#include <algorithm>

#include "cfe/diag/diag_entry.h"

bool grown_text_capacity(std::size_t capacity, std::size_t used, std::size_t request, std::size_t* grown) {
  if (used > max_expansion_text_size || request > max_expansion_text_size - used) return false;
  // In 64 bits: both terms stay below twice the largest text.
  const std::uint64_t needed = std::uint64_t(used) + request;
  const std::uint64_t doubled = 2 * std::uint64_t(std::min(capacity, max_expansion_text_size));
  *grown = static_cast<std::size_t>(
      std::min<std::uint64_t>(std::max(needed + needed / 10, doubled), max_expansion_text_size));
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
