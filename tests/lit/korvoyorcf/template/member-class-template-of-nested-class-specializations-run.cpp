// "template<> template<> struct X<int>::A::T2<char> {...}": an explicit
// specialization of a member class template of a class nested in a class
// template instance (two deep too), beside specializations of nested
// member classes ("template<> struct X<int>::A::B {...}"): the instance
// named uses it, the others the template's. Before, it stopped as not
// available. The values and the members' symbols are g++'s. A class on
// the way must be a member (136) and the last name a member template
// (866); a second definition is 248 (g++ refuses these too). (Member
// classes of a member class template's specialization, "X<int>::In<char>::B":
// member-classes-of-member-template-instances-run.cpp.)
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_ZN1X.*\)/\1/p' | sort > %t/ours.sym
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsigned-char -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_ZN1X.*\)/\1/p' | sort > %t/gxx.sym
// RUN: diff %t/gxx.sym %t/ours.sym
// RUN: FileCheck --check-prefix=SYMS %s < %t/ours.sym
// SYMS: _ZN1XIiE1A1B2T3IcE1fEv
// SYMS: _ZN1XIiE1A2T2IcE1fEv
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DERRORS %s 2>&1 | FileCheck --check-prefix=ERRORS %s --implicit-check-not='): error'
#ifndef ERRORS
#include <stdio.h>

template<class T> struct X {
  struct A {
    struct B {
      int b;
      int f() { return 1; }
      template<class U> struct T3 { U u; int f() { return 5; } };
    };
    template<class U> struct T2 { int t; int f() { return 3; } };
  };
};
template<> struct X<int>::A::B { long z[3]; int f() { return 11; } template<class U> struct T3 { int f() { return 15; } }; };
template<> template<> struct X<int>::A::T2<char> { char z[7]; int f() { return 13; } };
template<> template<> struct X<long>::A::B::T3<short> { short z[9]; int f() { return 25; } };

int main() {
  X<int>::A::B b;
  X<long>::A::B b2;
  X<int>::A::T2<char> t;
  X<int>::A::T2<int> t2;
  X<char>::A::T2<char> t3;
  X<long>::A::B::T3<short> s;
  X<long>::A::B::T3<char> s2;
  X<int>::A::B::T3<char> s3;
  printf("%d %d %d %d %d %d %d %d\n", b.f(), b2.f(), t.f(), t2.f(), t3.f(), s.f(), s2.f(), s3.f());
  printf("%d %d %d %d %d %d\n", (int)sizeof(b), (int)sizeof(b2), (int)sizeof(t), (int)sizeof(t2), (int)sizeof(s),
         (int)sizeof(s2));
  return 0;
}
#else
template<class T> struct X {
  struct A { template<class U> struct T2 { int t; }; };
};
// ERRORS: ([[@LINE+1]],37): error 136: class template "X<int>" has no member "Nope"
template<> template<> struct X<int>::Nope::T2<char> { int z; };
// ERRORS: ([[@LINE+1]],40): error 866: Q is not a template
template<> template<> struct X<int>::A::Q<char> { int z; };
template<> template<> struct X<long>::A::T2<char> { int z; };
// ERRORS: ([[@LINE+1]],41): error 248: class template "X<long>::A::T2<char>" has already been defined
template<> template<> struct X<long>::A::T2<char> { int y; };
#endif
