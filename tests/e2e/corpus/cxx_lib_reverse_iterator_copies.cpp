// Copies over reverse iterators with the cross g++'s C++ library headers:
// a vector, a deque and a string built from rbegin()/rend(), std::copy of
// a vector's, a list's and a plain array's reverse iterators, a copy over
// move iterators, and reverse iterators of reverse iterators. The library
// unwraps the iterators with a function whose result is a decltype over a
// call its argument-dependent lookup finds (not found for a plain array's
// pointers: the general one is taken then).
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <algorithm>
#include <deque>
#include <iterator>
#include <list>
#include <string>
#include <vector>
template <typename C> static void show(const char* what, const C& c) {
  printf("%s:", what);
  for (auto x : c) printf(" %d", static_cast<int>(x));
  printf("\n");
}
int main() {
  std::vector<int> v;
  for (int i = 0; i < 9; ++i) v.push_back(i * i - 3 * i);
  std::vector<int> w(v.rbegin(), v.rend());
  show("vector", w);
  std::deque<int> d(v.rbegin() + 2, v.rend() - 1);
  show("deque", d);
  int out[9] = {0};
  int* end = std::copy(v.rbegin(), v.rend(), out);
  printf("copied %d\n", static_cast<int>(end - out));
  show("array", std::vector<int>(out, out + 9));
  std::list<int> l(v.begin(), v.end());
  std::vector<int> fromlist(9);
  std::copy(l.rbegin(), l.rend(), fromlist.begin());
  show("list", fromlist);
  int raw[5] = {5, 4, 3, 2, 1};
  std::vector<int> r(5);
  std::copy(std::reverse_iterator<int*>(raw + 5), std::reverse_iterator<int*>(raw), r.begin());
  show("raw", r);
  std::string s("abcdef");
  std::string t(s.rbegin(), s.rend());
  printf("string: %s\n", t.c_str());
  std::vector<std::string> names{"one", "two", "three"};
  std::vector<std::string> moved(std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
  printf("moved: %s %s %s (%d left empty)\n", moved[0].c_str(), moved[1].c_str(), moved[2].c_str(),
         static_cast<int>(std::count(names.begin(), names.end(), std::string())));
  typedef std::vector<int>::reverse_iterator ri;
  std::vector<int> twice(std::reverse_iterator<ri>(v.rend()), std::reverse_iterator<ri>(v.rbegin()));
  show("twice", twice);
  std::vector<int> back(4);
  std::copy_backward(v.rbegin(), v.rbegin() + 4, back.end());
  show("backward", back);
  return w.front() + static_cast<int>(d.size());
}
