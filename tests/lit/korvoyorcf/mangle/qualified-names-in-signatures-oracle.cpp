// The external names of function templates whose signatures name
// qualified names in expressions: a namespace's function (spelled as its
// name alone, with its template arguments, through nested namespaces), a
// member of a class of a namespace ("sr" and the class), a class template
// of a namespace constructed, std::tuple_size<T>::value. Our object's
// symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z[0-9]' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z[0-9]' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _Z2a1IiEDTplsrSt10tuple_sizeIT_E5valueLi1EES1_
// CHECK: _Z2a2IiEDTcl1hIT_EcvS0__EEES0_
// CHECK: _Z2a7IiEDTclsrN1n1KE1scvT__EEES2_

namespace std { template <class T> struct tuple_size { static const unsigned value = 3; }; template <class T> T &&declval(); }
namespace n { template <class T> long h(T); template <class T> struct V { typedef int type; }; namespace m { int z(int); } }
template <class T> int take(T);
namespace n { struct K { template <class T> static int s(T); }; }
template <class T> decltype(std::tuple_size<T>::value + 1) a1(T) { return 0; }
template <class T> decltype(n::h<T>(T())) a2(T) { return 0; }
template <class T> decltype(typename n::V<T>::type() + T()) a3(T) { return 0; }
template <class T> decltype(n::V<T>(), T()) a4(T) { return 0; }
template <class T> decltype(n::m::z(T())) a5(T) { return 0; }
template <class T> decltype(take(std::declval<T>())) a6(T) { return 0; }
template <class T> decltype(n::K::s(T())) a7(T) { return 0; }
int main() { return a1(1) + a2(2) + a3(3) + a4(4) + a5(5) + a6(6) + a7(7); }
