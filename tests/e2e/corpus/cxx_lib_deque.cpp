// std::deque<int> from the cross g++'s C++ library headers: pushes at both
// ends across many blocks, iteration, pops at both ends, insert and erase
// in the middle (a member template defined outside its class template
// beside plain members of its name), indexing.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <deque>
int main() {
  std::deque<int> d;
  for (int i = 0; i < 300; ++i) {
    if (i % 3) d.push_back(i);
    else d.push_front(i);
  }
  int sum = 0;
  for (std::deque<int>::iterator it = d.begin(); it != d.end(); ++it) sum = sum * 3 % 10007 + *it;
  for (int i = 0; i < 100; ++i) {
    d.pop_front();
    d.pop_back();
  }
  d.insert(d.begin() + 10, 999);
  d.erase(d.begin() + 3);
  std::deque<int> copy(d);
  copy.push_front(-1);
  printf("%d %u %d %d %d %u %d\n", sum, (unsigned)d.size(), d.front(), d.back(), d[9], (unsigned)copy.size(),
         copy[0] + copy[10]);
  return 0;
}
