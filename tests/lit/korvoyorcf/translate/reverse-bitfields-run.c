// #pragma reverse_bitfields: fields are allocated from the low end of their
// container. Static initializers must place them where the accesses read
// them (they were written in the ordinary order, so r.a read 0). The
// program prints each object's bytes after static and dynamic set-up and
// the fields read back. The cross gcc has no such pragma (it would print
// the ordinary order), so the expected output is written out here.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// CHECK:      static  00000321 1 2 3
// CHECK-NEXT: dynamic 00000321 1 2 3
// CHECK-NEXT: mixed   2af37a0d 00000009 00000011
// CHECK-NEXT: mixed   2af37a0d 00000009 00000011
// CHECK-NEXT: union   0005
// CHECK-NEXT: plain   12030000 1 2 3
int printf(const char*, ...);
#pragma reverse_bitfields on
struct R { unsigned a : 4; unsigned b : 4; unsigned c : 8; } r = {1, 2, 3};
struct M { unsigned a : 3, b : 7, c : 20; int tail; unsigned d : 5; } m = {5, 0x41, 0xABCDE, 9, 17};
union U { unsigned short h : 3; unsigned short all; } u = {5};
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
  return 0;
}
