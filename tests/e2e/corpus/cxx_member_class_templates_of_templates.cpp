// Member class templates of class templates defined outside both
// ("template <class T> template <class U> struct A<T>::In {...};"): each
// instance of A has its own, over its own T; instances of A made before
// the definition get it too.
#include <stdio.h>
template <class T> struct A {
  T base;
  template <class U> struct In;
  template <class U> int wrap(U u) const;
};
A<long> early = {5};
template <class T> template <class U> struct A<T>::In {
  T t;
  U u;
  static const int tag = sizeof(T) * 10 + sizeof(U);
  int size() const { return (int)(sizeof(T) * 10 + sizeof(U)); }
  T sum() const { return t + (T)u; }
};
template <class T> template <class U> int A<T>::wrap(U u) const {
  In<U> in = {base, u};
  return (int)in.sum();
}
template <class T> struct B { template <class U, int N> struct Arr; };
template <class T> template <class U, int N> struct B<T>::Arr { T head; U rest[N]; };
int main() {
  A<int>::In<char> a = {1, 'x'};
  A<double>::In<short> b = {2.5, 3};
  printf("%d %c %d %g %g\n", a.size(), a.u, b.size(), b.t, b.sum());
  printf("%d %d %d\n", early.wrap(7), A<int>{3}.wrap('a'), A<int>::In<double>::tag);
  B<char>::Arr<int, 3> arr = {'q', {1, 2, 3}};
  printf("%c %d %d\n", arr.head, arr.rest[2], (int)sizeof(B<double>::Arr<char, 5>));
  return 0;
}
