// Functions and objects of internal linkage (static, in an unnamed
// namespace) are template arguments from C++11 on: pointers, references,
// function and class templates, a static member of a class in an unnamed
// namespace. The instances are the unit's own, local symbols named as g++
// names them, and the calls reach the right entities.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -s %t.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c %s -o %t.gxx.o
// RUN: powerpc64-linux-gnu-nm %t.o | sed -n 's/^[0-9a-f]* \([tTW]\) \.\(_Z.*\)/\1 \2/p' | sort > %t.ours.names
// RUN: powerpc-linux-gnu-nm %t.gxx.o | sed -n 's/^[0-9a-f]* \([tTW]\) \(_Z.*\)/\1 \2/p' | sort > %t.gxx.names
// RUN: diff %t.gxx.names %t.ours.names
// RUN: FileCheck %s < %t.ours.names
// CHECK-DAG: t _ZN1SIXadL_ZL3inciEEE4callEi
// CHECK-DAG: t _ZN1VIXadL_ZL2svEEE3getEv
// CHECK-DAG: t _ZN1WIL_ZN12_GLOBAL__N_12nvEEE3getEv
extern "C" int printf(const char*, ...);

static int inc(int x) { return x + 1; }
namespace {
int dbl(int x) { return x * 2; }
int nv = 7;
struct H {
  static int hv;
  static int neg(int x) { return -x; }
};
int H::hv = 40;
}  // namespace
static int sv = 5;
int ev = 100;

template <int (*F)(int)> struct S {
  int call(int x) { return F(x); }
};
template <int (&F)(int)> struct R {
  static int call(int x) { return F(x); }
};
template <int* P> struct V {
  int get() { return *P; }
  void bump() { ++*P; }
};
template <int& P> struct W {
  int get() { return P; }
};
template <int (*F)(int)> int twice(int x) { return F(F(x)); }
template <int* P, int (*F)(int)> int apply() { return F(*P); }

int main() {
  S<inc> s;
  S<dbl> d;
  S<H::neg> n;
  V<&sv> v;
  V<&H::hv> h;
  V<&ev> e;
  W<nv> w;
  v.bump();
  h.bump();
  printf("%d %d %d\n", s.call(1), d.call(3), n.call(4));
  printf("%d %d %d %d\n", R<inc>::call(10), R<dbl>::call(10), v.get(), sv);
  printf("%d %d %d\n", h.get(), e.get(), w.get());
  printf("%d %d %d\n", twice<inc>(1), twice<dbl>(3), apply<&sv, dbl>());
  printf("%d\n", apply<&ev, inc>() + apply<&nv, H::neg>());
  return 0;
}
