// A closure in the default initializer of an anonymous union's member in
// a class is named in the union, which is numbered among the class's
// unnamed types ("_ZNK1SUt0_1aMUlvE_clEv": the unnamed struct "Ut_", the
// union "Ut0_", the enumeration "Ut1_"), as g++ names it; it was named
// after the unit's own "__anon_union_<n>", a weak definition under a name
// g++'s units do not use. The closures' names are g++'s.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_ZNK.*MUl.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_ZNK.*MUl.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _ZNK1SUt0_1aMUlvE_clEv
// CHECK: _ZNK1SUt2_1lMUlvE_clEv
// CHECK: _ZNK1SUt_1cMUlvE_clEv
// CHECK: _ZNK2TSIiEUt_1xMUlvE_clEv
struct S {
  struct { int c = [] { return 2; }(); } in;
  union { int a = [] { return 1; }(); int b; };
  enum { E0 } e = E0;
  union { long l = [] { return 3L; }(); };
  int f() { return in.c + a + static_cast<int>(l); }
};
template <class T> struct TS { union { T x = [] { return T(4); }(); }; };
int use() {
  S s;
  TS<int> t;
  return s.f() + t.x;
}
