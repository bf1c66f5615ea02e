// A lambda's "mutable", exception specification and "->" result type
// with no parameter list before them: the same as after "()", with a
// warning, as g++ 12 takes them in C++11 mode (also after the
// introducer's attributes). g++ rejects "[x] constexpr {}" before C++17:
// so does this compiler. Output equals g++ -std=c++11's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-g++ -std=c++11 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -I%S/../../../e2e/include -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o0.out
// RUN: diff %t/ref.out %t/o0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o2.out
// RUN: diff %t/ref.out %t/o2.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DREJECT -I%S/../../../e2e/include %s 2>&1 | FileCheck --check-prefix=REJECT %s
#include <stdio.h>
int copies(int x) {
  auto f = [x] mutable { return ++x; };
  // CHECK: lambda-omitted-parameters-run.cpp([[@LINE-1]],15): warning 453: omission of "()" is nonstandard
  f();
  return f() * 10 + x;
}
int no_throw(int x) {
  auto f = [x] noexcept { return x; };
  // CHECK: lambda-omitted-parameters-run.cpp([[@LINE-1]],15): warning 453: omission of "()" is nonstandard
  auto g = [=] throw() { return x * 2; };
  // CHECK: lambda-omitted-parameters-run.cpp([[@LINE-1]],15): warning 453: omission of "()" is nonstandard
  return f() + g() + noexcept(f()) * 100;
}
int result(int x) {
  auto f = [x] -> long long { return x; };
  // CHECK: lambda-omitted-parameters-run.cpp([[@LINE-1]],15): warning 453: omission of "()" is nonstandard
  return (int)f() + (int)sizeof(f());
}
int all(int x) {
  auto f = [&x] __attribute__((noinline)) mutable noexcept -> int { return ++x; };
  // CHECK: lambda-omitted-parameters-run.cpp([[@LINE-1]],42): warning 453: omission of "()" is nonstandard
  f();
  return x + noexcept(f()) * 100;
}
int main() {
  printf("%d %d %d %d\n", copies(1), no_throw(2), result(3), all(4));
  return 0;
}
#ifdef REJECT
int bad(int x) {
  auto h = [x] constexpr { return x; };
  // REJECT: lambda-omitted-parameters-run.cpp([[@LINE-1]],15): error 1913: expected a "{" introducing a lambda body
  return h();
}
#endif
