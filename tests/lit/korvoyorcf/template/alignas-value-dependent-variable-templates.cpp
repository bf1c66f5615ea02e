// alignas over an expression of a variable template's parameters
// ("N*2", "(N+1)...", a conditional, sizeof times N) is computed for each
// instance; it stopped with "expression must have a constant value" at
// the template. The instances' alignments are g++'s. A non-constant
// operand is an error at the template, a wrong value at the instance.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 -s %t/ours.s %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -S %s -o %t/gxx.s
// RUN: grep -B1 -e "^_Z.*:$" %t/ours.s | grep -v '^--' | paste - - | sed 's/[[:space:]]\+/ /g' | sort -k3 > %t/ours.align
// RUN: grep -B3 -e "^_Z.*:$" %t/gxx.s | grep -E "align|^_Z" | paste - - | sed 's/[[:space:]]\+/ /g' | sort -k3 > %t/gxx.align
// RUN: diff %t/gxx.align %t/ours.align
// RUN: FileCheck %s < %t/ours.align
// CHECK: .align 4 _Z1wILi8EE:
// CHECK: .align 3 _Z1xIJLi7EEE:
// CHECK: .align 6 _Z1zILi16EE:
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 --no_code_gen -DERRORS %s 2>&1 | FileCheck --check-prefix=ERR %s --implicit-check-not=error
// ERR: ([[@LINE+13]],{{[0-9]+}}): error: expression must have a constant value
// ERR: ([[@LINE+13]],{{[0-9]+}}): error: invalid alignment value specified by attribute
// ERR: detected during instantiation of "char r"
// ERR: ([[@LINE+12]],{{[0-9]+}}): error: expression must have a constant value
// ERR: detected during instantiation of "char s"
template<int N> alignas(N*2) char w;
template<int... N> alignas((N+1)...) char x;
template<int N> alignas(N) char y;
template<int N> alignas(N < 8 ? 16 : N*4) int z = N;
template<int N> alignas(sizeof(int) * N) char v[3];
void* p[] = { &w<8>, &w<2>, &x<1,3>, &x<7>, &x<3,0,15>, &y<4>, &z<4>, &z<16>, &v<4> };
#ifdef ERRORS
int k;
template<int N> alignas(k) char q;
template<int N> alignas(N*3) char r;
template<int N> alignas(N+k) char s;
void* e[] = { &q<1>, &r<2>, &s<4> };
#endif
