// A function that a friend declaration in a class declares first is found
// only by argument-dependent lookup, through the class, until a
// declaration outside a friend declaration names it (it took part in
// ordinary lookup: f(1L) chose a class's hidden f(long) over ::f(int)).
// The same as g++ -std=c++11.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1
// RUN: FileCheck %s --implicit-check-not=error < %t
namespace N {
struct A {
  friend int g(int);
  friend int h(const A&) { return 1; }
  friend int later(int) { return 2; }
  friend bool operator==(const A&, const A&) { return true; }
};
int later(int);
}  // namespace N
int use(N::A a) {
  int x = N::g(1);
  // CHECK: ([[@LINE-1]],13): error 136: namespace "N" has no member "g"
  using namespace N;
  int y = g(1);
  // CHECK: ([[@LINE-1]],10): error 20: identifier "g" is undefined
  return x + y + h(a) + later(3) + (a == a);
}
