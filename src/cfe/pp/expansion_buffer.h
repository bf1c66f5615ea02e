// The texts macro expansion builds (expansion texts, argument texts, the
// flat re-read of an expansion, stringized arguments) carry 32-bit lengths
// and offsets. A text that would pass that size ends the run with
// catastrophic error 1908 at the invocation being expanded: a runaway
// expansion ("#define D(x) x x" nested 40 deep) would otherwise take all of
// the machine's memory first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cfe/diag/line_map.h"

// The largest text: 4 GiB - 1 bytes.
constexpr std::size_t max_expansion_text_size = UINT32_MAX;

// The capacity a text buffer of `capacity` bytes holding `used` grows to
// for a request of `request` more bytes: what is needed plus a tenth, at
// least double, never past the largest text. False when the request would
// pass the largest text (the sum is not formed, so it cannot wrap).
bool grown_text_capacity(std::size_t capacity, std::size_t used, std::size_t request, std::size_t* grown);

// Makes room in `text` for `request` more bytes; the catastrophe at
// `position` when the text would pass the largest text.
void grow_expansion_text(std::string* text, std::size_t request, const source_position* position);

// The usual case inline: the room is there already.
inline void reserve_expansion_text(std::string* text, std::size_t request, const source_position* position) {
  const std::size_t used = text->size();
  if (request <= text->capacity() - used && request <= max_expansion_text_size - used) return;
  grow_expansion_text(text, request, position);
}
