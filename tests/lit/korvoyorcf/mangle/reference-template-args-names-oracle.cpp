// Instances over reference template arguments are named as g++ names them
// ("L_Z" name "E", no "Xad"): objects, arrays, static members, members of
// namespaces, functions (an overloaded name takes the member of the
// referred function type; a function template's name its instance), as
// class and function template arguments, with a parameter type over an
// earlier parameter, deduced from a class template instance, passed on by
// a template to another, and a default. The same entity is one instance.
// Wrong arguments are errors: a value, an element or member of an object,
// a const object for a reference to non-const, an entity without linkage,
// an rvalue reference parameter.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z3useIL_Z1gEEiv
// CHECK: _Z3useIL_ZN2ns2nvEEEiv
// CHECK: _Z4callIL_Z2oviEEvv
// CHECK: _Z4callIL_Z2tfIiEvT_EEvv
// CHECK: _Z4fromIL_Z1gEEiRK1KIXT_EE
// CHECK: _Z5callpIXadL_Z2tfIiEvT_EEEvv
// CHECK: _Z5totalIL_Z3arrEEiv
// CHECK: _Z5valueIiL_Z1gEET_v
// CHECK: _ZN1KIL_ZN2ns1S2svEEE3getEv
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen -DERRORS %s 2>&1 | FileCheck --check-prefix=ERR %s --implicit-check-not=error
int g, h;
int arr[3];
namespace ns {
int nv;
struct S { static int sv; int m; };
int S::sv;
}
void ov(int) {}
void ov(double) {}
template <class T> void tf(T) {}
template <int& R> int use() { return R; }
template <const int& R> int cuse() { return R; }
template <int& R> struct K { static int get() { return R; } };
template <int& R> int from(const K<R>&) { return R; }
template <int& R> struct Pass { static int get() { return K<R>::get(); } };
template <int& R = h> struct D { static int get() { return R; } };
template <int (&A)[3]> int total() { return A[0] + A[2]; }
template <void (&F)(int)> void call() { F(1); }
template <void (*F)(int)> void callp() { F(2); }
template <class T, T& r> T value() { return r; }
template <class A, class B> struct same { static const bool v = false; };
template <class A> struct same<A, A> { static const bool v = true; };
static_assert(same<K<g>, K<g> >::v && !same<K<g>, K<h> >::v && same<D<>, D<h> >::v, "one instance per entity");
int run() {
  return use<g>() + use<ns::nv>() + cuse<g>() + K<ns::S::sv>::get() + from(K<g>()) + Pass<h>::get() + D<>::get() +
         total<arr>() + value<int, g>();
}
void calls() { call<ov>(); call<tf>(); callp<tf>(); }
#ifdef ERRORS
extern const int ci;
const int ci = 1;
static int hidden;
struct P { int a; } p;
// ERR: error 1924: a nontype template parameter cannot have rvalue reference type
template <int&& R> struct Z {};
int errors() {
  int loc = 0;
  static int sloc;
  // ERR: error 545: non-arithmetic operation not allowed in nontype template argument
  // ERR: error 305: no instance of function template "use"
  use<5>();
  // ERR: error 545: non-arithmetic operation not allowed in nontype template argument
  K<arr[1]> k1;
  // ERR: error 545: non-arithmetic operation not allowed in nontype template argument
  K<p.a> k2;
  // ERR: error 460: argument of type "const int &" is incompatible with template parameter of type "int &"
  K<ci> k3;
  // Internal linkage is enough.
  K<hidden> k4;
  // ERR: error 545: non-arithmetic operation not allowed in nontype template argument
  K<loc> k5;
  // ERR: error 477: a template argument may not reference a non-external entity
  K<sloc> k6;
  return 0;
}
#endif
