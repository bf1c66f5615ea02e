// constexpr member functions called in constant expressions: "this" is the
// object the call names (through ".", through "->" of a constexpr pointer,
// or a temporary), members calling members, and the calls that are no
// constants: a function that is not constexpr, an object that is not.
// g++ -std=c++11 -pedantic-errors -fsyntax-only accepts and rejects the
// same lines.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
struct C {
  int v;
  constexpr C(int a) : v(a) {}
  constexpr int get() const { return v * 3; }
  constexpr int twice_get() const { return get() * 2; }
  constexpr int plus(int k) const { return this->v + k; }
  static constexpr int one() { return 1; }
  int slow() const { return v; }
};
constexpr C c(2);
constexpr const C* pc = &c;
static_assert(c.get() == 6, "get");
static_assert(c.twice_get() == 12, "twice");
static_assert(c.plus(10) == 12, "plus");
static_assert(pc->get() == 6, "through pointer");
static_assert(C(7).get() == 21, "temporary");
static_assert(C::one() + c.one() == 2, "static");
int sized[c.plus(1)];
static_assert(sizeof sized == 3 * sizeof(int), "bound");
C runtime(1);
int bad1[c.slow()];
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 28: expression must have a constant value
int bad2[runtime.get()];
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 28: expression must have a constant value
