// #pragma reverse_bitfields: fields are allocated from the low end of their
// container. Static initializers must place them where the accesses read
// them (they were written in the ordinary order, so r.a read 0). The
// program prints each object's bytes after static and dynamic set-up and
// the fields read back. The cross gcc has no such pragma (it would print
// the ordinary order), so the expected output is written out here.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// A container that packing moves off a multiple of its size, or a packed
// field without one, is read mirrored in the unit of its size that holds
// it (translate/reverse-bitfields-packed-run.c); where that unit reads
// another member's bits, or bits past the class, the compilation stops.
// RUN: printf '#pragma reverse_bitfields on\n#pragma pack(1)\nstruct P { char c; unsigned b : 24; } p;\n' > %t.pack.c
// RUN: not %korvoyorcf -s %t.pack.s %t.pack.c 2>&1 | FileCheck --check-prefix=STOP-MEMBER %s
// RUN: printf '#pragma reverse_bitfields on\nstruct P { char c; unsigned b : 4 __attribute__((packed)); } p;\n' > %t.field.c
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -s %t.field.s %t.field.c 2>&1 | FileCheck --check-prefix=STOP-OUTSIDE %s
// STOP-MEMBER: reversed bit fields read from the bits of another member in packed classes is not available yet
// STOP-OUTSIDE: reversed bit fields read from bits outside their packed class is not available yet
// CHECK:      static  00000321 1 2 3
// CHECK-NEXT: dynamic 00000321 1 2 3
// CHECK-NEXT: mixed   2af37a0d 00000009 00000011
// CHECK-NEXT: mixed   2af37a0d 00000009 00000011
// CHECK-NEXT: union   0005
// CHECK-NEXT: plain   12030000 1 2 3
// A reversed field owns its whole container: a field of another size, or
// an ordinary member, starts a new one (they overlapped the far end).
// CHECK-NEXT: wide    8 00abcdef5a000000 abcdef 5a
// CHECK-NEXT: wide    8 00abcdef5a000000 abcdef 5a
// CHECK-NEXT: after   8 7700000000123456 77 123456
// CHECK-NEXT: after   8 7700000000123456 77 123456
// CHECK-NEXT: members 8 0000000961626300 9 a b c
// CHECK-NEXT: members 8 0000000961626300 9 a b c
int printf(const char*, ...);
#pragma reverse_bitfields on
struct R { unsigned a : 4; unsigned b : 4; unsigned c : 8; } r = {1, 2, 3};
struct M { unsigned a : 3, b : 7, c : 20; int tail; unsigned d : 5; } m = {5, 0x41, 0xABCDE, 9, 17};
union U { unsigned short h : 3; unsigned short all; } u = {5};
struct W { unsigned a : 24; unsigned char b : 8; } w = {0xabcdef, 0x5a};
struct A { char c; unsigned b : 24; } af = {0x77, 0x123456};
struct O { unsigned a : 4; char c, d, e; } o = {9, 'a', 'b', 'c'};
#pragma reverse_bitfields off
struct P { unsigned a : 4; unsigned b : 4; unsigned c : 8; } pl = {1, 2, 3};

static void bytes(const void* v, int n) {
  const unsigned char* p = (const unsigned char*)v;
  for (int i = 0; i < n; ++i) printf("%02x", p[i]);
}

int main(void) {
  printf("static  ");
  bytes(&r, 4);
  printf(" %u %u %u\n", r.a, r.b, r.c);
  struct R d = {0, 0, 0};
  d.a = 1;
  d.b = 2;
  d.c = 3;
  printf("dynamic ");
  bytes(&d, 4);
  printf(" %u %u %u\n", d.a, d.b, d.c);
  struct M n;
  __builtin_memset(&n, 0, sizeof n);
  n.a = 5;
  n.b = 0x41;
  n.c = 0xABCDE;
  n.tail = 9;
  n.d = 17;
  const struct M* both[2] = {&m, &n};
  for (int i = 0; i < 2; ++i) {
    printf("mixed   ");
    bytes(both[i], 4);
    printf(" ");
    bytes(&both[i]->tail, 4);
    printf(" ");
    bytes((const char*)both[i] + 8, 4);
    printf("\n");
  }
  printf("union   ");
  bytes(&u, 2);
  printf("\n");
  printf("plain   ");
  bytes(&pl, 4);
  printf(" %u %u %u\n", pl.a, pl.b, pl.c);
  struct W w2;
  struct A a2;
  struct O o2;
  __builtin_memset(&w2, 0, sizeof w2);
  __builtin_memset(&a2, 0, sizeof a2);
  __builtin_memset(&o2, 0, sizeof o2);
  w2.a = 0xabcdef;
  w2.b = 0x5a;
  a2.c = 0x77;
  a2.b = 0x123456;
  o2.a = 9;
  o2.c = 'a';
  o2.d = 'b';
  o2.e = 'c';
  const struct W* ws[2] = {&w, &w2};
  const struct A* as[2] = {&af, &a2};
  const struct O* os[2] = {&o, &o2};
  for (int i = 0; i < 2; ++i) {
    printf("wide    %u ", (unsigned)sizeof(struct W));
    bytes(ws[i], 8);
    printf(" %x %x\n", ws[i]->a, ws[i]->b);
  }
  for (int i = 0; i < 2; ++i) {
    printf("after   %u ", (unsigned)sizeof(struct A));
    bytes(as[i], 8);
    printf(" %x %x\n", as[i]->c, as[i]->b);
  }
  for (int i = 0; i < 2; ++i) {
    printf("members %u ", (unsigned)sizeof(struct O));
    bytes(os[i], 8);
    printf(" %u %c %c %c\n", os[i]->a, os[i]->c, os[i]->d, os[i]->e);
  }
  return 0;
}
