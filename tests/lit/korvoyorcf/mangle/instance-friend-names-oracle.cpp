// A friend function a class template defines belongs to the namespace
// enclosing the class, however the instance that declares it came about:
// its name carries that namespace (_ZN1N4peekERKNS_2ItIiEE), also when the
// instance is made by a use at global scope or in another namespace. Before,
// such a friend was named as a global function (_Z4peekRKN1N2ItIiEE), the
// name of a global function of the same signature: the two clashed in one
// object ("multiply defined") and, across units, one was silently taken for
// the other. Our object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -Xgnuversion=470 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK-DAG: _Z4peekRKN1N2ItIiEE
// CHECK-DAG: _ZN1N4peekERKNS_2ItIiEE
// CHECK-DAG: _ZN1NneERKNS_2ItIiEES3_
// CHECK-DAG: _ZN1N1M4nameERKNS0_4ItemIcEE
namespace N {
template <class T> struct It {
  T v;
  friend bool operator!=(const It &a, const It &b) { return a.v != b.v; }
  friend int peek(const It &a) { return (int)a.v + 5; }
};
namespace M {
template <class T> struct Item {
  friend int name(const Item &) { return 3; }
};
}  // namespace M
struct P {
  int v;
  friend int see(const P &p) { return p.v; }
};
}  // namespace N
namespace O {
int inO(N::M::Item<char> i) { return name(i); }
}  // namespace O
int use(N::It<int> a, N::It<int> b, N::P p) { return (a != b) + peek(a) + see(p); }
// A global function of the friend's signature is another function.
int peek(const N::It<int> &a) { return a.v + 7; }
