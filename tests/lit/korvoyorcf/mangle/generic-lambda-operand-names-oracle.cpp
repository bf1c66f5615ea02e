// Generic lambdas whose signature has decltype over their "auto"
// parameters ("-> decltype(x + 1.0)", "decltype(s.m)", "decltype(sizeof(x))")
// or an array bound over them ("char (*)[sizeof(x) + 1]") are named as
// g++ names them: the closure after its call operator template
// ("UlT_PAplszfp_Li1E_cE8_"), the call operator as the template's instance
// with the expression for its result ("DTplfp_Ld3ff0000000000000EE"), each
// parameter "fp" by its place. Before, such a lambda was named after its
// instances' parameter types ("UlvE_clEi").
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _ZZ3usevENKUlT_E0_clIiEEiS_
// CHECK: _ZZ3usevENKUlT_E2_clI1SEEDtdtfp_1mES_
// CHECK: _ZZ3usevENKUlT_E4_clIiEEDTfp_ES_
// CHECK: _ZZ3usevENKUlT_E6_clIiEEDTszfp_ES_
// CHECK: _ZZ3usevENKUlT_E7_clIiEEDTplfp_Li1EES_
// CHECK: _ZZ3usevENKUlT_E9_clIiEEDTplfp_Ld3ff0000000000000EES_
// CHECK: _ZZ3usevENKUlT_E_clIiEEDcS_
// CHECK: _ZZ3usevENKUlT_PAplszfp_Li1E_cE8_clIiEEDaS_S1_
// CHECK: _ZZ3usevENKUlT_T0_E1_clIidEEDTmlfp_fp0_ES_S0_
// CHECK: _ZZ3usevENKUlT_iE3_clI1SEEDTcldtfp_1ffp0_EES_i
// CHECK: _ZZ3usevENKUliT_E5_clIcEEDTplfp0_fp_EiS_
struct S { int m; double f(int) { return 1; } };
void use() {
  auto a = [](auto x) -> decltype(auto) { return x; }; a(1);
  auto b = [](auto x) -> decltype(1 + 2) { return 0; }; b(1);
  auto c = [](auto x, auto y) -> decltype(x * y) { return x * y; }; c(1, 2.0);
  auto d = [](auto s) -> decltype(s.m) { return s.m; }; d(S());
  auto e = [](auto s, int k) -> decltype(s.f(k)) { return 0; }; e(S(), 1);
  auto f = [](auto x) -> decltype((x)) { return x; }; int i = 0; f(i);
  auto k = [](int n, auto x) -> decltype(x + n) { return x; }; k(1, 'c');
  auto m = [](auto x) -> decltype(sizeof(x)) { return 0; }; m(1);
  auto n = [](auto x) noexcept(noexcept(x + 1)) -> decltype(x + 1) { return x; }; n(1);
  auto p = [](auto x, char (*)[sizeof(x) + 1]) { return 0; }; p(1, nullptr);
  auto q = [](auto x) -> decltype(x + 1.0) { return x + 1.0; }; q(1);
}
