// __builtin_alloca in C++ (the C++ library's std::to_string calls it) is
// expanded in place as in C: its call went to the builtin's mangled name,
// which no library defines. The program runs as g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool --c++11 -Xgnuversion=470 -I%S/../../../e2e/include -c %s -s %t/unit.o
// RUN: powerpc64-linux-gnu-nm %t/unit.o | FileCheck --check-prefix=SYMBOLS %s
// SYMBOLS-NOT: alloca
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+gnu_ext+bool --c++11 -Xgnuversion=470" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -mlong-double-64 -fsigned-char %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
#include <string.h>
template <class C> int fill(unsigned n, C c) {
  C *p = static_cast<C *>(__builtin_alloca(sizeof(C) * n));
  for (unsigned i = 0; i < n; ++i) p[i] = c + static_cast<C>(i);
  int sum = 0;
  for (unsigned i = 0; i < n; ++i) sum += p[i];
  return sum;
}
int main() {
  char *text = static_cast<char *>(__builtin_alloca(16));
  strcpy(text, "stack");
  printf("%s %d %d\n", text, fill(5, 'a'), fill(3, 100L) > 0);
  return 0;
}
