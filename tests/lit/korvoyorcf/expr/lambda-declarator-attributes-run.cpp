// Attributes after a lambda's parameter list (after "mutable" and the
// exception specification, before "->"). GNU ones belong to the call
// operator as they do to any function: noinline keeps it out of line at
// -O2, always_inline and unused are taken, a generic lambda's instances
// get them too. A standard attribute there belongs to the call
// operator's type: gnu::noinline does not apply to a type and is dropped
// with a warning, as g++ drops it. Output equals g++ -std=c++14's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-g++ -std=c++14 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -I%S/../../../e2e/include -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o0.out
// RUN: diff %t/ref.out %t/o0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14 -O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o2.out
// RUN: diff %t/ref.out %t/o2.out
// RUN: %korvoyorcf -Xc=cp+bool --c++14 -I%S/../../../e2e/include --display_error_number -O2 -s %t/o2.s %s 2>&1 | FileCheck --check-prefix=DIAG %s --implicit-check-not=warning --implicit-check-not=error
// RUN: FileCheck --input-file=%t/o2.s %s
#include <stdio.h>

int use(int x) {
  auto plain = [](int k) [[gnu::noinline]] { return k + 1; };
  // DIAG: lambda-declarator-attributes-run.cpp([[@LINE-1]],{{[0-9]+}}): warning 1111: unknown attribute "noinline"
  auto twice = [](int k) __attribute__((noinline)) { return k * 2; };
  long n = 7;
  auto thrice = [n](int k) mutable noexcept __attribute__((noinline)) -> long { return k * 3 + n++; };
  auto less = [](int k) __attribute__((unused, always_inline)) { return k - 1; };
  auto half = [](auto k) __attribute__((noinline)) { return k / 2; };
  return plain(x) + twice(x) + thrice(x) + thrice(x) + less(x) + half(x) + half(9L);
}
// The noinline operators stay calls (the generic one's instances too);
// the others are folded in.
// CHECK-LABEL: ._Z3usei:
// CHECK-DAG:   bl ._ZZ3useiENKUliE0_clEi
// CHECK-DAG:   bl ._ZZ3useiENUliE1_clEi
// CHECK-DAG:   bl ._ZZ3useiENKUlT_E3_clIiEEDaS_
// CHECK-DAG:   bl ._ZZ3useiENKUlT_E3_clIlEEDaS_
// CHECK:       .size ._Z3usei
// RUN: FileCheck --check-prefix=FOLDED --input-file=%t/o2.s %s
// FOLDED-LABEL: ._Z3usei:
// FOLDED-NOT:   {{bl ._ZZ3useiENKUliE_clEi|bl ._ZZ3useiENKUliE2_clEi}}
// FOLDED:       .size ._Z3usei

struct Counter {
  int base;
  int add(int k) {
    return [this](int j) __attribute__((noinline)) { return base + j; }(k);
  }
};

int main() {
  Counter c{40};
  printf("%d %d %d\n", use(5), use(-3), c.add(2));
  return 0;
}
