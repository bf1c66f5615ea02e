// Library use: std::array (nested, compared, swapped, at) and deque growing
// at both ends, erase and insert in the middle.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdexcept>
#include <stdio.h>
#include <array>
#include <deque>
#include <algorithm>
#include <numeric>
#include <string>
int main() {
  std::array<int, 8> a = {{5, 3, 8, 1, 9, 2, 7, 4}};
  std::sort(a.begin(), a.end());
  printf("%d %d %u %d\n", a.front(), a.back(), (unsigned)a.size(), std::accumulate(a.begin(), a.end(), 0));
  std::array<std::array<int, 3>, 3> m{}; for (int i = 0; i < 3; ++i) for (int j = 0; j < 3; ++j) m[i][j] = i * 3 + j;
  printf("%d %d\n", m[2][1], std::get<1>(m)[2]);
  std::array<int, 8> b = a; b.fill(1); printf("%d %d\n", a == b, a < b);
  std::swap(a, b); printf("%d\n", a[3]);
  try { a.at(8) = 0; } catch (std::out_of_range&) { printf("array oor\n"); }
  std::deque<std::string> d;
  for (int i = 0; i < 50; ++i) { if (i % 2) d.push_back(std::to_string(i)); else d.push_front(std::to_string(i)); }
  printf("%s %s %u\n", d.front().c_str(), d.back().c_str(), (unsigned)d.size());
  d.erase(d.begin() + 10, d.begin() + 20); d.insert(d.begin() + 5, 3, "ins");
  for (int i = 0; i < 10; ++i) d.pop_front();
  std::string all; for (auto& s : d) all += s + ","; printf("%s\n", all.c_str());
  std::deque<int> q(1000); std::iota(q.begin(), q.end(), 0);
  while (q.size() > 100) { q.pop_back(); q.pop_front(); }
  printf("%d %d %d\n", q.front(), q.back(), q[50]);
  std::deque<int>::reverse_iterator ri = q.rbegin(); ri += 10; printf("%d\n", *ri);
  q.resize(5); q.shrink_to_fit(); q.emplace_front(-1); q.emplace_back(-2);
  for (int x : q) printf("%d ", x); printf("\n");
  return 0;
}
