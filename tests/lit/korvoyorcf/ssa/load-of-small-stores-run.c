// Word and halfword loads of bytes just stored by smaller stores: through
// unions, byte arrays and pointers, tiled, partly written, with
// overlapping and repeated stores, signed and unsigned, and stores that
// reach past the loaded bytes. Diffed with the reference build at -O2
// and -O3.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3" %S/../../../e2e/run-c.sh %s' > %t/o3
// RUN: diff %t/ref %t/o3
// The loads are rewritten.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
// CHECK-LABEL: .join:
// CHECK-NOT: lwz
// CHECK: rlwimi
// CHECK-LABEL: .bytes4:
// CHECK-NOT: lwz
// CHECK: rlwimi
#include <stdio.h>
#include <string.h>

union U { unsigned int w; int s; unsigned short h[2]; short sh[2]; unsigned char b[4]; signed char c[4]; };

__attribute__((noinline)) unsigned join(unsigned a, unsigned b) {
  union U u;
  u.h[0] = (unsigned short)a;
  u.h[1] = (unsigned short)b;
  return u.w;
}
__attribute__((noinline)) int join_signed(int a, int b) {
  union U u;
  u.sh[1] = (short)b;
  u.sh[0] = (short)a;
  return u.s;
}
__attribute__((noinline)) unsigned bytes4(unsigned a, unsigned b, unsigned c, unsigned d) {
  union U u;
  u.b[2] = (unsigned char)c;
  u.b[0] = (unsigned char)a;
  u.b[3] = (unsigned char)d;
  u.b[1] = (unsigned char)b;
  return u.w;
}
__attribute__((noinline)) unsigned mixed(unsigned a, unsigned b, unsigned c) {
  union U u;
  u.b[0] = (unsigned char)a;
  u.b[1] = (unsigned char)b;
  u.h[1] = (unsigned short)c;
  return u.w;
}
__attribute__((noinline)) unsigned short half_u(unsigned a, unsigned b) {
  union U u;
  u.b[2] = (unsigned char)a;
  u.b[3] = (unsigned char)b;
  return u.h[1];
}
__attribute__((noinline)) short half_s(int a, int b) {
  union U u;
  u.c[0] = (signed char)a;
  u.c[1] = (signed char)b;
  return u.sh[0];
}
__attribute__((noinline)) unsigned part(union U *u, unsigned b) {
  u->h[1] = (unsigned short)b;
  return u->w;
}
__attribute__((noinline)) unsigned part_bytes(union U *u, unsigned a, unsigned c) {
  u->b[3] = (unsigned char)c;
  u->b[1] = (unsigned char)a;
  return u->w;
}
__attribute__((noinline)) unsigned overlapping(union U *u, unsigned a, unsigned b, unsigned c) {
  u->h[0] = (unsigned short)a;
  u->b[1] = (unsigned char)c;
  u->h[1] = (unsigned short)b;
  return u->w;
}
__attribute__((noinline)) unsigned repeated(union U *u, unsigned a, unsigned b) {
  u->h[1] = (unsigned short)a;
  u->h[1] = (unsigned short)b;
  u->b[2] = (unsigned char)(a >> 3);
  return u->w;
}
__attribute__((noinline)) unsigned past(unsigned char *p, unsigned a, unsigned b, unsigned c) {
  p[0] = (unsigned char)a;
  p[1] = (unsigned char)b;
  p[2] = (unsigned char)c;
  memcpy(p + 3, &c, 2);
  unsigned w;
  memcpy(&w, p, 4);
  return w;
}
__attribute__((noinline)) unsigned through_word(union U *u, unsigned a, unsigned b) {
  u->w = a;
  u->b[2] = (unsigned char)b;
  return u->w + u->h[0];
}
__attribute__((noinline)) unsigned in_array(union U *v, int i, unsigned a, unsigned b) {
  v[i].h[0] = (unsigned short)a;
  v[i + 1].h[1] = (unsigned short)b;
  v[i].h[1] = (unsigned short)(b * 3);
  return v[i].w ^ v[i + 1].w;
}
__attribute__((noinline)) unsigned long long wide(unsigned a, unsigned b) {
  union { unsigned long long d; unsigned w[2]; unsigned short h[4]; } u;
  u.h[0] = (unsigned short)a;
  u.h[1] = (unsigned short)b;
  u.w[1] = a ^ b;
  return u.d + u.w[0];
}

int main(void) {
  static const unsigned vals[] = {0u, 1u, 0x7fu, 0x80u, 0xffu, 0x1234u, 0x8001u, 0xffffu, 0x12345678u, 0xfedcba98u,
                                  0x80000000u, 0xffffffffu};
  const int n = (int)(sizeof vals / sizeof vals[0]);
  unsigned sum = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      unsigned a = vals[i], b = vals[j], c = vals[(i + j) % n];
      union U u, arr[3];
      unsigned char buf[8];
      u.w = 0x5a5aa5a5u ^ c;
      memset(buf, 0x3c, sizeof buf);
      memset(arr, 0x77, sizeof arr);
      unsigned r[16];
      r[0] = join(a, b);
      r[1] = (unsigned)join_signed((int)a, (int)b);
      r[2] = bytes4(a, b, c, a ^ b);
      r[3] = mixed(a, b, c);
      r[4] = half_u(a, b);
      r[5] = (unsigned)(int)half_s((int)a, (int)b);
      r[6] = part(&u, b);
      r[7] = part_bytes(&u, a, c);
      r[8] = overlapping(&u, a, b, c);
      r[9] = repeated(&u, a, b);
      r[10] = past(buf, a, b, c);
      r[11] = through_word(&u, a, b);
      r[12] = in_array(arr, 1, a, b);
      r[13] = (unsigned)wide(a, b);
      r[14] = (unsigned)(wide(b, a) >> 32);
      r[15] = u.w ^ arr[0].w ^ arr[2].w;
      if (i == j || i + 1 == j)
        printf("%08x %08x: %08x %08x %08x %08x %08x %08x %08x %08x %08x %08x %08x %08x %08x %08x %08x %08x\n", a, b,
               r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14], r[15]);
      for (int k = 0; k < 16; ++k) sum = sum * 31u + r[k];
    }
  printf("sum %08x\n", sum);
  return 0;
}
