// Growable bit sets over small numbers (TN numbers, candidate numbers),
// 64 to a word, as the optimiser's data-flow passes use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Bits {
  std::vector<uint64_t> w;
  void assign(size_t m, bool ones) { w.assign((m + 63) / 64, ones ? ~0ull : 0ull); }
  void grow(size_t m) {
    if (w.size() < (m + 63) / 64) w.resize((m + 63) / 64, 0);
  }
  bool test(size_t c) const { return c / 64 < w.size() && (w[c / 64] >> (c % 64)) & 1; }
  void set(size_t c) {
    grow(c + 1);
    w[c / 64] |= 1ull << (c % 64);
  }
  void clear(size_t c) {
    if (c / 64 < w.size()) w[c / 64] &= ~(1ull << (c % 64));
  }
  void clear_all() { std::fill(w.begin(), w.end(), 0ull); }
  bool empty() const {
    for (uint64_t x : w)
      if (x) return false;
    return true;
  }
  // Calls f(c) for every member in increasing order.
  template <typename F>
  void each(F f) const {
    for (size_t k = 0; k < w.size(); ++k)
      for (uint64_t x = w[k]; x; x &= x - 1) f(k * 64 + (size_t)__builtin_ctzll(x));
  }
  bool operator!=(const Bits &o) const { return w != o.w; }
};
