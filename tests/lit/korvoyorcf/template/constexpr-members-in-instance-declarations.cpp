// A static constexpr member function of a class template instance called in
// a later member's declaration (an array bound, a static member's value, an
// enumerator): its definition is made from the template's body when the
// evaluation needs it, while the instance is still being made. It was
// "expression must have a constant value". The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T> struct A {
  static constexpr int n() { return sizeof(T) * 2; }
  static constexpr int twice() { return n() * 2; }
  char buf[twice()];
  static constexpr int m = n() + 1;
  int get() const { return m + (int)sizeof(buf); }
};
// A partial specialization's member.
template <class T, int K> struct P;
template <class T> struct P<T, 3> {
  static constexpr int size(int k) { return k + sizeof(T); }
  int arr[size(3)];
};
// A member template of a class template, in a namespace.
namespace ns {
template <class T> struct Outer {
  template <class U> struct In {
    static constexpr unsigned w() { return sizeof(T) + sizeof(U); }
    char c[w()];
  };
  In<short> in;
};
}  // namespace ns
// Recursive, in an enumerator.
template <int N> struct F {
  static constexpr int fact(int k) { return k <= 1 ? 1 : k * fact(k - 1); }
  enum { value = fact(N) };
  int a[value];
};
int main() {
  A<int> a;
  A<char> c;
  P<double, 3> p;
  ns::Outer<int> o;
  F<4> f;
  printf("%d %d %d %d\n", (int)sizeof(a.buf), A<int>::m, a.get(), c.get());
  printf("%d %d %d\n", (int)sizeof(p.arr), (int)sizeof(o.in.c), (int)sizeof(f.a));
  return 0;
}
