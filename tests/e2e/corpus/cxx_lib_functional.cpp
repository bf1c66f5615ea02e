// std::bind from the cross g++'s C++ library headers: placeholders in
// order and swapped, bound values, a library function object
// (std::less<int>) and a plain function, and a bound call as the
// predicate of std::count_if.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <algorithm>
#include <functional>
#include <vector>
int sub(int a, int b) { return a - b; }
int mix(int a, int b, int c) { return a * 100 + b * 10 + c; }
int main() {
  int r = std::bind(std::less<int>(), std::placeholders::_1, 50)(7);
  int s = std::bind(sub, std::placeholders::_2, std::placeholders::_1)(3, 10);
  int t = std::bind(mix, std::placeholders::_3, 5, std::placeholders::_1)(1, 2, 3);
  std::vector<int> v;
  for (int i = 0; i < 30; ++i) v.push_back(i * 7 % 23);
  int c = (int)std::count_if(v.begin(), v.end(), std::bind(std::less<int>(), std::placeholders::_1, 10));
  printf("%d %d %d %d\n", r, s, t, c);
  return 0;
}
