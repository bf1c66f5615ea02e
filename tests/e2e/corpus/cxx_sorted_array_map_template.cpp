// A map over a sorted array as a class template: keys kept in order by a
// comparator template parameter with a default (a class template itself,
// explicitly specialized for C strings), lookup by binary search, insertion
// and erasure that shift the elements, operator[] adding a value-initialized
// element, a nested iterator class, a member function template visiting the
// elements, a static data member per instance and a function template
// deducing the map's arguments.
#include <stdio.h>
#include <string.h>

// Keeps key/value entries in a fixed array ordered by a comparator and finds them by binary
// search. Lookup, insertion, erasure and indexing start from the position lower() returns, then
// test the key there with the comparator, so keys need no operator==. The first n_ slots hold the
// live entries, strictly ordered with no equal keys. main runs maps with ascending, descending and
// C-string order.
template <class T> struct Less {
  bool operator()(const T& a, const T& b) const { return a < b; }
};
// Without this specialization the keys would be compared as pointers, by address instead of by
// text.
template <> struct Less<const char*> {
  bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
};

template <class K, class V> struct Entry {
  K key;
  V value;
};

template <class K, class V, int N, class Cmp = Less<K> > class SortedMap {
 public:
  typedef Entry<K, V> value_type;
  // Wraps a bare pointer into the array, so after an insertion or erasure shifts elements it may
  // refer to a different entry.
  class iterator {
   public:
    explicit iterator(value_type* p) : p_(p) {}
    value_type& operator*() const { return *p_; }
    value_type* operator->() const { return p_; }
    iterator& operator++() { ++p_; return *this; }
    bool operator!=(const iterator& o) const { return p_ != o.p_; }
   private:
    value_type* p_;
  };
  SortedMap() : n_(0) { ++instances; }
  int size() const { return n_; }
  iterator begin() { return iterator(items_); }
  iterator end() { return iterator(items_ + n_); }
  // The first position whose key is not less than k.
  int lower(const K& k) const {
    int lo = 0, hi = n_;
    // Keys before lo order before k, and those from hi on do not. An empty map gives 0, and a k
    // beyond every key gives n_, so callers check the index before reading.
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      if (cmp_(items_[mid].key, k)) lo = mid + 1; else hi = mid;
    }
    return lo;
  }
  bool contains(const K& k) const {
    int i = lower(k);
    // lower() already ensures this key is not before k; if k is not before it either, the two are
    // equivalent.
    return i < n_ && !cmp_(k, items_[i].key);
  }
  bool insert(const K& k, const V& v);
  bool erase(const K& k);
  V& operator[](const K& k) {
    int i = lower(k);
    if (i == n_ || cmp_(k, items_[i].key)) {
      insert(k, V());
      i = lower(k);
    }
    return items_[i].value;
  }
  template <class F> void visit(F f) const {
    for (int i = 0; i < n_; ++i) f(items_[i].key, items_[i].value);
  }
  // Raised by the default constructor and never lowered; each distinct set of template arguments
  // has its own count.
  static int instances;
 private:
  value_type items_[N];
  int n_;
  Cmp cmp_;
};

template <class K, class V, int N, class Cmp> int SortedMap<K, V, N, Cmp>::instances = 0;

template <class K, class V, int N, class Cmp>
bool SortedMap<K, V, N, Cmp>::insert(const K& k, const V& v) {
  int i = lower(k);
  // Tested before the capacity check, so an existing key can still be updated in a full map; false
  // here means overwritten, not added.
  if (i < n_ && !cmp_(k, items_[i].key)) {
    items_[i].value = v;
    return false;
  }
  if (n_ == N) return false;
  // Runs from the end down so each entry is copied before its slot is overwritten.
  for (int j = n_; j > i; --j) items_[j] = items_[j - 1];
  items_[i].key = k;
  items_[i].value = v;
  ++n_;
  return true;
}

template <class K, class V, int N, class Cmp>
bool SortedMap<K, V, N, Cmp>::erase(const K& k) {
  int i = lower(k);
  if (i == n_ || cmp_(k, items_[i].key)) return false;
  for (int j = i; j + 1 < n_; ++j) items_[j] = items_[j + 1];
  --n_;
  return true;
}

struct Greater {
  bool operator()(int a, int b) const { return a > b; }
};

struct PrintIntLong {
  void operator()(int k, long v) const { printf(" %d:%ld", k, v); }
};
struct PrintName {
  void operator()(const char* k, int v) const { printf(" %s=%d", k, v); }
};

template <class K, class V, int N, class Cmp> V total(SortedMap<K, V, N, Cmp>& m) {
  V sum = V();
  for (typename SortedMap<K, V, N, Cmp>::iterator it = m.begin(); it != m.end(); ++it) sum += it->value;
  return sum;
}

int main() {
  SortedMap<int, long, 8> a;
  const int keys[] = {42, 7, 19, 7, 3, 88, 61, 25, 14, 5};
  int added = 0;
  // The second 7 only overwrites and 5 finds all 8 slots taken, so added is 8.
  for (int i = 0; i < 10; ++i) added += a.insert(keys[i], keys[i] * 10L);
  printf("added %d size %d:", added, a.size());
  a.visit(PrintIntLong());
  printf("\n");
  printf("contains 19 %d 20 %d\n", a.contains(19), a.contains(20));
  a.erase(19);
  a.erase(100);
  a[20] += 5;
  a[3] = -1;
  printf("after:");
  a.visit(PrintIntLong());
  printf(" total %ld\n", total(a));

  SortedMap<int, int, 4, Greater> down;
  // The keys come as 3, 6, 2, 5, 1, 4; the last two are refused at capacity 4, leaving 6, 5, 3, 2.
  for (int i = 1; i <= 6; ++i) down.insert(i * 3 % 7, i);
  printf("down:");
  for (SortedMap<int, int, 4, Greater>::iterator it = down.begin(); it != down.end(); ++it)
    printf(" %d/%d", (*it).key, it->value);
  printf("\n");

  SortedMap<const char*, int, 6> names;
  const char* words[] = {"pear", "apple", "fig", "apple", "kiwi", "fig", "apple"};
  for (int i = 0; i < 7; ++i) ++names[words[i]];
  printf("names %d:", names.size());
  names.visit(PrintName());
  printf(" total %d\n", total(names));

  SortedMap<int, long, 8> b;
  b[1] = 2;
  printf("instances %d %d %d\n", SortedMap<int, long, 8>::instances, SortedMap<int, int, 4, Greater>::instances,
         SortedMap<const char*, int, 6>::instances);
  return 0;
}
