// declarations: condition declarations with user conversions, static
// members, mutable, nested classes, using-declarations, namespaces,
// default arguments, local classes, typedef/alias, decltype and auto
#include <stdio.h>
namespace outer {
  int v = 1;
  namespace inner { int v = 2; int f() { return v * 10; } }
  inline int g(int a, int b = 5) { return a * b; }
}
namespace al = outer::inner;
struct Opt {
  int val; bool ok;
  explicit operator bool() const { return ok; }
  int operator*() const { return val; }
};
Opt find(int k) { return Opt{k * 2, k > 0}; }
struct Counter {
  static int made;
  static const int limit = 3;
  static constexpr double ratio = 1.5;
  // Mutable so that the const read() can still count calls on a const Counter.
  mutable int reads = 0;
  int value;
  Counter(int v) : value(v) { ++made; }
  int read() const { ++reads; return value; }
  struct Step { int by; int apply(int x) const { return x + by; } };
  enum Kind { Small = 1, Large = 2 };
};
int Counter::made = 0;
struct Base { int f(int) { return 1; } int f(double) { return 2; } };
// Without the using-declaration, f(const char*) would hide both Base overloads and dd.f(1) would
// not compile.
struct Der : Base { using Base::f; int f(const char*) { return 3; } };
using IntPtr = int*;
typedef int Arr3[3];
int apply_local(int n) {
  struct Sq { static int of(int x) { return x * x; } };
  return Sq::of(n) + 1;
}
auto add(int a, int b) -> decltype(a + b) { return a + b; }
int main() {
  int hits = 0;
  if (Opt o = find(3)) hits += *o;
  // The declared o stays in scope in the else branch; ok is false there, so hits goes from 6 to
  // 1006.
  if (Opt o = find(-1)) hits += 100; else hits += (int)o.ok + 1000;
  // The condition calls find again on each pass: hits goes 1006, 1506, 2006, then the break leaves
  // before find(-1) is reached.
  while (Opt o = find(hits > 2000 ? -1 : 1)) { hits += 500; if (hits > 2000) break; }
  // find(4) holds 8, so case 8 brings hits to 2014.
  switch (int k = *find(4)) { case 8: hits += k; break; default: hits -= 1; }
  printf("hits=%d\n", hits);
  printf("%d %d %d %d %d\n", outer::v, al::v, al::f(), outer::g(3), outer::g(3, 4));
  const Counter c(7);
  Counter c2(8);
  c.read(); c.read();
  Counter::Step st{5};
  printf("%d %d %d %g %d %d %d\n", Counter::made, c.reads, Counter::limit, Counter::ratio, st.apply(c2.value),
         (int)Counter::Large, c2.read());
  Der dd;
  printf("%d %d %d\n", dd.f(1), dd.f(1.0), dd.f("x"));
  int x = 4;
  IntPtr ip = &x;
  Arr3 a3 = {1, 2, 3};
  decltype(x) y = *ip + a3[2];
  auto z = add(y, 2);
  auto& rz = z;
  rz += 1;
  // The extra parentheses make the type int&, so writing rx changes x to 9; y was computed earlier
  // as 4 + 3 and stays 7.
  decltype((x)) rx = x;
  rx = 9;
  printf("%d %d %d %d\n", y, z, x, apply_local(6));
  return 0;
}
