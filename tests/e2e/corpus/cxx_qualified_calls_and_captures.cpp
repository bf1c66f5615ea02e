// Forms the front end once stopped on: a copy capture changed by a
// "mutable noexcept" lambda, captured packs ([a...], [&t, a...]), a function
// template named outside a call (tf<int>, &tf), "p->N::S::~S()",
// "p->B::operator+(1)" bypassing the derived operator, sizeof of members
// named through the class outside members.
#include <stdio.h>
inline void* operator new(__SIZE_TYPE__, void* p) { return p; }
template<class T> T tf(T x) { return x * 3; }
namespace N { struct S { int v; S() : v(4) {} ~S() { printf("~S %d\n", v); } }; }
struct Q { int v; long w[4]; };
struct B { int k; int operator+(int j) { return k + j; } };
struct D : B { int operator+(int j) { return 1000 + j; } };
template<class... A> int cap(A... a) { auto l = [a...]() { return (int)sizeof...(a); }; return l(); }
template<class... A> int sum(A... a) { int t = 0; auto l = [&t, a...]() { int x[] = {0, (t += a, 0)...}; (void)x; }; l(); return t; }
int main() {
  int a = 1;
  auto l1 = [a]() mutable noexcept { return ++a; };
  printf("%d %d %d\n", l1(), l1(), a);
  int (*fp)(int) = tf<int>;
  int (*fq)(int) = &tf;
  printf("%d %d\n", fp(2), fq(5));
  alignas(N::S) char buf[sizeof(N::S)];
  N::S* p = new (static_cast<void*>(buf)) N::S;
  p->v = 9;
  p->N::S::~S();
  D d; d.k = 5; D* pd = &d;
  printf("%d %d\n", pd->B::operator+(1), pd->operator+(1));
  printf("%d %d\n", (int)sizeof(Q::v), (int)sizeof(Q::w));
  printf("%d %d\n", cap(1, 2, 3), sum(1, 2, 3, 4));
  return 0;
}
