// The slot a key starts probing from in an open-addressing table: the
// keys' low bits alone can be alike (hashes, aligned addresses), so they
// are mixed first and runs of filled slots stay short.
#pragma once

#include <cstddef>
#include <cstdint>

inline size_t Key_Spread(uint64_t key) {
  key ^= key >> 33;
  key *= 0xFF51AFD7ED558CCDull;
  return (size_t)(key ^ (key >> 29));
}
