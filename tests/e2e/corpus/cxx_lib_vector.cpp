// std::vector<int> from the cross g++'s C++ library headers: growth by
// push_back, iteration, indexing, insert and erase, copies and the size
// afterwards.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
int main() {
  std::vector<int> v;
  for (int i = 0; i < 20; ++i) v.push_back(i * i);
  int sum = 0;
  for (std::vector<int>::iterator it = v.begin(); it != v.end(); ++it) sum += *it;
  v.insert(v.begin() + 2, 99);
  v.erase(v.begin());
  std::vector<int> copy(v);
  copy.pop_back();
  printf("%d %u %u %d %d\n", sum, (unsigned)v.size(), (unsigned)copy.size(), v[1], copy.back());
  return 0;
}
