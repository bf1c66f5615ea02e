// EXCEPTIONS
// TYPE_TRAITS
// C++11 expressions together: range-for over a user container by
// reference and value, lambdas capturing by value, by reference, mixed and
// mutable, passed to a function template and converted to a function
// pointer, decltype of a trailing return type, a constexpr function in an
// array bound and a static_assert, integer and floating user literals,
// dynamic_cast and typeid over a hierarchy, new[] with () and delete[],
// throw and catch through a guard's destructor, a rethrow, the GNU
// type-trait keywords and __underlying_type.
#include <stdio.h>
#include <typeinfo>
struct IntList {
  int data[8]; int n;
  IntList() : n(0) {}
  void push(int v) { data[n++] = v; }
  struct iterator {
    int* p;
    int& operator*() const { return *p; }
    iterator& operator++() { ++p; return *this; }
    bool operator!=(const iterator& o) const { return p != o.p; }
  };
  iterator begin() { iterator i = { data }; return i; }
  iterator end() { iterator i = { data + n }; return i; }
};
template <class F> int apply_twice(F f, int v) { return f(f(v)); }
template <class T, class U> auto add(T t, U u) -> decltype(t + u) { return t + u; }
constexpr int fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }
constexpr unsigned long long operator"" _k(unsigned long long v) { return v * 1000; }
long double operator"" _half(long double v) { return v / 2; }
struct Base { virtual ~Base() {} virtual int kind() const { return 1; } };
struct Derived : Base { int kind() const override { return 2; } int extra() const { return 42; } };
struct Other : Base {};
struct Err { int code; Err(int c) : code(c) {} };
struct Guard { const char* n; Guard(const char* s) : n(s) {} ~Guard() { printf("guard %s\n", n); } };
static int thrower(int k) { Guard g("t"); if (k > 2) throw Err(k); return k; }
struct Pod { int a; char b; };
struct NonPod { NonPod() {} int a; };
enum class Color : short { red = 1, green, blue };
int main() {
  IntList L;
  for (int i = 1; i <= 5; i++) L.push(i * i);
  int sum = 0;
  for (int& x : L) { x += 1; sum += x; }
  for (auto x : L) printf("%d ", x);
  printf("sum %d\n", sum);
  int base = 10, cnt = 0;
  auto addb = [base](int v) { return v + base; };
  auto inc = [&cnt]() { ++cnt; };
  auto both = [=, &cnt](int v) mutable { base++; cnt += v; return base; };
  inc(); inc();
  printf("%d %d %d %d\n", addb(5), apply_twice(addb, 1), cnt, both(3));
  printf("%d %d\n", base, cnt);
  int (*fp)(int) = [](int v) { return v * 3; };
  printf("%d\n", fp(7));
  auto r = add(1, 2.5);
  decltype(r) r2 = r * 2;
  printf("%g %g %d\n", r, r2, (int)sizeof(decltype(add(1, 'c'))));
  int arr[fact(4)];
  static_assert(fact(5) == 120, "fact");
  printf("%d %llu %g\n", (int)(sizeof arr / sizeof arr[0]), 5_k, (double)3.0_half);
  Base* objs[3] = { new Base, new Derived, new Other };
  for (Base* b : objs) {
    Derived* d = dynamic_cast<Derived*>(b);
    printf("%d %s %d\n", b->kind(), d ? "derived" : "-", d ? d->extra() : 0);
    printf("%d %d\n", typeid(*b) == typeid(Derived), typeid(*b) == typeid(Base));
  }
  for (Base* b : objs) delete b;
  int* ia = new int[4]();
  for (int i = 0; i < 4; i++) ia[i] += i;
  printf("%d %d\n", ia[0], ia[3]);
  delete[] ia;
  for (int k = 1; k <= 4; k++) {
    try { printf("got %d\n", thrower(k)); }
    catch (const Err& e) { printf("err %d\n", e.code); }
  }
  try { try { throw 5; } catch (int v) { printf("inner %d\n", v); throw; } }
  catch (...) { printf("rethrown\n"); }
  printf("%d %d %d %d\n", __is_pod(Pod), __is_pod(NonPod), __is_class(Pod), __is_enum(Color));
  printf("%d %d %d\n", __has_trivial_constructor(Pod), __has_trivial_constructor(NonPod), __is_polymorphic(Base));
  Color c = Color::green;
  printf("%d %d\n", (int)c, (int)sizeof(__underlying_type(Color)));
  auto lam = [](int a, int b) -> long { return (long)a * b; };
  printf("%ld\n", lam(100000, 3));
  return 0;
}
