// Addresses are 32 bits: an unsigned index near 0xffffffff, an index scaled
// past 4 GB, or a pointer plus an unsigned offset that wraps must land on
// the same element as 32-bit arithmetic gives (loads, stores and addresses
// of global, local and pointed-to arrays), under qemu against the
// reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

int arr[8] = {10, 11, 12, 13, 14, 15, 16, 17};
short sh[4] = {1, 2, 3, 4};
double dv[4] = {0.5, 1.5, 2.5, 3.5};
struct S { int a, b; } st[3] = {{1, 2}, {3, 4}, {5, 6}};

int ld_ptr(int *p, unsigned u) { return p[u]; }
int ld_ptr_plus(int *p, unsigned u) { return p[u + 2]; }
int ld_global(unsigned u) { return arr[u + 2]; }
int ld_scaled(int *p, unsigned u) { return p[u * 2]; }
int ld_signed(int *p, int j) { return p[j * 2 + 1]; }
int ld_local(unsigned u) {
  int loc[4] = {1, 2, 3, 4};
  return loc[u - 0xfffffff0u];
}
int ld_addr(int *p, unsigned u) {
  int *q = &p[u + 2];
  return *q;
}
int ld_sum(int *p, unsigned u) { return *(p + u + 2); }
int ld_short(short *p, unsigned short a, unsigned u) { return p[u + a]; }
int ld_member(unsigned u) { return st[u + 2].b; }
int ld_char(char *p, unsigned u) { return p[u]; }
double ld_double(double *p, unsigned u) { return p[u * 3]; }
int *addr_of(int *p, unsigned u) { return &p[u]; }
void st_ptr(int *p, unsigned u, int v) { p[u * 4] = v; }
void st_global(unsigned u, short v) { sh[u + 3] = v; }
void st_member(struct S *p, unsigned u, int v) { p[u].a = v; }

int main(void) {
  printf("%d %d %d %d %d\n", ld_ptr(arr + 4, 0xffffffffu), ld_ptr_plus(arr + 2, 0xffffffffu), ld_global(0xfffffffeu),
         ld_scaled(arr + 2, 0x7fffffffu), ld_signed(arr + 3, -1));
  printf("%d %d %d %d %d\n", ld_local(0xfffffff2u), ld_addr(arr + 2, 0xffffffffu), ld_sum(arr + 2, 0xffffffffu),
         ld_short(sh + 1, 1, 0xffffffffu), ld_member(0xffffffffu));
  printf("%d %g %d %d\n", ld_char((char *)arr + 7, 0xfffffffdu), ld_double(dv + 3, 0xffffffffu),
         addr_of(arr + 4, 0xfffffffdu) == arr + 1, *addr_of(arr + 1, 0x40000000u));
  st_ptr(arr + 4, 0xbfffffffu, 99);
  st_global(0xfffffffeu, -5);
  st_member(st + 2, 0xfffffffeu, 42);
  printf("%d %d %d %d\n", arr[0], sh[1], st[0].a, st[1].a);
  return 0;
}
