// Member functions named in parentheses and then called ("(f)(3)",
// "(s.f)(1)", "((p->vf))()", "(S::f)(4)": they were error 301, the
// qualified one stopped with "pointers to members is not available yet"),
// a virtual one called through the virtual table unless qualified;
// members selected with a name qualified from the global namespace
// ("s.::B::v", "q->::N::S2::v", "p->::T::~T()": they stopped with
// "qualified, destructor and operator names in member selections is not
// available yet"); an overload set of static member functions named
// qualified outside a call ("P<S::g>", "int (*a)(int) = S::g": it stopped
// with "pointers to members is not available yet"). The values are g++'s,
// at -O0 and -O2. A member function in parentheses that is not called is
// still error 301.
// REQUIRES: qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen -DUNCALLED %s 2>&1 | FileCheck --check-prefix=UNCALLED %s --implicit-check-not=error
extern "C" int printf(const char*, ...);
struct B {
  int v;
  virtual int vf() { return 1; }
  int f(int x) { return v + x; }
  int f(double x) { return v + (int)(x * 100); }
  int g() { return (f)(3) + (B::f)(0.5) + ((f))(4) + (this->f)(5) + (vf)(); }
};
struct D : B { int vf() { return 20; } };
typedef int T;
namespace N { struct S2 : B {}; }
struct S {
  static int g(int v) { return v + 1; }
  static int g(double v) { return (int)(v * 10); }
  static int g(char c) { return c; }
};
template <int (*F)(int)> struct P { static int call(int v) { return F(v); } };
template <int (*F)(double)> struct Q { static int call(double v) { return F(v); } };
int run(int (*f)(int), int v) { return f(v); }
#ifdef UNCALLED
void uncalled(D d) {
  // UNCALLED: calls-run.cpp([[@LINE+1]],{{[0-9]+}}): error 301: a pointer to a bound function may only be used to call the function
  (d.f);
  // UNCALLED: calls-run.cpp([[@LINE+1]],{{[0-9]+}}): error 301: a pointer to a bound function may only be used to call the function
  int (*p)(int) = (d.f);
}
#endif
int main() {
  D d;
  d.v = 1000;
  B* p = &d;
  printf("%d %d %d %d\n", (d.f)(1), (p->f)(2.5), ((p->vf))(), (p->B::vf)());
  printf("%d\n", p->g());
  N::S2 s;
  s.v = 7;
  N::S2* q = &s;
  printf("%d %d %d %d %d\n", s.::B::v, q->::N::S2::v, q->::B::f(1), s.::N::S2::B::v, (s.::B::f)(2));
  int i = 5;
  int* ip = &i;
  ip->::T::~T();
  i.::T::~T();
  printf("%d\n", i);
  int (*a)(int) = S::g;
  int (*b)(double) = &S::g;
  int (*c)(char);
  c = S::g;
  printf("%d %d %d %d %d %d\n", a(1), b(0.5), c('A'), P<S::g>::call(4), Q<&S::g>::call(0.25), run(S::g, 9));
  return 0;
}
