// A throw expression as an arm of ?: gives the other arm's value and type
// ("b ? a / b : throw Err{}", the C++11 constexpr idiom; was error 42):
// the throw runs only when its arm is chosen, with a constant condition
// too; a constexpr function with such a return still evaluates. The values
// are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// EXCEPTIONS
#include <stdio.h>
struct Err { int code; };
int check(int x) { return x >= 0 ? x * 2 : throw Err{x}; }
int pick(int x) { return x == 0 ? throw 7 : 100 / x; }
constexpr int safe_div(int a, int b) { return b ? a / b : throw Err{-1}; }
static_assert(safe_div(9, 3) == 3, "");
double half(double v) { return v > 0 ? v / 2 : throw "negative"; }
int konst() { return 1 ? 5 : throw 1; }
int konst2() { try { return 0 ? 5 : throw 2; } catch (int e) { return e * 100; } }
void both(int x) { x ? throw 1 : throw 2; }
int main() {
  int out = 0;
  for (int i = -1; i <= 1; ++i) {
    try { out = out * 10 + check(i); } catch (Err e) { out = out * 10 + 9; printf("caught %d\n", e.code); }
    try { out += pick(i); } catch (int k) { out += k * 1000; }
  }
  try { half(-1); } catch (const char* m) { printf("%s\n", m); }
  int which = 0;
  try { both(0); } catch (int e) { which = e; }
  long long ll = out ? 1LL << 40 : throw 1;
  printf("%d %d %g %d %d %d %lld\n", out, safe_div(20, 4), half(5), konst(), konst2(), which, ll);
  return 0;
}
