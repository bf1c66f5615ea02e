// A set over global indices or block numbers, as the global allocator
// keeps one per block and per live range.
//
// A routine of many blocks and many short-lived globals (a switch of many
// cases, whose literals each live in two blocks) would need blocks x
// globals bits in plain words. So a set over a range of more than a few
// words keeps only its non-zero words, as (word index, word) pairs in
// increasing index order, and turns to the plain array of words once it
// fills more than an eighth of them; an intersection or difference that
// leaves it nearly empty turns it back. Memory then follows the members.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GSet {
  // An empty set over the members 0 .. bits-1; members outside the range
  // are never in it.
  void init(size_t bits);
  bool made() const { return nw != 0; }  // init was called with a range
  bool test(size_t i) const {
    const size_t k = i / 64;
    if (k >= nw) return false;
    return (((dense ? v[k] : word(k)) >> (i % 64)) & 1) != 0;
  }
  void set(size_t i);
  void reset(size_t i);
  bool any() const;
  // this |= o over the range the two share; answers whether anything was added.
  bool unite(const GSet &o);
  // this &= o (members outside o's range go).
  void intersect(const GSet &o);
  // this -= o.
  void subtract(const GSet &o);
  bool intersects(const GSet &o) const;
  bool operator==(const GSet &o) const;  // same range, same members
  // The members in increasing order.
  template <class F>
  void each(F f) const {
    if (dense) {
      for (size_t k = 0; k < v.size(); ++k)
        for (uint64_t x = v[k]; x; x &= x - 1) f(k * 64 + (size_t)__builtin_ctzll(x));
      return;
    }
    for (size_t j = 0; j < v.size(); j += 2)
      for (uint64_t x = v[j + 1]; x; x &= x - 1) f((size_t)v[j] * 64 + (size_t)__builtin_ctzll(x));
  }
  bool is_dense() const { return dense; }

 private:
  // Ranges of at most this many words are always plain words.
  static constexpr uint32_t kSmallWords = 8;
  // Plain: word k at v[k], nw words. Pairs: v[2j] the index, v[2j+1] the
  // (non-zero) word.
  std::vector<uint64_t> v;
  uint32_t nw = 0;
  bool dense = true;

  size_t pairs() const { return v.size() / 2; }
  size_t lower_pair(uint64_t k) const;  // the first pair whose index is >= k
  uint64_t word(size_t k) const;        // word k of a set of pairs
  void to_dense();
  void to_pairs();
  // After a change that added words (pairs grow too many) or took them
  // away (plain words nearly empty).
  void grew() {
    if (!dense && pairs() * 8 > nw) to_dense();
  }
  void shrank(size_t nonzero) {
    if (dense && nw > kSmallWords && nonzero * 16 <= nw) to_pairs();
  }
  friend struct GSet_Words;
};
