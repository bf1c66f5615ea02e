// The external names of ref-qualified member functions: "&" and "&&"
// overloads have names of their own (R and O after the cv-qualifiers).
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

struct S {
  int f() &;
  int f() &&;
  int g() const &;
  int g() const &&;
  int h(int) volatile &;
};
int S::f() & { return 1; }
int S::f() && { return 2; }
int S::g() const & { return 3; }
int S::g() const && { return 4; }
int S::h(int k) volatile & { return k; }
