// The object of a member call is the implied first argument of overload
// resolution: its qualifiers rank the candidates with the other
// arguments. f(int) const against f(long) on a non-const object is
// ambiguous under the language's ranking rules (each is better for one
// argument); the host g++ takes f(int) here, so this is checked against
// the rules, not the oracle.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not=error
struct S {
  int f(int) const;
  int f(long);
  int g(int) const;
  int g(int);
  int h(int);
};
void t(S s, const S c, S *p, const S *cp) {
  s.f(1);
  // CHECK: ([[@LINE-1]],4): error 309: more than one instance of overloaded function "f" matches the argument list:
  s.g(1);
  c.g(1);
  p->g(1);
  cp->g(1);
  c.f(1);
  c.h(1);
  // CHECK: ([[@LINE-1]],4): error 1100: the object has type qualifiers that are not compatible with the member function "S::h(int)"
  cp->h(1);
  // CHECK: ([[@LINE-1]],6): error 1100: the object has type qualifiers that are not compatible with the member function "S::h(int)"
}
// CHECK-NOT: is not available yet
