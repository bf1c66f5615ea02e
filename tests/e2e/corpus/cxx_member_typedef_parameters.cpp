// Member functions defined outside their class whose parameters name the
// class's member types unqualified ("int V::put(iterator p)"): the "("
// starts the parameter list, not an initializer (they were taken for
// object declarations, error 148). So do a class template's members and
// member templates, read for each instance.
#include <stdio.h>
struct Plain {
  typedef int *iterator;
  typedef int value;
  int put(iterator p, value v);
  int d;
};
int Plain::put(iterator p, value v) { return *p = v * 2; }
template <typename T> struct Vec {
  typedef T *iterator;
  typedef unsigned size_type;
  T data[4];
  size_type n;
  Vec() : n(0) {}
  void push(iterator from, size_type count);
  template <typename A> T insert(iterator at, A &&a);
};
template <typename T> void Vec<T>::push(iterator from, size_type count) {
  for (size_type i = 0; i < count && n < 4; ++i) data[n++] = from[i];
}
template <typename T> template <typename A> T Vec<T>::insert(iterator at, A &&a) {
  *at = static_cast<T>(a);
  return *at;
}
int main() {
  Plain p;
  int r = p.put(&p.d, 21);
  int src[3] = {3, 5, 7};
  Vec<int> v;
  v.push(src, 3);
  long inserted = v.insert(v.data + 1, 40L);
  Vec<char> c;
  char cs[2] = {'x', 'y'};
  c.push(cs, 2);
  c.insert(c.data, 'q');
  printf("%d %d %u %d %d %d %ld %c%c\n", r, p.d, v.n, v.data[0], v.data[1], v.data[2], inserted, c.data[0], c.data[1]);
  return 0;
}
