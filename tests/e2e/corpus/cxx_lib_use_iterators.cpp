// Library use: reverse iterators and base, back/front/inserter, move
// iterators, a user output iterator, next, prev, advance.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <list>
#include <set>
#include <iterator>
#include <algorithm>
#include <string>
#include <deque>
// Runs algorithms through iterator adaptors and prints a position or element that reveals what
// each one does. Inserters turn assignments into insertions, and Counter uses the same protocol to
// count instead of store. The vector v stays unchanged and feeds most steps, while the strings
// pass from one vector to the next by moving.
template<class It> typename std::iterator_traits<It>::difference_type dist(It a, It b) { return std::distance(a, b); }
// The base class supplies the member types that iterator_traits looks for.
struct Counter : std::iterator<std::output_iterator_tag, void, void, void, void> {
  int* n; Counter(int* p) : n(p) {}
  // Only assignment counts; dereference and increment just return the iterator. Copies share the
  // pointer, so the total survives being passed by value.
  Counter& operator=(int) { ++*n; return *this; } Counter& operator*() { return *this; } Counter& operator++() { return *this; } Counter operator++(int) { return *this; }
};
int main() {
  std::vector<int> v{1, 2, 3, 4, 5};
  std::vector<int> r(v.rbegin(), v.rend());
  for (int x : r) printf("%d", x); printf("\n");
  // Front insertion reverses the order, so l becomes 5, 4, 3, 2, 1.
  std::list<int> l; std::copy(v.begin(), v.end(), std::front_inserter(l));
  std::deque<int> d; std::copy(v.begin(), v.end(), std::back_inserter(d));
  std::set<int> s; std::copy(v.begin(), v.end(), std::inserter(s, s.end()));
  printf("%d %d %u %d\n", l.front(), d.back(), (unsigned)s.size(), (int)dist(l.begin(), l.end()));
  // A reverse iterator refers to the element before its base: the base is at 4, so *ri is 3.
  std::reverse_iterator<std::vector<int>::iterator> ri(v.begin() + 3);
  printf("%d %d\n", *ri, *ri.base());
  // The value 2 is at index 1, and base() points one past it, giving 2.
  auto it = std::find(v.rbegin(), v.rend(), 2); printf("pos %d\n", int(it.base() - v.begin()));
  int n = 0; std::copy_if(v.begin(), v.end(), Counter(&n), [](int x) { return x > 2; }); printf("count %d\n", n);
  std::vector<std::string> words{"a", "bb", "ccc"}; std::vector<std::string> moved;
  std::move(words.begin(), words.end(), std::back_inserter(moved));
  // A moved-from string is valid, but its contents are unspecified.
  printf("%s %u\n", moved[2].c_str(), (unsigned)words[2].size());
  // Dereferencing these iterators gives rvalues, so the strings are moved rather than copied.
  std::vector<std::string> m2(std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
  printf("%s\n", m2[1].c_str());
  auto nx = std::next(v.begin(), 2); auto pv = std::prev(v.end()); printf("%d %d\n", *nx, *pv);
  // Negative steps need a bidirectional iterator, which list provides; two back from the end is 4
  // reversed earlier, now 2.
  std::list<int>::iterator li = l.end(); std::advance(li, -2); printf("%d\n", *li);
  // Indexing runs backwards, so cri[1] is the second element from the end, 4.
  const std::vector<int>& cv = v; std::vector<int>::const_reverse_iterator cri = cv.crbegin(); printf("%d\n", cri[1]);
  int arr[] = {9, 8, 7}; printf("%d %d\n", *std::begin(arr), *(std::end(arr) - 1));
  return 0;
}
