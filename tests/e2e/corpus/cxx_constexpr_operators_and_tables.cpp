// constexpr: functions and literal classes used at compile time and run
// time, constexpr operators on enums and classes, arrays indexed by
// constexpr results, static_assert on member functions
#include <stdio.h>
enum Flags : unsigned { F_NONE = 0, F_A = 1, F_B = 2, F_C = 4 };
constexpr Flags operator|(Flags a, Flags b) { return Flags(unsigned(a) | unsigned(b)); }
constexpr bool has(Flags f, Flags x) { return (unsigned(f) & unsigned(x)) != 0; }
struct Vec2 {
  int x, y;
  constexpr Vec2(int a, int b) : x(a), y(b) {}
  constexpr Vec2 operator+(Vec2 o) const { return Vec2(x + o.x, y + o.y); }
  constexpr int dot(Vec2 o) const { return x * o.x + y * o.y; }
  constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
};
constexpr int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
constexpr int table[] = {fib(5), fib(6), fib(7)};
constexpr Vec2 origin(0, 0), unit(1, 1);
constexpr Vec2 two = unit + unit;
static_assert(two.dot(unit) == 4 && two == Vec2(2, 2), "");
static_assert(has(F_A | F_C, F_C) && !has(F_A | F_C, F_B), "");
char buffer[fib(8)];
template <int N> struct Fixed { static constexpr int value = N * 2; };
constexpr int pick(int i) { return table[i % 3]; }
int main(int argc, char**) {
  int rt = fib(argc + 9);
  Vec2 v = two + Vec2(argc, 3);
  Flags f = F_B | (argc > 5 ? F_A : F_C);
  printf("%d %d %d %d %d\n", table[0], table[2], (int)sizeof(buffer), Fixed<fib(4)>::value, pick(argc + 3));
  printf("%d %d %d %d %d\n", rt, v.x, v.y, v.dot(unit), (int)has(f, F_C));
  return 0;
}
