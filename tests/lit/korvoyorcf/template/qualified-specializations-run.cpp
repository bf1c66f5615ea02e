// Explicit specializations and instantiations named with qualified names:
// "::f<int>" (the global qualifier under a template header), "N::f<int>",
// conversion function templates of a class and of a class template's
// instance ("template<> X::operator int() const", "template<> template<>
// X<int>::operator int() const", "template X::operator long() const;"),
// member function templates of a plain class instantiated explicitly
// ("template int S::g<char>(char);") and literal operator templates
// ("template<> int operator"" _n<'4', '2'>()"), operator function templates
// named with their arguments through a class or namespace
// ("template<> int Ops::operator()<int>(int) const", "template bool
// N::operator==<N::Q>(N::Q, N::Q);"). The other unit defines the
// templates this one only declares and instantiates them: the program
// links only when each directive made its instance there. Before, each
// form stopped as not available (or was refused: 486, 245, 148, 503).
// UNIT: Inputs/qualified-specializations-other.cpp
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s %S/Inputs/qualified-specializations-other.cpp -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/other.o %S/Inputs/qualified-specializations-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/other.o | FileCheck --check-prefix=OTHER %s
// OTHER-DAG: W ._Z5twiceIlEiT_
// OTHER-DAG: W ._Z5twiceIsEiT_
// OTHER-DAG: W ._ZN1N6thriceIlEEiT_
// OTHER-DAG: W ._ZNK4ConvcvT_IlEEv
// OTHER-DAG: W ._ZNK4ConvcvT_IdEEv
// OTHER-DAG: W ._ZNK4Conv3getIcEEiT_
// OTHER-DAG: W ._ZNK4Conv3getIsEEiT_
// OTHER-DAG: W ._ZNK3BoxIiEcvT_IlEEv
// OTHER-DAG: W ._ZNK3BoxIsEcvT_IiEEv
// OTHER-DAG: W ._ZNK3OpsclIlEEiT_
// OTHER-DAG: W ._ZNK3OpseqIlEEbT_
// OTHER-DAG: W ._ZN1NeqINS_1QEEEbT_S2_
extern "C" int printf(const char*, ...);
#include "Inputs/qualified-specializations.h"
template <class T> int one(T) { return 1; }
template <> int ::one<int>(int) { return 10; }
template <> int ::one(char) { return 11; }
namespace N {
template <class T> int four(T) { return 4; }
}
template <> int N::four<int>(int) { return 40; }
template <> int N::four(char) { return 41; }
// Specializations of the conversion templates the other unit defines.
template <> Conv::operator int() const { return v + 100; }
template <> int Conv::get<int>(int t) const { return v - t; }
template <> template <> Box<int>::operator int() const { return v + 200; }
template <> template <> Box<int>::operator char() const { return 'z'; }
// A conversion template beside a plain conversion function of the same
// type: the specialization is the template's, the plain one stays.
struct Both {
  template <class T> operator T() const { return T(1); }
  operator long() const { return 2; }
};
template <> Both::operator long() const { return 3; }
template <> int Ops::operator()<int>(int t) const { return v * 1000 + t; }
template <> bool Ops::operator==(char) const { return true; }
template <> bool N::operator==<N::P>(N::P, N::P) { return false; }
template <char...> int operator"" _n();
template <> int operator"" _n<'4', '2'>() { return 42; }
template <> int operator"" _n<'7'>() { return 7; }
template <char... C> int operator"" _n() { return 1000 + static_cast<int>(sizeof...(C)); }
int main() {
  printf("%d %d %d %d\n", one(1), one('a'), one(1.0), ::one(2));
  printf("%d %d %d\n", N::four(1), N::four('a'), N::four(1L));
  printf("%d %d %d\n", twice(5L), twice(static_cast<short>(6)), N::thrice(7L));
  Conv c{5};
  int i = c;
  long l = c;
  double d = c;
  printf("%d %ld %g %d %d %d\n", i, l, d, c.get(2), c.get('\3'), c.get(static_cast<short>(4)));
  Box<int> b{3};
  Box<short> s{4};
  int bi = b;
  long bl = b;
  char bc = b;
  int si = s;
  printf("%d %ld %c %d\n", bi, bl, bc, si);
  Both both;
  long bo = both;
  int bt = both;
  printf("%ld %d\n", bo, bt);
  printf("%d %d %d\n", 42_n, 7_n, 123_n);
  Ops o{3};
  N::Q q1{1}, q2{1};
  N::P p1{1}, p2{1};
  printf("%d %d %d %d %d %d\n", o(2), o(2L), o == 3L, o == 'x', q1 == q2, p1 == p2);
  return 0;
}
