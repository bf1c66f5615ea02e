// Attributes right after a lambda's captures belong to its call operator,
// standard ones as well as GNU ones: noinline keeps it out of line at -O2
// (with or without a parameter list, a generic lambda's instances too),
// deprecated is reported at the call. One list of one notation is read
// there; a list of the other notation that follows is read where
// attributes after a parameter list stand (a standard one then belongs to
// the operator's type). Output equals g++ -std=c++14's.
// g++ 12 loses the attributes written there when "mutable" follows the
// parameter list; they are kept here ("counted" stays a call).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-g++ -std=c++14 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -I%S/../../../e2e/include -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o0.out
// RUN: diff %t/ref.out %t/o0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14 -O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o2.out
// RUN: diff %t/ref.out %t/o2.out
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool --c++14 -Xgnuversion=490 -I%S/../../../e2e/include --display_error_number -O2 -s %t/o2.s %s 2>&1 | FileCheck --check-prefix=DIAG %s --implicit-check-not=warning --implicit-check-not=error
// RUN: FileCheck --input-file=%t/o2.s %s
// RUN: not %korvoyorcf -Xc=cp+gnu_ext+bool --c++14 -Xgnuversion=490 -DREJECT -I%S/../../../e2e/include --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=REJECT %s
#include <stdio.h>

int use(int x) {
  auto once = [] __attribute__((noinline)) (int k) { return k + 1; };
  auto plain = [](int k) { return k + 2; };
  long n = 7;
  auto counted = [n] __attribute__((noinline)) (int k) mutable noexcept -> long { return k * 3 + n++; };
  auto bare = [x] __attribute__((noinline)) { return x * 5; };
  auto standard = [] [[gnu::noinline]] (int k) { return k - 4; };
  auto half = [] __attribute__((noinline)) (auto k) { return k / 2; };
  auto two = [] __attribute__((unused)) __attribute__((noinline)) { return 2; };
  return once(x) + plain(x) + counted(x) + counted(x) + bare() + standard(x) + half(x) + half(9LL) + two();
}
// CHECK-LABEL: ._Z3usei:
// CHECK-DAG:   bl ._ZZ3useiENKUliE_clEi
// CHECK-DAG:   bl ._ZZ3useiENUliE1_clEi
// CHECK-DAG:   bl ._ZZ3useiENKUlvE2_clEv
// CHECK-DAG:   bl ._ZZ3useiENKUliE3_clEi
// CHECK-DAG:   bl ._ZZ3useiENKUlT_E4_clIiEEDaS_
// CHECK-DAG:   bl ._ZZ3useiENKUlT_E4_clIxEEDaS_
// CHECK-DAG:   bl ._ZZ3useiENKUlvE5_clEv
// CHECK:       .size ._Z3usei
// RUN: FileCheck --check-prefix=FOLDED --input-file=%t/o2.s %s
// FOLDED-LABEL: ._Z3usei:
// FOLDED-NOT:   bl ._ZZ3useiENKUliE0_clEi
// FOLDED:       .size ._Z3usei

// An attribute that does not apply to a function is reported once, not
// for each of a generic lambda's instances.
int more(int x) {
  auto same = [] __attribute__((packed)) (auto k) { return k; };
  // DIAG-DAG: lambda-introducer-attributes-run.cpp([[@LINE-1]],{{[0-9]+}}): warning 1990: attribute "packed" does not apply here
  auto old = [] [[deprecated]] { return 6; };
  auto cold = [] __attribute__((cold)) [[gnu::noinline]] { return 7; };
  // DIAG-DAG: lambda-introducer-attributes-run.cpp([[@LINE-1]],{{[0-9]+}}): warning 1990: attribute "noinline" does not apply here
  return same(x) + same(2LL) + same('c') + old() + cold();
  // DIAG-DAG: lambda-introducer-attributes-run.cpp([[@LINE-1]],{{[0-9]+}}): warning 1229: function "lambda []()->int::operator()() const" (declared at line [[@LINE-4]]) was declared deprecated
}

#ifdef REJECT
// The second list is read after the missing parameter list, as g++ reads
// it: the parameter list after it is an error.
int bad(int x) {
  auto w = [] __attribute__((noinline)) [[gnu::noinline]] (int k) { return k; };
  // REJECT: lambda-introducer-attributes-run.cpp([[@LINE-1]],{{[0-9]+}}): error 1913: expected a "{" introducing a lambda body
  return w(x);
}
#endif

int main() {
  printf("%d %d %d\n", use(5), use(-3), more(4));
  return 0;
}
