// Every kind of routine defined while perfwarn=1 holds is compiled with it,
// though all of them are translated after perfwarn=0 was read; the
// handlers of a routine defined before ignoreeh=1 are kept.
#pragma control perfwarn=1
struct S { double m(int x) { return x; } };
inline double il(int x) { return x; }
template <class T> double t(T x) { return x; }
static double st(int x) { return x; }
struct C { C(int x) : v(x) {} double v; };
void may_throw(int);
static int guarded(int x) {
  try { may_throw(x); } catch (int e) { return e; }
  return 0;
}
struct K { int guarded(int x) {
  try { may_throw(x); } catch (int e) { return e; }
  return 0;
} };
#pragma control perfwarn=0 ignoreeh=1
double f(int x) { S s; C c(x); K k; return s.m(x) + il(x) + t(x) + st(x) + c.v + guarded(x) + k.guarded(x); }
