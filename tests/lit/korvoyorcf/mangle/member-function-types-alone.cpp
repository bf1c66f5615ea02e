// A member function's own type as a template argument (deduced from a
// pointer to member, as std::function's member-pointer handling does):
// named as a function type with the member's cv-qualifiers before it, as
// g++ names it. Before, its name was "not available".
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -fno-exceptions -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z[_A-Za-z0-9]*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z[_A-Za-z0-9]*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _ZN1SIFiiEE1fEv
// CHECK: _ZN1SIKFiiEE1fEv
// CHECK: _ZN1SIKFvRiEE1fEv
// CHECK: _ZN1SIVKFvvEE1fEv
struct Obj {
  int get(int x) const { return x; }
  int put(int) { return 0; }
  void both() const volatile {}
  void ref(int&) const {}
};
template <class T> struct traits;
template <class T, class C> struct traits<T C::*> { typedef T type; };
template <class T> struct S { static int f() { return 1; } };
int main() {
  return S<traits<decltype(&Obj::get)>::type>::f() + S<traits<decltype(&Obj::put)>::type>::f() +
         S<traits<decltype(&Obj::both)>::type>::f() + S<traits<decltype(&Obj::ref)>::type>::f();
}
