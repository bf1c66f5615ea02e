// CXX_LIBRARY
// The policy-based tree (<ext/pb_ds/assoc_container.hpp>) with the order
// statistics update: its red-black node names its own traits instance.
// Insertion, erasure, order queries, a map with values, iteration, a
// splay tree, joins and splits.
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include <stdio.h>

using namespace __gnu_pbds;
typedef tree<int, null_type, std::less<int>, rb_tree_tag, tree_order_statistics_node_update> ordered_set;
typedef tree<int, long, std::greater<int>, rb_tree_tag, tree_order_statistics_node_update> ordered_map;
typedef tree<int, null_type, std::less<int>, splay_tree_tag> splay_set;

int main() {
  ordered_set s;
  for (int i = 0; i < 50; ++i) s.insert((i * 37) % 101);
  printf("size %u first %d kth %d %d rank %u %u\n", (unsigned)s.size(), *s.begin(), *s.find_by_order(0),
         *s.find_by_order(17), (unsigned)s.order_of_key(50), (unsigned)s.order_of_key(1000));
  for (int i = 0; i < 101; i += 3) s.erase(i);
  printf("after erase %u kth %d\n", (unsigned)s.size(), *s.find_by_order(10));
  unsigned sum = 0;
  for (ordered_set::iterator i = s.begin(); i != s.end(); ++i) sum = sum * 7 + (unsigned)*i;
  printf("sum %u\n", sum);

  ordered_map m;
  for (int i = 1; i <= 20; ++i) m[i * i % 23] += i;
  ordered_map::iterator third = m.find_by_order(3);
  printf("map %u third %d->%ld rank %u\n", (unsigned)m.size(), third->first, third->second,
         (unsigned)m.order_of_key(10));

  ordered_set other;
  s.split(60, other);
  printf("split %u %u\n", (unsigned)s.size(), (unsigned)other.size());
  s.join(other);
  printf("joined %u %u\n", (unsigned)s.size(), (unsigned)other.size());

  splay_set sp;
  for (int i = 0; i < 30; ++i) sp.insert((i * 11) % 30);
  int found = 0;
  for (int i = 0; i < 40; i += 4) found += sp.find(i) != sp.end();
  printf("splay %u found %d\n", (unsigned)sp.size(), found);
  return 0;
}
