// EXCEPTIONS
// Exception specifications that allow nothing: a noexcept routine and a
// throw() routine that catch inside themselves, and a noexcept routine an
// exception would leave: the program ends in terminate (abort) without
// destroying the routine's objects.
#include <stdio.h>
struct Guard { ~Guard() { printf("guard destroyed\n"); } };
int thrower(int k) { if (k) throw k; return 0; }
int safe(int k) noexcept {
  try { return thrower(k); } catch (int v) { return -v; }
}
void empty_spec(int k) throw() { printf("empty_spec %d\n", safe(k)); }
void violates(int k) noexcept {
  Guard g;
  thrower(k);
}
int main() {
  empty_spec(3);
  printf("before\n");
  fflush(stdout);
  try {
    violates(1);
  } catch (...) {
    printf("not reached\n");
  }
  return 0;
}
