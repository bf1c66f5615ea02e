// Class template instances named while their argument is incomplete are
// made where a use first needs them complete, with the argument complete by
// then: each point below is the first use of its own instance (K). In GNU
// mode sizeof and alignof of an incomplete type are accepted, so a point
// that did not make its instance would print a wrong size, not stop. The
// output is the GNU build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 40 8
// CHECK-NEXT: 8 80
// CHECK-NEXT: 5 48 6
// CHECK-NEXT: 10 56
// CHECK-NEXT: 96 14 48
// CHECK-NEXT: 48 1
// CXX_LIBRARY
#include <cstdio>
#include <new>
#include <typeinfo>
template <class T, int K> struct Box {
  T t;
  int n;
  char pad[sizeof(T) + K];
  int get() const { return n + K; }
};
struct S;
// Named, never made here: S is incomplete.
typedef Box<S, 1> B1;
typedef Box<S, 2> B2;
typedef Box<S, 3> B3;
typedef Box<S, 4> B4;
typedef Box<S, 5> B5;
typedef Box<S, 6> B6;
typedef Box<S, 7> B7;
typedef Box<S, 8> B8;
typedef Box<S, 9> B9;
typedef Box<S, 10> B10;
typedef Box<S, 11> B11;
typedef Box<S, 12> B12;
B5* make5();
int take6(B6 b);
B7 give7();
struct S {
  double d;
  int i;
};
struct D : B8 {  // a base
  int extra;
};
B5* make5() { return new B5(); }      // new
int take6(B6 b) { return b.get(); }   // a parameter of a function defined
B7 give7() { B7 b = B7(); b.n = 3; return b; }  // a return
B12 g12;                                // a variable definition
int main() {
  B9* p = 0;
  char* q = reinterpret_cast<char*>(p + 2);  // pointer arithmetic
  B10* a = static_cast<B10*>(::operator new(sizeof(B10)));
  a->n = 4;                                   // member access through a pointer
  B11& r = *reinterpret_cast<B11*>(new char[64]);
  std::printf("%d %d\n", (int)sizeof(B1), (int)alignof(B2));
  std::printf("%d %d\n", (int)__alignof__(B3), (int)sizeof(B4[2]));
  B5* m = make5();
  std::printf("%d %d %d\n", m->get(), (int)sizeof(*m), take6(B6()));
  std::printf("%d %d\n", give7().get(), (int)sizeof(D));
  std::printf("%d %d %d\n", (int)(q - (char*)0), a->get(), (int)sizeof(r));
  std::printf("%d %d\n", (int)sizeof(g12), typeid(Box<S, 13>) == typeid(Box<S, 13>));
  delete m;
  ::operator delete(a);
  delete[] reinterpret_cast<char*>(&r);
  return 0;
}
