// Literal operator templates: a number with the suffix calls the
// template's instance whose arguments are the characters of its spelling
// (integers in any base, floating literals, digit separators left out of
// C++11); constexpr ones give constants.
#include <stdio.h>
template <char... C> constexpr int operator"" _count() { return sizeof...(C); }

constexpr unsigned binary_value(unsigned acc) { return acc; }
template <class... T> constexpr unsigned binary_value(unsigned acc, char c, T... rest) {
  return binary_value(acc * 2 + (c - '0'), rest...);
}
template <char... C> constexpr unsigned operator"" _b() { return binary_value(0, C...); }

template <char... C> struct Spelling {
  static void print() {
    const char text[] = {C..., '\0'};
    printf("spelled \"%s\"\n", text);
  }
};
template <char... C> int operator"" _show() {
  Spelling<C...>::print();
  return sizeof...(C);
}

static_assert(1234_count == 4 && 101_b == 5, "constant");
int table[11111111_b];

int main() {
  printf("%d %d %d\n", 7_count, 0x1F_count, 2.50_count);
  printf("%u %u %d\n", 101_b, 11111111_b, (int)sizeof table);
  printf("%d %d\n", 42_show, 1.5e3_show);
  return 0;
}
