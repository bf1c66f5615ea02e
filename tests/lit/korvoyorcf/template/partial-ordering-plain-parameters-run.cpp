// Partial ordering of function templates whose conversions tie. A
// parameter over none of its template's parameters deduces nothing, so the
// other template's parameter must be that very type: a constructor
// template of a class instance taking "const T&" (T = int&: int&) is more
// specialized than one taking "U&&" (std::tuple<int&, int&>'s and
// std::tie's constructors were ambiguous before). The reference and
// qualifier forms beside it keep their order. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T1, class T2> struct two {
  int which;
  template <bool B = true> two(const T1&, const T2&) : which(1) {}
  template <class U1, class U2> two(U1&&, U2&&) : which(2) {}
};
template <class T> struct one {
  int which;
  template <bool B = true> one(const T&) : which(1) {}
  template <class U> one(U&&) : which(2) {}
};
template <class T> int by_ref(T&) { return 1; }
template <class T> int by_ref(const T&) { return 2; }
template <class T> int fwd(T&&) { return 1; }
template <class T> int fwd(T&) { return 2; }
template <class T> int cfwd(T&&) { return 1; }
template <class T> int cfwd(const T&) { return 2; }
template <class T> int ptr(T) { return 1; }
template <class T> int ptr(T*) { return 2; }
template <class T> int fixed(T, int) { return 1; }
template <class T> int fixed(T*, long) { return 2; }
int main() {
  int a = 1;
  const int c = 2;
  two<int&, int&> t(a, a);
  two<const int&, int&> u(c, a);
  two<int, int> v(a, c);
  one<int&> o(a);
  one<int> p(c);
  printf("%d %d %d %d %d\n", t.which, u.which, v.which, o.which, p.which);
  printf("%d %d %d %d %d %d\n", by_ref(c), fwd(a), cfwd(c), ptr(&a), fixed(&a, 1), fixed(&a, 1L));
  return 0;
}
