// An explicit specialization of a member class of an instance made before
// ("X<int>::In<char> used; template<> template<> struct
// X<int>::In<char>::B {...}"), of a class nested in one, and of a member
// class of a class template instance: the member class is made only when
// used, so the specialization stands. Before, each was 248 (already
// defined). After a use it is 795 (g++: specialization after
// instantiation), a second specialization 248. The template's definitions
// of the members of a specialized member class ("template<class T> int
// Y<T>::B::s = 7;") are not the specialization's: they were made for it,
// refused as second definitions (248), also for a specialization before
// the instance. A member class defined outside its template, whose nested
// class is specialized ("template<> struct Z<long>::Out::Deep"), is still
// the template's: its members are weak, as g++ makes them (they were strong
// definitions, so two units using one would not link).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | FileCheck --check-prefix=SYMS %s
// SYMS-DAG: W ._ZN1ZIlE3Out1gEv
// SYMS-DAG: T ._ZN1YIsE1B1uEv
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen --display_error_number -DBAD %s > %t/bad.out 2>&1
// RUN: FileCheck %s < %t/bad.out --implicit-check-not='): error'
// RUN: not powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -DBAD %s > %t/gxx-bad.out 2>&1
// RUN: grep -c 'error:' %t/gxx-bad.out | grep -qx 3
extern "C" int printf(const char*, ...);
template <class T> struct X {
  template <class U> struct In {
    struct B { int v() { return 1; } };
    struct C { struct D { int v() { return 3; } }; int v() { return 4; } };
  };
};
template <class T> struct Y {
  struct B { T t; int v() { return 5; } static int s; int u(); };
  int w() { return 6; }
};
template <class T> int Y<T>::B::s = 7;
template <class T> int Y<T>::B::u() { return 9; }
template <> struct Y<short>::B { int v() { return 51; } int u(); static int s; };
int Y<short>::B::u() { return 61; }
int Y<short>::B::s = 71;
X<int>::In<char> used;
Y<int> y;
#ifdef BAD
X<int>::In<char>::B b;
template <> template <> struct X<int>::In<char>::B { int v() { return 2; } };
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 795: explicit specialization of class "X<int>::In<char>::B" must precede its first use
template <> template <> struct X<int>::In<char>::C { int v() { return 2; } };
template <> template <> struct X<int>::In<char>::C { int v() { return 3; } };
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 248: class "X<int>::In<char>::C" has already been defined
Y<int>::B yb;
template <> struct Y<int>::B { int v() { return 8; } };
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 795: explicit specialization of class "Y<int>::B" must precede its first use
#else
template <> template <> struct X<int>::In<char>::B { int v() { return 2; } };
template <> template <> struct X<int>::In<char>::C::D { int v() { return 30; } };
Y<char> yc;
template <> struct Y<char>::B { int v() { return 50; } int u(); static int s; };
int Y<char>::B::u() { return 60; }
int Y<char>::B::s = 70;
template <class T> struct Z { struct Out; };
template <class T> struct Z<T>::Out { struct Deep { int f() { return 2; } }; int g(); };
template <class T> int Z<T>::Out::g() { Deep d; return d.f() + 100; }
template <> struct Z<long>::Out::Deep { int f() { return 20; } };
int main() {
  Z<long>::Out zo; Z<char>::Out zc;
  printf("%d %d\n", zo.g(), zc.g());
  X<int>::In<char>::B a; X<int>::In<long>::B b; X<int>::In<char>::C c; X<int>::In<char>::C::D d;
  printf("%d %d %d %d\n", a.v(), b.v(), c.v(), d.v());
  Y<char>::B e; Y<long>::B f; Y<short>::B g;
  printf("%d %d %d %d %d %d %d %d\n", e.v(), e.u(), Y<char>::B::s, f.v(), f.u(), Y<long>::B::s, y.w(), yc.w());
  printf("%d %d %d\n", g.v(), g.u(), Y<short>::B::s);
  printf("%d\n", X<int>::In<char>::B().v());
  return 0;
}
#endif
