// Programs over the cross g++'s own library headers that the front end now
// reads whole: std::map's operator[], find, erase and iteration (pair's
// constrained constructors, forward_as_tuple, _Build_index_tuple's
// __integer_pack), std::tuple of three elements and std::get, make_pair.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: sh -c 'for d in $(powerpc-linux-gnu-g++ -std=c++11 -xc++ -E -v /dev/null 2>&1 >/dev/null | sed -n "/search starts here:/,/End of search list/p" | grep "^ /"); do echo "-I$d"; done' > %t.dirs
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool+wchar_t+array_nd+exceptions+rtti+tmplname --c++11 -Xgnuversion=470 '-D__has_builtin(x)=0' -D__USER_LABEL_PREFIX__= $(cat %t.dirs) --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
// CHECK-NOT: not available
#include <stdio.h>
#include <map>
#include <tuple>
#include <utility>
int main() {
  std::map<int, int> m;
  for (int i = 0; i < 30; ++i) m[(i * 7) % 31] = i;
  int sum = 0;
  for (std::map<int, int>::const_iterator it = m.begin(); it != m.end(); ++it) sum += it->first * it->second;
  m.erase(7);
  std::map<int, int>::iterator f = m.find(14);
  std::tuple<int, long, char> t(1, 2L, 'c');
  std::pair<int, char> p = std::make_pair(3, 'd');
  printf("%d %u %d %d %d %ld %c %d\n", sum, (unsigned)m.size(), f != m.end() ? f->second : -1, (int)m.count(7),
         std::get<0>(t), std::get<1>(t), std::get<2>(t), p.first);
  return 0;
}
