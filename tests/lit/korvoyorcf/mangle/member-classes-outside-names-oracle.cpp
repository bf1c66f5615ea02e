// The external names of members of member classes defined outside their
// class ("struct O::I {...}"): nested in the enclosing class's name, so
// that two classes' member classes of one name stay apart, in namespaces
// and for the member classes of class template instances.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

struct O { struct I; };
struct P { struct I; };
struct O::I { int g(); static int n; };
struct P::I { int g(); static int n; };
int O::I::g() { return 1; }
int P::I::g() { return 2; }
int O::I::n = 1;
int P::I::n = 2;
namespace ns {
struct Q { struct I; };
}
struct ns::Q::I { int h(); };
int ns::Q::I::h() { return 3; }

template <class T> struct A { struct B; };
template <class T> struct A<T>::B { T g(T x) { return x; } };
int use() {
  A<int>::B b;
  A<long>::B c;
  return b.g(1) + (int)c.g(2);
}
