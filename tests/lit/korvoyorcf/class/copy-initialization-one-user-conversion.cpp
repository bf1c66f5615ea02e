// Copy-initialization of a class from an object of another class makes one
// user-defined conversion: a converting constructor whose argument would
// need a conversion function of its own ("Int x = d" with D::operator int
// and Int(int)) is no candidate, in declarations, arguments, returns and
// aggregate members (copy- and direct-list alike); g++ refuses each. Direct-
// initialization, a conversion function to the class itself and a derived
// object still convert, and so does a lambda to a std::function-like class
// through its constructor template. Nothing else is reported.
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error
struct Int { int v; Int(int x) : v(x) {} };
struct D { int k; operator int() const { return k * 2; } };
struct ToInt { operator Int() const { return Int(1); } };
struct Derived : Int { Derived() : Int(3) {} };
struct L { Int i; };
struct FP { int (*p)(int); FP(int (*q)(int)) : p(q) {} };
struct HF { FP f; };
template <class Sig> struct Fn;
template <class R, class A> struct Fn<R(A)> {
  R (*call)(void*, A);
  template <class F> Fn(F) : call(nullptr) {}
};
struct HFn { Fn<int(int)> f; };
void take(Int);

void bad(D d) {
  Int x = d;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 417: no suitable constructor exists to convert from "D" to "Int"
  take(d);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 417: no suitable constructor exists to convert from "D" to "Int"
  L l{ d };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 417: no suitable constructor exists to convert from "D" to "Int"
  L l2 = { d };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 417: no suitable constructor exists to convert from "D" to "Int"
  auto lam = [](int i) { return i; };
  HF hf{ lam };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 417: {{.*}} to "FP"
  FP fp = lam;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 417: {{.*}} to "FP"
}
Int bad_return(D d) { return d; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 417: no suitable constructor exists to convert from "D" to "Int"

int good(D d, ToInt t, Derived e) {
  Int a(d);
  Int b{ d };
  Int c = static_cast<Int>(d);
  Int f = t;
  Int g = e;
  take(t);
  take(e);
  L l{ t };
  auto lam = [](int i) { return i; };
  FP fp(lam);
  HFn h{ lam };
  HFn h2 = { [](int i) { return i + 1; } };
  return a.v + b.v + c.v + f.v + g.v + l.i.v + fp.p(1) + (h.f.call == h2.f.call);
}
