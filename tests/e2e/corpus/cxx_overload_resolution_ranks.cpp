// overloading: qualifiers, references, rvalues, templates vs functions, conversions
#include <stdio.h>
// Gives each overload its own number, so a printed value identifies the candidate that was chosen.
// The tens digit separates most free function sets and the last digit the member within a set.
// Keep the numbers distinct within a set, or two choices would print alike.
struct S {
  int v;
  int f(int) const { return 1; }
  int f(long) { return 2; }
  int g() const { return 3; }
  int g() { return 4; }
};
int h(int&) { return 10; }
int h(const int&) { return 11; }
int h(int&&) { return 12; }
int k(long) { return 20; }
int k(double) { return 21; }
int k(...) { return 22; }
template <class T> int t(T) { return 30; }
int t(int) { return 31; }
template <class T> int u(T*) { return 40; }
template <class T> int u(T) { return 41; }
int w(char) { return 50; }
int w(unsigned char) { return 51; }
int w(int) { return 52; }
int z(const char*) { return 60; }
int z(bool) { return 61; }
struct A { operator int() const { return 5; } };
int q(double) { return 70; }
int q(long long) { return 71; }
int m(float) { return 80; }
int m(double) { return 81; }
enum E { EA = 1 };
int en(int) { return 90; }
int en(unsigned) { return 91; }
int en(E) { return 92; }
int main() {
  S s{0};
  const S cs{0};
  int i = 0;
  const int ci = 0;
  // cs.f(1L) prints 1: f(long) is not const, so the const object narrows the long to f(int).
  printf("%d %d %d %d\n", s.f(1L), cs.f(1L), s.g(), cs.g());
  printf("%d %d %d %d\n", h(i), h(ci), h(3), h(static_cast<int&&>(i)));
  short sh = 1;
  float fl = 1;
  // A pointer converts to neither long nor double, which leaves k(...) and 22.
  printf("%d %d %d %d\n", k(fl), k(fl), k(1L), k(&i));
  printf("%d %d %d\n", t(1), t(1.0), t<int>(1));
  printf("%d %d\n", u(&i), u(i));
  // sh and true both promote to int, giving 52.
  printf("%d %d %d %d\n", w('a'), w((unsigned char)1), w(sh), w(true));
  printf("%d %d\n", z("x"), z(0 == 0));
  A a;
  printf("%d %d %d\n", (int)sizeof(a), m(1.0f), m(1.0));
  printf("%d %d %d\n", en(EA), en(1u), en('c'));
  return 0;
}
