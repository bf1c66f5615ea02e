// Variadic function templates: a recursive print ended by an overload that
// takes no pack (partial ordering prefers it), a sum, sizeof... of a type
// pack and of a function parameter pack, empty packs, explicitly given
// packs (type and non-type), forwarding references relayed through a cast
// written here, a pattern that calls a function per element, expansions in
// a braced initializer, a new-expression and a nested call, and member
// function and constructor templates with packs (also in a class template),
// and packs given in part explicitly and extended by deduction.
#include <stdio.h>
void print() { printf("\n"); }
template <class T, class... Rest> void print(T first, Rest... rest) {
  printf("%d(%u) ", (int)first, (unsigned)sizeof...(rest));
  print(rest...);
}
template <class T> int last(T t) { return (int)t; }
template <class T, class... R> int last(T, R... r) { return last(r...); }
int sum() { return 0; }
template <class T, class... R> T sum(T t, R... r) { return t + sum(r...); }
template <class... Args> unsigned count(Args... args) { return sizeof...(Args) * 10 + sizeof...(args); }
template <class T> T&& fwd(T& t) { return static_cast<T&&>(t); }
int take(int& x, const char* s, double d) { x += 10; return printf("%s %g\n", s, d); }
template <class... Args> int relay(Args&&... args) { return take(fwd<Args>(args)...); }
int sq(int v) { return v * v; }
int add3(int a, int b, int c) { return a + b + c; }
template <class... T> int squares(T... v) { return add3(sq(v)...); }
template <class... T> int sizes(const T&... v) { return add3((int)sizeof(v)...); }
template <int... N> int nsum() { return add3(N..., 0); }
template <class... T> unsigned given(int a) { return a + sizeof...(T); }
template <class T> struct box {
  T v;
  template <class... A> box(A... a) : v(sizeof...(a)) {}
  template <class... A> int count(A...) const { return (int)sizeof...(A) + v; }
};
template <class... A> int arr(A... a) {
  int x[] = {a..., 0};
  int s = 0;
  for (unsigned i = 0; i < sizeof...(a); ++i) s += x[i];
  return s;
}
struct pt { int a, b; pt(int x, int y) : a(x), b(y) {} };
template <class T, class... A> T* make(A... a) { return new T(a...); }
template <class... A> int outer(A... a) { return arr(arr(a, a)...); }
struct S { template <class... T> static int n(T...) { return sizeof...(T); } };
template <class... T> int sizes_of(T...) {
  int a[] = {(int)sizeof(T)..., 0};
  int s = 0;
  for (unsigned i = 0; i < sizeof...(T); ++i) s = s * 10 + a[i];
  return s;
}
int main() {
  print(1, 2, 3);
  print('a', 2L);
  printf("%d %d\n", last(1, 2, 9), last(4));
  printf("%d %g\n", sum(1, 2, 3, 4, 5), sum(1.5, 2, 3));
  printf("%u %u\n", count(1, 'a', 2.0), count());
  int v = 3;
  relay(v, "hi", 2.5);
  printf("v=%d\n", v);
  printf("%d %d\n", squares(1, 2, 3), sizes('a', 1.0, (short)2));
  printf("%d %u %u\n", nsum<4, 5>(), given<char, int, long>(1), given<>(7));
  box<int> b(1, 2, 3);
  pt* p = make<pt>(5, 6);
  printf("%d %d %d %d %d\n", b.v, b.count('a', 2.0), arr(1, 2, 3, 4), p->a, p->b);
  printf("%d %d\n", outer(1, 2, 3), S::n(1, 2));
  delete p;
  printf("%d %d %d\n", sizes_of<char>(1, 2.0), sizes_of<short, char>(1, 2), sizes_of<>(1L));
  return 0;
}
