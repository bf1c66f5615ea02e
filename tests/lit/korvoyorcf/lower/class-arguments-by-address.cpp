// A class whose copy is not bitwise is passed by the address of the copy
// the caller constructs (and returned in the memory the caller gives, even
// when four bytes): the caller copies into its frame and passes that
// address; the callee reads the object through it. An object of such a
// class passed to "..." is copied the same way.
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -O2 -w -s %t/form.o %s
// RUN: powerpc64-linux-gnu-objdump -dr %t/form.o | FileCheck %s
struct Own {
  char buf[8];
  char* p;
  Own(int k);
  Own(const Own& o);
};
struct Small {
  int v;
  Small(int x) : v(x) {}
  Small(const Small& o);
};
int take(Own o);
int varargs(int n, ...);

// CHECK-LABEL: <._Z4passR3Own>:
// CHECK: addi {{r[0-9]+}},r1,[[C:[0-9]+]]
// CHECK: R_PPC64_REL24 ._ZN3OwnC1ERKS_
// CHECK-NEXT: nop
// CHECK-NEXT: addi r3,r1,[[C]]
// CHECK-NEXT: bl
// CHECK-NEXT: R_PPC64_REL24 ._Z4take3Own
int pass(Own& a) { return take(a); }
// The buffer's address is the parameter's.
// CHECK-LABEL: <._Z4self3Own>:
// CHECK: lwz {{r[0-9]+}},8(r3)
int self(Own o) { return o.p == o.buf; }
// CHECK-LABEL: <._Z4madei>:
// CHECK-NEXT: stw r4,0(r3)
// CHECK-NEXT: blr
Small made(int k) { return Small(k); }
// CHECK-LABEL: <._Z4read5Small>:
// CHECK-NEXT: lwa r3,0(r3)
int read(Small s) { return s.v; }
// A temporary made for the call is its copy.
// CHECK-LABEL: <._Z9temporaryv>:
// CHECK: addi r3,r1,[[T:[0-9]+]]
// CHECK: R_PPC64_REL24 ._ZN3OwnC1Ei
// CHECK: addi r4,r1,[[T]]
// CHECK: R_PPC64_REL24 ._Z7varargsiz
int temporary() { return varargs(1, Own(2)); }
// An object: its copy, made by the copy constructor, by address.
// CHECK-LABEL: <._Z6objectR3Own>:
// CHECK: addi {{r[0-9]+}},r1,[[O:[0-9]+]]
// CHECK: R_PPC64_REL24 ._ZN3OwnC1ERKS_
// CHECK: addi r4,r1,[[O]]
// CHECK: R_PPC64_REL24 ._Z7varargsiz
int object(Own& a) { return varargs(1, a); }
