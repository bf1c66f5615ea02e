// A base that is a class template instance named by its injected class name
// (the template's name alone) in mem-initializers and qualified names of a
// non-template class: "Q() : newa() {}" runs newa<long>'s constructor, and
// "Q::newa" and "newa::v" in a member function name that base.
#include <stdio.h>
template <class T> struct newa {
  T v;
  newa() : v(7) {}
  newa(T x) : v(x * 10) {}
};
namespace n {
template <class T> struct base {
  T w;
  base(T x) : w(x + 100) {}
};
}
struct Q : newa<long> {
  Q() : newa() {}
  Q(long x) : newa(x + 1) {}
};
struct R : n::base<int>, newa<short> {
  R() : base(3), newa(2) {}
};
struct S : Q {
  S() : Q(5) {}
  Q::newa copy() const { return *this; }
};
struct One : newa<char> {
  One() : newa(3) {}
  int g() const { return newa::v + One::newa::v; }
};
int main() {
  Q a;
  Q b(4);
  R r;
  S s;
  printf("%ld %ld %d %d %ld\n", a.v, b.v, r.w, r.v, s.copy().v);
  One o;
  printf("%d %d\n", (int)sizeof(Q::newa), o.g());
  return 0;
}
