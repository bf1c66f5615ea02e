// Under the full allocators a zero extension of a value the block made
// with the high bits clear already (an unsigned load of a byte, halfword
// or word, a masked rotate, an earlier extension) becomes a copy; an
// extension of a loaded signed word, or one narrower than the value, stays.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 -s %t.s %s
// RUN: FileCheck --input-file=%t.s %s

unsigned long long wide(unsigned *p, unsigned *q) { return (unsigned long long)p[1] * q[1]; }
// CHECK-LABEL: .wide:
// CHECK:       lwz [[A:%r[0-9]+]],4(%r3)
// CHECK-NEXT:  lwz [[B:%r[0-9]+]],4(%r4)
// CHECK-NEXT:  mulld %r3,[[A]],[[B]]
// CHECK-NOT:   rldicl
// CHECK:       .size .wide

unsigned long long byte(unsigned char *p) { return p[3]; }
// CHECK-LABEL: .byte:
// CHECK:       lbz %r3,3(%r3)
// CHECK-NOT:   rldicl
// CHECK:       .size .byte

unsigned long long sword(int *p) { return (unsigned)p[1]; }
// CHECK-LABEL: .sword:
// CHECK:       lwa [[S:%r[0-9]+]],4(%r3)
// CHECK-NEXT:  rldicl %r3,[[S]],0,32
// CHECK-NOT:   rldicl
// CHECK:       .size .sword
