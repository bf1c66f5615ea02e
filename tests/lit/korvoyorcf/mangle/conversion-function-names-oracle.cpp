// The external names of conversion functions to class, enumeration,
// pointer-to-class and reference types: "cv" and the type, written with
// the substitutions of the enclosing name (NS_ for the namespace, S0_ for
// the class). Our object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
namespace N {
struct A { int a; };
enum E { e1 };
struct B {
  operator A() const;
  operator E();
  operator N::B*();
  operator const A&();
};
}
struct G { int g; operator N::A(); };
N::B::operator N::A() const { A r = {1}; return r; }
N::B::operator N::E() { return e1; }
N::B::operator N::B*() { return this; }
N::B::operator const N::A&() { static A a = {2}; return a; }
G::operator N::A() { N::A r = {g}; return r; }
