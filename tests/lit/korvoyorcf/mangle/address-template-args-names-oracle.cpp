// Instances over address template arguments are named as g++ names them:
// functions (C linkage: the name alone), objects, arrays, static members,
// members of namespaces, data and function member pointers (virtual too),
// given with and without "&", as function and class template arguments,
// deduced from a class template instance, an overloaded function's name
// (the member of the parameter's type); the names inside the argument
// are substitution candidates. Wrong arguments are errors: an element's
// address, a pointer of another type, a member of a local class, a local
// variable's address, an overloaded name with no member of the type.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z2kpIXadL_ZN2ns2nvEEEEv2KPIXT_EE
// CHECK: _Z3memIXadL_ZN1C1aEEEEvv
// CHECK: _Z4callIXadL_Z1gvEEEvv
// CHECK: _Z4callIXadL_Z2cfEEEvv
// CHECK: _Z4callIXadL_Z2ovvEEEvv
// CHECK: _Z4get2IXadL_ZN2ns1S2svEEEEvPS1_
// CHECK: _Z4memfIXadL_ZN1C1vEvEEEvv
// CHECK: _Z5calliIXadL_Z2oviEEEvv
// CHECK: _ZN1KIXadL_Z1gvEEXadL_Z3arrEEE3runEv
// CHECK: _ZN2KOIXadL_Z2oviEEE3runEv
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen -DERRORS %s 2>&1 | FileCheck --check-prefix=ERR %s --implicit-check-not=error
void g() {}
extern "C" void cf() {}
namespace ns {
int nv;
void nf(int) {}
struct S { static int sv; static void sf(); int m; };
int S::sv;
void S::sf() {}
}
int gi;
int arr[3];
struct C { int a, b; int f(); virtual int v(); int c() const; static int s; };
int C::f() { return 1; }
int C::v() { return 2; }
int C::c() const { return 3; }
int C::s;
template <void (*F)()> void call() {}
template <void (*F)(int)> void calli() {}
template <int *P> void get() {}
template <const int *P> void cget() {}
template <int C::*M> void mem() {}
template <int (C::*M)()> void memf() {}
template <int (C::*M)() const> void memc() {}
template <int ns::S::*M> void nmem() {}
template <void (*F)(), int *P> struct K { static void run() {} };
template <int *P> struct KP { void f(KP<P>*) {} };
template <int C::*M> void mem2(C*) {}
template <int *P> void get2(ns::S*) {}
template <int ns::S::*M> void nm2(ns::S*) {}
template <int *P> void kp(KP<P>) {}
void ov(int) {}
void ov() {}
template <void (*F)(int)> struct KO { static void run() {} };
void use() {
  call<&g>(); call<g>(); call<cf>(); calli<ns::nf>(); call<ns::S::sf>();
  get<&gi>(); get<arr>(); get<&ns::nv>(); get<&ns::S::sv>(); get<&C::s>(); cget<&gi>();
  mem<&C::a>(); mem<&C::b>(); memf<&C::f>(); memf<&C::v>(); memc<&C::c>(); nmem<&ns::S::m>();
  K<g, &gi>::run(); K<&g, arr>::run(); KP<&gi>().f(0);
  mem2<&C::a>(0); get2<&ns::S::sv>(0); nm2<&ns::S::m>(0); get2<&ns::nv>(0); kp(KP<&ns::nv>());
  call<ov>(); calli<&ov>(); KO<ov>::run();
}
#ifdef ERRORS
double d;
static int hidden;
int errors() {
  int loc = 0;
  // ERR: error 545: non-arithmetic operation not allowed in nontype template argument
  KP<&arr[1]> k1;
  // ERR: error 305: no instance of function template "get" matches the argument list
  get<&d>();
  // ERR: error 460: argument of type "double *" is incompatible with template parameter of type "int *"
  KP<&d> k2;
  // An entity of internal linkage is taken; one without linkage is not.
  get<&hidden>();
  struct L {
    static void m() {}
  };
  // ERR: error 477: a template argument may not reference a non-external entity
  // ERR: error 305: no instance of function template "call"
  call<L::m>();
  // ERR: error 28: expression must have a constant value
  // ERR: error 305: no instance of function template "get"
  get<&loc>();
  // ERR: error 460: argument of type "int C::*" is incompatible with template parameter of type "int *"
  KP<&C::a> k3;
  // ERR: error 387: no instance of overloaded function "ov" matches the required type
  KP<ov> k4;
  return 0;
}
#endif
