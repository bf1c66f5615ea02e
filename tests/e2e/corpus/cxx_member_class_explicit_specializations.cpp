// Explicit specializations of member classes of class templates
// ("template <> struct A<int>::In {...}") for members the template defines
// in its body: the instance for those arguments uses the specialization
// everywhere (its own member functions, derived classes, objects), other
// instances the template's definition.
#include <stdio.h>
template <class T> struct A {
  struct In {
    int f() { return 1; }
  };
  In make() { return In(); }
  int use() { return make().f(); }
  T value;
};
template <> struct A<int>::In {
  int f() { return 10 + extra; }
  int extra = 5;
};
template <> struct A<double>::In : A<char>::In {
  int f() { return 30; }
};
template <class T> struct B : A<T> {
  int g() { return this->use() * 2; }
};
int main() {
  A<int>::In i;
  A<short>::In s;
  A<double>::In d;
  B<int> bi;
  B<char> bc;
  printf("%d %d %d %d\n", i.f(), i.extra, s.f(), d.f());
  A<int> ai;
  printf("%d %d %d\n", ai.use(), bi.g(), bc.g());
  A<char>::In& base = d;
  printf("%d\n", base.f());
  printf("%d %d\n", (int)sizeof(A<int>::In), (int)sizeof(A<long>::In));
  return 0;
}
