// "template<> template<class U> struct O<short>::In {...}": the member
// class template In of O<short> specialized as a whole, still a template
// over U: O<short>'s instances of In are read from it (with its own
// members), O<int>'s from the template. Before, error 136.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | FileCheck %s
// CHECK-DAG: W ._ZN1OIsE2InIdE1fEv
// CHECK-DAG: W ._ZN1OIiE2InIcE1fEv
extern "C" int printf(const char*, ...);
template <class T> struct O {
  template <class U> struct In {
    int f() { return 1; }
  };
  int o;
};
template <> template <class U> struct O<short>::In {
  U u;
  int f() { return 2 + sizeof(U); }
  int g() { return 50 + sizeof(U) + u; }
};
int main() {
  O<int>::In<char> a;
  O<short>::In<double> b;
  b.u = 1;
  O<short>::In<char> c;
  c.u = 3;
  printf("%d %d %d %d %d\n", a.f(), b.f(), b.g(), c.f(), c.g());
  return 0;
}
