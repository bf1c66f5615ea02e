// Sets of the global allocator in either form: plain words, or the
// non-zero words as (index, word) pairs.
#include "cor/gra/gra_set.h"

#include <algorithm>

// The non-zero words of a set below a limit, in increasing index order.
struct GSet_Words {
  // The walker holds a reference and a position, so the set must outlive it and stay unchanged
  // during the walk.
  const GSet &s;
  uint64_t lim;
  // Index of the next word in the dense form, but offset into v, and therefore even, in the pair
  // form.
  size_t j = 0;
  GSet_Words(const GSet &set, uint64_t limit) : s(set), lim(limit) {}
  bool next(uint64_t &k, uint64_t &x) {
    if (s.dense) {
      for (; j < s.v.size() && j < lim; ++j)
        if (s.v[j]) {
          k = j;
          // Stepping past the word here lets the next call resume after it.
          x = s.v[j++];
          return true;
        }
      return false;
    }
    // Pairs are sorted by index, so the first one at or above the limit ends the walk.
    if (j >= s.v.size() || s.v[j] >= lim) return false;
    k = s.v[j];
    x = s.v[j + 1];
    j += 2;
    return true;
  }
};

// Rounds up to whole words: 130 bits need 3. Small sets start as zeroed words, larger ones as an
// empty list of pairs.
void GSet::init(size_t bits) {
  nw = (uint32_t)((bits + 63) / 64);
  dense = nw <= kSmallWords;
  // assign keeps the heap block of an earlier round
  v.assign(dense ? nw : 0, 0);
}

