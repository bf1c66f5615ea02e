// std::list sort/merge/unique/splice (within one list too), std::deque of
// strings at both ends, set_union/set_intersection/set_difference/
// set_symmetric_difference/merge/inplace_merge/includes, and
// make_move_iterator into vectors and lists (of unique_ptr too); the cross
// g++'s C++ library headers.
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// CXX_LIBRARY
// EXCEPTIONS
#include <stdio.h>
#include <list>
#include <deque>
#include <vector>
#include <string>
#include <algorithm>
#include <iterator>
#include <memory>
#include <functional>
// Runs list, deque, sorted-range and move-iterator operations on small fixed inputs and prints the
// contents after the main steps. show prints a container of numbers on one labelled line, while
// strings and Item sequences are printed in place. The steps build on each other: the list a is
// carried through merging, thinning and splicing, and the merged vector out is reused for the
// inclusion test, so reordering them changes the later output.
template <class C> void show(const char* t, const C& c) {
  printf("%s:", t); for (auto& x : c) printf(" %d", (int)x); printf("\n");
}
// Only k takes part in the ordering, so s reveals whether elements with equal keys kept their
// relative order.
struct Item { int k; std::string s; bool operator<(const Item& o) const { return k < o.k; } };
int main() {
  std::list<int> a = {5, 1, 4, 1, 5, 9, 2, 6, 5, 3};
  std::list<int> b = {8, 9, 7, 9, 3, 2};
  // merge needs both lists ascending under the same ordering; reversing the descending b gives 2 3
  // 7 8 9 9.
  a.sort(); b.sort(std::greater<int>()); b.reverse();
  show("a", a); show("b", b);
  a.merge(b); show("m", a); printf("%u\n", (unsigned)b.size());
  a.unique(); show("u", a);
  // Each element is tested against the last one kept, not its former neighbour: 2 goes because of
  // 1, but 3 stays, leaving 1 3 5 7 9.
  a.unique([](int x, int y) { return y - x == 1; }); show("u2", a);
  std::list<int> c = {100, 200, 300};
  auto it = a.begin(); std::advance(it, 2);
  // Splicing relinks nodes without copying, so c ends up empty and its values stand before the 5.
  a.splice(it, c); show("sp", a);
  std::list<int> d = {-1, -2, -3, -4};
  auto f = d.begin(); ++f; auto l = d.end(); --l;
  // The range excludes l, so only -2 and -3 move and d keeps -1 and -4.
  a.splice(a.end(), d, f, l); show("sp2", a); show("d", d);
  a.splice(a.begin(), d, d.begin()); show("sp3", a);
  a.remove_if([](int x) { return x > 150; }); show("rm", a);
  std::list<Item> li = {{3, "c"}, {1, "a"}, {3, "C"}, {2, "b"}, {1, "A"}};
  li.sort(); for (auto& x : li) printf("%s", x.s.c_str()); printf("\n");
  std::list<Item> lj = {{2, "x"}, {0, "y"}, {3, "z"}}; lj.sort();
  // On equal keys the elements of li come before those of lj, giving yaAbxcCz.
  li.merge(lj); for (auto& x : li) printf("%s", x.s.c_str()); printf("\n");
  // deque at both ends
  std::deque<std::string> dq;
  for (int i = 0; i < 1000; ++i) {
    if (i & 1) dq.push_front(std::to_string(i)); else dq.emplace_back(std::to_string(i * 2));
    if (i % 7 == 0) dq.pop_front();
    if (i % 11 == 0) dq.pop_back();
  }
  printf("%u %s %s %s\n", (unsigned)dq.size(), dq.front().c_str(), dq.back().c_str(), dq[dq.size() / 2].c_str());
  dq.insert(dq.begin() + 5, 3, "ins"); dq.erase(dq.end() - 10, dq.end() - 4);
  // Leaves 100 values from -49 to 49, with 0 twice; once sorted, index 37 holds -12.
  std::deque<int> di; for (int i = 0; i < 50; ++i) { di.push_front(i); di.push_back(-i); }
  std::sort(di.begin(), di.end());
  printf("%u %s %d %d %d\n", (unsigned)dq.size(), dq[6].c_str(), di.front(), di.back(), di[37]);
  // The element at index 13, -36, becomes the first and -37 the last.
  std::rotate(di.begin(), di.begin() + 13, di.end());
  di.shrink_to_fit(); printf("%d %d\n", di[0], di[99]);
  // set algorithms
  std::vector<int> x = {1, 3, 5, 7, 9, 11}, y = {2, 3, 5, 8, 11, 13}, out;
  // back_inserter appends, so out is cleared between operations; the later merge result is kept
  // for std::includes.
  std::set_union(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(out)); show("un", out); out.clear();
  std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(out)); show("in", out); out.clear();
  std::set_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(out)); show("df", out); out.clear();
  std::set_symmetric_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(out)); show("sd", out); out.clear();
  std::merge(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(out)); show("mg", out);
  std::vector<int> z = {4, 8, 15, 16, 23, 42, 1, 2, 20, 30, 50};
  std::inplace_merge(z.begin(), z.begin() + 6, z.end()); show("im", z);
  printf("%d\n", (int)std::includes(out.begin(), out.end(), x.begin(), x.end()));
  std::vector<Item> iv = {{1, "p"}, {3, "q"}, {3, "r"}, {5, "s"}, {2, "t"}, {3, "u"}, {4, "v"}};
  // Both halves must already be sorted, and ties take the first half first: ptqruvs.
  std::inplace_merge(iv.begin(), iv.begin() + 4, iv.end());
  for (auto& e : iv) printf("%s", e.s.c_str()); printf("\n");
  // move iterators
  std::vector<std::string> src = {"alpha", "beta", "gamma", "delta"};
  std::vector<std::string> dst(std::make_move_iterator(src.begin()), std::make_move_iterator(src.end()));
  printf("%u [%s] %s\n", (unsigned)dst.size(), src[0].c_str(), dst[3].c_str());
  std::vector<std::unique_ptr<int> > up; for (int i = 0; i < 5; ++i) up.emplace_back(new int(i * i));
  std::vector<std::unique_ptr<int> > up2;
  // unique_ptr cannot be copied, so the move iterators are what let this compile; each source
  // pointer moved from becomes null.
  std::copy(std::make_move_iterator(up.begin() + 1), std::make_move_iterator(up.end()), std::back_inserter(up2));
  printf("%d %d %d\n", (int)(up[1] == nullptr), *up2[0], *up2.back());
  std::move_iterator<std::vector<std::string>::iterator> mi(dst.begin());
  // Dereferencing a move iterator yields an rvalue, so the string is moved out of dst[2].
  std::string taken = *(mi + 2); printf("%s [%s] %d\n", taken.c_str(), dst[2].c_str(), (int)((mi + 3) - mi));
  std::list<std::string> ls(std::make_move_iterator(dst.begin()), std::make_move_iterator(dst.end()));
  printf("%s %u\n", ls.back().c_str(), (unsigned)dst[3].size());
  return 0;
}
