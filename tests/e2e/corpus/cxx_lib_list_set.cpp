// std::list<int> and std::set<int> from the cross g++'s C++ library
// headers: pushes at both ends, sort, unique, reverse, remove, splice and
// swap of lists (the node steps of the library); a set filled in scrambled
// order with duplicates, erase, count, lower_bound and ordered iteration.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <list>
#include <set>
static int digest(const std::list<int>& l) {
  int h = 0;
  for (std::list<int>::const_iterator it = l.begin(); it != l.end(); ++it) h = h * 31 % 100003 + *it;
  return h;
}
int main() {
  std::list<int> l;
  for (int i = 0; i < 20; ++i) {
    l.push_back(i * 3 % 7);
    l.push_front(i);
  }
  l.sort();
  l.unique();
  l.reverse();
  l.remove(3);
  std::list<int> m(3, 42), empty;
  std::list<int>::iterator at = l.begin();
  ++at;
  l.splice(at, m);
  int before = digest(l);
  l.swap(empty);
  empty.pop_back();
  std::set<int> s;
  for (int i = 0; i < 100; ++i) s.insert(i * 17 % 53);
  s.erase(5);
  int t = 0;
  for (std::set<int>::const_iterator it = s.begin(); it != s.end(); ++it) t = t * 3 % 1009 + *it;
  printf("%d %u %u %d %u %d %u %d %d\n", before, (unsigned)l.size(), (unsigned)empty.size(), digest(empty),
         (unsigned)m.size(), t, (unsigned)s.size(), (int)s.count(17), *s.lower_bound(30));
  return 0;
}
