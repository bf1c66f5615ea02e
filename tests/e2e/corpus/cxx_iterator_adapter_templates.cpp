// Iterators written as templates: a fixed vector with iterator and
// const_iterator (the first converting to the second through a
// constructor template), a reverse adapter with its own operators, a
// filtering adapter taking a predicate lambda, iterator traits through a
// partial specialization for pointers, and algorithms written over them
// (find, count_if, accumulate) used with range-based for.
#include <stdio.h>
#include <stddef.h>
#include <initializer_list>
// Removes a top-level const from an element type. Through const_iterator the element type is const
// int, and without this step accumulate would declare a const running sum that += could not
// change.
template <class T> struct unconst { typedef T type; };
template <class T> struct unconst<const T> { typedef T type; };
template <class It> struct traits { typedef typename unconst<typename It::value_type>::type value_type; };
// A raw pointer has no nested value_type to ask for, so this specialization supplies it from T;
// accumulate(raw, raw + 5) depends on it.
template <class T> struct traits<T*> { typedef typename unconst<T>::type value_type; };
template <class T, int N> class FixedVec {
  T data[N];
  int n = 0;
 public:
  template <class Q> class basic_iter {
    Q* p;
    // Each basic_iter<Q> is a separate class, so the converting constructor can read the private
    // o.p of another instance only through this friendship.
    template <class> friend class basic_iter;
   public:
    typedef Q value_type;
    explicit basic_iter(Q* x) : p(x) {}
    // Compiles only where R* converts to Q*, so iterator turns into const_iterator but the reverse
    // is rejected at the initializer of p.
    template <class R> basic_iter(const basic_iter<R>& o) : p(o.p) {}
    Q& operator*() const { return *p; }
    Q* operator->() const { return p; }
    basic_iter& operator++() { ++p; return *this; }
    basic_iter& operator--() { --p; return *this; }
    basic_iter operator+(ptrdiff_t k) const { return basic_iter(p + k); }
    ptrdiff_t operator-(const basic_iter& o) const { return p - o.p; }
    bool operator==(const basic_iter& o) const { return p == o.p; }
    bool operator!=(const basic_iter& o) const { return p != o.p; }
  };
  typedef basic_iter<T> iterator;
  typedef basic_iter<const T> const_iterator;
  // n starts at 0 and ends as the number of copied elements. end() is built from n and not from N,
  // so unfilled slots stay outside every traversal.
  FixedVec(std::initializer_list<T> l) { for (const T& v : l) data[n++] = v; }
  iterator begin() { return iterator(data); }
  iterator end() { return iterator(data + n); }
  const_iterator begin() const { return const_iterator(data); }
  const_iterator end() const { return const_iterator(data + n); }
};
template <class It> class Reversed {
  It b, e;
 public:
  struct iter {
    It cur;
    typedef typename traits<It>::value_type value_type;
    // cur stands one past the element it denotes, so a copy is stepped back before reading. The
    // decltype return keeps the reference, which lets a loop write through to the container.
    auto operator*() const -> decltype(*cur) { It t = cur; --t; return *t; }
    iter& operator++() { --cur; return *this; }
    bool operator!=(const iter& o) const { return cur != o.cur; }
  };
  Reversed(It first, It last) : b(first), e(last) {}
  // The ends swap roles: iteration starts at e and stops when cur reaches b. An empty range has b
  // equal to e and ends at once.
  iter begin() const { return iter{e}; }
  iter end() const { return iter{b}; }
};
// The type of c.begin() follows the constness of C, so a const container yields const iterators.
// Only iterators are stored, so the container must outlive the result.
template <class C> auto reversed(C& c) -> Reversed<decltype(c.begin())> { return Reversed<decltype(c.begin())>(c.begin(), c.end()); }
template <class It, class Pred> struct Filter {
  It b, e; Pred pred;
  struct iter {
    It cur, last; const Pred* pred;
    // Keeps the invariant that cur is at a match or at last. The test against last comes first so
    // that the end is never dereferenced.
    void skip() { while (cur != last && !(*pred)(*cur)) ++cur; }
    auto operator*() const -> decltype(*cur) { return *cur; }
    iter& operator++() { ++cur; skip(); return *this; }
    bool operator!=(const iter& o) const { return cur != o.cur; }
  };
  // The iterator points at the pred inside this Filter, so the Filter must outlive it. The first
  // skip() is needed because the first element may not match.
  iter begin() const { iter i{b, e, &pred}; i.skip(); return i; }
  iter end() const { return iter{e, e, &pred}; }
};
template <class C, class Pred> auto filtered(C& c, Pred p) -> Filter<decltype(c.begin()), Pred> {
  return Filter<decltype(c.begin()), Pred>{c.begin(), c.end(), p};
}
template <class It, class T> It find(It b, It e, const T& v) { for (; b != e; ++b) if (*b == v) return b; return e; }
template <class It, class P> int count_if(It b, It e, P p) { int n = 0; for (; b != e; ++b) n += p(*b) ? 1 : 0; return n; }
template <class It> typename traits<It>::value_type accumulate(It b, It e) {
  typename traits<It>::value_type s = typename traits<It>::value_type();
  for (; b != e; ++b) s += *b;
  return s;
}
struct Pt { int x, y; };
int main() {
  FixedVec<int, 16> v = {4, 8, 15, 16, 23, 42};
  const FixedVec<int, 16>& cv = v;
  FixedVec<int, 16>::const_iterator ci = v.begin();  // iterator -> const_iterator
  printf("first %d found at %d sum %d evens %d\n", *ci, (int)(find(cv.begin(), cv.end(), 23) - cv.begin()),
         accumulate(cv.begin(), cv.end()), count_if(v.begin(), v.end(), [](int x) { return x % 2 == 0; }));
  // Prints 42 23 16 15 8 4 and adds 1 to each element in place, so the filter below sees 5 9 16 17
  // 24 43 and prints 17 24 43.
  for (int& x : reversed(v)) { printf("%d ", x); x += 1; }
  printf("\n");
  int limit = 16;
  for (int x : filtered(v, [limit](int x) { return x > limit; })) printf("%d ", x);
  printf("\n");
  int raw[] = {3, 1, 4, 1, 5};
  printf("raw sum %d\n", accumulate(raw, raw + 5));
  FixedVec<Pt, 4> pts = {{1, 2}, {3, 4}};
  for (auto it = pts.begin(); it != pts.end(); ++it) it->x *= 10;
  for (const Pt& p : reversed(pts)) printf("(%d,%d)", p.x, p.y);
  printf("\n");
  return 0;
}
