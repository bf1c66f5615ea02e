// Loads and stores through plain pointers (the address in one register),
// signed words widened, floating values returned, at large offsets from a
// symbol, and at displacements
// the doubleword forms cannot hold (a packed structure's members), run
// under qemu: the exit status is 42 when every value read back is right.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// r0 is never an index register: a pointer alone is the D form 0(reg).
// CHECK-LABEL: .get32:
// CHECK-NOT: x{{[[:space:]]}}%r{{[0-9]+}},%r{{[0-9]+}},%r0
// CHECK: lwa %r{{[0-9]+}},0(%r
// CHECK-LABEL: .size .get32
int get32(int *p) { return *p; }
void put32(int *p, int v) { *p = v; }
signed char get8(signed char *p) { return *p; }
void put8(unsigned char *p, int v) { *p = v; }
short get16(short *p) { return *p; }
void put16(unsigned short *p, int v) { *p = v; }
long long get64(long long *p) { return *p; }
void put64(long long *p, long long v) { *p = v; }
double getd(double *p) { return *p; }

struct __attribute__((packed)) P { char c; int i; short s; long long l; };
struct P pk;
// A doubleword at a displacement that is not a multiple of 4.
long long getl(struct P *q) { return q->l; }

int big[20000];
// A signed word is sign-extended as it is loaded: it widens and indexes
// as a 64-bit value.
long long widen(int *q) { return *q; }
int arr[4] = {1, 2, 42, 4};
int at(int j) { return arr[j + 1]; }
short from_schar(signed char v) { return v; }
// Floating results travel through memory into the result register.
float getf(float *p) { return *p; }

int main(void) {
  int i32 = 0; signed char c = 0; unsigned char uc = 0; short h = 0; unsigned short uh = 0;
  long long l = 0; double d = 2.5;
  put32(&i32, -7); if (get32(&i32) != -7) return 1;
  put8(&uc, 200); if (uc != 200) return 2;
  c = -3; if (get8(&c) != -3) return 3;
  put16(&uh, 60000); if (uh != 60000) return 4;
  h = -300; if (get16(&h) != -300) return 5;
  put64(&l, 0x123456789LL); if (get64(&l) != 0x123456789LL) return 6;
  if (getd(&d) != 2.5) return 7;
  pk.c = 1; pk.i = 30; pk.s = 12; pk.l = 0x100000005LL;
  if (getl(&pk) != 0x100000005LL) return 8;
  if (pk.i + pk.s != 42) return 9;
  big[19999] = 11; big[10000] = 31;
  if (big[19999] + big[10000] != 42) return 10;
  i32 = -1; if (widen(&i32) != -1) return 11;
  if (at(1) != 42 || at(-1) != 1) return 12;
  if (from_schar(-5) != -5) return 13;
  { float f = 1.75f; if (getf(&f) + getd(&d) != 4.25) return 14; }
  return 42;
}
