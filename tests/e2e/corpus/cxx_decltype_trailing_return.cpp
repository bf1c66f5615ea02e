// decltype and trailing return types: declared types of names and members,
// references for parenthesized lvalues, call result types, a return type
// that names a parameter, member functions and a function pointer declared
// with "->"; noexcept functions called as any other.
#include <stdio.h>

struct Pair {
  int first;
  long second;
  auto sum() const -> long { return first + second; }
  auto scale(int k) -> Pair&;
};
auto Pair::scale(int k) -> Pair& {
  first *= k;
  second *= k;
  return *this;
}

auto twice(int a) -> decltype(a) { return 2 * a; }
long widen(int v) noexcept { return v + 1000L; }
auto pick() -> long (*)(int) { return widen; }

int main() {
  int i = 5;
  decltype(i) j = i + 1;    // int
  decltype((i)) r = i;      // int&
  r = 40;
  Pair p = {3, 4};
  decltype(p.second) s = 7;  // long
  decltype(twice(1)) t = twice(21);
  auto (*fp)(int) -> int = twice;
  long (*w)(int) = pick();
  p.scale(2);
  printf("%d %d %d %ld %d %d %ld %ld %d\n", i, j, r, s, t, fp(8), w(1), p.sum(),
         (int)(sizeof(decltype(p.second)) + sizeof(decltype(i))));
  return 0;
}
