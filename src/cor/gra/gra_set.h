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
#include <utility>
#include <vector>

// The words of a set: up to two in the record itself, more on the heap.
// Most of a routine's sets (a block's sets over few globals, a sparse set
// of one word) fit in two, and a heap block for each was most of the
// allocator's calls to malloc.
class GSet_Word_List {
 public:
  GSet_Word_List() = default;
  GSet_Word_List(const GSet_Word_List &o) { append(o.p, o.p + o.n); }
  GSet_Word_List(GSet_Word_List &&o) noexcept { take(o); }
  GSet_Word_List &operator=(const GSet_Word_List &o) {
    if (this != &o) {
      n = 0;
      append(o.p, o.p + o.n);
    }
    return *this;
  }
  GSet_Word_List &operator=(GSet_Word_List &&o) noexcept {
    if (this != &o) {
      release();
      take(o);
    }
    return *this;
  }
  ~GSet_Word_List() { release(); }

  size_t size() const { return n; }
  bool empty() const { return n == 0; }
  uint64_t &operator[](size_t i) { return p[i]; }
  const uint64_t &operator[](size_t i) const { return p[i]; }
  uint64_t *begin() { return p; }
  uint64_t *end() { return p + n; }
  const uint64_t *begin() const { return p; }
  const uint64_t *end() const { return p + n; }
  void reserve(size_t c) {
    if (c > cap) grow(c);
  }
  void assign(size_t count, uint64_t x) {
    n = 0;
    resize(count, x);
  }
  void resize(size_t count, uint64_t x = 0) {
    reserve(count);
    for (size_t i = n; i < count; ++i) p[i] = x;
    n = (uint32_t)count;
  }
  void push_back(uint64_t x) {
    if (n == cap) grow((size_t)cap * 2);
    p[n++] = x;
  }
  // Inserts [first, last) before position `at` (no part of this list).
  void insert(uint64_t *at, const uint64_t *first, const uint64_t *last) {
    const size_t i = (size_t)(at - p), k = (size_t)(last - first);
    reserve(n + k);
    for (size_t j = n; j-- > i;) p[j + k] = p[j];
    for (size_t j = 0; j < k; ++j) p[i + j] = first[j];
    n += (uint32_t)k;
  }
  void erase(uint64_t *first, uint64_t *last) {
    uint64_t *out = first;
    for (uint64_t *q = last; q != p + n; ++q) *out++ = *q;
    n = (uint32_t)(out - p);
  }
  void swap(GSet_Word_List &o) {
    GSet_Word_List t(std::move(o));
    o = std::move(*this);
    *this = std::move(t);
  }
  bool operator==(const GSet_Word_List &o) const {
    if (n != o.n) return false;
    for (size_t i = 0; i < n; ++i)
      if (p[i] != o.p[i]) return false;
    return true;
  }

 private:
  static constexpr uint32_t kInline = 2;
  uint64_t *p = own;
  uint32_t n = 0, cap = kInline;
  uint64_t own[kInline];

  void grow(size_t c) {
    c = c < 2 * (size_t)cap ? 2 * (size_t)cap : c;
    uint64_t *q = new uint64_t[c];
    for (size_t i = 0; i < n; ++i) q[i] = p[i];
    release();
    p = q;
    cap = (uint32_t)c;
  }
  void append(const uint64_t *first, const uint64_t *last) {
    reserve(n + (size_t)(last - first));
    for (; first != last; ++first) p[n++] = *first;
  }
  void release() {
    if (p != own) delete[] p;
    p = own;
    cap = kInline;
  }
  // Takes o's words and leaves it empty.
  void take(GSet_Word_List &o) {
    if (o.p == o.own) {
      p = own;
      cap = kInline;
      for (size_t i = 0; i < o.n; ++i) own[i] = o.own[i];
    } else {
      p = o.p;
      cap = o.cap;
      o.p = o.own;
      o.cap = kInline;
    }
    n = o.n;
    o.n = 0;
  }
};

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
  GSet_Word_List v;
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
