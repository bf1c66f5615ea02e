// The external names of routines with pointer-to-member parameters: data
// and function members, cv- and ref-qualified member functions, and the
// substitutions of repeated member pointer types, their classes and their
// function types. Our object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

struct S {
  int a;
  int f(int);
  int g() const;
  int h() &;
  int k() const volatile &&;
};
struct T {};

void f1(int S::*) {}
void f2(int (S::*)(int)) {}
void f3(int (S::*)() const, int (S::*)() const) {}
void f4(int (S::*)() &) {}
void f5(int S::*, int S::*, int (S::*)(int), int (S::*)(int)) {}
void f6(int (S::*)() const volatile &&, int (T::*)() const) {}
void f7(double T::*, double S::*, int (T::*)(int)) {}
void f8(int S::**, int S::*const *) {}