// Binary search for the first pair whose index is not below k; the result is pairs() when there is
// none. It is also the place where a pair for k must be inserted to keep the order.
size_t GSet::lower_pair(uint64_t k) const {
  size_t lo = 0, hi = pairs();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (v[2 * mid] < k) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// Reads v as pairs, so it must not be called on a dense set.
uint64_t GSet::word(size_t k) const {
  const size_t p = lower_pair(k);
  return p < pairs() && v[2 * p] == k ? v[2 * p + 1] : 0;
}

void GSet::to_dense() {
  GSet_Word_List d;
  d.assign(nw, 0);
  for (size_t j = 0; j < v.size(); j += 2) d[v[j]] = v[j + 1];
  v.swap(d);
  dense = true;
}

void GSet::to_pairs() {
  GSet_Word_List p;
  for (size_t k = 0; k < v.size(); ++k)
    if (v[k]) {
      p.push_back(k);
      p.push_back(v[k]);
    }
  v.swap(p);
  dense = false;
}

// Bits beyond the set's words are ignored. Bit 130 goes to word 2 as bit 2, since 130 = 2 * 64 +
// 2.
void GSet::set(size_t i) {
  const size_t k = i / 64;
  if (k >= nw) return;
  const uint64_t bit = uint64_t(1) << (i % 64);
  if (dense) {
    v[k] |= bit;
    return;
  }
  const size_t p = lower_pair(k);
  if (p < pairs() && v[2 * p] == k) {
    v[2 * p + 1] |= bit;
    return;
  }
  const uint64_t pair[2] = {k, bit};
  v.insert(v.begin() + 2 * p, pair, pair + 2);
  grew();
}

void GSet::reset(size_t i) {
  const size_t k = i / 64;
  if (k >= nw) return;
  const uint64_t bit = uint64_t(1) << (i % 64);
  if (dense) {
    v[k] &= ~bit;
    return;
  }
  const size_t p = lower_pair(k);
  if (p >= pairs() || v[2 * p] != k) return;
  v[2 * p + 1] &= ~bit;
  // A word that becomes zero is removed with its index: any() and operator== rely on the pair form
  // holding no zero words.
  if (!v[2 * p + 1]) v.erase(v.begin() + 2 * p, v.begin() + 2 * p + 2);
}

bool GSet::any() const {
  if (!dense) return !v.empty();
  for (uint64_t x : v)
    if (x) return true;
  return false;
}

// Answers whether this set gained a bit. Words of o beyond this set's size are dropped, so the
// size never changes.
bool GSet::unite(const GSet &o) {
  const uint64_t lim = std::min(nw, o.nw);
  bool changed = false;
  if (dense && o.dense) {
    for (size_t k = 0; k < lim; ++k) {
      const uint64_t n = v[k] | o.v[k];
      changed |= n != v[k];
      v[k] = n;
    }
    return changed;
  }
  GSet_Words ow(o, lim);
  uint64_t k, x;
  if (dense) {
    while (ow.next(k, x)) {
      const uint64_t n = v[k] | x;
      changed |= n != v[k];
      v[k] = n;
    }
    return changed;
  }
  // Pairs: the words both hold are or-ed in place; only when o has a word
  // this lacks are the two merged into a new list.
  bool missing = false;
  size_t p = 0;
  while (ow.next(k, x)) {
    while (p < v.size() && v[p] < k) p += 2;
    if (p < v.size() && v[p] == k) {
      const uint64_t n = v[p + 1] | x;
      changed |= n != v[p + 1];
      v[p + 1] = n;
    } else {
      missing = true;
    }
  }
  if (!missing) return changed;
  GSet_Word_List m;
  m.reserve(v.size() + 8);
  // The first walk has used up its iterator, so the merge starts a new one.
  GSet_Words ow2(o, lim);
  bool have = ow2.next(k, x);
  p = 0;
  while (p < v.size() || have) {
    if (have && (p >= v.size() || k < v[p])) {
      m.push_back(k);
      m.push_back(x);
      have = ow2.next(k, x);
    } else {
      m.push_back(v[p]);
      m.push_back(v[p + 1]);  // already holds o's word when the indices match
      // Merging indices 1, 4 with 4, 6 gives 1, 4, 6: o's pair for 4 is passed over because its
      // bits were or-ed in by the first walk.
      if (have && k == v[p]) have = ow2.next(k, x);
      p += 2;
    }
  }
  v.swap(m);
  grew();
  // A missing word is non-zero, so adding it always changes the set.
  return true;
}

void GSet::intersect(const GSet &o) {
  if (dense) {
    size_t nonzero = 0;
    if (o.dense) {
      for (size_t k = 0; k < v.size(); ++k) {
        // Words o does not have count as empty, so a shorter o clears the rest of this set.
        v[k] &= k < o.v.size() ? o.v[k] : 0;
        nonzero += v[k] != 0;
      }
    } else {
      size_t q = 0;
      for (size_t k = 0; k < v.size(); ++k) {
        while (q < o.v.size() && o.v[q] < k) q += 2;
        v[k] &= q < o.v.size() && o.v[q] == k ? o.v[q + 1] : 0;
        nonzero += v[k] != 0;
      }
    }
    shrank(nonzero);
    return;
  }
  // Surviving pairs are packed to the front of the same array. out never passes p, so no pair is
  // overwritten before it is read.
  size_t out = 0, q = 0;
  for (size_t p = 0; p < v.size(); p += 2) {
    const uint64_t k = v[p];
    uint64_t x;
    if (o.dense) {
      x = k < o.v.size() ? o.v[k] : 0;
    } else {
      while (q < o.v.size() && o.v[q] < k) q += 2;
      x = q < o.v.size() && o.v[q] == k ? o.v[q + 1] : 0;
    }
    if (const uint64_t n = v[p + 1] & x) {
      v[out] = k;
      v[out + 1] = n;
      out += 2;
    }
  }
  v.resize(out);
}

void GSet::subtract(const GSet &o) {
  const uint64_t lim = std::min(nw, o.nw);
  if (dense) {
    if (o.dense) {
      for (size_t k = 0; k < lim; ++k) v[k] &= ~o.v[k];
    } else {
      GSet_Words ow(o, lim);
      uint64_t k, x;
      while (ow.next(k, x)) v[k] &= ~x;
    }
    // Sets of up to kSmallWords words stay dense, so their non-zero words need no counting.
    if (nw > kSmallWords) {
      size_t nonzero = 0;
      for (uint64_t x : v) nonzero += x != 0;
      shrank(nonzero);
    }
    return;
  }
  size_t out = 0, q = 0;
  for (size_t p = 0; p < v.size(); p += 2) {
    const uint64_t k = v[p];
    uint64_t x = 0;
    // Beyond o's size there is nothing to take away, and x stays 0.
    if (k < lim) {
      if (o.dense) {
        x = o.v[k];
      } else {
        while (q < o.v.size() && o.v[q] < k) q += 2;
        x = q < o.v.size() && o.v[q] == k ? o.v[q + 1] : 0;
      }
    }
    if (const uint64_t n = v[p + 1] & ~x) {
      v[out] = k;
      v[out + 1] = n;
      out += 2;
    }
  }
  v.resize(out);
}

bool GSet::intersects(const GSet &o) const {
  const uint64_t lim = std::min(nw, o.nw);
  if (dense && o.dense) {
    for (size_t k = 0; k < lim; ++k)
      if (v[k] & o.v[k]) return true;
    return false;
  }
  // Walk the set of pairs and look the words up in the other.
  const GSet &a = dense ? o : *this, &b = dense ? *this : o;
  size_t q = 0;
  for (size_t p = 0; p < a.v.size() && a.v[p] < lim; p += 2) {
    const uint64_t k = a.v[p];
    uint64_t x;
    if (b.dense) {
      // In range without a check: k is below lim, which is at most b's word count.
      x = b.v[k];
    } else {
      while (q < b.v.size() && b.v[q] < k) q += 2;
      // b has no words left, so no later pair of a can meet one.
      if (q >= b.v.size()) return false;
      x = b.v[q] == k ? b.v[q + 1] : 0;
    }
    if (a.v[p + 1] & x) return true;
  }
  return false;
}

// Sets of different word counts are unequal even when they hold the same bits. Two sets in the
// same form compare their arrays directly; in mixed forms the non-zero words are walked side by
// side, so the form itself makes no difference.
bool GSet::operator==(const GSet &o) const {
  if (nw != o.nw) return false;
  if (dense && o.dense) return v == o.v;
  if (!dense && !o.dense) return v == o.v;
  GSet_Words a(*this, nw), b(o, nw);
  uint64_t ka, xa, kb, xb;
  for (;;) {
    const bool ha = a.next(ka, xa), hb = b.next(kb, xb);
    if (ha != hb) return false;
    if (!ha) return true;
    if (ka != kb || xa != xb) return false;
  }
}
