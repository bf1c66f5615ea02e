// std::map<int, int> from the cross g++'s C++ library headers: operator[]
// inserting in scrambled order, find, count, erase by key and by
// iterator, iteration both ways, and a check of the order after every
// step (the tree's rebalancing on insertion and erasure).
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <map>
static int check(const std::map<int, int>& m) {
  int prev = -1, n = 0;
  for (std::map<int, int>::const_iterator it = m.begin(); it != m.end(); ++it, ++n) {
    if (it->first <= prev || it->second != it->first * 3) return -1;
    prev = it->first;
  }
  return n == (int)m.size() ? n : -2;
}
int main() {
  std::map<int, int> m;
  for (int i = 0; i < 200; ++i) {
    int k = (i * 37) % 211;
    m[k] = k * 3;
    if (check(m) < 0) printf("bad after insert %d\n", k);
  }
  int sum = 0;
  for (std::map<int, int>::const_iterator it = m.begin(); it != m.end(); ++it) sum += it->first;
  int back = 0;
  std::map<int, int>::iterator e = m.end();
  while (e != m.begin()) {
    --e;
    back = back * 7 % 10007 + e->first;
  }
  for (int i = 0; i < 150; ++i) {
    int k = (i * 53) % 211;
    m.erase(k);
    if (check(m) < 0) printf("bad after erase %d\n", k);
  }
  std::map<int, int>::iterator f = m.find(74);
  if (f != m.end()) m.erase(f);
  printf("%d %d %u %d %d %d\n", sum, back, (unsigned)m.size(), check(m), (int)m.count(74),
         m.find(12) != m.end() ? m.find(12)->second : -1);
  return 0;
}
