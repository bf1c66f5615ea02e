// decltype operands of function template signatures that g++ names
// otherwise than ours did (a link failure against g++'s objects):
// - a member function called on a cast of a parameter
//   ("const_cast<S&>(t).g()") was spelled by its name, where the cast's
//   type is known and g++ spells the function's external name;
// - a braced cast over no parameter that calls a constructor ("S{1}") was
//   "tl1SLi1EE" for g++'s "cv1SilLi1EE" (an aggregate's, "A{1, 2}", and
//   one over a parameter, "S{t}", "S{N}", stay "tl");
// - an operator function called by name ("t.operator+(t).m",
//   "t.operator int()", "operator*(t, t)", "&T::operator()") stopped with
//   "not available yet": "on" and the operator's code, "oncv" and the
//   type ("operator new(sizeof(T))" the function it picks, "L_ZnwjE");
// - a member function called from a member template ("g(t)", "M::g(t)")
//   stopped, as did overloaded ones ("h(t)"): "(*this).g", g++'s
//   "cldtdefpTL_ZNKS_1gEiEfp_E";
// - "(&fn)(t)" kept the "ad" g++ leaves out.
// The other unit defines the instances (explicit instantiations), this one
// only calls them: the program links across the names and runs as the GNU
// build does; both units' names are g++'s.
// UNIT: Inputs/cast-operator-and-member-call-operands-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours-other.o %S/Inputs/cast-operator-and-member-call-operands-other.cpp
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref-other.o %S/Inputs/cast-operator-and-member-call-operands-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-mo-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-mo-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: powerpc64-linux-gnu-nm %t/ours-other.o | sed -n 's/^.* [A-Za-mo-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours-other.txt
// RUN: powerpc-linux-gnu-nm %t/ref-other.o | sed -n 's/^.* [A-Za-mo-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref-other.txt
// RUN: diff %t/ref-other.txt %t/ours-other.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _Z2b1IiEDTplcldtcv1SilLi1EEL_ZNKS0_1gEvEEfp_ET_
// CHECK: _Z2b4IiEDTpldttl1ALi1ELi2EE1afp_ET_
// CHECK: _Z2b6ILi4EEDtdttl1ST_E1mEv
// CHECK: _Z2c1I1SEDTcldtccRS0_fp_L_ZNKS0_1gEvEEET_
// CHECK: _Z2c5IiEDTcldttl1Sfp_EL_ZNKS0_1gEvEEET_
// CHECK: _Z2o1I1SEDtdtcldtfp_onplfp_E1mET_
// CHECK: _Z2o4I1SEDTcldtfp_oncviEET_
// CHECK: _Z2o5I1SEDTclonmlfp_fp_EET_
// CHECK: _Z2o8I1SEDTadsrT_onclES1_
// CHECK: _Z2o9IiEDTclL_ZnwjEstT_EES0_
// CHECK: _Z2p1IiEDTclL_Z2fniEfp_EET_
// CHECK: _ZN1CIiE2n1IiEEDTcldtdefpTL_ZNKS0_1gEiEfp_EET_
// CHECK: _ZN1M2m2IiEEDTcldtdefpT1hfp_EET_
// CHECK: _ZN1M2m4IiEEDTcldtdefpTL_ZNKS_1gEiEfp_EET_
// OUT: 6 6 6 3 4
// OUT: 2 12 8 4 6 4
// OUT: 10 -5 35 105 25 10 4 31 15
// OUT: 15 10 3 15 30 18
// OUT: 1
#include <stdio.h>
#include "Inputs/cast-operator-and-member-call-operands.h"
int main() {
  S s(5);
  M mm = {5};
  C<int> cc = {10};
  printf("%d %d %d %d %d\n", c1(s), c2(s), c3(s), c4(2), c5(3));
  printf("%d %ld %d %d %d %d\n", b1(0), b2(10L), b3(1), b4(2), b5(3), b6<4>());
  printf("%d %d %d %d %d %d %d %d %d\n", o1(s), o2(s).m, o3(s), o4(s), o5(s).m, o6(&s).m, o7(s), p1(1), (s.*o8(s))(3));
  printf("%d %d %d %d %d %d\n", mm.m1(10), mm.m2(2), mm.m2(2L), mm.m3(5), mm.m4(10), cc.n1(7));
  void* raw = o9(4);
  printf("%d\n", raw != 0);
  operator delete(raw);
  return 0;
}
