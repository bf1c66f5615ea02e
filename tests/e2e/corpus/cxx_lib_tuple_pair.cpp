// std::pair, std::tuple and std::tie from the cross g++'s C++ library
// headers: make_pair, a copied pair, a three-element tuple read and
// written through std::get, make_tuple, assignment through std::tie (a
// tuple of references: its constructor templates ordered by partial
// ordering), tuple_size.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <tuple>
#include <utility>
int main() {
  std::pair<int, char> p = std::make_pair(3, 'd');
  std::pair<int, char> q(p);
  q.first += 4;
  std::tuple<int, long, char> t(1, 2L, 'c');
  std::get<1>(t) += 40;
  std::tuple<int, short> u = std::make_tuple(7, (short)25);
  int a = 0;
  short b = 0;
  std::tie(a, b) = u;
  std::tuple<int&, short&> r(a, b);
  std::get<0>(r) = 9;
  printf("%d %c %d %d %ld %c %d %d %d\n", p.first, p.second, q.first, std::get<0>(t), std::get<1>(t), std::get<2>(t),
         a, b, (int)std::tuple_size<std::tuple<int, long, char> >::value);
  return 0;
}
