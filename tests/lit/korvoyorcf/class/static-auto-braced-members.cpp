// Static data members declared auto with a braced initializer deduce
// std::initializer_list of the elements' type, as every auto object does
// ("auto x{1}" as C++11 and C++14 first gave it; g++ takes a single
// element as its own type): a constexpr member keeps the list, a const one
// cannot have an in-class initializer, and the declared const stays on the
// list object. The run is diffed with the powerpc-linux-gnu-g++ build
// (forms both compilers deduce alike).
// RUN: %korvoyorcf -Xc=cp+bool --c++14 --display_error_number --no_code_gen -I%S/../../../e2e/include -DERRORS %s > %t.err 2>&1 || true
// RUN: FileCheck %s --implicit-check-not=error --implicit-check-not=warning --implicit-check-not="not available" < %t.err
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++14 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
#include <initializer_list>

struct S {
  static constexpr auto list = {1, 2, 3};
  static constexpr auto longs = {4L, 5L};
  static constexpr auto n = 9;
#ifdef ERRORS
  static const auto c = {1, 2};
  // CHECK: ([[@LINE-1]],24): error 1606: a member of type "const std::initializer_list<int>" cannot have an in-class initializer
  static constexpr auto mixed = {1, 2L};
  // CHECK: ([[@LINE-1]],36): error 1602: cannot deduce "auto" type
  static constexpr auto one{7};
  static_assert(sizeof(one) == sizeof(std::initializer_list<int>), "");
#endif
};
constexpr std::initializer_list<int> S::list;
constexpr std::initializer_list<long> S::longs;

#ifdef ERRORS
void assign() {
  const auto l = {1, 2};
  l = {3};
  // CHECK: ([[@LINE-1]],4): error 138: expression must be a modifiable lvalue
}
#endif

int main() {
  int s = 0;
  for (int x : S::list) s += x;
  long t = 0;
  for (long x : S::longs) t += x;
  printf("%d %d %ld %d\n", (int)S::list.size(), s, t, S::n);
  return 0;
}
