// "&(C::m)" of a data member inside a member function is the address of
// this object's member (an int*), not a pointer to member; "&C::m" stays
// one. A base's member, nested parentheses and a static member too. Where
// there is no object (a static member function, a non-member) it is an
// error. The program runs as g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+bool+wchar_t+rtti --c++11" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -mlong-double-64 -fsigned-char %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// OUT: 7 9 1 1 0 1 1
// OUT: 5
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --no_code_gen -DERRORS %s 2>&1 | FileCheck --check-prefix=ERR %s --implicit-check-not=error
// ERR: ([[@LINE+18]],{{[0-9]+}}): error: a nonstatic member reference must be relative to a specific object
// ERR: ([[@LINE+18]],{{[0-9]+}}): error: a nonstatic member reference must be relative to a specific object
extern "C" int printf(const char*, ...);
template<class T> struct is_int_ptr { static const int v = 0; };
template<> struct is_int_ptr<int*> { static const int v = 1; };
template<class T> int kind(T) { return is_int_ptr<T>::v; }
struct B { int bm; };
struct C : B { int m, n; void f(); static int s; static void g(); };
int C::s = 5;
void C::f() {
  int* p = &(C::m);
  *p = 7;
  int* q = &((B::bm));
  *q = 9;
  printf("%d %d %d %d %d %d %d\n", m, bm, kind(&(C::m)), kind(&(C::bm)), kind(&C::m), &(C::n) == &n, &(this->C::m) == &m);
  printf("%d\n", *&(C::s));
}
#ifdef ERRORS
void C::g() { int* p = &(C::m); (void)p; }
int* h() { return &(C::m); }
#endif
int main() { C c; c.m = 1; c.n = 2; c.bm = 3; c.f(); return 0; }
