// "p->B::~B()" with B a base of the object's class calls B's destructor
// without the virtual table (a virtual one too), on the base subobject; a
// base with nothing to destroy (an implicit or a defaulted trivial
// destructor) makes it a pseudo-destructor call. Before, every such call
// was refused with "type used as destructor name does not match type". The
// values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK:      ~D 1
// CHECK-NEXT: ~D 1
// CHECK-NEXT: ~P
// CHECK-NEXT: dtors 2 3 4
extern "C" int printf(const char*, ...);
inline void* operator new(__SIZE_TYPE__, void* p) noexcept { return p; }

static int dtors = 0;
struct D { int x = 1; virtual ~D() { ++dtors; printf("~D %d\n", x); } };
struct B : D { int y = 2; ~B() { printf("~B %d\n", y); } };
struct E { int x = 3; ~E() = default; };
struct F : E { };
struct G { int x = 4; };
struct H : G { };
struct P { int p = 5; ~P() { printf("~P\n"); } };
struct Q : P, D { };

int main() {
  alignas(B) char buf[sizeof(B)];
  B* b = new (buf) B;
  b->D::~D();
  F f;
  f.E::~E();
  H h;
  h.G::~G();
  alignas(Q) char qbuf[sizeof(Q)];
  Q* q = new (qbuf) Q;
  q->D::~D();
  q->P::~P();
  printf("dtors %d %d %d\n", dtors, f.x, h.x);
  return 0;
}
