// Attributes written on a member function's declaration inside its class go
// to the member's routine: a section attribute (before the declaration,
// after the declarator, on a static member, on a member defined in the
// class, a static data member) puts the routine in that section, as the cross g++ does with the
// same source; "deprecated" on a member is reported where it is called.
// A member of a class template keeps its section in its instances too (the
// cross g++ drops it there, hence the oracle leaves the template out).
// REQUIRES: powerpc64-linux-gnu-objdump, powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number -s %t.o %s 2> %t.err
// RUN: FileCheck --check-prefix=WARN %s < %t.err
// RUN: powerpc64-linux-gnu-objdump -t %t.o | FileCheck --check-prefixes=SYM,TMPL %s
// RUN: powerpc-linux-gnu-g++ -c -DORACLE -Wno-deprecated-declarations %s -o %t.g.o
// RUN: powerpc64-linux-gnu-objdump -t %t.g.o | FileCheck --check-prefix=SYM %s
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -DBAD -s %t.bad.o %s 2>&1 | FileCheck --check-prefix=BAD %s

// WARN: (41,66): warning 1229: function "S::old()" (declared at line 30) was declared deprecated
// WARN-NOT: warning
// SYM-DAG: g F lead.sec {{[0-9a-f]+}} {{\.?}}_ZN1S1fEi
// SYM-DAG: g F trail.sec {{[0-9a-f]+}} {{\.?}}_ZN1S1tEi
// SYM-DAG: g F stat.sec {{[0-9a-f]+}} {{\.?}}_ZN1S1kEi
// SYM-DAG: w F inl.sec {{[0-9a-f]+}} {{\.?}}_ZN1S1gEi
// SYM-DAG: g O sd.sec {{[0-9a-f]+}} _ZN1S2sdE
// TMPL-DAG: w F tmpl.sec {{[0-9a-f]+}} {{\.?}}_ZN1WIiE3getEi
// BAD: invalid section name "bad sec" ignored

struct S {
  __attribute__((section("lead.sec"))) int f(int x);
  int t(int x) __attribute__((section("trail.sec")));
  __attribute__((section("inl.sec"))) int g(int x) { return x + 2; }
  __attribute__((deprecated)) int old() { return 0; }
  static __attribute__((section("stat.sec"))) int k(int x);
  __attribute__((section("sd.sec"))) static int sd;
#ifdef BAD
  __attribute__((section("bad sec"))) int b() { return 1; }
#endif
};
int S::f(int x) { return x + 1; }
int S::t(int x) { return x - 1; }
int S::k(int x) { return x * 2; }
int S::sd = 7;
int use(S* s) { return s->f(1) + s->g(2) + s->t(3) + S::k(4) + s->old(); }

#ifndef ORACLE
template <class T> struct W {
  __attribute__((section("tmpl.sec"))) T get(T v) { return v; }
};
int use_w(W<int>* w) { return w->get(5); }
#endif
#ifdef BAD
// Reported where the member is defined: one that is used.
int use_b(S* s) { return s->b(); }
#endif
