// A map from non-null pointers to small values in one array (open
// addressing, linear probing): no heap block per key, so the per-class
// indexes of a deep hierarchy, filled with an entry per base subobject,
// cost a few growths of the array instead of a malloc and a free per
// entry. Values move when the array grows: keep no pointer to one across
// an insertion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "com/driver/key_spread.h"

template <class V>
struct pointer_map {
  struct slot {
    const void* key = nullptr;
    V value{};
  };
  std::vector<slot> slots;
  size_t used = 0;

  static size_t spread(const void* key) { return Key_Spread(reinterpret_cast<uintptr_t>(key)); }

  V* find(const void* key) {
    if (slots.empty()) return nullptr;
    const size_t mask = slots.size() - 1;
    for (size_t s = spread(key) & mask; slots[s].key; s = (s + 1) & mask)
      if (slots[s].key == key) return &slots[s].value;
    return nullptr;
  }
  const V* find(const void* key) const { return const_cast<pointer_map*>(this)->find(key); }

  // The value of the key, made (value-initialized) when it is new.
  V& operator[](const void* key) {
    if ((used + 1) * 2 > slots.size()) grow();
    const size_t mask = slots.size() - 1;
    size_t s = spread(key) & mask;
    for (; slots[s].key; s = (s + 1) & mask)
      if (slots[s].key == key) return slots[s].value;
    slots[s].key = key;
    ++used;
    return slots[s].value;
  }

  bool contains(const void* key) const { return find(key) != nullptr; }

  // As a map's emplace: a key already present keeps its value. Answers the
  // key's value and whether the key is new.
  std::pair<V*, bool> emplace(const void* key, V value) {
    if (V* v = find(key)) return {v, false};
    V& made = (*this)[key];
    made = static_cast<V&&>(value);
    return {&made, true};
  }

  // Calls f(key, value) for every entry, in no particular order.
  template <class F>
  void for_each(F f) const {
    for (const slot& e : slots)
      if (e.key) f(e.key, e.value);
  }

  size_t size() const { return used; }
  bool empty() const { return used == 0; }
  // Keeps the array for the next user.
  void clear() {
    if (used) {
      for (slot& s : slots) s = slot{};
      used = 0;
    }
  }
  // Room for n keys in one growth: a large index reserved at once is not
  // made again at every doubling on the way.
  void reserve(size_t n) {
    size_t size = slots.empty() ? 16 : slots.size();
    while (n * 2 > size) size *= 2;
    if (size != slots.size()) rehash(size);
  }

 private:
  void grow() { rehash(slots.empty() ? 16 : slots.size() * 2); }
  void rehash(size_t size) {
    std::vector<slot> old(size);
    old.swap(slots);
    const size_t mask = slots.size() - 1;
    for (slot& e : old) {
      if (!e.key) continue;
      size_t s = spread(e.key) & mask;
      while (slots[s].key) s = (s + 1) & mask;
      slots[s].key = e.key;
      slots[s].value = static_cast<V&&>(e.value);
    }
  }
};

// A set of non-null pointers, the same table with no values.
struct pointer_set : pointer_map<bool> {
  // True when the key is new.
  bool insert(const void* key) { return emplace(key, true).second; }
};

// The same map for values that callers hold by reference across later
// insertions: the values stay where they were made (a deque) and the
// table holds their addresses. A null key has a value of its own.
template <class V>
struct stable_pointer_map {
  pointer_map<V*> index;
  std::deque<V> values;
  V* null_value = nullptr;

  V* find(const void* key) {
    if (!key) return null_value;
    V** v = index.find(key);
    return v ? *v : nullptr;
  }
  // The value of the key, made (value-initialized) when it is new.
  V& operator[](const void* key) {
    V*& v = key ? index[key] : null_value;
    if (!v) v = &values.emplace_back();
    return *v;
  }
};
