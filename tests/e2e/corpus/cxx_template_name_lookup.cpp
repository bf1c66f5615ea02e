// Names in a template are those declared before the template: an
// overload declared after it is not chosen by an instance made later (in
// a function template, a class template's member and a member defined
// outside the class), while one declared before the template is.
#include <stdio.h>
int g(double) { return 1; }
template <class T> int f(T) { return g(1); }
template <class T> struct S {
  int h() { return g(2); }
  int k();
};
template <class T> int S<T>::k() { return g(3); }
int g(int) { return 2; }
template <class T> int late(T) { return g(4); }
int main() {
  S<int> s;
  printf("%d %d %d %d\n", f(0), s.h(), s.k(), late(0));
  return 0;
}
