// EXCEPTIONS
// Class temporaries in the arms of conditionals (both arms temporaries, one
// an lvalue, nested, a derived arm, bound to references, passed on) and in
// the operands of && and || (made only when the operand is evaluated, each
// destroyed once at the end of the full expression).
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  T(T &&o) : v(o.v + 200) { printf("  +T%d move\n", v); }
  ~T() { printf("  -T%d\n", v); }
  T &operator=(const T &o) { printf("  T%d = T%d\n", v, o.v); v = o.v; return *this; }
  int get() const { return v; }
  explicit operator bool() const { return v != 0; }
  T operator+(const T &o) const { return T(v + o.v); }
};
struct U : T { U(int x) : T(x + 1000) {} };
static T make(int x) { return T(x); }
static const T &pick(const T &a, const T &b) { return a.v > b.v ? a : b; }
static bool pos(const T &t) { return t.v > 0; }
static int cnt;
int main() {
  printf("conditional\n");
  for (int i = 0; i < 2; ++i) {
    T t = i ? T(1) : T(2);
    printf(" t %d\n", t.v);
    int v = (i ? T(3) : make(4)).get();
    printf(" v %d\n", v);
    const T &r = i ? T(5) : make(6);
    printf(" r %d\n", r.v);
    T lv(7);
    T w = i ? lv : T(8);
    printf(" w %d\n", w.v);
    const T &x = i ? lv : T(9);
    printf(" x %d\n", x.v);
    printf(" nested %d\n", (i ? (i > 5 ? T(10) : T(11)) : T(12)).v);
    printf(" pick %d\n", pick(i ? T(13) : T(14), T(15)).v);
    T y = i ? T(16) + T(17) : T(18);
    printf(" y %d\n", y.v);
    printf(" derived %d\n", (i ? U(1) : T(19)).v);
  }
  printf("logical\n");
  for (int i = -1; i <= 1; ++i) {
    bool b = pos(T(i)) && pos(T(i + 1)) || pos(make(i + 2));
    printf(" b %d\n", b);
    if (T(i) && T(i - 1)) printf(" both\n");
    if (!(pos(T(i)) || T(i + 10))) printf(" neither\n");
    cnt += (pos(T(i)) && (pos(T(i * 2)) || pos(T(3)))) ? 1 : 0;
  }
  printf("cnt %d\n", cnt);
  return 0;
}
