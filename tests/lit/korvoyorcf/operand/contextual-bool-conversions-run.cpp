// An operand of !, && or || converted to bool through a conversion
// function: the functions are ranked by their result's conversion to bool,
// so "operator bool" is chosen over "operator int*" (both explicit) or
// "operator long" (was refused as ambiguous, 420). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct Ptr {
  int* p;
  explicit operator int*() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};
struct Both {
  int v;
  operator long() const { return v; }
  operator bool() const { return v > 10; }
};
int main() {
  int x = 42;
  Ptr p{&x}, q{nullptr};
  Both small{3}, big{30};
  int r = 0;
  if (p) r += 1;
  if (!q) r += 2;
  if (p && !q) r += 4;
  if (q || p) r += 8;
  r += p ? 16 : 0;
  bool b(p);
  r += static_cast<bool>(q) ? 1000 : 32 * b;
  while (q) { r += 5000; break; }
  for (; p; p.p = nullptr) r += 64;
  if (small) r += 10000;
  if (!small && big) r += 128;
  r += (small || big) ? 256 : 0;
  printf("%d %ld\n", r, (long)small + 1L);
  return 0;
}
