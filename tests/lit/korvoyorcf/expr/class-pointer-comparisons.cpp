// Pointers to a class and to its base meet at the base pointer carrying the
// qualifiers of both sides, in comparisons and in the conditional operator;
// pointers to unrelated classes stay error 42.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
struct B { B *n; };
struct D : B { bool e() const { return n == this; } };
struct U {};
bool f(B *b, const D *d, volatile D *vd) { return (b == d) + (d != b) + (b < vd); }
template <class T, class U> struct same { static const bool value = false; };
template <class T> struct same<T, T> { static const bool value = true; };
int g(bool c, B *b, const D *d, const volatile D *cvd) {
  static_assert(same<decltype(c ? b : d), const B *>::value, "const B *");
  static_assert(same<decltype(c ? cvd : b), const volatile B *>::value, "const volatile B *");
// CHECK: class-pointer-comparisons.cpp([[@LINE+1]],12): error 42: operand types are incompatible ("B *" and "U *")
  return (b == (U *)0 + 0);
}
