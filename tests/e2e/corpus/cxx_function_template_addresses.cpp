// Function template names outside calls: the instance is chosen by the
// target type (initialization, assignment, return, argument, a cast), with
// or without explicit arguments; a function that is no template is
// preferred to a template's instance of the same type. A template-id that
// makes one instance names it anywhere (auto, decltype, template
// arguments), and references bind to functions of their type.
#include <stdio.h>
template <class T> T twice(T x) { return x * 2; }
template <class T, class U> T conv(U u) { return (T)u + 1; }
int pick(int x) { return x + 100; }
template <class T> T pick(T x) { return x - 100; }
struct S {
  template <class T> static T half(T x) { return x / 2; }
  template <class T> T add(T x) { return x + k; }
  int k;
};
int (*ret())(int) { return twice; }
long apply(long (*f)(long), long v) { return f(v); }
template <class F> int call(F f) { return f(8); }
int through_ref(int (&f)(int)) { return f(9); }
double over(double x) { return x / 4; }
int over(int x) { return x + 4; }
template <class T> int which(T) { return 1; }
template <class T> int which(T*) { return 2; }
template <class T> int which(const T*) { return 3; }
int main() {
  int (*pi)(int) = twice;
  double (*pd)(double) = &twice;
  long (*pl)(long) = twice<long>;
  int (*pc)(char) = conv<int>;
  int (*pp)(int) = pick;
  double (*pq)(double) = pick;
  int (*ph)(int) = &S::half;
  printf("%d %g %ld %d\n", pi(3), pd(1.25), pl(20), pc('a'));
  printf("%d %g %d %d\n", pp(1), pq(1.5), ph(9), ret()(7));
  pi = twice;
  int (*ph2)(int) = S::half;
  int (S::*pm)(int) = &S::add;
  S s;
  s.k = 40;
  printf("%d %d\n", ph2(30), (s.*pm)(2));
  // A template-id that makes one instance is that function; references
  // bind to the instance or set member of their function type.
  auto a1 = &twice<int>;
  auto a2 = twice<long>;
  decltype(twice<short>)* a3 = twice;
  int (&r1)(int) = twice;
  double (&r2)(double) = over;
  printf("%d %ld %d %d %g\n", a1(1), a2(2), a3(3), r1(4), r2(10));
  printf("%d %d %d\n", call(twice<int>), call(&twice<int>), through_ref(twice));
  printf("%ld %d\n", apply(twice, 21), ((int (*)(int))twice)(5));
  // Two templates fit; the more specialized one is taken.
  int (*o1)(int*) = which;
  int (*o2)(const char*) = &which;
  int (*o3)(long) = which;
  printf("%d %d %d\n", o1(0), o2(0), o3(0));
  return 0;
}
