// GNU's built-in "__integer_pack(N)..." in a non-type pack's arguments gives
// the elements 0 to N-1 (std::_Build_index_tuple builds std::bind's and
// std::tuple's index lists so); none for 0. Before: "identifier
// __integer_pack is undefined". The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+gnu_ext+bool+wchar_t --c++11 -w" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// Without the "...", and a count past any program's, are errors:
// RUN: not %korvoyorcf -Xc=cp+gnu_ext --c++11 --display_error_number --no_code_gen -DERRORS %s > %t/errors.out 2>&1
// RUN: FileCheck %s < %t/errors.out
#ifndef ERRORS
#include <stdio.h>
template <unsigned... I> struct seq { static const unsigned count = sizeof...(I); };
template <unsigned N> struct build { typedef seq<__integer_pack(N)...> type; };
template <unsigned... I> unsigned sum(seq<I...>) { unsigned s = 0; unsigned v[] = {0u, (I * 10 + 1)...}; for (unsigned x : v) s += x; return s; }
int main() {
  printf("%u %u %u\n", build<0>::type::count, build<5>::type::count, sum(build<4>::type()));
  return 0;
}
#else
template <int... I> struct ints {};
template <int N> struct unexpanded { typedef ints<__integer_pack(N)> type; };
// CHECK: error 2074: parameter pack "__integer_pack" was referenced but not expanded
unexpanded<3>::type u;
template <int N> struct huge { typedef ints<__integer_pack(N)...> type; };
// CHECK: error 144: program too large or complicated to compile
huge<2000000000>::type h;
#endif
