// Entries listed by a 64-bit key (a hash), each key's entries in the
// order they were added, with no heap block per key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "com/driver/key_spread.h"
#include "com/driver/pages_vector.h"

// Entries listed by a key: one slot per distinct key (open addressing)
// holding the key's first entry, then a chain of its other entries in
// order of entry. Adding and finding the first entry of a key cost the
// same however many entries share it.
struct Key_Index {
  // Per slot: the high half of the key of the slot's first entry, then that
  // entry's index + 1 (0 is empty). A probe that meets another key is
  // settled by the slot alone, without reading the entry's key elsewhere
  // (a cache miss per probe in a big routine).
  mem_pages_vector<uint64_t> slots;
  mem_pages_vector<uint32_t> next;   // per entry: the next entry of its key, index + 1
  mem_pages_vector<uint32_t> tail;   // per first entry: the last entry of its key
  size_t heads = 0;
  void clear() { slots.clear(); next.clear(); tail.clear(); heads = 0; }
  static size_t spread(uint64_t key) { return Key_Spread(key); }
  static uint64_t tag(uint64_t key) { return key & 0xFFFFFFFF00000000ull; }
  // `by` holds the entries' keys by index (any vector of uint64_t).
  template <class Keys>
  uint32_t first(const Keys &by, uint64_t key) const {
    if (slots.empty()) return 0;
    const size_t mask = slots.size() - 1;
    const uint64_t want = tag(key);
    for (size_t s = spread(key) & mask; slots[s]; s = (s + 1) & mask) {
      const uint64_t slot = slots[s];
      const uint32_t entry = (uint32_t)slot;
      if (tag(slot) == want && by[entry - 1] == key) return entry;
    }
    return 0;
  }
  void place(uint64_t key, uint32_t entry) {
    const size_t mask = slots.size() - 1;
    for (size_t s = spread(key) & mask;; s = (s + 1) & mask)
      if (!slots[s]) { slots[s] = tag(key) | entry; return; }
  }
  template <class Keys>
  void add(const Keys &by, uint32_t index) {
    next.push_back(0);
    tail.push_back(index);
    const uint64_t key = by[index];
    if (const uint32_t head = first(by, key)) {
      next[tail[head - 1]] = index + 1;
      tail[head - 1] = index;
      return;
    }
    if ((heads + 1) * 2 > slots.size()) {
      mem_pages_vector<uint64_t> old(slots.empty() ? 1024 : slots.size() * 2, 0);
      old.swap(slots);
      for (uint64_t e : old)
        if (e) place(by[(uint32_t)e - 1], (uint32_t)e);
    }
    place(key, index + 1);
    ++heads;
  }
};
