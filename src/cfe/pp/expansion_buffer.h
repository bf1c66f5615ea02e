// The texts macro expansion builds (expansion texts, argument texts, the
// flat re-read of an expansion, stringized arguments) carry 32-bit lengths
// and offsets. A text that would pass that size ends the run with
// catastrophic error 1908 at the invocation being expanded: a runaway
// expansion ("#define D(x) x x" nested 40 deep) would otherwise take all of
// the machine's memory first.
//
// An expansion and an expanded argument are built in an expansion_text:
// one block of the front end's heap, with room for the header of the
// inserted text it becomes in front and for its end mark behind, so that
// the finished expansion is read where it was built (no copy), and grown
// by realloc, which moves the pages of a large block instead of copying
// them (no second copy beside the first while it grows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cfe/diag/line_map.h"

// The largest text: 4 GiB - 1 bytes.
constexpr std::size_t max_expansion_text_size = UINT32_MAX;

// The capacity a text buffer of `capacity` bytes holding `used` grows to
// for a request of `request` more bytes: what is needed plus a tenth, and
// at least double up to 64 MiB (an eighth more above: a gigabyte text does
// not take another gigabyte it may never use), never past the largest
// text. False when the request would pass the largest text (the sum is not
// formed, so it cannot wrap).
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

// Bytes in front of an expansion_text's characters (the inserted text's
// header) and behind its room (the end mark).
constexpr std::size_t expansion_text_header = 24;
constexpr std::size_t expansion_text_trailer = 2;

struct expansion_text {
  char* block = nullptr;  // header, `room` bytes of text, trailer
  std::size_t used = 0;
  std::size_t room = 0;

  expansion_text() = default;
  expansion_text(const expansion_text&) = delete;
  expansion_text& operator=(const expansion_text&) = delete;
  expansion_text(expansion_text&& other) noexcept { take(other); }
  expansion_text& operator=(expansion_text&& other) noexcept;
  ~expansion_text();

  char* data() const { return block ? block + expansion_text_header : nullptr; }
  std::size_t size() const { return used; }
  bool empty() const { return used == 0; }
  char back() const { return data()[used - 1]; }
  void pop_back() { --used; }
  void clear() { used = 0; }
  std::string str() const { return used ? std::string(data(), used) : std::string(); }
  // Hands the block over (at least the header and trailer, even for an
  // empty text): the caller frees it with fe_free.
  char* release();
  // Takes over a block of that layout (from fe_xmalloc) holding `used`
  // bytes in `room`.
  void adopt(char* taken_block, std::size_t taken_used, std::size_t taken_room);

 private:
  void take(expansion_text& other) noexcept;
};

void grow_expansion_text(expansion_text* text, std::size_t request, const source_position* position);

inline void reserve_expansion_text(expansion_text* text, std::size_t request, const source_position* position) {
  if (text->block && request <= text->room - text->used && request <= max_expansion_text_size - text->used) return;
  grow_expansion_text(text, request, position);
}
