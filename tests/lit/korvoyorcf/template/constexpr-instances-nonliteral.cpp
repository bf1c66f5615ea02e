// A class whose constexpr constructors are all templates (beside a copy
// constructor) is a literal type: std::pair's are. An instance of a
// constexpr function template, or a constexpr member of a class template
// instance, whose return or parameter type is not literal is simply no
// constexpr function (g++ accepts every line here but the last two);
// ordinary constexpr functions are still checked.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
// CHECK-NOT: error
// CHECK: ([[@LINE+27]],{{[0-9]+}}): error 2550: a constexpr function cannot have a nonliteral return type "NL"
// CHECK-NOT: error
// CHECK: ([[@LINE+26]],{{[0-9]+}}): error 2551: a constexpr function cannot have a parameter of nonliteral type "NL"
// CHECK-NOT: error
struct Q {
  int a;
  template <class U> constexpr Q(U u) : a(u) {}
  constexpr Q(const Q& o) : a(o.a) {}
};
constexpr Q q(5);
static_assert(q.a == 5, "constructor template");
constexpr int get(Q v) { return v.a; }
static_assert(get(Q(6)) == 6, "literal parameter");

struct NL { NL() : a(1) {} ~NL() {} int a; };
template <class T> constexpr T id(T t) { return t; }
template <class T> constexpr int second(T, int k) { return k; }
template <class T> struct W {
  T t;
  constexpr T get() const { return t; }
  constexpr T out() const;
};
template <class T> constexpr T W<T>::out() const { return t; }
int use() { W<NL> w; return id(NL()).a + second(NL(), 2) + w.get().a + w.out().a; }
static_assert(second(1, 4) == 4 && id(3) == 3, "literal instances stay constexpr");
constexpr W<int> wi = {7};
static_assert(wi.get() + wi.out() == 14, "members of a literal instance");
constexpr NL bad_result() { return NL(); }
constexpr int bad_param(NL) { return 0; }
