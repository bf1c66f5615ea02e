// Explicit specializations of member class templates: of a class template
// instance ("template<> template<> struct A<long>::M<int>") and of a plain
// class ("template<> struct B::M<char>"). The specialization replaces the
// template's body for those arguments only; its members see the enclosing
// class's names, and other arguments still take the template.
#include <stdio.h>

template <class T> struct A {
  typedef T outer_type;
  static int scale() { return 3; }
  template <class U> struct M {
    U u;
    T t;
    int f() const { return int(sizeof(U)) + int(sizeof(T)); }
  };
};

template <> template <> struct A<long>::M<int> {
  outer_type extra;  // A<long>'s typedef
  int f() const { return 100 * scale() + int(extra); }
  static int g() { return 7; }
};

template <> template <> struct A<char>::M<char> {
  int values[4];
  int f() const { return values[0] + values[3]; }
};

struct B {
  static const int base = 5;
  template <class U> struct M {
    int f() const { return base; }
  };
};
template <> struct B::M<char> {
  int f() const { return base * 10; }
};

int main() {
  A<long>::M<int> s;
  s.extra = 4;
  A<int>::M<int> plain;
  A<long>::M<char> other;
  A<char>::M<char> arr = {{1, 2, 3, 4}};
  B::M<int> bi;
  B::M<char> bc;
  printf("%d %d %d %d\n", s.f(), A<long>::M<int>::g(), plain.f(), other.f());
  printf("%d %d %d %d\n", arr.f(), bi.f(), bc.f(), int(sizeof(A<char>::M<char>)));
  return 0;
}
