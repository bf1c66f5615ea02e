// declarations: default arguments referring to earlier parameters' types,
// functions returning pointers to functions and arrays, trailing return
// types with decltype of parameters, typedefs of function types, const
// member functions overloaded with volatile, arrays of pointers to members
#include <stdio.h>
typedef int Op(int, int);
int add(int a, int b) { return a + b; }
int sub(int a, int b) { return a - b; }
Op* choose(bool plus) { return plus ? add : sub; }
int (*choose2(char c))(int, int) { return c == '+' ? add : sub; }
int (&row(int (&m)[2][3], int i))[3] { return m[i]; }
template <class A, class B> auto mul(A a, B b) -> decltype(a * b) { return a * b; }
struct Reg {
  int v = 1;
  int read() const { return v; }
  int read() const volatile { return v + 100; }
  int a = 2, b = 3;
};
int sum_members(const Reg& r, int Reg::* const (&ms)[3]) {
  int s = 0;
  for (auto m : ms) s += r.*m;
  return s;
}
int defaulted(int a, long b = sizeof(int) * 2, double c = 1.5) { return a + (int)b + (int)(c * 2); }
int main() {
  int m[2][3] = {{1, 2, 3}, {4, 5, 6}};
  row(m, 1)[2] = 60;
  Op* f = choose(false);
  printf("%d %d %d %d\n", f(10, 3), choose2('+')(10, 3), m[1][2], row(m, 0)[1]);
  printf("%g %ld\n", mul(2, 1.5), (long)sizeof(mul(2L, 3)));
  Reg r;
  volatile Reg vr;
  int Reg::* const ms[3] = {&Reg::v, &Reg::a, &Reg::b};
  printf("%d %d %d\n", r.read(), vr.read(), sum_members(r, ms));
  printf("%d %d %d\n", defaulted(1), defaulted(1, 2), defaulted(1, 2, 3.0));
  return 0;
}
