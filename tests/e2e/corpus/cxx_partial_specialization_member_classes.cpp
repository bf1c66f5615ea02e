// Member classes of partial specializations defined outside
// ("template<class T> struct A<T*>::C {...};"): made for the instances the
// partial specialization is the pattern of, over its own arguments, while
// the primary template's member class of the same name stays the others'.
#include <stdio.h>
template <class T> struct A {
  struct C;
  int kind() const { return 0; }
};
template <class T> struct A<T*> {
  struct C;
  struct D { struct E; };
  int kind() const { return 1; }
};
template <class T, class U> struct P;
template <class T> struct P<T, int> { struct Q; };
template <class T> struct A<T>::C { T value; int which() const { return 10; } };
template <class T> struct A<T*>::C {
  T target;
  T* pointer;
  int which() const { return 20 + (int)sizeof(T); }
  T read() const { return *pointer; }
};
template <class T> struct A<T*>::D::E { T deep; };
template <class T> struct P<T, int>::Q { T t; int n; int sum() const { return (int)t + n; } };
int main() {
  A<int>::C plain{5};
  double d = 2.5;
  A<double*>::C pc{1.5, &d};
  A<char*>::C cc{'x', nullptr};
  A<short*>::D::E e{7};
  P<long, int>::Q q{30, 12};
  printf("%d %d %d %d\n", plain.value, plain.which(), pc.which(), cc.which());
  printf("%.1f %.1f %c %d %d\n", pc.target, pc.read(), cc.target, e.deep, q.sum());
  printf("%d %d\n", A<int>().kind(), A<int*>().kind());
  return 0;
}
