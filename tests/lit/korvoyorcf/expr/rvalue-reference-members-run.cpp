// A reference member names the object it refers to, an lvalue whichever
// kind of reference it is and whatever the class object's category: an
// "int&&" member binds to "int&" (std::tuple<int&&>'s _M_head returns it so)
// and overload resolution takes it for an lvalue; the implicit move
// constructor moves it (static_cast<T&&>(x.m)), an lvalue reference member
// binds as it is. Before, it was an xvalue
// ("initial value of reference to non-const must be an lvalue"). The values
// are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct s { int&& m; };
struct both { int&& m; int& l; };
int& g(s& v) { return v.m; }
int& g2(s&& v) { return static_cast<s&&>(v).m; }
int pick(int&) { return 1; }
int pick(int&&) { return 2; }
template <class H> struct hb {
  H m;
  hb(H h) : m(static_cast<H>(h)) {}
  static H& get(hb& b) { return b.m; }
};
int main() {
  int x = 3;
  s v{static_cast<int&&>(x)};
  g(v) = 4;
  g2(static_cast<s&&>(v)) += 1;
  hb<int&&> b(static_cast<int&&>(x));
  hb<int&&>::get(b) *= 2;
  printf("%d %d %d %d\n", x, pick(v.m), pick(static_cast<s&&>(v).m), pick(static_cast<int&&>(v.m)));
  int y = 5;
  both p{static_cast<int&&>(x), y};
  both q(static_cast<both&&>(p));
  q.m += 1;
  q.l += 2;
  printf("%d %d\n", x, y);
  return 0;
}
