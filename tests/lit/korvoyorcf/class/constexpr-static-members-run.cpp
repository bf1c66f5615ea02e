// constexpr static data members the earlier forms refused, and constexpr
// references bound to temporaries:
// - declared auto of class type ("static constexpr auto p = P{1, 2};",
//   a constexpr constructor's "Q(5)"): the deduction's expression
//   initializes the member; it stopped with "not available yet";
// - declared auto from a string literal (const char*): its address
//   constant; it was error 28 (expression must have a constant value);
// - of reference type ("static constexpr const int& r = g;"): bound as a
//   declaration's reference; it was error 1607 (the reference is not
//   const itself);
// - a constexpr reference bound to a temporary, at namespace scope or as a
//   member ("constexpr const int& a = 6;"): the temporary is an object of
//   its own; it was an internal error in the data emission.
// The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct P { int a, b; };
struct Q {
  int x;
  constexpr Q(int v) : x(v * 2) {}
  constexpr int twice() const { return x * 2; }
};
int g = 3;
constexpr P pp = {7, 8};
struct A {
  static constexpr auto p = P{1, 2};
  static constexpr auto q = Q(5);
  static constexpr auto r = p;
  static constexpr const auto c = Q{3};
  static constexpr int n = q.twice() + r.b;
  static constexpr auto s = "ab";
  static constexpr auto w = L"xy";
  static constexpr const int& ref = g;
  static constexpr const P& pref = pp;
  static constexpr const int& member = pp.b;
  static constexpr int&& temp = 5;
  static constexpr const long& ltemp = 9;
};
constexpr P A::p;
constexpr Q A::q;
constexpr P A::r;
constexpr Q A::c;
constexpr const char* A::s;
constexpr const int& A::ref;
constexpr const int& a = 6;
constexpr int&& b = 7;
constexpr const double& d = 2.5;
constexpr int* const& e = &g;
static_assert(A::n == 22, "");
int main() {
  const P* p = &A::p;
  char arr[A::n];
  printf("%d %d %d %d %d %d %d\n", p->a, p->b, A::q.x, A::r.a, A::c.x, A::n, (int)sizeof arr);
  const char* s = A::s;
  printf("%s %c %d\n", s, A::s[1], (int)A::w[1]);
  g = 4;
  b += 1;
  A::temp += 2;
  printf("%d %d %d %d %d %ld\n", A::ref, (int)(&A::ref == &g), A::pref.a, A::member, A::temp, A::ltemp);
  printf("%d %d %g %d\n", a, b, d, (int)(e == &g));
  return 0;
}
