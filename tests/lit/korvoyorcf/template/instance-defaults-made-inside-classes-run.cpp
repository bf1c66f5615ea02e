// Default arguments of a class template instance's members naming the
// template's parameters, when the instance is first made inside another
// class's definition (a member's type, a base, a nested class's member):
// they are read at the end of that definition with the instance's
// parameters bound (they were read without them: "identifier "C" is
// undefined" for a class with a std::map member). Two instances made in
// one class each read their own arguments. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class C> struct Keyed {
  C c;
  int k;
  Keyed() : c(), k(0) {}
  Keyed(int key, const C& cmp = C(sizeof(C) * 10), int (*pick)(C) = nullptr) : c(cmp), k(key) { (void)pick; }
  template <class U> static int scaled(U u, C by = C(3)) { return int(u * by); }
};
template <class T, int N> struct Base {
  T v;
  explicit Base(T t = T(N) + T(1)) : v(t) {}
};
struct Holder : Base<long, 41> {
  Keyed<long> a;
  Keyed<short> b;
  struct Inner {
    Keyed<char> ch;
    Inner() : ch(5) {}
  } inner;
  Holder() : a(1), b(2) {}
};
int main() {
  Holder h;
  printf("%ld %d %d %d %d %ld\n", (long)h.a.c, h.a.k, (int)h.b.c, h.b.k, (int)h.inner.ch.c, h.v);
  printf("%d %d\n", Keyed<long>::scaled(7), Keyed<short>::scaled(2.5));
  return 0;
}
