/*
 * Defines two member class templates outside their enclosing class and derives one from the other,
 * so p.twice() doubles the inherited value 3 to 6.
 */
#include <stdio.h>
struct Outer {
  template <class T> struct Box;
  template <class T> struct Pair;
  int base;
};
template <class T> struct Outer::Box {
  T value;
  T twice() const { return value + value; }
};
template <class T> struct Outer::Pair : Outer::Box<T> {
  T second;
};
int main() {
  Outer::Box<int> b = {21};
  Outer::Box<double> d = {1.25};
  Outer::Pair<long> p;
  p.value = 3;
  p.second = 4;
  printf("%d %.2f %ld %ld %u\n", b.twice(), d.twice(), p.twice(), p.second, (unsigned)sizeof(Outer::Box<char>));
  return 0;
}
