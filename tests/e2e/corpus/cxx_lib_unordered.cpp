// std::unordered_map<int, int> and std::unordered_set<int> from the cross
// g++'s C++ library headers: insertion through operator[] and insert,
// growth past several rehashes, find, count, erase by key and by
// iterator, and sums over the elements (the order of a hash table is
// its own, so only order-free results are printed).
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <unordered_map>
#include <unordered_set>
int main() {
  std::unordered_map<int, int> m;
  for (int i = 0; i < 100; ++i) m[(i * 37) % 101] = i;
  long sum = 0;
  for (std::unordered_map<int, int>::const_iterator it = m.begin(); it != m.end(); ++it)
    sum += (long)it->first * it->second;
  printf("%u %ld %u %u\n", (unsigned)m.size(), sum, (unsigned)m.count(37), (unsigned)m.count(100));
  m.erase(37);
  std::unordered_map<int, int>::iterator f = m.find(74);
  if (f != m.end()) m.erase(f);
  printf("%u %d %d\n", (unsigned)m.size(), m.find(37) == m.end(), m[0]);
  std::unordered_set<int> s;
  for (int i = 0; i < 50; ++i) s.insert(i % 17);
  int total = 0;
  for (std::unordered_set<int>::iterator it = s.begin(); it != s.end(); ++it) total += *it;
  std::pair<std::unordered_set<int>::iterator, bool> r = s.insert(5);
  printf("%u %d %d %u\n", (unsigned)s.size(), total, r.second, (unsigned)s.erase(16));
  printf("%d\n", s.bucket_count() >= s.size());
  return 0;
}
