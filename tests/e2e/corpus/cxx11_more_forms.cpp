// EXCEPTIONS
// More C++11 forms: an initializer_list constructor beside a delegating
// one, a lambda capturing this returning a lambda, cross casts and casts to
// void* through virtual bases, typeid names, pointers to virtual member
// functions and to data members, variadic templates (count, recursive
// sum), forwarding to rvalue and lvalue overloads, a deleted copy
// constructor, string user literals, raw and unicode literals, placement
// new, a call through a conversion to a function pointer, a scoped enum
// with a fixed underlying type, noexcept, alignof, nullptr, auto&& and
// decltype of a parenthesized member, range-for over a braced list.
#include <stdio.h>
#include <string.h>
#include <initializer_list>
#include <typeinfo>
struct Acc {
  int total;
  Acc() : Acc(0) {}
  Acc(int t) : total(t) {}
  Acc(std::initializer_list<int> l) : total(0) { for (int v : l) total += v; }
  int run(int k) {
    auto f = [this, k](int m) { total += k * m; return [this](int z) { return total + z; }; };
    return f(2)(1);
  }
  constexpr static int twice(int v) { return 2 * v; }
};
struct VB { int v; VB() : v(7) {} virtual ~VB() {} };
struct L1 : virtual VB { int a = 1; };
struct R1 : virtual VB { int b = 2; };
struct Bottom : L1, R1 { int c = 3; };
struct Poly { virtual int f(int x) { return x + 1; } virtual ~Poly() {} };
struct Poly2 : Poly { int f(int x) override { return x * 10; } };
template <class... Ts> int count(Ts... ) { return sizeof...(Ts); }
static int sum_all() { return 0; }
template <class T, class... Ts> int sum_all(T t, Ts... ts) { return t + sum_all(ts...); }
template <class T> T&& fwd(T& t) { return static_cast<T&&>(t); }
static int which(int&) { return 1; }
static int which(int&&) { return 2; }
template <class T> int relay(T&& t) { return which(static_cast<T&&>(t)); }
struct NoCopy { NoCopy() = default; NoCopy(const NoCopy&) = delete; int v = 5; };
size_t operator"" _len(const char* s, size_t n) { return n + (s[0] == 'x'); }
struct Buf { char data[16]; };
void* operator new(size_t, Buf* b) { return b->data; }
struct Pt { int x, y; Pt(int a, int b) : x(a), y(b) {} };
struct ToFn { typedef int (*F)(int); static int dbl(int v) { return 2 * v; } operator F() const { return dbl; } };
enum class E8 : unsigned char { a = 250, b };
static int may_throw(int v) { if (v < 0) throw v; return v; }
static int no_throw(int v) noexcept { return v; }
int main() {
  Acc a{1, 2, 3, 4};
  Acc b;
  Acc c(5);
  printf("%d %d %d\n", a.total, b.total, c.total);
  printf("%d %d\n", c.run(3), c.total);
  static_assert(Acc::twice(4) == 8, "");
  Bottom bt;
  VB* vp = &bt;
  R1* rp = dynamic_cast<R1*>(vp);
  L1* lp = dynamic_cast<L1*>(rp);
  printf("%d %d %d %d %d\n", vp->v, rp->b, lp->a, dynamic_cast<Bottom*>(vp)->c, (void*)dynamic_cast<void*>(rp) == (void*)&bt);
  printf("%s %s\n", typeid(bt).name(), typeid(int*).name());
  int (Poly::*pm)(int) = &Poly::f;
  Poly p; Poly2 p2; Poly* pp = &p2;
  printf("%d %d %d\n", (p.*pm)(1), (p2.*pm)(1), (pp->*pm)(2));
  int Pt::*py = &Pt::y;
  Pt pt(3, 4);
  pt.*py += 10;
  printf("%d %d\n", pt.x, pt.y);
  printf("%d %d\n", count(1, 'a', 2.0, "s"), sum_all(1, 2, 3, 4, 5));
  int i = 3;
  printf("%d %d %d\n", relay(i), relay(4), which(fwd(i)));
  NoCopy nc;
  printf("%d\n", nc.v);
  printf("%d %d\n", (int)"hello"_len, (int)"xy"_len);
  const char* raw = R"(a\b"c)";
  printf("%s %d\n", raw, (int)strlen(raw));
  char16_t w = u'x'; char32_t w32 = U'y';
  printf("%d %d %d\n", (int)w, (int)w32, (int)sizeof(u8"ab"));
  Buf buf;
  Pt* placed = new (&buf) Pt(8, 9);
  printf("%d %d %d\n", placed->x, placed->y, (void*)placed == (void*)buf.data);
  ToFn tf;
  printf("%d\n", tf(21));
  E8 e = E8::b;
  printf("%d %d\n", (int)e, (int)sizeof(e));
  printf("%d %d\n", noexcept(may_throw(1)), noexcept(no_throw(1)));
  printf("%d %d\n", (int)alignof(double), (int)alignof(Pt));
  int* np = nullptr;
  printf("%d\n", np == nullptr);
  auto&& ref = i;
  ref = 77;
  decltype(pt.x) dx = 5;
  decltype((pt.x)) rx = pt.x;
  rx = 100;
  printf("%d %d %d\n", i, dx, pt.x);
  for (int v : {3, 1, 4}) printf("%d", v);
  printf("\n");
  try { may_throw(-9); } catch (int v) { printf("caught %d\n", v); }
  return 0;
}
