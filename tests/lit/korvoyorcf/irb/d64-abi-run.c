// D64 structures against callees written in assembly to the convention
// (Inputs/d64-callees.s): float members in floating registers (-Xfp=1),
// the other members in the memory image of their doublewords, in the GPR
// of the doubleword's index (left-justified; right-justified under 8
// bytes) or past the eighth GPR in the argument area; results in the
// registers a lone first argument would take. The exit status is the
// number of the first failed check, 42 when all hold; the same at -O1 and
// under the full allocators.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %daroduvuza -o %t/callees.o %S/Inputs/d64-callees.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: for o in "-O0" "-O1" "-O1 -Xreg=2 -Xmopt=1"; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xfp=1 $o -s %t/prog.o %s && \
// RUN:   %fixrelocs %t/crt0.o %t/prog.o %t/callees.o %t/exit.o && \
// RUN:   powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/callees.o %t/exit.o && \
// RUN:   { qemu-ppc64 %t/prog; echo "$o: $?"; }; \
// RUN: done > %t/runs.out
// RUN: FileCheck %s < %t/runs.out
// CHECK:      -O0: 42
// CHECK-NEXT: -O1: 42
// CHECK-NEXT: -O1 -Xreg=2 -Xmopt=1: 42

struct __attribute__((d64_abi)) ID { int a; double d; };
struct __attribute__((d64_abi)) FFI { float x, y; int n; };
struct __attribute__((d64_abi)) CS { char c; short h; };
struct __attribute__((d64_abi)) BIG { long long w[5]; };

unsigned long long seen[8];
unsigned char give[16] __attribute__((aligned(8)));

int take_mixed(struct ID p, int k, struct FFI q, struct CS s);
int take_big(int a, int b, int c, int d, struct BIG big);
struct FFI give_ffi(void);
struct CS give_cs(void);
struct ID give_id(void);

static double as_double(unsigned long long bits) {
  union { unsigned long long u; double d; } v = {bits};
  return v.d;
}

static void put(int at, const void *p, int n) {
  for (int i = 0; i < n; ++i) give[at + i] = ((const unsigned char *)p)[i];
}

int main(void) {
  struct ID p = {-5, 2.5};
  struct FFI q = {1.25f, -3.5f, 77};
  struct CS s = {'z', -1234};
  if (take_mixed(p, 9, q, s) != 1) return 1;
  if ((int)(seen[0] >> 32) != -5) return 2;
  if (as_double(seen[1]) != 2.5) return 3;
  if ((int)seen[2] != 9) return 4;
  if (as_double(seen[3]) != 1.25 || as_double(seen[4]) != -3.5) return 5;
  if ((int)(seen[5] >> 32) != 77) return 6;
  // The padding byte between c and h is the caller's, anything at all.
  if ((seen[6] >> 32) != 0 || ((seen[6] >> 24) & 0xff) != 'z' || (short)(seen[6] & 0xffff) != -1234) return 7;

  struct BIG big = {{11, -22, 33, 0x123456789abcdefLL, -55}};
  if (take_big(1, 2, 3, 4, big) != 2) return 8;
  for (int i = 0; i < 5; ++i)
    if ((long long)seen[i] != big.w[i]) return 9 + i;

  float fx = 6.75f, fy = -0.5f;
  int n = 4242;
  put(0, &fx, 4);
  put(4, &fy, 4);
  put(8, &n, 4);
  struct FFI r = give_ffi();
  if (r.x != 6.75f || r.y != -0.5f || r.n != 4242) return 20;

  struct CS cs0 = {'q', 31000};
  put(0, &cs0, 4);
  struct CS rc = give_cs();
  if (rc.c != 'q' || rc.h != 31000) return 21;

  int a = -99;
  double d = 1e10;
  put(0, &a, 4);
  put(8, &d, 8);
  struct ID ri = give_id();
  if (ri.a != -99 || ri.d != 1e10) return 22;
  return 42;
}
