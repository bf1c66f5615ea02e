// Member function types are named as g++ names them, as template arguments
// and inside pointers to member in parameters: a qualified function type
// (const, volatile, &, &&) is one substitution candidate with its
// qualifiers, never its unqualified function type as well; the member
// type of a pointer to member is a candidate tied to its class, found
// neither by the same function type outside a pointer to member nor by a
// member of another class.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z1gIKFiiE1SEvMT0_T_S4_
// CHECK: _Z1gIVKFiiE1SEvMT0_T_S4_
// CHECK: _Z2e5IKFiiEEvM1ST_MS1_KFiiE
// CHECK: _Z2p5M1SKFiiEMS_FiiE
// CHECK: _Z2p7M1SFiiEPFiiE
// CHECK: _Z2p9M1SFiiEM1TFiiE
// CHECK: _Z2q2M1SKFiiEMS_VFiiEMS_FiiE
// CHECK: _Z2q3M1SFiiREMS_FiiES1_
struct S {
  int f(int) const; int h(int) volatile; int r(int) &; int rr(int) &&;
  int cv(int) const volatile; int cr(int) const &; int u(int);
};
struct T {};
template<class F, class C> void g(F C::*, F C::*) {}
template<class F, class C> void g2(F C::*) {}
template<class F, class C> void a(F C::*, C*, F*) {}
template<class F, class C> void c(C*, F C::*, F C::*) {}
template<class F, class C> void d(F*, F C::*, F C::*) {}
template<class F> void e(F S::*, F S::*) {}
template<class F> void e2(F S::*, F*, F S::*) {}
template<class F> void e3(F*, int (S::*)(int)) {}
template<class F> void e4(F S::*, int (S::*)(int), int (*)(int)) {}
template<class F> void e5(F S::*, int (S::*)(int) const) {}
template<class M> struct wrap { static void run(M, M) {} };
void t() {
  g<int(int) const, S>(&S::f, &S::f);
  g<int(int) volatile, S>(&S::h, &S::h);
  g<int(int) const volatile, S>(&S::cv, &S::cv);
  g<int(int), S>(&S::u, &S::u);
  g(&S::r, &S::r);
  g(&S::rr, &S::rr);
  g(&S::cr, &S::cr);
  g2(&S::f); g2(&S::r); g2(&S::cr); g2(&S::rr);
  a<int(int), S>(0, 0, 0);
  c<int(int), S>(0, 0, 0);
  d<int(int), S>(0, 0, 0);
  e<int(int)>(0, 0);
  e<int(int) const>(0, 0);
  e2<int(int)>(0, 0, 0);
  e3<int(int)>(0, 0);
  e4<int(int)>(0, 0, 0);
  e5<int(int) const>(0, 0);
  wrap<int (S::*)(int) const>::run(0, 0);
  wrap<int (S::*)(int) &&>::run(0, 0);
}
void p1(int (S::*)(int) const, int (S::*)(int) const) {}
void p2(int (S::*)(int) &, int (S::*)(int) &) {}
void p3(int (S::*)(int) const &, int (S::*)(int) const &) {}
void p4(int (S::*)(int) const volatile, int (S::*)(int) const volatile) {}
void p5(int (S::*)(int) const, int (S::*)(int)) {}
void p6(int (S::*)(int), int (S::*)(int)) {}
void p7(int (S::*)(int), int (*)(int)) {}
void p8(int (*)(int), int (S::*)(int)) {}
void p9(int (S::*)(int), int (T::*)(int)) {}
void q1(int (S::*)(int) const, int (T::*)(int) const) {}
void q2(int (S::*)(int) const, int (S::*)(int) volatile, int (S::*)(int)) {}
void q3(int (S::*)(int) &, int (S::*)(int), int (S::*)(int) &) {}
void q4(int (S::*)(int) &&, int (S::*)(int) &, int (S::*)(int) &&) {}
